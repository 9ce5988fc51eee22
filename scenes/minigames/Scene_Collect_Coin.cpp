#include "scenes/minigames/Scene_Collect_Coin.h"

#include <cmath>
#include <string>

#include "defs/Layout.h"
#include "defs/SceneFactory.h"
#include "effects/Animations.h"
#include "effects/latchBackKey.h"
#include "effects/playSoundEffect.h"
#include "effects/speakInstruction.h"
#include "engine/Engine.h"
#include "engine/action/Actions.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "platform/privateMessage.h"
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
constexpr double kBandOuter = 240;
constexpr double kBandInner = 50;
constexpr double kLanes[3] = {120, 320, 520};

// The stuck hint taps a lane low down, where a finger would, for the lowest coin that can still be
// reached in time.
constexpr double kHintLaneY = 380;
constexpr double kHintLaneFloor = 420;

constexpr double kTick = 0.2;
constexpr double kEndTick = 0.5;
constexpr double kReturnDelay = 0.1;
constexpr int kPercentPerCatch = 5;
constexpr int kFull = 100;
constexpr Vec2 kCatchShift{20, 10};

const char* const kPositionChange = "positionChange";
const char* const kFishCatcher = "fishCatcher";
const char* const kTimer = "timer";
const char* const kClick = "m_click.mp3";
const char* const kDrop = "m_drop.mp3";

}  // namespace

std::unique_ptr<Scene> Scene_Collect_Coin::createScene() {
  return createSceneWith<Scene_Collect_Coin>("Scene_Collect_Coin");
}

Vec2 Scene_Collect_Coin::coinStart(int i) const { return {coinRuns[i].lane, kCoinTop}; }
Vec2 Scene_Collect_Coin::coinEnd(int i) const { return {coinRuns[i].lane, kCoinBottom}; }

bool Scene_Collect_Coin::init() {
  if (!Layer::init()) return false;

  privateMessage("cacheSlot2");
  TouchListener touch;
  touch.onBegan = [this](const Touch& t) { return onTouchBegan(t); };
  touch.onMoved = [](const Touch&) {};
  touch.onEnded = [](const Touch&) {};
  engine().input().addTouchListener(this, std::move(touch));
  engine().input().addKeyListener(this, [this](KeyCode k) {
    if (k == KeyCode::Back) onKeyReleased();
  });

  add(Sprite::create(kBackground), 0)->setPosition(kCanvasCentre);
  add(Sprite::create(kGameBackground), 0)->setPosition(kCanvasCentre);
  add(Sprite::create(kForeground), kForegroundZ)->setPosition(kCanvasCentre);
  for (int i = 0; i < kCoinCount; ++i) {
    fallingCoins[i] = add(Sprite::create(kCoin), kCoinZ);
    fallingCoins[i]->setName("coin" + std::to_string(i));
    fallingCoins[i]->setPosition(coinStart(i));
    fallingCoins[i]->runAction(RepeatForever::create(RotateBy::create(kSpinTime, 360)));
  }
  buildCoinActions();
  pot = add(Sprite::create(kPot), 0);
  pot->setName("pot");
  pot->setPosition(kPotStart);

  add(Sprite::create(kBarBack), kBarBackZ)->setPosition(kBarBackPos);
  catchBar = add(ProgressTimer::create(kBar), kBarZ);
  catchBar->setName("catchBar");
  catchBar->setType(ProgressTimer::Type::Bar);
  catchBar->setAnchorPoint({0, 0});
  catchBar->setPosition(kBarPos);
  catchBar->setMidpoint({0, 0});
  catchBar->setBarChangeRate({1, 0});
  catchBar->setPercentage(0);

  title = add(Label::create(kTitle, kFontHobo, kTitleSize), kTitleZ);
  title->setName("title");
  title->setColor(kTitleColour);
  title->setPosition(kTitlePos);
  speakInstruction(*this, kTitleLine, kTitleLineDelay);

  auto* menu = add(Menu::create(), kDoneMenuZ);
  doneButton = menu->addItem(
      MenuItemImage::create(kDone[0], kDone[1], [this](Node* sender) { MenuCloseCallback(sender); }));
  doneButton->setName("doneButton");
  doneButton->setPosition(kDonePos);
  doneButton->setVisible(false);

  // Coins come to a lane by themselves, so six idle seconds count whether or not one is on its way.
  StuckHint::Settings hinting;
  hinting.idleWithoutTarget = true;
  hinting.line = [this] { return gameOver ? kDoneLine : kCatchLine; };
  hint.attach(
      this, [this] { return nextControl(); }, hinting);

  schedule([this](double dt) { positionChange(dt); }, kTick, kPositionChange);
  schedule([this](double dt) { fishCatcher(dt); }, kTick, kFishCatcher);
  return true;
}

void Scene_Collect_Coin::startRun(int i) { fallingCoins[i]->runAction(runActions[i]); }

