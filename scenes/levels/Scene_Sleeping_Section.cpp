/*
 * Runs a bedroom level as a chain of stages: a fairy flies in, a lamp falls and breaks, the
 * sleeper is fed a toffee and then teeth, the lamp is mended in a close-up and sent back to its
 * table, a stick is picked in a second close-up, and three toys go to their slots. Sprites are
 * built first, then wired into stages, whose .after links and finish calls set the order. Timed
 * sequences end in callbacks that finish a stage and bring the next hint. Both close-ups share
 * popupBackdrop, and one done button serves twice, with closingStage marking the second use.
 */
#include "scenes/levels/Scene_Sleeping_Section.h"

#include <string>

#include "defs/Layout.h"
#include "defs/SceneFactory.h"
#include "effects/Animations.h"
#include "effects/MyClass.h"
#include "effects/playSoundEffect.h"
#include "engine/action/Actions.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "scenes/levels/kit/ElementTable.h"
#include "scenes/levels/kit/HintWobble.h"
#include "scenes/levels/kit/LandAndHop.h"
#include "scenes/levels/kit/PopIn.h"

using namespace eng;

namespace {

const LevelConfig& kLevel = levelRow("Scene_Sleeping_Section");
const Vec2 kCentre = kCanvasCentre;

// Elements.
const char* const kBackground = "sss_bg.jpg";
const char* const kSideTable = "sss_side_table.png";
const char* const kLamp = "sss_lamp.png";
const char* const kBrokenLamp = "sss_lamp_broken.png";
const char* const kBlanket = "sss_blanket.png";
const char* const kPillow = "sss_pillow.png";
const char* const kSleepingCharacter = "sss_sleeping_chr.png";
// Her moods in bed, one picture each: laughing at praise, startled as a close-up opens; otherwise, and
// for good once the level is done, the picture above.
const Girl::Moods kMoods{.happy = {.body = "sss_sleeping_chr_happy.png"},
                         .surprised = {.body = "sss_sleeping_chr_wide.png"},
                         .atEnd = Girl::Mood::Asleep};
const char* const kFairy = "sss_fairy.png";
// The first picture builds the wing sprite; intro then swaps the two on that one sprite to make it
// beat.
const char* const kWings[2] = {"sss_wing_1.png", "sss_wing_2.png"};
const char* const kToffee = "sss_toffee.png";
const char* const kTeeth = "sss_teeth.png";
const char* const kArrow = "c_arrow.png";
const char* const kPopupBackdrop = "soh_bpop.png";
const char* const kStickPopupBg = "sss_stick1.png";
// The names that end in an underscore go to buildElements with an array of positions and an array
// of sprites, so each stands for a set of pictures, not for a single file.
const char* const kLampButtons = "sss_lampBtn_";
const char* const kLampPieces = "sss_lamp_";
const char* const kStickButtons = "sss_btn_";
const char* const kStickChoices = "sss_stick_";
const char* const kToys = "sss_toy_";

const Vec2 kLampStart{120, 588};
const Vec2 kLampFloor{170, 128};
const Vec2 kFairyStart{320, 1644};
// Relative to the fairy, who is the wing's parent, so the wing follows her flight without a move
// of its own.
const Vec2 kWingPos{120, 198};
const Vec2 kToffeeStart{170, 1644};
const Vec2 kTeethStart{220, 1644};
constexpr std::array<Vec2, 3> kArrowStart = {{{210, 908}, {490, 908}, {250, 738}}};
constexpr std::array<Vec2, 3> kLampButtonPos = {{{170, 398}, {320, 398}, {470, 398}}};
// All three outlines share this spot, so the pieces land on top of one another and together make
// up one lamp.
const Vec2 kLampOutlinePos{320, 708};
constexpr std::array<Vec2, 3> kStickButtonPos = {{{180, 398}, {320, 398}, {460, 398}}};
const Vec2 kDropAreaPos{220, 698};
constexpr std::array<Vec2, 3> kToyHome = {{{560, 668}, {560, 548}, {480, 548}}};
// Index i pairs a toy with its slot: toy 1, at home at (560, 548), belongs at (180, 948).
constexpr std::array<Vec2, 3> kToySlotPos = {{{80, 938}, {180, 948}, {280, 958}}};

constexpr int kBackgroundZ = -1;
constexpr int kToySlotZ = 1;
constexpr int kFurnitureZ = 2;
// Between the furniture at 2 and the blanket at 4, so the teeth can lie under the blanket without
// the change of layer that the toffee needs.
constexpr int kTeethZ = 3;
constexpr int kFrontZ = 4;
constexpr int kWingZ = -1;
constexpr int kToffeeZ = 6;
constexpr int kArrowZ = 6;
constexpr int kToyZ = 7;
constexpr int kBackdropZ = 19;
constexpr int kPopupZ = 20;
constexpr int kDropAreaZ = 600;

// The intro.
constexpr double kFairyWait = 1.0;
constexpr double kFairyWaitMore = 0.4;
const Vec2 kFairyHover{120, 798};
constexpr double kFairyFlyIn = 5.0;
constexpr double kFairyPause = 0.5;
const Vec2 kFairyByLamp{120, 648};
constexpr double kFairyToLamp = 1.0;
const Vec2 kFairyBob{0, 5};
constexpr double kFairyBobTime = 0.3;
constexpr double kWingBeat = 0.2;
const Vec2 kArrowBob{-10, -10};
constexpr double kArrowBobTime = 0.3;
constexpr double kLampWait = 1.0;
constexpr double kLampFallTime = 0.5;
constexpr double kLampLying = 90;
constexpr double kBrokenWait = 1.0;
constexpr double kFlyInWait = 0.4;
const Vec2 kFeedPoint{220, 818};
constexpr double kFlyIn = 0.5;
constexpr double kFlyInRest = 1.0;
constexpr double kHop = 30;
constexpr double kHopTime = 0.1;

// Feeding.
const Vec2 kAboveFinger{0, 20};
const Vec2 kToffeeMouth{320, 598};
constexpr double kToffeeHop = 60;
const Vec2 kTeethMouth{170, 548};
constexpr double kTeethHop = 20;
constexpr double kToMouth = 0.8;
constexpr double kTeethWait = 0.8;
// Once eaten, the toffee drops from layer 6 to this one, below the blanket at 4, which then covers
// it.
constexpr int kToffeeUnderBlanketZ = 2;
const Vec2 kLampArrowPos{170, 158};

// The lamp and the sticks.
constexpr double kPopWait = 0.5;
constexpr double kPopGrow = 0.5;
constexpr double kPopSettle = 0.1;
// On a scale that ends at 255 this is about a fifth, enough for a faint guide that does not look
// like a placed piece.
constexpr int kOutlineOpacity = 50;
constexpr double kPieceFlight = 0.2;
constexpr int kPieceVoices = 5;
constexpr double kFairyUpAgainWait = 1.0;
constexpr double kFairyUpAgain = 1.0;
constexpr double kLampPopupWait = 0.5;
constexpr double kPopupShrink = 0.5;
constexpr double kLampPopupSettle = 0.5;
// The mended lamp lands 30 units to the left of kLampStart, where it stood before the fall.
const Vec2 kLampTable{90, 588};
constexpr double kLampReturnWait = 0.4;
constexpr double kLampReturn = 0.5;
constexpr double kLampBackSettle = 0.3;
const Vec2 kPillowArrowPos{320, 748};
constexpr double kSticksCloseWait = 0.4;
constexpr double kFairyLeaveWait = 0.5;
const Vec2 kFairyGone{120, 1638};
constexpr double kFairyLeave = 1.0;

// Toys.
constexpr int kSlotOpacity = 100;
constexpr double kToyFlight = 1.0;
constexpr double kToyHop = 20;
constexpr double kToyReturn = 0.5;
constexpr int kToyVoices = 6;
constexpr double kDoneButtonWait = 0.9;

const char* const kClick = "m_click.mp3";
const char* const kSparkle = "m_sparking.mp3";

// The move out is undone by an equal move back, so the sprite never drifts however long it runs.
// With (0, 5) and 0.3 seconds, one round takes 0.6 seconds and ends where it began.
ActionPtr bob(Vec2 by, double seconds) {
  return RepeatForever::create(Sequence::create({MoveBy::create(seconds, by), MoveBy::create(seconds, -by)}));
}

// The stages get this as a function and not as a finished action, so each close-up can have its
// own action made for the shared backdrop.
ActionPtr popupShape() { return PopIn::shape(1, 0.9, kPopGrow, kPopSettle); }

}  // namespace

