/*
 * Follows the loading screen from its construction to the opened level by moving a headless engine
 * to chosen moments and reading the event log and the screen's fields. The Loading helper prepares
 * the store and the ad network before it creates the scene, then lets one frame pass. The tests
 * share one timeline: the bar fills in steps from the first frame to 6.5 s, an ad is asked for at
 * 2.5 s, and the level replaces the screen at 7.0 s with a 0.8 s fade. Two parameterised suites
 * repeat it for different ad states and stored levels.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "defs/Levels.h"
#include "engine/backends/null/SimulatedAds.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "scenes/front/Scene_Loading.h"
#include "tests/support/TestEngine.h"

namespace {

constexpr double kFrame = 1.0 / 60;
// Time moves in whole frames, so an event due at T is checked as absent at T - kTol and present at
// T + kTol.
constexpr double kTol = 2 * kFrame;

// A loading screen on a headless engine whose ad network the test can prepare.
struct Loading {
  // The store and the ad slot are filled before the scene exists, so the screen finds them from
  // its first frame. With setLevel false or removeAds 0 the key is not written at all, which tests
  // the default.
  explicit Loading(int level, bool setLevel = true, bool homeReady = false, int removeAds = 0)
      : t(backends()) {
    if (setLevel) t.engine().storeBackend().setInteger("level", level);
    if (removeAds) t.engine().storeBackend().setInteger("remove_ads", removeAds);
    if (homeReady) ads->makeAvailable("home");
    t.director().runWithScene(Scene_Loading::createScene());
    t.frame();
    screen = static_cast<Scene_Loading*>(t.director().runningScene()->children().at(0).get());
  }
  // Keeps a plain pointer before handing ownership to the engine, so a test can still prepare
  // slots; it is valid while the engine lives.
  eng::Backends backends() {
    auto a = std::make_unique<eng::SimulatedAds>();
    ads = a.get();
    eng::Backends b;
    b.ads = std::move(a);
    return b;
  }
  // Takes a time since the engine's start, not a duration, so the calls within a test must go
  // forward in time.
  void runTo(double time) { t.run(time - t.now()); }
  // Gives entries such as "replace Scene_Open_House", in the order they were logged.
  std::vector<std::string> sceneChanges() const {
    std::vector<std::string> out;
    for (const auto& e : t.events("scene")) out.push_back(e.str("op") + " " + e.str("scene"));
    return out;
  }
  std::vector<std::string> adCalls() const {
    std::vector<std::string> out;
    for (const auto& e : t.events("ad")) out.push_back(e.str("op") + " " + e.str("slot"));
    return out;
  }

  // Must stay declared before the engine: members are initialised in this order, and backends()
  // sets the pointer while the engine is being built. Declared later, it would be reset to null
  // afterwards.
  eng::SimulatedAds* ads = nullptr;
  test::TestEngine t;
  Scene_Loading* screen = nullptr;
};

TEST(LoadingScreen, BuildsItsElementsInOrder) {
  Loading l(0);
  const auto& kids = l.screen->children();
  ASSERT_EQ(kids.size(), 5u);
  struct Expected {
    const char* kind;
    eng::Vec2 pos;
    int z;
  };
  const Expected expected[] = {{"Sprite", {320, 548}, 1},
                               {"Sprite", {320, 498}, 3},
                               {"Sprite", {320, 798}, 2},
                               {"Sprite", {320, 498}, 2},
                               {"ProgressTimer", {70, 398}, 2}};
  // The z values run 1, 3, 2, 2, 2, so this compares the order in which the children were added,
  // not the order of drawing.
  for (std::size_t i = 0; i < kids.size(); ++i) {
    EXPECT_STREQ(kids[i]->kind(), expected[i].kind) << i;
    EXPECT_EQ(kids[i]->position(), expected[i].pos) << i;
    EXPECT_EQ(kids[i]->localZOrder(), expected[i].z) << i;
  }
  // No pictures are registered with this engine, so each one the screen loads is logged as
  // missing; the log thus gives the file names and their order.
  std::vector<std::string> asked;
  for (const auto& e : l.t.events("missing")) asked.push_back(e.str("file"));
  EXPECT_EQ(asked, (std::vector<std::string>{"sl_bg.jpg", "sl_jar.png", "sl_loading_1.png", "sl_bar_bg.png",
                                             "sl_bar.png"}));
  EXPECT_EQ(kids[2].get(), l.screen->caption);
  eng::ProgressTimer* bar = l.screen->bar;
  ASSERT_EQ(kids[4].get(), bar);
  EXPECT_EQ(bar->type(), eng::ProgressTimer::Type::Bar);
  EXPECT_EQ(bar->anchorPoint(), (eng::Vec2{0, 0}));
  EXPECT_EQ(bar->barChangeRate(), (eng::Vec2{1, 0}));
  EXPECT_EQ(bar->midpoint(), (eng::Vec2{0, 0.1}));
  // The bar is drawn from its left edge, full height.
  bar->setPercentage(30);
  EXPECT_NEAR(bar->visibleFraction().minX(), 0, 1e-9);
  EXPECT_NEAR(bar->visibleFraction().size.width, 0.3, 1e-9);
  EXPECT_NEAR(bar->visibleFraction().size.height, 1, 1e-9);
}

// The steps are not evenly spaced. They come every 0.5 s up to 50 percent at 2.0 s, then 60
// follows at 3.0 s, and after 90 at 4.5 s the last one waits until 6.5 s.
TEST(LoadingScreen, TheBarFillsInTenStepsOverSixAndAHalfSeconds) {
  Loading l(0);
  EXPECT_EQ(l.screen->loadPercent, 10);  // the first step runs in the first frame
  struct Sample {
    double t;
    int percent;
  };
  const Sample samples[] = {{0.5 - kFrame, 10}, {0.5 + kFrame, 20}, {1.0 + kFrame, 30},  {1.5 + kFrame, 40},
                            {2.0 - kFrame, 40}, {2.0 + kFrame, 50}, {2.9, 50},           {3.0 - kFrame, 50},
                            {3.0 + kFrame, 60}, {3.5 + kFrame, 70}, {4.0 + kFrame, 80},  {4.5 + kFrame, 90},
                            {6.4, 90},          {6.5 - kFrame, 90}, {6.5 + kFrame, 100}, {6.9, 100}};
  for (const auto& s : samples) {
    l.runTo(s.t);
    EXPECT_EQ(l.screen->loadPercent, s.percent) << "at " << s.t;
    EXPECT_DOUBLE_EQ(l.screen->bar->percentage(), s.percent) << "at " << s.t;
  }
}

// An empty list of calls means the ad network must not be touched at all.
struct AdCase {
  const char* name;
  bool homeReady;
  int removeAds;
  std::vector<std::string> calls;
};

class LoadingAd : public testing::TestWithParam<AdCase> {};

// Whatever the ad network answers, the bar still reaches 100 and the level still opens at 7.0 s.
TEST_P(LoadingAd, AsksForTheInterstitialAtTwoAndAHalfSecondsAndGoesOnAsBefore) {
  const AdCase& c = GetParam();
  Loading l(3, true, c.homeReady, c.removeAds);
  l.runTo(2.5 - kTol);
  EXPECT_TRUE(l.adCalls().empty());
  l.runTo(2.5 + kTol);
  EXPECT_EQ(l.adCalls(), c.calls);
  for (const auto& e : l.t.events("ad")) EXPECT_NEAR(e.t, 2.5, kTol);
  l.runTo(7.0 - kTol);
  EXPECT_EQ(l.screen->loadPercent, 100);
  EXPECT_EQ(l.sceneChanges(), (std::vector<std::string>{"run Scene_Loading"}));
  l.runTo(7.0 + kTol);
  EXPECT_EQ(l.sceneChanges(), (std::vector<std::string>{"run Scene_Loading", "replace Scene_Open_House"}));
  // Checked again after the scene change, so a late second request would be caught.
  EXPECT_EQ(l.adCalls(), c.calls);
}

// When the home slot is not ready, it is cached for later and the gameover slot is shown instead.
// Removed ads silence both paths, even with a slot ready.
INSTANTIATE_TEST_SUITE_P(Slots, LoadingAd,
                         testing::Values(AdCase{"HomeReady", true, 0, {"show home"}},
                                         AdCase{"HomeNotReady", false, 0, {"cache home", "show gameover"}},
                                         AdCase{"AdsRemovedHomeReady", true, 1, {}},
                                         AdCase{"AdsRemovedHomeNotReady", false, 1, {}}),
                         [](const testing::TestParamInfo<AdCase>& i) { return i.param.name; });

struct LevelCase {
  int level;
  bool stored;
  const char* scene;
};

class LoadingLevel : public testing::TestWithParam<LevelCase> {};

TEST_P(LoadingLevel, OpensTheStoredLevelAtSevenSecondsWithAShortFade) {
  const LevelCase& c = GetParam();
  Loading l(c.level, c.stored);
  l.runTo(7.0 - kTol);
  EXPECT_EQ(l.t.director().runningScene()->name(), "Scene_Loading");
  l.runTo(7.0 + kTol);
  // The whole list is compared, so the level must open exactly once and with nothing in between.
  ASSERT_EQ(l.sceneChanges(),
            (std::vector<std::string>{"run Scene_Loading", std::string("replace ") + c.scene}));
  EXPECT_NEAR(l.t.events("scene").back().t, 7.0, kTol);
  l.runTo(7.0 + 0.8 - kTol);
  EXPECT_TRUE(l.t.director().inTransition());
  l.runTo(7.0 + 0.8 + kTol);
  EXPECT_FALSE(l.t.director().inTransition());
  EXPECT_EQ(l.t.director().runningScene()->name(), c.scene);
  // A depth of 1 shows that the loading screen was replaced and not left underneath on the stack.
  EXPECT_EQ(l.t.director().depth(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Levels, LoadingLevel, testing::ValuesIn([] {
                           // Every level of the table by its index, the first when nothing is stored, and
                           // indexes of no level, which go back to the selection.
                           std::vector<LevelCase> cases;
                           for (const LevelConfig& l : kLevels)
                             cases.push_back({l.index(), true, l.className});
                           cases.push_back({0, false, kLevels[0].className});
                           // kLevelCount is the first index past the table, so the cases cover its
                           // edge, a value further out and a negative one.
                           for (int none : {kLevelCount, kLevelCount + 2, -1})
                             cases.push_back({none, true, "Scene_Selection"});
                           return cases;
                         }()),
                         [](const testing::TestParamInfo<LevelCase>& i) {
                           // Drops the six characters of "Scene_". Test names must be unique and
                           // may not hold a minus sign, so -1 becomes "Selection_ForLevelMinus1",
                           // and the first level's second case gets "_NotStored".
                           std::string name = std::string(i.param.scene).substr(6);
                           if (name == "Selection")
                             name +=
                                 "_ForLevel" + (i.param.level < 0 ? "Minus" + std::to_string(-i.param.level)
                                                                  : std::to_string(i.param.level));
                           return name + (i.param.stored ? "" : "_NotStored");
                         });

TEST(LoadingScreen, TheCaptionPulsesUntilTheLevelOpens) {
  Loading l(1);
  struct Sample {
    double t;
    double sx;
  };
  // Widen in 0.5 s, hold 1 s, narrow in 0.5 s, hold 1 s: a 3 s period; the height never changes.
  const Sample samples[] = {{0.25, 1.05}, {0.5, 1.1},   {1.4, 1.1}, {1.75, 1.05}, {2.0, 1.0},
                            {2.9, 1.0},   {3.25, 1.05}, {3.5, 1.1}, {5.0, 1.0},   {6.5, 1.1}};
  // Later samples repeat the 3 s period: 3.25 matches 0.25, and 6.5 matches 0.5. The width changes
  // by 0.1 in 0.5 s, about 0.0033 a frame, so the tolerance allows roughly one frame.
  for (const auto& s : samples) {
    l.runTo(s.t);
    EXPECT_NEAR(l.screen->caption->scaleX(), s.sx, 0.004) << "at " << s.t;
    EXPECT_DOUBLE_EQ(l.screen->caption->scaleY(), 1.0) << "at " << s.t;
  }
}

TEST(LoadingScreen, IgnoresTouchesAndTheBackKey) {
  Loading l(1);
  l.runTo(1.0);
  // Between 1.0 s and 2.0 s the screen logs nothing by itself, as the ad comes at 2.5 s and the
  // level at 7.0 s, so any new entry would come from the tap or the back key.
  auto before = l.t.log().history().size();
  l.t.tap({320, 498});
  l.t.back();
  l.runTo(2.0);
  EXPECT_EQ(l.t.log().history().size(), before);
  EXPECT_EQ(l.sceneChanges(), (std::vector<std::string>{"run Scene_Loading"}));
}

}  // namespace
