#include <gtest/gtest.h>

#include "defs/Layout.h"
#include "defs/MusicState.h"
#include "defs/SceneFactory.h"
#include "defs/Screens.h"
#include "engine/backends/null/SimulatedAds.h"
#include "engine/scene/Layer.h"
#include "shell/AppDelegate.h"
#include "shell/SceneRegistry.h"
#include "tests/support/TestEngine.h"

namespace {

class FailingLayer : public eng::Layer {
 public:
  bool init() override {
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
  eng::SimulatedAds* rawAds = ads.get();
  eng::Backends b;
  b.ads = std::move(ads);
  test::TestEngine t(std::move(b));
  setMusicState(0);
  AppDelegate app;
  EXPECT_EQ(getMusicState(), 1);  // every launch starts with music on
  ASSERT_TRUE(app.applicationDidFinishLaunching());
  EXPECT_EQ(rawAds->inits(), 1);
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

// The switch is the process's, not the engine's or the store's: it outlives an engine, is never written
// to the store, and decides only whether a newly built Home starts the music.
TEST(AppShell, TheMusicSwitchLastsForTheProcessAndDecidesWhetherANewHomePlays) {
  {
    test::TestEngine t;
    setMusicState(0);
    EXPECT_TRUE(t.events("music").empty());
    auto quiet = createScreen(ScreenId::Home);
    ASSERT_NE(quiet, nullptr);
    EXPECT_TRUE(t.events("music").empty());
    EXPECT_TRUE(t.events("store").empty());
  }
  test::TestEngine fresh;  // a new engine with an empty store
  EXPECT_EQ(getMusicState(), 0);
  auto stillQuiet = createScreen(ScreenId::Home);
  EXPECT_TRUE(fresh.events("music").empty());
  setMusicState(1);
  EXPECT_TRUE(fresh.events("music").empty());  // switching plays nothing by itself
  auto playing = createScreen(ScreenId::Home);
  auto music = fresh.events("music");
  ASSERT_EQ(music.size(), 1u);
  EXPECT_EQ(music[0].str("file"), "m_bg.mp3");
  EXPECT_TRUE(music[0].flag("loop"));
  EXPECT_TRUE(fresh.events("store").empty());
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
  EXPECT_EQ(createSceneByName("Scene_Nowhere"), nullptr);
}

// Screens place their full-canvas pictures at the named centre (entry 3 of the shared positions): it must
// stay the centre of the canvas the shell sets up, and of every scene.
TEST(Layout, TheCanvasCentreIsTheCentreOfTheCanvas) {
  test::TestEngine t;
  AppDelegate app;
  ASSERT_TRUE(app.applicationDidFinishLaunching());
  const eng::Size canvas = t.director().view().designResolutionSize();
  EXPECT_EQ(kCanvasCentre, (eng::Vec2{canvas.width / 2, canvas.height / 2}));
  EXPECT_EQ(kLayoutPos[3], kCanvasCentre);
  const eng::Size scene = eng::Scene::create()->contentSize();
  EXPECT_EQ(kCanvasCentre, (eng::Vec2{scene.width / 2, scene.height / 2}));
}

}  // namespace
