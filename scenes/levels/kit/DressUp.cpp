/*
 * Runs the dressing and shopping of a level. A category button opens its column, a tapped item
 * flies to the wearer and is put on, and a tapped unbought item leads to the purchase popup, then
 * to the coin store if the coins fall short. The touch rules added in sell drive openCategory and
 * tapItem, while the popup menus drive buyCoin and playMiniStore. These share selectedCategory_
 * and selectedSlot_, so a purchase applies to the item tapped last. attach must have run before an
 * item lands or is bought, because both use its pointers unchecked.
 */
#include "scenes/levels/kit/DressUp.h"

#include "defs/Layout.h"
#include "defs/Screens.h"
#include "defs/StoreKeys.h"
#include "effects/Animations.h"
#include "effects/MyClass.h"
#include "effects/playSoundEffect.h"
#include "engine/Engine.h"
#include "engine/action/Actions.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/services/KeyValueStore.h"
#include "scenes/levels/kit/Stages.h"

using namespace eng;

namespace {

const char* const kClick = "m_click.mp3";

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
// Inside the card's top-right corner, clear of its title.
const Vec2 kStoreClosePos{528, 710};
// A price is also the value stored for the bought item, so each must be at least kBought: 50 is
// read back as bought because 50 >= 10. kPriceLabels has to change in step, as the popup shows the
// label and buyCoin charges the price.
constexpr std::array<int, DressUp::kPaidSlots> kPrices = {50, 60, 80, 100};
constexpr std::array<const char*, DressUp::kPaidSlots> kPriceLabels = {"50", "60", "80", "100"};

// A stored value at least this large marks a bought item.
constexpr int kBought = 10;
constexpr double kColumnBusy = 0.4;
constexpr double kItemGrow = 0.5;
const Vec2 kWearerHop{0, 40};
constexpr double kWearerHopTime = 0.3;

// Voice lines of the sparkle, by category: the value drawn is taken modulo the table's length.
constexpr std::array<int, 10> kHairVoices = {1, 2, 3, 4, 5, 6, 7, 8, 1, 8};
// The 8 stands here twice, so it comes up for two of the nine remainders.
constexpr std::array<int, 9> kItemVoices = {1, 2, 3, 4, 5, 6, 7, 8, 8};

std::string storeImage(int n, bool pressed) {
  return "c_btn_store_" + std::to_string(n) + (pressed ? "_p.png" : ".png");
}

}  // namespace

// Both popups start hidden. The buttons of a popup share one handler that compares the sender with
// the stored button pointers, so a new button needs a member and a branch there.
DressUp::DressUp(Layer* layer, int zOrder, Stages& stages, int* coins)
    : layer_(layer), stages_(stages), coins_(coins) {
  coinPopup_ = layer->add(Sprite::create(kCoinPopup), zOrder);
  coinPopup_->setPosition(kCanvasCentre);
  coinPopup_->setVisible(false);
  auto* coinMenu = coinPopup_->add(Menu::create(), 1);
  auto buy = [this](Node* sender) { buyCoin(sender); };
  buyButton_ = coinMenu->addItem(MenuItemImage::create(kBuy[0], kBuy[1], buy));
  buyButton_->setPosition(kBuyPos);
  cancelButton_ = coinMenu->addItem(MenuItemImage::create(kCancel, kCancel, buy));
  cancelButton_->setPosition(kCancelPos);
  priceLabel_ = coinPopup_->add(Label::create("0", kFontMarkerFelt, kPriceLabelSize), 1);
  priceLabel_->setColor(kWhite);
  priceLabel_->setScale(kPriceLabelScale);
  priceLabel_->setPosition(kPriceLabelPos);

  storePopup_ = layer->add(Sprite::create(kStorePopup), zOrder);
  storePopup_->setPosition(kCanvasCentre);
  storePopup_->setVisible(false);
  auto store = [this](Node* sender) { playMiniStore(sender); };
  auto storeButton = [&](int n, Vec2 pos) {
    auto* menu = storePopup_->add(Menu::create(), 1);
    auto* item = menu->addItem(MenuItemImage::create(storeImage(n, false), storeImage(n, true), store));
    item->setPosition(pos);
    return item;
  };
  videoButton_ = storeButton(1, kVideoPos);
  // Shown by nothing: the store offers the video alone.
  MenuItemImage* spare = storeButton(2, kSparePos);
  storeCloseButton_ = storeButton(3, kStoreClosePos);
  spare->setVisible(false);
  spare->setEnabled(false);
}

