#pragma once

#include <string>

namespace eng {

// The application object: the one way out of the game to another app or page.
class Application {
 public:
  virtual ~Application() = default;
  virtual void openURL(const std::string& url) = 0;
};

}  // namespace eng
