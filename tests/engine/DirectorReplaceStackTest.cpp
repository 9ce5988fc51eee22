/*
 * Checks that replaceStack swaps the whole pile of scenes for one new scene, and only when the
 * request comes from the scene on top. Each request is followed by a frame before its effect is
 * looked at.
 */
#include <gtest/gtest.h>

#include "engine/director/Transition.h"
#include "engine/scene/Scene.h"
#include "tests/support/TestEngine.h"

namespace {

std::unique_ptr<eng::Scene> named(const char* name) {
  auto s = eng::Scene::create();
  s->setName(name);
  return s;
}

TEST(DirectorReplaceStack, ThePushedScreensAndTheSceneBelowAllGoAndTheNewSceneIsAlone) {
  test::TestEngine t;
  t.director().runWithScene(named("Level"));
  t.frame();
  // Read again during the fade, so the old scene must still exist then, though it is no longer
  // running.
  eng::Scene* level = t.director().runningScene();
  t.director().pushScene(named("Game"));
  t.frame();
  t.director().pushScene(named("Video"));
  t.frame();
  ASSERT_EQ(t.director().depth(), 3u);
  t.director().replaceStack([] { return named("Home"); }, eng::Transition::fade(1.0));
  t.frame();
  EXPECT_EQ(t.director().depth(), 1u);
  EXPECT_EQ(t.director().runningScene()->name(), "Home");
  EXPECT_FALSE(level->isRunning());  // nothing of it runs while the fade goes on
  t.run(1.1);
  EXPECT_EQ(t.director().depth(), 1u);
  EXPECT_EQ(t.events("scene").back().num("depth"), 1);
}

TEST(DirectorReplaceStack, ARequestFromASceneNoLongerOnTopBuildsNothingAndChangesNothing) {
  test::TestEngine t;
  t.director().runWithScene(named("Level"));
  t.frame();
  eng::Scene* level = t.director().runningScene();
  t.director().pushScene(named("Game"));
  t.frame();
  int built = 0;
  // Makes the request below count as coming from the covered scene. The builder must then not be
  // called at all, which built records.
  t.director().setCallerScene(level);
  t.director().replaceStack([&] {
    ++built;
    return named("Home");
  });
  t.director().setCallerScene(nullptr);
  t.frame();
  EXPECT_EQ(built, 0);
  EXPECT_EQ(t.director().depth(), 2u);
  EXPECT_EQ(t.director().runningScene()->name(), "Game");
}

}  // namespace