void DressUp::attach(Sprite* flyingCoin, Label* coinLabel, ParticleSystem* sparkle) {
  flyingCoin_ = flyingCoin;
  coinLabel_ = coinLabel;
  sparkle_ = sparkle;
}

bool DressUp::popupShown() const { return coinPopup_->isVisible() || storePopup_->isVisible(); }

// At most one column is open, so the first selected row settles the answer. Only slot 0 of it is
// offered, being free in either category. With no column open, category 0 comes before category 1,
// and once both are chosen nothing is returned.
std::optional<Vec2> DressUp::leadsOn() const {
  if (ended_ || !columns_.open || !columns_.open()) return std::nullopt;
  for (std::size_t c = 0; c < kCategories; ++c)
    if (categorySelected_[c]) {
      const Sprite* freeItem = columns_.items[c][0];
      return freeItem->isVisible() ? std::optional(HitArea::canvasCentre(freeItem)) : std::nullopt;
    }
  for (std::size_t c = 0; c < kCategories; ++c)
    if (!chosen_[c] && columns_.categories[c]->isVisible())
      return HitArea::canvasCentre(columns_.categories[c]);
  return std::nullopt;
}

// The rules capture this, so the object must outlive their use by the stages. They also call
// columns_.open unguarded, so a level that sells must set it.
void DressUp::sell(Columns columns) {
  columns_ = std::move(columns);
  KeyValueStore& store = engine().store();
  for (std::size_t c = 0; c < kCategories; ++c)
    for (std::size_t k = 0; k < itemKeys_[c].size(); ++k)
      itemValue_[c][k] = store.getInteger(itemKeys_[c][k], 0);

  for (int c = 0; c < static_cast<int>(kCategories); ++c)
    stages_.addRule({"category", HitArea::fresh(columns_.categories[static_cast<std::size_t>(c)]),
                     [this, c] {
                       // The visibility of the last selected button stands for both, since
                       // openCategory, putOn and end switch the buttons together. The initial
                       // selectedCategory_ of 0 makes this work before a column has been opened.
                       const bool shownNow =
                           selectedCategory_ >= 0 && selectedCategory_ < static_cast<int>(kCategories) &&
                           columns_.categories[static_cast<std::size_t>(selectedCategory_)]->isVisible();
                       return !ended_ && columns_.open() && !categorySelected_[static_cast<std::size_t>(c)] &&
                              shownNow;
                     },
                     [this, c] { openCategory(c); }, true});
  for (int c = 0; c < static_cast<int>(kCategories); ++c)
    for (int n = 0; n < static_cast<int>(kSlots); ++n) {
      Sprite* item = columns_.items[static_cast<std::size_t>(c)][static_cast<std::size_t>(n)];
      stages_.addRule({"item", HitArea::fresh(item),
                       [this, c, item] {
                         return !ended_ && selectedCategory_ == c &&
                                categorySelected_[static_cast<std::size_t>(c)] && item->isVisible();
                       },
                       [this, n] { tapItem(n); }, true});
    }
}

void DressUp::openCategory(int c) {
  selectedCategory_ = c;
  columns_.panel->setVisible(true);
  for (Sprite* s : columns_.besides) s->setVisible(false);
  // Must come before the flag and items of the new row are set, because it clears them for both
  // rows.
  closeColumns();
  for (Sprite* b : columns_.categories) b->setVisible(false);
  const auto row = static_cast<std::size_t>(c);
  categorySelected_[row] = true;
  for (Sprite* item : columns_.items[row]) item->setVisible(true);
  // Tags are counted from the first paid slot: k = 0 belongs to slot 2. Any value other than 0
  // leaves the tag hidden.
  for (std::size_t k = 0; k < kPaidSlots; ++k)
    if (itemValue_[row][k] == 0) columns_.priceTags[row][k]->setVisible(true);
  layer_->runAction(
      Sequence::create({DelayTime::create(kColumnBusy), CallFunc::create([this] { stages_.free(); })}));
}

