/*
 * Runs three tasks in one room, in whichever order the player likes: wiping three dirt spots,
 * filling a vase with six flowers and turning a key in a padlock. The cloth works on the room
 * itself, while vase and padlock open as close-ups on one shared popup card. Pieces dropped on
 * their target play a landing sequence whose callbacks move the stage on. Sprites, positions and
 * stage parts are tied together by a common index. Two of the dirt spots' hint arrows are used
 * again to point at the vase and the padlock, and opening the padlock brings the done button.
 */
#include "scenes/levels/Scene_Open_House.h"

#include <string>

#include "defs/Layout.h"
#include "defs/SceneFactory.h"
#include "effects/Animations.h"
#include "effects/MyClass.h"
#include "effects/playSoundEffect.h"
#include "engine/action/Actions.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "scenes/levels/kit/ElementTable.h"
#include "scenes/levels/kit/HintWobble.h"
#include "scenes/levels/kit/LandAndHop.h"
#include "scenes/levels/kit/PopIn.h"

using namespace eng;

namespace {

const LevelConfig& kLevel = levelRow("Scene_Open_House");
const Vec2 kCentre = kCanvasCentre;

// Elements.
const char* const kBackground = "soh_bg.jpg";
const char* const kVaseEmpty = "soh_vass.png";
const char* const kVaseFull = "soh_vase.png";
const char* const kWindowShut = "soh_window.png";
const char* const kWindowOpen = "soh_window_1.png";
const char* const kPadlock = "soh_lock.png";
const char* const kCharacter = "soh_chr.png";
const char* const kEyes = "soh_eye_open.png";
const char* const kLips = "soh_lips_1.png";
const char* const kArrow = "c_arrow.png";
const char* const kDirt = "soh_dirt_";
const char* const kCloth = "soh_cloth.png";
const char* const kTaskPopup = "soh_bpop.png";
const char* const kLockCloseUp = "soh_lock_pop.png";
const char* const kVasePop = "soh_vase_pop.png";
const char* const kVaseButtons = "soh_btn_";
const char* const kVaseItems = "soh_popUp_btn_";
const char* const kKeyButtons = "soh_key_btn_";
const char* const kKeys = "soh_key_";
const char* const kKeyTurned = "soh_key_app_";

const Vec2 kVasePos{130, 198};
const Vec2 kWindowPos{320, 748};
const Vec2 kPadlockPos{300, 748};
// The index of a spot here is also its index in dirtSpots, spots and hintArrows, so the four have
// to keep one order.
constexpr std::array<Vec2, 3> kSpotPos = {{{180, 848}, {460, 848}, {220, 678}}};
const Vec2 kArrowOffset{30, 60};
const Vec2 kClothStart{-320, 548};
const Vec2 kCloseUpPoint{320, 708};
// Six 84-point buttons 82 apart fill the card's 504-point face (x 68 to 572) with a margin each side.
constexpr std::array<Vec2, 6> kItemRow = {
    {{115, 398}, {197, 398}, {279, 398}, {361, 398}, {443, 398}, {525, 398}}};
// The close-up's vase, its mouth under the bouquet's place.
const Vec2 kVasePopPos{320, 569};
constexpr std::array<Vec2, 3> kKeyHome = {{{180, 398}, {320, 398}, {460, 398}}};

constexpr int kBackgroundZ = -1;
constexpr int kHouseZ = 2;
constexpr int kSpotZ = 5;
constexpr int kClothZ = 6;
constexpr int kArrowZ = 6;
constexpr int kPopupZ = 19;
constexpr int kCloseUpZ = 20;
// Comes to 19, level with the popup card and one below the flowers, which therefore cover the vase
// as they are placed.
constexpr int kVasePopZ = kCloseUpZ - 1;

// The cloth's intro, and where it rests after a release (lower than where the intro leaves it).
constexpr double kIntroWait = 1.0;
const Vec2 kClothIntroPoint{120, 648};
constexpr double kIntroMove = 0.4;
constexpr double kHop = 30;
constexpr double kHopTime = 0.1;
const Vec2 kClothGrip{0, 20};
const Vec2 kClothRest{120, 548};
constexpr double kReturnTime = 0.5;
const Vec2 kArrowBob{-10, -10};
constexpr double kArrowBobTime = 0.3;

// Wiping: 46 rubs a spot; the towel on every fifteenth rub.
constexpr int kWipeStep = 5;
// Starting from 255, 45 rubs leave 30, just above this mark; the 46th leaves 25 and the spot
// counts as clean.
constexpr int kFaintest = 29;
// Far outside the screen, so that a clean spot put here no longer meets the cloth.
const Vec2 kOutOfReach{10320, 1548};
constexpr int kRubStep = 2;
// Compared with a count that grows by 2 a rub, so 30 is reached on the 15th.
constexpr int kTowelEvery = 30;
constexpr double kClothLeaveWait = 0.7;
constexpr double kClothLeaveTime = 0.3;
const Vec2 kArrowAtVase{160, 188};

// The close-up: the same pop-in for the vase and the lock.
const char* const kSparkle = "m_sparking.mp3";
constexpr double kPopupWait = 0.5;
constexpr double kPopupGrow = 0.5;
constexpr double kPopupSettle = 0.1;
constexpr int kTargetOpacity = 50;
constexpr double kLandTime = 0.2;
const Vec2 kArrowAtLock{320, 778};
constexpr double kPopupCloseWait = 0.5;
constexpr double kPopupClose = 0.5;
// Lies 85 points right of the close-up's centre, so the key lands beside the middle of the lock
// and not on it.
const Vec2 kKeyInLock{405, 708};
constexpr int kKeyTurns = 4;
constexpr double kKeyTurnStep = 0.3;
constexpr double kUnlockWait = 3.0;
constexpr double kDoneButtonWait = 0.4;
constexpr int kVoices = 5;

// Builds a new action on each call. The stages are given the function and not a finished action,
// so vase and padlock do not share one running object.
ActionPtr popupShape() { return PopIn::shape(1, 0.9, kPopupGrow, kPopupSettle); }

// A thing let go starts its wobble afresh, so one released again and again never wobbles harder.
void rewobble(Node* node) {
  HintWobble::take(node);
  HintWobble::start(node);
}

// Turns a zero-based index into a picture numbered from one: ("soh_key_", 0) gives
// "soh_key_1.png".
std::string numbered(const char* prefix, int index) { return prefix + std::to_string(index + 1) + ".png"; }

}  // namespace

