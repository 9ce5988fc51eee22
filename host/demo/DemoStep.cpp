/*
 * Builds the steps that demo plans are made of, and judges from a list of on-screen nodes whether
 * a step's awaited result has come. The builders fill in act, label, pictures and timing and leave
 * `until` at Nothing; the chained methods of DemoStep then return changed copies. untilHolds keeps
 * no state between calls, so it can be asked again with each fresh node list.
 */
#include "host/demo/DemoStep.h"

#include <cmath>

#include "host/demo/ScreenNodes.h"

namespace {

DemoStep make(DemoStep::Act act, std::string label, std::string image, std::string onto = {}) {
  DemoStep s;
  s.act = act;
  s.label = std::move(label);
  s.image = std::move(image);
  s.onto = std::move(onto);
  return s;
}

// Measured between box centres, with the limit itself included: 24 across and 32 up is exactly 40
// and counts as near, 30 and 30 is about 42.4 and does not.
constexpr double kNear = 40;  // points

}  // namespace

bool untilHolds(const DemoStep& step, const std::vector<ScreenNode>& nodes, const std::string& scene,
                std::string* why) {
  std::string waiting;
  switch (step.until) {
    case DemoStep::Until::Nothing:
      return true;
    case DemoStep::Until::Scene:
      if (scene == step.what) return true;
      waiting = "waiting for " + step.what + " while " + scene + " is running";
      break;
    case DemoStep::Until::Shown:
      if (findImage(nodes, step.what, step.whatNth)) return true;
      waiting = "waiting for " + step.what + " to show on " + scene;
      break;
    // A picture that has not come up yet counts as gone too.
    case DemoStep::Until::Gone:
      if (!findImage(nodes, step.what)) return true;
      waiting = "waiting for " + step.what + " to go from " + scene;
      break;
    case DemoStep::Until::Near: {
      // The first node showing `what` near the last showing `onto`: a piece and its outline.
      const ScreenNode* a = findImage(nodes, step.what);
      const ScreenNode* b = nullptr;
      // No break here, so `b` ends at the last match. When `what` and `onto` are the same picture
      // and one node shows it, both pointers meet on that node, and the `a != b` test keeps its
      // zero distance from passing as a landing.
      for (const ScreenNode& n : nodes)
        if (n.image == step.onto) b = &n;
      if (a && b && a != b) {
        eng::Vec2 d = a->box.center() - b->box.center();
        if (std::hypot(d.x, d.y) <= kNear) return true;
      }
      waiting = "waiting for " + step.what + " to come to rest on " + step.onto;
      break;
    }
    case DemoStep::Until::Solid: {
      // `any` is needed because an empty match leaves `faint` false, which alone would read as
      // solid. One node at 255 beside another at 120 still waits.
      bool any = false, faint = false;
      for (const ScreenNode& n : nodes)
        if (n.image == step.what) {
          any = true;
          faint = faint || n.opacity < 255;
        }
      if (any && !faint) return true;
      waiting = "waiting for " + step.what + " to show in full on " + scene;
      break;
    }
  }
  if (why) *why = waiting;
  return false;
}

DemoStep tap(std::string image) { return make(DemoStep::Act::Tap, "tap " + image, image); }

DemoStep drag(std::string image, std::string onto, eng::Vec2 offset, double seconds) {
  DemoStep s = make(DemoStep::Act::Drag, "drag " + image + " onto " + onto, image, onto);
  s.offset = offset;
  s.seconds = seconds;
  return s;
}

DemoStep rub(std::string image, std::string onto, int strokes, double seconds) {
  DemoStep s = make(DemoStep::Act::Rub, "rub " + image + " over " + onto, image, onto);
  s.strokes = strokes;
  s.seconds = seconds;
  return s;
}

DemoStep catchFalling(std::string falling, std::string catcher) {
  DemoStep s = make(DemoStep::Act::Catch, "catch " + falling + " with " + catcher, falling, catcher);
  // Acts again after 0.15 seconds to keep up with what falls, and gets 90 seconds instead of the
  // default 40.
  s.retry = 0.15;
  s.timeout = 90;
  return s;
}

DemoStep back() { return make(DemoStep::Act::Back, "back", {}); }

DemoStep waitFor(std::string label) { return make(DemoStep::Act::None, std::move(label), {}); }
