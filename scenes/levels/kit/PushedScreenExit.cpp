#include "scenes/levels/kit/PushedScreenExit.h"

#include "defs/Screens.h"
#include "engine/Engine.h"

void PushedScreenExit::toHome() {
  eng::engine().director().replaceStack(screen(ScreenId::Home), eng::Transition::fade(1.0));
}
