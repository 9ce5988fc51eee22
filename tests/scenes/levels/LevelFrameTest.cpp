// The level frame's coin counter, purchases and coin store, on Collect Things (a coin level) with
// the real pictures.

#include <gtest/gtest.h>

#include <string>

#include "defs/StoreKeys.h"
#include "engine/scene/Label.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "scenes/levels/Scene_Collect_Things.h"
#include "tests/scenes/levels/LevelDriver.h"

namespace {

constexpr double kFrame = 1.0 / 60;

class LevelFrame : public testing::Test {
 protected:
  void start(int storedCoins) {
    t.useAssetPack();
    t.engine().store().setInteger(kKeyCoin, storedCoins);
    t.director().runWithScene(Scene_Collect_Things::createScene());
    t.frame();
    level = d.screen<Scene_Collect_Things>();
    ASSERT_NE(level, nullptr);
  }
  int stored(const std::string& key) { return t.engine().store().getInteger(key, 0); }

  test::TestEngine t;
  test::LevelDriver d{t};
  Scene_Collect_Things* level = nullptr;
};

TEST_F(LevelFrame, CoinsCreditedWhileTheLevelRunsShowWithinAFifthOfASecondAndThePendingSlotEmpties) {
  start(30);
  d.wait(1.0);
  EXPECT_EQ(level->coinLabel->string(), "30");
  t.engine().store().setInteger(kKeyPendingCoins, 100);
  EXPECT_TRUE(d.waitFor([&] { return level->coinLabel->string() == "130"; }, 0.2 + kFrame));
  EXPECT_EQ(stored(kKeyCoin), 130);
  EXPECT_EQ(stored(kKeyPendingCoins), 0);
  d.wait(1.0);
  EXPECT_EQ(stored(kKeyCoin), 130);  // moved once
}

// A purchase from the confirmation popup, as the Doctor level opens it.
struct Purchase {
  const char* name;
  int coins, category, slot;
  int coinsAfter;
  const char* key;  // written with the price, or null
  int price;
  const char* sound;  // besides the click
};

class LevelFramePurchase : public LevelFrame, public testing::WithParamInterface<Purchase> {};

TEST_P(LevelFramePurchase, BuysWithEnoughCoinsAndStoresThePrice) {
  const Purchase& p = GetParam();
  start(p.coins);
  d.wait(0.5);
  level->selectedCategory = p.category;
  level->selectedSlot = p.slot;
  level->coinPopup->setVisible(true);
  level->popupOpen = true;
  d.tapNode(level->buyButton);
  EXPECT_EQ(stored(kKeyCoin), p.coinsAfter);
  for (const auto& row : level->itemKeys)
    for (const auto& key : row) EXPECT_EQ(stored(key), p.key && key == p.key ? p.price : 0) << key;
  if (p.key) {
    EXPECT_FALSE(level->coinPopup->isVisible());
    EXPECT_FALSE(level->popupOpen);
    EXPECT_EQ(level->itemValue[static_cast<std::size_t>(p.category)][static_cast<std::size_t>(p.slot - 2)],
              p.price);
    d.wait(0.6);
    EXPECT_EQ(level->coinLabel->string(), std::to_string(p.coinsAfter));
  }
  if (p.sound) {
    // A purchase rings twice: the coin flying to the counter and the purchase itself.
    EXPECT_EQ(d.played(p.sound), p.key ? 2 : 1) << p.sound;
  }
  EXPECT_EQ(d.played("m_click.mp3"), 1);
}

INSTANTIATE_TEST_SUITE_P(Purchases, LevelFramePurchase,
                         testing::Values(Purchase{"exactlyThePriceLeavesNothing", 50, 0, 2, 0, "hairs1", 50,
                                                  "m_coin.mp3"},
                                         Purchase{"slotThree", 100, 1, 3, 40, "dress21", 60, "m_coin.mp3"},
                                         Purchase{"slotFour", 80, 3, 4, 0, "purse3", 80, "m_coin.mp3"},
                                         Purchase{"slotFive", 250, 5, 5, 150, "ear4", 100, "m_coin.mp3"},
                                         Purchase{"tooFewCoins", 99, 2, 5, 99, nullptr, 0, "m_wrong.mp3"},
                                         Purchase{"slotNotForSale", 500, 0, 1, 500, nullptr, 0, nullptr}),
                         [](const testing::TestParamInfo<Purchase>& i) { return std::string(i.param.name); });

TEST_F(LevelFrame, TooFewCoinsBringsTheStoreInAndItsSpareButtonNeverReacts) {
  start(10);
  d.wait(0.5);
  level->selectedSlot = 2;
  level->coinPopup->setVisible(true);
  level->popupOpen = true;
  d.tapNode(level->buyButton);
  EXPECT_TRUE(level->popupOpen);
  d.wait(1.1);
  ASSERT_TRUE(level->storePopup->isVisible());
  EXPECT_EQ(level->storePopup->position(), eng::Vec2(320, 548));
  EXPECT_FALSE(level->spareStoreButton->isVisible());
  const int clicks = d.played("m_click.mp3");
  d.tapNode(level->spareStoreButton);
  EXPECT_EQ(d.played("m_click.mp3"), clicks);
  EXPECT_EQ(t.director().depth(), 1u);
  d.tapNode(level->storeCloseButton);
  EXPECT_FALSE(level->storePopup->isVisible());
  EXPECT_FALSE(level->popupOpen);
}

TEST_F(LevelFrame, TheVideoButtonHandsOverAndTheSameLevelComesBackWithTheReward) {
  start(5);
  d.wait(0.5);
  level->storePopup->setVisible(true);
  level->popupOpen = true;
  d.tapNode(level->videoButton);
  ASSERT_EQ(t.director().runningScene()->name(), "Reward_Video");
  t.engine().store().setInteger(kKeyPendingCoins, 40);  // what the host credits for a watched video
  ASSERT_TRUE(d.waitForScene("Scene_Collect_Things", 0.6));
  EXPECT_EQ(d.screen<Scene_Collect_Things>(), level);
  EXPECT_TRUE(level->storePopup->isVisible());
  EXPECT_TRUE(d.waitFor([&] { return level->coinLabel->string() == "45"; }, 0.2 + kFrame));
}

}  // namespace
