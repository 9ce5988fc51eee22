#include "scenes/levels/Scene_WakeUp.h"

#include <string>

#include "defs/Layout.h"
#include "defs/SceneFactory.h"
#include "defs/StoreKeys.h"
#include "effects/Animations.h"
#include "effects/MyClass.h"
#include "effects/playSoundEffect.h"
#include "engine/Engine.h"
#include "engine/action/Actions.h"
#include "engine/scene/Label.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/services/KeyValueStore.h"
#include "scenes/levels/kit/ElementTable.h"
#include "scenes/levels/kit/HintWobble.h"
#include "scenes/levels/kit/PopIn.h"
#include "scenes/levels/kit/Pour.h"

using namespace eng;

namespace {

const LevelConfig& kLevel = kLevels[1];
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
const char* const kSticks = "sss_stick_";
const char* const kFirstStick = "sss_stick_1.png";
const char* const kBagPopup = "sw_bag.png";
const char* const kPieces = "sw_btn_";

constexpr std::array<Vec2, 5> kTrayHome = {{{545, 830}, {545, 722}, {542, 618}, {540, 508}, {540, 418}}};
const Vec2 kCombStart{170, 398};
const Vec2 kNeatHairsPos{302, 728};
const Vec2 kYellowTeethPos{290, 508};
const Vec2 kBrushStart{200, 368};
const Vec2 kBigBottlePos{320, 448};
constexpr std::array<Vec2, 2> kSmallBottleHome = {{{450, 748}, {170, 598}}};
const Vec2 kDropPos{320, 498};
const Vec2 kHairsEffectPos{320, 668};
constexpr std::array<Vec2, 3> kStickPlaces = {{{420, 548}, {420, 398}, {420, 248}}};
constexpr std::array<Vec2, 3> kPieceHome = {{{220, 418}, {320, 418}, {420, 418}}};
constexpr std::array<Vec2, 3> kPieceSlotPos = {{{200, 718}, {440, 718}, {320, 628}}};

constexpr int kBackgroundZ = -1;
constexpr int kTrayZ = 0;
constexpr int kCharacterZ = 2;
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
// Rubbing fades by kRubStep a move; the task ends once both fades pass these, on the 113th move.
constexpr int kNeatEnough = 221;
constexpr int kMessyLeft = 29;
constexpr int kStainLeft = 29;
const Vec2 kToolPutAway{140, 248};
constexpr double kToolPutAwayTime = 1.0;
const Vec2 kCombRest{165, 448};
constexpr double kReturnTime = 0.5;
const Vec2 kPourPoint{350, 528};
const Vec2 kDropFall{0, -50};
constexpr double kDropFallTime = 1.0;
const Vec2 kDosePoint{340, 798};
constexpr double kStickClosing = 0.5;
constexpr int kOutlineOpacity = 50;
constexpr double kPieceFlight = 1.0;
constexpr double kPieceHop = 20;
constexpr double kPieceHopTime = 0.1;
constexpr double kBagClear = 0.9;
constexpr double kBagClose = 0.8;
constexpr double kDoneButtonWait = 0.5;
constexpr int kSparkleVoices = 6;
constexpr int kTaskDoneVoices = 5;
constexpr std::size_t kDressUpRows = 2;  // hair and dress

}  // namespace

Scene_WakeUp::Scene_WakeUp() : LevelSceneFrame(kLevel) {}

std::unique_ptr<Scene> Scene_WakeUp::createScene() { return createSceneWith<Scene_WakeUp>(kLevel.className); }

