#include "scenes/minigames/Scene_ToothPaste.h"

#include <string>

#include "defs/Layout.h"
#include "defs/SceneFactory.h"
#include "defs/StoreKeys.h"
#include "effects/MyClass.h"
#include "effects/latchBackKey.h"
#include "effects/playSoundEffect.h"
#include "effects/speakInstruction.h"
#include "engine/Engine.h"
#include "engine/action/Actions.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "engine/services/KeyValueStore.h"
#include "scenes/levels/kit/ElementTable.h"
#include "scenes/levels/kit/HintWobble.h"
#include "scenes/levels/kit/PushedScreenExit.h"

using namespace eng;

namespace {

const Vec2 kBowl{320, 368};
const Vec2 kOilBase{170, 448};
const Vec2 kOilRest{170, 588};
const Vec2 kStreamPos{295, 468};
const Vec2 kOilStart{-530, 588};
const Vec2 kMintStart{520, 768};
const Vec2 kTubeStart{490, 648};
const Vec2 kCloveStart{170, 748};

// Elements.
const char* const kBackground = "sct_bg.jpg";
const char* const kPanel = "soh_bpop.png";
constexpr double kPanelScale = 1.2;
const char* const kOilStream = "stp_oil_falling.png";
const char* const kFlourStream = "stp_faling.png";
const char* const kSparkle = "p_done.plist";
const char* const kCoinCounter = "c_coin_menu.png";
const Vec2 kCounterPos{320, 1008};
const Vec2 kLabelPos{345, 1008};
constexpr double kLabelSize = 32;
const char* const kDone[2] = {"c_btn_next.png", "c_btn_next_p.png"};
const Vec2 kDonePos{520, 968};
constexpr int kDoneMenuZ = 50;
constexpr int kStreamZ = 30;
constexpr int kSparkleZ = 110;
// The counter sits above the panel, whose frame reaches over it, and the flying coin above both.
constexpr int kCounterZ = 40;
constexpr int kFlyingCoinZ = 41;

// The oil bottle comes in from the left.
constexpr double kIntroDelay = 0.6;
constexpr double kIntroMove = 0.5;
const Vec2 kIntroHop{20, 20};
constexpr double kIntroHopTime = 0.1;

// Dragging: where the item sits against the finger.
const Vec2 kTubeOffset{-40, -40};
const Vec2 kFlavourOffset{10, 40};
constexpr double kReturnTime = 0.5;

// Pouring.
const Vec2 kOilPourAt{310, 508};
const Vec2 kTubePourAt{225, 508};
constexpr double kPourMove = 0.5;
constexpr double kTiltTime = 0.3;
constexpr double kTiltAngle = 45;
const Vec2 kShake{10, 20};
constexpr double kShakeTime = 0.3;
constexpr int kStreamSteps = 10;
constexpr int kStreamStep = 10;
constexpr double kStreamStepTime = 0.05;
constexpr double kFillDelay = 0.5;
constexpr double kFillTime = 2.0;
constexpr double kPourTime = 2.0;
const Vec2 kPourAway{-820, 508};
constexpr double kLeanDelay = 1.0;
constexpr double kLeanTime = 2.0;
constexpr double kLeanAngle = 65;
const Vec2 kLeanShift{20, 0};
constexpr int kSparkleVoices = 5;

// Flavours.
const Vec2 kMintAbove{0, 50};
const Vec2 kCloveAbove{0, 70};
const Vec2 kCloveRest{0, 30};
constexpr double kFlavourFall = 1.0;
constexpr double kFlavourSettle = 0.5;
constexpr double kFlavourScale = 0.5;
constexpr int kInBowlZ = 30;
constexpr double kSpoonWait = 1.0;
constexpr double kSpoonMove = 1.0;

// Stirring.
const Vec2 kSpoonStart{1070, 548};
const Vec2 kSpoonOver{370, 468};
const Vec2 kSpoonIn{370, 428};
constexpr int kStirMoves = 9;
constexpr double kStirStroke = 20;
constexpr double kStirTime = 0.3;
constexpr double kBlendTime = 3.0;
constexpr double kStirRest = 1.0;
const Vec2 kSpoonAway{1570, 548};
constexpr double kFinishWait = 1.5;
constexpr double kDoneWait = 1.0;

constexpr int kCoinsPerStep = 3;

// Spoken while the screen slides in.
const char* const kInstruction = "m_say_toothpaste.mp3";
constexpr double kInstructionDelay = 0.5;
// What the stuck hint's first visit to each step says.
const char* const kOilLine = "m_say_oil.mp3";
const char* const kTubeLine = "m_say_tube.mp3";
const char* const kMintLine = "m_say_mint.mp3";
const char* const kCloveLine = "m_say_clove.mp3";
const char* const kSpoonLine = "m_say_spoon.mp3";
const char* const kDoneLine = "m_say_next.mp3";

ActionPtr bob() {
  return RepeatForever::create(
      Sequence::create({MoveBy::create(0.3, {10, 0}), MoveBy::create(0.3, {-10, 0})}));
}

ProgressTimer* stream(Node* layer, const char* file, bool out) {
  auto* s = layer->add(ProgressTimer::create(file), kStreamZ);
  s->setPosition(kStreamPos);
  s->setType(ProgressTimer::Type::Bar);
  s->setMidpoint(out ? Vec2{0, 0} : Vec2{1, 1});
  s->setBarChangeRate({0, 1});
  s->setPercentage(out ? 100 : 0);
  s->setVisible(!out);
  return s;
}

}  // namespace

