#pragma once

#include <string>

#include "engine/services/AdPlugin.h"

namespace eng {

class EventLog;

// Passes ad calls to the plug-in and logs init, cache and show.
class RecordingAds : public AdPlugin {
 public:
  RecordingAds(AdPlugin& inner, EventLog& log) : inner_(inner), log_(log) {}
  void init() override;
  void cache(const std::string& slot) override;
  bool isAvailable(const std::string& slot) override;
  void show(const std::string& slot) override;
  void update(double t) override { inner_.update(t); }

 private:
  AdPlugin& inner_;
  EventLog& log_;
};

}  // namespace eng
