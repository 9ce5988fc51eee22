/*
 * Runs a mixing game as a chain of five stages: oil, test tube, mint, clove and spoon. init()
 * creates the nodes, then the stages that refer to them, and passes touches to stages_, which
 * decides whether a touch takes an item. A drop in the bowl or a tap on the spoon starts a timed
 * action sequence, and callbacks within it finish the stage and pay for it, the payment coming
 * back through award(). Each stage names the one before it as its condition, so a sequence that
 * never reached finish() would block the rest. The hint reads the same stages to choose its target
 * and its spoken line.
 */
#include "scenes/minigames/Scene_ToothPaste.h"

#include <functional>
#include <initializer_list>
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
#include "engine/core/Rect.h"
#include "engine/input/TouchListener.h"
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
// Not the bottle's own resting place, which is kOilRest, 140 higher: a tube or clove dropped
// outside the bowl goes here, and so does the spoon when its turn comes.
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
// Steps times step size must make 100, a full bar: 10 x 10 fills the incoming stream and empties
// the outgoing one, each in 10 x 0.05 = 0.5 s.
constexpr int kStreamSteps = 10;
constexpr int kStreamStep = 10;
constexpr double kStreamStepTime = 0.05;
constexpr double kFillDelay = 0.5;
constexpr double kFillTime = 2.0;
// Covers kFillTime: the bowl's scaling runs on another node and the pour does not wait for it, so
// a shorter value would end the stream before the bowl is full.
constexpr double kPourTime = 2.0;
const Vec2 kPourAway{-820, 508};
constexpr double kLeanDelay = 1.0;
constexpr double kLeanTime = 2.0;
constexpr double kLeanAngle = 65;
const Vec2 kLeanShift{20, 0};
constexpr int kSparkleVoices = 5;

// Flavours.
const Vec2 kMintAbove{0, 50};
// Above the bowl's centre at {320, 368}: the clove stops at {320, 438}, then settles at {320,
// 398}, 30 higher than the mint does.
const Vec2 kCloveAbove{0, 70};
const Vec2 kCloveRest{0, 30};
constexpr double kFlavourFall = 1.0;
constexpr double kFlavourSettle = 0.5;
constexpr double kFlavourScale = 0.5;
// Between the bowl's back at 1 and its front at 31, so the front covers the lower part of what has
// dropped in.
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

// The hint follows the oil bottle while it is still coming in from beyond the canvas's edge.
constexpr Rect kHintReach{-10000, -10000, 20000, 20000};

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

// The two moves cancel out, so the node returns to its place every 0.6 s and never drifts.
ActionPtr bob() {
  return RepeatForever::create(
      Sequence::create({MoveBy::create(0.3, {10, 0}), MoveBy::create(0.3, {-10, 0})}));
}

// Makes one half of a pour. The incoming stream is anchored at the top and grows downwards from 0;
// the outgoing one starts full but hidden, anchored at the bottom, so its upper end drains away
// first.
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

  // Read before buildScreen(), which prints the number on the coin label.
  coins_ = engine().store().getInteger(kKeyCoin, 0);
  TouchListener touch;
  // Only a touch the stages acted on counts as progress for the hint; a tap on empty space does
  // not. The touch is claimed either way, so its moves and release follow.
  touch.onBegan = [this](const Touch& t) {
    stages_.began(t.getLocation());
    if (stages_.lastActed()) hint_.progress();
    return true;
  };
  touch.onMoved = [this](const Touch& t) { stages_.moved(t.getLocation()); };
  touch.onEnded = [this](const Touch&) { stages_.released(); };
  // A touch taken away mid-drag lets go of the item as a lifted finger would.
  touch.onCancelled = [this] { stages_.released(); };
  engine().input().addTouchListener(this, std::move(touch));
  engine().input().addKeyListener(this, [this](KeyCode k) {
    if (k == KeyCode::Back) onKeyReleased();
  });

  // The order matters: buildStages() copies the node pointers that buildScreen() fills in, and
  // would otherwise store nulls.
  buildScreen();
  buildStages();
  StuckHint::Settings hinting;
  hinting.line = [this] { return nextLine(); };
  hint_.attach(
      this, [this] { return leadsOn(); }, hinting);

  // The way in takes 0.6 + 0.5 + 0.1 + 0.1 = 1.3 s. The hop is undone by its negative, leaving the
  // bottle exactly on kOilRest.
  oilBottle_->runAction(Sequence::create(
      {DelayTime::create(kIntroDelay), MoveTo::create(kIntroMove, kOilRest),
       MoveBy::create(kIntroHopTime, kIntroHop), MoveBy::create(kIntroHopTime, -kIntroHop)}));
  speakInstruction(*this, kInstruction, kInstructionDelay);
  return true;
}

