#include "scenes/levels/LevelSceneFrame.h"

#include <string>

#include "defs/Layout.h"
#include "defs/Screens.h"
#include "defs/StoreKeys.h"
#include "effects/MyClass.h"
#include "effects/latchBackKey.h"
#include "effects/playSoundEffect.h"
#include "engine/Engine.h"
#include "engine/action/Actions.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/services/KeyValueStore.h"
#include "platform/privateMessage.h"

using namespace eng;

namespace {

const char* const kClick = "m_click.mp3";
const char* const kTrayKnock = "m_btn.mp3";
constexpr double kResultFade = 1.0;

// Level-complete popup: waits above the top edge until the level-complete moment drops it in.
const char* const kCompletePopup = "c_complete.png";
const Vec2 kCompletePopupPos{320, 1148};
constexpr int kPopupZ = 500;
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
const Vec2 kDoneBob{10, 0};
constexpr double kDoneBobTime = 0.3;

// Purchase confirmation and the coin store (children in their popup's coordinates).
const char* const kCoinPopup = "c_coin_bg.png";
const char* const kBuy[2] = {"c_coin_buy.png", "c_coin_buy_p.png"};
const Vec2 kBuyPos{100, 58};
const char* const kCancel = "c_coin_cancel.png";
const Vec2 kCancelPos{260, 58};
const Vec2 kPriceLabelPos{220, 188};
constexpr double kPriceLabelSize = 32;
constexpr double kPriceLabelScale = 1.3;
const char* const kStorePopup = "c_store_bg.png";
const Vec2 kVideoPos{320, 568};
const Vec2 kSparePos{320, 468};
const Vec2 kStoreClosePos{610, 748};
constexpr std::array<int, 4> kPrices = {50, 60, 80, 100};  // slots 2 to 5
constexpr int kFirstPaidSlot = 2;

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

// Voice lines of the sparkle, by category: the value drawn is taken modulo the table's length.
constexpr std::array<int, 10> kHairVoices = {1, 2, 3, 4, 5, 6, 7, 8, 1, 8};
constexpr std::array<int, 9> kItemVoices = {1, 2, 3, 4, 5, 6, 7, 8, 8};

std::string storeImage(int n, bool pressed) {
  return "c_btn_store_" + std::to_string(n) + (pressed ? "_p.png" : ".png");
}

}  // namespace

bool LevelSceneFrame::init() {
  if (!Layer::init()) return false;
  if (level.cachesGameOverAd) privateMessage("cacheSlot3");

  // Its own listener rather than the shared one: a touch taken away by a pushed screen stops the trail.
  TouchListener listener;
  listener.onBegan = [this](const Touch& t) {
    startTrail(t.location);
    touchBegan(t.location);
    return true;
  };
  listener.onMoved = [this](const Touch& t) {
    if (touchTrailOn) touchEffect->setPosition(t.location);
    touchMoved(t.location);
  };
  listener.onEnded = [this](const Touch& t) {
    if (touchTrailOn) {
      touchEffect->stopSystem();
      touchTrailOn = false;
    }
    touchEnded(t.location);
  };
  listener.onCancelled = [this] {
    if (touchTrailOn) touchEffect->stopSystem();
    touchTrailOn = false;
  };
  engine().input().addTouchListener(this, std::move(listener));
  engine().input().addKeyListener(this, [this](KeyCode k) { onKeyReleased(k); });

  buildCompletePopup();
  if (isCoinLevel()) buildCoinPopups();
  buildDoneButton();
  if (isCoinLevel()) {
    coins = engine().store().getInteger(kKeyCoin, 0);
    shownCoins = coins;
    schedule([this](double dt) { coinCollect(dt); }, kCoinPollInterval, "coinCollect");
  }

  buildLevel();
  if (!frameEffectsBuilt_) buildFrameEffects();

  if (level.tray)
    runAction(Sequence::create({DelayTime::create(kStoryDelay), CallFunc::create([this] { story(); })}));
  return true;
}

