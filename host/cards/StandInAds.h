#pragma once

#include <functional>
#include <string>

#include "engine/backends/null/SimulatedAds.h"

// The desktop's stand-in ad network: a cached slot is available one game second later, and showing
// an available slot uses it up. With a show handler (`--ads sim`) the host then covers the game with
// a stand-in card; without one (`--ads log`) the show is only recorded.
class StandInAds : public eng::SimulatedAds {
 public:
  using ShowHandler = std::function<void(const std::string& slot)>;

  void setShowHandler(ShowHandler handler) { onShow_ = std::move(handler); }
  void show(const std::string& slot) override;

 private:
  ShowHandler onShow_;
};