std::unique_ptr<Scene> Scene_ToothPaste::createScene() {
  return createSceneWith<Scene_ToothPaste>("Scene_ToothPaste");
}

bool Scene_ToothPaste::init() {
  if (!Layer::init()) return false;

  coins = engine().store().getInteger(kKeyCoin, 0);
  TouchListener touch;
  touch.onBegan = [this](const Touch& t) { return onTouchBegan(t); };
  touch.onMoved = [this](const Touch& t) { onTouchMoved(t); };
  touch.onEnded = [this](const Touch& t) { onTouchEnded(t); };
  // A touch taken away mid-drag lets go of the item as a lifted finger would.
  touch.onCancelled = [this] { release(); };
  engine().input().addTouchListener(this, std::move(touch));
  engine().input().addKeyListener(this, [this](KeyCode k) {
    if (k == KeyCode::Back) onKeyReleased();
  });

  buildScreen();
  buildTouches();
  StuckHint::Settings hinting;
  hinting.line = [this] { return nextLine(); };
  hint.attach(
      this, [this] { return nextControl(); }, hinting);

  oilBottle->runAction(Sequence::create({DelayTime::create(kIntroDelay), MoveTo::create(kIntroMove, kOilRest),
                                         MoveBy::create(kIntroHopTime, kIntroHop),
                                         MoveBy::create(kIntroHopTime, -kIntroHop)}));
  speakInstruction(*this, kInstruction, kInstructionDelay);
  return true;
}

