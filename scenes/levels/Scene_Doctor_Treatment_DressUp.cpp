// The Doctor treatment level's dress-up choice: two category buttons open a column each, free and
// bought items fly to the girl and are put on, the others open the purchase popup; the done button
// clears both groups of tray buttons.

#include <string>

#include "effects/Animations.h"
#include "effects/MyClass.h"
#include "effects/playSoundEffect.h"
#include "engine/action/Actions.h"
#include "engine/scene/Label.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "scenes/levels/DoctorLayout.h"
#include "scenes/levels/Scene_Doctor_Treatment.h"

using namespace eng;
using namespace doctor;

namespace {

const char* const kClick = "m_click.mp3";
const char* const kTrayKnock = "m_btn.mp3";
const char* const kHappy = "m_happy_2.mp3";
// The text for the purchase popup, indexed by slot - kFirstPaidSlot, so the first paid slot reads
// "50".
constexpr std::array<const char*, kPaidSlots> kPriceLabels = {"50", "60", "80", "100"};
// A stored value at least this large marks a bought item.
constexpr int kBought = 10;
// How long openCategory waits before it clears popupOpen, once the column is on screen.
constexpr double kColumnBusy = 0.4;
const Vec2 kGirl{320, 548};
constexpr double kDressFlight = 0.5;
constexpr double kWingsFlight = 1.0;
constexpr double kItemGrow = 0.5;
const Vec2 kGirlHop{0, 40};
constexpr double kGirlHopTime = 0.3;
constexpr double kTrayMove = 0.4;
constexpr double kStepGap = 0.3;
constexpr double kOutroSettle = 0.3;

}  // namespace

void Scene_Doctor_Treatment::buildDressUpTasks() {
  for (int c = 0; c < 2; ++c)
    tasks.add({"category", HitArea::fresh(categoryButtons[static_cast<std::size_t>(c)]),
               [this, c] {
                 // The button tested is the one of the category opened last, not button c.
                 // openCategory and putOn hide and show both buttons together, so either one
                 // speaks for the pair; the range check keeps an unset selectedCategory from being
                 // used as an index.
                 const bool shownNow =
                     selectedCategory >= 0 && selectedCategory < 2 &&
                     categoryButtons[static_cast<std::size_t>(selectedCategory)]->isVisible();
                 return combDone && !categorySelected[static_cast<std::size_t>(c)] && shownNow;
               },
               [this, c] { openCategory(c); }, true});
  for (int c = 0; c < 2; ++c)
    for (int n = 0; n < 6; ++n) {
      Sprite* item = itemButtons[static_cast<std::size_t>(c)][static_cast<std::size_t>(n)];
      tasks.add({"item", HitArea::fresh(item),
                 [this, c, item] {
                   // tapItem is given only n and reads the category from selectedCategory, so an
                   // item may answer only while its own column is the selected one.
                   return selectedCategory == c && categorySelected[static_cast<std::size_t>(c)] &&
                          item->isVisible();
                 },
                 [this, n] { tapItem(n); }, true});
    }
}

void Scene_Doctor_Treatment::openCategory(int c) {
  selectedCategory = c;
  itemPanel->setVisible(true);
  for (Sprite* t : toolButtons) t->setVisible(false);
  // This clears both categorySelected flags and hides both columns, so it has to run before the
  // chosen row is marked and shown below.
  closeColumns();
  for (Sprite* b : categoryButtons) b->setVisible(false);
  const auto row = static_cast<std::size_t>(c);
  categorySelected[row] = true;
  for (Sprite* item : itemButtons[row]) item->setVisible(true);
  // Only a stored 0 gets a price tag; bought items show none.
  for (std::size_t k = 0; k < kPaidSlots; ++k)
    if (itemValue[row][k] == 0) priceTags[row][k]->setVisible(true);
  runAction(
      Sequence::create({DelayTime::create(kColumnBusy), CallFunc::create([this] { popupOpen = false; })}));
}

