/*
 * Plays four tasks in a fixed order, opened by the four tray buttons: a toothpaste mini-game, the
 * choice of a brush colour, a coin mini-game and the grinding of four stones. buildLevel() creates
 * the elements and buildStages() ties them into a chain in which a later stage names the one
 * before it. The mini-games run as screens pushed over this one, while the other two tasks open on
 * the shared popup here. Finishing a task shows its overlay in collectedOverlays, and the last one
 * reveals the done button that leads into the frame's outro.
 */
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

// Found by class name, so this string has to match the row. The row must have a tray, since
// buildLevel() reads its pictures and places directly.
const LevelConfig& kLevel = levelRow("Scene_Collect_Things");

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
// The grinder's card grows larger than the other close-ups, but no further than its whole picture (frame
// and shadow, x 45 to 597) stays on the canvas: at 1.3 its sides ran past the canvas edges.
constexpr double kGrinderScale = 1.15;
const Vec2 kStoneDrop{280, 618};
constexpr double kStoneFall = 1.0;
constexpr double kStoneShrink = 1.0;
// Relative to where the mesh stands, so the mesh must be put back before the next press.
const Vec2 kMeshPress{0, -65};
constexpr double kMeshPressTime = 0.5;
// These three times belong together: the popup waits 0.4 s and closes in 0.4 s, and the tools
// vanish at 0.5 s, while it is closing.
constexpr double kFinishWait = 0.4;
constexpr double kFinishClose = 0.4;
constexpr double kFinishClear = 0.5;

}  // namespace

Scene_Collect_Things::Scene_Collect_Things() : LevelSceneFrame(kLevel) {}

std::unique_ptr<Scene> Scene_Collect_Things::createScene() {
  return createSceneWith<Scene_Collect_Things>(kLevel.className);
}

// Fills trayHome before anything else; the frame's intro and outro look up a place there for each
// tray button.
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
  // Called here so that the frame's effects are added between the two groups of elements; the
  // frame then does not build them again.
  buildFrameEffects();
  buildElements(this, {
                          {kBrush, kCanvasCentre, kToolZ, kScaledOut, &brush},
                          {kBrushButtons, kBrushButtonPlaces, kBrushButtonZ, kHidden, brushButtons},
                      });
  // Last, because the stages take the pointers of the tray buttons, popup and brush as they are
  // now; built earlier, they would get nulls.
  buildStages();
}

void Scene_Collect_Things::buildStages() {
  // Strictly in order, each with its tray button; the mini-games count as done once started.
  toothpaste = &stages().add({.name = "toothpaste",
                              .line = "m_say_get_toothpaste.mp3",
                              .opener = trayButtons[0],
                              .openBusy = false,
                              .onOpen = [this] { startMiniGame(0, ScreenId::ToothPaste); }});
  // The touch areas are passed by address because the rectangles are not measured yet; the stage's
  // onReady fills them in. The lambda copies n, so each button keeps its own colour number.
  std::vector<Stage::Take> colours;
  for (int n = 0; n < 3; ++n)
    colours.push_back({"brush colour", HitArea::kept(&brushRects[static_cast<std::size_t>(n)]),
                       [this, n] { brushChosen(n); }});
  brushStage = &stages().add({.name = "brush",
                              .line = "m_say_brush_color.mp3",
                              .opener = trayButtons[1],
                              .closeUp = {{itemPopup, &PopIn::backdrop}, {brush, &PopIn::shortShape}},
                              .readySound = kPop,
                              .takes = std::move(colours),
                              .onReady =
                                  [this] {
                                    // Measured once the close-up is ready, which is also when the
                                    // buttons first appear.
                                    for (std::size_t n = 0; n < brushButtons.size(); ++n) {
                                      brushButtons[n]->setVisible(true);
                                      brushRects[n] = brushButtons[n]->boundingBox();
                                    }
                                  },
                              .after = toothpaste});
  coinGame = &stages().add({.name = "coin game",
                            .line = "m_say_get_coins.mp3",
                            .opener = trayButtons[2],
                            .openBusy = false,
                            .onOpen = [this] { startMiniGame(2, ScreenId::CollectCoin); },
                            .after = brushStage});
  // The part number ties a stone's take to the finishPart() call that reports it ground; the stage
  // below declares four such parts, numbered 0 to 3.
  std::vector<Stage::Take> stoneTakes;
  for (int i = 0; i < 4; ++i)
    stoneTakes.push_back({.name = "stone",
                          .where = HitArea::kept(&stoneRects[static_cast<std::size_t>(i)]),
                          .action = [this, i] { grindStone(i); },
                          .part = i});
  grinding =
      &stages().add({.name = "grinder",
                     .line = "m_say_stones.mp3",
                     .opener = trayButtons[3],
                     .closeUp = {{itemPopup, [] { return PopIn::shape(kGrinderScale, 0.95, 0.4, 0.1); }}},
                     .readySound = kPop,
                     .takes = std::move(stoneTakes),
                     .onReady =
                         [this] {
                           // The tools are separate from the popup, so they are shown once it has
                           // opened and hidden again by stoneGroundDone().
                           grinder->setVisible(true);
                           bowl->setVisible(true);
                           for (Sprite* s : stones) s->setVisible(true);
                         },
                     .after = coinGame,
                     .parts = 4});
}