void Scene_ToothPaste::buildScreen() {
  buildElements(this, {
                          {kBackground, kCanvasCentre, 0},
                          {kPanel, kCanvasCentre, 1, {true, kPanelScale}},
                          {"stp_bowl_back.png", kBowl, 1, kShown, &bowlBack_},
                          {"stp_bowl_front.png", kBowl, 31, kShown, &bowlFront_},
                          {"stp_oil.png", kOilStart, 34, {true, 1, 255, {1, 1}}, &oilBottle_},
                          {"stp_oil_bowl.png", kBowl, 30, kScaledOut, &oilInBowl_},
                      });
  oilStreamIn_ = stream(this, kOilStream, false);
  oilStreamOut_ = stream(this, kOilStream, true);
  buildElements(this, {
                          {"stp_mint.png", kMintStart, 34, kShown, &mint_},
                          {"stp_testTube.png", kTubeStart, 31, kShown, &testTube_},
                      });
  flourStreamIn_ = stream(this, kFlourStream, false);
  flourStreamOut_ = stream(this, kFlourStream, true);
  buildElements(this, {
                          {"stp_fluid_bowl.png", kBowl, 30, kScaledOut, &fluidInBowl_},
                          {"stp_spoon.png", kSpoonStart, 30, kShown, &spoon_},
                          {"stp_mixture_1.png", kBowl, 30, kClear, &mixture_},
                          {"stp_bowl.png", kBowl, 6, kHidden, &finishedBowl_},
                          {"stp_clove.png", kCloveStart, 34, kShown, &clove_},
                      });
  sparkleEffect_ = add(ParticleSystem::create(kSparkle), kSparkleZ);
  sparkleEffect_->setPosition(kBowl);
  // Kept silent until a pour sets it off through MyClass::Sparking().
  sparkleEffect_->stopSystem();
  buildElements(this, {
                          {"c_coin.png", kCounterPos, kFlyingCoinZ, kHidden, &flyingCoin_},
                          {kCoinCounter, kCounterPos, kCounterZ, kShown, &coinCounter_},
                      });
  coinLabel_ = add(Label::create(std::to_string(coins_), kFontDalelands, kLabelSize), kCounterZ);
  coinLabel_->setColor(kBlack);
  coinLabel_->setPosition(kLabelPos);

  auto* menu = add(Menu::create(), kDoneMenuZ);
  doneButton_ = menu->addItem(
      MenuItemImage::create(kDone[0], kDone[1], [this](Node* sender) { MenuCloseCallback(sender); }));
  doneButton_->setPosition(kDonePos);
  // Visibility also serves as state: leadsOn() points at the button only while it shows. The
  // bobbing starts once here, so stir() has only to reveal it.
  doneButton_->setVisible(false);
  doneButton_->runAction(bob());

  for (auto [node, name] : {std::pair<Node*, const char*>{oilBottle_, "oilBottle"},
                            {testTube_, "testTube"},
                            {mint_, "mint"},
                            {clove_, "clove"},
                            {spoon_, "spoon"},
                            {bowlFront_, "bowlFront"},
                            {finishedBowl_, "finishedBowl"},
                            {coinLabel_, "coinLabel"},
                            {doneButton_, "doneButton"}})
    node->setName(name);
}

