/*
 * Plays the age screen through a test engine: tap numbers on the pad, let time run, then look at
 * the visible copies, the arrow, the sounds and the scene changes. The first pick enables the
 * arrow and puts both copies of its number in the first slot; after a short pause a second pick
 * fills the second slot, and further picks are ignored. Tests find the nodes by picture through
 * AgeNodes, and each builds its own engine and screen, so no state passes between them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "scenes/front/Scene_Age.h"
#include "tests/scenes/front/HomeBonusAgeRig.h"
#include "tests/support/LevelNodes.h"

using test::kTolerance;

namespace {

// Where the screen puts the pad's numbers and the two slots they fill.
const eng::Vec2 kNumberPlaces[10] = {{355, 598}, {495, 598}, {355, 468}, {495, 468}, {355, 348},
                                     {495, 348}, {355, 228}, {495, 228}, {355, 108}, {495, 108}};
// Compared exactly with the copies' positions, so a copy resting anywhere else counts for neither
// slot.
const eng::Vec2 kSlots[2] = {{410, 873}, {510, 873}};

// The age pad's nodes, found in its tree by picture: each number's picture is its button on the pad,
// then the two hidden copies that fill the slots.
struct AgeNodes {
  // The last argument picks the nth node with that picture, so the lookup depends on the screen
  // adding the button first and the copies after it. Pictures count from 1 and indexes from 0:
  // index 0 is sa_1.png.
  explicit AgeNodes(eng::Node* age) {
    const test::LevelNodes f(age);
    arrowButton = f.button("sa_arrow.png");
    girl = f.sprite("sa_chr.png");
    eyes = f.sprite("sa_eyes_open.png");
    for (std::size_t k = 0; k < 10; ++k) {
      const std::string image = "sa_" + std::to_string(k + 1) + ".png";
      numberButtons[k] = f.sprite(image, 0);
      firstCopies[k] = f.sprite(image, 1);
      secondCopies[k] = f.sprite(image, 2);
    }
  }
  eng::MenuItemImage* arrowButton;
  eng::Sprite* girl;
  eng::Sprite* eyes;
  std::array<eng::Sprite*, 10> numberButtons{};
  std::array<eng::Sprite*, 10> firstCopies{};
  std::array<eng::Sprite*, 10> secondCopies{};
};

// Shown copies of number k, as (slot index) for each copy that is visible at a slot.
std::vector<int> slotsShowing(const AgeNodes& age, int k) {
  std::vector<int> out;
  for (const eng::Sprite* copy : {age.firstCopies[k], age.secondCopies[k]}) {
    if (!copy->isVisible()) continue;
    for (int s = 0; s < 2; ++s)
      if (copy->position() == kSlots[s]) out.push_back(s);
  }
  // Sorting makes the answer independent of which copy went where. {0, 0} means both copies lie in
  // the first slot, {0, 1} one in each.
  std::sort(out.begin(), out.end());
  return out;
}

// Counts copies, not picks: one pick shows two, and a different second number brings the total to
// three.
std::size_t visibleCopies(const AgeNodes& age) {
  std::size_t n = 0;
  for (int k = 0; k < 10; ++k) n += age.firstCopies[k]->isVisible() + age.secondCopies[k]->isVisible();
  return n;
}

// The x-range the arrow sweeps over `seconds`.
double arrowSwing(test::TestEngine& t, const AgeNodes& age, double seconds) {
  // Both bounds start far outside the screen, so the first frame replaces them. At least one frame
  // must run for the result to mean anything.
  double lo = 1e9, hi = -1e9;
  const double end = t.now() + seconds;
  // The small margin keeps rounding in the summed frame times from adding one frame too many.
  while (t.now() + 1e-9 < end) {
    t.frame();
    lo = std::min(lo, age.arrowButton->position().x);
    hi = std::max(hi, age.arrowButton->position().x);
  }
  return hi - lo;
}

TEST(Age, ArrowDoesNothingBeforeTheFirstPick) {
  test::TestEngine t;
  Scene_Age* screen = test::start<Scene_Age>(t);
  ASSERT_NE(screen, nullptr);
  const AgeNodes age(screen);
  EXPECT_FALSE(age.arrowButton->isEnabled());
  // A tap on the disabled arrow must be swallowed without a sound or a scene change.
  t.tapNode(age.arrowButton);
  t.run(1.5);
  EXPECT_TRUE(test::replacements(t).empty());
  EXPECT_EQ(t.sounds(), std::vector<std::string>{"m_say_age.mp3"});  // only the question
  EXPECT_EQ(age.arrowButton->position(), (eng::Vec2{500, 98}));
}

// With 2 and 2, the first pick gives {0, 0} and the second moves one copy over, giving {0, 1}.
// With 2 and 7, the 2 keeps {0, 0} and the 7 shows a single copy at {1}. The pairs of 0 and 9
// cover both ends of the pad.
TEST(Age, TwoPicksFillTheSlotsAndTheSameNumberShowsInBoth) {
  struct Case {
    int first, second;
  };
  const Case cases[] = {{2, 2}, {2, 7}, {0, 9}, {9, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.first) + " then " + std::to_string(c.second));
    test::TestEngine t;
    Scene_Age* screen = test::start<Scene_Age>(t);
    ASSERT_NE(screen, nullptr);
    const AgeNodes age(screen);
    t.tapNode(age.numberButtons[c.first]);
    EXPECT_TRUE(age.arrowButton->isEnabled());
    EXPECT_EQ(slotsShowing(age, c.first), (std::vector<int>{0, 0}));
    // Longer than the 0.4 s pause after a pick; a tap made sooner would be ignored.
    t.run(0.5);
    t.tapNode(age.numberButtons[c.second]);
    if (c.first == c.second) {
      EXPECT_EQ(slotsShowing(age, c.first), (std::vector<int>{0, 1}));
    } else {
      EXPECT_EQ(slotsShowing(age, c.first), (std::vector<int>{0, 0}));
      EXPECT_EQ(slotsShowing(age, c.second), (std::vector<int>{1}));
    }
    t.run(0.5);
    const std::size_t shown = visibleCopies(age);
    // The remainder keeps the index on the pad: after 9 it wraps to 0, which in that case is the
    // number picked first.
    t.tapNode(age.numberButtons[(c.second + 1) % 10]);
    EXPECT_EQ(visibleCopies(age), shown) << "both picks are made: a third is not taken";
    EXPECT_EQ(test::count(t.sounds(), "m_click.mp3"), 2u);
  }
}

TEST(Age, TouchesDuringTheShortPauseAfterAPickPickNothing) {
  test::TestEngine t;
  Scene_Age* screen = test::start<Scene_Age>(t);
  ASSERT_NE(screen, nullptr);
  const AgeNodes age(screen);
  t.tapNode(age.numberButtons[0]);
  t.tapNode(age.numberButtons[4]);  // same frame
  t.run(0.2);
  t.tapNode(age.numberButtons[4]);
  t.run(0.15);
  t.tapNode(age.numberButtons[4]);
  EXPECT_EQ(slotsShowing(age, 0), (std::vector<int>{0, 0}));
  EXPECT_TRUE(slotsShowing(age, 4).empty());
  EXPECT_EQ(test::count(t.sounds(), "m_click.mp3"), 1u);
  // The refused taps came at 0, 0.2 and 0.35 s. This run ends just past 0.4 s after the first
  // pick, so the next tap is accepted only if refused touches do not restart the pause.
  t.run(0.4 - 0.35 + kTolerance);
  t.tapNode(age.numberButtons[4]);
  EXPECT_EQ(slotsShowing(age, 4), (std::vector<int>{1})) << "the pause is over: the second pick";
  EXPECT_EQ(test::count(t.sounds(), "m_click.mp3"), 2u);
}

TEST(Age, AThirdPickIsIgnored) {
  test::TestEngine t;
  Scene_Age* screen = test::start<Scene_Age>(t);
  ASSERT_NE(screen, nullptr);
  const AgeNodes age(screen);
  t.tapNode(age.numberButtons[1]);
  t.run(0.5);
  t.tapNode(age.numberButtons[2]);
  t.run(0.5);
  t.tapNode(age.numberButtons[3]);
  t.run(0.5);
  t.tapNode(age.numberButtons[1]);
  EXPECT_EQ(slotsShowing(age, 2), (std::vector<int>{1}));
  EXPECT_TRUE(slotsShowing(age, 3).empty());
  // Two copies of the first number and one of the second. The last tap repeats the first number,
  // which must not move its copies either.
  EXPECT_EQ(visibleCopies(age), 3u);
  EXPECT_EQ(test::count(t.sounds(), "m_click.mp3"), 2u);
}

TEST(Age, TouchesOffTheNumbersPickNothing) {
  test::TestEngine t;
  Scene_Age* screen = test::start<Scene_Age>(t);
  ASSERT_NE(screen, nullptr);
  const AgeNodes age(screen);
  // The third spot lies midway between the two top numbers, at (395, 758) and (535, 758); the last
  // is an empty slot.
  const eng::Vec2 spots[] = {{100, 100}, {320, 1000}, {465, 758}, kSlots[0]};
  for (eng::Vec2 p : spots) t.tap(p);
  t.run(1.0);
  EXPECT_EQ(visibleCopies(age), 0u);
  EXPECT_FALSE(age.arrowButton->isEnabled());
  EXPECT_EQ(t.sounds(), std::vector<std::string>{"m_say_age.mp3"});  // only the question
}

TEST(Age, AfterBothPicksTheArrowRunsTwoWigglesAtOnce) {
  test::TestEngine t;
  Scene_Age* screen = test::start<Scene_Age>(t);
  ASSERT_NE(screen, nullptr);
  const AgeNodes age(screen);
  // Before any pick the arrow must stand still.
  EXPECT_NEAR(arrowSwing(t, age, 1.2), 0, 1e-9);
  t.tapNode(age.numberButtons[5]);
  EXPECT_NEAR(arrowSwing(t, age, 0.8), 10, 1e-6);
  // The second wiggle starts 0.4 s after this pick: 1.2 s, two whole periods, after the first.
  t.tapNode(age.numberButtons[6]);
  // During the 0.4 s before the second wiggle begins, the first one alone moves the arrow, so the
  // range is still 10.
  EXPECT_NEAR(arrowSwing(t, age, 0.4), 10, 1e-6);
  // Starting a whole number of periods apart, the two wiggles are in step and their 10 points add
  // up to 20. A different delay would give a smaller swing.
  EXPECT_NEAR(arrowSwing(t, age, 1.2), 20, 1e-6);
  EXPECT_EQ(age.arrowButton->numberOfRunningActions(), 2u);
}

TEST(Age, ArrowLeadsToTheSelectionWithAOneSecondFade) {
  test::TestEngine t;
  Scene_Age* screen = test::start<Scene_Age>(t);
  ASSERT_NE(screen, nullptr);
  const AgeNodes age(screen);
  t.tapNode(age.numberButtons[7]);
  // Well inside the pause that blocks the numbers: the arrow does not wait for it, and one pick is
  // enough to go on.
  t.run(0.1);
  t.tapNode(age.arrowButton);
  // A second tap in the same frame must not ask for another scene change.
  t.tapNode(age.arrowButton);
  auto change = test::nextReplace(t);
  ASSERT_TRUE(change);
  EXPECT_EQ(change->scene, "Scene_Selection");
  EXPECT_NEAR(change->length, 1.0, kTolerance);
  EXPECT_EQ(test::replacements(t).size(), 1u);
  EXPECT_EQ(test::count(t.sounds(), "m_click.mp3"), 1u);  // the pick; the arrow is silent
}

TEST(Age, BackKeyGoesHomeOnce) {
  test::TestEngine t;
  Scene_Age* screen = test::start<Scene_Age>(t);
  ASSERT_NE(screen, nullptr);
  const AgeNodes age(screen);
  t.tapNode(age.numberButtons[3]);
  t.back();
  t.back();
  auto change = test::nextReplace(t);
  ASSERT_TRUE(change);
  EXPECT_EQ(change->scene, "Scene_Home");
  EXPECT_NEAR(change->length, 1.0, kTolerance);
  // Extra time for a second change, from the repeated back key, to show up.
  t.run(1.0);
  EXPECT_EQ(test::replacements(t).size(), 1u);
  EXPECT_EQ(test::count(t.sounds(), "m_click.mp3"), 1u);  // the pick only; back is silent
}

TEST(Age, ElementsStartWhereTheScreenPutsThem) {
  test::TestEngine t;
  test::addScreenPictures(t);
  // Built without being run by the director, so the positions are read before any action can move
  // a node.
  auto scene = Scene_Age::createScene();
  auto* screen = dynamic_cast<Scene_Age*>(scene->children().front().get());
  ASSERT_NE(screen, nullptr);
  const AgeNodes age(screen);
  struct Element {
    const char* image;
    eng::Vec2 at;
    int z;
  };
  const Element elements[] = {
      {"sa_bg.jpg", {320, 548}, 0},        {"sa_bar_menu.png", {320, 548}, 1}, {"sa_chr.png", {320, 548}, 3},
      {"sa_eyes_open.png", {320, 548}, 3}, {"sa_hairs.png", {320, 548}, 3},    {"sa_lips.png", {320, 548}, 3},
  };
  for (const Element& e : elements) {
    SCOPED_TRACE(e.image);
    eng::Node* n = test::findByImage(screen, e.image);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->position(), e.at);
    EXPECT_EQ(n->localZOrder(), e.z);
  }
  EXPECT_EQ(age.eyes->parent(), age.girl);
  EXPECT_EQ(age.arrowButton->position(), (eng::Vec2{500, 98}));
  // The menu holding the arrow is drawn above the numbers and their copies at 10.
  EXPECT_EQ(age.arrowButton->parent()->localZOrder(), 55);
  for (int k = 0; k < 10; ++k) {
    SCOPED_TRACE(k);
    const std::string image = "sa_" + std::to_string(k + 1) + ".png";
    EXPECT_EQ(test::findAllByImage(screen, image).size(), 3u);
    // The pad's buttons sit 40 to the right of and 160 above the listed places: the first, (355,
    // 598), is found at (395, 758).
    EXPECT_EQ(age.numberButtons[k]->position(), kNumberPlaces[k] + eng::Vec2(40, 160));
    EXPECT_EQ(age.numberButtons[k]->localZOrder(), 10);
    EXPECT_TRUE(age.numberButtons[k]->isVisible());
    EXPECT_FALSE(age.firstCopies[k]->isVisible());
    EXPECT_FALSE(age.secondCopies[k]->isVisible());
    EXPECT_EQ(age.firstCopies[k]->localZOrder(), 10);
  }
}

}  // namespace