// Made once: running a kept description again reuses its running copy, so the endless falls allocate
// nothing.
void Scene_Collect_Coin::buildCoinActions() {
  potSquash = Sequence::create(
      {ScaleTo::create(kPotSquashTime, kPotSquash, 1.0), ScaleTo::create(kPotSquashTime, 1.0, 1.0)});
  for (int i = 0; i < kCoinCount; ++i) {
    Sprite* coin = fallingCoins[i];
    const CoinRun& run = coinRuns[i];
    runActions[i] = Sequence::create({
        CallFunc::create([this, coin, i] { coin->setPosition(coinStart(i)); }),
        DelayTime::create(run.firstWait),
        MoveTo::create(run.fall, coinEnd(i)),
        CallFunc::create([this, coin, i] { coin->setPosition(coinStart(i)); }),
        DelayTime::create(run.secondWait),
        CallFunc::create([this, i] { coinRunning[i] = false; }),
    });
    returnActions[i] = Sequence::create({DelayTime::create(kReturnDelay), CallFunc::create([this, coin, i] {
                                           coin->setPosition(coinStart(i));
                                           coinRunning[i] = false;
                                         })});
  }
}

void Scene_Collect_Coin::positionChange(double) {
  for (int i = 0; i < kCoinCount; ++i) {
    if (coinRunning[i]) continue;
    coinRunning[i] = true;
    startRun(i);
  }
}

void Scene_Collect_Coin::catchCoin(int i) {
  caughtCoin = i;
  pot->runAction(potSquash);
  // The fall stops, and the spin with it: a coin caught once no longer turns.
  Sprite* coin = fallingCoins[i];
  coin->stopAllActions();
  coin->runAction(returnActions[i]);
  catchPercent += kPercentPerCatch;
  catchBar->setPercentage(catchPercent);
  playSoundEffect(kDrop);
  // Scheduling it again keeps the time it has gathered, so later catches do not put off the end.
  if (catchPercent >= kFull) schedule([this](double dt) { timer(dt); }, kEndTick, kTimer);
}

void Scene_Collect_Coin::fishCatcher(double) {
  const Rect potRect =
      Animations::rectSize(pot, static_cast<int>(kCatchShift.x), static_cast<int>(kCatchShift.y), 0, 0);
  for (int i = 0; i < kCoinCount; ++i) {
    Sprite* coin = fallingCoins[i];
    const Rect coinRect =
        Animations::rectSize(coin, static_cast<int>(kCatchShift.x), static_cast<int>(kCatchShift.y), 0, 0);
    if (coin->isVisible() && !gameOver && potRect.intersects(coinRect)) catchCoin(i);
  }
}

void Scene_Collect_Coin::timer(double) {
  unschedule(kPositionChange);
  unschedule(kFishCatcher);
  doneButton->setVisible(true);
  for (Sprite* coin : fallingCoins) coin->setVisible(false);
  gameOver = true;
}

bool Scene_Collect_Coin::onTouchBegan(const Touch& touch) {
  if (gameOver) return true;
  const double dx = touch.getLocation().x - kCentreX;
  int lane = -1;
  if (-kBandOuter < dx && dx < -kBandInner)
    lane = 0;
  else if (-kBandInner <= dx && dx < kBandInner)
    lane = 1;
  else if (kBandInner < dx && dx < kBandOuter)
    lane = 2;
  if (lane >= 0) {
    pot->runAction(MoveTo::create(kPotMoveTime, {kLanes[lane], kPotY}));
    hint.progress();
  }
  return true;
}

std::optional<Vec2> Scene_Collect_Coin::nextControl() const {
  if (donePressed || backKeyLatch) return std::nullopt;
  if (gameOver)
    return doneButton->isVisible() ? std::optional(StuckHint::centreOf(doneButton)) : std::nullopt;
  const Sprite* lowest = nullptr;
  for (const Sprite* coin : fallingCoins) {
    const double y = coin->position().y;
    if (!coin->isVisible() || y >= kCoinTop || y < kHintLaneFloor) continue;
    if (!lowest || y < lowest->position().y) lowest = coin;
  }
  if (!lowest || std::abs(lowest->position().x - pot->position().x) < 1) return std::nullopt;
  return Vec2{lowest->position().x, kHintLaneY};
}

void Scene_Collect_Coin::MenuCloseCallback(Node* sender) {
  // After the back key the way Home is taken; the button is not heard as well.
  if (sender != doneButton || backKeyLatch) return;
  playSoundEffect(kClick);
  doneButton->setVisible(false);
  donePressed = true;
  engine().director().popScene();
}

void Scene_Collect_Coin::onKeyReleased() {
  latchBackKey(*this, backKeyLatch, [this] {
    playSoundEffect(kClick);
    privateMessage("showSlot1");
    hint.suspend(true);  // the hand goes now: nothing of this screen runs after the next line
    stopAllActionsAndSchedulesInTree();
    PushedScreenExit::toHome(donePressed);
  });
}