void Scene_ToothPaste::buildScreen() {
  buildElements(this, {
                          {kBackground, kCanvasCentre, 0},
                          {kPanel, kCanvasCentre, 1, {true, kPanelScale}},
                          {"stp_bowl_back.png", kBowl, 1, kShown, &bowlBack},
                          {"stp_bowl_front.png", kBowl, 31, kShown, &bowlFront},
                          {"stp_oil.png", kOilStart, 34, {true, 1, 255, {1, 1}}, &oilBottle},
                          {"stp_oil_bowl.png", kBowl, 30, kScaledOut, &oilInBowl},
                      });
  oilStreamIn = stream(this, kOilStream, false);
  oilStreamOut = stream(this, kOilStream, true);
  buildElements(this, {
                          {"stp_mint.png", kMintStart, 34, kShown, &mint},
                          {"stp_testTube.png", kTubeStart, 31, kShown, &testTube},
                      });
  flourStreamIn = stream(this, kFlourStream, false);
  flourStreamOut = stream(this, kFlourStream, true);
  buildElements(this, {
                          {"stp_fluid_bowl.png", kBowl, 30, kScaledOut, &fluidInBowl},
                          {"stp_spoon.png", kSpoonStart, 30, kShown, &spoon},
                          {"stp_mixture_1.png", kBowl, 30, kClear, &mixture},
                          {"stp_bowl.png", kBowl, 6, kHidden, &finishedBowl},
                          {"stp_clove.png", kCloveStart, 34, kShown, &clove},
                      });
  sparkleEffect = add(ParticleSystem::create(kSparkle), kSparkleZ);
  sparkleEffect->setPosition(kBowl);
  sparkleEffect->stopSystem();
  buildElements(this, {
                          {"c_coin.png", kCounterPos, kFlyingCoinZ, kHidden, &flyingCoin},
                          {kCoinCounter, kCounterPos, kCounterZ, kShown, &coinCounter},
                      });
  coinLabel = add(Label::create(std::to_string(coins), kFontDalelands, kLabelSize), kCounterZ);
  coinLabel->setColor(kBlack);
  coinLabel->setPosition(kLabelPos);

  auto* menu = add(Menu::create(), kDoneMenuZ);
  doneButton = menu->addItem(
      MenuItemImage::create(kDone[0], kDone[1], [this](Node* sender) { MenuCloseCallback(sender); }));
  doneButton->setPosition(kDonePos);
  doneButton->setVisible(false);
  doneButton->runAction(bob());

  for (auto [node, name] : {std::pair<Node*, const char*>{oilBottle, "oilBottle"},
                            {testTube, "testTube"},
                            {mint, "mint"},
                            {clove, "clove"},
                            {spoon, "spoon"},
                            {bowlFront, "bowlFront"},
                            {finishedBowl, "finishedBowl"},
                            {coinLabel, "coinLabel"},
                            {doneButton, "doneButton"}})
    node->setName(name);
}

void Scene_ToothPaste::buildTouches() {
  const HitArea bowlRect = HitArea::fresh(bowlFront);
  auto freed = [this] { busy = false; };
  oilDrag = DragTool({oilBottle,
                      &oilDragging,
                      {},
                      bowlRect,
                      [this] {
                        pourSequence({oilBottle, kOilPourAt, "m_pouring.mp3", oilStreamIn, oilStreamOut,
                                      &oilStreamLevel, oilInBowl, &oilDone, testTube});
                      },
                      Release::to(kOilRest, kReturnTime).then(freed)});
  tubeDrag = DragTool({testTube, &tubeDragging, kTubeOffset, bowlRect,
                       [this] {
                         pourSequence({testTube, kTubePourAt, "m_flour.mp3", flourStreamIn, flourStreamOut,
                                       &flourStreamLevel, fluidInBowl, &tubeDone, mint});
                       },
                       Release::to(kOilBase, kReturnTime).then(freed)});
  // Let go outside the bowl, the mint goes back where it was taken and the game is free again.
  mintDrag = DragTool({mint, &mintDragging, kFlavourOffset, bowlRect,
                       [this] {
                         flavourDrop({mint, kBowl + kMintAbove, kBowl}, CallFunc::create([this] {
                                       busy = false;
                                       mintDone = true;
                                       HintWobble::start(clove);
                                       award();
                                       mint->setLocalZOrder(kInBowlZ);
                                     }));
                       },
                       Release::toPickUp(kReturnTime).then(freed)});
  cloveDrag =
      DragTool({clove, &cloveDragging, kFlavourOffset, bowlRect,
                [this] {
                  flavourDrop({clove, kBowl + kCloveAbove, kBowl + kCloveRest}, CallFunc::create([this] {
                                award();
                                clove->setLocalZOrder(kInBowlZ);
                                spoon->runAction(Sequence::create({DelayTime::create(kSpoonWait),
                                                                   MoveTo::create(kSpoonMove, kOilBase),
                                                                   CallFunc::create([this] {
                                                                     busy = false;
                                                                     cloveDone = true;
                                                                   })}));
                              }));
                },
                Release::to(kOilBase, kReturnTime).then(freed)});

  // The bottle may be taken while it is still coming in: taking it ends the way in.
  touches.add({"oil", HitArea::fresh(oilBottle), [this] { return !oilDragging && !oilDone; },
               [this] {
                 oilBottle->stopAllActions();
                 oilDrag.pickUp();
               },
               true});
  touches.add({"test tube", HitArea::fresh(testTube),
               [this] { return !tubeDragging && !tubeDone && oilDone; },
               [this] {
                 HintWobble::take(testTube);
                 tubeDrag.pickUp();
               },
               true});
  touches.add({"mint", HitArea::fresh(mint), [this] { return !mintDragging && !mintDone && tubeDone; },
               [this] {
                 HintWobble::take(mint);
                 mintDrag.pickUp();
               },
               true});
  touches.add({"clove", HitArea::fresh(clove), [this] { return !cloveDragging && !cloveDone && mintDone; },
               [this] {
                 HintWobble::take(clove);
                 cloveDrag.pickUp();
               },
               true});
  touches.add({"spoon", HitArea::fresh(spoon), [this] { return !stirring && !stirDone && cloveDone; },
               [this] {
                 stirring = true;
                 spoon->runAction(Sequence::create({MoveTo::create(kSpoonMove, kSpoonOver),
                                                    MoveTo::create(kSpoonMove, kSpoonIn),
                                                    CallFunc::create([this] { stir(); })}));
               },
               true});
}

