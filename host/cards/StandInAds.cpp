/*
 * Runs the simulated show, then tells the handler if the slot was available beforehand, as showing
 * uses it up.
 */
#include "host/cards/StandInAds.h"

void StandInAds::show(const std::string& slot) {
  bool ready = isAvailable(slot);
  eng::SimulatedAds::show(slot);
  if (ready && onShow_) onShow_(slot);
}
