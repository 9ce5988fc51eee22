#pragma once

#include <functional>
#include <string>

#include "engine/recording/RecordingApplication.h"
#include "engine/services/Application.h"

// The page's application object: an address opens in a new tab, a store-app link as the store's web
// page (browserAddress). Whether it opened is what the browser says: a blocked pop-up or an address no
// browser can open is reported as not opened.
class WebApplication : public eng::Application, public eng::RecordingApplication::Asking {
 public:
  void openURL(const std::string& url) override { askToOpen(url, {}); }
  void askToOpen(const std::string& url, std::function<void(bool opened)> done) override;
};
