/*
 * Drives the home screen on a headless engine and checks its music, exit popup, intro animation,
 * stored bonus schedule and opened pages. Nearly every test starts the scene through the shared
 * rig, wraps the screen in HomeNodes to reach its nodes by picture, then advances simulated time
 * and sends taps or back presses. Results come from the engine's event log or straight from the
 * state of the nodes. Time matters throughout: the buttons move or grow during the first three
 * seconds, so a test first runs far enough for what it wants to touch.
 */
#include <gtest/gtest.h>

#include <array>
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
#include "tests/support/LevelNodes.h"

using test::kTolerance;

namespace {

// Home's nodes, found in its tree by picture.
struct HomeNodes {
  // Looks up each node once by picture, so it must run after the scene has built its tree. The
  // pointers are borrowed from that tree, and a new Home needs a new HomeNodes.
  explicit HomeNodes(eng::Node* home) {
    const test::LevelNodes f(home);
    exitDimmer = f.sprite("e_overlay_black.png");
    exitPanel = f.sprite("e_overlay.png");
    yesButton = f.button("e_btn_yes.png");
    noButton = f.button("e_btn_no.png");
    // The popup's menu has no picture to search by, so it is reached through one of its buttons,
    // which has to be found first.
    exitMenu = yesButton->parent();
    // Index 0 holds sh_moreGames1.png and index 3 holds sh_moreGames4.png.
    for (std::size_t i = 0; i < promotionIcons.size(); ++i)
      promotionIcons[i] = f.button("sh_moreGames" + std::to_string(i + 1) + ".png");
    titleWords = f.group<3>("sh_name_");
    playButton = f.button("sh_btn_play.png");
    moreGamesButton = f.button("sh_more_games.png");
    rateButton = f.button("sh_btn_rate.png");
    soundButton = f.button("sh_btn_sound.png");
    muteButton = f.button("sh_btn_mute.png");
    girl = f.sprite("sh_girl.png");
    eyes = f.sprite("sh_eyes_open.png");
  }
  // The exit popup: its dimmer, panel and buttons show and hide together.
  bool exitPopupShown() const {
    // True only when all three parts show. False does not prove that all are hidden, so tests of a
    // closed popup check each part separately.
    return exitMenu->isVisible() && exitPanel->isVisible() && exitDimmer->isVisible();
  }
  eng::Sprite* exitDimmer;
  eng::Sprite* exitPanel;
  eng::Node* exitMenu;
  eng::MenuItemImage* yesButton;
  eng::MenuItemImage* noButton;
  std::array<eng::MenuItemImage*, 4> promotionIcons{};
  std::array<eng::Sprite*, 3> titleWords{};
  eng::MenuItemImage* playButton;
  eng::MenuItemImage* moreGamesButton;
  eng::MenuItemImage* rateButton;
  eng::MenuItemImage* soundButton;
  eng::MenuItemImage* muteButton;
  eng::Sprite* girl;
  eng::Sprite* eyes;
};

// The page a message opens, as the bridge sends it.
std::string pageFor(test::TestEngine& t, const std::string& message) {
  // The log keeps earlier pages, so the newest url event is taken. The result is empty only when
  // no page has been opened at all.
  privateMessage(message);
  auto urls = t.events("url");
  return urls.empty() ? std::string() : urls.back().str("url");
}

// Nothing is written to the store here, so the play button takes the same path as the 0/0 case of
// the schedule test below.
TEST(Home, FirstLaunchPlaysLoopingMusicAndPlayOpensTheDailyBonus) {
  test::TestEngine t;
  Scene_Home* home = test::start<Scene_Home>(t);
  const HomeNodes view(home);
  ASSERT_NE(home, nullptr);
  auto music = t.events("music");
  ASSERT_EQ(music.size(), 1u);
  EXPECT_EQ(music[0].str("file"), "m_bg.mp3");
  EXPECT_TRUE(music[0].flag("loop"));
  EXPECT_FALSE(view.muteButton->isVisible());
  EXPECT_TRUE(view.soundButton->isVisible());

  // The play button has scale 0 until 2.0 s and reaches full size at 3.0 s, so an earlier tap
  // could miss it.
  t.run(3.0);
  t.tapNode(view.playButton);
  EXPECT_EQ(t.sounds().back(), "m_click.mp3");
  auto change = test::nextReplace(t);
  ASSERT_TRUE(change);
  EXPECT_EQ(change->scene, "Scene_DailyBonus");
  // The length is counted from the replace event to the first frame without a transition, hence a
  // tolerance of whole frames.
  EXPECT_NEAR(change->length, 1.0, kTolerance);
}

// The music state outlives the scene: the first Home sets it to 0 and the second one reads it. The
// two ways of starting the tune also differ, since a launch loops it and the mute button does not.
TEST(Home, MusicSwitchedOffStaysOffOnTheNextHomeAndTheMuteButtonPlaysTheTuneOnce) {
  test::TestEngine t;
  Scene_Home* home = test::start<Scene_Home>(t);
  const HomeNodes view(home);
  t.run(2.5);
  t.tapNode(view.soundButton);
  EXPECT_EQ(getMusicState(), 0);
  EXPECT_EQ(t.events("music_stop").size(), 1u);
  EXPECT_TRUE(view.muteButton->isVisible());
  EXPECT_FALSE(view.soundButton->isVisible());

  // A trip away and back: the new Home starts no music and shows the mute button.
  t.director().replaceScene(Scene_Home::createScene());
  t.frame();
  home = test::runningScreen<Scene_Home>(t);
  ASSERT_NE(home, nullptr);
  const HomeNodes next(home);
  // Still the single start from the first Home; a second event would mean the new screen ignored
  // the stored state.
  EXPECT_EQ(t.events("music").size(), 1u);
  EXPECT_TRUE(next.muteButton->isVisible());

  t.run(2.5);
  // Taps go through the new screen's nodes, because those in the first HomeNodes belong to the
  // scene that was replaced.
  t.tapNode(next.muteButton);
  auto music = t.events("music");
  ASSERT_EQ(music.size(), 2u);
  EXPECT_EQ(music[1].str("file"), "m_bg.mp3");
  EXPECT_FALSE(music[1].flag("loop"));
  EXPECT_EQ(getMusicState(), 1);
  EXPECT_FALSE(next.muteButton->isVisible());
  EXPECT_TRUE(next.soundButton->isVisible());
  // One click for each of the two button taps.
  EXPECT_EQ(test::count(t.sounds(), "m_click.mp3"), 2u);
}

// A second press within a second of the first is swallowed: the popup stays open and no click
// sounds. Once the second has passed, the press closes the popup and clicks again.
TEST(Home, BackKeyIsLatchedForOneSecond) {
  struct Case {
    double gap;
    bool openAfterSecondPress;
    std::size_t clicks;
  };
  // 0.98 s falls just inside the latch and 1.0 s plus two frames just outside, so the limit is
  // pinned from both sides.
  const Case cases[] = {{0.5, true, 1}, {0.98, true, 1}, {1.0 + kTolerance, false, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gap);
    // Each case gets its own engine, so the click count and the popup start afresh.
    test::TestEngine t;
    Scene_Home* home = test::start<Scene_Home>(t);
    const HomeNodes view(home);
    t.run(0.5);
    t.back();
    EXPECT_TRUE(view.exitPopupShown());
    t.run(c.gap);
    t.back();
    EXPECT_EQ(view.exitMenu->isVisible(), c.openAfterSecondPress);
    EXPECT_EQ(view.exitPanel->isVisible(), c.openAfterSecondPress);
    EXPECT_EQ(view.exitDimmer->isVisible(), c.openAfterSecondPress);
    EXPECT_EQ(test::count(t.sounds(), "m_click.mp3"), c.clicks);
    EXPECT_TRUE(t.events("ad").empty());  // "showSlot1" asks for nothing
  }
}

// The daily bonus opens only for the right pair: 0 claimed with counter 0, 1 with 3, 6 with 8.
// With 7 claimed, neither 0 nor 8 opens it, and negative or extreme counts must lead to the age
// screen instead of reading outside the schedule.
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
    // Both values are stored before the scene is created, so they are in place whenever the screen
    // reads them.
    t.engine().storeBackend().setInteger(kKeyBonusesClaimed, c.claimed);
    t.engine().storeBackend().setInteger(kKeyBonusCounter, c.counter);
    Scene_Home* home = test::start<Scene_Home>(t);
    const HomeNodes view(home);
    t.run(3.0);
    t.tapNode(view.playButton);
    auto change = test::nextReplace(t);
    ASSERT_TRUE(change);
    EXPECT_EQ(change->scene, c.to);
    EXPECT_NEAR(change->length, 1.0, kTolerance);
  }
}

