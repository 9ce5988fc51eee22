/*
 * Drives the level as six chained stages, where combing, teeth, medicine, dose, stick and bag each
 * wait for the stage before. buildLevel creates the sprites and effects, buildStages ties them to
 * touches, and buildTools sets up the rubbing that comb and brush share. After that, control runs
 * through callbacks: a tap opens a stage, a drag, rub or choice reaches its goal, an animation
 * plays, and the callbacks finish the stage, close its popup and pay any award. One sparkle effect
 * serves all the stages, so its position has to be set before it plays. The last bag piece brings
 * up the done button.
 */
#include "scenes/levels/Scene_WakeUp.h"

#include <string>

#include "defs/Layout.h"
#include "defs/SceneFactory.h"
#include "defs/StoreKeys.h"
#include "effects/Animations.h"
#include "effects/MyClass.h"
#include "effects/playSoundEffect.h"
#include "effects/speakInstruction.h"
#include "engine/Engine.h"
#include "engine/action/Actions.h"
#include "engine/scene/Label.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/services/KeyValueStore.h"
#include "scenes/levels/kit/ElementTable.h"
#include "scenes/levels/kit/HintWobble.h"
#include "scenes/levels/kit/LandAndHop.h"
#include "scenes/levels/kit/PopIn.h"
#include "scenes/levels/kit/Pour.h"

using namespace eng;

