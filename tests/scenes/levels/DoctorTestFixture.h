/*
 * Gives tests an open treatment level, pointers to its nodes and helpers that play the treatment
 * step by step. `open` starts or replaces the scene, refills `view` and notes the start time. The
 * touch helpers send one event and run one frame, and the step helpers build on them. The steps
 * depend on each other, so a test either calls `treat` or plays them in the same order up to the
 * point it needs.
 */
#pragma once

// The Doctor treatment level on the headless clock with the real pictures, and the steps a finger
// takes through it, all through the engine's touch path.

#include <gtest/gtest.h>

#include <array>

#include "engine/scene/Sprite.h"
#include "scenes/levels/Scene_Doctor_Treatment.h"
#include "tests/support/LevelDriver.h"
#include "tests/support/LevelNodes.h"

namespace test {

// Places of the tray and the item columns.
inline constexpr std::array<eng::Vec2, 4> kToolSlots = {{{90, 858}, {90, 748}, {85, 638}, {85, 528}}};
inline constexpr std::array<eng::Vec2, 2> kCategoryHome = {{{88, 403}, {90, 288}}};
// The first four places are those of `kToolSlots` and the last two those of `kCategoryHome`, so a
// change to one table has to be made here too.
inline constexpr std::array<eng::Vec2, 6> kItemSlots = {
    {{90, 858}, {90, 748}, {85, 638}, {85, 528}, {88, 403}, {90, 288}}};
inline constexpr std::array<eng::Vec2, 2> kSpotPos = {{{370, 738}, {375, 268}}};

// The level's nodes, found in its tree by picture when it opens.
struct DoctorNodes {
  // Nodes are matched by picture, so where several share one, a number picks among them, counting
  // from 0: the panel and the tray are the first and second `sdt_bar.png`. Run it again for every
  // new level, or the pointers refer to the old tree.
  void find(eng::Node* level) {
    const LevelNodes f(level);
    itemPanel = f.sprite("sdt_bar.png");
    itemTray = f.sprite("sdt_bar.png", 1);
    character = f.sprite("sdt_chr.png");
    hairs = f.sprite("sdt_hairs.png");
    dress = f.sprite("sdt_dress.png");
    wings = f.sprite("sdt_wings_1.png");
    flyingItem = f.sprite("sdt_lips.png", 1);
    dirtSpots = f.group<2>("sdt_dirt_");
    froth = f.group<2>("sdt_froth_");
    soap = f.sprite("sdt_soap.png");
    tissue = f.sprite("sdt_tissue.png");
    toolButtons = f.group<4>("sdt_tool_");
    ropes = f.group<2>("sdt_rope_");
    // Measured at opening, so `cut` has a fixed place to aim at whatever the ropes do later.
    ropeBox = ropes[0]->boundingBox();
    scissors = f.sprite("sdt_scissor_1.png");
    hairPopup = f.sprite("soh_bpop.png");
    scatteredHairs = f.sprite("sdt_scatered_hairs.png");
    comb = f.sprite("sdt_comb.png");
    neatHairs = f.sprite("sdt_hairs_pop.png");
    hairsEffect = f.effect("p_hairs.plist");
    sparkleEffect = f.effect("p_done.plist");
    for (std::size_t i = 0; i < finalEffects.size(); ++i)
      finalEffects[i] = f.effect("p_final_screen.plist", i);
    categoryButtons = f.group<2>("sdt_btn_");
    // Indexed by category and then by item, both from 0, so `itemButtons[1][0]` is the first of
    // the `sdt_btn_2_` group.
    itemButtons = {f.group<6>("sdt_btn_1_"), f.group<6>("sdt_btn_2_")};
    // Both categories use the same tag pictures, so the second set is told apart only by its
    // number.
    priceTags = {f.group<4>("c_coin_"), f.group<4>("c_coin_", 1)};
    coinPopup = f.sprite("c_coin_bg.png");
    priceLabel = LevelNodes::labelUnder(coinPopup);
    buyButton = f.button("c_coin_buy.png");
    cancelButton = f.button("c_coin_cancel.png");
    storePopup = f.sprite("c_store_bg.png");
    videoButton = f.button("c_btn_store_1.png");
    spareStoreButton = f.button("c_btn_store_2.png");
    storeCloseButton = f.button("c_btn_store_3.png");
    coinLabel = LevelNodes::labelUnder(level);
    doneButton = f.button("c_btn_next.png");
    completePopup = f.sprite("c_complete.png");
  }
  eng::Sprite* itemPanel = nullptr;
  eng::Sprite* itemTray = nullptr;
  eng::Sprite* character = nullptr;
  eng::Sprite* hairs = nullptr;
  eng::Sprite* dress = nullptr;
  eng::Sprite* wings = nullptr;
  eng::Sprite* flyingItem = nullptr;
  std::array<eng::Sprite*, 2> dirtSpots{};
  std::array<eng::Sprite*, 2> froth{};
  eng::Sprite* soap = nullptr;
  eng::Sprite* tissue = nullptr;
  std::array<eng::Sprite*, 4> toolButtons{};
  std::array<eng::Sprite*, 2> ropes{};
  eng::Rect ropeBox;
  eng::Sprite* scissors = nullptr;
  eng::Sprite* hairPopup = nullptr;
  eng::Sprite* scatteredHairs = nullptr;
  eng::Sprite* comb = nullptr;
  eng::Sprite* neatHairs = nullptr;
  eng::ParticleSystem* hairsEffect = nullptr;
  eng::ParticleSystem* sparkleEffect = nullptr;
  std::array<eng::ParticleSystem*, 3> finalEffects{};
  std::array<eng::Sprite*, 2> categoryButtons{};
  std::array<std::array<eng::Sprite*, 6>, 2> itemButtons{};
  std::array<std::array<eng::Sprite*, 4>, 2> priceTags{};
  eng::Sprite* coinPopup = nullptr;
  eng::Label* priceLabel = nullptr;
  eng::MenuItemImage* buyButton = nullptr;
  eng::MenuItemImage* cancelButton = nullptr;
  eng::Sprite* storePopup = nullptr;
  eng::MenuItemImage* videoButton = nullptr;
  eng::MenuItemImage* spareStoreButton = nullptr;
  eng::MenuItemImage* storeCloseButton = nullptr;
  eng::Label* coinLabel = nullptr;
  eng::MenuItemImage* doneButton = nullptr;
  eng::Sprite* completePopup = nullptr;
};

class DoctorLevel : public testing::Test {
 protected:
  // A derived fixture can pass its own backends. They go to the engine as it is built, before
  // SetUp creates the level.
  explicit DoctorLevel(eng::Backends backends = {}) : t(std::move(backends)) {}
  static constexpr double kFrame = 1.0 / 60;