TEST(Home, TitleWordsLandOneAfterAnotherAndThePlayButtonSpinsIn) {
  test::TestEngine t;
  Scene_Home* home = test::start<Scene_Home>(t);
  const HomeNodes view(home);
  // The words wait one canvas height above their place: 548 + 1096 = 1644.
  for (eng::Sprite* w : view.titleWords) EXPECT_EQ(w->position(), (eng::Vec2{320, 1644}));
  EXPECT_EQ(view.playButton->scale(), 0.0);

  // Starting the scene has already used one frame, so only the rest of the three seconds is run.
  t.run(3.0 - t.now());
  std::vector<double> landings;
  // Each landing plays m_btn.mp3, so the times of these sounds give the landing times, 0.3 s
  // apart.
  for (const auto& e : t.events("sound"))
    if (e.str("file") == "m_btn.mp3") landings.push_back(e.t);
  ASSERT_EQ(landings.size(), 3u);
  const double expected[3] = {1.9, 2.2, 2.5};
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(landings[i], expected[i], kTolerance) << i;
  for (eng::Sprite* w : view.titleWords) EXPECT_NEAR(w->position().y, 548, 1e-6);

  // The play button grows from nothing between 2.0 s and 3.0 s, one turn on the way, then one turn a second.
  EXPECT_NEAR(view.playButton->scale(), 1.0, 1e-9);
  // The remainder is the signed distance to the nearest full turn, so 359.9 counts as -0.1 and
  // both 0 and 360 pass.
  EXPECT_NEAR(std::remainder(view.playButton->rotation(), 360.0), 0, 1e-6);
  t.run(0.25);
  // A quarter of a second at one turn a second adds 90 degrees to the first full turn. The
  // tolerance is what the button turns in two frames, about 12 degrees.
  EXPECT_NEAR(view.playButton->rotation(), 360 + 90, 360.0 * kTolerance);
  EXPECT_NEAR(view.playButton->scale(), 1.0, 1e-9);
}