namespace {

// buildLevel dereferences kLevel.tray without a check, so this level's row must have a tray.
const LevelConfig& kLevel = levelRow("Scene_WakeUp");
const Vec2 kCentre = kCanvasCentre;

// Elements.
const char* const kBackground = "sw_bg.jpg";
const char* const kCharacter = "sw_chr.png";
const char* const kArm = "sw_arm.png";
const char* const kEyesOpen = "sw_eyes_open.png";
const char* const kEyesClosed = "sw_eyes_close.png";
const char* const kLips = "sw_lips.png";
const char* const kLipsOpen = "sw_lips_open.png";
const char* const kMessyHair = "sw_scatered_hairs.png";
const char* const kTidyHair = "sw_hairs.png";
// Her moods, on her and on her face in the close-up: sleepy until the first praise wakes her, happy at
// praise, surprised as a close-up opens; once the dose has opened her mouth, her lips stay so.
const Girl::Moods kMoods{
    .happy = {.eyes = "sw_eyes_happy.png", .lips = "sw_lips_happy.png", .closeUp = "sdt_chr_pop_happy.png"},
    .surprised = {.eyes = "sw_eyes_wide.png", .lips = "sw_lips_oh.png", .closeUp = "sdt_chr_pop_wide.png"},
    .sleepy = {.eyes = "sw_eyes_sleepy.png", .closeUp = "sdt_chr_pop_sleepy.png"},
    .atStart = Girl::Mood::Sleepy,
    .praiseWakes = true};
const char* const kTrayButtons = "sw_tool_";
const char* const kPopupBackdrop = "soh_bpop.png";
const char* const kCharacterPopup = "sdt_chr_pop.png";
const char* const kScatteredHairs = "sdt_scatered_hairs.png";
const char* const kComb = "sdt_comb.png";
const char* const kNeatHairs = "sdt_hairs_pop.png";
const char* const kYellowTeeth = "sw_yellow_teeth.png";
const char* const kBrush = "sw_brush.png";
const char* const kBottlesPopup = "sw_bottles.png";
const char* const kBigBottle = "sw_bottle.png";
const char* const kSmallBottles = "sw_bottle_";
const char* const kDrops = "sw_drop_";
const char* const kHairsEffect = "p_hairs.plist";
const char* const kStickPopup = "sw_stick.png";
// A stem, completed with a number from 1 and ".png"; chooseStick does this itself, so index 0
// gives sss_stick_1.png, the image chosenStick starts with.
const char* const kSticks = "sss_stick_";
const char* const kFirstStick = "sss_stick_1.png";
const char* const kBagPopup = "sw_bag.png";
const char* const kPieces = "sw_btn_";

// Slots for the five tray buttons from top to bottom, in playing order: index 0 opens the combing
// and index 4 the bag. giveDose also uses index 2, the medicine slot, as the big bottle's home.
constexpr std::array<Vec2, 5> kTrayHome = {{{545, 830}, {545, 722}, {542, 618}, {540, 508}, {540, 418}}};
const Vec2 kCombStart{170, 398};
const Vec2 kNeatHairsPos{302, 728};
const Vec2 kYellowTeethPos{290, 508};
const Vec2 kBrushStart{200, 368};
const Vec2 kBigBottlePos{320, 448};
constexpr std::array<Vec2, 2> kSmallBottleHome = {{{450, 748}, {170, 598}}};
const Vec2 kDropPos{320, 498};
const Vec2 kHairsEffectPos{320, 668};
// The wand card, scaled into the close-up's frame so its title clears the top border and its lowest
// stand the bottom one.
const Vec2 kStickCardPos{320, 548};
constexpr double kStickCardScale = 0.88;
// The three wands side by side across the card's face, each on its stand (drawn on the card), 150
// points apart so every one keeps a finger-sized box of its own; the chosen one shows above them.
constexpr std::array<Vec2, 3> kStickPlaces = {{{170, 480}, {320, 480}, {470, 480}}};
constexpr double kStickScale = 1.15;
const Vec2 kChosenStickPos{320, 690};
constexpr std::array<Vec2, 3> kPieceHome = {{{220, 418}, {320, 418}, {420, 418}}};
// The bag card, lowered so its title clears the close-up's top border.
const Vec2 kBagCardPos{320, 503};
constexpr std::array<Vec2, 3> kPieceSlotPos = {{{200, 673}, {440, 673}, {320, 583}}};

constexpr int kBackgroundZ = -1;
constexpr int kTrayZ = 0;
constexpr int kCharacterZ = 2;
// The arm and face orders count inside the character, their parent, so they are not to be compared
// with scene orders such as kCharacterZ or kTrayButtonZ.
constexpr int kArmZ = 1;
constexpr int kFaceZ = 2;
constexpr int kTrayButtonZ = 3;
constexpr int kPopupZ = 19;
constexpr int kCloseUpZ = 20;
constexpr int kToolZ = 21;
constexpr int kEffectZ = 50;

// Tasks.
const char* const kClick = "m_click.mp3";
const char* const kPop = "m_popUp.mp3";
const char* const kDropSound = "m_drop.mp3";
constexpr int kAward = 20;
constexpr int kRubStep = 2;
constexpr int kTowelEvery = 20;
// Brushing fades the stain by kRubStep a move; the task ends once it is under this, on the 113th move.
constexpr int kStainLeft = 29;
const Vec2 kToolPutAway{140, 248};
constexpr double kToolPutAwayTime = 1.0;
// Where a comb that is let go comes to rest; this is not kCombStart, where it first appears.
const Vec2 kCombRest{165, 448};
constexpr double kReturnTime = 0.5;
const Vec2 kPourPoint{350, 528};
// The y axis points up, so a negative y falls: a drop goes from (320, 498) to (320, 448), which is
// the big bottle's own position.
const Vec2 kDropFall{0, -50};
constexpr double kDropFallTime = 1.0;
const Vec2 kDosePoint{340, 798};
constexpr double kStickClosing = 0.5;
constexpr int kOutlineOpacity = 50;
constexpr double kPieceFlight = 1.0;
constexpr double kPieceHop = 20;
constexpr double kBagClear = 0.9;
constexpr double kBagClose = 0.8;
constexpr double kDoneButtonWait = 0.5;
constexpr int kSparkleVoices = 6;
constexpr int kTaskDoneVoices = 5;

// The second scale is nine tenths of the first, 0.792 for 0.88, so both follow when
// kStickCardScale changes. The stick stage takes the function itself, in the same way as the PopIn
// shapes.
ActionPtr stickCardIn() { return PopIn::shape(kStickCardScale, 0.9 * kStickCardScale, 0.4, 0.1); }

}  // namespace

