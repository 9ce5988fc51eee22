// The level frame's coin counter on Collect Things (a coin level) with the real pictures. Purchases
// and the coin store are played through the Doctor level's dress-up.

#include <gtest/gtest.h>

#include <string>

#include "defs/StoreKeys.h"
#include "engine/scene/Label.h"
#include "scenes/levels/Scene_Collect_Things.h"
#include "tests/support/LevelDriver.h"
#include "tests/support/LevelNodes.h"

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
  eng::Label* coinLabel() const { return test::LevelNodes::labelUnder(level); }

  test::TestEngine t;
  test::LevelDriver d{t};
  Scene_Collect_Things* level = nullptr;
};

TEST_F(LevelFrame, CoinsCreditedWhileTheLevelRunsShowWithinAFifthOfASecondAndThePendingSlotEmpties) {
  start(30);
  d.wait(1.0);
  EXPECT_EQ(coinLabel()->string(), "30");
  t.engine().store().setInteger(kKeyPendingCoins, 100);
  EXPECT_TRUE(d.waitFor([&] { return coinLabel()->string() == "130"; }, 0.2 + kFrame));
  EXPECT_EQ(stored(kKeyCoin), 130);
  EXPECT_EQ(stored(kKeyPendingCoins), 0);
  d.wait(1.0);
  EXPECT_EQ(stored(kKeyCoin), 130);  // moved once
}

}  // namespace