void LevelSceneFrame::buildCompletePopup() {
  completePopup = add(Sprite::create(kCompletePopup), kPopupZ);
  completePopup->setPosition(kCompletePopupPos);
  completePopup->setVisible(false);
  auto* menu = completePopup->add(Menu::create(), kPopupZ);
  auto button = [&](const ResultButton& b) {
    auto* item = menu->addItem(
        MenuItemImage::create(b.normal, b.pressed, [this](Node* sender) { levelComplete(sender); }));
    item->setPosition(kLayoutPos[static_cast<std::size_t>(b.layoutEntry)]);
    return item;
  };
  homeButton = button(kHome);
  rateButton = button(kRate);
  playAgainButton = button(kPlayAgain);
  nextButton = button(kNext);
  moreGamesButton = button(kMoreGames);
}

void LevelSceneFrame::buildCoinPopups() {
  coinPopup = add(Sprite::create(kCoinPopup), kPopupZ);
  coinPopup->setPosition(kCanvasCentre);
  coinPopup->setVisible(false);
  auto* coinMenu = coinPopup->add(Menu::create(), 1);
  auto buy = [this](Node* sender) { buyCoin(sender); };
  buyButton = coinMenu->addItem(MenuItemImage::create(kBuy[0], kBuy[1], buy));
  buyButton->setPosition(kBuyPos);
  cancelButton = coinMenu->addItem(MenuItemImage::create(kCancel, kCancel, buy));
  cancelButton->setPosition(kCancelPos);
  priceLabel = coinPopup->add(Label::create("0", kFontMarkerFelt, kPriceLabelSize), 1);
  priceLabel->setColor(kWhite);
  priceLabel->setScale(kPriceLabelScale);
  priceLabel->setPosition(kPriceLabelPos);

  storePopup = add(Sprite::create(kStorePopup), kPopupZ);
  storePopup->setPosition(kCanvasCentre);
  storePopup->setVisible(false);
  auto store = [this](Node* sender) { playMiniStore(sender); };
  auto storeButton = [&](int n, Vec2 pos) {
    auto* menu = storePopup->add(Menu::create(), 1);
    auto* item = menu->addItem(MenuItemImage::create(storeImage(n, false), storeImage(n, true), store));
    item->setPosition(pos);
    return std::pair{menu, item};
  };
  videoButton = storeButton(1, kVideoPos).second;
  spareStoreButton = storeButton(2, kSparePos).second;
  storeCloseButton = storeButton(3, kStoreClosePos).second;
  spareStoreButton->setVisible(false);
  spareStoreButton->setEnabled(false);
}

void LevelSceneFrame::buildDoneButton() {
  auto* menu = add(Menu::create(), kDoneMenuZ);
  doneButton = menu->addItem(
      MenuItemImage::create(kDone[0], kDone[1], [this](Node* sender) { MenuCloseCallback(sender); }));
  doneButton->setPosition(level.doneButtonPos);
  doneButton->setVisible(false);
  doneButton->runAction(RepeatForever::create(
      Sequence::create({MoveBy::create(kDoneBobTime, kDoneBob), MoveBy::create(kDoneBobTime, -kDoneBob)})));
}