void Scene_WakeUp::buildLevel() {
  KeyValueStore& store = engine().store();
  for (std::size_t row = 0; row < kDressUpRows; ++row)
    for (std::size_t slot = 0; slot < itemKeys[row].size(); ++slot)
      itemValue[row][slot] = store.getInteger(itemKeys[row][slot], 0);

  trayHome.assign(kTrayHome.begin(), kTrayHome.end());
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
  MyClass::eyeOpenClose(characterEyes, kEyesOpen, kEyesClosed);
  for (std::size_t i = 0; i < smallBottles.size(); ++i) smallBottleBoxes[i] = smallBottles[i]->boundingBox();

  buildFrameEffects();
  hairsEffect = add(ParticleSystem::create(kHairsEffect), kEffectZ);
  hairsEffect->setPosition(kHairsEffectPos);
  hairsEffect->stopSystem();
  buildElements(this, {
                          {kStickPopup, kCentre, kToolZ, kScaledOut, &stickPopup},
                          {kSticks, kStickPlaces, kCloseUpZ, kHidden, sticks},
                          {kFirstStick, kCentre, kToolZ, kHidden, &chosenStick},
                          {kBagPopup, kCentre, kToolZ, kScaledOut, &bagPopup},
                          {kPieces, kPieceHome, kToolZ, kHidden, pieces},
                          {kPieces, kPieceSlotPos, kToolZ, kClear, pieceSlots},
                      });
  buildTasks();
}

void Scene_WakeUp::buildTasks() {
  rubbing = RubCounter(&rubCount, {kRubStep, kTowelEvery, "m_towel.mp3"});
  neatRub = OpacityRub(&neatOpacity, kRubStep, kNeatEnough, 255, {neatHairs});
  messyRub = OpacityRub(&messyOpacity, -kRubStep, kMessyLeft, 0, {scatteredHairs});
  stainRub = OpacityRub(&teethStainOpacity, -kRubStep, kStainLeft, 0, {yellowTeeth});

  combTool = DragTool({comb, &combActive, {}, {}, {}, Release::to(kCombRest, kReturnTime).then([this] {
                         popupOpen = false;
                         HintWobble::start(comb);
                       })});
  brushTool = DragTool({brush, &brushActive, {}, {}, {}, Release::stay()});
  for (std::size_t i = 0; i < pourTools.size(); ++i)
    pourTools[i] = DragTool({smallBottles[i],
                             &pourActive,
                             {},
                             HitArea::fresh(bigBottle),
                             [this, i] {
                               playSoundEffect(kClick);
                               smallBottles[i]->runAction(Pour::create({.to = kPourPoint,
                                                                        .home = kSmallBottleHome[i],
                                                                        .settle = 0.5,
                                                                        .onPour = [this] { drop(); },
                                                                        .onDone = [this] { filled(); }}));
                             },
                             Release::to(kSmallBottleHome[i], kReturnTime).then([this, i] {
                               popupOpen = false;
                               HintWobble::start(smallBottles[i]);
                             })});
  for (std::size_t i = 0; i < pieceTools.size(); ++i)
    pieceTools[i] =
        DragTool({pieces[i],
                  &pieceActive,
                  {},
                  HitArea::fresh(pieceSlots[i]),
                  [this, i] {
                    sparkleEffect->setPosition(kPieceSlotPos[i]);
                    pieces[i]->runAction(Sequence::create({MoveTo::create(kPieceFlight, kPieceSlotPos[i]),
                                                           MoveBy::create(kPieceHopTime, {0, kPieceHop}),
                                                           MoveBy::create(kPieceHopTime, {0, -kPieceHop}),
                                                           CallFunc::create([this] { onPiecePlaced(); })}));
                  },
                  Release::stay()});

  // Every task start but the stick choice sets the busy flag, so one touch starts at most one task.
  tasks.add({"hair", HitArea::fresh(trayButtons[0]), [this] { return !hairPopupOpening && !combReady; },
             [this] { openHair(); }, true});
  tasks.add({"comb", HitArea::fresh(comb), [this] { return !combActive && !combDone && combReady; },
             [this] { takeComb(); }, true});
  tasks.add({"teeth", HitArea::fresh(trayButtons[1]),
             [this] { return !teethPopupOpening && !brushReady && combDone; }, [this] { openTeeth(); },
             true});
  tasks.add({"brush", HitArea::fresh(brush), [this] { return !brushActive && !brushDone && brushReady; },
             [this] { takeBrush(); }, true});
  tasks.add({"medicine", HitArea::fresh(trayButtons[2]),
             [this] { return !bottlesPopupOpening && !bottlesReady && brushDone; }, [this] { openBottles(); },
             true});
  for (int i = 0; i < 2; ++i)
    tasks.add({"small bottle", HitArea::kept(&smallBottleBoxes[static_cast<std::size_t>(i)]),
               [this] { return !pourActive && !bottleFilled && bottlesReady; },
               [this, i] { takeSmallBottle(i); }, true});
  tasks.add({"dose", HitArea::fresh(bigBottle), [this] { return !doseActive && !doseDone && bottleFilled; },
             [this] { giveDose(); }, true});
  tasks.add({"stick", HitArea::fresh(trayButtons[3]),
             [this] { return !stickPopupOpening && !sticksReady && doseDone; }, [this] { openSticks(); },
             true});
  for (int i = 0; i < 3; ++i)
    tasks.add({"stick choice", HitArea::kept(&stickBoxes[static_cast<std::size_t>(i)]),
               [this] { return !stickChosen && sticksReady; }, [this, i] { chooseStick(i); }, false});
  tasks.add({"bag", HitArea::fresh(trayButtons[4]),
             [this] { return !bagPopupOpening && !piecesReady && stickChosen; }, [this] { openBag(); },
             true});
  for (int i = 0; i < 3; ++i)
    tasks.add({"piece", HitArea::fresh(pieces[static_cast<std::size_t>(i)]),
               [this] { return !pieceActive && !bagDone && piecesReady; }, [this, i] { takePiece(i); },
               true});
}

