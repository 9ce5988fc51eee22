#include "scenes/minigames/Scene_Collect_Coin.h"

#include <array>
#include <cmath>
#include <string>

#include "defs/Layout.h"
#include "defs/SceneFactory.h"
#include "effects/Animations.h"
#include "effects/latchBackKey.h"
#include "effects/listenForTouches.h"
#include "effects/playSoundEffect.h"
#include "effects/speakInstruction.h"
#include "engine/Engine.h"
#include "engine/action/Actions.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "platform/privateMessage.h"
#include "scenes/levels/kit/ElementTable.h"
#include "scenes/levels/kit/PushedScreenExit.h"

using namespace eng;

namespace {

const char* const kBackground = "sct_bg.jpg";
const char* const kGameBackground = "scc_bg.png";
const char* const kForeground = "scc_bg1.png";
constexpr int kForegroundZ = 2;
const char* const kCoin = "scc_coin.png";
constexpr int kCoinZ = 1;
constexpr double kCoinTop = 1248;
constexpr double kCoinBottom = -152;
constexpr double kSpinTime = 0.5;

// One coin's endless cycle: wait, fall, back to the top, wait again.
struct CoinRun {
  double lane;
  double firstWait;
  double fall;
  double secondWait;
};
constexpr std::array<CoinRun, Scene_Collect_Coin::kCoinCount> kCoinRuns = {{
    {120, 1, 5, 10},
    {320, 4, 4, 5},
    {520, 8, 4, 8},
    {120, 20, 4, 10},
    {320, 13, 4, 13},
    {520, 30, 4, 15},
}};
const char* const kPot = "scc_pot.png";
const Vec2 kPotStart{320, 248};
constexpr double kPotY = 198;
constexpr double kPotMoveTime = 0.1;
constexpr double kPotSquash = 1.2;
constexpr double kPotSquashTime = 0.2;
const char* const kBarBack = "shs_bar_bg.png";
const Vec2 kBarBackPos{320, 1018};
constexpr int kBarBackZ = 6;
const char* const kBar = "shs_bar.png";
const Vec2 kBarPos{143, 1001};
constexpr int kBarZ = 5;
const char* const kDone[2] = {"c_btn_next.png", "c_btn_next_p.png"};
const Vec2 kDonePos{520, 948};
constexpr int kDoneMenuZ = 25;
const char* const kTitle = "Catch the coins!";
// Below the done button, which shows at the end over the top of the lanes.
const Vec2 kTitlePos{320, 830};
constexpr double kTitleSize = 36;
constexpr Color3B kTitleColour{91, 58, 82};
constexpr int kTitleZ = 3;
// The title, spoken while the screen slides in.
const char* const kTitleLine = "m_say_coins.mp3";
constexpr double kTitleLineDelay = 0.5;
// What the stuck hint's first visit says: catch the coins, then (the game over) tap the done button.
const char* const kCatchLine = kTitleLine;
const char* const kDoneLine = "m_say_next.mp3";

// Lane bands by distance from the canvas centre line.
constexpr double kCentreX = 320;
// Around kCentreX 320 the outer bands reach out to x 80 and x 560, and the centre band lies
// between 270 and 370. A touch beyond 80 or 560 picks no lane.
constexpr double kBandOuter = 240;
constexpr double kBandInner = 50;
constexpr double kLanes[3] = {120, 320, 520};

// The stuck hint taps a lane low down, where a finger would, for the lowest coin that can still be
// reached in time.
constexpr double kHintLaneY = 380;
// At 350 points a second a coin at this height needs about 0.6 seconds to come down to kPotY, well
// over the 0.1 seconds the pot takes to move.
constexpr double kHintLaneFloor = 420;

constexpr double kTick = 0.2;
constexpr double kEndTick = 0.5;
// Shorter than kTick, so a caught coin is normally back at the top before fishCatcher looks again
// and is not counted twice.
constexpr double kReturnDelay = 0.1;
constexpr int kPercentPerCatch = 5;
constexpr int kFull = 100;
constexpr Vec2 kCatchShift{20, 10};

const char* const kPositionChange = "positionChange";
const char* const kFishCatcher = "fishCatcher";
const char* const kTimer = "timer";
const char* const kClick = "m_click.mp3";
const char* const kDrop = "m_drop.mp3";

Vec2 coinStart(int i) { return {kCoinRuns[i].lane, kCoinTop}; }
Vec2 coinEnd(int i) { return {kCoinRuns[i].lane, kCoinBottom}; }

}  // namespace