void LevelSceneFrame::buildFrameEffects() {
  frameEffectsBuilt_ = true;
  if (isCoinLevel()) {
    const bool shown = level.coinHud == CoinHud::Visible;
    flyingCoin = add(Sprite::create(kFlyingCoin), kFlyingCoinZ);
    flyingCoin->setPosition(kCanvasCentre);
    flyingCoin->setVisible(false);
    coinCounter = add(Sprite::create(kCoinCounter), kCoinCounterZ);
    coinCounter->setPosition(level.coinCounterPos);
    coinCounter->setVisible(shown);
    coinLabel = add(Label::create(std::to_string(coins), kFontDalelands, kCoinLabelSize), kCoinLabelZ);
    coinLabel->setColor(kBlack);
    coinLabel->setPosition(level.coinCounterPos + kCoinLabelOffset);
    coinLabel->setVisible(shown);
  }
  sparkleEffect = add(ParticleSystem::create(kSparkleFile), kEffectZ);
  sparkleEffect->stopSystem();
  for (std::size_t i = 0; i < finalEffects.size(); ++i) {
    finalEffects[i] = add(ParticleSystem::create(kFinalFile), level.finalEffects[i].z);
    finalEffects[i]->setPosition(level.finalEffects[i].pos);
    finalEffects[i]->stopSystem();
  }
  touchEffect = add(ParticleSystem::create(kTouchFile), kEffectZ);
  touchEffect->setPosition(kCanvasCentre);
  touchEffect->stopSystem();
}

void LevelSceneFrame::levelComplete(Node* sender) {
  playSoundEffect(kClick);
  auto leave = [this](ScreenId to) {
    stopAllActionsAndSchedulesInTree();
    engine().director().replaceScene(screen(to), Transition::fade(kResultFade));
  };
  if (sender == homeButton) {
    leave(ScreenId::Home);
  } else if (sender == playAgainButton) {
    leave(level.screen);
  } else if (sender == nextButton) {
    leave(ScreenId::Selection);
  } else if (sender == rateButton) {
    privateMessage("rateUs");
  } else if (sender == moreGamesButton) {
    privateMessage("moreGames");
  }
}

void LevelSceneFrame::MenuCloseCallback(Node* sender) {
  if (sender != doneButton) return;
  playSoundEffect(kClick);
  doneButton->setVisible(false);
  if (!level.tray) {
    completeLevel();
    return;
  }
  popupOpen = true;
  auto step = CallFunc::create([this] {
    outroStep += 1;
    if (outroStep >= 0 && outroStep < static_cast<int>(trayButtons.size()))
      trayStep(outroStep, trayHome[static_cast<std::size_t>(outroStep)] + level.tray->buttonOutro);
  });
  std::vector<ActionPtr> steps;
  for (std::size_t i = 0; i < trayButtons.size(); ++i) {
    if (i > 0) steps.push_back(DelayTime::create(kTrayStepGap));
    steps.push_back(step);
  }
  steps.push_back(MoveTo::create(kTrayMove, level.tray->exit));
  steps.push_back(DelayTime::create(kOutroSettle));
  steps.push_back(CallFunc::create([this] {
    playSoundEffect(kTrayKnock);
    completeLevel();
  }));
  itemTray->runAction(Sequence::create(std::move(steps)));
}

void LevelSceneFrame::completeLevel() {
  MyClass::levelComplete(completePopup, finalEffects[0]);
  finalEffects[1]->resetSystem();
  finalEffects[2]->resetSystem();
}

void LevelSceneFrame::story() {
  if (!level.tray || !itemTray) return;
  auto step = CallFunc::create([this] {
    introStep += 1;
    if (introStep >= 0 && introStep < static_cast<int>(trayButtons.size()))
      trayStep(introStep, trayHome[static_cast<std::size_t>(introStep)]);
  });
  std::vector<ActionPtr> steps{DelayTime::create(kTrayWait), MoveTo::create(kTrayMove, level.tray->rest)};
  for (std::size_t i = 0; i < trayButtons.size(); ++i) {
    steps.push_back(step);
    if (i + 1 < trayButtons.size() || level.tray->delayAfterLastStep)
      steps.push_back(DelayTime::create(kTrayStepGap));
  }
  itemTray->runAction(Sequence::create(std::move(steps)));
}

void LevelSceneFrame::trayStep(int index, Vec2 to) {
  trayButtons[static_cast<std::size_t>(index)]->runAction(
      Sequence::create({MoveTo::create(kTrayMove, to), CallFunc::create([] { playSoundEffect(kTrayKnock); }),
                        MoveBy::create(0.1, {0, -kHop}), MoveBy::create(0.1, {0, kHop})}));
}

