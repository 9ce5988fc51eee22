// Two scene changes asked for in one frame: the director takes the first that still counts (but the
// back key overrules the screen's own timed change of the frame just run), and the screen of the other
// is never built, so it plays, stores and sends nothing.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "defs/Screens.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "scenes/front/Scene_Age.h"
#include "scenes/front/Scene_DailyBonus.h"
#include "scenes/front/Scene_Home.h"
#include "scenes/front/Scene_Loading.h"
#include "scenes/front/Scene_Selection.h"
#include "shell/SceneRegistry.h"
#include "tests/scenes/front/HomeBonusAgeRig.h"

namespace {

// By screen id; only screens before the levels are counted here.
std::array<int, static_cast<int>(ScreenId::FirstLevel)> builds{};

// The real screen, counted each time the director has it built.
template <ScreenId Id, std::unique_ptr<eng::Scene> (*Make)()>
std::unique_ptr<eng::Scene> counted() {
  ++builds[static_cast<int>(Id)];
  return Make();
}

const char* nameOf(ScreenId id) {
  switch (id) {
    case ScreenId::Home:
      return "Scene_Home";
    case ScreenId::Selection:
      return "Scene_Selection";
    case ScreenId::Loading:
      return "Scene_Loading";
    default:
      return "?";
  }
}

struct Rig {
  test::TestEngine t;
  eng::Layer* screen = nullptr;

  template <class T>
  T* as() {
    return static_cast<T*>(screen);
  }
  // Frames until a scene change is waiting (asked for during the last frame), at most `limit` seconds.
  int framesUntilRequest(double limit = 5.0) {
    int frames = 0;
    const double end = t.now() + limit;
    while (!t.director().hasPendingRequests() && t.now() < end) {
      t.frame();
      ++frames;
    }
    return frames;
  }
};

enum class Start { Age, DailyBonus, Selection };

void startOn(Rig& r, Start s) {
  test::addScreenPictures(r.t);
  for (int n = 1; n <= 5; ++n) r.t.addPicture("ss_btn_" + std::to_string(n) + ".png", 150, 150);
  std::ofstream(r.t.assetDir() / "p_done.plist")
      << "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>emissionRate</key><real>50</real>"
         "</dict></plist>";
  switch (s) {
    case Start::Age:
      r.screen = test::start<Scene_Age>(r.t);
      break;
    case Start::DailyBonus:
      r.screen = test::start<Scene_DailyBonus>(r.t);
      break;
    case Start::Selection:
      r.screen = test::start<Scene_Selection>(r.t);
      break;
  }
  ASSERT_NE(r.screen, nullptr);
}

// The age pad after one pick: the arrow is live.
void agePicked(Rig& r) {
  r.t.tapNode(r.as<Scene_Age>()->numberButtons[4]);
  r.t.run(0.5);
}
void ageArrow(Rig& r) { r.t.tapNode(r.as<Scene_Age>()->arrowButton); }

// The bonus claimed: one second later it moves on by itself.
void bonusClaimed(Rig& r) {
  r.t.run(0.5);
  r.t.tapNode(r.as<Scene_DailyBonus>()->collectButton);
}
// Selection with its level cards out and captured.
void selectionReady(Rig& r) { r.t.run(5.0 - r.t.now()); }
void selectionTap(Rig& r) { r.t.tap(r.as<Scene_Selection>()->levelRects[2].center()); }
void selectionTapped(Rig& r) {
  selectionReady(r);
  selectionTap(r);
}
void back(Rig& r) { r.t.back(); }

// When the timed change of `prepare` is asked for, counted in frames from the end of `prepare`.
int timedChangeFrame(Start s, const std::function<void(Rig&)>& prepare) {
  Rig probe;
  startOn(probe, s);
  prepare(probe);
  return probe.framesUntilRequest();
}

struct PairCase {
  const char* name;
  Start start;
  std::function<void(Rig&)> prepare;
  // The two asks: input given between two frames, or the screen's own timed change, asked for in the
  // frame before that input (TimerFires) or in the frame right after it (TimerFiresNext).
  enum Step { Input, TimerFires, TimerFiresNext } first, second;
  std::function<void(Rig&)> firstInput, secondInput;
  ScreenId taken;
  ScreenId refused;                         // the same as `taken` when both asks are for one screen
  std::vector<std::string> storeKeysAfter;  // store writes the shown screen makes from the pair on
};

void PrintTo(const PairCase& c, std::ostream* os) { *os << c.name; }

class SameFrameChange : public testing::TestWithParam<PairCase> {
 protected:
  void SetUp() override {
    builds = {};
    registerScreen(ScreenId::Home, &counted<ScreenId::Home, &Scene_Home::createScene>);
    registerScreen(ScreenId::Selection, &counted<ScreenId::Selection, &Scene_Selection::createScene>);
    registerScreen(ScreenId::Loading, &counted<ScreenId::Loading, &Scene_Loading::createScene>);
  }
  void TearDown() override { registerAllScreens(); }
};

std::size_t countWhere(const std::vector<eng::Event>& events, double from, const std::string& key,
                       const std::string& value) {
  std::size_t n = 0;
  for (const auto& e : events)
    if (e.t >= from - 1e-9 && (key.empty() || e.str(key) == value)) ++n;
  return n;
}

TEST_P(SameFrameChange, OnlyOneChangeIsTakenAndTheRefusedScreenIsNeverBuilt) {
  const PairCase& c = GetParam();
  const bool timed = c.first != PairCase::Input || c.second != PairCase::Input;
  const int timerFrame = timed ? timedChangeFrame(c.start, c.prepare) : 0;

  Rig r;
  startOn(r, c.start);
  c.prepare(r);
  ASSERT_FALSE(r.t.director().hasPendingRequests());
  if (c.first == PairCase::TimerFires) {
    // The timed change is asked for in this frame; the input follows before the next one.
    for (int i = 0; i < timerFrame; ++i) r.t.frame();
    ASSERT_TRUE(r.t.director().hasPendingRequests());
  } else if (c.second == PairCase::TimerFiresNext) {
    // The input comes just before the frame in which the timed change is asked for.
    for (int i = 0; i < timerFrame - 1; ++i) r.t.frame();
    ASSERT_FALSE(r.t.director().hasPendingRequests());
  }
  const double at = r.t.now();
  const auto soundsBefore = r.t.sounds().size();
  if (c.first == PairCase::Input) c.firstInput(r);
  if (c.second == PairCase::Input) c.secondInput(r);
  r.t.run(4.0);

  auto changes = test::replacements(r.t);
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].str("scene"), nameOf(c.taken));
  EXPECT_NEAR(changes[0].t, at, test::kTolerance);
  EXPECT_EQ(r.t.director().runningScene()->name(), nameOf(c.taken));
  EXPECT_EQ(builds[static_cast<int>(c.taken)], 1);
  if (c.refused != c.taken) {
    EXPECT_EQ(builds[static_cast<int>(c.refused)], 0);
  }

  // What each screen does as it is built, absent for the refused one.
  const auto music = r.t.events("music");
  const auto ads = r.t.events("ad");
  const std::size_t homeMusic = c.taken == ScreenId::Home ? 1 : 0;
  EXPECT_EQ(countWhere(music, at, "file", "m_bg.mp3"), homeMusic);
  const std::size_t selectionCache = c.taken == ScreenId::Selection ? 1 : 0;
  EXPECT_EQ(countWhere(ads, at, "op", "cache"), selectionCache);
  const auto sounds = r.t.sounds();
  const std::vector<std::string> after(sounds.begin() + static_cast<long>(soundsBefore), sounds.end());
  EXPECT_EQ(test::count(after, "m_select.mp3"), selectionCache);
  // Loading shows its interstitial 2.5 s in; a Loading never built shows none.
  const std::size_t loadingShow = c.taken == ScreenId::Loading ? 1 : 0;
  EXPECT_EQ(countWhere(ads, at, "op", "show"), loadingShow);

  std::vector<std::string> storeKeys;
  for (const auto& e : r.t.events("store"))
    if (e.t >= at - 1e-9) storeKeys.push_back(e.str("key"));
  EXPECT_EQ(storeKeys, c.storeKeysAfter);
}

