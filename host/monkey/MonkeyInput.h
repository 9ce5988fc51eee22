#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/demo/DemoStep.h"
#include "host/monkey/MonkeyEvent.h"
#include "host/monkey/MonkeyRandom.h"

namespace eng {
class Scene;
}

// Makes up what a child does next on the screen shown: taps on what is there or anywhere, bursts,
// drags along random paths, rubbing, long presses, the back key, a tap and the back key in one frame,
// short and long pauses. Buttons draw more taps than plain pictures. Many events aim: the child has a
// level in mind (a new one each time Home or the selection shows, or the one it finds itself in),
// heads there the way the demo does, and in the level does roughly what the level says leads on
// (in its mini-games, their demo steps), between the random ones; some aim at the paid dress-up
// items, the purchase popup and the coin store's video instead. So the runs get deep into the
// levels, their mini-games, the store popup and the rewarded video.
class MonkeyInput {
 public:
  explicit MonkeyInput(std::uint64_t seed) : random_(seed) {}
  // `now`: the session clock, in seconds.
  MonkeyEvent next(const eng::Scene* shown, double now);

 private:
  void aimAt(int level);

  MonkeyRandom random_;
  std::string lastScene_;
  int level_ = -1;
  std::vector<DemoStep> route_;  // from Home to the level's popup
  std::size_t cursor_ = 0;
  std::size_t pending_ = 0;  // the step last aimed at, 0 for none, else its index + 1
  int tries_ = 0;
  double firstTry_ = 0;
};