TEST(Home, PlayButtonGrowsBetweenTwoAndThreeSeconds) {
  test::TestEngine t;
  Scene_Home* home = test::start<Scene_Home>(t);
  const HomeNodes view(home);
  t.run(2.0 - t.now());
  EXPECT_NEAR(view.playButton->scale(), 0.0, 1.0 / 60 + 1e-9);
  t.run(0.5);
  // Growth and turn are linear over one second, so the halfway point gives scale 0.5 and 180
  // degrees. Being one frame off changes the scale by 1/60 and the angle by 360 / 60 = 6 degrees.
  EXPECT_NEAR(view.playButton->scale(), 0.5, 1.0 / 60 + 1e-9);
  EXPECT_NEAR(view.playButton->rotation(), 180, 6 + 1e-6);
  t.run(0.5);
  EXPECT_NEAR(view.playButton->scale(), 1.0, 1.0 / 60 + 1e-9);
}

TEST(Home, TitlePulseEndsWithAThreefoldShake) {
  test::TestEngine t;
  Scene_Home* home = test::start<Scene_Home>(t);
  const HomeNodes view(home);
  // The pulse starts at 2.3 s; its first cycle ends at 5.9 s and one call-back closes all three loops.
  t.run(5.8 - t.now());
  // Just before the call-back the words have not moved sideways, and the first one is still near
  // the narrow end of its pulse.
  for (eng::Sprite* w : view.titleWords) EXPECT_NEAR(w->position().x, 320, 1e-6);
  EXPECT_NEAR(view.titleWords[0]->scaleX(), 0.9, 0.01);
  t.run(6.1 - t.now());
  // All three words are about 15 points off in both directions at once, 320 to 335 and 548 to 563,
  // which shows that the one call-back shakes them together.
  for (eng::Sprite* w : view.titleWords) {
    EXPECT_NEAR(w->position().x, 335, 2.5);
    EXPECT_NEAR(w->position().y, 563, 2.5);
  }
  t.run(6.4 - t.now());
  for (eng::Sprite* w : view.titleWords) EXPECT_NEAR(w->position().x, 320, 1e-6);
}