// Only the last branch calls stages_.free() itself. A flight leaves that to putOn and the purchase
// popup leaves it to buyCoin, so a new way out of either must do it too.
void DressUp::tapItem(int n) {
  const int c = selectedCategory_;
  const auto row = static_cast<std::size_t>(c);
  const auto slot = static_cast<std::size_t>(n);
  selectedSlot_ = n;
  const bool paid = slot >= kFirstPaidSlot;
  // Slot 4, for example, reads index 4 - 2 = 2, whose price is 80. Free slots skip the lookup,
  // which would otherwise start at a negative index.
  const int value = paid ? itemValue_[row][slot - kFirstPaidSlot] : 0;
  if (!paid || value >= kBought) {
    // Remembered so that putOn can build the same picture name on landing: n = 3 gives the number
    // 4.
    chosenIndex_[row] = n;
    Sprite* flying = columns_.flyingItem;
    flying->setScale(0);
    flying->setPosition(columns_.slots[slot]);
    flying->setVisible(true);
    Animations::changetexture(flying, std::string(columns_.pictures[row]) + std::to_string(n + 1) + ".png");
    // The category is captured by value, so the landing dresses the row that was tapped. The
    // growth runs beside the flight as an action of its own.
    flying->runAction(Sequence::create({MoveTo::create(columns_.flights[row], columns_.wearerPos),
                                        CallFunc::create([this, c] { putOn(c); })}));
    flying->runAction(ScaleTo::create(kItemGrow, 1));
  } else if (value == 0) {
    priceLabel_->setString(kPriceLabels[slot - kFirstPaidSlot]);
    MyClass::buyCoins(coinPopup_);
  } else {
    // A stored value below the bought mark that is not 0 was not written by a purchase: the item
    // is neither offered nor put on, and the column stays usable.
    stages_.free();
  }
}

// The worn picture and chosen_ are set before the ended_ check, so a late landing still counts,
// while the tray, the sound, the hop and the dressed call are skipped.
void DressUp::putOn(int c) {
  const auto row = static_cast<std::size_t>(c);
  columns_.flyingItem->setVisible(false);
  sparkle_->setPosition(columns_.wearerPos);
  sparking();
  columns_.worn[row]->setVisible(true);
  Animations::changetexture(columns_.worn[row],
                            columns_.pictures[row] + std::to_string(chosenIndex_[row] + 1) + ".png");
  chosen_[row] = true;
  // Landed after the level was finished: worn, but the tray and the done button stay as the outro has them.
  if (ended_) return;
  columns_.panel->setVisible(false);
  for (Sprite* s : columns_.besides) s->setVisible(true);
  closeColumns();
  for (Sprite* b : columns_.categories) b->setVisible(true);
  if (columns_.putOnSounds[row]) playSoundEffect(columns_.putOnSounds[row]);
  columns_.wearer->runAction(
      Sequence::create({MoveBy::create(kWearerHopTime, kWearerHop),
                        MoveBy::create(kWearerHopTime, -kWearerHop), CallFunc::create([] {})}));
  // Putting on a first item from category 0 passes false; one from category 1 after it passes
  // true, as does every later change.
  if (columns_.dressed) columns_.dressed(chosen_[0] && chosen_[1]);
  stages_.free();
}

void DressUp::end() {
  ended_ = true;
  // The panel is null until sell has run, so a level without columns only sets the flag.
  if (!columns_.panel) return;
  columns_.panel->setVisible(false);
  closeColumns();
  // An open column hid the tray's buttons; the outro takes them away in view.
  for (Sprite* s : columns_.besides) s->setVisible(true);
  for (Sprite* b : columns_.categories) b->setVisible(true);
}

// Hides the items and tags of both rows but leaves the panel, the besides and the category buttons
// to the caller.
void DressUp::closeColumns() {
  if (!columns_.panel) return;
  for (std::size_t row = 0; row < kCategories; ++row) {
    categorySelected_[row] = false;
    for (Sprite* item : columns_.items[row]) item->setVisible(false);
    for (Sprite* tag : columns_.priceTags[row]) tag->setVisible(false);
  }
}