void Scene_Doctor_Treatment::tapItem(int n) {
  const int c = selectedCategory;
  const auto row = static_cast<std::size_t>(c);
  const auto slot = static_cast<std::size_t>(n);
  selectedSlot = n;
  const bool paid = slot >= kFirstPaidSlot;
  // itemValue holds paid slots only, so a free slot must not be looked up in it. The 0 given to a
  // free slot never leads to the popup, because !paid is tested first.
  const int value = paid ? itemValue[row][slot - kFirstPaidSlot] : 0;
  if (!paid || value >= kBought) {
    (c == 1 ? wingsIndex : dressIndex) = n;
    flyingItem->setScale(0);
    flyingItem->setPosition(kItemSlots[slot]);
    flyingItem->setVisible(true);
    Animations::changetexture(
        flyingItem, std::string(c == 1 ? kWingsPicture : kDressPicture) + std::to_string(n + 1) + ".png");
    // The flight and the growth run side by side. A dress reaches the girl and full size together
    // at 0.5 seconds; wings are full size at 0.5 and fly on until 1.0. putOn follows the flight,
    // so the index set above is already in place.
    flyingItem->runAction(Sequence::create({MoveTo::create(c == 1 ? kWingsFlight : kDressFlight, kGirl),
                                            CallFunc::create([this, c] { putOn(c); })}));
    flyingItem->runAction(ScaleTo::create(kItemGrow, 1));
  } else if (value == 0) {
    priceLabel->setString(kPriceLabels[slot - kFirstPaidSlot]);
    MyClass::buyCoins(coinPopup);
  } else {
    // A stored value below the bought mark that is not 0 was not written by a purchase: the item
    // is neither offered nor put on, and the column stays usable.
    popupOpen = false;
  }
}

// Ends the flight begun in tapItem: the stand-by sprite is hidden, the worn sprite takes the
// picture of the stored index, and the screen goes back to the two category buttons. popupOpen is
// cleared last.
void Scene_Doctor_Treatment::putOn(int c) {
  flyingItem->setVisible(false);
  sparkleEffect->setPosition(kGirl);
  sparking();
  if (c == 1) {
    Animations::changetexture(wings, kWingsPicture + std::to_string(wingsIndex + 1) + ".png");
    wings->setVisible(true);
    wingsChosen = true;
  } else {
    dress->setVisible(true);
    Animations::changetexture(dress, kDressPicture + std::to_string(dressIndex + 1) + ".png");
    dressChosen = true;
  }
  itemPanel->setVisible(false);
  for (Sprite* t : toolButtons) t->setVisible(true);
  closeColumns();
  // Both buttons return, even for a category already chosen, so another item can replace the one
  // she wears.
  for (Sprite* b : categoryButtons) b->setVisible(true);
  if (c == 0) playSoundEffect(kHappy);
  // The two moves are opposite, 40 up and 40 down, so she ends where she began.
  character->runAction(Sequence::create({MoveBy::create(kGirlHopTime, kGirlHop),
                                         MoveBy::create(kGirlHopTime, -kGirlHop), CallFunc::create([] {})}));
  // The flags stay set when an item is replaced, so the order of dress and wings does not matter.
  if (wingsChosen && dressChosen) doneButton->setVisible(true);
  popupOpen = false;
}

void Scene_Doctor_Treatment::closeColumns() {
  for (std::size_t row = 0; row < 2; ++row) {
    categorySelected[row] = false;
    for (Sprite* item : itemButtons[row]) item->setVisible(false);
    for (std::size_t k = 0; k < kPaidSlots; ++k) priceTags[row][k]->setVisible(false);
  }
}

void Scene_Doctor_Treatment::MenuCloseCallback(Node* sender) {
  if (sender != doneButton) return;
  // The done button stays on screen under the purchase and coin-store popups; finishing then would leave
  // that popup over the level-complete one.
  if (coinPopup->isVisible() || storePopup->isVisible()) return;
  playSoundEffect(kClick);
  doneButton->setVisible(false);
  popupOpen = true;
  itemPanel->setVisible(false);
  closeColumns();
  auto tool = CallFunc::create([this] {
    // The index is worked out when the action runs, not when the sequence is built, because the
    // same action object stands in the sequence four times. A step of 1 picks button 2; an index
    // past the end does nothing.
    const auto i = static_cast<std::size_t>(outroToolStep + 1);
    if (i < toolButtons.size())
      toolStep(outroToolStep, toolButtons[i], kToolSlots[i] + level.tray->buttonOutro);
  });
  auto category = CallFunc::create([this] {
    const auto i = static_cast<std::size_t>(outroCategoryStep + 1);
    if (i < categoryButtons.size())
      toolStep(outroCategoryStep, categoryButtons[i], kCategoryHome[i] + level.tray->buttonOutro);
  });
  const auto gap = [] { return DelayTime::create(kStepGap); };
  // Six gaps of 0.3 seconds, 0.4 for the tray and 0.3 to settle make 2.5 seconds from the tap to
  // completeLevel.
  itemTray->runAction(Sequence::create({tool, gap(), tool, gap(), tool, gap(), tool, gap(), category, gap(),
                                        category, gap(), MoveTo::create(kTrayMove, level.tray->exit),
                                        DelayTime::create(kOutroSettle), CallFunc::create([this] {
                                          playSoundEffect(kTrayKnock);
                                          completeLevel();
                                        })}));
}
