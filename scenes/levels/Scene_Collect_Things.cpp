#include "scenes/levels/Scene_Collect_Things.h"

#include <string>

#include "defs/Layout.h"
#include "defs/SceneFactory.h"
#include "effects/Animations.h"
#include "effects/MyClass.h"
#include "effects/playSoundEffect.h"
#include "engine/Engine.h"
#include "engine/action/Actions.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "scenes/levels/kit/ElementTable.h"
#include "scenes/levels/kit/HintWobble.h"
#include "scenes/levels/kit/PopIn.h"

using namespace eng;

namespace {

const LevelConfig& kLevel = kLevels[0];

// Elements.
const char* const kBackground = "sct_bg.jpg";
const char* const kForeground = "sct_bg_1.png";
const char* const kCollectedOverlays = "sct_btnItemsCollect_";
const char* const kTrayButtons = "sct_btn_";
const char* const kItemPopup = "soh_bpop.png";
const char* const kGrinder = "sct_machine.png";
const char* const kGrinderMesh = "sct_mesh_piece.png";
const char* const kBowl = "sct_bowl.png";
const char* const kStones = "sct_stone_";
const char* const kBrush = "sct_brush.png";
const char* const kBrushButtons = "sct_brush_btn_";
const char* const kBrushColours = "sct_brush_";

constexpr std::array<Vec2, 4> kTrayHome = {{{120, 128}, {260, 128}, {400, 128}, {520, 128}}};
const Vec2 kGrinderPos{195, 498};
const Vec2 kMeshPos{322, 488};
const Vec2 kBowlPos{340, 398};
constexpr std::array<Vec2, 4> kStonePlaces = {{{150, 808}, {270, 808}, {390, 808}, {500, 808}}};
constexpr std::array<Vec2, 3> kBrushButtonPlaces = {{{490, 748}, {490, 598}, {490, 448}}};

constexpr int kBackgroundZ = -1;
constexpr int kForegroundZ = 0;
constexpr int kTrayZ = 0;
constexpr int kTrayButtonZ = 3;
constexpr int kOverlayZ = 7;
constexpr int kPopupZ = 19;
constexpr int kToolZ = 21;
constexpr int kBrushButtonZ = 20;

// Tasks.
const char* const kPop = "m_popUp.mp3";
constexpr int kSparkleVoices = 6;
constexpr double kMiniGameDelay = 0.5;
constexpr double kMiniGameSlide = 1.0;
constexpr double kBrushClosing = 1.0;
constexpr double kGrinderScale = 1.3;
const Vec2 kStoneDrop{280, 618};
constexpr double kStoneFall = 1.0;
constexpr double kStoneShrink = 1.0;
const Vec2 kMeshPress{0, -65};
constexpr double kMeshPressTime = 0.5;
constexpr double kFinishWait = 0.4;
constexpr double kFinishClose = 0.4;
constexpr double kFinishClear = 0.5;

}  // namespace

Scene_Collect_Things::Scene_Collect_Things() : LevelSceneFrame(kLevel) {}

std::unique_ptr<Scene> Scene_Collect_Things::createScene() {
  return createSceneWith<Scene_Collect_Things>(kLevel.className);
}

void Scene_Collect_Things::buildLevel() {
  trayHome.assign(kTrayHome.begin(), kTrayHome.end());
  buildElements(this,
                {
                    {kBackground, kCanvasCentre, kBackgroundZ},
                    {kForeground, kCanvasCentre, kForegroundZ},
                    {kLevel.tray->image, kLevel.tray->start, kTrayZ, kShown, &itemTray},
                    {kCollectedOverlays, kCanvasCentre, kOverlayZ, kHidden, collectedOverlays},
                    {kTrayButtons, {kTrayHome, kLevel.tray->buttonStart}, kTrayButtonZ, kShown, trayButtons},
                    {kItemPopup, kCanvasCentre, kPopupZ, kScaledOut, &itemPopup},
                    {kGrinder, kGrinderPos, kToolZ, kHidden, &grinder},
                    {kGrinderMesh, kMeshPos, kToolZ, kHidden, &grinderMesh},
                    {kBowl, kBowlPos, kToolZ, kHidden, &bowl},
                    {kStones, kStonePlaces, kToolZ, kHidden, stones},
                });
  // Taken once, where the stones first lie; a ground stone's place can still be touched.
  for (std::size_t i = 0; i < stones.size(); ++i) stoneRects[i] = stones[i]->boundingBox();
  buildFrameEffects();
  buildElements(this, {
                          {kBrush, kCanvasCentre, kToolZ, kScaledOut, &brush},
                          {kBrushButtons, kBrushButtonPlaces, kBrushButtonZ, kHidden, brushButtons},
                      });
  buildTasks();
}

