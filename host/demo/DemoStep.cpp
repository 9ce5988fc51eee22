#include "host/demo/DemoStep.h"

namespace {

DemoStep make(DemoStep::Act act, std::string label, std::string image, std::string onto = {}) {
  DemoStep s;
  s.act = act;
  s.label = std::move(label);
  s.image = std::move(image);
  s.onto = std::move(onto);
  return s;
}

}  // namespace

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
  s.retry = 0.15;
  s.timeout = 90;
  return s;
}

DemoStep back() { return make(DemoStep::Act::Back, "back", {}); }

DemoStep waitFor(std::string label) { return make(DemoStep::Act::None, std::move(label), {}); }
