/*
 * Checks how the app starts, how scenes are made from layers and from names, and a few shared
 * layout values. The tests that need an engine build a TestEngine first, then drive its director
 * frame by frame and read back the events it logged. The music switch is global, so tests that
 * depend on it set it themselves.
 */
#include <gtest/gtest.h>

#include "app/defs/Layout.h"
#include "app/defs/MusicState.h"
#include "app/defs/SceneFactory.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/SceneRegistry.h"
#include "engine/backends/null/SimulatedAds.h"
#include "engine/scene/Layer.h"
#include "tests/support/TestEngine.h"

namespace {

class FailingLayer : public eng::Layer {
 public:
  bool init() override {
    // The child is added before the failure, so the test can tell an empty scene from one that
    // kept a half-built layer.
    add(std::make_unique<eng::Node>());
    return false;
  }
};

class WorkingLayer : public eng::Layer {
 public:
  bool init() override { return Layer::init(); }
  int untouched;  // value-initialised by the factory
};

TEST(AppShell, StartUpInitialisesAdsFirstAndRunsHomeOnTheCanvas) {
  auto ads = std::make_unique<eng::SimulatedAds>();
  // Taken before the backends move into the engine, which owns the ads from then on; the pointer
  // is good while `t` lives.
  eng::SimulatedAds* rawAds = ads.get();
  eng::Backends b;
  b.ads = std::move(ads);
  test::TestEngine t(std::move(b));
  // Switched off first, so the 1 read after AppDelegate is built, and before launching, must come
  // from its constructor.
  setMusicState(0);
  AppDelegate app;
  EXPECT_EQ(getMusicState(), 1);  // every launch starts with music on
  ASSERT_TRUE(app.applicationDidFinishLaunching());
  EXPECT_EQ(rawAds->inits(), 1);
  // The front of the log is the oldest event, so this proves that ads are initialised before
  // anything else is logged.
  ASSERT_FALSE(t.log().history().empty());
  EXPECT_EQ(t.log().history().front().ev, "ad");
  EXPECT_EQ(t.log().history().front().str("op"), "init");
  EXPECT_FALSE(t.director().isDisplayStats());
  EXPECT_DOUBLE_EQ(t.director().animationInterval(), 1.0 / 60);
  EXPECT_EQ(t.director().view().designResolutionSize(), (eng::Size{640, 1096}));
  t.frame();
  ASSERT_NE(t.director().runningScene(), nullptr);
  EXPECT_EQ(t.director().runningScene()->name(), "Scene_Home");
  auto scenes = t.events("scene");
  ASSERT_EQ(scenes.size(), 1u);
  EXPECT_EQ(scenes[0].str("op"), "run");
}

TEST(AppShell, MusicSwitchOnlyStoresItsValue) {
  test::TestEngine t;
  setMusicState(0);
  EXPECT_EQ(getMusicState(), 0);
  setMusicState(1);
  EXPECT_EQ(getMusicState(), 1);
  EXPECT_TRUE(t.events("music").empty());
}

TEST(SceneFactory, AFailedSetUpStillGivesAnEmptyScene) {
  test::TestEngine t;
  auto failed = createSceneWith<FailingLayer>("Failing");
  t.director().runWithScene(std::move(failed));
  t.frame();
  ASSERT_NE(t.director().runningScene(), nullptr);
  EXPECT_TRUE(t.director().runningScene()->children().empty());
  auto ok = createSceneWith<WorkingLayer>("Working");
  ASSERT_EQ(ok->children().size(), 1u);
  // init() leaves the field alone, so 0 can only come from the way the factory creates the layer.
  EXPECT_EQ(static_cast<WorkingLayer*>(ok->children()[0].get())->untouched, 0);
  EXPECT_EQ(ok->name(), "Working");
}

TEST(SceneRegistry, KnowsEveryScreenByItsClassName) {
  test::TestEngine t;
  auto names = sceneNames();
  ASSERT_FALSE(names.empty());
  for (const auto& n : names) {
    auto s = createSceneByName(n);
    ASSERT_NE(s, nullptr) << n;
    EXPECT_EQ(s->name(), n);
  }
  // An unknown name gives null rather than an empty scene, so callers must check the result.
  EXPECT_EQ(createSceneByName("Scene_Nowhere"), nullptr);
}

TEST(Layout, SharedPositionsAndColour) {
  EXPECT_EQ(kLayoutPos.size(), 39u);
  // This entry is the middle of the 640 by 1096 canvas: 640 / 2 = 320 and 1096 / 2 = 548.
  EXPECT_EQ(kLayoutPos[3], (eng::Vec2{320, 548}));
  EXPECT_EQ(kLayoutPos[0], (eng::Vec2{260, 613}));
  EXPECT_EQ(kLayoutPos[12], (eng::Vec2{547, 430}));
  // A negative x lies left of the canvas, so not every position is a visible one.
  EXPECT_EQ(kLayoutPos[23], (eng::Vec2{-380, 468}));
  EXPECT_EQ(kLayoutPos[38], (eng::Vec2{440, 568}));
  EXPECT_EQ(kLayoutGreen, (eng::Color3B{0, 255, 0}));
}

}  // namespace
