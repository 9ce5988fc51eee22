#pragma once

#include <array>
#include <string>
#include <vector>

#include "defs/Levels.h"
#include "engine/core/Vec2.h"
#include "engine/input/Touch.h"
#include "engine/scene/Layer.h"

namespace eng {
class Label;
class Menu;
class MenuItemImage;
class Node;
class ParticleSystem;
class Sprite;
}  // namespace eng

// What every level screen carries around its own tasks, with the values of its row in kLevels: the
// level-complete popup and its routes, the bobbing done button, the back key, the finger trail, and
// in the coin levels the coin counter, purchases, the coin store and sparkles; in the tray levels the
// tray intro and outro.
//
// A level derives from it, passes its row of kLevels, builds its own elements in buildLevel() (and
// calls buildFrameEffects() where its element order puts them) and answers touches in the three
// level hooks; popupOpen is its busy flag.
class LevelSceneFrame : public eng::Layer {
 public:
  explicit LevelSceneFrame(const LevelConfig& config) : level(config) {}
  bool init() override;

  void levelComplete(eng::Node* sender);
  virtual void MenuCloseCallback(eng::Node* sender);
  virtual void story();
  void coinCollect(double dt);
  void buyCoin(eng::Node* sender);
  void playMiniStore(eng::Node* sender);
  void sparking();
  void onKeyReleased(eng::KeyCode key);

  // The frame's particle effects and coin HUD; built after buildLevel() unless the level built them.
  void buildFrameEffects();

  const LevelConfig& level;

  bool popupOpen = false;
  bool backKeyLatch = false;
  bool touchTrailOn = false;
  int coins = 0;
  int shownCoins = 0;
  int introStep = -1;
  int outroStep = -1;
  int selectedCategory = 0;
  int selectedSlot = 0;
  std::array<std::array<std::string, 6>, 6> itemKeys = {{
      {"hairs1", "hairs2", "hairs3", "hairs4", "hairs5", "hairs6"},
      {"dress11", "dress21", "dress31", "dress41", "dress51", "dress61"},
      {"neckless1", "neckless2", "neckless3", "neckless4", "neckless5", "neckless6"},
      {"purse1", "purse2", "purse3", "purse4", "purse5", "purse6"},
      {"shoes1", "shoes2", "shoes3", "shoes4", "shoes5", "shoes6"},
      {"ear1", "ear2", "ear3", "ear4", "ear5", "ear6"},
  }};
  std::array<std::array<int, 6>, 6> itemValue{};
  std::array<std::array<eng::Sprite*, 6>, 6> priceTags{};
  // Where the flying coin of a purchase starts, by slot (the bought item's place; set by the level).
  std::array<eng::Vec2, 6> purchaseCoinStart{};

  eng::Sprite* completePopup = nullptr;
  eng::MenuItemImage* homeButton = nullptr;
  eng::MenuItemImage* rateButton = nullptr;
  eng::MenuItemImage* playAgainButton = nullptr;
  eng::MenuItemImage* nextButton = nullptr;
  eng::MenuItemImage* moreGamesButton = nullptr;
  eng::MenuItemImage* doneButton = nullptr;
  std::array<eng::ParticleSystem*, 3> finalEffects{};
  eng::ParticleSystem* touchEffect = nullptr;
  eng::ParticleSystem* sparkleEffect = nullptr;
  eng::Sprite* coinPopup = nullptr;
  eng::MenuItemImage* buyButton = nullptr;
  eng::MenuItemImage* cancelButton = nullptr;
  eng::Label* priceLabel = nullptr;
  eng::Sprite* storePopup = nullptr;
  eng::MenuItemImage* videoButton = nullptr;
  eng::MenuItemImage* spareStoreButton = nullptr;
  eng::MenuItemImage* storeCloseButton = nullptr;
  eng::Sprite* flyingCoin = nullptr;
  eng::Sprite* coinCounter = nullptr;
  eng::Label* coinLabel = nullptr;
  eng::Sprite* itemTray = nullptr;
  std::vector<eng::Sprite*> trayButtons;
  std::vector<eng::Vec2> trayHome;

 protected:
  // The level's own elements and state.
  virtual void buildLevel() {}
  // Task touches, after the finger trail. A touch-began is always claimed.
  virtual void touchBegan(eng::Vec2) {}
  virtual void touchMoved(eng::Vec2) {}
  virtual void touchEnded(eng::Vec2) {}
  // The end of the outro: fanfare, the popup and the bursts.
  void completeLevel();

 private:
  bool isCoinLevel() const { return level.coinHud != CoinHud::None; }
  void buildCompletePopup();
  void buildCoinPopups();
  void buildDoneButton();
  void trayStep(int index, eng::Vec2 to);
  void startTrail(eng::Vec2 p);
  bool frameEffectsBuilt_ = false;
};