// The girl enters from one canvas width to the left, -320 to 320. The side buttons end in a column
// with 120 points between neighbours.
TEST(Home, SideButtonsRiseAndTheGirlSlidesIn) {
  test::TestEngine t;
  Scene_Home* home = test::start<Scene_Home>(t);
  const HomeNodes view(home);
  EXPECT_EQ(view.girl->position(), (eng::Vec2{-320, 548}));
  t.run(2.1);
  EXPECT_EQ(view.girl->position(), (eng::Vec2{320, 548}));
  EXPECT_EQ(view.moreGamesButton->position(), (eng::Vec2{550, 348}));
  EXPECT_EQ(view.rateButton->position(), (eng::Vec2{550, 228}));
  EXPECT_EQ(view.soundButton->position(), (eng::Vec2{550, 108}));
  // Sound and mute share one spot, as only one of them shows at a time.
  EXPECT_EQ(view.muteButton->position(), (eng::Vec2{550, 108}));
  EXPECT_NEAR(view.muteButton->scale(), 0.8, 1e-9);
  EXPECT_EQ(view.muteButton->rotation(), 0.0);  // only the sound button rocks
}

TEST(Home, PlayStopsEveryActionOfTheScreenBeforeTheFade) {
  test::TestEngine t;
  Scene_Home* home = test::start<Scene_Home>(t);
  const HomeNodes view(home);
  // Taken from the scene and not the layer, so the count covers everything under the running
  // scene. It must be read before the tap, while this scene is still the running one.
  eng::Node* root = t.director().runningScene();
  t.run(3.5);
  t.back();  // the latch timer is running too
  // Without running actions beforehand, the zero after the tap would prove nothing.
  ASSERT_GT(test::actionsInTree(root), 0u);
  t.tapNode(view.playButton);
  EXPECT_EQ(test::actionsInTree(root), 0u);
  // Both angles are noted right after the tap and compared exactly in the middle of the one-second
  // fade, so even one frame of leftover motion would show.
  const double rotation = view.playButton->rotation();
  const double rocking = view.soundButton->rotation();
  t.run(0.5);
  ASSERT_TRUE(t.director().inTransition());
  EXPECT_EQ(view.playButton->rotation(), rotation);
  EXPECT_EQ(view.soundButton->rotation(), rocking);
}

TEST(Home, ExitPopupYesEndsTheDirectorAndNoClosesIt) {
  test::TestEngine t;
  Scene_Home* home = test::start<Scene_Home>(t);
  const HomeNodes view(home);
  t.run(1.0);
  t.back();
  t.tapNode(view.noButton);
  EXPECT_FALSE(view.exitMenu->isVisible());
  EXPECT_FALSE(view.exitPanel->isVisible());
  EXPECT_FALSE(view.exitDimmer->isVisible());
  t.tapNode(view.yesButton);  // hidden now: nothing
  // A frame passes before the check, so that an end requested by the tap would have shown up.
  t.frame();
  EXPECT_FALSE(t.director().hasEnded());

  // Lets the latch of the first back press run out; a press within that second could be ignored
  // and leave the popup closed.
  t.run(1.0);
  t.back();
  t.tapNode(view.yesButton);
  t.frame();
  EXPECT_TRUE(t.director().hasEnded());
  EXPECT_EQ(t.events("scene").back().str("op"), "end");
  EXPECT_EQ(t.sounds().back(), "m_click.mp3");
}

