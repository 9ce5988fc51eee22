/*
 * Runs the parts of a level that do not depend on its theme, driven by its LevelConfig row. init()
 * builds the shared nodes around the level's own buildLevel(), then starts the tune, the spoken
 * line, the tray intro and the hint. Touches pass through the finger trail to the stages, and
 * those that act restart the hint's idle clock. The done button sets ending_, plays the tray outro
 * where there is a tray, and ends in completeLevel(), which sets completed_ and brings in the
 * popup. Both flags silence the hint.
 */
#include "scenes/levels/LevelSceneFrame.h"

#include <string>

#include "defs/Layout.h"
#include "defs/MusicState.h"
#include "defs/Screens.h"
#include "defs/StoreKeys.h"
#include "effects/MyClass.h"
#include "effects/latchBackKey.h"
#include "effects/playSoundEffect.h"
#include "effects/speakInstruction.h"
#include "engine/Engine.h"
#include "engine/action/Actions.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/services/KeyValueStore.h"
#include "platform/privateMessage.h"
#include "scenes/levels/kit/LandAndHop.h"

using namespace eng;

namespace {

const char* const kClick = "m_click.mp3";
const char* const kTrayKnock = "m_btn.mp3";
constexpr double kResultFade = 1.0;

// Level-complete popup: waits above the top edge until the level-complete moment drops it in.
const char* const kCompletePopup = "c_complete.png";
const Vec2 kCompletePopupPos{320, 1148};
constexpr int kPopupZ = 500;
// Pictures of one popup button and its index into kLayoutPos.
struct ResultButton {
  const char* normal;
  const char* pressed;
  int layoutEntry;
};
const ResultButton kHome{"c_home.png", "c_home_p.png", 8};
const ResultButton kRate{"c_rate_us.png", "c_rate_us_p.png", 9};
const ResultButton kPlayAgain{"c_play_again.png", "c_play_again_p.png", 10};
const ResultButton kNext{"c_next.png", "c_next_p.png", 11};
const ResultButton kMoreGames{"c_more_games.png", "c_more_games_p.png", 12};

// Done button.
const char* const kDone[2] = {"c_btn_next.png", "c_btn_next_p.png"};
constexpr int kDoneMenuZ = 55;
// Added and then subtracted, so the button ends each bob where it began.
const Vec2 kDoneBob{10, 0};
constexpr double kDoneBobTime = 0.3;

// Coin HUD and effects.
const char* const kFlyingCoin = "c_coin.png";
constexpr int kFlyingCoinZ = 51;
const char* const kCoinCounter = "c_coin_menu.png";
constexpr int kCoinCounterZ = 50;
const Vec2 kCoinLabelOffset{25, -2};
constexpr int kCoinLabelZ = 55;
constexpr double kCoinLabelSize = 32;
constexpr double kCoinPollInterval = 0.2;
const char* const kSparkleFile = "p_done.plist";
const char* const kFinalFile = "p_final_screen.plist";
const char* const kTouchFile = "p_touch.plist";
constexpr int kEffectZ = 50;

// Tray intro and outro.
constexpr double kStoryDelay = 1.0;
constexpr double kTrayWait = 0.5;
constexpr double kTrayMove = 0.4;
constexpr double kTrayStepGap = 0.3;
constexpr double kOutroSettle = 0.3;
constexpr double kHop = 30;

// What the level asks first is said as it has faded in.
constexpr double kLevelLineDelay = 1.0;

}  // namespace

// Keeps a reference to the row, not a copy, so the row must outlive the scene. The stages receive
// award() as their way to pay out coins.
LevelSceneFrame::LevelSceneFrame(const LevelConfig& config)
    : level(config), stages_([this](int coins) { award(coins); }) {}

LevelSceneFrame::~LevelSceneFrame() = default;

