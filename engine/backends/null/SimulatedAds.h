#pragma once

#include <map>
#include <string>

#include "engine/services/AdPlugin.h"

namespace eng {

// A stand-in ad network: a cached slot becomes available one game second later; show uses it up.
class SimulatedAds : public AdPlugin {
 public:
  void init() override { ++inits_; }
  void cache(const std::string& slot) override;
  bool isAvailable(const std::string& slot) override;
  void show(const std::string& slot) override;
  void update(double gameTime) override { now_ = gameTime; }
  int inits() const { return inits_; }
  void makeAvailable(const std::string& slot) { ready_[slot] = -1; }

 private:
  std::map<std::string, double> ready_;  // slot -> game time it becomes available
  double now_ = 0;
  int inits_ = 0;
};

}  // namespace eng
