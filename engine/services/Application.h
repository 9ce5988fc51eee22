#pragma once

#include <functional>
#include <string>

namespace eng {

// The application object: the one way out of the game to another app or page.
class Application {
 public:
  virtual ~Application() = default;
  virtual void openURL(const std::string& url) = 0;
  // The grown-up's question before the game shows what is for grown-ups only: `answered` is called once,
  // now or later, with whether it was answered right. With no one to ask, the answer is no.
  virtual void askGrownUp(std::function<void(bool passed)> answered) { answered(false); }
};

}  // namespace eng