std::unique_ptr<Scene> Scene_Collect_Coin::createScene() {
  return createSceneWith<Scene_Collect_Coin>("Scene_Collect_Coin");
}

bool Scene_Collect_Coin::init() {
  if (!Layer::init()) return false;

  privateMessage("cacheSlot2");
  listenForTouches(*this, [this](const Touch& t) { return onTouchBegan(t.getLocation()); });
  engine().input().addKeyListener(this, [this](KeyCode k) {
    if (k == KeyCode::Back) onKeyReleased();
  });

  buildElements(this, {
                          {kBackground, kCanvasCentre, 0},
                          {kGameBackground, kCanvasCentre, 0},
                          {kForeground, kCanvasCentre, kForegroundZ},
                      });
  for (int i = 0; i < kCoinCount; ++i) {
    Sprite* coin = add(Sprite::create(kCoin), kCoinZ);
    coin->setName("coin" + std::to_string(i));
    coin->setPosition(coinStart(i));
    coin->runAction(RepeatForever::create(RotateBy::create(kSpinTime, 360)));
    fallingCoins_[i] = coin;
  }
  buildCoinActions();
  buildElements(this, {{kPot, kPotStart, 0, kShown, &pot_}});
  pot_->setName("pot");

  buildElements(this, {{kBarBack, kBarBackPos, kBarBackZ}});
  catchBar_ = add(ProgressTimer::create(kBar), kBarZ);
  catchBar_->setName("catchBar");
  catchBar_->setType(ProgressTimer::Type::Bar);
  catchBar_->setAnchorPoint({0, 0});
  catchBar_->setPosition(kBarPos);
  catchBar_->setMidpoint({0, 0});
  catchBar_->setBarChangeRate({1, 0});
  catchBar_->setPercentage(0);

  Label* title = add(Label::create(kTitle, kFontHobo, kTitleSize), kTitleZ);
  title->setName("title");
  title->setColor(kTitleColour);
  title->setPosition(kTitlePos);
  speakInstruction(*this, kTitleLine, kTitleLineDelay);

  auto* menu = add(Menu::create(), kDoneMenuZ);
  doneButton_ = menu->addItem(
      MenuItemImage::create(kDone[0], kDone[1], [this](Node* sender) { MenuCloseCallback(sender); }));
  doneButton_->setName("doneButton");
  doneButton_->setPosition(kDonePos);
  doneButton_->setVisible(false);

  // Coins come to a lane by themselves, so six idle seconds count whether or not one is on its way.
  StuckHint::Settings hinting;
  hinting.idleWithoutTarget = true;
  hinting.line = [this] { return gameOver_ ? kDoneLine : kCatchLine; };
  hint_.attach(
      this, [this] { return leadsOn(); }, hinting);

  schedule([this](double) { positionChange(); }, kTick, kPositionChange);
  schedule([this](double) { fishCatcher(); }, kTick, kFishCatcher);
  return true;
}

void Scene_Collect_Coin::startRun(int i) { fallingCoins_[i]->runAction(runActions_[i]); }

// Made once: running a kept description again reuses its running copy, so the endless falls allocate
// nothing.
void Scene_Collect_Coin::buildCoinActions() {
  potSquash_ = Sequence::create(
      {ScaleTo::create(kPotSquashTime, kPotSquash, 1.0), ScaleTo::create(kPotSquashTime, 1.0, 1.0)});
  for (int i = 0; i < kCoinCount; ++i) {
    Sprite* coin = fallingCoins_[i];
    const CoinRun& run = kCoinRuns[i];
    runActions_[i] = Sequence::create({
        CallFunc::create([coin, i] { coin->setPosition(coinStart(i)); }),
        DelayTime::create(run.firstWait),
        MoveTo::create(run.fall, coinEnd(i)),
        CallFunc::create([coin, i] { coin->setPosition(coinStart(i)); }),
        DelayTime::create(run.secondWait),
        CallFunc::create([this, i] { coinRunning_[i] = false; }),
    });
    returnActions_[i] = Sequence::create({DelayTime::create(kReturnDelay), CallFunc::create([this, coin, i] {
                                            coin->setPosition(coinStart(i));
                                            coinRunning_[i] = false;
                                          })});
  }
}

