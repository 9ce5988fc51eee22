#include "scenes/front/Scene_DailyBonus.h"

#include <algorithm>
#include <array>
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

// The seven days around the ring, and what each pays.
constexpr std::array<Vec2, 7> kDayPositions = {
    {{320, 688}, {480, 668}, {480, 548}, {440, 448}, {305, 428}, {180, 428}, {180, 548}}};
constexpr std::array<int, 7> kDayRewards = {100, 150, 200, 250, 300, 400, 450};

const char* const kCounter = "c_coin_menu.png";
const Vec2 kCounterPos{320, 1008};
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
// Days are counted from 0, so there are seven.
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
  coins_ = store.getInteger(kKeyCoin, 0);

  coinCounter_ = add(Sprite::create(kCounter), kCounterZ);
  coinCounter_->setPosition(kCounterPos);
  flyingCoin_ = add(Sprite::create(kFlyingCoin), kFlyingCoinZ);
  flyingCoin_->setPosition(kCanvasCentre);
  flyingCoin_->setVisible(false);
  coinLabel_ = add(Label::create(std::to_string(coins_), kFontDalelands, kLabelSize), kLabelZ);
  coinLabel_->setColor(kBlack);
  coinLabel_->setPosition(kCounterPos + kLabelOffset);
  coinLabel_->setVisible(false);
  auto* menu = add(Menu::create(), kCollectMenuZ);
  collectButton_ = menu->addItem(
      MenuItemImage::create(kCollect[0], kCollect[1], [this](Node* sender) { menuCloseCallback(sender); }));
  collectButton_->setPosition(kCollectPos);
  collectButton_->runAction(
      RepeatForever::create(Sequence::create({MoveBy::create(0.3, {10, 0}), MoveBy::create(0.3, {-10, 0})})));
  for (const char* picture : kPictures) add(Sprite::create(picture), 0)->setPosition(kCanvasCentre);

  for (int d = 0; d <= kLastDay; ++d) {
    dayTicks_[d] = add(Sprite::create(kTick), d);
    dayTicks_[d]->setPosition(kDayPositions[d]);
    dayTicks_[d]->setVisible(false);
  }

  // A stored day past either end of the ring counts as its nearest end.
  dayIndex_ = std::clamp(store.getInteger(kKeyBonusDay, 0), 0, kLastDay);
  for (int d = 0; d < dayIndex_; ++d) dayTicks_[d]->setVisible(true);
  speakInstruction(*this, kLine, kLineDelay);
  return true;
}

void Scene_DailyBonus::menuCloseCallback(Node* sender) {
  if (sender != collectButton_ || claimed_) return;
  claimed_ = true;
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
    if (dayIndex_ >= 0 && dayIndex_ < kLastDay)
      claim.push_back({Write::Kind::Set, kKeyBonusDay, dayIndex_ + 1});
    claim.push_back({Write::Kind::Add, kKeyCoin, kDayRewards[dayIndex_]});
    const KeyValueStore::Stored stored = store.commit(claim);
    // A claim that found the bonus no longer due wrote nothing: its first two values say what it found.
    paid = stored[0].second == claim[0].value && stored[1].second == claim[1].value;
    coins_ = stored.back().second;
  }

  playSoundEffect(kClick);
  // Claimed elsewhere already: nothing flies in, and the game goes on.
  if (paid) {
    flyingCoin_->setPosition(kDayPositions[dayIndex_]);
    MyClass::coins(flyingCoin_, coinLabel_, coins_);
    dayTicks_[dayIndex_]->setVisible(true);
  }

  runAction(Sequence::create({DelayTime::create(1.0), CallFunc::create([] {
                                engine().director().replaceScene(screen(ScreenId::Selection),
                                                                 Transition::fade(1.0));
                              })}));
}

void Scene_DailyBonus::onBackKey() {
  latchBackKey(*this, backKeyLatch_, [] {
    engine().audio().stopAllEffects();
    playSoundEffect(kClick);
    engine().director().replaceScene(screen(ScreenId::Home), Transition::fade(1.0));
  });
}