Scene_Sleeping_Section::Scene_Sleeping_Section() : LevelSceneFrame(kLevel) {}

std::unique_ptr<Scene> Scene_Sleeping_Section::createScene() {
  return createSceneWith<Scene_Sleeping_Section>(kLevel.className);
}

// The order matters: the sprites must exist before girl adopts the sleeping picture and before
// buildStages hands their pointers to hit areas and drags. intro comes last because its callbacks
// use stages such as fall, which buildStages sets.
void Scene_Sleeping_Section::buildLevel() {
  // Rows depend on their order too: the wing names the fairy as its parent, so her row has to
  // stand before it.
  buildElements(this, {
                          {kBackground, kCentre, kBackgroundZ, kShown, &background},
                          {kSideTable, kCentre, kFurnitureZ, kShown, &sideTable},
                          {kLamp, kLampStart, kFrontZ, kShown, &lamp},
                          {kBrokenLamp, kLampFloor, kFrontZ, kHidden, &brokenLamp},
                          {kBlanket, kCentre, kFrontZ, kShown, &blanket},
                          {kPillow, kCentre, kFurnitureZ, kShown, &pillow},
                          {kSleepingCharacter, kCentre, kFurnitureZ, kShown, &sleepingCharacter},
                          {kFairy, kFairyStart, kFrontZ, kShown, &fairy},
                          {kWings[0], kWingPos, kWingZ, kShown, &fairyWing, &fairy},
                          {kToffee, kToffeeStart, kToffeeZ, kShown, &toffee},
                          {kTeeth, kTeethStart, kTeethZ, kShown, &teeth},
                          {kArrow, kArrowStart[0], kArrowZ, kHidden, &arrows[0]},
                          {kArrow, kArrowStart[1], kArrowZ, kHidden, &arrows[1]},
                          {kArrow, kArrowStart[2], kArrowZ, kHidden, &arrows[2]},
                          {kPopupBackdrop, kCentre, kBackdropZ, kScaledOut, &popupBackdrop},
                          {kStickPopupBg, kCentre, kPopupZ, kHidden, &stickPopupBg},
                          {kLampButtons, kLampButtonPos, kPopupZ, kHidden, lampButtons},
                          {kLampPieces, kLampButtonPos, kPopupZ, kHidden, lampPieces},
                          {kLampPieces, kLampOutlinePos, kPopupZ, kClear, lampOutlines},
                          {kStickButtons, kStickButtonPos, kPopupZ, kHidden, stickButtons},
                          {kStickChoices, kCentre, kPopupZ, kHidden, stickChoices},
                      });
  girl = Girl::adopt({.body = sleepingCharacter}, kMoods);
  buildFrameEffects();
  // The drop area reuses the broken lamp's picture, fully transparent, as the place where food
  // must be let go. The slots start clear as well and show only when takeToy gives them opacity.
  buildElements(this, {
                          {kBrokenLamp, kDropAreaPos, kDropAreaZ, kClear, &dropArea},
                          {kToys, kToyHome, kToyZ, kShown, toys},
                          {kToys, kToySlotPos, kToySlotZ, kClear, toySlots},
                      });
  buildStages();
  intro();
}

