// The stuck hint in the five levels, on the headless clock with the real pictures: it comes after the
// idle time over what leads on, follows the stage, stays away from the level-complete moment, and a
// play with it is the same play as one with it suspended in every other node and coin, and in every
// sound but the line of each step it came for, said once however often it dips.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "defs/StoreKeys.h"
#include "engine/Engine.h"
#include "engine/services/KeyValueStore.h"
#include "scenes/levels/LevelSceneFrame.h"
#include "scenes/levels/Scene_Collect_Things.h"
#include "scenes/levels/Scene_Doctor_Treatment.h"
#include "scenes/levels/Scene_Open_House.h"
#include "scenes/levels/Scene_Sleeping_Section.h"
#include "scenes/levels/Scene_WakeUp.h"
#include "tests/support/LevelDriver.h"
#include "tests/support/LevelNodes.h"

namespace {

constexpr double kIdle = 6.0;
constexpr double kLongEnough = 40;

// One level on its own engine, played by a finger.
class Play {
 public:
  explicit Play(std::unique_ptr<eng::Scene> (*create)(), bool hinted = true) {
    t.useAssetPack();
    t.director().runWithScene(create());
    t.frame();
    level = d.screen<LevelSceneFrame>();
    if (level && !hinted) level->stuckHint().suspend(true);
  }
  eng::Node* node(const std::string& image, std::size_t nth = 0) const {
    return test::findAllByImage(level, image).at(nth);
  }
  static eng::Vec2 centre(const eng::Node* n) { return test::canvasBox(n).center(); }
  // The touch path by hand: down, moves, up; one frame each.
  void down(eng::Vec2 p) {
    t.engine().input().touchBegan(p);
    t.frame();
  }
  void move(eng::Vec2 p) {
    t.engine().input().touchMoved(p);
    t.frame();
  }
  void up(eng::Vec2 p) {
    t.engine().input().touchEnded(p);
    t.frame();
  }
  void rubOver(const eng::Node* n, int moves) {
    const eng::Rect box = test::canvasBox(n);
    for (int i = 0; i < moves; ++i) move({box.minX() + box.size.width * (i % 2 ? 2 : 1) / 3, box.center().y});
  }
  std::vector<eng::Event> hints() const { return t.events("hint"); }
  // Frames until the hand shows (a new `show` line), at most `limit` seconds; its line.
  std::optional<eng::Event> nextShow(double limit = kLongEnough) {
    const std::size_t seen = hints().size();
    std::optional<eng::Event> found;
    d.waitFor(
        [&] {
          const auto all = hints();
          for (std::size_t i = seen; i < all.size(); ++i)
            if (all[i].str("op") == "show") found = all[i];
          return found.has_value();
        },
        limit);
    return found;
  }
  bool complete() const { return node("c_complete.png")->isVisible(); }

  // Every node but the hand, as a line each: what a player sees of it.
  std::string picture() const {
    std::ostringstream out;
    walk(level, "", out);
    return out.str();
  }
  int coins() { return t.engine().store().getInteger(kKeyCoin, 0); }

  test::TestEngine t;
  test::LevelDriver d{t};
  LevelSceneFrame* level = nullptr;

