#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/recording/RecordingApplication.h"
#include "engine/services/Application.h"

// The desktop window's application object: before an address leaves the game, a grown-up is asked
// (the host shows its question card); only a right answer opens the address.
class GatedApplication : public eng::Application, public eng::RecordingApplication::Asking {
 public:
  // `ask` shows the question and calls `answered` once with whether it was answered right.
  using Ask = std::function<void(const std::string& url, std::function<void(bool passed)> answered)>;

  GatedApplication(Ask ask, std::unique_ptr<eng::Application> opener)
      : ask_(std::move(ask)), opener_(std::move(opener)) {}
  void openURL(const std::string& url) override { askToOpen(url, {}); }
  void askToOpen(const std::string& url, std::function<void(bool opened)> done) override;

 private:
  Ask ask_;
  std::unique_ptr<eng::Application> opener_;
};