// Hit areas and drag settings take the sprite pointers as they are now, so the sprites must be
// built. Stage pointers are different: the callbacks read them through this when they run, so a
// take may name a stage that is assigned further down.
void Scene_Sleeping_Section::buildStages() {
  // Each also waits for nothing else to be busy; the lamp does not wait for the feeding.
  toffeeStage = &stages().add(
      {.name = "toffee",
       .line = "m_say_toffee.mp3",
       .takes = {{.name = "toffee",
                  .where = HitArea::fresh(toffee),
                  .action = [this] { HintWobble::take(toffee); },
                  .carryTo = [this] { return dropArea; },
                  .drag = feeding(toffee, kToffeeMouth, kToffeeHop, [this] { toffeeDoneCallback(); })}},
       .openAtStart = true});
  // Open from the start like the toffee; what keeps the order is position. The teeth wait at y
  // 1644, far above the feed point at y 818, until toffeeDoneCallback flies them in.
  teethStage = &stages().add(
      {.name = "teeth",
       .line = "m_say_tooth.mp3",
       .takes = {{.name = "teeth",
                  .where = HitArea::fresh(teeth),
                  .action = [this] { HintWobble::take(teeth); },
                  .carryTo = [this] { return dropArea; },
                  .drag = feeding(teeth, kTeethMouth, kTeethHop, [this] { teethDoneCallback(); })}},
       .openAtStart = true});
  std::vector<Stage::Take> pieces;
  for (int i = 0; i < 3; ++i) {
    const auto k = static_cast<std::size_t>(i);
    // Each piece lies hidden at the same position as its button, so pressing the button takes the
    // piece. The .also test keeps a piece that is already placed from being taken again.
    pieces.push_back({.name = "lamp piece",
                      .where = HitArea::fresh(lampPieces[k]),
                      .action =
                          [this, k] {
                            lampPieces[k]->setVisible(true);
                            lampPieces[k]->setScale(1);
                          },
                      .also = [this, i] { return !lampStage->partDone(i); },
                      .carryTo = [this, k] { return lampOutlines[k]; },
                      .drag = DragTool::Settings{.tool = lampPieces[k],
                                                 .target = HitArea::fresh(lampOutlines[k]),
                                                 .onTarget = [this, i, k] {
                                                   // Set before the flight, so the sparks that
                                                   // piecePlaced starts on landing appear at the lamp.
                                                   sparkleEffect->setPosition(kLampOutlinePos);
                                                   lampPieces[k]->runAction(LandAndHop{
                                                       .to = kLampOutlinePos,
                                                       .flight = kPieceFlight,
                                                       .height = kHop,
                                                       .then = {CallFunc::create([this, i] {
                                                         piecePlaced(i);
                                                       })}}.action());
                                                 }}});
  }
  // The lamp is mended only once it lies broken: mended before its fall, the fall would break it again.
  fall = &stages().add({.name = "lamp fall"});
  // A close-up of three parts. The opener is the lamp sprite, which after the fall stays at
  // kLampFloor though hidden, with brokenLamp shown in its place.
  lampStage = &stages().add({.name = "lamp popup",
                             .line = "m_say_lamp.mp3",
                             .opener = lamp,
                             .stopsOpener = false,
                             .closeUp = {{popupBackdrop, &popupShape, kPopWait}},
                             .readySound = kSparkle,
                             .takes = std::move(pieces),
                             .onOpen = [this] { arrows[0]->setVisible(false); },
                             .onReady =
                                 [this] {
                                   // The buttons are not children of the backdrop and would not
                                   // grow with it, so they appear only when the card is ready.
                                   for (Sprite* b : lampButtons) b->setVisible(true);
                                   for (Sprite* o : lampOutlines) o->setOpacity(kOutlineOpacity);
                                 },
                             .after = fall,
                             .parts = 3});
  // Has no takes: the tap on the lamp starts returnLamp, and the stage ends in lampBack when the
  // lamp stands again. Until then the pillow stage, which comes after this one, stays shut.
  lampBackStage = &stages().add({.name = "lamp back",
                                 .line = "m_say_lamp_back.mp3",
                                 .opener = lamp,
                                 .stopsOpener = false,
                                 .onOpen = [this] { returnLamp(); },
                                 .after = lampStage});
  std::vector<Stage::Take> choices;
  for (std::size_t i = 0; i < stickButtons.size(); ++i)
    choices.push_back({"stick", HitArea::fresh(stickButtons[i]),
                       [this, i] {
                         // One choice is enough to bring the done button, and its press then leads
                         // to closeSticks.
                         stickChoices[i]->setVisible(true);
                         doneButton->setVisible(true);
                       },
                       false});
  sticks = &stages().add({.name = "pillow",
                          .line = "m_say_pillow.mp3",
                          .opener = pillow,
                          .stopsOpener = false,
                          .closeUp = {{popupBackdrop, &popupShape, kPopWait}},
                          .readySound = kSparkle,
                          .takes = std::move(choices),
                          .onOpen = [this] { arrows[1]->setVisible(false); },
                          .onReady =
                              [this] {
                                for (Sprite* b : stickButtons) b->setVisible(true);
                                stickPopupBg->setVisible(true);
                              },
                          .after = lampBackStage});
  // Unlike the lamp pieces, a placed toy may be taken off again, so these takes have no test for a
  // finished part; .part ties each take to its toy and takeToy undoes that part.
  std::vector<Stage::Take> toyTakes;
  for (int i = 0; i < 3; ++i) {
    const auto k = static_cast<std::size_t>(i);
    toyTakes.push_back(
        {.name = "toy",
         .where = HitArea::fresh(toys[k]),
         .action = [this, i] { takeToy(i); },
         .part = i,
         .carryTo = [this, k] { return toySlots[k]; },
         .drag = DragTool::Settings{.tool = toys[k],
                                    .target = HitArea::fresh(toySlots[k]),
                                    .onTarget =
                                        [this, i, k] {
                                          sparkleEffect->setPosition(kToySlotPos[k]);
                                          toys[k]->runAction(LandAndHop{
                                              .to = kToySlotPos[k],
                                              .flight = kToyFlight,
                                              .height = kToyHop,
                                              .then = {CallFunc::create([this, i] {
                                                toyPlacedCallback(i);
                                              })}}.action());
                                        },
                                    .release = Release::to(kToyHome[k], kToyReturn).then([this, k] {
                                      // A toy dropped off its slot holds the stages until it is
                                      // home, 0.5 seconds later; only then may something else be
                                      // taken, and the toy wobbles again as a hint.
                                      stages().free();
                                      HintWobble::start(toys[k]);
                                    })}});
  }
  // Has neither .after nor .openAtStart, so it opens only when closeSticks calls show on it.
  toysStage =
      &stages().add({.name = "toys", .line = "m_say_toys.mp3", .takes = std::move(toyTakes), .parts = 3});

  // The same button runs two steps in turn, picked by closingStage: closing the stick card first,
  // then ending the level.
  closing = StagedDone(doneButton, &closingStage, {[this] { closeSticks(); }, [this] { completeLevel(); }});
}

