/*
 * Writes the log event before it forwards an init, cache or show, so the event precedes anything
 * the plug-in does in response; the availability query passes through unlogged.
 */
#include "engine/recording/RecordingAds.h"

#include "engine/core/EventLog.h"

namespace eng {

void RecordingAds::init() {
  log_.emit("ad", {{"op", std::string("init")}});
  inner_.init();
}

void RecordingAds::cache(const std::string& slot) {
  log_.emit("ad", {{"op", std::string("cache")}, {"slot", slot}});
  inner_.cache(slot);
}

bool RecordingAds::isAvailable(const std::string& slot) { return inner_.isAvailable(slot); }

void RecordingAds::show(const std::string& slot) {
  log_.emit("ad", {{"op", std::string("show")}, {"slot", slot}});
  inner_.show(slot);
}

}  // namespace eng
