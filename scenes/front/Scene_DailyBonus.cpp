#include "scenes/front/Scene_DailyBonus.h"

#include <algorithm>
#include <cstdint>

#include "defs/BonusSchedule.h"
#include "defs/Layout.h"
#include "defs/SceneFactory.h"
#include "defs/Screens.h"
#include "defs/StoreKeys.h"
#include "effects/MyClass.h"
#include "effects/latchBackKey.h"
#include "effects/listenForTouches.h"
#include "effects/playSoundEffect.h"
#include "effects/speakInstruction.h"
#include "engine/Engine.h"
#include "engine/action/Actions.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "engine/services/KeyValueStore.h"

using namespace eng;

namespace {

const char* const kCounter = "c_coin_menu.png";
constexpr int kCounterZ = 20;
const char* const kFlyingCoin = "c_coin.png";
constexpr int kFlyingCoinZ = 50;
const Vec2 kLabelOffset{25, 0};
constexpr double kLabelSize = 32;
constexpr int kLabelZ = 55;
const char* const kCollect[2] = {"c_btn_collect.png", "c_btn_collect_p.png"};
const Vec2 kCollectPos{520, 148};
constexpr int kCollectMenuZ = 21;
const char* const kPictures[4] = {"sa_bg.jpg", "sdb_name.png", "sdb_spin.png", "sdb_circle.png"};
const char* const kTick = "sdb_tick.png";
constexpr int kLastDay = 6;

const char* const kClick = "m_click.mp3";
// Spoken as the fade shows the screen.
const char* const kLine = "m_say_bonus.mp3";
constexpr double kLineDelay = 0.5;

}  // namespace

std::unique_ptr<Scene> Scene_DailyBonus::createScene() {
  return createSceneWith<Scene_DailyBonus>("Scene_DailyBonus");
}

bool Scene_DailyBonus::init() {
  if (!Layer::init()) return false;

  listenForTouches(*this, [](const Touch&) { return true; });
  engine().input().addKeyListener(this, [this](KeyCode k) {
    if (k == KeyCode::Back) onBackKey();
  });

  KeyValueStore& store = engine().store();
  coins = store.getInteger(kKeyCoin, 0);

  coinCounter = add(Sprite::create(kCounter), kCounterZ);
  coinCounter->setPosition(counterPosition);
  flyingCoin = add(Sprite::create(kFlyingCoin), kFlyingCoinZ);
  flyingCoin->setPosition(kCanvasCentre);
  flyingCoin->setVisible(false);
  coinLabel = add(Label::create(std::to_string(coins), labelFont, kLabelSize), kLabelZ);
  coinLabel->setColor(kBlack);
  coinLabel->setPosition(counterPosition + kLabelOffset);
  coinLabel->setVisible(false);
  auto* menu = add(Menu::create(), kCollectMenuZ);
  collectButton = menu->addItem(
      MenuItemImage::create(kCollect[0], kCollect[1], [this](Node* sender) { menuCloseCallback(sender); }));
  collectButton->setPosition(kCollectPos);
  collectButton->runAction(
      RepeatForever::create(Sequence::create({MoveBy::create(0.3, {10, 0}), MoveBy::create(0.3, {-10, 0})})));
  for (const char* picture : kPictures) add(Sprite::create(picture), 0)->setPosition(kCanvasCentre);

  for (int d = 0; d <= kLastDay; ++d) {
    dayTicks[d] = add(Sprite::create(kTick), d);
    dayTicks[d]->setPosition(dayPositions[d]);
    dayTicks[d]->setVisible(false);
  }

  // A stored day past either end of the ring counts as its nearest end.
  dayIndex = std::clamp(store.getInteger(kKeyBonusDay, 0), 0, kLastDay);
  for (int d = 0; d < dayIndex; ++d) dayTicks[d]->setVisible(true);
  speakInstruction(*this, kLine, kLineDelay);
  return true;
}

void Scene_DailyBonus::menuCloseCallback(Node* sender) {
  if (sender != collectButton || claimed) return;
  claimed = true;
  // One transaction: a claim cut short leaves either all of it or none. The sums are taken in the store
  // at this moment, so coins credited while the screen was open are kept. It pays only while the bonus
  // is still due, checked inside the write: another window or tab of the game may have claimed it.
  using Write = KeyValueStore::Write;
  KeyValueStore& store = engine().store();
  const int bonusesClaimed = store.getInteger(kKeyBonusesClaimed, 0);
  bool paid = bonusDue(bonusesClaimed, store.getInteger(kKeyBonusCounter, 0));
  if (paid) {
    KeyValueStore::Transaction claim{
        {Write::Kind::Expect, kKeyBonusesClaimed, bonusesClaimed},
        {Write::Kind::Expect, kKeyBonusCounter, kBonusSchedule[static_cast<std::size_t>(bonusesClaimed)]},
        {Write::Kind::Set, kKeyBonusCounter, 0},
        {Write::Kind::Add, kKeyBonusesClaimed, 1}};
    if (dayIndex >= 0 && dayIndex < kLastDay) claim.push_back({Write::Kind::Set, kKeyBonusDay, dayIndex + 1});
    claim.push_back({Write::Kind::Add, kKeyCoin, dayRewards[dayIndex]});
    const KeyValueStore::Stored stored = store.commit(claim);
    // A claim that found the bonus no longer due wrote nothing: its first two values say what it found.
    paid = stored[0].second == claim[0].value && stored[1].second == claim[1].value;
    coins = stored.back().second;
  }

  playSoundEffect(kClick);
  // Claimed elsewhere already: nothing flies in, and the game goes on.
  if (paid) {
    flyingCoin->setPosition(dayPositions[dayIndex]);
    MyClass::coins(flyingCoin, coinLabel, coins);
    dayTicks[dayIndex]->setVisible(true);
  }

  runAction(Sequence::create({DelayTime::create(1.0), CallFunc::create([] {
                                engine().director().replaceScene(screen(ScreenId::Selection),
                                                                 Transition::fade(1.0));
                              })}));
}

void Scene_DailyBonus::onBackKey() {
  latchBackKey(*this, backKeyLatch, [] {
    engine().audio().stopAllEffects();
    playSoundEffect(kClick);
    engine().director().replaceScene(screen(ScreenId::Home), Transition::fade(1.0));
  });
}