  void SetUp() override {
    t.useAssetPack();
    open();
  }
  // A new level on the running stack (the first one runs, later ones replace it at once).
  void open() {
    if (t.director().runningScene())
      t.director().replaceScene(Scene_Doctor_Treatment::createScene());
    else
      t.director().runWithScene(Scene_Doctor_Treatment::createScene());
    t.frame();
    level = d.screen<Scene_Doctor_Treatment>();
    ASSERT_NE(level, nullptr);
    view.find(level);
    started = t.now();
  }

  void down(eng::Vec2 p) {
    step([&] { t.engine().input().touchBegan(p); });
  }
  void move(eng::Vec2 p) {
    step([&] { t.engine().input().touchMoved(p); });
  }
  void up(eng::Vec2 p) {
    step([&] { t.engine().input().touchEnded(p); });
  }
  // `n` moves to and fro inside the box.
  void rubIn(const eng::Rect& box, int n) {
    const eng::Vec2 a{box.minX() + box.size.width / 3, box.center().y};
    const eng::Vec2 b{box.minX() + 2 * box.size.width / 3, box.center().y};
    for (int i = 0; i < n; ++i) move(i % 2 ? b : a);
  }
  eng::Vec2 centre(const eng::Node* n) const { return n->boundingBox().center(); }
  eng::Rect spot(int i) const { return view.dirtSpots[static_cast<std::size_t>(i)]->boundingBox(); }

  void intro() { d.runTo(started + 3.9); }
  // Needs the intro finished, as it grips the scissors where they are now. A single move takes
  // them to the ropes, and the long wait covers what follows the cut.
  void cut() {
    down(centre(view.scissors));
    move(view.ropeBox.center());
    up(view.ropeBox.center());
    d.wait(6.0);
  }
  // Separate from `soap` so that a test can hold the soap and do something else with it.
  void takeSoap() { down(centre(view.soap)); }
  // One unbroken drag over both spots: the finger lifts only after the second, and the wait comes
  // before the next tool is taken.
  void soap() {
    takeSoap();
    rubIn(spot(0), 45);
    rubIn(spot(1), 45);
    up(spot(1).center());
    d.wait(1.1);
  }
  void takeTissue() { down(centre(view.tissue)); }
  // Works like `soap` but with 113 moves a spot, about 1.9 s each, and lifts at the middle of the
  // canvas, away from a fixed tool.
  void tissue() {
    takeTissue();
    rubIn(spot(0), 113);
    rubIn(spot(1), 113);
    up({320, 548});
    d.wait(1.1);
  }
  void closeUp() {
    d.tapNode(view.toolButtons[3]);
    d.wait(1.3);
  }
  // Needs the close-up open, because it rubs over the box `neatHairs` has at that moment.
  void comb() {
    down(centre(view.comb));
    rubIn(view.neatHairs->boundingBox(), 113);
    up({320, 548});
    d.wait(1.5);
  }
  // From a fresh level to the dress-up choice.
  void treat() {
    intro();
    cut();
    soap();
    tissue();
    closeUp();
    comb();
  }
  int clicks() const { return d.played("m_click.mp3"); }

  TestEngine t;
  // Built from `t`, so it must stay declared after it.
  LevelDriver d{t};
  Scene_Doctor_Treatment* level = nullptr;
  DoctorNodes view;
  double started = 0;

 private:
  // The frame after each event lets the level's clock advance between touches, so a drag takes
  // time as a real one does.
  template <class F>
  void step(F f) {
    f();
    t.frame();
  }
};

}  // namespace test