// The first level's first button wobbles once the tray is in, so a child sees where to begin; taking
// it stops the wobble.
void Scene_Collect_Things::trayIn() { HintWobble::start(trayButtons[0]); }

// Marks the stage finished straight away, before the mini-game is on screen, so its result has no
// say here. Any game other than ToothPaste counts as the coin game.
void Scene_Collect_Things::startMiniGame(int trayIndex, ScreenId game) {
  (game == ScreenId::ToothPaste ? toothpaste : coinGame)->finish(false);
  runAction(Sequence::create({DelayTime::create(kMiniGameDelay), CallFunc::create([this, trayIndex, game] {
                                playSoundEffect(kPop);
                                // Overlays are numbered like the tray buttons: 0 for the
                                // toothpaste, 2 for the coin game. Shown before the push, so it is
                                // already there when the child comes back.
                                collectedOverlays[static_cast<std::size_t>(trayIndex)]->setVisible(true);
                                // Pushed rather than replaced: this level stays underneath with
                                // its progress and goes on when the mini-game is left.
                                engine().director().pushScene(screen(game),
                                                              Transition::moveInR(kMiniGameSlide));
                              })}));
}

// Swaps the brush picture at once and closes the task a second later, leaving time to see the new
// colour.
void Scene_Collect_Things::brushChosen(int n) {
  brushStage->take();
  // Buttons count from 0 and pictures from 1, so n = 0 loads sct_brush_1.png and n = 2 loads
  // sct_brush_3.png.
  Animations::changetexture(brush, kBrushColours + std::to_string(n + 1) + ".png");
  sparkleEffect->setPosition(brush->position());
  MyClass::Sparking(sparkleEffect, kSparkleVoices);
  collectedOverlays[1]->setVisible(true);
  brush->runAction(Sequence::create({DelayTime::create(kBrushClosing), CallFunc::create([this] {
                                       playSoundEffect(kPop);
                                       brushStage->finish();
                                       // The buttons are not among the stage's close-up nodes,
                                       // which are the popup and the brush, so they are hidden by
                                       // hand.
                                       for (Sprite* b : brushButtons) b->setVisible(false);
                                       brushStage->close();
                                     })}));
}

// Drops one stone into the grinder: 1.0 s to fall, 1.0 s to shrink while turning once, then 0.5 s
// of pressing, so stoneGroundDone() runs after 2.5 s.
void Scene_Collect_Things::grindStone(int i) {
  grinding->take();
  // Remembered for stoneGroundDone(), which gets no argument; this relies on one stone being
  // ground at a time.
  selectedStone = i;
  Sprite* stone = stones[static_cast<std::size_t>(i)];
  stone->setVisible(true);
  HintWobble::take(stone);
  // Starts when the stone has shrunk to nothing, so the mesh comes down on an empty spot.
  auto press = CallFunc::create([this] {
    playSoundEffect(kPop);
    grinderMesh->setVisible(true);
    grinding->putDown();
    grinderMesh->runAction(Sequence::create(
        {MoveBy::create(kMeshPressTime, kMeshPress), CallFunc::create([this] { stoneGroundDone(); })}));
  });
  stone->runAction(Sequence::create(
      {MoveTo::create(kStoneFall, kStoneDrop),
       Spawn::create({ScaleTo::create(kStoneShrink, 0), RotateBy::create(kStoneShrink, 360)}), press}));
}

// Ends one stone's turn and, after the last, the whole task. The mesh is reset and the stages
// freed in both cases, so that the next stone can be taken.
void Scene_Collect_Things::stoneGroundDone() {
  grinderMesh->setVisible(false);
  // The press moves the mesh by -65 from wherever it is: it goes from y 488 to 423, and without
  // this reset a second press would end at 358.
  grinderMesh->setPosition(kMeshPos);
  stages().free();
  // As long as stones remain, the popup and the tools stay up.
  if (!grinding->finishPart(selectedStone)) return;
  grinding->finish();
  collectedOverlays[3]->setVisible(true);
  itemPopup->runAction(
      Sequence::create({DelayTime::create(kFinishWait), PopIn::out(kFinishClose), CallFunc::create([this] {
                          playSoundEffect(kPop);
                          grinding->putDown();
                          stages().free();
                          // Appears at 0.8 s, when the popup has gone; from then on the frame's
                          // hint can point at it too.
                          doneButton->setVisible(true);
                        })}));
  // Runs on the layer beside the popup's own sequence, so the tools disappear at 0.5 s without
  // waiting for the popup to finish closing.
  runAction(Sequence::create({DelayTime::create(kFinishClear), CallFunc::create([this] {
                                for (Sprite* s : stones) s->setVisible(false);
                                grinder->setVisible(false);
                                bowl->setVisible(false);
                                grinderMesh->setVisible(false);
                              })}));
}
