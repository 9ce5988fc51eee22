#pragma once

// The Doctor treatment level on the headless clock with the real pictures, and the steps a finger
// takes through it, all through the engine's touch path.

#include <gtest/gtest.h>

#include "engine/scene/Sprite.h"
#include "scenes/levels/Scene_Doctor_Treatment.h"
#include "tests/scenes/levels/LevelDriver.h"

namespace test {

class DoctorLevel : public testing::Test {
 protected:
  explicit DoctorLevel(eng::Backends backends = {}) : t(std::move(backends)) {}
  static constexpr double kFrame = 1.0 / 60;

  void SetUp() override {
    t.useAssetPack();
    open();
  }
  // A new level on the running stack (the first one runs, later ones replace it at once).
  void open() {
    if (t.director().runningScene())
      t.director().replaceScene(Scene_Doctor_Treatment::createScene());
    else
      t.director().runWithScene(Scene_Doctor_Treatment::createScene());
    t.frame();
    level = d.screen<Scene_Doctor_Treatment>();
    ASSERT_NE(level, nullptr);
    started = t.now();
  }

  void down(eng::Vec2 p) {
    step([&] { t.engine().input().touchBegan(p); });
  }
  void move(eng::Vec2 p) {
    step([&] { t.engine().input().touchMoved(p); });
  }
  void up(eng::Vec2 p) {
    step([&] { t.engine().input().touchEnded(p); });
  }
  // `n` moves to and fro inside the box.
  void rubIn(const eng::Rect& box, int n) {
    const eng::Vec2 a{box.minX() + box.size.width / 3, box.center().y};
    const eng::Vec2 b{box.minX() + 2 * box.size.width / 3, box.center().y};
    for (int i = 0; i < n; ++i) move(i % 2 ? b : a);
  }
  eng::Vec2 centre(const eng::Node* n) const { return n->boundingBox().center(); }
  eng::Rect spot(int i) const { return level->spots.box(static_cast<std::size_t>(i)); }

  void intro() { d.runTo(started + 3.9); }
  void cut() {
    down(centre(level->scissors));
    move(level->ropeBox.center());
    up(level->ropeBox.center());
    d.wait(6.0);
  }
  void takeSoap() { down(centre(level->soap)); }
  void soap() {
    takeSoap();
    rubIn(spot(0), 45);
    rubIn(spot(1), 45);
    up(spot(1).center());
    d.wait(1.1);
  }
  void takeTissue() { down(centre(level->tissue)); }
  void tissue() {
    takeTissue();
    rubIn(spot(0), 113);
    rubIn(spot(1), 113);
    up({320, 548});
    d.wait(1.1);
  }
  void closeUp() {
    d.tapNode(level->toolButtons[3]);
    d.wait(1.3);
  }
  void comb() {
    down(centre(level->comb));
    rubIn(level->neatHairs->boundingBox(), 113);
    up({320, 548});
    d.wait(1.5);
  }
  // From a fresh level to the dress-up choice.
  void treat() {
    intro();
    cut();
    soap();
    tissue();
    closeUp();
    comb();
  }
  int clicks() const { return d.played("m_click.mp3"); }

  TestEngine t;
  LevelDriver d{t};
  Scene_Doctor_Treatment* level = nullptr;
  double started = 0;

 private:
  template <class F>
  void step(F f) {
    f();
    t.frame();
  }
};

}  // namespace test
