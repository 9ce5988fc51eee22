#pragma once

#include <string>

namespace eng {

// The ad-network plug-in: interstitial slots addressed by name.
class AdPlugin {
 public:
  virtual ~AdPlugin() = default;
  virtual void init() = 0;
  virtual void cache(const std::string& slot) = 0;
  virtual bool isAvailable(const std::string& slot) = 0;
  virtual void show(const std::string& slot) = 0;
  // Called once per frame with the game time, so stand-ins can become available later.
  virtual void update(double /*gameTime*/) {}
};

}  // namespace eng