// Builds the drag shared by the toffee and the teeth, which differ only in mouth position, hop
// height and what follows. With the finger at (200, 700) the food is held at (200, 720).
DragTool::Settings Scene_Sleeping_Section::feeding(Sprite* food, Vec2 mouth, double hop,
                                                   std::function<void()> eaten) {
  // Carried above the finger; dropped over her mouth it flies in and hops, and stays taken if let go.
  return {.tool = food,
          .offset = kAboveFinger,
          .target = HitArea::fresh(dropArea),
          .onTarget = [food, mouth, hop, eaten = std::move(eaten)] {
            // This runs long after feeding has returned, so the lambda keeps its own copies of the
            // arguments. eaten is called only after the flight and the hop, so the stage is not
            // finished while the food is still in the air.
            food->runAction(
                LandAndHop{.to = mouth, .flight = kToMouth, .height = hop, .then = {CallFunc::create(eaten)}}
                    .action());
          }};
}

// Starts the opening flight and the endless motions. The waits and flights before lampFall add up
// to 1.0 + 0.4 + 5.0 + 0.5 + 1.0 = 7.9 seconds, plus the hop.
void Scene_Sleeping_Section::intro() {
  fairy->runAction(
      Sequence::create({DelayTime::create(kFairyWait), DelayTime::create(kFairyWaitMore),
                        MoveTo::create(kFairyFlyIn, kFairyHover), LandAndHop::hop(-kHop, kHopTime),
                        DelayTime::create(kFairyPause), MoveTo::create(kFairyToLamp, kFairyByLamp),
                        CallFunc::create([this] { lampFall(); })}));
  // Runs beside the flight, as its own action: an endless bob inside the sequence would never let
  // the next step start.
  fairy->runAction(bob(kFairyBob, kFairyBobTime));
  std::vector<ActionPtr> beat;
  // Two rounds of two pictures at 0.2 seconds each give a beat of 0.8 seconds, which is then
  // repeated for ever.
  for (int twice = 0; twice < 2; ++twice)
    for (const char* wing : kWings) {
      beat.push_back(CallFunc::create([this, wing] { Animations::changetexture(fairyWing, wing); }));
      beat.push_back(DelayTime::create(kWingBeat));
    }
  fairyWing->runAction(RepeatForever::create(Sequence::create(std::move(beat))));
  // The arrows bob even while hidden, so showing one later takes only a position and setVisible.
  for (Sprite* a : arrows) a->runAction(bob(kArrowBob, kArrowBobTime));
}

