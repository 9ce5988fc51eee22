/*
 * Lets the scene run untouched in a headless engine and checks that it leaves by itself after half
 * a second: back to the level when it was pushed over one, to Home when it is the only scene.
 */
#include <gtest/gtest.h>

#include "defs/Screens.h"
#include "engine/scene/Layer.h"
#include "scenes/Reward_Video.h"
#include "shell/SceneRegistry.h"
#include "tests/support/TestEngine.h"

namespace {

TEST(RewardVideo, PopsBackToTheSameLevelHalfASecondAfterItStarts) {
  test::TestEngine t;
  eng::Layer* level = t.runPlainScene("Level");
  level->setTag(42);
  t.director().pushScene(Reward_Video::createScene());
  t.frame();
  ASSERT_EQ(t.director().runningScene()->name(), "Reward_Video");
  EXPECT_TRUE(t.director().runningScene()->children().front()->children().empty());
  double pushed = t.now();
  // Stops two frames short of the half second, when both scenes must still be stacked; the three
  // frames that follow end one frame past it.
  t.run(0.5 - 2.0 / 60);
  EXPECT_EQ(t.director().depth(), 2u);
  t.run(3.0 / 60);
  ASSERT_EQ(t.director().depth(), 1u);
  EXPECT_EQ(t.director().runningScene()->children().front().get(), level);
  EXPECT_NEAR(t.events("scene").back().t - pushed, 0.5, 2.0 / 60);
  EXPECT_TRUE(t.sounds().empty());
}

std::unique_ptr<eng::Scene> standInHome() {
  auto scene = std::make_unique<eng::Scene>();
  scene->setName("Home");
  return scene;
}

TEST(RewardVideo, StartedAloneItGoesHomeHalfASecondLater) {
  test::TestEngine t;
  // The registry isn't part of the engine object, so registerAllScreens at the end puts the
  // regular screens back for later tests.
  registerScreen(ScreenId::Home, &standInHome);
  t.director().runWithScene(Reward_Video::createScene());
  t.run(0.5 + 2.0 / 60);
  ASSERT_NE(t.director().runningScene(), nullptr);
  EXPECT_EQ(t.director().runningScene()->name(), "Home");
  EXPECT_EQ(t.director().depth(), 1u);
  registerAllScreens();
}

}  // namespace