Scene_Open_House::Scene_Open_House() : LevelSceneFrame(kLevel) {}

std::unique_ptr<Scene> Scene_Open_House::createScene() {
  return createSceneWith<Scene_Open_House>(kLevel.className);
}

void Scene_Open_House::buildLevel() {
  buildElements(this, {
                          {kBackground, kCentre, kBackgroundZ, kShown, &background},
                          {kVaseEmpty, kVasePos, kHouseZ, kShown, &vase},
                          {kWindowShut, kWindowPos, kHouseZ, kShown, &window},
                          {kPadlock, kPadlockPos, kHouseZ, kShown, &padlock},
                          {kCharacter, kCentre, kHouseZ, kShown, &character},
                          {kEyes, kCentre, kHouseZ, kShown, &eyes},
                          {kLips, kCentre, kHouseZ, kShown, &lips},
                      });
  // The arrows are hidden until the cloth's intro ends, though they bob from the start.
  for (std::size_t i = 0; i < hintArrows.size(); ++i) {
    hintArrows[i] = add(Sprite::create(kArrow), kArrowZ);
    hintArrows[i]->setPosition(kSpotPos[i] + kArrowOffset);
    hintArrows[i]->setVisible(false);
    // Two opposite relative moves, so the arrow does not drift. Being relative, they also do not
    // pull it back to its spot when it is later set down at the vase or the padlock.
    hintArrows[i]->runAction(RepeatForever::create(Sequence::create(
        {MoveBy::create(kArrowBobTime, kArrowBob), MoveBy::create(kArrowBobTime, -kArrowBob)})));
  }
  // Item k and target k use the same picture: the items lie along the row, while the six targets
  // are stacked on the close-up point and start clear. The close-up's pieces belong to the scene
  // and not to the card, so they do not shrink with it and have to be shown and hidden by hand.
  buildElements(this, {
                          {kDirt, kSpotPos, kSpotZ, kShown, dirtSpots},
                          {kCloth, kClothStart, kClothZ, kShown, &cloth},
                          {kTaskPopup, kCentre, kPopupZ, kScaledOut, &taskPopup},
                          {kLockCloseUp, kCloseUpPoint, kCloseUpZ, kHidden, &lockCloseUp},
                          {kVasePop, kVasePopPos, kVasePopZ, kHidden, &vasePop},
                          {kVaseButtons, kItemRow, kCloseUpZ, kHidden, vaseButtons},
                          {kVaseItems, kItemRow, kCloseUpZ, kHidden, vaseItems},
                          {kVaseItems, {kCloseUpPoint}, kCloseUpZ, kClear, vaseTargets},
                          {kKeyButtons, kKeyHome, kCloseUpZ, kHidden, keyButtons},
                          {kKeys, kKeyHome, kCloseUpZ, kHidden, keys},
                      });
  // Comes after both tables, since the drag settings copy the sprite pointers.
  buildStages();
  buildTools();
  clothIntro();
}