bool Scene_ToothPaste::onTouchBegan(const Touch& touch) {
  if (!touches.began(touch.getLocation()).empty()) hint.progress();
  return true;
}

// The line of the step nextControl() points at: a carried item's own, then the next one's.
const char* Scene_ToothPaste::nextLine() const {
  if (oilDragging || !oilDone) return kOilLine;
  if (tubeDragging || !tubeDone) return kTubeLine;
  if (mintDragging || !mintDone) return kMintLine;
  if (cloveDragging || !cloveDone) return kCloveLine;
  if (!stirDone) return kSpoonLine;
  return kDoneLine;
}

std::optional<Vec2> Scene_ToothPaste::nextControl() const {
  if (oilDragging || tubeDragging || mintDragging || cloveDragging) return StuckHint::centreOf(bowlFront);
  if (busy || donePressed || backKeyLatch) return std::nullopt;
  if (!oilDone) return StuckHint::centreOf(oilBottle);
  if (!tubeDone) return StuckHint::centreOf(testTube);
  if (!mintDone) return StuckHint::centreOf(mint);
  if (!cloveDone) return StuckHint::centreOf(clove);
  if (!stirring && !stirDone) return StuckHint::centreOf(spoon);
  if (stirDone && doneButton->isVisible()) return StuckHint::centreOf(doneButton);
  return std::nullopt;
}

void Scene_ToothPaste::onTouchMoved(const Touch& touch) {
  const Vec2 p = touch.getLocation();
  for (DragTool* d : {&oilDrag, &tubeDrag, &mintDrag, &cloveDrag}) d->moved(p);
}

void Scene_ToothPaste::onTouchEnded(const Touch&) { release(); }

void Scene_ToothPaste::release() {
  for (DragTool* d : {&oilDrag, &tubeDrag, &mintDrag, &cloveDrag}) d->released();
}