void Scene_Collect_Coin::positionChange() {
  for (int i = 0; i < kCoinCount; ++i) {
    if (coinRunning_[i]) continue;
    coinRunning_[i] = true;
    startRun(i);
  }
}

void Scene_Collect_Coin::catchCoin(int i) {
  pot_->runAction(potSquash_);
  // The fall stops, and the spin with it: a coin caught once no longer turns.
  Sprite* coin = fallingCoins_[i];
  coin->stopAllActions();
  coin->runAction(returnActions_[i]);
  catchPercent_ += kPercentPerCatch;
  catchBar_->setPercentage(catchPercent_);
  playSoundEffect(kDrop);
  // Scheduling it again keeps the time it has gathered, so later catches do not put off the end.
  if (catchPercent_ >= kFull) schedule([this](double) { timer(); }, kEndTick, kTimer);
}

void Scene_Collect_Coin::fishCatcher() {
  const Rect potRect =
      Animations::rectSize(pot_, static_cast<int>(kCatchShift.x), static_cast<int>(kCatchShift.y), 0, 0);
  for (int i = 0; i < kCoinCount; ++i) {
    Sprite* coin = fallingCoins_[i];
    const Rect coinRect =
        Animations::rectSize(coin, static_cast<int>(kCatchShift.x), static_cast<int>(kCatchShift.y), 0, 0);
    if (coin->isVisible() && !gameOver_ && potRect.intersects(coinRect)) catchCoin(i);
  }
}

void Scene_Collect_Coin::timer() {
  unschedule(kPositionChange);
  unschedule(kFishCatcher);
  doneButton_->setVisible(true);
  for (Sprite* coin : fallingCoins_) coin->setVisible(false);
  gameOver_ = true;
}

bool Scene_Collect_Coin::onTouchBegan(Vec2 p) {
  if (gameOver_) return true;
  const double dx = p.x - kCentreX;
  int lane = -1;
  if (-kBandOuter < dx && dx < -kBandInner)
    lane = 0;
  else if (-kBandInner <= dx && dx < kBandInner)
    lane = 1;
  else if (kBandInner < dx && dx < kBandOuter)
    lane = 2;
  if (lane >= 0) {
    pot_->runAction(MoveTo::create(kPotMoveTime, {kLanes[lane], kPotY}));
    hint_.progress();
  }
  return true;
}

std::optional<Vec2> Scene_Collect_Coin::leadsOn() const {
  if (donePressed_ || backKeyLatch_) return std::nullopt;
  if (gameOver_)
    return doneButton_->isVisible() ? std::optional(StuckHint::centreOf(doneButton_)) : std::nullopt;
  const Sprite* lowest = nullptr;
  for (const Sprite* coin : fallingCoins_) {
    const double y = coin->position().y;
    if (!coin->isVisible() || y >= kCoinTop || y < kHintLaneFloor) continue;
    if (!lowest || y < lowest->position().y) lowest = coin;
  }
  if (!lowest || std::abs(lowest->position().x - pot_->position().x) < 1) return std::nullopt;
  return Vec2{lowest->position().x, kHintLaneY};
}

void Scene_Collect_Coin::MenuCloseCallback(Node* sender) {
  // After the back key the way Home is taken; the button is not heard as well.
  if (sender != doneButton_ || backKeyLatch_) return;
  playSoundEffect(kClick);
  doneButton_->setVisible(false);
  donePressed_ = true;
  engine().director().popScene();
}

void Scene_Collect_Coin::onKeyReleased() {
  latchBackKey(*this, backKeyLatch_, [this] {
    playSoundEffect(kClick);
    privateMessage("showSlot1");
    hint_.suspend(true);  // the hand goes now: nothing of this screen runs after the next line
    stopAllActionsAndSchedulesInTree();
    PushedScreenExit::toHome(donePressed_);
  });
}