// The order matters: the dress-up and the stored coin total must exist before buildLevel(),
// because the level may use the one and call buildFrameEffects(), which prints the other.
bool LevelSceneFrame::init() {
  if (!Layer::init()) return false;
  if (level.cachesGameOverAd) privateMessage("cacheSlot3");

  // Its own listener rather than the shared one: a touch taken away by a pushed screen stops the trail.
  TouchListener listener;
  listener.onBegan = [this](const Touch& t) {
    startTrail(t.location);
    touchBegan(t.location);
    // Only a touch that started something leads on; one that missed leaves the hint's clock running.
    if (stages_.lastActed()) hint_.progress();
    return true;
  };
  listener.onMoved = [this](const Touch& t) {
    if (touchTrailOn_) touchEffect_->setPosition(t.location);
    if (stages_.carrying()) hint_.progress();
    stages_.moved(t.location);
  };
  listener.onEnded = [this](const Touch&) {
    if (touchTrailOn_) {
      touchEffect_->stopSystem();
      touchTrailOn_ = false;
    }
    // Letting a tool go is acting too: the idle time starts again.
    if (stages_.carrying()) hint_.progress();
    stages_.released();
  };
  listener.onCancelled = [this] {
    if (touchTrailOn_) touchEffect_->stopSystem();
    touchTrailOn_ = false;
  };
  engine().input().addTouchListener(this, std::move(listener));
  engine().input().addKeyListener(this, [this](KeyCode k) { onKeyReleased(k); });

  buildCompletePopup();
  // Receives the address of coins_, which is why it can be created before the total is loaded
  // below.
  if (isCoinLevel()) dressUp_ = std::make_unique<DressUp>(this, kPopupZ, stages_, &coins_);
  buildDoneButton();
  if (isCoinLevel()) {
    coins_ = engine().store().getInteger(kKeyCoin, 0);
    // Starts equal to the total, which is also the text the label is built with, so the first poll
    // rewrites nothing unless coins have come in.
    shownCoins_ = coins_;
    schedule([this](double dt) { coinCollect(dt); }, kCoinPollInterval, "coinCollect");
  }

  buildLevel();
  // Skipped when buildLevel() has already built them at its own point in the element order.
  if (!frameEffectsBuilt_) buildFrameEffects();

  switchTune(level.tune);
  speakInstruction(*this, level.line.file, kLevelLineDelay);

  if (level.tray)
    runAction(Sequence::create({DelayTime::create(kStoryDelay), CallFunc::create([this] { story(); })}));

  StuckHint::Settings hinting;
  // Asked while the level runs, so it tests dressUp_ first: that pointer stays null in levels
  // without coins.
  hinting.suspendWhile = [this] { return ending_ || completed_ || (dressUp_ && dressUp_->popupShown()); };
  hint_.attach(
      this, [this] { return leadsOn(); }, hinting);
  // A stage that opens is something new to do: the idle time starts afresh.
  stages_.onShown([this] { hint_.progress(); });
  return true;
}

// Picks what to point at, in order of urgency. A carried tool comes first, even while the stages
// are busy; otherwise busy means no lead. Then follow a visible done button, the next thing a
// stage wants, and last the dress-up's suggestion.
std::optional<Lead> LevelSceneFrame::lead() const {
  // The whole canvas, from (0, 0) to twice its centre; leads from the stages are asked for within
  // it.
  static constexpr Rect kReach{0, 0, kCanvasCentre.x * 2, kCanvasCentre.y * 2};
  auto tap = [](Vec2 at) { return Lead{Lead::Gesture::Tap, at, at}; };
  if (stages_.carrying()) return stages_.lead(kReach);
  if (busy()) return std::nullopt;
  if (doneButton->isVisible()) return tap(StuckHint::centreOf(doneButton));
  if (auto l = stages_.lead(kReach)) return l;
  if (auto at = dressUp_ ? dressUp_->leadsOn() : std::nullopt) return tap(*at);
  return std::nullopt;
}

// Reduces a lead to one point for the hint: where the gesture ends if a tool is already in hand,
// where it starts if not.
std::optional<Vec2> LevelSceneFrame::leadsOn() const {
  const auto l = lead();
  if (!l) return std::nullopt;
  return stages_.carrying() ? l->to : l->at;
}

std::optional<Lead> LevelSceneFrame::nextLead() const {
  if (finishedHere() || (dressUp_ && dressUp_->popupShown())) return std::nullopt;
  return lead();
}

// The buttons sit in a menu that is a child of the popup, so they stay hidden with it and travel
// with it when it drops in. They share one callback, levelComplete(), which tells them apart by
// the sender.
void LevelSceneFrame::buildCompletePopup() {
  completePopup_ = add(Sprite::create(kCompletePopup), kPopupZ);
  completePopup_->setPosition(kCompletePopupPos);
  completePopup_->setVisible(false);
  auto* menu = completePopup_->add(Menu::create(), kPopupZ);
  auto button = [&](const ResultButton& b) {
    auto* item = menu->addItem(
        MenuItemImage::create(b.normal, b.pressed, [this](Node* sender) { levelComplete(sender); }));
    item->setPosition(kLayoutPos[static_cast<std::size_t>(b.layoutEntry)]);
    return item;
  };
  homeButton_ = button(kHome);
  rateButton_ = button(kRate);
  playAgainButton_ = button(kPlayAgain);
  nextButton_ = button(kNext);
  moreGamesButton_ = button(kMoreGames);
}

