#include "host/session/GatedApplication.h"

void GatedApplication::askToOpen(const std::string& url, std::function<void(bool opened)> done) {
  if (!ask_) {
    if (done) done(false);
    return;
  }
  ask_(url, [this, url, done = std::move(done)](bool passed) {
    if (passed) opener_->openURL(url);
    if (done) done(passed);
  });
}
