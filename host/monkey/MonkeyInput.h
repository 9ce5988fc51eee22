#pragma once

#include <cstdint>
#include <vector>

#include "host/demo/DemoStep.h"
#include "host/monkey/MonkeyEvent.h"
#include "host/monkey/MonkeyRandom.h"

namespace eng {
class Scene;
}

// Makes up what a child does next on the screen shown: taps on what is there or anywhere, bursts,
// drags along random paths (often from one picture onto another), rubbing, long presses, the back
// key, a tap and the back key in one frame, short and long pauses. Buttons draw more taps than plain
// pictures, and some events aim at what the demo's plans act on (in any order), so the runs get deep
// into the levels, their mini-games, the store popup and the rewarded video.
class MonkeyInput {
 public:
  MonkeyInput(std::uint64_t seed, std::vector<DemoStep> aims) : random_(seed), aims_(std::move(aims)) {}
  MonkeyEvent next(const eng::Scene* shown);

  // The acts of every demo plan, and the store popup's buttons.
  static std::vector<DemoStep> defaultAims();

 private:
  MonkeyRandom random_;
  std::vector<DemoStep> aims_;
};