// Strictly in order, each open from the start and taking touches once the one before is done: the
// four items are taken up (with the click) and dragged into the bowl, then the spoon is tapped to stir.
void Scene_ToothPaste::buildStages() {
  const HitArea bowl = HitArea::fresh(bowlFront_);
  // Runs after a dropped item has travelled back, not at the moment of release.
  auto freed = [this] { stages_.free(); };
  struct Carried {
    const char* name;
    Sprite* item;
    // Where the item sits against the finger.
    Vec2 offset;
    std::function<void()> intoBowl;
    Release release;
    // Where to store the new stage. The step members are still null while this table is built, so
    // the intoBowl lambdas capture this and read them only when the item is dropped.
    Stage** step;
    const char* line;
  };
  const Carried carried[] = {
      {"oil",
       oilBottle_,
       {},
       [this] {
         pourSequence({oilBottle_, kOilPourAt, "m_pouring.mp3", oilStreamIn_, oilStreamOut_, &oilStreamLevel_,
                       oilInBowl_, oilStep_, testTube_});
       },
       Release::to(kOilRest, kReturnTime).then(freed),
       &oilStep_,
       kOilLine},
      {"test tube", testTube_, kTubeOffset,
       [this] {
         pourSequence({testTube_, kTubePourAt, "m_flour.mp3", flourStreamIn_, flourStreamOut_,
                       &flourStreamLevel_, fluidInBowl_, tubeStep_, mint_});
       },
       Release::to(kOilBase, kReturnTime).then(freed), &tubeStep_, kTubeLine},
      // Let go outside the bowl, the mint goes back where it was taken and the game is free again.
      {"mint", mint_, kFlavourOffset,
       [this] {
         flavourDrop({mint_, kBowl + kMintAbove, kBowl}, CallFunc::create([this] {
                       // The clove's stage waits on this one, so it is opened before the clove
                       // starts to wobble.
                       mintStep_->finish();
                       HintWobble::start(clove_);
                       mintStep_->pay();
                       mint_->setLocalZOrder(kInBowlZ);
                     }));
       },
       Release::toPickUp(kReturnTime).then(freed), &mintStep_, kMintLine},
      {"clove", clove_, kFlavourOffset,
       [this] {
         flavourDrop({clove_, kBowl + kCloveAbove, kBowl + kCloveRest}, CallFunc::create([this] {
                       // Coins come at once, but the stage finishes 2 s later (1 s wait, 1 s
                       // move), when the spoon has arrived. The spoon's stage depends on it, so
                       // the spoon cannot be taken while still on its way.
                       cloveStep_->pay();
                       clove_->setLocalZOrder(kInBowlZ);
                       // The spoon waits beyond the right edge until now; this brings it within
                       // reach.
                       spoon_->runAction(Sequence::create(
                           {DelayTime::create(kSpoonWait), MoveTo::create(kSpoonMove, kOilBase),
                            CallFunc::create([this] { cloveStep_->finish(); })}));
                     }));
       },
       Release::to(kOilBase, kReturnTime).then(freed), &cloveStep_, kCloveLine},
  };
  // Null for the oil, which waits for nothing; each later stage gets the one added before it.
  const Stage* after = nullptr;
  for (const Carried& c : carried) {
    // Taking an item ends its hint wobble, and the oil bottle's way in: it may be taken still coming in.
    *c.step = &stages_.add({.name = c.name,
                            .line = c.line,
                            .takes = {{.name = c.name,
                                       .where = HitArea::fresh(c.item),
                                       .action = [item = c.item] { HintWobble::take(item); },
                                       .carryTo = [this] { return static_cast<const Node*>(bowlFront_); },
                                       .drag = DragTool::Settings{.tool = c.item,
                                                                  .offset = c.offset,
                                                                  .target = bowl,
                                                                  .onTarget = c.intoBowl,
                                                                  .release = c.release}}},
                            .pays = kCoinsPerStep,
                            .openAtStart = true,
                            .after = after});
    after = *c.step;
  }
  // A tap is enough here, so there is no drag tool or target; spoonIn() moves the spoon by itself.
  stirStep_ = &stages_.add(
      {.name = "spoon",
       .line = kSpoonLine,
       .takes = {{.name = "spoon", .where = HitArea::fresh(spoon_), .action = [this] { spoonIn(); }}},
       .pays = kCoinsPerStep,
       .openAtStart = true,
       .after = cloveStep_});
}