using P = PairCase;
INSTANTIATE_TEST_SUITE_P(FrontScreens, SameFrameChange,
                         testing::Values(P{"age_arrow_then_back",
                                           Start::Age,
                                           agePicked,
                                           P::Input,
                                           P::Input,
                                           ageArrow,
                                           back,
                                           ScreenId::Selection,
                                           ScreenId::Home,
                                           {}},
                                         P{"age_back_then_arrow",
                                           Start::Age,
                                           agePicked,
                                           P::Input,
                                           P::Input,
                                           back,
                                           ageArrow,
                                           ScreenId::Home,
                                           ScreenId::Selection,
                                           {}},
                                         P{"age_arrow_twice",
                                           Start::Age,
                                           agePicked,
                                           P::Input,
                                           P::Input,
                                           ageArrow,
                                           ageArrow,
                                           ScreenId::Selection,
                                           ScreenId::Selection,
                                           {}},
                                         P{"bonus_moves_on_then_back",
                                           Start::DailyBonus,
                                           bonusClaimed,
                                           P::TimerFires,
                                           P::Input,
                                           {},
                                           back,
                                           ScreenId::Home,
                                           ScreenId::Selection,
                                           {}},
                                         P{"bonus_back_then_moves_on",
                                           Start::DailyBonus,
                                           bonusClaimed,
                                           P::Input,
                                           P::TimerFiresNext,
                                           back,
                                           {},
                                           ScreenId::Home,
                                           ScreenId::Selection,
                                           {}},
                                         P{"selection_tap_then_back",
                                           Start::Selection,
                                           selectionReady,
                                           P::Input,
                                           P::Input,
                                           selectionTap,
                                           back,
                                           ScreenId::Home,
                                           ScreenId::Loading,
                                           {"level"}},
                                         P{"selection_loads_then_back",
                                           Start::Selection,
                                           selectionTapped,
                                           P::TimerFires,
                                           P::Input,
                                           {},
                                           back,
                                           ScreenId::Home,
                                           ScreenId::Loading,
                                           {}},
                                         P{"selection_back_then_loads",
                                           Start::Selection,
                                           selectionTapped,
                                           P::Input,
                                           P::TimerFiresNext,
                                           back,
                                           {},
                                           ScreenId::Home,
                                           ScreenId::Loading,
                                           {}}),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
