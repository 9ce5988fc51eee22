#pragma once

#include <functional>
#include <string>

#include "engine/services/Application.h"

namespace eng {

class EventLog;

// Passes URL requests to the backend and logs each as `url` {url, opened}. A backend that asks
// someone first implements Asking: its line is written when the answer is known, with whether the
// address was opened. Any other backend opens at once. The grown-up's question is logged as `gate`
// {passed} once it is answered.
class RecordingApplication : public Application {
 public:
  class Asking {
   public:
    virtual ~Asking() = default;
    // Asks, and calls `done` once with whether the address was opened.
    virtual void askToOpen(const std::string& url, std::function<void(bool opened)> done) = 0;
  };

  RecordingApplication(Application& inner, EventLog& log);
  void openURL(const std::string& url) override;
  void askGrownUp(std::function<void(bool passed)> answered) override;

 private:
  Application& inner_;
  Asking* asking_;
  EventLog& log_;
};

}  // namespace eng
