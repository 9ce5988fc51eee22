// The Doctor treatment level's tasks on the headless clock, played through the touch path.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/Engine.h"
#include "engine/scene/Label.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/services/KeyValueStore.h"
#include "tests/scenes/levels/DoctorTestFixture.h"

namespace {

using test::DoctorLevel;
using DoctorTreatment = DoctorLevel;

// Rounds up to tens, because the sound falls on rubs 1, 11, 21 and so on: 10 rubs give 1, 11 give
// 2, and none give 0.
int towelsFor(int events) { return (events + 9) / 10; }

TEST_F(DoctorTreatment, TheIntroBringsTheToolsThenTheCategoriesAndTheScissorsAreReadyAt3_8s) {
  d.runTo(3.0);
  down(centre(view.scissors));  // before the intro ends: not taken, no click
  up(centre(view.scissors));
  EXPECT_FALSE(level->stage("scissors")->taken());
  EXPECT_EQ(clicks(), 0);
  // The limit of 2 s counts from about 3.0 s, so a late intro fails here instead of hanging.
  ASSERT_TRUE(d.waitFor([&] { return !level->stage("scissors")->waiting(); }, 2));
  EXPECT_NEAR(t.now(), 3.8, 2 * kFrame);
  EXPECT_EQ(view.itemTray->position(), eng::Vec2(320, 548));
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(view.toolButtons[i]->position(), test::kToolSlots[i]) << i;
  for (std::size_t i = 0; i < 2; ++i)
    EXPECT_EQ(view.categoryButtons[i]->position(), test::kCategoryHome[i]) << i;
  std::vector<double> knocks;
  for (const auto& e : t.events("sound"))
    if (e.str("file") == "m_btn.mp3") knocks.push_back(e.t);
  // Compared in order, one by one. The doubled 3.8 means two knocks at the same moment, and both
  // must be there.
  const std::vector<double> want = {2.3, 2.6, 2.9, 3.2, 3.5, 3.8, 3.8};
  ASSERT_EQ(knocks.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(knocks[i], want[i], 2 * kFrame) << i;
}

// How far the treatment has come, and the things that must not answer yet.
struct Reached {
  const char* name;
  // Steps add up: a value of 3 plays the intro, the cut, the soap and the tissue.
  int stepsDone;  // 0 intro, 1 cut, 2 soap, 3 tissue, 4 close-up
};

class DoctorOutOfTurn : public DoctorLevel, public testing::WithParamInterface<Reached> {};

TEST_P(DoctorOutOfTurn, LaterToolsAndTheCategoriesDoNothingAndPlayNoSound) {
  const int done = GetParam().stepsDone;
  intro();
  if (done >= 1) cut();
  if (done >= 2) soap();
  if (done >= 3) tissue();
  if (done >= 4) closeUp();
  struct Later {
    int step;  // the step it belongs to
    eng::Node* node;
  };
  const Later later[] = {{2, view.soap},
                         {3, view.tissue},
                         {4, view.toolButtons[3]},
                         {5, view.comb},
                         {6, view.categoryButtons[0]},
                         {6, view.categoryButtons[1]}};
  // Taken after the earlier steps have been played, since those make sounds of their own.
  const int clicksBefore = clicks();
  const auto soundsBefore = t.sounds().size();
  for (const Later& l : later) {
    // Step done + 1 is the one whose turn it is, so it may answer and is left out. After the cut
    // (done = 1) the soap is skipped and the tissue and later things are pressed; after the
    // close-up opens (done = 4) only the two categories are left.
    if (l.step <= done + 1) continue;
    down(centre(l.node));
    up(centre(l.node));
  }
  // Gives a delayed sound or opening time to show before the checks.
  d.wait(0.5);
  EXPECT_EQ(clicks(), clicksBefore);
  EXPECT_FALSE(level->stage("soap")->taken() || level->stage("tissue")->taken() ||
               level->stage("close-up")->opening() || level->stage("close-up")->taken() ||
               view.itemButtons[0][0]->isVisible() || view.itemButtons[1][0]->isVisible());
  EXPECT_FALSE(level->busy());
  EXPECT_EQ(t.sounds().size(), soundsBefore);
}

INSTANTIATE_TEST_SUITE_P(Stages, DoctorOutOfTurn,
                         testing::Values(Reached{"scissorsReady", 0}, Reached{"soapReady", 1},
                                         Reached{"tissueReady", 2}, Reached{"closeUpReady", 3},
                                         Reached{"combReady", 4}),
                         [](const testing::TestParamInfo<Reached>& i) { return std::string(i.param.name); });

TEST_F(DoctorTreatment, ScissorsReachingTheRopeCutBothAndComeBackAfter5_8s) {
  intro();
  down(centre(view.scissors));
  EXPECT_TRUE(level->stage("scissors")->taken());
  move({200, 800});
  EXPECT_EQ(view.scissors->position(), eng::Vec2(200, 800));
  move(view.ropeBox.center());
  // move() runs a frame after the touch, so the scissors reached the rope one frame before now.
  const double reached = t.now() - kFrame;
  // The finger has lost the scissors, but the level stays busy while the cut plays by itself.
  EXPECT_FALSE(level->stage("scissors")->taken());
  EXPECT_TRUE(level->busy());
  up(view.ropeBox.center());  // the cut goes on alone
  move({500, 500});
  EXPECT_NE(view.scissors->position(), eng::Vec2(500, 500));
  // The ropes have not yet fallen. Both are later measured against this one height, so the check
  // relies on their sharing the same y.
  const eng::Vec2 rope0 = view.ropes[0]->position();
  ASSERT_TRUE(d.waitFor([&] { return level->stage("scissors")->done(); }, 7));
  EXPECT_NEAR(t.now() - reached, 5.8, 2 * kFrame);
  EXPECT_FALSE(view.scissors->isVisible());
  EXPECT_FALSE(level->busy());
  EXPECT_EQ(view.scissors->numberOfRunningActions(), 0u);
  EXPECT_EQ(view.sparkleEffect->position(), eng::Vec2(370, 888));
  // Each cut snips seven times and once more at the end of its stroke; the finish stops the second
  // cut's snipping after four.
  EXPECT_EQ(d.played("m_scissors.mp3"), 13);
  // The stage counts as done before the ropes have come to rest, so they get another second. They
  // must end 1100 lower, turned by whole circles.
  d.wait(1.0);
  for (auto* rope : view.ropes) {
    EXPECT_NEAR(rope->position().y, rope0.y - 1100, 1e-6);
    EXPECT_NEAR(std::fmod(rope->rotation(), 360), 0, 1e-6);
  }
  EXPECT_GT(view.toolButtons[1]->numberOfRunningActions(), 0u);  // the soap's hint
  // The cut is the one treatment step that pays no coins.
  EXPECT_EQ(t.engine().store().getInteger("coin", 0), 0);
}

// A tool let go before its task is done flies back in 0.7 s, hides, frees the level and hints.
struct ReleaseCase {
  const char* name;
  int stepsDone;
  // Where the tool must land, the same place as kToolSlots at the button's index.
  eng::Vec2 slot;
  // Index into toolButtons; it also selects the tool and the stage to test.
  int button;
};

class DoctorRelease : public DoctorLevel, public testing::WithParamInterface<ReleaseCase> {};

TEST_P(DoctorRelease, ALetGoToolFliesHomeAndCanBeTakenAgain) {
  const ReleaseCase& c = GetParam();
  intro();
  if (c.stepsDone >= 1) cut();
  if (c.stepsDone >= 2) soap();
  // Chosen inside the test because the parameters are built before any level exists, so they can
  // hold an index but no node pointer.
  eng::Sprite* tool = c.button == 0 ? view.scissors : c.button == 1 ? view.soap : view.tissue;
  const Stage* stage = level->stage(c.button == 0 ? "scissors" : c.button == 1 ? "soap" : "tissue");
  auto active = [stage] { return stage->taken(); };
  down(centre(tool));
  ASSERT_TRUE(active());
  move({520, 980});
  up({520, 980});
  EXPECT_FALSE(active());
  EXPECT_TRUE(level->busy());
  // The flight home takes 0.7 s, and the extra frame lets its end take effect.
  d.wait(0.7 + kFrame);
  EXPECT_EQ(tool->position(), c.slot);
  EXPECT_FALSE(tool->isVisible());
  EXPECT_FALSE(level->busy());
  EXPECT_GT(view.toolButtons[static_cast<std::size_t>(c.button)]->numberOfRunningActions(), 0u);
  // The hidden tool still answers at its slot. Taking it also ends the hint, which must leave the
  // button upright.
  down(centre(tool));
  EXPECT_TRUE(active());
  EXPECT_EQ(view.toolButtons[static_cast<std::size_t>(c.button)]->rotation(), 0);
}

INSTANTIATE_TEST_SUITE_P(Tools, DoctorRelease,
                         testing::Values(ReleaseCase{"scissors", 0, {90, 858}, 0},
                                         ReleaseCase{"soap", 1, {90, 748}, 1},
                                         ReleaseCase{"tissue", 2, {85, 638}, 2}),
                         [](const testing::TestParamInfo<ReleaseCase>& i) {
                           return std::string(i.param.name);
                         });

// How many qualifying moves a rubbing task needs: one fewer leaves it open.
struct Threshold {
  // Selects the branch below; a name other than soap or tissue runs the combing part.
  const char* name;
  int moves;
};

class DoctorThresholds : public DoctorLevel, public testing::WithParamInterface<Threshold> {};

TEST_P(DoctorThresholds, SoapingNeeds45MovesPerSpotWiping113AndCombing113) {
  const std::string what = GetParam().name;
  const int n = GetParam().moves;
  intro();
  cut();
  if (what == "soap") {
    takeSoap();
    // One move short of the limit: 44 moves at 5 each make the froth 220. The 45th completes the
    // spot and sets the froth to 255 at once, not to 225.
    rubIn(spot(0), n - 1);
    EXPECT_FALSE(level->stage("soap")->partDone(0));
    EXPECT_EQ(view.froth[0]->opacity(), 5 * (n - 1));
    rubIn(spot(0), 1);
    EXPECT_TRUE(level->stage("soap")->partDone(0));
    EXPECT_EQ(view.froth[0]->opacity(), 255);
    rubIn(spot(1), n - 1);
    EXPECT_FALSE(level->stage("soap")->done());
    rubIn(spot(1), 1);
    EXPECT_TRUE(level->stage("soap")->done());
    return;
  }
  soap();
  if (what == "tissue") {
    takeTissue();
    // Starts with the second spot, which shows that the order of the spots is free.
    rubIn(spot(1), n - 1);
    EXPECT_FALSE(level->stage("tissue")->partDone(1));
    // Each wipe takes 2 off dirt and froth alike, so 112 moves leave 255 - 224 = 31. The spot is
    // finished by the 113th, before plain counting down would reach 0.
    EXPECT_EQ(view.dirtSpots[1]->opacity(), 255 - 2 * (n - 1));
    EXPECT_EQ(view.froth[1]->opacity(), 255 - 2 * (n - 1));
    rubIn(spot(1), 1);
    EXPECT_TRUE(level->stage("tissue")->partDone(1));
    rubIn(spot(0), n - 1);
    EXPECT_FALSE(level->stage("tissue")->done());
    rubIn(spot(0), 1);
    EXPECT_TRUE(level->stage("tissue")->done());
    return;
  }
  tissue();
  closeUp();
  down(centre(view.comb));
  // The tidy hair is still fully transparent here, yet its box already marks where combing counts.
  const eng::Rect hair = view.neatHairs->boundingBox();
  // Moves outside the tidy hair neither count nor fade.
  move({hair.maxX() + 20, hair.minY() - 20});
  move({600, 150});
  EXPECT_EQ(view.neatHairs->opacity(), 0);
  rubIn(hair, n - 1);
  EXPECT_FALSE(level->stage("close-up")->done());
  // The loose hair fades by 2 a move, to 31 after 112. The last move then takes it to 0 and the
  // tidy hair to 255.
  EXPECT_EQ(view.scatteredHairs->opacity(), 255 - 2 * (n - 1));
  rubIn(hair, 1);
  EXPECT_TRUE(level->stage("close-up")->done());
  EXPECT_EQ(view.neatHairs->opacity(), 255);
  EXPECT_EQ(view.scatteredHairs->opacity(), 0);
  EXPECT_FALSE(view.hairsEffect->isEmitting());
}

INSTANTIATE_TEST_SUITE_P(Tasks, DoctorThresholds,
                         testing::Values(Threshold{"soap", 45}, Threshold{"tissue", 113},
                                         Threshold{"comb", 113}),
                         [](const testing::TestParamInfo<Threshold>& i) {
                           return std::string(i.param.name);
                         });

TEST_F(DoctorTreatment, TheTowelSoundPlaysOnTheFirstRubAndEveryTenthOverSoapTissueAndComb) {
  intro();
  cut();
  takeSoap();
  rubIn(spot(0), 1);
  EXPECT_EQ(d.played("m_towel.mp3"), 1);
  // Ten rubs so far, still one sound; the eleventh brings the second.
  rubIn(spot(0), 9);
  EXPECT_EQ(d.played("m_towel.mp3"), 1);
  rubIn(spot(0), 1);
  EXPECT_EQ(d.played("m_towel.mp3"), 2);
  // A full spot still counts: 48 on the first spot, then the 45 that fill the second.
  rubIn(spot(0), 37);
  rubIn(spot(1), 45);
  ASSERT_TRUE(level->stage("soap")->done());
  up(spot(1).center());
  // 48 + 45 rubs, giving 10 sounds. The running total goes on through the later tools: 319 rubs
  // after the tissue give 32, where a count restarted for the tissue would give 10 + 23 = 33.
  int events = 93;
  EXPECT_EQ(d.played("m_towel.mp3"), towelsFor(events));
  d.wait(1.1);
  takeTissue();
  rubIn(spot(0), 113);
  rubIn(spot(1), 113);
  up({320, 548});
  events += 226;
  EXPECT_EQ(d.played("m_towel.mp3"), towelsFor(events));
  d.wait(1.1);
  closeUp();
  down(centre(view.comb));
  rubIn(view.neatHairs->boundingBox(), 113);
  // 319 + 113 = 432 rubs, so 44 sounds in all.
  events += 113;
  EXPECT_EQ(d.played("m_towel.mp3"), towelsFor(events));
}

TEST_F(DoctorTreatment, TheSparkleWaitsAtTheSpotRubbedLast) {
  intro();
  cut();
  // Moved away from where the cut left it, so the next check proves that the rub placed it.
  view.sparkleEffect->setPosition({0, 0});
  takeSoap();
  rubIn(spot(0), 1);
  EXPECT_EQ(view.sparkleEffect->position(), test::kSpotPos[0]);  // spot 0 at first
  rubIn(spot(1), 1);
  // The sparkle runs one rub behind: each rub puts it at the spot remembered from before. The
  // first rub on spot 1 therefore still shows spot 0, and only the second moves it.
  EXPECT_EQ(view.sparkleEffect->position(), test::kSpotPos[0]);
  rubIn(spot(1), 1);
  EXPECT_EQ(view.sparkleEffect->position(), test::kSpotPos[1]);
  rubIn(spot(0), 1);
  EXPECT_EQ(view.sparkleEffect->position(), test::kSpotPos[1]);
}

TEST_F(DoctorTreatment, ReleasingTheSoapKeepsAFullSpotSoTheNextTakeNeedsOnlyTheOther) {
  intro();
  cut();
  takeSoap();
  rubIn(spot(0), 45);
  rubIn(spot(1), 10);
  up({500, 900});
  d.wait(0.8);
  EXPECT_TRUE(level->stage("soap")->partDone(0));
  // Ten rubs at 5 each. The half-soaped spot keeps its progress through the release as well, so 34
  // more make 44 and one is still missing.
  EXPECT_EQ(view.froth[1]->opacity(), 50);
  takeSoap();
  rubIn(spot(1), 34);
  EXPECT_FALSE(level->stage("soap")->done());
  rubIn(spot(1), 1);
  EXPECT_TRUE(level->stage("soap")->done());
  EXPECT_FALSE(view.soap->isVisible());
  // Soaping pays as soon as its last rub lands, unlike the close-up, which pays when it closes.
  EXPECT_EQ(t.engine().store().getInteger("coin", 0), 20);
  // The soap is back in its slot, and the tissue's button starts its hint, a second after the task
  // ends.
  d.wait(1.0 + kFrame);
  EXPECT_EQ(view.soap->position(), test::kToolSlots[1]);
  EXPECT_GT(view.toolButtons[2]->numberOfRunningActions(), 0u);
}

TEST_F(DoctorTreatment, AWipedSpotJumpsAwayAndCanNoLongerBeRubbed) {
  intro();
  cut();
  soap();
  takeTissue();
  // A copy of the box, needed because spot(0) follows the dirt when it jumps.
  const eng::Rect oldBox = spot(0);
  rubIn(oldBox, 113);
  ASSERT_TRUE(level->stage("tissue")->partDone(0));
  EXPECT_EQ(view.dirtSpots[0]->position(), test::kSpotPos[0] + eng::Vec2(1000, 0));
  EXPECT_EQ(spot(0).origin.x, oldBox.origin.x + 1000);
  EXPECT_EQ(view.froth[0]->opacity(), 0);
  EXPECT_EQ(view.dirtSpots[0]->opacity(), 0);
  const int towels = d.played("m_towel.mp3");
  // Twenty counted rubs would cross two multiples of ten and be heard, so an unchanged total shows
  // that none counted.
  rubIn(oldBox, 20);
  EXPECT_EQ(d.played("m_towel.mp3"), towels);
  up({320, 548});
  d.wait(0.8);
  takeTissue();  // the release kept the clean spot: only the other is left
  rubIn(spot(1), 113);
  EXPECT_TRUE(level->stage("tissue")->done());
  // 20 for the soap and 20 for the tissue, although the wiping took two holds.
  EXPECT_EQ(t.engine().store().getInteger("coin", 0), 40);
}

TEST_F(DoctorTreatment, ALetGoCombStaysAndTheNextDragFromAnywhereGoesOnCombing) {
  intro();
  cut();
  soap();
  tissue();
  closeUp();
  ASSERT_TRUE(level->stage("close-up")->ready());
  down(centre(view.comb));
  const eng::Rect hair = view.neatHairs->boundingBox();
  rubIn(hair, 60);
  const eng::Vec2 left = view.comb->position();
  // Longer than the 0.7 s other tools need to fly home, so a comb still in place really stays.
  up(left);
  d.wait(1.0);
  EXPECT_EQ(view.comb->position(), left);
  EXPECT_TRUE(level->stage("close-up")->taken());
  down({600, 100});  // far from the comb
  // The comb jumps straight to the finger. This move lies outside the hair and adds nothing to the
  // count.
  move({590, 110});
  EXPECT_EQ(view.comb->position(), eng::Vec2(590, 110));
  // 60 + 53 = 113, so the strokes before the release still count.
  rubIn(hair, 53);
  EXPECT_TRUE(level->stage("close-up")->done());
  // The close-up closes 1.4 s later and pays then.
  EXPECT_EQ(t.engine().store().getInteger("coin", 0), 40);
  // The two extra frames allow for rounding to whole frames, so the closing and its payment have
  // both happened.
  d.wait(1.4 + 2 * kFrame);
  EXPECT_EQ(view.hairs->imageFile(), "sdt_hairs_1.png");
  EXPECT_EQ(view.hairPopup->scale(), 0);
  EXPECT_FALSE(view.comb->isVisible());
  EXPECT_EQ(t.engine().store().getInteger("coin", 0), 60);
}

TEST_F(DoctorTreatment, EachTreatmentStepPaysTwentyOnTopOfTheStoredCoins) {
  t.engine().store().setInteger("coin", 35);
  // Opened again after the store was changed, so the new level starts with 35 coins already there.
  open();
  treat();
  // 35 + 3 × 20 = 95, from soap, tissue and combing.
  EXPECT_EQ(t.engine().store().getInteger("coin", 0), 95);
  // The store is checked at once, but the label is given 0.6 s to catch up.
  d.wait(0.6);
  EXPECT_EQ(view.coinLabel->string(), "95");
}

}  // namespace