void Scene_WakeUp::touchBegan(Vec2 p) { tasks.began(p); }

void Scene_WakeUp::touchMoved(Vec2 p) {
  if (combActive) {
    combTool.moved(p);
    rubHair(p);
  }
  if (brushActive) {
    brushTool.moved(p);
    rubTeeth(p);
  }
  if (pourActive) pourTools[static_cast<std::size_t>(dragIndex)].moved(p);
  if (pieceActive) pieceTools[static_cast<std::size_t>(dragIndex)].moved(p);
}

void Scene_WakeUp::touchEnded(Vec2) {
  // A released brush or piece stays taken where it was let go.
  if (pourActive) pourTools[static_cast<std::size_t>(dragIndex)].released();
  if (combActive) combTool.released();
}

void Scene_WakeUp::award() {
  // Added in the store, so coins credited since the level opened are kept.
  coins = engine().store().addInteger(kKeyCoin, kAward);
  MyClass::coins(flyingCoin, coinLabel, coins);
}

void Scene_WakeUp::openHair() {
  hairPopupOpening = true;
  // A tool still sliding in stops where it is.
  HintWobble::take(trayButtons[0]);
  // One call-back object ends both pop-ins, so it runs twice (and starts the wobble twice).
  auto ready = CallFunc::create([this] {
    playSoundEffect(kPop);
    comb->setVisible(true);
    popupOpen = false;
    hairPopupOpening = false;
    combReady = true;
    HintWobble::start(comb);
  });
  PopIn::endingWith(ready, {{popupBackdrop, PopIn::longShape()}, {characterPopup, PopIn::longShape()}});
}

void Scene_WakeUp::takeComb() {
  combTool.pickUp();
  comb->setVisible(true);
  HintWobble::take(comb);
  hairsEffect->resetSystem();
}

void Scene_WakeUp::rubHair(Vec2 p) {
  if (!neatHairs->boundingBox().contains(p)) return;
  sparkleEffect->setPosition(kCentre);
  rubbing.count();
  neatRub.step();
  messyRub.step();
  if (!neatRub.reached() || !messyRub.reached()) return;
  neatRub.snap();
  messyRub.snap();
  hairsEffect->stopSystem();
  combActive = false;
  popupOpen = false;
  combDone = true;
  MyClass::Sparking(sparkleEffect, kTaskDoneVoices);
  comb->runAction(Sequence::create(
      {MoveTo::create(kToolPutAwayTime, kToolPutAway), CallFunc::create([this] { hairFinish(); })}));
}