Scene_WakeUp::Scene_WakeUp() : LevelSceneFrame(kLevel) {}

std::unique_ptr<Scene> Scene_WakeUp::createScene() { return createSceneWith<Scene_WakeUp>(kLevel.className); }

// The order matters here. The stages copy sprite and effect pointers into their settings, so the
// tables and hairsEffect have to come before buildStages. buildTools can follow it because the
// combing was given only the address of rubbing.
void Scene_WakeUp::buildLevel() {
  trayHome.assign(kTrayHome.begin(), kTrayHome.end());
  // Where a row has a sixth entry, it is the parent: the face parts belong to the character, and
  // the scattered hair to the close-up, so it goes in and out with it. A parent's pointer is
  // filled by its own row, so that row stands above its children's. Sprites without a parent, such
  // as the neat hair and the small bottles, do not follow a popup and are shown and hidden by
  // hand.
  buildElements(this,
                {
                    {kBackground, kCentre, kBackgroundZ, kShown, &background},
                    {kLevel.tray->image, kLevel.tray->start, kTrayZ, kShown, &itemTray},
                    {kCharacter, kCentre, kCharacterZ, kShown, &character},
                    {kArm, kCentre, kArmZ, kShown, &characterArm, &character},
                    {kEyesClosed, kCentre, kFaceZ, kShown, &characterEyes, &character},
                    {kLips, kCentre, kFaceZ, kShown, &characterLips, &character},
                    {kMessyHair, kCentre, kFaceZ, kShown, &characterHair, &character},
                    {kTrayButtons, {kTrayHome, kLevel.tray->buttonStart}, kTrayButtonZ, kShown, trayButtons},
                    {kPopupBackdrop, kCentre, kPopupZ, kScaledOut, &popupBackdrop},
                    {kCharacterPopup, kCentre, kPopupZ, kScaledOut, &characterPopup},
                    {kScatteredHairs, kCentre, kPopupZ, kShown, &scatteredHairs, &characterPopup},
                    {kComb, kCombStart, kToolZ, kHidden, &comb},
                    {kNeatHairs, kNeatHairsPos, kCloseUpZ, kClear, &neatHairs},
                    {kYellowTeeth, kYellowTeethPos, kCloseUpZ, kHidden, &yellowTeeth},
                    {kBrush, kBrushStart, kCloseUpZ, kHidden, &brush},
                    {kBottlesPopup, kCentre, kCloseUpZ, kScaledOut, &bottlesPopup},
                    {kBigBottle, kBigBottlePos, kToolZ, kHidden, &bigBottle},
                    {kSmallBottles, kSmallBottleHome, kToolZ, kHidden, smallBottles},
                    {kDrops, kDropPos, kCloseUpZ, kHidden, drops},
                });
  // Needs the face sprites from the table above. giveDose later changes the texture of this same
  // lips sprite.
  girl = Girl::adopt({.eyes = characterEyes,
                      .lips = characterLips,
                      .closeUp = characterPopup,
                      .eyesOpen = kEyesOpen,
                      .eyesClosed = kEyesClosed},
                     kMoods);
  // Measured while the bottles stand at their homes. The touch areas stay there while a bottle is
  // dragged, and still fit afterwards because a released bottle goes back to the same home.
  for (std::size_t i = 0; i < smallBottles.size(); ++i) smallBottleBoxes[i] = smallBottles[i]->boundingBox();

  buildFrameEffects();
  hairsEffect = add(ParticleSystem::create(kHairsEffect), kEffectZ);
  hairsEffect->setPosition(kHairsEffectPos);
  // Kept still until it is wanted: taking the comb restarts it with resetSystem, and the end of
  // the combing stops it again.
  hairsEffect->stopSystem();
  // The pieces and their slots are made from the same images. The slots start clear and are turned
  // into faint outlines when the bag stage is ready.
  buildElements(this, {
                          {kStickPopup, kStickCardPos, kToolZ, kScaledOut, &stickPopup},
                          {kSticks, kStickPlaces, kCloseUpZ, {false, kStickScale}, sticks},
                          {kFirstStick, kChosenStickPos, kToolZ, {false, kStickScale}, &chosenStick},
                          {kBagPopup, kBagCardPos, kToolZ, kScaledOut, &bagPopup},
                          {kPieces, kPieceHome, kToolZ, kHidden, pieces},
                          {kPieces, kPieceSlotPos, kToolZ, kClear, pieceSlots},
                      });
  buildStages();
  buildTools();
}