// The line of the step the hand points at: a carried item's own, the next one's, then the done button's.
const char* Scene_ToothPaste::nextLine() const {
  // Uses the same lead as leadsOn(), so voice and hand agree; change the two together.
  if (auto next = stages_.lead(kHintReach)) return next->line;
  return kDoneLine;
}

std::optional<Vec2> Scene_ToothPaste::leadsOn() const {
  // Tested before busy(), so that a drag in progress still gets its destination. While carrying,
  // the answer is the lead's to, otherwise its at.
  if (stages_.carrying()) {
    const std::optional<Lead> carried = stages_.lead(kHintReach);
    return carried ? std::optional(carried->to) : std::nullopt;
  }
  // No pointing while an animation plays or once the player is leaving by either route.
  if (busy() || donePressed_ || backKeyLatch_) return std::nullopt;
  if (auto next = stages_.lead(kHintReach)) return next->at;
  if (stirStep_->done() && doneButton_->isVisible()) return StuckHint::centreOf(doneButton_);
  return std::nullopt;
}

// Timeline from the drop: in place and tilted at 0.8 s, shaken until 1.4, stream full at 1.9, bowl
// filling from 2.4 to 4.4, stream gone at 4.9, upright at 5.2, off screen at 5.7. Only then does
// the stage finish and pay.
void Scene_ToothPaste::pourSequence(const Pour& pour) {
  // Changes the level by delta, then waits, ten times over. Both streams share one level: the
  // first takes it from 0 to 100, the second from 100 back to 0. The pointer must outlive the
  // action, hence a member and not a local.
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
        // Both bars stand at 100 here, so the swap does not show. The lambda holds its own copy of
        // pour, since the caller's temporary is long gone by now.
        pour.streamIn->setVisible(false);
        pour.streamOut->setVisible(true);
        MyClass::Sparking(sparkleEffect_, kSparkleVoices);
      }),
      streamStep(pour.streamOut, pour.level, -kStreamStep),
      RotateTo::create(kTiltTime, 0),
      MoveTo::create(kPourMove, kPourAway),
      CallFunc::create([pour] {
        // Finishing comes first because the next item's stage waits on it; that item then wobbles
        // to invite the child.
        pour.stage->finish();
        HintWobble::start(pour.next);
        pour.stage->pay();
      }),
  }));
  // Runs beside the main sequence from 1.0 to 3.0 s, between the tilt to 45 and the turn back to
  // 0, so no two rotations overlap. The 20 sideways needs no undoing: the exit is an absolute
  // move.
  pour.item->runAction(Sequence::create(
      {DelayTime::create(kLeanDelay),
       Spawn::create({RotateTo::create(kLeanTime, kLeanAngle), MoveBy::create(kLeanTime, kLeanShift)})}));
}

// Takes 1.5 s in all, and end runs last, when the item is at rest. The full turn leaves its angle
// as it was.
void Scene_ToothPaste::flavourDrop(const Flavour& drop, const ActionPtr& end) {
  drop.item->runAction(Sequence::create({
      MoveTo::create(kFlavourFall, drop.above),
      CallFunc::create([] { playSoundEffect("m_flav.mp3"); }),
      Spawn::create({RotateBy::create(kFlavourSettle, 360), MoveTo::create(kFlavourSettle, drop.rest),
                     ScaleTo::create(kFlavourSettle, kFlavourScale)}),
      end,
  }));
}

