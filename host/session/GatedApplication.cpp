/*
 * Sends an address straight to the opener or through the grown-up's question first, and tells the
 * caller's callback how it ended.
 */
#include "host/session/GatedApplication.h"

void GatedApplication::askToOpen(const std::string& url, std::function<void(bool opened)> done) {
  // An opener that can tell whether the address really opened says so itself.
  auto open = [this, url, done](bool passed) {
    auto* asking = dynamic_cast<eng::RecordingApplication::Asking*>(opener_.get());
    if (passed && asking) {
      asking->askToOpen(url, done);
      return;
    }
    // openURL returns nothing, so here `done` hears whether the question was passed, not whether a
    // page appeared.
    if (passed) opener_->openURL(url);
    if (done) done(passed);
  };
  if (!gateLinks_) {
    open(true);
    return;
  }
  if (!ask_) {
    if (done) done(false);
    return;
  }
  ask_("Right! Opening the page", std::move(open));
}

void GatedApplication::askGrownUp(std::function<void(bool passed)> answered) {
  if (ask_)
    ask_("Right!", std::move(answered));
  else
    answered(false);
}