// The stages must be added in playing order, because `.after` takes the earlier stage's pointer as
// it stands at that moment; with teeth added before hair it would still be null.
void Scene_WakeUp::buildStages() {
  // Each opens with its tray button once the one before is done; every start but the stick choice
  // makes the level busy, so one touch starts at most one thing.
  hair = &stages().add({.name = "hair",
                        .line = "m_say_comb.mp3",
                        .opener = trayButtons[0],
                        .closeUp = {{popupBackdrop, &PopIn::longShape}, {characterPopup, &PopIn::longShape}},
                        .readySound = kPop,
                        .tool = comb,
                        .wobbleTool = true,
                        .takes = {combing.take({.comb = comb,
                                                .neatHairs = neatHairs,
                                                .scatteredHairs = scatteredHairs,
                                                .hairs = characterHair,
                                                .tidyHairs = kTidyHair,
                                                .hairsEffect = hairsEffect,
                                                .sparkle = sparkleEffect,
                                                .sparkleAt = kCentre,
                                                .counter = &rubbing,
                                                .release = Release::to(kCombRest, kReturnTime).then([this] {
                                                  // Runs after the comb has glided back, so the level
                                                  // stays busy during the flight and the comb cannot
                                                  // be caught halfway.
                                                  stages().free();
                                                  HintWobble::start(comb);
                                                })},
                                               &hair)},
                        .pays = kAward});
  // There is no onTarget here, since reaching the teeth does not end the task: the drag points go
  // to brushing, which calls teethClean once the stain has faded. brushing is assigned later, in
  // buildTools, which works because the lambda looks it up through `this` at touch time.
  teeth = &stages().add({.name = "teeth",
                         .line = "m_say_brush_teeth.mp3",
                         .opener = trayButtons[1],
                         .closeUp = {{popupBackdrop, &PopIn::backdrop}, {characterPopup, &PopIn::longShape}},
                         .readySound = kPop,
                         .tool = brush,
                         .takes = {{.name = "brush",
                                    .where = HitArea::fresh(brush),
                                    .action =
                                        [this] {
                                          brush->setVisible(true);
                                          HintWobble::take(brush);
                                        },
                                    .carryTo = [this] { return yellowTeeth; },
                                    .drag = DragTool::Settings{.tool = brush},
                                    .whileCarried = [this](Vec2 p) { brushing.rub(p); }}},
                         .onOpen =
                             [this] {
                               // Showing it is enough. The combing left the neat hair fully opaque
                               // and only hid it, while the scattered hair inside the same
                               // close-up stayed at opacity 0.
                               neatHairs->setVisible(true);
                               yellowTeeth->setVisible(true);
                             },
                         .pays = kAward,
                         .after = hair});
  // Two bottles are on offer but one is enough, as either pour ends in filled(). The big bottle is
  // this stage's tool and then the opener of the next one.
  medicine =
      &stages().add({.name = "medicine",
                     .line = "m_say_medicine.mp3",
                     .opener = trayButtons[2],
                     .closeUp = {{popupBackdrop, &PopIn::backdrop}, {bottlesPopup, &PopIn::shortShape}},
                     .readySound = kPop,
                     .tool = bigBottle,
                     .takes = {smallBottleTake(0), smallBottleTake(1)},
                     .onOpen = [this] { speakInstruction(*this, "m_say_medicine.mp3"); },
                     .onReady =
                         [this] {
                           // The bottles are not children of the popup and would not scale in with
                           // it, so they appear once it is open.
                           for (Sprite* b : smallBottles) b->setVisible(true);
                         },
                     .pays = kAward,
                     .after = teeth});
  // Has no close-up and nothing to drag: tapping the big bottle starts the pour by itself. It pays
  // nothing either, as filled() has already paid for the medicine.
  dose = &stages().add({.name = "dose",
                        .line = "m_say_dose.mp3",
                        .opener = bigBottle,
                        .onOpen = [this] { giveDose(); },
                        .after = medicine});
  std::vector<Stage::Take> choices;
  // Just the address of each box is handed over here, while the box is still empty; onReady below
  // fills it once the card is open and the wands are in place.
  for (int i = 0; i < 3; ++i)
    choices.push_back({"stick choice", HitArea::kept(&stickBoxes[static_cast<std::size_t>(i)]),
                       [this, i] { chooseStick(i); }, false});
  stick = &stages().add({.name = "stick",
                         .line = "m_say_wand.mp3",
                         .opener = trayButtons[3],
                         .closeUp = {{popupBackdrop, &PopIn::backdrop}, {stickPopup, &stickCardIn}},
                         .readySound = kPop,
                         .takes = std::move(choices),
                         .onOpen = [this] { speakInstruction(*this, "m_say_wand.mp3"); },
                         .onReady =
                             [this] {
                               for (std::size_t i = 0; i < sticks.size(); ++i) {
                                 sticks[i]->setVisible(true);
                                 stickBoxes[i] = sticks[i]->boundingBox();
                               }
                             },
                         .after = dose});
  std::vector<Stage::Take> pieceTakes;
  // Each piece has its own slot as target, so piece 0 lands on slot 0 and not on another. The
  // pieces can be placed in any order, and `part` tells the stage which of them is meant.
  for (int i = 0; i < 3; ++i)
    pieceTakes.push_back(
        {.name = "piece",
         .where = HitArea::fresh(pieces[static_cast<std::size_t>(i)]),
         .action = [this, i] { HintWobble::take(pieces[static_cast<std::size_t>(i)]); },
         .part = i,
         .carryTo = [this, i] { return pieceSlots[static_cast<std::size_t>(i)]; },
         .drag = DragTool::Settings{.tool = pieces[static_cast<std::size_t>(i)],
                                    .target = HitArea::fresh(pieceSlots[static_cast<std::size_t>(i)]),
                                    .onTarget = [this, i] { placePiece(i); }}});
  // `parts` has to match the number of pieces, because onPiecePlaced waits for finishPart to
  // report that all of them are done.
  bag = &stages().add({.name = "bag",
                       .line = "m_say_bag.mp3",
                       .opener = trayButtons[4],
                       .closeUp = {{popupBackdrop, &PopIn::backdrop}, {bagPopup, &PopIn::shortShape}},
                       .readySound = kPop,
                       .takes = std::move(pieceTakes),
                       .onOpen = [this] { speakInstruction(*this, "m_say_bag.mp3"); },
                       .onReady =
                           [this] {
                             for (Sprite* p : pieces) p->setVisible(true);
                             // Raises the clear slots to 50 out of 255, enough to show where each
                             // piece belongs without looking like a placed one.
                             for (Sprite* s : pieceSlots) s->setOpacity(kOutlineOpacity);
                           },
                       .pays = kAward,
                       .after = stick,
                       .parts = 3});
}

