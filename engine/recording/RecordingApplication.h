#pragma once

#include <string>

#include "engine/services/Application.h"

namespace eng {

class EventLog;

// Passes URL requests to the backend and logs each address.
class RecordingApplication : public Application {
 public:
  RecordingApplication(Application& inner, EventLog& log) : inner_(inner), log_(log) {}
  void openURL(const std::string& url) override;

 private:
  Application& inner_;
  EventLog& log_;
};

}  // namespace eng
