#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/action/Actions.h"
#include "engine/scene/Layer.h"
#include "scenes/levels/Scene_Collect_Things.h"
#include "scenes/levels/Scene_Doctor_Treatment.h"
#include "scenes/levels/Scene_Open_House.h"
#include "scenes/levels/Scene_Sleeping_Section.h"
#include "scenes/levels/Scene_WakeUp.h"
#include "tests/support/TestEngine.h"

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr double kTol = 2 * kFrame;

// What the test needs of a level: how to make its scene.
struct LevelCase {
  const char* name;
  std::unique_ptr<eng::Scene> (*create)();
};

void PrintTo(const LevelCase& c, std::ostream* os) { *os << c.name; }

template <class T>
LevelCase levelCase(const char* name) {
  return {name, &T::createScene};
}

class LevelBackKey : public testing::TestWithParam<LevelCase> {
 protected:
  void SetUp() override {
    t.director().runWithScene(GetParam().create());
    t.frame();
    level = t.director().runningScene();
    layer = level->children().at(0).get();
  }
  void runTo(double time) { t.run(time - t.now()); }
  std::vector<std::string> sceneChanges() const {
    std::vector<std::string> out;
    for (const auto& e : t.events("scene")) out.push_back(e.str("op") + " " + e.str("scene"));
    return out;
  }
  // What the level asked of the platform, leaving out reports of pictures and sounds this folder lacks
  // and the level's first instruction, which it says at 1.0 s whatever the keys.
  std::vector<eng::Event> requests() {
    std::vector<eng::Event> out;
    for (const auto& e : t.log().history())
      if (e.ev != "missing" && !(e.ev == "sound" && e.str("file").starts_with("m_say_level_")))
        out.push_back(e);
    return out;
  }
  int clicks() const {
    int n = 0;
    for (const auto& s : t.sounds()) n += s == "m_click.mp3";
    return n;
  }

  test::TestEngine t;
  eng::Scene* level = nullptr;
  eng::Node* layer = nullptr;
};

TEST_P(LevelBackKey, TwoQuickPressesGoHomeOnce) {
  runTo(0.5);
  auto before = requests().size();
  const auto adsBefore = t.events("ad").size();  // the coin levels cache the "gameover" ad at creation
  t.back();
  t.back();  // latched: no second click
  EXPECT_EQ(clicks(), 1);
  // Every sound effect stopped, then the click, which is therefore heard; "showSlot1" asks the ad
  // network for nothing.
  const auto h = requests();
  ASSERT_GE(h.size(), before + 2);
  EXPECT_EQ(h[before].ev, "effects_stop");
  EXPECT_EQ(h[before + 1].ev, "sound");
  EXPECT_EQ(h[before + 1].str("file"), "m_click.mp3");
  EXPECT_EQ(t.events("effects_stop").size(), 1u);
  EXPECT_EQ(t.events("ad").size(), adsBefore);

  runTo(0.5 + kTol);
  EXPECT_EQ(sceneChanges(),
            (std::vector<std::string>{std::string("run ") + GetParam().name, "replace Scene_Home"}));
  runTo(0.5 + 1.0 - kTol);
  EXPECT_TRUE(t.director().inTransition());
  runTo(0.5 + 1.0 + kTol);
  EXPECT_FALSE(t.director().inTransition());
  EXPECT_EQ(t.director().runningScene()->name(), "Scene_Home");
  EXPECT_EQ(t.director().depth(), 1u);
  EXPECT_EQ(clicks(), 1);
}

TEST_P(LevelBackKey, OtherKeysDoNothing) {
  runTo(0.5);
  auto before = requests().size();
  t.engine().input().keyReleased(eng::KeyCode::Other);
  runTo(1.0);
  EXPECT_EQ(requests().size(), before);
  EXPECT_EQ(t.director().runningScene(), level);
  // Nor do they latch the back key.
  t.back();
  EXPECT_EQ(clicks(), 1);
}

TEST_P(LevelBackKey, TheLevelStandsStillWhileItFadesOut) {
  eng::Node* child = layer->children().at(0).get();
  int ticks = 0;
  child->runAction(eng::RepeatForever::create(eng::RotateBy::create(1.0, 90)));
  layer->schedule([&](double) { ++ticks; }, 0.2, "tick");
  runTo(0.5);
  ASSERT_GT(ticks, 0);
  t.back();
  int ticksAtPress = ticks;
  double rotationAtPress = child->rotation();
  EXPECT_EQ(child->numberOfRunningActions(), 0u);
  EXPECT_EQ(layer->numberOfRunningActions(), 1u);  // only the latch's own delay
  runTo(1.2);
  EXPECT_TRUE(t.director().inTransition());
  EXPECT_EQ(ticks, ticksAtPress);
  EXPECT_EQ(child->rotation(), rotationAtPress);
}

// A press whose change of screen loses to a screen pushed in the same frame (a mini-game) leaves the
// level on the stack: the latch then lasts one second of the level's own running time.
TEST_P(LevelBackKey, TheLatchClearsAfterOneSecondAndTheKeyWorksAgain) {
  runTo(0.5);
  auto over = eng::Scene::create();
  over->setName("Over");
  t.director().pushScene(std::move(over));
  t.back();
  t.frame();
  ASSERT_EQ(t.director().runningScene()->name(), "Over");
  EXPECT_EQ(sceneChanges(), (std::vector<std::string>{std::string("run ") + GetParam().name, "push Over"}));
  runTo(3.0);  // the latch is paused below the pushed screen
  t.director().popScene();
  t.frame();
  ASSERT_EQ(t.director().runningScene(), level);
  const double resumed = t.now();
  runTo(resumed + 0.9);
  t.back();  // still latched
  t.frame();
  EXPECT_EQ(clicks(), 1);
  EXPECT_EQ(t.director().runningScene(), level);
  runTo(resumed + 1.0 + kTol);
  t.back();  // the latch has run out
  EXPECT_EQ(clicks(), 2);
  t.frame();
  EXPECT_EQ(sceneChanges(),
            (std::vector<std::string>{std::string("run ") + GetParam().name, "push Over",
                                      "pop " + std::string(GetParam().name), "replace Scene_Home"}));
}

INSTANTIATE_TEST_SUITE_P(AllLevels, LevelBackKey,
                         testing::Values(levelCase<Scene_Collect_Things>("Scene_Collect_Things"),
                                         levelCase<Scene_WakeUp>("Scene_WakeUp"),
                                         levelCase<Scene_Doctor_Treatment>("Scene_Doctor_Treatment"),
                                         levelCase<Scene_Open_House>("Scene_Open_House"),
                                         levelCase<Scene_Sleeping_Section>("Scene_Sleeping_Section")),
                         [](const testing::TestParamInfo<LevelCase>& i) {
                           return std::string(i.param.name);
                         });

}  // namespace