void Scene_WakeUp::buildTools() {
  // Assigned into the existing member, whose address the combing already holds. Comb and brush
  // therefore share one counter, and it keeps its tally in rubCount.
  rubbing = RubCounter(&rubCount, {kRubStep, kTowelEvery, "m_towel.mp3"});
  // onRub keeps the shared sparkle at the centre, because teethClean plays it without placing it
  // first.
  brushing = RubFade({.area = yellowTeeth,
                      .counter = &rubbing,
                      .fades = {{.nodes = {yellowTeeth}, .step = -kRubStep, .limit = kStainLeft}},
                      .onRub = [this] { sparkleEffect->setPosition(kCentre); },
                      .onFaded = [this] { teethClean(); }});
}

// Builds the take for bottle i, 0 or 1. Dropped on the big bottle, it pours and leads to filled();
// let go elsewhere, it glides home in half a second, and only then is the level freed and the hint
// wobble started again.
Stage::Take Scene_WakeUp::smallBottleTake(int i) {
  const auto k = static_cast<std::size_t>(i);
  return {.name = "small bottle",
          .where = HitArea::kept(&smallBottleBoxes[k]),
          .action =
              [this, k] {
                smallBottles[k]->setVisible(true);
                HintWobble::take(smallBottles[k]);
              },
          .carryTo = [this] { return bigBottle; },
          .drag = DragTool::Settings{.tool = smallBottles[k],
                                     .target = HitArea::fresh(bigBottle),
                                     .onTarget =
                                         [this, k] {
                                           playSoundEffect(kClick);
                                           // The drop is let go during the pour, while filled()
                                           // waits for the end of the whole movement, so the popup
                                           // does not close under a moving bottle.
                                           smallBottles[k]->runAction(
                                               Pour::create({.to = kPourPoint,
                                                             .home = kSmallBottleHome[k],
                                                             .settle = 0.5,
                                                             .onPour = [this, k] { drop(k); },
                                                             .onDone = [this] { filled(); }}));
                                         },
                                     .release = Release::to(kSmallBottleHome[k], kReturnTime).then([this, k] {
                                       stages().free();
                                       HintWobble::start(smallBottles[k]);
                                     })}};
}

