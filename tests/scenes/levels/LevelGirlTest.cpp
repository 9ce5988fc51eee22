// The girl's moods on the levels with the real pictures, through touches: what she shows at the start,
// while a close-up pops in and once it is in, and at a praise.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Sprite.h"
#include "scenes/levels/Scene_Sleeping_Section.h"
#include "scenes/levels/Scene_WakeUp.h"
#include "tests/support/LevelDriver.h"

namespace {

using Mood = Girl::Mood;

struct CloseUpCase {
  const char* name;
  std::function<std::unique_ptr<eng::Scene>()> create;
  double ready;        // the opener can be tapped from here
  const char* opener;  // its picture
  Mood resting;        // her mood from the start
  const char* restingFace;
  const char* surprisedFace;
};

class LevelGirl : public testing::TestWithParam<CloseUpCase> {
 protected:
  test::TestEngine t;
  test::LevelDriver d{t};
};

TEST_P(LevelGirl, SheRestsInHerLevelsMoodAndIsSurprisedOnlyWhileTheCloseUpPopsIn) {
  const CloseUpCase& c = GetParam();
  t.useAssetPack();
  t.director().runWithScene(c.create());
  t.frame();
  auto* level = dynamic_cast<GirlScreen*>(d.screen<eng::Layer>());
  ASSERT_NE(level, nullptr);
  d.runTo(c.ready);
  EXPECT_EQ(level->girl.mood(), c.resting);
  ASSERT_NE(test::findByImage(t.director().runningScene(), c.restingFace), nullptr);

  d.tapNode(test::findByImage(t.director().runningScene(), c.opener));
  EXPECT_EQ(level->girl.mood(), Mood::Surprised);
  eng::Node* face = test::findByImage(t.director().runningScene(), c.surprisedFace);
  ASSERT_NE(face, nullptr);
  d.wait(1.5);
  EXPECT_EQ(level->girl.mood(), c.resting);
  EXPECT_EQ(face->imageFile(), c.restingFace);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, LevelGirl,
    testing::Values(CloseUpCase{"WakeUpsHairCloseUpShowsHerBigFace", Scene_WakeUp::createScene, 3.8,
                                "sw_tool_1.png", Mood::Sleepy, "sdt_chr_pop_sleepy.png",
                                "sdt_chr_pop_wide.png"},
                    CloseUpCase{"SleepingsLampPopupOverHerInBed", Scene_Sleeping_Section::createScene, 12.0,
                                "sss_lamp_broken.png", Mood::Usual, "sss_sleeping_chr.png",
                                "sss_sleeping_chr_wide.png"}),
    [](const testing::TestParamInfo<CloseUpCase>& row) { return std::string(row.param.name); });

TEST(LevelGirlWakeUp, TheFirstPraiseWakesHerHappyAndAfterItsSecondSheIsAwake) {
  test::TestEngine t;
  test::LevelDriver d{t};
  t.useAssetPack();
  t.director().runWithScene(Scene_WakeUp::createScene());
  t.frame();
  auto* level = dynamic_cast<GirlScreen*>(d.screen<eng::Layer>());
  ASSERT_NE(level, nullptr);
  eng::Node* scene = t.director().runningScene();
  d.runTo(3.8);
  d.tapNode(test::findByImage(scene, "sw_tool_1.png"));
  d.wait(1.3);
  // Combing: the comb taken, then to and fro inside the hair until the task is done.
  const eng::Rect hair = test::findByImage(scene, "sdt_hairs_pop.png")->boundingBox();
  auto& in = t.engine().input();
  in.touchBegan(test::canvasBox(test::findByImage(scene, "sdt_comb.png")).center());
  t.frame();
  for (int i = 0; i < 200 && level->girl.mood() != Mood::Happy; ++i) {
    in.touchMoved({hair.minX() + hair.size.width * (i % 2 ? 0.66 : 0.33), hair.center().y});
    t.frame();
  }
  in.touchEnded(hair.center());
  EXPECT_EQ(level->girl.mood(), Mood::Happy);
  EXPECT_NE(test::findByImage(scene, "sdt_chr_pop_happy.png"), nullptr);
  d.wait(1.1);
  EXPECT_EQ(level->girl.mood(), Mood::Usual);
  EXPECT_NE(test::findByImage(scene, "sdt_chr_pop.png"), nullptr);
}

}  // namespace