// Drops the lamp, swaps it for the broken one and calls in the toffee. The lamp lands after 1.0 +
// 0.5 = 1.5 seconds; after its hop the toffee needs 1.0 + 0.4 + 0.5 = 1.9 seconds more to reach
// the feed point.
void Scene_Sleeping_Section::lampFall() {
  // Wrapped in a CallFunc because the sequence below belongs to the lamp: its moves would shift
  // the lamp, so the toffee has to run its own.
  auto toffeeIn = CallFunc::create([this] {
    toffee->runAction(Sequence::create({DelayTime::create(kFlyInWait), MoveTo::create(kFlyIn, kFeedPoint),
                                        LandAndHop::hop(-kHop, kHopTime), DelayTime::create(kFlyInRest)}));
  });
  lamp->runAction(Sequence::create({DelayTime::create(kLampWait), MoveTo::create(kLampFallTime, kLampFloor),
                                    LandAndHop::hop(-kHop, kHopTime), CallFunc::create([this] {
                                      // Hidden, not removed: the sprite keeps its place on the
                                      // floor and its turn of 90, and piecePlaced shows it again
                                      // just so.
                                      lamp->setVisible(false);
                                      brokenLamp->setVisible(true);
                                      // Lets the lamp close-up open from here on, even before the
                                      // toffee has arrived.
                                      fall->finish(false);
                                    }),
                                    DelayTime::create(kBrokenWait), toffeeIn}));
  // A second action with the same wait and the same length as the fall, so the lamp is fully
  // turned just as it touches the floor. Change the two together.
  lamp->runAction(
      Sequence::create({DelayTime::create(kLampWait), RotateTo::create(kLampFallTime, kLampLying)}));
}

