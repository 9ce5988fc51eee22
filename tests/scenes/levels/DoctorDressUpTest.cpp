// The Doctor treatment level's dress-up choice on the headless clock: columns, price tags,
// purchases against the store, putting items on, the done button and the outro.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/scene/Label.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/services/KeyValueStore.h"
#include "tests/scenes/levels/DoctorTestFixture.h"

namespace {

using test::DoctorLevel;

// Plays the doctor level through its treatment and then tests the choice of dresses and wings
// against the coin store. Category 0 is the dresses and 1 the wings; in both, slots 0 and 1 are
// free and slots 2 to 5 cost 50, 60, 80 and 100. A test sets the coins first, then opens a column,
// taps an item, and either finds it put on or goes through the purchase popup. Putting an item on
// closes the column, which brings the category buttons back for the next choice. The store belongs
// to the engine and keeps its values when the level is opened again.
const std::vector<std::string> kDressKeys = {"hairs1", "hairs2", "hairs3", "hairs4"};
// In both lists index k belongs to slot k + 2, after the two free items: hairs2 is the dress in
// slot 3, dress41 the wings in slot 5. The names don't follow the categories, so look keys up here
// and don't derive them.
const std::vector<std::string> kWingsKeys = {"dress11", "dress21", "dress31", "dress41"};

class DoctorDressUp : public DoctorLevel {
 protected:
  // Stored coins before the level, so that the treatment's 60 make `coins`.
  void playWith(int coins) {
    // Has to be written before the level opens. For 99 coins the store starts at 39 and the
    // treatment brings it to 99; fewer than 60 would make the stored value negative.
    t.engine().store().setInteger("coin", coins - 60);
    open();
    treat();
    ASSERT_TRUE(level->stage("close-up")->done());
    // Makes sure the treatment really paid 60, since the purchase tests calculate from this
    // amount.
    ASSERT_EQ(view.coinLabel->string(), std::to_string(coins));
  }
  eng::KeyValueStore& store() { return t.engine().store(); }
  // Works only while no column is open, because an open one hides both category buttons. The level
  // ignores taps for 0.4 s after opening; the extra frame gets past that limit.
  void openColumn(int c) {
    d.tapNode(view.categoryButtons[static_cast<std::size_t>(c)]);
    d.wait(0.4 + kFrame);
  }
  eng::Sprite* item(int c, int n) const {
    return view.itemButtons[static_cast<std::size_t>(c)][static_cast<std::size_t>(n)];
  }
  // Here k counts the priced items only, so the tag of slot n is k = n - 2.
  eng::Sprite* tag(int c, int k) const {
    return view.priceTags[static_cast<std::size_t>(c)][static_cast<std::size_t>(k)];
  }
  // Taps the item; free and bought ones are on the girl when this returns.
  void tapItem(int c, int n) {
    d.tapNode(item(c, n));
    // Outlasts the longer of the two flights: wings take 1 s, a dress 0.5 s. For a priced item not
    // yet bought, the purchase popup is up instead when this returns.
    d.wait(1.1);
  }
  void wear(int c, int n) {
    openColumn(c);
    tapItem(c, n);
  }
  // Needs the purchase popup open and in place. With enough coins the popup is gone on return;
  // with too few the coin store is on its way in, and the caller has to wait for it.
  void buy() {
    d.tapNode(view.buyButton);
    d.wait(0.6);
  }
  std::vector<bool> tagsShown(int c) const {
    std::vector<bool> out;
    for (int k = 0; k < 4; ++k) out.push_back(tag(c, k)->isVisibleInTree());
    return out;
  }
};

TEST_F(DoctorDressUp, AColumnHidesTheToolsAndBothCategoriesUntilAnItemIsPutOn) {
  playWith(60);
  // Tapped directly and not through the helper, which would wait out the 0.4 s that this test
  // wants to look into.
  d.tapNode(view.categoryButtons[0]);
  EXPECT_TRUE(view.itemButtons[0][0]->isVisible());
  EXPECT_TRUE(view.itemPanel->isVisible());
  for (auto* b : view.toolButtons) EXPECT_FALSE(b->isVisible());
  for (auto* b : view.categoryButtons) EXPECT_FALSE(b->isVisible());
  for (int n = 0; n < 6; ++n) EXPECT_TRUE(item(0, n)->isVisible()) << n;
  d.tapNode(item(0, 0));  // busy for 0.4 s after opening
  EXPECT_FALSE(view.flyingItem->isVisible());
  d.wait(0.4);
  // Where the wings button waits lies the last dress: the dress is offered, the wings stay shut.
  d.tap(test::kCategoryHome[1]);
  EXPECT_FALSE(view.itemButtons[1][0]->isVisible());
  EXPECT_EQ(view.priceLabel->string(), "100");
  // The popup needs time to arrive before its cancel button can be tapped.
  d.wait(1.0);
  d.tapNode(view.cancelButton);
  // A free item goes on without a purchase. Picture numbers start at 1, so slot 1 gives
  // sdt_dress_2.png.
  tapItem(0, 1);
  EXPECT_TRUE((view.dress->imageFile() != "sdt_dress.png"));
  EXPECT_EQ(view.dress->imageFile(), "sdt_dress_2.png");
  EXPECT_FALSE(view.itemPanel->isVisible());
  for (auto* b : view.toolButtons) EXPECT_TRUE(b->isVisible());
  for (auto* b : view.categoryButtons) EXPECT_TRUE(b->isVisible());
  for (int n = 0; n < 6; ++n) EXPECT_FALSE(item(0, n)->isVisible()) << n;
  openColumn(1);
  EXPECT_TRUE(view.itemButtons[1][0]->isVisible());
}

// What the store holds before the level, and the tags of each column that show.
struct TagCase {
  const char* name;
  std::vector<std::pair<std::string, int>> stored;
  // One entry for each priced slot, in the order 2, 3, 4, 5.
  std::vector<bool> dressTags, wingsTags;
};

class DoctorPriceTags : public DoctorDressUp, public testing::WithParamInterface<TagCase> {};

TEST_P(DoctorPriceTags, OnlyUnboughtSlotsShowAPriceTag) {
  // Stored before the level opens, as on a player's later visit.
  for (const auto& [key, value] : GetParam().stored) store().setInteger(key, value);
  playWith(60);
  openColumn(0);
  EXPECT_EQ(tagsShown(0), GetParam().dressTags);
  EXPECT_EQ(tagsShown(1), std::vector<bool>(4, false));
  // Puts on a free dress only to close the column; the wings button is hidden until then.
  tapItem(0, 0);
  openColumn(1);
  EXPECT_EQ(tagsShown(1), GetParam().wingsTags);
  EXPECT_EQ(tagsShown(0), std::vector<bool>(4, false));
}

INSTANTIATE_TEST_SUITE_P(
    Stores, DoctorPriceTags,
    testing::Values(
        TagCase{"fresh", {}, {true, true, true, true}, {true, true, true, true}},
        TagCase{"dress3Bought", {{"hairs2", 60}}, {true, false, true, true}, {true, true, true, true}},
        TagCase{"wings6Bought", {{"dress41", 100}}, {true, true, true, true}, {true, true, true, false}},
        // The keys of the other rows and slots belong to other things.
        TagCase{"otherKeys",
                {{"hairs5", 50}, {"dress51", 50}, {"neckless1", 50}},
                {true, true, true, true},
                {true, true, true, true}}),
    [](const testing::TestParamInfo<TagCase>& i) { return std::string(i.param.name); });

// A purchase: the coins before it, the item, and what it leaves.
struct Purchase {
  const char* name;
  int coins;
  int category;
  // Must be from 2 to 5, since the price is looked up at slot - 2.
  int slot;
  int coinsAfter;
  const char* key;  // null: nothing stored
};

class DoctorPurchase : public DoctorDressUp, public testing::WithParamInterface<Purchase> {};

TEST_P(DoctorPurchase, TheBuyButtonPaysThePriceAndStoresItUnderTheItemsKey) {
  const Purchase& p = GetParam();
  playWith(p.coins);
  openColumn(p.category);
  d.tapNode(item(p.category, p.slot));
  EXPECT_TRUE(level->busy());
  EXPECT_FALSE(view.flyingItem->isVisible());
  const int prices[] = {50, 60, 80, 100};
  // Slot 3, for example, reads prices[1], which is 60.
  const int price = prices[p.slot - 2];
  EXPECT_EQ(view.priceLabel->string(), std::to_string(price));
  d.wait(1.0);
  EXPECT_EQ(view.coinPopup->position(), eng::Vec2(320, 548));
  buy();
  EXPECT_EQ(store().getInteger("coin", 0), p.coinsAfter);
  const auto& keys = p.category == 0 ? kDressKeys : kWingsKeys;
  for (int k = 0; k < 4; ++k) {
    // The null check comes first because comparing a std::string with a null pointer is undefined
    // behaviour. Without a key, every entry is expected to be 0.
    const bool bought = p.key && keys[static_cast<std::size_t>(k)] == p.key;
    // A purchase stores the price itself as the mark, not just a 1.
    EXPECT_EQ(store().getInteger(keys[static_cast<std::size_t>(k)], 0), bought ? price : 0) << k;
  }
  // Nothing of the other row is touched.
  for (const auto& k : p.category == 0 ? kWingsKeys : kDressKeys) EXPECT_EQ(store().getInteger(k, 0), 0) << k;
  if (p.key) {
    EXPECT_FALSE(view.coinPopup->isVisible());
    EXPECT_FALSE(tag(p.category, p.slot - 2)->isVisible());
    EXPECT_FALSE(level->busy());
    EXPECT_EQ(view.coinLabel->string(), std::to_string(p.coinsAfter));
    // Bought, not worn: a second tap puts it on.
    EXPECT_FALSE(view.flyingItem->isVisible());
    tapItem(p.category, p.slot);
    eng::Sprite* worn = p.category == 0 ? view.dress : view.wings;
    // Slot 3 of the dresses must show sdt_dress_4.png, as the picture numbers start at 1.
    EXPECT_EQ(worn->imageFile(), std::string(p.category == 0 ? "sdt_dress_" : "sdt_wings_") +
                                     std::to_string(p.slot + 1) + ".png");
    // Putting on what is already bought costs nothing.
    EXPECT_EQ(store().getInteger("coin", 0), p.coinsAfter);
  } else {
    // A refused purchase plays the wrong sound and keeps the level busy while the purchase popup
    // shrinks away and the coin store moves to the middle.
    EXPECT_EQ(d.played("m_wrong.mp3"), 1);
    EXPECT_TRUE(level->busy());
    d.wait(1.0);
    EXPECT_EQ(view.storePopup->position(), eng::Vec2(320, 548));
    EXPECT_EQ(view.coinPopup->scale(), 0);
  }
}

// The first case has exactly the price, 60 - 60 = 0, so equal is enough. The last two fall short,
// 99 against 100 and 60 against 80, and must leave the coins alone. The others cover the remaining
// prices in both categories with coins to spare.
INSTANTIATE_TEST_SUITE_P(Items, DoctorPurchase,
                         testing::Values(Purchase{"exactlyThePrice", 60, 0, 3, 0, "hairs2"},
                                         Purchase{"dress3", 1000, 0, 2, 950, "hairs1"},
                                         Purchase{"dress5", 1000, 0, 4, 920, "hairs3"},
                                         Purchase{"dress6", 1000, 0, 5, 900, "hairs4"},
                                         Purchase{"wings3", 1000, 1, 2, 950, "dress11"},
                                         Purchase{"wings4", 1000, 1, 3, 940, "dress21"},
                                         Purchase{"wings5", 1000, 1, 4, 920, "dress31"},
                                         Purchase{"wings6", 1000, 1, 5, 900, "dress41"},
                                         Purchase{"oneTooFew", 99, 1, 5, 99, nullptr},
                                         Purchase{"noneToSpare", 60, 0, 4, 60, nullptr}),
                         [](const testing::TestParamInfo<Purchase>& i) { return std::string(i.param.name); });

TEST_F(DoctorDressUp, ABoughtItemStaysBoughtWhenTheLevelIsPlayedAgain) {
  playWith(60);
  openColumn(1);
  d.tapNode(item(1, 2));
  d.wait(1.0);
  buy();
  ASSERT_EQ(store().getInteger("dress11", 0), 50);
  EXPECT_EQ(tagsShown(1), (std::vector<bool>{false, true, true, true}));
  // A second visit on the same store. It holds 60 - 50 = 10 coins, and the new treatment adds 60,
  // which gives the 70 checked at the end.
  open();
  treat();
  openColumn(1);
  EXPECT_EQ(tagsShown(1), (std::vector<bool>{false, true, true, true}));
  tapItem(1, 2);
  EXPECT_TRUE(view.wings->isVisible());
  EXPECT_EQ(view.wings->imageFile(), "sdt_wings_3.png");
  EXPECT_EQ(store().getInteger("coin", 0), 10 + 60);
}

TEST_F(DoctorDressUp, CancellingLeavesTheColumnOpenAndTouchable) {
  playWith(60);
  openColumn(0);
  d.tapNode(item(0, 5));
  d.wait(1.0);
  d.tapNode(view.cancelButton);
  EXPECT_FALSE(view.coinPopup->isVisible());
  EXPECT_FALSE(level->busy());
  EXPECT_TRUE(view.itemButtons[0][0]->isVisible());
  EXPECT_EQ(store().getInteger("hairs4", 0), 0);
  EXPECT_EQ(store().getInteger("coin", 0), 60);
  // Tapping a free item proves that the column still answers after the cancel, not only that it is
  // visible.
  tapItem(0, 0);
  EXPECT_TRUE((view.dress->imageFile() != "sdt_dress.png"));
}

TEST_F(DoctorDressUp, TooFewCoinsOpenTheStoreWhoseVideoCreditsCoinsThatBuyTheItem) {
  playWith(60);
  openColumn(1);
  d.tapNode(item(1, 5));
  d.wait(1.0);
  // The item costs 100 and there are 60 coins, so this opens the coin store.
  buy();
  d.wait(1.0);
  ASSERT_TRUE(view.storePopup->isVisible());
  EXPECT_EQ(view.storePopup->position(), eng::Vec2(320, 548));
  // The store's spare button is never shown and never answers.
  EXPECT_FALSE(view.spareStoreButton->isVisible());
  // Counted just before the tap, so that even a click without any other effect would be noticed.
  const int before = clicks();
  d.tapNode(view.spareStoreButton);
  EXPECT_EQ(clicks(), before);
  EXPECT_EQ(t.director().depth(), 1u);
  d.tapNode(view.videoButton);
  ASSERT_TRUE(d.waitForScene("Reward_Video", 1));
  // This key is not the level's own "coin". The level adds the 50 to its 60 coins, giving 110, and
  // sets the key back to 0, so the same reward is not counted twice.
  store().setInteger("COINS", 50);  // what the host does for a watched video
  ASSERT_TRUE(d.waitFor([&] { return t.director().depth() == 1; }, 1));
  d.wait(0.3);
  EXPECT_EQ(view.coinLabel->string(), "110");
  EXPECT_EQ(store().getInteger("COINS", 0), 0);
  d.tapNode(view.storeCloseButton);
  EXPECT_FALSE(view.storePopup->isVisible());
  EXPECT_FALSE(level->busy());
  EXPECT_TRUE(view.itemButtons[1][0]->isVisible());
  d.tapNode(item(1, 5));
  d.wait(1.0);
  // The popup had shrunk to nothing when the first purchase was refused, so its place and scale
  // are checked again for the second use. This time 110 - 100 leaves 10.
  ASSERT_EQ(view.coinPopup->position(), eng::Vec2(320, 548));
  EXPECT_EQ(view.coinPopup->scale(), 1);
  buy();
  EXPECT_EQ(store().getInteger("dress41", 0), 100);
  EXPECT_EQ(store().getInteger("coin", 0), 10);
}

// Which items are put on, in order; the done button shows only once both kinds are on.
struct Outfit {
  const char* name;
  std::vector<std::pair<int, int>> items;  // category, slot
  // Runs parallel to the items and must have the same length: entry i is the button's state after
  // item i is on.
  std::vector<bool> doneAfter;
};

class DoctorOutfit : public DoctorDressUp, public testing::WithParamInterface<Outfit> {};

TEST_P(DoctorOutfit, TheDoneButtonNeedsADressAndWingsInEitherOrder) {
  playWith(60);
  for (std::size_t i = 0; i < GetParam().items.size(); ++i) {
    const auto [c, n] = GetParam().items[i];
    // Each item closes its column again, so the next round can open either category.
    wear(c, n);
    EXPECT_EQ(view.doneButton->isVisible(), GetParam().doneAfter[i]) << i;
  }
}

// With two dresses the button stays hidden, because the second only replaces the first. Changing
// the wings once both kinds are on must not hide it again.
INSTANTIATE_TEST_SUITE_P(
    Orders, DoctorOutfit,
    testing::Values(Outfit{"dressThenWings", {{0, 0}, {1, 1}}, {false, true}},
                    Outfit{"wingsThenDress", {{1, 0}, {0, 1}}, {false, true}},
                    Outfit{"twoDresses", {{0, 0}, {0, 1}, {1, 0}}, {false, false, true}},
                    Outfit{"changeAfterwards", {{0, 1}, {1, 1}, {1, 0}}, {false, true, true}}),
    [](const testing::TestParamInfo<Outfit>& i) { return std::string(i.param.name); });

TEST_F(DoctorDressUp, PuttingOnSparklesAtTheGirlAndOnlyTheDressCheers) {
  playWith(60);
  openColumn(1);
  d.tapNode(item(1, 1));
  EXPECT_EQ(view.flyingItem->imageFile(), "sdt_wings_2.png");
  EXPECT_LT((view.flyingItem->position() - test::kItemSlots[1]).length(), 10);  // one frame on its way
  // Still short of the 1 s flight. The following 0.2 s then carries the wings past their landing.
  d.wait(0.9);
  EXPECT_FALSE(view.wings->isVisible());  // wings fly for 1 s
  d.wait(0.2);
  EXPECT_TRUE(view.wings->isVisible());
  EXPECT_EQ(view.wings->localZOrder(), -1);
  EXPECT_EQ(view.sparkleEffect->position(), eng::Vec2(320, 548));
  EXPECT_EQ(d.played("m_happy_2.mp3"), 0);
  // The wings have already sparkled, so the dress is measured against this count and not against
  // zero.
  const int sparkles = d.played("m_sparking.mp3");
  openColumn(0);
  d.tapNode(item(0, 0));
  d.wait(0.5);
  EXPECT_TRUE((view.dress->imageFile() != "sdt_dress.png"));  // a dress flies for 0.5 s
  EXPECT_EQ(d.played("m_happy_2.mp3"), 1);
  d.wait(0.1);
  EXPECT_EQ(d.played("m_sparking.mp3"), sparkles + 1);
}

TEST_F(DoctorDressUp, AStoredValueBelowTheBoughtMarkNeitherSellsNorDressesNorHangsTheColumn) {
  // The value lies between 0, which offers the item for sale, and the 50 a purchase would store.
  // The tag is gone, yet tapping opens no popup and starts no flight. The level must not stay busy
  // either, or the free dress below could not be put on.
  store().setInteger("hairs1", 5);
  playWith(60);
  openColumn(0);
  EXPECT_FALSE(tag(0, 0)->isVisible());
  d.tapNode(item(0, 2));
  d.wait(1.0);
  EXPECT_FALSE(view.coinPopup->isVisible());
  EXPECT_FALSE(view.flyingItem->isVisible());
  EXPECT_FALSE(level->busy());
  tapItem(0, 1);
  EXPECT_TRUE((view.dress->imageFile() != "sdt_dress.png"));
}

TEST_F(DoctorDressUp, TheOutroClearsBothGroupsAndTheCompletePopupFollows2_5sAfterTheTap) {
  playWith(60);
  wear(0, 0);
  wear(1, 0);
  ASSERT_TRUE(view.doneButton->isVisible());
  openColumn(0);  // a column left open is cleared too
  d.tapNode(view.doneButton);
  // The tap itself has moved the clock on by a frame, which is taken off again to get the moment
  // of the press.
  const double tapped = t.now() - kFrame;
  EXPECT_FALSE(view.doneButton->isVisible());
  EXPECT_FALSE(view.itemPanel->isVisible());
  for (int n = 0; n < 6; ++n) EXPECT_FALSE(item(0, n)->isVisible()) << n;
  EXPECT_TRUE(level->busy());
  d.tapNode(view.categoryButtons[1]);  // nothing during the outro
  EXPECT_FALSE(view.itemButtons[1][0]->isVisible());
  ASSERT_TRUE(d.waitFor([&] { return d.played("m_scene_done.mp3") == 1; }, 3));
  EXPECT_NEAR(t.now() - tapped, 2.5, 2 * kFrame);
  EXPECT_EQ(view.itemTray->position(), eng::Vec2(-280, 548));
  // The tools and the category buttons leave to the left by the same 500, measured from their
  // resting places.
  for (std::size_t i = 0; i < 4; ++i)
    EXPECT_EQ(view.toolButtons[i]->position(), test::kToolSlots[i] + eng::Vec2(-500, 0)) << i;
  for (std::size_t i = 0; i < 2; ++i)
    EXPECT_EQ(view.categoryButtons[i]->position(), test::kCategoryHome[i] + eng::Vec2(-500, 0)) << i;
  EXPECT_TRUE(view.finalEffects[1]->isEmitting());
  EXPECT_TRUE(view.finalEffects[2]->isEmitting());
  EXPECT_TRUE(d.waitUntilShown(view.completePopup, 3.6 + 2 * kFrame));
  // The outro pays nothing, so the 60 coins are still just those of the treatment.
  EXPECT_EQ(store().getInteger("coin", 0), 60);
}

}  // namespace

