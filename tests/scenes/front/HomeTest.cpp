#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "defs/MusicState.h"
#include "defs/StoreKeys.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "engine/services/KeyValueStore.h"
#include "platform/privateMessage.h"
#include "scenes/front/Scene_Home.h"
#include "tests/scenes/front/HomeBonusAgeRig.h"

using test::kTolerance;

namespace {

// The page a message opens, as the bridge sends it.
std::string pageFor(test::TestEngine& t, const std::string& message) {
  privateMessage(message);
  auto urls = t.events("url");
  return urls.empty() ? std::string() : urls.back().str("url");
}

TEST(Home, FirstLaunchPlaysLoopingMusicAndPlayOpensTheDailyBonus) {
  test::TestEngine t;
  Scene_Home* home = test::start<Scene_Home>(t);
  ASSERT_NE(home, nullptr);
  auto music = t.events("music");
  ASSERT_EQ(music.size(), 1u);
  EXPECT_EQ(music[0].str("file"), "m_bg.mp3");
  EXPECT_TRUE(music[0].flag("loop"));
  EXPECT_FALSE(home->muteButton->isVisible());
  EXPECT_TRUE(home->soundButton->isVisible());

  t.run(3.0);
  t.tapNode(home->playButton);
  EXPECT_EQ(t.sounds().back(), "m_click.mp3");
  auto change = test::nextReplace(t);
  ASSERT_TRUE(change);
  EXPECT_EQ(change->scene, "Scene_DailyBonus");
  EXPECT_NEAR(change->length, 1.0, kTolerance);
}

TEST(Home, MusicSwitchedOffStaysOffOnTheNextHomeAndTheMuteButtonPlaysTheTuneOnce) {
  test::TestEngine t;
  Scene_Home* home = test::start<Scene_Home>(t);
  t.run(2.5);
  t.tapNode(home->soundButton);
  EXPECT_EQ(getMusicState(), 0);
  EXPECT_EQ(t.events("music_stop").size(), 1u);
  EXPECT_TRUE(home->muteButton->isVisible());
  EXPECT_FALSE(home->soundButton->isVisible());

  // A trip away and back: the new Home starts no music and shows the mute button.
  t.director().replaceScene(Scene_Home::createScene());
  t.frame();
  home = test::runningScreen<Scene_Home>(t);
  ASSERT_NE(home, nullptr);
  EXPECT_EQ(t.events("music").size(), 1u);
  EXPECT_TRUE(home->muteButton->isVisible());

  t.run(2.5);
  t.tapNode(home->muteButton);
  auto music = t.events("music");
  ASSERT_EQ(music.size(), 2u);
  EXPECT_EQ(music[1].str("file"), "m_bg.mp3");
  EXPECT_FALSE(music[1].flag("loop"));
  EXPECT_EQ(getMusicState(), 1);
  EXPECT_FALSE(home->muteButton->isVisible());
  EXPECT_TRUE(home->soundButton->isVisible());
  EXPECT_EQ(test::count(t.sounds(), "m_click.mp3"), 2u);
}

TEST(Home, BackKeyIsLatchedForOneSecond) {
  struct Case {
    double gap;
    bool openAfterSecondPress;
    std::size_t clicks;
  };
  const Case cases[] = {{0.5, true, 1}, {0.98, true, 1}, {1.0 + kTolerance, false, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gap);
    test::TestEngine t;
    Scene_Home* home = test::start<Scene_Home>(t);
    t.run(0.5);
    t.back();
    EXPECT_TRUE(home->exitPopupOpen);
    EXPECT_TRUE(home->exitMenu->isVisible());
    EXPECT_TRUE(home->exitPanel->isVisible());
    EXPECT_TRUE(home->exitDimmer->isVisible());
    t.run(c.gap);
    t.back();
    EXPECT_EQ(home->exitPopupOpen, c.openAfterSecondPress);
    EXPECT_EQ(home->exitMenu->isVisible(), c.openAfterSecondPress);
    EXPECT_EQ(home->exitPanel->isVisible(), c.openAfterSecondPress);
    EXPECT_EQ(home->exitDimmer->isVisible(), c.openAfterSecondPress);
    EXPECT_EQ(test::count(t.sounds(), "m_click.mp3"), c.clicks);
    EXPECT_TRUE(t.events("ad").empty());  // "showSlot1" asks for nothing
  }
}

TEST(Home, PlayOpensTheDailyBonusOnlyWhenTheCounterMatchesTheSchedule) {
  struct Case {
    int claimed, counter;
    const char* to;
  };
  const Case cases[] = {
      {0, 0, "Scene_DailyBonus"}, {1, 3, "Scene_DailyBonus"}, {1, 4, "Scene_Age"}, {1, 0, "Scene_Age"},
      {6, 8, "Scene_DailyBonus"}, {7, 0, "Scene_Age"},        {7, 8, "Scene_Age"}, {-1, 0, "Scene_Age"},
      {INT_MAX, 0, "Scene_Age"},  {INT_MIN, 0, "Scene_Age"},  {0, 3, "Scene_Age"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.claimed) + "/" + std::to_string(c.counter));
    test::TestEngine t;
    t.engine().storeBackend().setInteger(kKeyBonusesClaimed, c.claimed);
    t.engine().storeBackend().setInteger(kKeyBonusCounter, c.counter);
    Scene_Home* home = test::start<Scene_Home>(t);
    t.run(3.0);
    t.tapNode(home->playButton);
    auto change = test::nextReplace(t);
    ASSERT_TRUE(change);
    EXPECT_EQ(change->scene, c.to);
    EXPECT_NEAR(change->length, 1.0, kTolerance);
  }
}