// Called by brushing when the stain is gone. The stage is finished at once, but the close-up stays
// open for the second the brush needs to slide aside; teethFinish then closes it and pays.
void Scene_WakeUp::teethClean() {
  teeth->finish();
  MyClass::Sparking(sparkleEffect, kTaskDoneVoices);
  brush->runAction(Sequence::create(
      {MoveTo::create(kToolPutAwayTime, kToolPutAway), CallFunc::create([this] { teethFinish(); })}));
}

void Scene_WakeUp::teethFinish() {
  Animations::changetexture(characterHair, kTidyHair);
  playSoundEffect(kPop);
  // Brush, stain and neat hair are separate from the close-up, so they are hidden here or they
  // would stay on screen after it pops out.
  brush->setVisible(false);
  yellowTeeth->setVisible(false);
  neatHairs->setVisible(false);
  teeth->closeAndPay();
}

// Shows the drop that belongs to bottle i and lets it fall. The move is relative and nothing puts
// the drop back, so it suits one pour per bottle.
void Scene_WakeUp::drop(std::size_t i) {
  playSoundEffect(kDropSound);
  Sprite* d = drops[i];
  d->setVisible(true);
  d->runAction(MoveBy::create(kDropFallTime, kDropFall));
}

// Runs after the first bottle poured, whichever it was. Both bottles and both drops are hidden by
// hand, but the big bottle stays out because the dose stage needs it.
void Scene_WakeUp::filled() {
  medicine->pay();
  playSoundEffect(kPop);
  for (Sprite* b : smallBottles) b->setVisible(false);
  for (Sprite* d : drops) d->setVisible(false);
  // Ends both pop-outs, so the big bottle's wobble starts twice.
  medicine->close([this] {
    // Finished only after the popup has gone, unlike the other stages: finishing opens the way to
    // the dose, whose opener is the big bottle, and a tap on it should not count while the popup
    // is still closing.
    medicine->finish();
    HintWobble::start(bigBottle);
  });
}