// The way back mirrors the fall: one action moves the lamp from the floor to the table while
// another turns it from 90 to 0 in the same time. lampBack follows once it has hopped and settled.
void Scene_Sleeping_Section::returnLamp() {
  arrows[0]->setVisible(false);
  lamp->runAction(
      Sequence::create({DelayTime::create(kLampReturnWait), MoveTo::create(kLampReturn, kLampTable),
                        LandAndHop::hop(-kHop, kHopTime), DelayTime::create(kLampBackSettle),
                        CallFunc::create([this] { lampBack(); })}));
  lamp->runAction(Sequence::create({DelayTime::create(kLampReturnWait), RotateTo::create(kLampReturn, 0)}));
}

// Undoing the part keeps the count honest. With toys 0 and 1 placed, taking 1 off leaves one part
// done, so placing toy 2 makes two of three and the stage goes on until toy 1 is back.
void Scene_Sleeping_Section::takeToy(int i) {
  const auto k = static_cast<std::size_t>(i);
  // Taken off its outline, a toy is away until it is put back.
  toysStage->undoPart(i);
  HintWobble::take(toys[k]);
  toySlots[k]->setOpacity(kSlotOpacity);
}

// Runs when the toffee has landed in the mouth. It sends the teeth on their way, which reach the
// feed point after 0.8 + 0.5 = 1.3 seconds.
void Scene_Sleeping_Section::toffeeDoneCallback() {
  toffeeStage->finish();
  toffee->setLocalZOrder(kToffeeUnderBlanketZ);
  teeth->runAction(Sequence::create({DelayTime::create(kTeethWait), MoveTo::create(kFlyIn, kFeedPoint),
                                     LandAndHop::hop(-kHop, kHopTime), DelayTime::create(kFlyInRest)}));
}

void Scene_Sleeping_Section::teethDoneCallback() {
  teethStage->finish();
  // arrows[0] was built for another spot, so it is moved to the fallen lamp before it is shown.
  arrows[0]->setPosition(kLampArrowPos);
  arrows[0]->setVisible(true);
}