void DressUp::buyCoin(Node* sender) {
  // Stopping the effects comes first, or the click would be cut off with them.
  engine().audio().stopAllEffects();
  playSoundEffect(kClick);
  if (sender == cancelButton_) {
    coinPopup_->setVisible(false);
    stages_.free();
    return;
  }
  if (sender != buyButton_) return;
  stages_.free();
  // Slots 2 to 5 pass. The category is checked against the six key rows, not the two columns,
  // which is why the price tag below needs its own row check.
  if (selectedSlot_ < static_cast<int>(kFirstPaidSlot) ||
      selectedSlot_ >= static_cast<int>(kFirstPaidSlot + kPrices.size()) || selectedCategory_ < 0 ||
      selectedCategory_ >= static_cast<int>(itemKeys_.size()))
    return;
  const auto row = static_cast<std::size_t>(selectedCategory_);
  const auto column = static_cast<std::size_t>(selectedSlot_) - kFirstPaidSlot;
  const int price = kPrices[column];
  // Holds the stages again after the free() above; closing the store frees them.
  auto tooFewCoins = [this] {
    playSoundEffect("m_wrong.mp3");
    MyClass::miniGameBtn(storePopup_, coinPopup_);
    stages_.hold();
  };
  if (*coins_ < price) {
    tooFewCoins();
    return;
  }
  KeyValueStore& store = engine().store();
  // The price comes off the stored coins and the item is stored as bought in one transaction, so
  // coins credited meanwhile are kept and a kill never leaves one without the other. The count here
  // may be a poll old: the transaction itself checks that the store holds the price.
  using Write = KeyValueStore::Write;
  const KeyValueStore::Stored stored =
      store.commit({{Write::Kind::Take, kKeyCoin, price}, {Write::Kind::Set, itemKeys_[row][column], price}});
  *coins_ = stored.front().second;
  // The item's stored value tells whether the purchase went through. With 90 counted here but 70
  // in the store, a price of 80 passes the first check and is turned down here, with *coins_
  // already refreshed.
  if (stored.back().second != price) {
    tooFewCoins();
    return;
  }
  flyingCoin_->setPosition(columns_.slots[static_cast<std::size_t>(selectedSlot_)]);
  MyClass::coins(flyingCoin_, coinLabel_, *coins_);
  // From now on tapItem takes the item as bought. Buying does not put it on: the column stays open
  // for another tap.
  itemValue_[row][column] = store.getInteger(itemKeys_[row][column], 0);
  coinPopup_->setVisible(false);
  if (row < kCategories && columns_.priceTags[row][column])
    columns_.priceTags[row][column]->setVisible(false);
  playSoundEffect("m_coin.mp3");
}

void DressUp::playMiniStore(Node* sender) {
  playSoundEffect(kClick);
  if (sender == videoButton_) {
    // The store popup is left visible, so it is still there when the pushed screen is popped.
    engine().director().pushScene(screen(ScreenId::RewardVideo));
  } else if (sender == storeCloseButton_) {
    stages_.free();
    storePopup_->setVisible(false);
  }
}

// Takes the category from selectedCategory_ when called; row 0 uses the hair voices, the others
// the item voices.
void DressUp::sparking() {
  if (selectedCategory_ < 0 || selectedCategory_ > 5) return;
  const bool hair = selectedCategory_ == 0;
  auto start = CallFunc::create([this, hair] {
    sparkle_->resetSystem();
    playSoundEffect("m_sparking.mp3");
    // A draw of 27 gives 27 % 10 = 7, hair voice 8, or 27 % 9 = 0, item voice 1. The divisors must
    // match the table lengths.
    const int r = engine().random();
    const int voice =
        hair ? kHairVoices[static_cast<std::size_t>(r % 10)] : kItemVoices[static_cast<std::size_t>(r % 9)];
    playSoundEffect("m_random_" + std::to_string(voice) + ".mp3");
  });
  auto stop = CallFunc::create([this] { sparkle_->stopSystem(); });
  sparkle_->runAction(Sequence::create({start, DelayTime::create(1.0), stop}));
}