namespace {

// The done button can still be tapped under the purchase popup and the coin store; it waits for them.
TEST_F(DoctorDressUp, TheDoneButtonDoesNothingWhileAPurchaseOrTheCoinStoreIsOpen) {
  playWith(60);
  wear(0, 0);
  wear(1, 0);
  ASSERT_TRUE(view.doneButton->isVisible());
  // Both kinds are on by now, so the done button stays visible while a column is open again.
  openColumn(1);
  d.tapNode(item(1, 5));
  d.wait(1.0);
  ASSERT_TRUE(view.coinPopup->isVisible());
  d.tapNode(view.doneButton);
  // Longer than the 2.5 s from the done button to the closing sound, so an outro started by
  // mistake would be heard before the check. The same wait is used under the coin store.
  d.wait(4.0);
  EXPECT_EQ(d.played("m_scene_done.mp3"), 0);
  buy();  // too few coins: the coin store opens
  d.wait(1.0);
  ASSERT_TRUE(view.storePopup->isVisible());
  d.tapNode(view.doneButton);
  d.wait(4.0);
  EXPECT_EQ(d.played("m_scene_done.mp3"), 0);
  EXPECT_FALSE(view.completePopup->isVisible());
}

}  // namespace

namespace {

// The stuck hint stays away while the purchase popup or the coin store is up, and comes back over what
// leads on a full idle time after it closes.
TEST_F(DoctorDressUp, TheStuckHintNeverShowsOverThePurchaseOrTheCoinStore) {
  playWith(60);
  openColumn(1);
  d.tapNode(item(1, 5));
  d.wait(1.0);
  ASSERT_TRUE(view.coinPopup->isVisible());
  // Hints shown earlier in the level are allowed, so only the events from this index on are
  // examined.
  const std::size_t before = t.events("hint").size();
  // Twice the 10 s within which the hint has to return at the end of the test, so a hint that was
  // merely late would be caught. The wait is repeated for the coin store.
  d.wait(20);
  buy();  // too few coins: the coin store opens
  ASSERT_TRUE(view.storePopup->isVisible());
  d.wait(20);
  for (std::size_t i = before; i < t.events("hint").size(); ++i)
    EXPECT_NE(t.events("hint")[i].str("op"), "show");
  EXPECT_FALSE(level->stuckHint().hand()->isVisible());
  d.tapNode(view.storeCloseButton);
  // Closing the store leaves the column open and the level free again, and the hint must come back
  // without another tap.
  ASSERT_TRUE(d.waitFor([&] { return level->stuckHint().showing(); }, 10));
  EXPECT_FALSE(view.storePopup->isVisible());
}

}  // namespace