TEST(Home, TitleWordsLandOneAfterAnotherAndThePlayButtonSpinsIn) {
  test::TestEngine t;
  Scene_Home* home = test::start<Scene_Home>(t);
  for (eng::Sprite* w : home->titleWords) EXPECT_EQ(w->position(), (eng::Vec2{320, 1644}));
  EXPECT_EQ(home->playButton->scale(), 0.0);

  t.run(3.0 - t.now());
  std::vector<double> landings;
  for (const auto& e : t.events("sound"))
    if (e.str("file") == "m_btn.mp3") landings.push_back(e.t);
  ASSERT_EQ(landings.size(), 3u);
  const double expected[3] = {1.9, 2.2, 2.5};
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(landings[i], expected[i], kTolerance) << i;
  for (eng::Sprite* w : home->titleWords) EXPECT_NEAR(w->position().y, 548, 1e-6);
  EXPECT_EQ(home->titleIndex, 2);

  // The play button grows from nothing between 2.0 s and 3.0 s, one turn on the way, then one turn a second.
  EXPECT_NEAR(home->playButton->scale(), 1.0, 1e-9);
  EXPECT_NEAR(std::remainder(home->playButton->rotation(), 360.0), 0, 1e-6);
  t.run(0.25);
  EXPECT_NEAR(home->playButton->rotation(), 360 + 90, 360.0 * kTolerance);
  EXPECT_NEAR(home->playButton->scale(), 1.0, 1e-9);
}

TEST(Home, PlayButtonGrowsBetweenTwoAndThreeSeconds) {
  test::TestEngine t;
  Scene_Home* home = test::start<Scene_Home>(t);
  t.run(2.0 - t.now());
  EXPECT_NEAR(home->playButton->scale(), 0.0, 1.0 / 60 + 1e-9);
  t.run(0.5);
  EXPECT_NEAR(home->playButton->scale(), 0.5, 1.0 / 60 + 1e-9);
  EXPECT_NEAR(home->playButton->rotation(), 180, 6 + 1e-6);
  t.run(0.5);
  EXPECT_NEAR(home->playButton->scale(), 1.0, 1.0 / 60 + 1e-9);
}

TEST(Home, TitlePulseEndsWithAThreefoldShake) {
  test::TestEngine t;
  Scene_Home* home = test::start<Scene_Home>(t);
  // The pulse starts at 2.3 s; its first cycle ends at 5.9 s and one call-back closes all three loops.
  t.run(5.8 - t.now());
  for (eng::Sprite* w : home->titleWords) EXPECT_NEAR(w->position().x, 320, 1e-6);
  EXPECT_NEAR(home->titleWords[0]->scaleX(), 0.9, 0.01);
  t.run(6.1 - t.now());
  for (eng::Sprite* w : home->titleWords) {
    EXPECT_NEAR(w->position().x, 335, 2.5);
    EXPECT_NEAR(w->position().y, 563, 2.5);
  }
  t.run(6.4 - t.now());
  for (eng::Sprite* w : home->titleWords) EXPECT_NEAR(w->position().x, 320, 1e-6);
}