void LevelSceneFrame::coinCollect(double) {
  // One step of the store: coins credited from outside cannot be lost between reading and clearing.
  coins = engine().store().moveInto(kKeyPendingCoins, kKeyCoin);
  if (coins != shownCoins) {
    shownCoins = coins;
    coinLabel->setString(std::to_string(coins));
  }
}

void LevelSceneFrame::buyCoin(Node* sender) {
  engine().audio().stopAllEffects();
  playSoundEffect(kClick);
  if (sender == cancelButton) {
    coinPopup->setVisible(false);
    popupOpen = false;
    return;
  }
  if (sender != buyButton) return;
  popupOpen = false;
  if (selectedSlot < kFirstPaidSlot || selectedSlot >= kFirstPaidSlot + static_cast<int>(kPrices.size()) ||
      selectedCategory < 0 || selectedCategory >= static_cast<int>(itemKeys.size()))
    return;
  const auto row = static_cast<std::size_t>(selectedCategory);
  const auto column = static_cast<std::size_t>(selectedSlot - kFirstPaidSlot);
  const int price = kPrices[column];
  if (coins < price) {
    playSoundEffect("m_wrong.mp3");
    MyClass::miniGameBtn(storePopup, coinPopup);
    popupOpen = true;
    return;
  }
  KeyValueStore& store = engine().store();
  flyingCoin->setPosition(purchaseCoinStart[static_cast<std::size_t>(selectedSlot)]);
  // The price comes off the stored coins and the item is stored as bought in one transaction, so
  // coins credited meanwhile are kept and a kill never leaves one without the other.
  using Write = KeyValueStore::Write;
  const KeyValueStore::Stored stored =
      store.commit({{Write::Kind::Add, kKeyCoin, -price}, {Write::Kind::Set, itemKeys[row][column], price}});
  coins = stored.front().second;
  MyClass::coins(flyingCoin, coinLabel, coins);
  itemValue[row][column] = store.getInteger(itemKeys[row][column], 0);
  coinPopup->setVisible(false);
  if (priceTags[row][column]) priceTags[row][column]->setVisible(false);
  playSoundEffect("m_coin.mp3");
}

void LevelSceneFrame::playMiniStore(Node* sender) {
  playSoundEffect(kClick);
  if (sender == videoButton) {
    engine().director().pushScene(screen(ScreenId::RewardVideo));
  } else if (sender == storeCloseButton) {
    popupOpen = false;
    storePopup->setVisible(false);
  }
}

void LevelSceneFrame::sparking() {
  if (selectedCategory < 0 || selectedCategory > 5) return;
  const bool hair = selectedCategory == 0;
  auto start = CallFunc::create([this, hair] {
    sparkleEffect->resetSystem();
    playSoundEffect("m_sparking.mp3");
    const int r = engine().random();
    const int voice =
        hair ? kHairVoices[static_cast<std::size_t>(r % 10)] : kItemVoices[static_cast<std::size_t>(r % 9)];
    playSoundEffect("m_random_" + std::to_string(voice) + ".mp3");
  });
  auto stop = CallFunc::create([this] { sparkleEffect->stopSystem(); });
  sparkleEffect->runAction(Sequence::create({start, DelayTime::create(1.0), stop}));
}

void LevelSceneFrame::onKeyReleased(KeyCode key) {
  if (key != KeyCode::Back) return;
  latchBackKey(*this, backKeyLatch, [this] {
    // Effects are stopped before the click, so the click itself is heard.
    engine().audio().stopAllEffects();
    playSoundEffect(kClick);
    privateMessage("showSlot1");
    stopAllActionsAndSchedulesInTree();
    engine().director().replaceScene(screen(ScreenId::Home), Transition::fade(kResultFade));
  });
}

void LevelSceneFrame::startTrail(Vec2 p) {
  touchEffect->setPosition(p);
  if (touchTrailOn) return;
  touchTrailOn = true;
  touchEffect->resetSystem();
}