void Scene_ToothPaste::pourSequence(const Pour& pour) {
  auto streamStep = [](ProgressTimer* s, int* level, int delta) {
    return Repeat::create(Sequence::create({CallFunc::create([s, level, delta] {
                                              *level += delta;
                                              s->setPercentage(*level);
                                            }),
                                            DelayTime::create(kStreamStepTime)}),
                          kStreamSteps);
  };
  pour.item->runAction(Sequence::create({
      MoveTo::create(kPourMove, pour.tilt),
      RotateTo::create(kTiltTime, kTiltAngle),
      MoveBy::create(kShakeTime, kShake),
      MoveBy::create(kShakeTime, -kShake),
      CallFunc::create([sound = pour.sound] { playSoundEffect(sound); }),
      streamStep(pour.streamIn, pour.level, kStreamStep),
      DelayTime::create(kFillDelay),
      CallFunc::create([inBowl = pour.inBowl] { inBowl->runAction(ScaleTo::create(kFillTime, 1)); }),
      DelayTime::create(kPourTime),
      CallFunc::create([this, pour] {
        pour.streamIn->setVisible(false);
        pour.streamOut->setVisible(true);
        MyClass::Sparking(sparkleEffect, kSparkleVoices);
      }),
      streamStep(pour.streamOut, pour.level, -kStreamStep),
      RotateTo::create(kTiltTime, 0),
      MoveTo::create(kPourMove, kPourAway),
      CallFunc::create([this, pour] {
        *pour.done = true;
        busy = false;
        HintWobble::start(pour.next);
        award();
      }),
  }));
  pour.item->runAction(Sequence::create(
      {DelayTime::create(kLeanDelay),
       Spawn::create({RotateTo::create(kLeanTime, kLeanAngle), MoveBy::create(kLeanTime, kLeanShift)})}));
}

void Scene_ToothPaste::flavourDrop(const Flavour& drop, const ActionPtr& end) {
  drop.item->runAction(Sequence::create({
      MoveTo::create(kFlavourFall, drop.above),
      CallFunc::create([] { playSoundEffect("m_flav.mp3"); }),
      Spawn::create({RotateBy::create(kFlavourSettle, 360), MoveTo::create(kFlavourSettle, drop.rest),
                     ScaleTo::create(kFlavourSettle, kFlavourScale)}),
      end,
  }));
}

void Scene_ToothPaste::stir() {
  playSoundEffect("m_machine.mp3");
  std::vector<ActionPtr> steps;
  for (int i = 0; i < kStirMoves; ++i)
    steps.push_back(MoveBy::create(kStirTime, {i % 2 == 0 ? -kStirStroke : kStirStroke, 0}));
  steps.push_back(DelayTime::create(kStirRest));
  steps.push_back(CallFunc::create([] { playSoundEffect("m_sparking.mp3"); }));
  steps.push_back(MoveTo::create(kSpoonMove, kCanvasCentre));
  steps.push_back(MoveTo::create(kSpoonMove, kSpoonAway));
  steps.push_back(DelayTime::create(kFinishWait));
  steps.push_back(CallFunc::create([this] {
    finishedBowl->setVisible(true);
    bowlFront->setVisible(false);
    bowlBack->setVisible(false);
    mixture->setOpacity(0);
    award();
  }));
  steps.push_back(DelayTime::create(kDoneWait));
  steps.push_back(CallFunc::create([this] {
    doneButton->setVisible(true);
    busy = false;
    stirDone = true;
    stirring = false;
  }));
  spoon->runAction(Sequence::create(std::move(steps)));
  mixture->runAction(FadeIn::create(kBlendTime));
  for (Node* n : {static_cast<Node*>(fluidInBowl), static_cast<Node*>(mint), static_cast<Node*>(oilInBowl),
                  static_cast<Node*>(clove)})
    n->runAction(FadeOut::create(kBlendTime));
}

void Scene_ToothPaste::award() {
  // Added in the store, so coins credited since the game opened are kept.
  coins = engine().store().addInteger(kKeyCoin, kCoinsPerStep);
  // The coin rises from the bowl, where it was earned.
  flyingCoin->setPosition(kBowl);
  MyClass::coins(flyingCoin, coinLabel, coins);
}

void Scene_ToothPaste::MenuCloseCallback(Node* sender) {
  // After the back key the way Home is taken; the button is not heard as well.
  if (sender != doneButton || backKeyLatch) return;
  playSoundEffect("m_click.mp3");
  doneButton->setVisible(false);
  busy = true;
  donePressed = true;
  engine().director().popScene();
}

void Scene_ToothPaste::onKeyReleased() {
  latchBackKey(*this, backKeyLatch, [this] {
    playSoundEffect("m_click.mp3");
    PushedScreenExit::toHome(donePressed);
  });
}