TEST(Home, SideButtonsRiseAndTheGirlSlidesIn) {
  test::TestEngine t;
  Scene_Home* home = test::start<Scene_Home>(t);
  EXPECT_EQ(home->girl->position(), (eng::Vec2{-320, 548}));
  t.run(2.1);
  EXPECT_EQ(home->girl->position(), (eng::Vec2{320, 548}));
  EXPECT_EQ(home->moreGamesButton->position(), (eng::Vec2{550, 348}));
  EXPECT_EQ(home->rateButton->position(), (eng::Vec2{550, 228}));
  EXPECT_EQ(home->soundButton->position(), (eng::Vec2{550, 108}));
  EXPECT_EQ(home->muteButton->position(), (eng::Vec2{550, 108}));
  EXPECT_NEAR(home->muteButton->scale(), 0.8, 1e-9);
  EXPECT_EQ(home->muteButton->rotation(), 0.0);  // only the sound button rocks
}

TEST(Home, PlayStopsEveryActionOfTheScreenBeforeTheFade) {
  test::TestEngine t;
  Scene_Home* home = test::start<Scene_Home>(t);
  eng::Node* root = t.director().runningScene();
  t.run(3.5);
  t.back();  // the latch timer is running too
  ASSERT_GT(test::actionsInTree(root), 0u);
  t.tapNode(home->playButton);
  EXPECT_EQ(test::actionsInTree(root), 0u);
  const double rotation = home->playButton->rotation();
  const double rocking = home->soundButton->rotation();
  t.run(0.5);
  ASSERT_TRUE(t.director().inTransition());
  EXPECT_EQ(home->playButton->rotation(), rotation);
  EXPECT_EQ(home->soundButton->rotation(), rocking);
}

TEST(Home, ExitPopupYesEndsTheDirectorAndNoClosesIt) {
  test::TestEngine t;
  Scene_Home* home = test::start<Scene_Home>(t);
  t.run(1.0);
  t.back();
  t.tapNode(home->noButton);
  EXPECT_FALSE(home->exitPopupOpen);
  EXPECT_FALSE(home->exitMenu->isVisible());
  EXPECT_FALSE(home->exitPanel->isVisible());
  EXPECT_FALSE(home->exitDimmer->isVisible());
  t.tapNode(home->yesButton);  // hidden now: nothing
  t.frame();
  EXPECT_FALSE(t.director().hasEnded());

  t.run(1.0);
  t.back();
  t.tapNode(home->yesButton);
  t.frame();
  EXPECT_TRUE(t.director().hasEnded());
  EXPECT_EQ(t.events("scene").back().str("op"), "end");
  EXPECT_EQ(t.sounds().back(), "m_click.mp3");
}

TEST(Home, TheExitPopupsTickAndCrossAreFingerSizedApartAndEachTakesItsOwnEdge) {
  test::TestEngine t;
  t.useAssetPack();
  setMusicState(1);
  t.director().runWithScene(Scene_Home::createScene());
  t.run(1.0);
  t.back();
  t.frame();
  eng::Node* scene = t.director().runningScene();
  const eng::Node* yes = test::findByImage(scene, "e_btn_yes.png");
  const eng::Node* no = test::findByImage(scene, "e_btn_no.png");
  ASSERT_NE(yes, nullptr);
  ASSERT_NE(no, nullptr);
  const eng::Rect yesBox = test::canvasBox(yes);
  const eng::Rect noBox = test::canvasBox(no);
  // 48 CSS pixels on a 360-pixel-wide phone are 86 canvas points.
  for (const eng::Rect& box : {yesBox, noBox}) EXPECT_GE(std::min(box.size.width, box.size.height), 86);
  EXPECT_EQ(yesBox.center(), (eng::Vec2{260, 613}));
  EXPECT_EQ(noBox.center(), (eng::Vec2{375, 613}));
  EXPECT_LT(yesBox.maxX(), noBox.minX());
  // The no button's edge by the yes button closes the popup and leaves the game running.
  t.tap({noBox.minX() + 2, noBox.center().y});
  t.frame();
  EXPECT_FALSE(t.director().hasEnded());
  EXPECT_FALSE(no->isVisibleInTree());
}