// The button bobs from the start although hidden, so a level has to do no more than make it
// visible when its work is done.
void LevelSceneFrame::buildDoneButton() {
  auto* menu = add(Menu::create(), kDoneMenuZ);
  doneButton = menu->addItem(
      MenuItemImage::create(kDone[0], kDone[1], [this](Node* sender) { MenuCloseCallback(sender); }));
  doneButton->setPosition(level.doneButtonPos);
  doneButton->setVisible(false);
  doneButton->runAction(RepeatForever::create(
      Sequence::create({MoveBy::create(kDoneBobTime, kDoneBob), MoveBy::create(kDoneBobTime, -kDoneBob)})));
}

// Sets its flag first, so init() does not build a second set. Needs coins_ loaded, since the label
// is created with that number.
void LevelSceneFrame::buildFrameEffects() {
  frameEffectsBuilt_ = true;
  // Coin levels get these nodes even when the counter is to stay hidden, because award() and
  // coinCollect() use them regardless; in other levels the pointers stay null.
  if (isCoinLevel()) {
    const bool shown = level.coinHud == CoinHud::Visible;
    flyingCoin_ = add(Sprite::create(kFlyingCoin), kFlyingCoinZ);
    flyingCoin_->setPosition(kCanvasCentre);
    flyingCoin_->setVisible(false);
    coinCounter_ = add(Sprite::create(kCoinCounter), kCoinCounterZ);
    coinCounter_->setPosition(level.coinCounterPos);
    coinCounter_->setVisible(shown);
    coinLabel_ = add(Label::create(std::to_string(coins_), kFontDalelands, kCoinLabelSize), kCoinLabelZ);
    coinLabel_->setColor(kBlack);
    coinLabel_->setPosition(level.coinCounterPos + kCoinLabelOffset);
    coinLabel_->setVisible(shown);
  }
  sparkleEffect = add(ParticleSystem::create(kSparkleFile), kEffectZ);
  sparkleEffect->stopSystem();
  for (std::size_t i = 0; i < finalEffects_.size(); ++i) {
    finalEffects_[i] = add(ParticleSystem::create(kFinalFile), level.finalEffects[i].z);
    finalEffects_[i]->setPosition(level.finalEffects[i].pos);
    finalEffects_[i]->stopSystem();
  }
  touchEffect_ = add(ParticleSystem::create(kTouchFile), kEffectZ);
  touchEffect_->setPosition(kCanvasCentre);
  touchEffect_->stopSystem();
  // Comes last, once the coin, the label and the sparkle it hands over exist.
  if (dressUp_) dressUp_->attach(flyingCoin_, coinLabel_, sparkleEffect);
}

// Takes the new total from the store and leaves shownCoins_ alone, so the next poll notices the
// difference. With 40 shown, an award of 10 and 5 pending, the poll gets 55, finds it differs from
// 40 and writes 55 to the label.
void LevelSceneFrame::award(int coins) {
  coins_ = engine().store().addInteger(kKeyCoin, coins);
  MyClass::coins(flyingCoin_, coinLabel_, coins_);
}

void LevelSceneFrame::levelComplete(Node* sender) {
  playSoundEffect(kClick);
  auto leave = [this](ScreenId to) {
    // Stops the coin poll and any running sequence first, so none of them fires into the outgoing
    // screen during the fade.
    stopAllActionsAndSchedulesInTree();
    engine().director().replaceScene(screen(to), Transition::fade(kResultFade));
  };
  if (sender == homeButton_) {
    leave(ScreenId::Home);
  } else if (sender == playAgainButton_) {
    leave(level.screen());
  } else if (sender == nextButton_) {
    leave(ScreenId::Selection);
  } else if (sender == rateButton_) {
    // This choice and the next one just send a message; the popup stays and its other buttons can
    // still be used.
    privateMessage("rateUs");
  } else if (sender == moreGamesButton_) {
    privateMessage("moreGames");
  }
}

