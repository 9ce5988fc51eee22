#pragma once

#include "engine/services/Application.h"

namespace eng {

// Opens web and store addresses with the system's handler (SDL_OpenURL: no shell is involved).
class SdlApplication : public Application {
 public:
  void openURL(const std::string& url) override;
  // Only web and store-app addresses leave the game.
  static bool isOpenable(const std::string& url);
};

}  // namespace eng