TEST(Home, PromotionIconsAndTheStoreButtonsOpenTheirPagesAndKeepThePopup) {
  test::TestEngine t;
  Scene_Home* home = test::start<Scene_Home>(t);
  t.run(2.5);
  t.back();
  std::vector<std::string> opened;
  for (int i = 0; i < 4; ++i) {
    t.tapNode(home->promotionIcons[i]);
    opened.push_back(t.events("url").back().str("url"));
    EXPECT_TRUE(home->exitPopupOpen);
  }
  // The popup disables nothing: rate and more games still work under it.
  t.tapNode(home->rateButton);
  opened.push_back(t.events("url").back().str("url"));
  t.tapNode(home->moreGamesButton);
  opened.push_back(t.events("url").back().str("url"));
  EXPECT_EQ(t.events("url").size(), 6u);
  EXPECT_EQ(test::count(t.sounds(), "m_click.mp3"), 7u);

  const char* messages[] = {"icon1", "icon2", "icon3", "icon4", "rateUs", "moreGames"};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(opened[i], pageFor(t, messages[i])) << messages[i];
  EXPECT_TRUE(test::replacements(t).empty());
}

TEST(Home, TapsBeforeThePlayButtonHasGrownLeaveNothing) {
  test::TestEngine t;
  Scene_Home* home = test::start<Scene_Home>(t);
  t.run(1.0);
  const eng::Vec2 spots[] = {{420, 548}, {100, 900}, {320, 100}, {600, 1000}};
  for (eng::Vec2 p : spots) t.tap(p);
  t.run(0.5);
  EXPECT_TRUE(test::replacements(t).empty());
  EXPECT_EQ(test::count(t.sounds(), "m_click.mp3"), 0u);
  EXPECT_EQ(test::runningScreen<Scene_Home>(t), home);
}

TEST(Home, ElementsStartWhereTheScreenPutsThem) {
  test::TestEngine t;
  test::addScreenPictures(t);
  setMusicState(1);
  auto scene = Scene_Home::createScene();
  eng::Node* root = scene.get();
  struct Element {
    const char* image;
    eng::Vec2 at;
    int z;  // in its parent; for buttons, of their menu in the layer
    bool visible;
  };
  const Element elements[] = {
      {"sh_bg.jpg", {320, 548}, 0, true},           {"sh_girl.png", {-320, 548}, 3, true},
      {"sh_eyes_open.png", {320, 548}, 3, true},    {"sh_hairs.png", {320, 548}, 3, true},
      {"sh_lips.png", {320, 548}, 3, true},         {"sh_arms.png", {320, 548}, 3, true},
      {"sh_dress.png", {320, 548}, 3, true},        {"sh_name_1.png", {320, 1644}, 20, true},
      {"sh_name_2.png", {320, 1644}, 20, true},     {"sh_name_3.png", {320, 1644}, 20, true},
      {"sh_btn_play.png", {420, 548}, 25, true},    {"sh_more_games.png", {550, -412}, 25, true},
      {"sh_btn_rate.png", {550, -412}, 25, true},   {"sh_btn_sound.png", {550, -412}, 25, true},
      {"sh_btn_mute.png", {550, -412}, 25, false},  {"e_overlay_black.png", {320, 548}, 512, false},
      {"e_overlay.png", {320, 548}, 513, false},    {"e_btn_yes.png", {260, 613}, 515, true},
      {"e_btn_no.png", {375, 613}, 515, true},      {"sh_moreGames1.png", {117, 555}, 515, true},
      {"sh_moreGames2.png", {517, 555}, 515, true}, {"sh_moreGames3.png", {117, 410}, 515, true},
      {"sh_moreGames4.png", {517, 410}, 515, true},
  };
  for (const Element& e : elements) {
    SCOPED_TRACE(e.image);
    eng::Node* n = test::findByImage(root, e.image);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->position(), e.at);
    const eng::Node* placed = dynamic_cast<eng::MenuItemImage*>(n) ? n->parent() : n;
    EXPECT_EQ(placed->localZOrder(), e.z);
    EXPECT_EQ(n->isVisible(), e.visible);
  }
  auto* home = dynamic_cast<Scene_Home*>(scene->children().front().get());
  ASSERT_NE(home, nullptr);
  EXPECT_FALSE(home->exitMenu->isVisible());
  EXPECT_EQ(home->exitDimmer->opacity(), 200);
  EXPECT_NE(home->soundButton->parent(), home->playButton->parent());
  EXPECT_EQ(home->muteButton->parent(), home->soundButton->parent());
  EXPECT_EQ(home->eyes->parent(), home->girl);
  EXPECT_EQ(home->titleIndex, -1);
}

}  // namespace