// Called as each piece lands. The first two only give sparks, hide the covered outline and free
// the stages for the next take; the third goes on to show the mended lamp and close the card.
void Scene_Sleeping_Section::piecePlaced(int i) {
  MyClass::Sparking(sparkleEffect, kPieceVoices);
  lampOutlines[static_cast<std::size_t>(i)]->setVisible(false);
  stages().free();
  // True only when no part is left: after pieces 0 and 2 it is still false, and piece 1 then makes
  // it true.
  if (!lampStage->finishPart(i)) return;
  fairy->runAction(
      Sequence::create({DelayTime::create(kFairyUpAgainWait), MoveTo::create(kFairyUpAgain, kFairyHover)}));
  // Swapped behind the open card, so the whole lamp already lies on the floor when the card
  // shrinks.
  lamp->setVisible(true);
  brokenLamp->setVisible(false);
  arrows[0]->setPosition(kLampArrowPos);
  arrows[0]->setVisible(true);
  // The buttons go at once; the mended lamp stays to be seen until the card shrinks.
  for (Sprite* b : lampButtons) b->setVisible(false);
  popupBackdrop->runAction(Sequence::create({DelayTime::create(kLampPopupWait), CallFunc::create([this] {
                                               // The pieces are not children of the backdrop and
                                               // would be left standing in the room after it
                                               // shrinks, so they are hidden just before.
                                               for (Sprite* piece : lampPieces) piece->setVisible(false);
                                             }),
                                             PopIn::out(kPopupShrink), DelayTime::create(kLampPopupSettle),
                                             CallFunc::create([this] {
                                               playSoundEffect(kSparkle);
                                               // Held back until the card is gone, because this
                                               // finish opens the lamp back stage, and the next tap
                                               // on the lamp should send it to the table.
                                               lampStage->finish();
                                             })}));
}

void Scene_Sleeping_Section::lampBack() {
  playSoundEffect(kSparkle);
  lampBackStage->finish();
  arrows[1]->setPosition(kPillowArrowPos);
  arrows[1]->setVisible(true);
}

// Toys may land in any order. The stages are freed each time so that another toy can be taken, and
// only the landing that completes all three brings the done button, 0.9 seconds later.
void Scene_Sleeping_Section::toyPlacedCallback(int i) {
  stages().free();
  const bool all = toysStage->finishPart(i);
  MyClass::Sparking(sparkleEffect, kToyVoices);
  if (!all) return;
  toysStage->finish();
  runAction(Sequence::create(
      {DelayTime::create(kDoneButtonWait), CallFunc::create([this] { doneButton->setVisible(true); })}));
}

// Presses from any other sender are ignored without a click. What a press of the done button does
// depends on closingStage.
void Scene_Sleeping_Section::MenuCloseCallback(Node* sender) {
  if (sender != doneButton) return;
  playSoundEffect(kClick);
  closing.press();
}

// First use of the done button. It clears the card, lets the fairy leave and only then opens the
// toys: the waits and moves given are 0.5 + 0.4 + 0.5 + 1.0 = 2.4 seconds.
void Scene_Sleeping_Section::closeSticks() {
  // Its hidden buttons answer no more.
  sticks->finish(false);
  for (Sprite* b : stickButtons) b->setVisible(false);
  for (Sprite* s : stickChoices) s->setVisible(false);
  stickPopupBg->setVisible(false);
  // Prepared here but run at the end of the fairy's flight, so the toys start to wobble only when
  // she has gone.
  auto toysNext = CallFunc::create([this] {
    // From now on the done button, which toyPlacedCallback brings back, leads to completeLevel.
    closingStage = 1;
    toysStage->show(false);
    for (Sprite* t : toys) HintWobble::start(t);
  });
  popupBackdrop->runAction(Sequence::create(
      {PopIn::out(kPopupShrink), DelayTime::create(kSticksCloseWait), CallFunc::create([this, toysNext] {
         playSoundEffect(kSparkle);
         fairy->runAction(Sequence::create(
             {DelayTime::create(kFairyLeaveWait), MoveTo::create(kFairyLeave, kFairyGone), toysNext}));
       })}));
}
