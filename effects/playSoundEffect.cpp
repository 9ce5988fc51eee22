/*
 * Plays the file through whichever engine is installed at the call.
 */
#include "effects/playSoundEffect.h"

#include "engine/Engine.h"

void playSoundEffect(const std::string& file) {
  eng::engine().audio().playEffect(file, false, 1.0, 0.0, 1.0);
}