void Scene_WakeUp::hairFinish() {
  Animations::changetexture(characterHair, kTidyHair);
  playSoundEffect(kPop);
  comb->setVisible(false);
  neatHairs->setVisible(false);
  // The award ends both pop-outs and so pays twice.
  PopIn::endingWith(CallFunc::create([this] { award(); }),
                    {{popupBackdrop, PopIn::out()}, {characterPopup, PopIn::out()}});
}

void Scene_WakeUp::openTeeth() {
  teethPopupOpening = true;
  HintWobble::take(trayButtons[1]);
  neatHairs->setVisible(true);
  yellowTeeth->setVisible(true);
  // Runs at the end of the short backdrop pop-in and again at the end of the close-up's.
  auto ready = CallFunc::create([this] {
    playSoundEffect(kPop);
    brush->setVisible(true);
    popupOpen = false;
    teethPopupOpening = false;
    brushReady = true;
  });
  PopIn::endingWith(ready, {{popupBackdrop, PopIn::backdrop()}, {characterPopup, PopIn::longShape()}});
}

void Scene_WakeUp::takeBrush() {
  brushTool.pickUp();
  brush->setVisible(true);
  HintWobble::take(brush);
}

void Scene_WakeUp::rubTeeth(Vec2 p) {
  if (!yellowTeeth->boundingBox().contains(p)) return;
  sparkleEffect->setPosition(kCentre);
  rubbing.count();
  stainRub.step();
  if (!stainRub.reached()) return;
  stainRub.snap();
  brushActive = false;
  popupOpen = false;
  brushDone = true;
  MyClass::Sparking(sparkleEffect, kTaskDoneVoices);
  brush->runAction(Sequence::create(
      {MoveTo::create(kToolPutAwayTime, kToolPutAway), CallFunc::create([this] { teethFinish(); })}));
}

void Scene_WakeUp::teethFinish() {
  Animations::changetexture(characterHair, kTidyHair);
  playSoundEffect(kPop);
  brush->setVisible(false);
  yellowTeeth->setVisible(false);
  neatHairs->setVisible(false);
  PopIn::endingWith(CallFunc::create([this] { award(); }),
                    {{popupBackdrop, PopIn::out()}, {characterPopup, PopIn::out()}});
}

void Scene_WakeUp::openBottles() {
  bottlesPopupOpening = true;
  HintWobble::take(trayButtons[2]);
  auto ready = CallFunc::create([this] {
    playSoundEffect(kPop);
    bigBottle->setVisible(true);
    popupOpen = false;
    bottlesPopupOpening = false;
    bottlesReady = true;
    for (Sprite* b : smallBottles) b->setVisible(true);
  });
  PopIn::endingWith(ready, {{popupBackdrop, PopIn::backdrop()}, {bottlesPopup, PopIn::shortShape()}});
}

void Scene_WakeUp::takeSmallBottle(int i) {
  dragIndex = i;
  DragTool& tool = pourTools[static_cast<std::size_t>(i)];
  tool.pickUp();
  tool.tool()->setVisible(true);
  HintWobble::take(tool.tool());
}

void Scene_WakeUp::drop() {
  playSoundEffect(kDropSound);
  Sprite* d = drops[static_cast<std::size_t>(dragIndex)];
  d->setVisible(true);
  d->runAction(MoveBy::create(kDropFallTime, kDropFall));
}

void Scene_WakeUp::filled() {
  award();
  playSoundEffect(kPop);
  for (Sprite* b : smallBottles) b->setVisible(false);
  for (Sprite* d : drops) d->setVisible(false);
  auto wobble = CallFunc::create([this] {
    popupOpen = false;
    bottleFilled = true;
    pourActive = false;
    HintWobble::start(bigBottle);
  });
  PopIn::endingWith(wobble, {{popupBackdrop, PopIn::out()}, {bottlesPopup, PopIn::out()}});
}

