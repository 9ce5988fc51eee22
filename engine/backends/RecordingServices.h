#pragma once

// Wrappers the engine puts around the store, the application object and the ad plug-in so that every
// call the game makes reaches the event log, whatever backend does the work.

#include <memory>

#include "engine/backends/AdPlugin.h"
#include "engine/backends/Application.h"
#include "engine/backends/KeyValueStore.h"

namespace eng {

class EventLog;

class RecordingStore : public KeyValueStore {
 public:
  RecordingStore(KeyValueStore& inner, EventLog& log) : inner_(inner), log_(log) {}
  std::int32_t getInteger(const std::string& key, std::int32_t def) override;
  void setInteger(const std::string& key, std::int32_t value) override;
  std::int32_t moveInto(const std::string& from, const std::string& to) override;

 private:
  KeyValueStore& inner_;
  EventLog& log_;
};

class RecordingApplication : public Application {
 public:
  RecordingApplication(Application& inner, EventLog& log) : inner_(inner), log_(log) {}
  void openURL(const std::string& url) override;

 private:
  Application& inner_;
  EventLog& log_;
};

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
