#pragma once

// Plays a screen (a level, a mini-game, a front screen) in a test the way a finger does, through the
// engine's real touch path: taps, drags, rubbing over a box, the back key, and waiting for something
// to show.

#include <algorithm>
#include <functional>
#include <string>

#include "engine/core/Rect.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "tests/support/TestEngine.h"

namespace test {

class LevelDriver {
 public:
  explicit LevelDriver(TestEngine& t) : t_(t) {}

  // Down and up at the point; then one frame, so actions started by the tap take their first step.
  void tap(eng::Vec2 p) {
    t_.tap(p);
    t_.frame();
  }
  void tapNode(const eng::Node* node) { tap(canvasBox(node).center()); }
  // Down at `from`, `moves` moves along the line one frame apart, up at `to` (unless `lift` is false).
  void drag(eng::Vec2 from, eng::Vec2 to, int moves = 10, bool lift = true) {
    auto& in = t_.engine().input();
    in.touchBegan(from);
    t_.frame();
    for (int i = 1; i <= moves; ++i) {
      in.touchMoved(from + (to - from) * (static_cast<double>(i) / moves));
      t_.frame();
    }
    if (lift) in.touchEnded(to);
    t_.frame();
  }
  // Down at the box's centre, then `moves` moves to and fro inside it, one frame apart.
  void rub(const eng::Rect& box, int moves, bool lift = true) {
    auto& in = t_.engine().input();
    const eng::Vec2 a{box.minX() + box.size.width / 3, box.center().y};
    const eng::Vec2 b{box.minX() + 2 * box.size.width / 3, box.center().y};
    in.touchBegan(box.center());
    t_.frame();
    for (int i = 0; i < moves; ++i) {
      in.touchMoved(i % 2 ? b : a);
      t_.frame();
    }
    if (lift) in.touchEnded(box.center());
    t_.frame();
  }
  void back() {
    t_.back();
    t_.frame();
  }
  void wait(double seconds) { t_.run(seconds); }
  void runTo(double time) { t_.run(time - t_.now()); }
  // Frames until the condition holds, at most `limit` seconds; whether it came.
  bool waitFor(const std::function<bool()>& condition, double limit = 10) {
    const double end = t_.now() + limit;
    while (!condition()) {
      if (t_.now() >= end) return false;
      t_.frame();
    }
    return true;
  }
  bool waitUntilShown(const eng::Node* node, double limit = 10) {
    return waitFor([node] { return node->isVisibleInTree(); }, limit);
  }
  bool waitForScene(const std::string& name, double limit = 10) {
    return waitFor(
        [&] {
          auto* s = t_.director().runningScene();
          return s && s->name() == name && !t_.director().inTransition();
        },
        limit);
  }
  // The running screen's layer as T, or null.
  template <class T>
  T* screen() const {
    eng::Scene* s = t_.director().runningScene();
    return s && !s->children().empty() ? dynamic_cast<T*>(s->children().front().get()) : nullptr;
  }
  // How often a sound effect has played so far.
  int played(const std::string& file) const {
    auto s = t_.sounds();
    return static_cast<int>(std::count(s.begin(), s.end(), file));
  }

 private:
  TestEngine& t_;
};

}  // namespace test
