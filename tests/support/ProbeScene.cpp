/*
 * Builds a scene that turns the input it receives into log events, so a test can read back what
 * arrived and where. Both the listeners and record() go through the current engine, so one must be
 * installed before the scene is created.
 */
#include "tests/support/ProbeScene.h"

#include <string>

#include "engine/Engine.h"
#include "engine/scene/Layer.h"

namespace test {

namespace {
void record(const char* what, eng::Vec2 p) {
  eng::engine().log().emit("probe", {{"what", std::string(what)}, {"x", p.x}, {"y", p.y}});
}
}  // namespace

std::unique_ptr<eng::Scene> createProbeScene() {
  auto scene = eng::Scene::create();
  scene->setName("Probe");
  auto* layer = scene->add(std::make_unique<eng::Layer>());
  eng::TouchListener l;
  l.onBegan = [](const eng::Touch& t) {
    record("began", t.getLocation());
    // Claims the touch, so its later moves and its end are delivered here too.
    return true;
  };
  l.onMoved = [](const eng::Touch& t) { record("moved", t.getLocation()); };
  l.onEnded = [](const eng::Touch& t) { record("ended", t.getLocation()); };
  eng::engine().input().addTouchListener(layer, std::move(l));
  eng::engine().input().addKeyListener(layer, [](eng::KeyCode k) {
    if (k == eng::KeyCode::Back) record("back", {});
  });
  return scene;
}

}  // namespace test