void Scene_Open_House::buildStages() {
  // No order among the three: each starts whenever nothing else is busy. The two close-ups share one
  // popup, so each opens only while the other is not on screen.
  wiping = &stages().add(
      {.name = "cloth",
       .line = "m_say_cloth.mp3",
       .takes = {{.name = "cloth",
                  .where = HitArea::fresh(cloth),
                  .action = [this] { HintWobble::take(cloth); },
                  .carryTo = [this]() -> const Node* {
                    // Gives the first spot still dirty in index order, or null once the three are
                    // clean.
                    for (std::size_t i = 0; i < spots.size(); ++i)
                      if (!spots[i].isClean()) return dirtSpots[i];
                    return nullptr;
                  },
                  .drag = DragTool::Settings{.tool = cloth,
                                             .offset = kClothGrip,
                                             .release = Release::to(kClothRest, kReturnTime).then([this] {
                                               // Freed on arrival, not on letting go, so the stages
                                               // stay busy while the cloth slides to its rest.
                                               stages().free();
                                               rewobble(cloth);
                                             })},
                  .whileCarried = [this](Vec2 p) { wipe(p); }}},
       .openAtStart = true});
  std::vector<Stage::Take> flowers;
  for (int n = 0; n < 6; ++n) {
    // The same number twice: n for the stage's parts, k for indexing arrays. The callbacks copy
    // them, as the loop is long over when they run.
    const auto k = static_cast<std::size_t>(n);
    // A placed flower stays visible on the vase, and its touch area is read from where it now
    // lies. The `.also` test on its part is what keeps it from being picked up again.
    flowers.push_back(
        {.name = "vase item",
         .where = HitArea::fresh(vaseItems[k]),
         .action =
             [this, k] {
               // The item lies hidden over its button until taken. The scale is set to 1 so that
               // it is dragged at full size, whatever ran on it before.
               vaseItems[k]->setVisible(true);
               vaseItems[k]->setScale(1);
             },
         .also = [this, n] { return !vaseStage->partDone(n); },
         .carryTo = [this, k] { return vaseTargets[k]; },
         .drag = DragTool::Settings{.tool = vaseItems[k],
                                    .target = HitArea::fresh(vaseTargets[k]),
                                    .onTarget =
                                        [this, n, k] {
                                          sparkleEffect->setPosition(kCloseUpPoint);
                                          // Hops into place first and reports afterwards, so the
                                          // part is not counted until the flower has landed.
                                          vaseItems[k]->runAction(LandAndHop{
                                              .to = kCloseUpPoint,
                                              .flight = kLandTime,
                                              .height = kHop,
                                              .then = {CallFunc::create([this, n] {
                                                itemPlacedCallback(n);
                                              })}}.action());
                                        },
                                    .release = Release::to(kItemRow[k], kReturnTime).then([this, k] {
                                      // A flower that missed goes back to its place in the row and
                                      // is hidden again, leaving its button to be seen there.
                                      stages().free();
                                      vaseItems[k]->setVisible(false);
                                      rewobble(vaseItems[k]);
                                    })}});
  }
  // Six parts, one per flower. `.openWhen` reads `lock`, which is set further down in this method,
  // so it is looked up through `this` when asked and not copied here.
  vaseStage = &stages().add({.name = "vase",
                             .line = "m_say_vase.mp3",
                             .opener = vase,
                             .stopsOpener = false,
                             .closeUp = {{taskPopup, &popupShape, kPopupWait}},
                             .readySound = kSparkle,
                             .takes = std::move(flowers),
                             .onOpen = [this] { hintArrows[0]->setVisible(false); },
                             .onReady =
                                 [this] {
                                   // The targets are raised from clear to opacity 50, a faint
                                   // picture of where the flowers go.
                                   vasePop->setVisible(true);
                                   for (Sprite* b : vaseButtons) b->setVisible(true);
                                   for (Sprite* t : vaseTargets) t->setOpacity(kTargetOpacity);
                                 },
                             .openWhen = [this] { return !lock->shown(); },
                             .parts = 6});
  std::vector<Stage::Take> keyTakes;
  for (int n = 0; n < 3; ++n) {
    const auto k = static_cast<std::size_t>(n);
    // The three keys behave alike: each has the same target and ends in lockOpened, so whichever
    // is used opens the padlock. This stage therefore needs no parts.
    keyTakes.push_back(
        {.name = "key",
         .where = HitArea::fresh(keys[k]),
         .action = [this, k] { keys[k]->setVisible(true); },
         .carryTo = [this] { return lockCloseUp; },
         .drag =
             DragTool::Settings{.tool = keys[k],
                                .target = HitArea::fresh(lockCloseUp),
                                .onTarget =
                                    [this, n, k] {
                                      sparkleEffect->setPosition(kCloseUpPoint);
                                      // One sequence carries the rest: land, start the turning,
                                      // wait 3 seconds, open. keyTurning starts its own action and
                                      // returns at once, which is why the wait is needed.
                                      keys[k]->runAction(LandAndHop{
                                          .to = kKeyInLock,
                                          .flight = kLandTime,
                                          .height = kHop,
                                          .then = {CallFunc::create([this, n] { keyTurning(n); }),
                                                   DelayTime::create(kUnlockWait), CallFunc::create([this] {
                                                     lockOpened();
                                                   })}}.action());
                                    },
                                .release = Release::to(kKeyHome[k], kReturnTime).then([this, k] {
                                  stages().free();
                                  keys[k]->setVisible(false);
                                  rewobble(keys[k]);
                                })}});
  }
  // The counterpart of the vase's rule: the padlock does not open while the vase's close-up is on
  // screen, as both use taskPopup.
  lock = &stages().add({.name = "padlock",
                        .line = "m_say_lock.mp3",
                        .opener = padlock,
                        .stopsOpener = false,
                        .closeUp = {{taskPopup, &popupShape, kPopupWait}},
                        .readySound = kSparkle,
                        .takes = std::move(keyTakes),
                        .onOpen = [this] { hintArrows[1]->setVisible(false); },
                        .onReady =
                            [this] {
                              for (Sprite* b : keyButtons) b->setVisible(true);
                              lockCloseUp->setVisible(true);
                            },
                        .openWhen = [this] { return !vaseStage->shown(); }});
}