void Scene_WakeUp::giveDose() {
  doseActive = true;
  HintWobble::take(bigBottle);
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

void Scene_WakeUp::doseDoneCallback() {
  MyClass::Sparking(sparkleEffect, kSparkleVoices);
  bigBottle->setVisible(false);
  popupOpen = false;
  doseActive = false;
  doseDone = true;
}

void Scene_WakeUp::openSticks() {
  stickPopupOpening = true;
  HintWobble::take(trayButtons[3]);
  auto ready = CallFunc::create([this] {
    playSoundEffect(kPop);
    popupOpen = false;
    stickPopupOpening = false;
    sticksReady = true;
    for (std::size_t i = 0; i < sticks.size(); ++i) {
      sticks[i]->setVisible(true);
      stickBoxes[i] = sticks[i]->boundingBox();
    }
  });
  PopIn::endingWith(ready, {{popupBackdrop, PopIn::backdrop()}, {stickPopup, PopIn::shortShape()}});
}

void Scene_WakeUp::chooseStick(int i) {
  chosenStick->setVisible(true);
  Animations::changetexture(chosenStick, kSticks + std::to_string(i + 1) + ".png");
  MyClass::Sparking(sparkleEffect, kSparkleVoices);
  // No flag is set: a second stick within the wait shows instead and closes the popup once more.
  stickPopup->runAction(Sequence::create(
      {DelayTime::create(kStickClosing), CallFunc::create([this] { stickChosenCallback(); })}));
}

void Scene_WakeUp::stickChosenCallback() {
  playSoundEffect(kPop);
  popupOpen = false;
  stickChosen = true;
  for (Sprite* s : sticks) s->setVisible(false);
  chosenStick->setVisible(false);
  popupBackdrop->runAction(PopIn::out());
  stickPopup->runAction(PopIn::out());
}

void Scene_WakeUp::openBag() {
  bagPopupOpening = true;
  HintWobble::take(trayButtons[4]);
  PopIn::endingWith(CallFunc::create([this] { piecesReadyCallback(); }),
                    {{popupBackdrop, PopIn::backdrop()}, {bagPopup, PopIn::shortShape()}});
}

void Scene_WakeUp::piecesReadyCallback() {
  playSoundEffect(kPop);
  popupOpen = false;
  bagPopupOpening = false;
  piecesReady = true;
  for (Sprite* p : pieces) p->setVisible(true);
  for (Sprite* s : pieceSlots) s->setOpacity(kOutlineOpacity);
}

void Scene_WakeUp::takePiece(int i) {
  dragIndex = i;
  DragTool& tool = pieceTools[static_cast<std::size_t>(i)];
  tool.pickUp();
  HintWobble::take(tool.tool());
}

void Scene_WakeUp::onPiecePlaced() {
  popupOpen = false;
  piecePlaced[static_cast<std::size_t>(dragIndex)] = true;
  MyClass::Sparking(sparkleEffect, kSparkleVoices);
  for (bool placed : piecePlaced)
    if (!placed) return;
  pieceActive = false;
  popupOpen = false;
  bagDone = true;
  award();
  runAction(Sequence::create({DelayTime::create(kBagClear), CallFunc::create([this] {
                                for (Sprite* s : pieceSlots) s->setVisible(false);
                                for (Sprite* p : pieces) p->setVisible(false);
                              })}));
  popupBackdrop->runAction(
      Sequence::create({DelayTime::create(kBagClose), PopIn::out(), DelayTime::create(kDoneButtonWait),
                        CallFunc::create([this] { doneButton->setVisible(true); })}));
  bagPopup->runAction(Sequence::create({DelayTime::create(kBagClose), PopIn::out()}));
}
