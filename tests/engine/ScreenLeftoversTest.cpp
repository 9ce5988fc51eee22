// What a destroyed screen leaves behind: its listeners go with its nodes, its pictures are released
// unless another screen or the shared widgets use them, and a repeated action reuses its running copy.

#include <gtest/gtest.h>

#include <memory>

#include "engine/action/Actions.h"
#include "engine/director/EventDispatcher.h"
#include "engine/scene/Sprite.h"
#include "tests/support/TestEngine.h"

namespace {

using namespace eng;

std::unique_ptr<Scene> sceneWith(const char* picture, const char* other = nullptr) {
  auto scene = Scene::create();
  auto* s = scene->add(Sprite::create(picture));
  if (other) scene->add(Sprite::create(other));
  engine().input().addTouchListener(s, {[](const Touch&) { return true; }, {}, {}});
  return scene;
}

TEST(ScreenLeftovers, ListenersGoWithTheirNodesWithoutATouch) {
  test::TestEngine t;
  t.addPicture("a.png", 10, 10);
  t.director().runWithScene(sceneWith("a.png"));
  t.frame();
  const std::size_t one = t.engine().input().listenerCount();
  for (int i = 0; i < 3000; ++i) {
    t.director().replaceScene(sceneWith("a.png"));
    t.frame();
  }
  EXPECT_EQ(t.engine().input().listenerCount(), one);
}

TEST(ScreenLeftovers, PicturesOnlyADestroyedScreenShowedAreReleasedSharedWidgetsStay) {
  test::TestEngine t;
  for (const char* f : {"first.png", "both.png", "c_widget.png", "second.png"}) t.addPicture(f, 8, 8);
  t.director().runWithScene(sceneWith("first.png", "c_widget.png"));
  t.frame();
  auto kept = t.engine().textures().addImage("both.png");  // held outside any scene
  EXPECT_EQ(t.engine().textures().size(), 3u);
  t.director().replaceScene(sceneWith("second.png"));
  t.frame();
  // first.png went; c_widget.png, both.png (still held) and second.png stay.
  EXPECT_EQ(t.engine().textures().size(), 3u);
  EXPECT_EQ(t.engine().textures().addImage("both.png"), kept);
  kept.reset();
  t.director().replaceScene(sceneWith("second.png"));
  t.frame();
  EXPECT_EQ(t.engine().textures().size(), 2u);  // c_widget.png and second.png
}

TEST(ScreenLeftovers, ARunningCopyReusedOnAnotherNodeMovesThatNode) {
  test::TestEngine t;
  auto* layer = t.runPlainScene();
  auto* a = layer->add(std::make_unique<Node>());
  auto* b = layer->add(std::make_unique<Node>());
  const ActionPtr nudge = Sequence::create({MoveBy::create(0.5, {10, 0}), MoveBy::create(0.5, {-10, 20})});
  a->runAction(nudge);
  t.run(1.1);
  EXPECT_NEAR(a->position().x, 0, 1e-9);
  EXPECT_NEAR(a->position().y, 20, 1e-9);
  b->runAction(nudge);  // takes the copy a finished with
  t.run(0.5);
  EXPECT_NEAR(b->position().x, 10, 1e-9);
  EXPECT_NEAR(a->position().y, 20, 1e-9);
  t.run(0.6);
  EXPECT_NEAR(b->position().x, 0, 1e-9);
  EXPECT_NEAR(b->position().y, 20, 1e-9);
  EXPECT_NEAR(a->position().y, 20, 1e-9);
}

}  // namespace