 private:
  void walk(const eng::Node* n, const std::string& path, std::ostringstream& out) const {
    if (n == level->stuckHint().hand()) return;
    out << path << ' ' << n->position().x << ',' << n->position().y << ' ' << n->scaleX() << ','
        << n->scaleY() << ' ' << n->rotation() << ' ' << n->opacity() << ' ' << n->isVisible() << '\n';
    int i = 0;
    for (const auto& c : n->children()) walk(c.get(), path + '/' + std::to_string(i++), out);
  }
};

struct HintCase {
  const char* name;
  std::unique_ptr<eng::Scene> (*create)();
  // The picture of what leads on at first, one step that leads on, and what leads on after it.
  const char* first;
  std::function<void(Play&)> step;
  const char* next;
  // The lines the hand says in 15 s of idling, the step and 15 s more: the line of each stage it came
  // for (the night level's hand first comes after its 15 s intro and idle time).
  std::vector<std::string> lines;
};

void tapTheFirstTrayButton(Play& p) {
  p.d.tapNode(p.node("sct_btn_1.png"));
  ASSERT_TRUE(p.d.waitForScene("Scene_ToothPaste"));
  p.t.director().popScene();
  ASSERT_TRUE(p.d.waitForScene("Scene_Collect_Things"));
}

void openTheComb(Play& p) {
  p.d.tapNode(p.node("sw_tool_1.png"));
  p.d.wait(1.5);
}

void cutTheRopes(Play& p) {
  p.down(Play::centre(p.node("sdt_scissor_1.png")));
  p.move(Play::centre(p.node("sdt_rope_1.png")));
  p.up(Play::centre(p.node("sdt_rope_1.png")));
  p.d.wait(6.0);
}

void wipeTheDirt(Play& p) {
  p.down(Play::centre(p.node("soh_cloth.png")));
  for (int i = 1; i <= 3; ++i) p.rubOver(p.node("soh_dirt_" + std::to_string(i) + ".png"), 46);
  p.up({600, 150});
  p.d.wait(1.5);
}

void feedTheToffee(Play& p) {
  p.d.drag(Play::centre(p.node("sss_toffee.png")), {220, 698});
  p.d.wait(2.0);
}

std::vector<HintCase> cases() {
  return {
      {"CollectThings",
       &Scene_Collect_Things::createScene,
       "sct_btn_1.png",
       tapTheFirstTrayButton,
       "sct_btn_2.png",
       {"m_say_get_toothpaste.mp3", "m_say_brush_color.mp3"}},
      {"WakeUp",
       &Scene_WakeUp::createScene,
       "sw_tool_1.png",
       openTheComb,
       "sdt_comb.png",
       {"m_say_comb.mp3"}},
      {"DoctorTreatment",
       &Scene_Doctor_Treatment::createScene,
       "sdt_scissor_1.png",
       cutTheRopes,
       "sdt_soap.png",
       {"m_say_scissors.mp3", "m_say_soap.mp3"}},
      {"OpenHouse",
       &Scene_Open_House::createScene,
       "soh_cloth.png",
       wipeTheDirt,
       "soh_vass.png",
       {"m_say_cloth.mp3", "m_say_vase.mp3"}},
      {"SleepingSection",
       &Scene_Sleeping_Section::createScene,
       "sss_toffee.png",
       feedTheToffee,
       "sss_teeth.png",
       {"m_say_tooth.mp3"}},
  };
}

class LevelHint : public testing::TestWithParam<HintCase> {};

void expectAt(const eng::Event& e, const eng::Node* n) {
  const eng::Vec2 c = Play::centre(n);
  EXPECT_NEAR(e.num("x"), c.x, 1);
  EXPECT_NEAR(e.num("y"), c.y, 1);
}

TEST_P(LevelHint, ComesAfterTheIdleTimeOverWhatLeadsOnAndFollowsTheStage) {
  Play p(GetParam().create);
  ASSERT_NE(p.level, nullptr);
  const auto first = p.nextShow();
  ASSERT_TRUE(first);
  EXPECT_GE(first->t, kIdle);
  expectAt(*first, p.node(GetParam().first));
  EXPECT_TRUE(p.level->stuckHint().hand()->isVisible());

  GetParam().step(p);
  ASSERT_FALSE(testing::Test::HasFatalFailure());
  EXPECT_EQ(p.hints().back().str("op"), "hide") << "the step that leads on sends it away";
  const double stepped = p.t.now();
  const auto next = p.nextShow();
  ASSERT_TRUE(next);
  EXPECT_GE(next->t - stepped, kIdle - 2.5) << "a full idle time after the step, less its playing";
  expectAt(*next, p.node(GetParam().next));
}

TEST_P(LevelHint, NeverComesOverTheLevelCompleteMoment) {
  Play p(GetParam().create);
  ASSERT_NE(p.level, nullptr);
  ASSERT_TRUE(p.nextShow());
  // The done button pressed (the night level's twice: its sticks, then its toys) until the end shows.
  auto* done = p.node("c_btn_next.png");
  std::size_t atPress = 0;
  for (int press = 0; press < 3 && !p.complete(); ++press) {
    done->setVisible(true);
    atPress = p.hints().size();
    p.d.tapNode(done);
    p.d.waitFor([&] { return p.complete(); }, 8);
  }
  ASSERT_TRUE(p.complete());
  p.d.wait(30);
  for (std::size_t i = atPress; i < p.hints().size(); ++i) EXPECT_NE(p.hints()[i].str("op"), "show");
  EXPECT_FALSE(p.level->stuckHint().hand()->isVisible());
}

// What a play left: every node but the hand, the sounds, the coins, and how often the hand came.
struct Outcome {
  std::string picture;
  std::vector<std::string> sounds;
  int coins = 0;
  std::size_t hints = 0;
};

Outcome idleStepIdle(const HintCase& c, bool hinted) {
  Play p(c.create, hinted);
  p.d.wait(15);
  c.step(p);
  p.d.wait(15);
  return {p.picture(), p.t.sounds(), p.coins(), p.hints().size()};
}

TEST_P(LevelHint, APlayWithItIsThePlayWithItSuspendedButForTheLineOfEachStepItCameFor) {
  const Outcome hinted = idleStepIdle(GetParam(), true);
  const Outcome plain = idleStepIdle(GetParam(), false);
  EXPECT_GT(hinted.hints, 0u);
  EXPECT_EQ(plain.hints, 0u);
  EXPECT_EQ(hinted.picture, plain.picture);
  EXPECT_EQ(hinted.coins, plain.coins);
  // The hand dips many times in 15 s; each step's line comes once, in order, and nothing else changes.
  std::vector<std::string> said, rest;
  for (const std::string& s : hinted.sounds) {
    const bool line =
        std::find(GetParam().lines.begin(), GetParam().lines.end(), s) != GetParam().lines.end();
    (line ? said : rest).push_back(s);
  }
  EXPECT_EQ(said, GetParam().lines);
  EXPECT_EQ(rest, plain.sounds);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelHint, testing::ValuesIn(cases()),
                         [](const testing::TestParamInfo<HintCase>& i) { return std::string(i.param.name); });

}  // namespace