// Needs itemTray set and trayHome as long as trayButtons whenever the row has a tray. Without a
// tray the level completes at once.
void LevelSceneFrame::MenuCloseCallback(Node* sender) {
  // One run of a level ends once, however often its done button comes back.
  if (sender != doneButton || ending_) return;
  ending_ = true;
  playSoundEffect(kClick);
  doneButton->setVisible(false);
  if (!level.tray) {
    completeLevel();
    return;
  }
  // Held before the outro begins, so the stages start nothing while the tray leaves.
  stages_.hold();
  // One shared step for all buttons; outroStep_ goes from -1 to 0 on the first run and picks the
  // button. Its way out is its home place plus the row's buttonOutro.
  auto step = CallFunc::create([this] {
    outroStep_ += 1;
    if (outroStep_ >= 0 && outroStep_ < static_cast<int>(trayButtons.size()))
      trayStep(outroStep_, trayHome[static_cast<std::size_t>(outroStep_)] + level.tray->buttonOutro);
  });
  // With four buttons the steps run at 0, 0.3, 0.6 and 0.9 s, the tray then takes 0.4 s to leave
  // and 0.3 s to settle, so the level completes at 1.6 s, or at 1.9 s with delayBeforeExit.
  std::vector<ActionPtr> steps;
  for (std::size_t i = 0; i < trayButtons.size(); ++i) {
    if (i > 0) steps.push_back(DelayTime::create(kTrayStepGap));
    steps.push_back(step);
  }
  if (level.tray->delayBeforeExit) steps.push_back(DelayTime::create(kTrayStepGap));
  steps.push_back(MoveTo::create(kTrayMove, level.tray->exit));
  steps.push_back(DelayTime::create(kOutroSettle));
  steps.push_back(CallFunc::create([this] {
    playSoundEffect(kTrayKnock);
    completeLevel();
  }));
  itemTray->runAction(Sequence::create(std::move(steps)));
}

// Works once per run of the level; later calls do nothing. The first burst is handed over with the
// popup, the other two are restarted here.
void LevelSceneFrame::completeLevel() {
  if (completed_) return;
  completed_ = true;
  MyClass::levelComplete(completePopup_, finalEffects_[0]);
  finalEffects_[1]->resetSystem();
  finalEffects_[2]->resetSystem();
}

// Brings the tray in, then its buttons one by one. Returns quietly if the row has no tray or the
// level set no itemTray.
void LevelSceneFrame::story() {
  if (!level.tray || !itemTray) return;
  auto step = CallFunc::create([this] {
    introStep_ += 1;
    if (introStep_ >= 0 && introStep_ < static_cast<int>(trayButtons.size()))
      trayStep(introStep_, trayHome[static_cast<std::size_t>(introStep_)]);
    // True in the step that sends the last button, so trayIn() is called as that button sets off,
    // not when it lands. With no buttons there is no step and trayIn() is not called.
    if (introStep_ + 1 == static_cast<int>(trayButtons.size())) trayIn();
  });
  // With four buttons the tray rests at 0.9 s and the buttons leave at 0.9, 1.2, 1.5 and 1.8 s,
  // counted from this call.
  std::vector<ActionPtr> steps{DelayTime::create(kTrayWait), MoveTo::create(kTrayMove, level.tray->rest)};
  for (std::size_t i = 0; i < trayButtons.size(); ++i) {
    steps.push_back(step);
    if (i + 1 < trayButtons.size() || level.tray->delayAfterLastStep)
      steps.push_back(DelayTime::create(kTrayStepGap));
  }
  itemTray->runAction(Sequence::create(std::move(steps)));
}

// Shared by intro and outro. The index must be valid, which both callers check; the knock sounds
// on arrival, just before the hop.
void LevelSceneFrame::trayStep(int index, Vec2 to) {
  trayButtons[static_cast<std::size_t>(index)]->runAction(
      Sequence::create({MoveTo::create(kTrayMove, to), CallFunc::create([] { playSoundEffect(kTrayKnock); }),
                        LandAndHop::hop(-kHop)}));
}

void LevelSceneFrame::coinCollect(double) {
  // One step of the store: coins credited from outside cannot be lost between reading and clearing.
  coins_ = engine().store().moveInto(kKeyPendingCoins, kKeyCoin);
  // Polled every 0.2 s, so the label is rebuilt just when the total has changed.
  if (coins_ != shownCoins_) {
    shownCoins_ = coins_;
    coinLabel_->setString(std::to_string(coins_));
  }
}

void LevelSceneFrame::onKeyReleased(KeyCode key) {
  if (key != KeyCode::Back) return;
  latchBackKey(*this, backKeyLatch_, [this] {
    // Effects are stopped before the click, so the click itself is heard.
    engine().audio().stopAllEffects();
    playSoundEffect(kClick);
    privateMessage("showSlot1");
    // Ends pending actions and the coin poll before the fade, as leaving through the popup does.
    stopAllActionsAndSchedulesInTree();
    engine().director().replaceScene(screen(ScreenId::Home), Transition::fade(kResultFade));
  });
}

// The effect jumps to the new point in any case, but restarts only if no trail is running, so a
// second touch does not cut off particles already in flight.
void LevelSceneFrame::startTrail(Vec2 p) {
  touchEffect_->setPosition(p);
  if (touchTrailOn_) return;
  touchTrailOn_ = true;
  touchEffect_->resetSystem();
}
