/*
 * Wraps an application backend and logs the outcome of URL requests and grown-up questions; the
 * constructor's cast settles once whether the backend asks first.
 */
#include "engine/recording/RecordingApplication.h"

#include "engine/core/EventLog.h"

namespace eng {

RecordingApplication::RecordingApplication(Application& inner, EventLog& log)
    : inner_(inner), asking_(dynamic_cast<Asking*>(&inner)), log_(log) {}

void RecordingApplication::openURL(const std::string& url) {
  if (asking_) {
    // Captures the log and a copy of the address, not this object, which may be gone by the
    // answer.
    asking_->askToOpen(url, [&log = log_, url](bool opened) {
      log.emit("url", {{"url", url}, {"opened", opened}});
    });
    return;
  }
  log_.emit("url", {{"url", url}, {"opened", true}});
  inner_.openURL(url);
}

void RecordingApplication::askGrownUp(std::function<void(bool passed)> answered) {
  inner_.askGrownUp([&log = log_, answered = std::move(answered)](bool passed) {
    log.emit("gate", {{"passed", passed}});
    if (answered) answered(passed);
  });
}

}  // namespace eng