// Tips the bottle at her mouth and takes it to the medicine button's slot, (542, 618). The dose
// stage is not finished until the pour's onDone reaches doseDoneCallback.
void Scene_WakeUp::giveDose() {
  bigBottle->runAction(Pour::create({.to = kDosePoint,
                                     .tilt = -80,
                                     .tiltTime = 0.5,
                                     .beforePour = 0.2,
                                     .hold = 0.5,
                                     .home = kTrayHome[2],
                                     .onPour =
                                         [this] {
                                           playSoundEffect(kDropSound);
                                           Animations::changetexture(characterLips, kLipsOpen);
                                         },
                                     .onDone = [this] { doseDoneCallback(); }}));
}

// There is no popup to close, so hiding the bottle and finishing the stage is all it takes to let
// the stick stage open. The sparkle is not placed here and plays wherever it was last put.
void Scene_WakeUp::doseDoneCallback() {
  MyClass::Sparking(sparkleEffect, kSparkleVoices);
  bigBottle->setVisible(false);
  dose->finish();
}

void Scene_WakeUp::chooseStick(int i) {
  chosenStick->setVisible(true);
  // The images count from 1 and i from 0, so i = 1 shows sss_stick_2.png.
  Animations::changetexture(chosenStick, kSticks + std::to_string(i + 1) + ".png");
  sparkleEffect->setPosition(kChosenStickPos);
  MyClass::Sparking(sparkleEffect, kSparkleVoices);
  // Nothing is marked: a second stick within the wait shows instead and closes the popup once more.
  stickPopup->runAction(Sequence::create(
      {DelayTime::create(kStickClosing), CallFunc::create([this] { stickChosenCallback(); })}));
}

// Comes half a second after a choice, which gives the player time to see the chosen wand. The
// wands are not children of the card, so they are hidden before it closes. This stage has no
// award, hence close() without pay.
void Scene_WakeUp::stickChosenCallback() {
  playSoundEffect(kPop);
  stick->finish();
  for (Sprite* s : sticks) s->setVisible(false);
  chosenStick->setVisible(false);
  stick->close();
}

// The sparkle is moved to the slot before the flight, and onPiecePlaced plays it there after the
// landing. No other piece can move it in between, as the level stays busy until that callback
// frees it.
void Scene_WakeUp::placePiece(int i) {
  const auto k = static_cast<std::size_t>(i);
  sparkleEffect->setPosition(kPieceSlotPos[k]);
  pieces[k]->runAction(LandAndHop{.to = kPieceSlotPos[k],
                                  .flight = kPieceFlight,
                                  .height = kPieceHop,
                                  .then = {CallFunc::create([this, i] { onPiecePlaced(i); })}}
                           .action());
}

void Scene_WakeUp::onPiecePlaced(int i) {
  // Freed for every piece, before the check for the last one, or the next piece could not be
  // picked up.
  stages().free();
  const bool all = bag->finishPart(i);
  MyClass::Sparking(sparkleEffect, kSparkleVoices);
  if (!all) return;
  bag->finish();
  bag->pay();
  // Pieces and outlines are not children of the bag card. They vanish at 0.9 s, a tenth of a
  // second into the pop-out that starts at 0.8 s, so they neither leave early nor hang over an
  // empty screen.
  runAction(Sequence::create({DelayTime::create(kBagClear), CallFunc::create([this] {
                                for (Sprite* s : pieceSlots) s->setVisible(false);
                                for (Sprite* p : pieces) p->setVisible(false);
                              })}));
  // The done button is tied to the backdrop's sequence alone, so it appears once: 0.8 s of
  // waiting, the pop-out, then another 0.5 s.
  popupBackdrop->runAction(
      Sequence::create({DelayTime::create(kBagClose), PopIn::out(), DelayTime::create(kDoneButtonWait),
                        CallFunc::create([this] { doneButton->setVisible(true); })}));
  bagPopup->runAction(Sequence::create({DelayTime::create(kBagClose), PopIn::out()}));
}