// Uses the asset pack in place of the rig's pictures, because the real button sizes are what is
// tested here. That is why the scene is started by hand and not through test::start, which would
// register fixed boxes.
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
  // The centres are 115 points apart, so the boxes stay clear of each other only while their half
  // widths add up to less than that.
  EXPECT_LT(yesBox.maxX(), noBox.minX());
  // The no button's edge by the yes button closes the popup and leaves the game running.
  t.tap({noBox.minX() + 2, noBox.center().y});
  t.frame();
  EXPECT_FALSE(t.director().hasEnded());
  // Asks for visibility through the tree, because closing hides the menu while the button's own
  // flag can stay set.
  EXPECT_FALSE(no->isVisibleInTree());
}

TEST(Home, PromotionIconsAndTheStoreButtonsOpenTheirPagesAndKeepThePopup) {
  test::TestEngine t;
  Scene_Home* home = test::start<Scene_Home>(t);
  const HomeNodes view(home);
  t.run(2.5);
  t.back();
  std::vector<std::string> opened;
  for (int i = 0; i < 4; ++i) {
    t.tapNode(view.promotionIcons[i]);
    opened.push_back(t.events("url").back().str("url"));
    EXPECT_TRUE(view.exitPopupShown());
  }
  // The popup disables nothing: rate and more games still work under it.
  t.tapNode(view.rateButton);
  opened.push_back(t.events("url").back().str("url"));
  t.tapNode(view.moreGamesButton);
  opened.push_back(t.events("url").back().str("url"));
  EXPECT_EQ(t.events("url").size(), 6u);
  // Six taps and the back press that opened the popup make seven clicks.
  EXPECT_EQ(test::count(t.sounds(), "m_click.mp3"), 7u);

  const char* messages[] = {"icon1", "icon2", "icon3", "icon4", "rateUs", "moreGames"};
  // The expected pages come from sending the messages directly, which logs further url events, so
  // this must follow the count of six above.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(opened[i], pageFor(t, messages[i])) << messages[i];
  EXPECT_TRUE(test::replacements(t).empty());
}

TEST(Home, TapsBeforeThePlayButtonHasGrownLeaveNothing) {
  test::TestEngine t;
  Scene_Home* home = test::start<Scene_Home>(t);
  const HomeNodes view(home);
  t.run(1.0);
  // The first spot is the centre of the play button, which still has scale 0 at this time.
  const eng::Vec2 spots[] = {{420, 548}, {100, 900}, {320, 100}, {600, 1000}};
  for (eng::Vec2 p : spots) t.tap(p);
  t.run(0.5);
  EXPECT_TRUE(test::replacements(t).empty());
  EXPECT_EQ(test::count(t.sounds(), "m_click.mp3"), 0u);
  EXPECT_EQ(test::runningScreen<Scene_Home>(t), home);
}

// The scene is created but never run, so the positions are those given at construction, before any
// action moves a node.
TEST(Home, ElementsStartWhereTheScreenPutsThem) {
  test::TestEngine t;
  test::addScreenPictures(t);
  setMusicState(1);
  auto scene = Scene_Home::createScene();
  eng::Node* root = scene.get();
  struct Element {
    const char* image;
    // Relative to the parent: the eyes sit at {320, 548} inside the girl, who herself starts at
    // -320.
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
    // A button is layered through the menu that holds it, so its parent's order is compared; other
    // nodes are compared by their own.
    const eng::Node* placed = dynamic_cast<eng::MenuItemImage*>(n) ? n->parent() : n;
    EXPECT_EQ(placed->localZOrder(), e.z);
    // The yes and no buttons count as visible here although the popup is closed, because it is
    // their menu that is hidden.
    EXPECT_EQ(n->isVisible(), e.visible);
  }
  auto* home = dynamic_cast<Scene_Home*>(scene->children().front().get());
  ASSERT_NE(home, nullptr);
  const HomeNodes view(home);
  EXPECT_FALSE(view.exitMenu->isVisible());
  EXPECT_EQ(view.exitDimmer->opacity(), 200);
  // The play button has a menu of its own, while sound and mute share one.
  EXPECT_NE(view.soundButton->parent(), view.playButton->parent());
  EXPECT_EQ(view.muteButton->parent(), view.soundButton->parent());
  EXPECT_EQ(view.eyes->parent(), view.girl);
}

}  // namespace