void Scene_ToothPaste::spoonIn() {
  stirStep_->take();
  spoon_->runAction(
      Sequence::create({MoveTo::create(kSpoonMove, kSpoonOver), MoveTo::create(kSpoonMove, kSpoonIn),
                        CallFunc::create([this] { stir(); })}));
}

// Timeline: strokes until 2.7 s, rest until 3.7, spoon gone at 5.7, finished bowl and coins at
// 7.2, done button at 8.2.
void Scene_ToothPaste::stir() {
  playSoundEffect("m_machine.mp3");
  std::vector<ActionPtr> steps;
  // Odd count, starting left: five strokes left and four right leave the spoon 20 left of where it
  // began, at x 350. The next move is absolute, so the offset does not build up.
  for (int i = 0; i < kStirMoves; ++i)
    steps.push_back(MoveBy::create(kStirTime, {i % 2 == 0 ? -kStirStroke : kStirStroke, 0}));
  steps.push_back(DelayTime::create(kStirRest));
  steps.push_back(CallFunc::create([] { playSoundEffect("m_sparking.mp3"); }));
  steps.push_back(MoveTo::create(kSpoonMove, kCanvasCentre));
  steps.push_back(MoveTo::create(kSpoonMove, kSpoonAway));
  steps.push_back(DelayTime::create(kFinishWait));
  steps.push_back(CallFunc::create([this] {
    // Swapped within one callback, so the mixing bowl and the finished one are not seen together.
    finishedBowl_->setVisible(true);
    bowlFront_->setVisible(false);
    bowlBack_->setVisible(false);
    mixture_->setOpacity(0);
    stirStep_->pay();
  }));
  steps.push_back(DelayTime::create(kDoneWait));
  steps.push_back(CallFunc::create([this] {
    // leadsOn() needs both the visible button and the finished stage before it points here.
    doneButton_->setVisible(true);
    stirStep_->finish();
  }));
  spoon_->runAction(Sequence::create(std::move(steps)));
  // The 3 s blend ends before the spoon leaves at 3.7 s. The ingredients fade out over the same
  // time as the mixture fades in.
  mixture_->runAction(FadeIn::create(kBlendTime));
  for (Node* n : std::initializer_list<Node*>{fluidInBowl_, mint_, oilInBowl_, clove_})
    n->runAction(FadeOut::create(kBlendTime));
}

// After init() this is the only place that changes coins_, taking the new total from the store.
// All five stages together bring 5 x 3 = 15.
void Scene_ToothPaste::award(int coins) {
  // Added in the store, so coins credited since the game opened are kept.
  coins_ = engine().store().addInteger(kKeyCoin, coins);
  // The coin rises from the bowl, where it was earned.
  flyingCoin_->setPosition(kBowl);
  MyClass::coins(flyingCoin_, coinLabel_, coins_);
}

void Scene_ToothPaste::MenuCloseCallback(Node* sender) {
  // After the back key the way Home is taken; the button is not heard as well.
  if (sender != doneButton_ || backKeyLatch_) return;
  playSoundEffect("m_click.mp3");
  // The scene lives on until the pop takes effect, so the button is hidden, the stages held and
  // the flag set before asking for it.
  doneButton_->setVisible(false);
  stages_.hold();
  donePressed_ = true;
  engine().director().popScene();
}

void Scene_ToothPaste::onKeyReleased() {
  // The flag is read when the callback runs, so toHome() learns whether a pop has already been
  // requested.
  latchBackKey(*this, backKeyLatch_, [this] {
    playSoundEffect("m_click.mp3");
    PushedScreenExit::toHome(donePressed_);
  });
}
