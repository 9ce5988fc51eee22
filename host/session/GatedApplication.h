#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/recording/RecordingApplication.h"
#include "engine/services/Application.h"

// The session's application object: the grown-up's question is the host's, and with `gateLinks` (a
// window or page with stand-in ads) a grown-up is asked before an address leaves the game too; only a
// right answer opens it. Without, addresses go to the opener at once.
class GatedApplication : public eng::Application, public eng::RecordingApplication::Asking {
 public:
  // `ask` shows the question, with the words a right answer shows, and calls `answered` once with
  // whether it was answered right.
  using Ask = std::function<void(const std::string& rightWords, std::function<void(bool passed)> answered)>;

  GatedApplication(Ask ask, std::unique_ptr<eng::Application> opener, bool gateLinks)
      : ask_(std::move(ask)), opener_(std::move(opener)), gateLinks_(gateLinks) {}
  void openURL(const std::string& url) override { askToOpen(url, {}); }
  void askToOpen(const std::string& url, std::function<void(bool opened)> done) override;
  void askGrownUp(std::function<void(bool passed)> answered) override;

 private:
  Ask ask_;
  std::unique_ptr<eng::Application> opener_;
  bool gateLinks_;
};
