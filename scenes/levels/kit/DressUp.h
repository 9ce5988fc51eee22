#pragma once

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "engine/core/Vec2.h"

namespace eng {
class Label;
class MenuItemImage;
class Node;
class ParticleSystem;
class Sprite;
class Layer;
}  // namespace eng

class Stages;

// The dress-up of the coin levels: what each item is stored under and whether it is bought, the
// purchase popup and the coin store with its video, and, in a level that sells dresses, the item
// columns opened by category buttons, whose chosen item flies to the girl and is put on.
class DressUp {
 public:
  static constexpr std::size_t kCategories = 2;
  static constexpr std::size_t kSlots = 6;
  // Slots 0 and 1 are free; slots 2 to 5 are bought, their price tags and keys counted from 0.
  static constexpr std::size_t kFirstPaidSlot = 2;
  static constexpr std::size_t kPaidSlots = 4;

  // What a level that sells dresses shows: per category its button, its column of items and the
  // picture the chosen one is put on as.
  struct Columns {
    std::array<eng::Sprite*, kCategories> categories;
    std::array<std::array<eng::Sprite*, kSlots>, kCategories> items;
    std::array<std::array<eng::Sprite*, kPaidSlots>, kCategories> priceTags;
    std::array<eng::Sprite*, kCategories> worn;
    std::array<const char*, kCategories> pictures;
    std::array<double, kCategories> flights;
    std::array<const char*, kCategories> putOnSounds;
    std::array<eng::Vec2, kSlots> slots;
    eng::Sprite* panel;
    eng::Sprite* flyingItem;
    // Hidden while a column is open.
    std::span<eng::Sprite* const> besides;
    // Hops when an item is put on.
    eng::Node* wearer;
    eng::Vec2 wearerPos;
    // The columns open once this holds; dressed runs after each item put on, with both chosen.
    std::function<bool()> open;
    std::function<void(bool bothChosen)> dressed;
  };

  // Builds the purchase popup and the coin store on the layer; `coins` is the level's balance.
  DressUp(eng::Layer* layer, int zOrder, Stages& stages, int* coins);
  // The coin HUD and the sparkle, built later in the level's element order.
  void attach(eng::Sprite* flyingCoin, eng::Label* coinLabel, eng::ParticleSystem* sparkle);
  // The category and item touch rules, after the level's own; reads which items are bought.
  void sell(Columns columns);

  bool popupShown() const;
  // What leads on, for the stuck hint: a free item of the open column, else a category still to
  // choose from; nothing before the columns open or after the end.
  std::optional<eng::Vec2> leadsOn() const;
  // The level is finished: the open column closes, the columns answer no more and an item still
  // flying is put on without bringing anything back.
  void end();

 private:
  void buyCoin(eng::Node* sender);
  void playMiniStore(eng::Node* sender);
  void openCategory(int c);
  void tapItem(int n);
  void putOn(int c);
  void closeColumns();
  void sparking();

  eng::Layer* layer_;
  Stages& stages_;
  int* coins_;
  std::array<std::array<std::string, kSlots>, kSlots> itemKeys_ = {{
      {"hairs1", "hairs2", "hairs3", "hairs4", "hairs5", "hairs6"},
      {"dress11", "dress21", "dress31", "dress41", "dress51", "dress61"},
      {"neckless1", "neckless2", "neckless3", "neckless4", "neckless5", "neckless6"},
      {"purse1", "purse2", "purse3", "purse4", "purse5", "purse6"},
      {"shoes1", "shoes2", "shoes3", "shoes4", "shoes5", "shoes6"},
      {"ear1", "ear2", "ear3", "ear4", "ear5", "ear6"},
  }};
  std::array<std::array<int, kSlots>, kSlots> itemValue_{};
  int selectedCategory_ = 0;
  int selectedSlot_ = 0;
  std::array<bool, kCategories> categorySelected_{};
  std::array<int, kCategories> chosenIndex_{};
  std::array<bool, kCategories> chosen_{};
  bool ended_ = false;
  Columns columns_{};

  eng::Sprite* coinPopup_ = nullptr;
  eng::MenuItemImage* buyButton_ = nullptr;
  eng::MenuItemImage* cancelButton_ = nullptr;
  eng::Label* priceLabel_ = nullptr;
  eng::Sprite* storePopup_ = nullptr;
  eng::MenuItemImage* videoButton_ = nullptr;
  eng::MenuItemImage* storeCloseButton_ = nullptr;
  eng::Sprite* flyingCoin_ = nullptr;
  eng::Label* coinLabel_ = nullptr;
  eng::ParticleSystem* sparkle_ = nullptr;
};