void Scene_Open_House::buildTools() {
  rubbing = RubCounter(&rubCount, {kRubStep, kTowelEvery, "m_towel.mp3"});
  // The wipers are given the addresses of their opacity and clean flag, so the progress of spot i
  // is kept in the scene's own arrays.
  for (std::size_t i = 0; i < spots.size(); ++i)
    spots[i] = WipeSpot(dirtSpots[i], &dirtOpacity[i], &spotClean[i], {kWipeStep, kFaintest, kOutOfReach});
}

// Brings the cloth in from the left: a second's wait, 0.4 seconds of sliding and a hop, after
// which the arrows appear. The wobble starts at once and runs beside this sequence.
void Scene_Open_House::clothIntro() {
  cloth->runAction(
      Sequence::create({DelayTime::create(kIntroWait), MoveTo::create(kIntroMove, kClothIntroPoint),
                        LandAndHop::hop(-kHop, kHopTime), CallFunc::create([this] {
                          for (Sprite* a : hintArrows) a->setVisible(true);
                        })}));
  HintWobble::start(cloth);
}

void Scene_Open_House::touchBegan(Vec2 p) {
  // The boxes are taken before the frame handles the press, because that press may pick up the
  // cloth and lead to wipe(), which tests points against the spots.
  for (WipeSpot& s : spots) s.takeBox();
  LevelSceneFrame::touchBegan(p);
}

// Called with each position of the carried cloth, and counts one rub for each spot that holds the
// point. A spot's arrow goes at its first rub, since the player has found it.
void Scene_Open_House::wipe(Vec2 p) {
  for (std::size_t i = 0; i < spots.size(); ++i) {
    if (!spots[i].holds(p)) continue;
    hintArrows[i]->setVisible(false);
    // True on the rub that makes the spot clean; the voices wait for that, while the towel counter
    // goes up on each rub.
    const bool wiped = spots[i].rub();
    sparkleEffect->setPosition(kSpotPos[i]);
    rubbing.count();
    if (wiped) MyClass::Sparking(sparkleEffect, kVoices);
    // Tested after a rub on a held spot, so the finish follows directly from the rub that cleans
    // the last one.
    if (spots[0].isClean() && spots[1].isClean() && spots[2].isClean()) clothFinish();
  }
}