void Scene_Collect_Things::buildTasks() {
  tasks.add({"toothpaste", HitArea::fresh(trayButtons[0]), [this] { return !toothpasteStarted; },
             [this] { startMiniGame(0, ScreenId::ToothPaste); }});
  tasks.add({"brush", HitArea::fresh(trayButtons[1]),
             [this] { return toothpasteStarted && !brushOpening && !brushOffered; }, [this] { brushOffer(); },
             true});
  for (int n = 0; n < 3; ++n)
    tasks.add({"brush colour", HitArea::kept(&brushRects[static_cast<std::size_t>(n)]),
               [this] { return brushOffered && !brushChoosing && !brushDone; }, [this, n] { brushChosen(n); },
               true});
  tasks.add({"coin game", HitArea::fresh(trayButtons[2]), [this] { return brushDone && !coinGameStarted; },
             [this] { startMiniGame(2, ScreenId::CollectCoin); }});
  tasks.add({"grinder", HitArea::fresh(trayButtons[3]),
             [this] { return coinGameStarted && !grinderOpening && !grinderOpen; },
             [this] {
               grinderOpening = true;
               HintWobble::take(trayButtons[3]);
               itemPopup->runAction(Sequence::create({PopIn::shape(kGrinderScale, 0.95, 0.4, 0.1),
                                                      CallFunc::create([this] { grinderShown(); })}));
             },
             true});
  for (int i = 0; i < 4; ++i)
    tasks.add({"stone", HitArea::kept(&stoneRects[static_cast<std::size_t>(i)]),
               [this] { return grinderOpen && !stoneBusy && !stonesDone; }, [this, i] { grindStone(i); },
               true});
}

void Scene_Collect_Things::touchBegan(Vec2 p) { tasks.began(p); }

void Scene_Collect_Things::startMiniGame(int trayIndex, ScreenId game) {
  // A button still dropping in stops where it is.
  HintWobble::take(trayButtons[static_cast<std::size_t>(trayIndex)]);
  if (game == ScreenId::ToothPaste)
    toothpasteStarted = true;
  else
    coinGameStarted = true;
  runAction(Sequence::create({DelayTime::create(kMiniGameDelay), CallFunc::create([this, trayIndex, game] {
                                playSoundEffect(kPop);
                                collectedOverlays[static_cast<std::size_t>(trayIndex)]->setVisible(true);
                                engine().director().pushScene(screen(game),
                                                              Transition::moveInR(kMiniGameSlide));
                              })}));
}

void Scene_Collect_Things::brushOffer() {
  brushOpening = true;
  HintWobble::take(trayButtons[1]);
  // One call-back object ends both growths; they end together, so its second run changes nothing.
  auto offered = CallFunc::create([this] {
    playSoundEffect(kPop);
    popupOpen = false;
    brushOpening = false;
    brushOffered = true;
    for (std::size_t n = 0; n < brushButtons.size(); ++n) {
      brushButtons[n]->setVisible(true);
      brushRects[n] = brushButtons[n]->boundingBox();
    }
  });
  PopIn::endingWith(offered, {{itemPopup, PopIn::backdrop()}, {brush, PopIn::shortShape()}});
}

void Scene_Collect_Things::brushChosen(int n) {
  brushChoosing = true;
  Animations::changetexture(brush, kBrushColours + std::to_string(n + 1) + ".png");
  sparkleEffect->setPosition(brush->position());
  MyClass::Sparking(sparkleEffect, kSparkleVoices);
  collectedOverlays[1]->setVisible(true);
  brush->runAction(Sequence::create({DelayTime::create(kBrushClosing), CallFunc::create([this] {
                                       playSoundEffect(kPop);
                                       popupOpen = false;
                                       brushChoosing = false;
                                       brushDone = true;
                                       for (Sprite* b : brushButtons) b->setVisible(false);
                                       itemPopup->runAction(PopIn::out());
                                       brush->runAction(PopIn::out());
                                     })}));
}

void Scene_Collect_Things::grinderShown() {
  playSoundEffect(kPop);
  grinder->setVisible(true);
  bowl->setVisible(true);
  popupOpen = false;
  grinderOpening = false;
  grinderOpen = true;
  for (Sprite* s : stones) s->setVisible(true);
}

void Scene_Collect_Things::grindStone(int i) {
  stoneBusy = true;
  selectedStone = i;
  Sprite* stone = stones[static_cast<std::size_t>(i)];
  stone->setVisible(true);
  HintWobble::take(stone);
  auto press = CallFunc::create([this] {
    playSoundEffect(kPop);
    grinderMesh->setVisible(true);
    stoneBusy = false;
    grinderMesh->runAction(Sequence::create(
        {MoveBy::create(kMeshPressTime, kMeshPress), CallFunc::create([this] { stoneGroundDone(); })}));
  });
  stone->runAction(Sequence::create(
      {MoveTo::create(kStoneFall, kStoneDrop),
       Spawn::create({ScaleTo::create(kStoneShrink, 0), RotateBy::create(kStoneShrink, 360)}), press}));
}

void Scene_Collect_Things::stoneGroundDone() {
  grinderMesh->setVisible(false);
  grinderMesh->setPosition(kMeshPos);
  popupOpen = false;
  stoneGround[static_cast<std::size_t>(selectedStone)] = true;
  for (bool ground : stoneGround)
    if (!ground) return;
  stonesDone = true;
  collectedOverlays[3]->setVisible(true);
  itemPopup->runAction(
      Sequence::create({DelayTime::create(kFinishWait), PopIn::out(kFinishClose), CallFunc::create([this] {
                          playSoundEffect(kPop);
                          stoneBusy = false;
                          popupOpen = false;
                          doneButton->setVisible(true);
                        })}));
  runAction(Sequence::create({DelayTime::create(kFinishClear), CallFunc::create([this] {
                                for (Sprite* s : stones) s->setVisible(false);
                                grinder->setVisible(false);
                                bowl->setVisible(false);
                                grinderMesh->setVisible(false);
                              })}));
}
