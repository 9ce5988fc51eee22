/*
 * Counts play seconds in memory on top of the stored total, and keeps the two in step through
 * periodic saves, periodic reads and a listener on the engine's store events.
 */
#include "host/session/PlayClock.h"

#include <cmath>

#include "defs/StoreKeys.h"
#include "engine/Engine.h"
#include "engine/services/KeyValueStore.h"

PlayClock::PlayClock(eng::Engine& engine) : engine_(engine) {
  read();
  engine_.log().addListener([this](const eng::Event& e) {
    // save() raises saving_ so that its own write, rounded down, does not replace played_ and lose
    // the fraction.
    if (e.ev != "store" || saving_) return;
    const std::string key = e.str("key");
    if (key == kKeyPlayLimit) limit_ = static_cast<std::int32_t>(e.num("value"));
    if (key == kKeyPlayTime) {
      played_ = e.num("value");
      unsaved_ = 0;
    }
  });
}

void PlayClock::read() {
  eng::KeyValueStore& store = engine_.storeBackend();
  limit_ = store.getInteger(kKeyPlayLimit, 0);
  // Unsaved seconds are added back: 120 stored and 12 unsaved give 132.
  played_ = store.getInteger(kKeyPlayTime, 0) + unsaved_;
  sinceRead_ = 0;
}

void PlayClock::advance(double seconds) {
  if (limit_ <= 0) {
    // Without a limit nothing is counted; the store is still looked at now and then.
    sinceRead_ += seconds;
    if (sinceRead_ >= kReadEvery) read();
    return;
  }
  played_ += seconds;
  unsaved_ += seconds;
  sinceRead_ += seconds;
  if (unsaved_ >= kSaveEvery)
    save();
  else if (sinceRead_ >= kReadEvery)
    read();
}

void PlayClock::save() {
  if (limit_ <= 0 || unsaved_ < 1) return;
  const auto whole = static_cast<std::int32_t>(std::floor(played_));
  saving_ = true;
  engine_.store().setInteger(kKeyPlayTime, whole);
  saving_ = false;
  // 90.4 played stores 90 and carries 0.4 over.
  unsaved_ = played_ - whole;
  sinceRead_ = 0;
}