void Scene_Open_House::clothFinish() {
  // The cloth is taken out of the player's hand first, or the drag would compete with the move
  // that carries it off.
  wiping->putDown();
  // One call-back object ends both sequences, so it runs twice.
  auto done = CallFunc::create([this] {
    wiping->finish();
    // The arrows point only at what is still to do.
    if (!vaseStage->waiting()) return;
    // Reached only while the vase has not been opened. Arrow 0 was hidden when its spot was
    // rubbed, so it is free to be used for the vase.
    hintArrows[0]->setVisible(true);
    hintArrows[0]->setPosition(kArrowAtVase);
  });
  // Slide and full turn have equal waits and lengths, 0.7 and 0.3 seconds, so the cloth spins as
  // it leaves and both end after one second.
  PopIn::endingWith(done, {{cloth, Sequence::create({DelayTime::create(kClothLeaveWait),
                                                     MoveTo::create(kClothLeaveTime, kClothStart)})},
                           {cloth, Sequence::create({DelayTime::create(kClothLeaveWait),
                                                     RotateBy::create(kClothLeaveTime, 360)})}});
}

// Runs when flower n has landed. Its faint target is hidden, as the flower itself now lies there.
void Scene_Open_House::itemPlacedCallback(int n) {
  MyClass::Sparking(sparkleEffect, kVoices);
  vaseTargets[static_cast<std::size_t>(n)]->setVisible(false);
  // Frees the stages after each flower, the last one included, so the next can be picked up.
  stages().free();
  // Says whether that was the last part still open; with flowers left, the close-up simply stays.
  if (!vaseStage->finishPart(n)) return;
  Animations::changetexture(vase, kVaseFull);
  if (lock->waiting()) {
    // The arrow points at the padlock only if that is still to be opened. At z 6 it lies below the
    // card at z 19.
    hintArrows[1]->setVisible(true);
    hintArrows[1]->setPosition(kArrowAtLock);
  }
  // The buttons go at once; the full vase stays to be seen until the card shrinks.
  for (Sprite* b : vaseButtons) b->setVisible(false);
  // Half a second to look, half a second of shrinking and another half of pause, so the stage
  // finishes 1.5 seconds after the last flower. Finishing comes last because the padlock needs the
  // same card.
  taskPopup->runAction(
      Sequence::create({DelayTime::create(kPopupCloseWait), CallFunc::create([this] {
                          // Hidden just before the card shrinks; as they are not its children,
                          // they would otherwise be left hanging over the room.
                          vasePop->setVisible(false);
                          for (Sprite* item : vaseItems) item->setVisible(false);
                        }),
                        PopIn::out(kPopupClose), DelayTime::create(kPopupCloseWait), CallFunc::create([this] {
                          playSoundEffect(kSparkle);
                          vaseStage->finish();
                        })}));
}

// Swaps the key between its turned and upright pictures. Key 0, for example, changes between
// "soh_key_app_1.png" and "soh_key_1.png".
void Scene_Open_House::keyTurning(int k) {
  playSoundEffect(kSparkle);
  Sprite* key = keys[static_cast<std::size_t>(k)];
  const std::string turned = numbered(kKeyTurned, k);
  const std::string upright = numbered(kKeys, k);
  // The upright picture comes last in each round, so the key ends as it began. The names are
  // copied into the callbacks, since the local strings are gone when they run.
  key->runAction(Repeat::create(
      Sequence::create({DelayTime::create(kKeyTurnStep),
                        CallFunc::create([key, turned] { Animations::changetexture(key, turned); }),
                        DelayTime::create(kKeyTurnStep),
                        CallFunc::create([key, upright] { Animations::changetexture(key, upright); })}),
      kKeyTurns));
}

// Clears the close-up's pieces first, as they do not shrink with the card. The room's padlock goes
// at the same moment, so it is already missing when the card uncovers the room.
void Scene_Open_House::lockOpened() {
  for (Sprite* b : keyButtons) b->setVisible(false);
  for (Sprite* k : keys) k->setVisible(false);
  lockCloseUp->setVisible(false);
  padlock->setVisible(false);
  // The window opens when the card has finished shrinking, so the change can be seen, and the done
  // button follows 0.4 seconds later, 0.9 seconds in all.
  taskPopup->runAction(Sequence::create({PopIn::out(kPopupClose), CallFunc::create([this] {
                                           playSoundEffect(kSparkle);
                                           lock->finish();
                                           Animations::changetexture(window, kWindowOpen);
                                         }),
                                         DelayTime::create(kDoneButtonWait), CallFunc::create([this] {
                                           playSoundEffect(kSparkle);
                                           doneButton->setVisible(true);
                                         })}));
}
