#include "host/session/GatedApplication.h"

void GatedApplication::askToOpen(const std::string& url, std::function<void(bool opened)> done) {
  if (!ask_) {
    if (done) done(false);
    return;
  }
  ask_(url, [this, url, done = std::move(done)](bool passed) {
    // An opener that can tell whether the address really opened says so itself.
    auto* asking = dynamic_cast<eng::RecordingApplication::Asking*>(opener_.get());
    if (passed && asking) {
      asking->askToOpen(url, done);
      return;
    }
    if (passed) opener_->openURL(url);
    if (done) done(passed);
  });
}
