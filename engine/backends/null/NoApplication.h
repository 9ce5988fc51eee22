#pragma once

#include <string>

#include "engine/services/Application.h"

namespace eng {

// Opens nothing; the recording wrapper logs the address.
class NoApplication : public Application {
 public:
  void openURL(const std::string&) override {}
};

}  // namespace eng
