#include "platform/privateMessage.h"

#include <array>
#include <utility>

#include "defs/StoreKeys.h"
#include "engine/Engine.h"
#include "engine/services/AdPlugin.h"
#include "engine/services/Application.h"
#include "engine/services/KeyValueStore.h"

namespace {

// Store pages: this game's own page in the store app, then web pages of the studio and its other apps.
const std::array<std::pair<const char*, const char*>, 6> kPages = {{
    {"rateUs", "market://details?id=org.fairyday.game"},
    {"moreGames", "https://apps.fairyday.org/studio"},
    {"icon1", "https://apps.fairyday.org/app/org.fairyday.bathtime"},
    {"icon2", "https://apps.fairyday.org/app/org.fairyday.bakery"},
    {"icon3", "https://apps.fairyday.org/app/org.fairyday.garden"},
    {"icon4", "https://apps.fairyday.org/app/org.fairyday.pets"},
}};

const char* kHomeSlot = "home";
const char* kGameOverSlot = "gameover";

// Shows the prepared slot, or asks for it again and shows the other one in its place.
void showOrFallBack(eng::AdPlugin& ads, const char* wanted, const char* other) {
  if (ads.isAvailable(wanted)) {
    ads.show(wanted);
  } else {
    ads.cache(wanted);
    ads.show(other);
  }
}

}  // namespace

void privateMessage(const std::string& message) {
  eng::Engine& e = eng::engine();
  for (const auto& [name, url] : kPages) {
    if (message == name) {
      e.application().openURL(url);
      return;
    }
  }
  if (e.store().getInteger(kKeyRemoveAds, 0) != 0) return;
  eng::AdPlugin& ads = e.ads();
  if (message == "cacheSlot2") {
    ads.cache(kHomeSlot);
  } else if (message == "showSlot2") {
    showOrFallBack(ads, kHomeSlot, kGameOverSlot);
  } else if (message == "cacheSlot3") {
    ads.cache(kGameOverSlot);
  } else if (message == "showSlot3") {
    showOrFallBack(ads, kGameOverSlot, kHomeSlot);
  }
  // "showSlot1", banners, "promo", "Vibrate" and every other name: nothing.
}
