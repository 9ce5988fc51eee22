/*
 * Runs a fixed chain of four treatment stages on one set of sprites, then hands the tray to a
 * dress-up shop. The sprites are laid out first, because the stages, the rub counters and the shop
 * keep pointers to them. The tray's arrival shows the scissors stage, and finishing a stage lets
 * the one that names it in `.after` begin. Soap and tissue share their spot finder and drag
 * handling, which turn a drag position into a spot index for the opacity counters and the stage's
 * parts. The shop opens once the hair stage is done, and its outcome decides when the done button
 * appears.
 */
#include "scenes/levels/Scene_Doctor_Treatment.h"

#include "defs/Layout.h"
#include "defs/SceneFactory.h"
#include "defs/StoreKeys.h"
#include "effects/Animations.h"
#include "effects/MyClass.h"
#include "effects/playSoundEffect.h"
#include "engine/Engine.h"
#include "engine/action/Actions.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/services/KeyValueStore.h"
#include "scenes/levels/kit/CutPath.h"
#include "scenes/levels/kit/ElementTable.h"
#include "scenes/levels/kit/HintWobble.h"
#include "scenes/levels/kit/PopIn.h"

using namespace eng;

namespace {

// The row is looked up by this string, so it has to match the name in the level table. The row
// must have a tray, since buildLevel reads its start point.
const LevelConfig& kLevel = levelRow("Scene_Doctor_Treatment");

// The hidden scissors, soap and tissue rest on the first three, under the icons of tools 1 to 3.
constexpr std::array<Vec2, 4> kToolSlots = {{{90, 858}, {90, 748}, {85, 638}, {85, 528}}};
constexpr std::array<Vec2, 2> kCategoryHome = {{{88, 403}, {90, 288}}};
// The four tool slots followed by the two category places, so the clothes take over the six
// positions of the tray. Both item columns lie on these same points, which is why they start
// hidden.
constexpr std::array<Vec2, DressUp::kSlots> kItemSlots = {
    {{90, 858}, {90, 748}, {85, 638}, {85, 528}, {88, 403}, {90, 288}}};
constexpr std::array<Vec2, 2> kSpotPos = {{{370, 738}, {375, 268}}};

// Elements.
const char* const kBackground = "sdt_bg.jpg";
const char* const kBar = "sdt_bar.png";
const char* const kCharacter = "sdt_chr.png";
const char* const kArms = "sdt_arms.png";
const char* const kEyesOpen = "sdt_eyes_open.png";
const char* const kEyesClosed = "sdt_eyes_close.png";
const char* const kLips = "sdt_lips.png";
const char* const kMessyHair = "sdt_hairs.png";
const char* const kTidyHair = "sdt_hairs_1.png";
// Her moods, on her and on her face in the close-up: happy at praise, surprised as a close-up opens.
const Girl::Moods kMoods{
    .happy = {.eyes = "sdt_eyes_happy.png", .lips = "sdt_lips_happy.png", .closeUp = "sdt_chr_pop_happy.png"},
    .surprised = {.eyes = "sdt_eyes_wide.png", .lips = "sdt_lips_oh.png", .closeUp = "sdt_chr_pop_wide.png"}};
const char* const kDress = "sdt_dress.png";
const char* const kFirstWings = "sdt_wings_1.png";
const char* const kDirt = "sdt_dirt_";
const char* const kFroth = "sdt_froth_";
const char* const kSoap = "sdt_soap.png";
const char* const kTissue = "sdt_tissue.png";
const char* const kTools = "sdt_tool_";
const char* const kRopes = "sdt_rope_";
const char* const kScissorsOpen = "sdt_scissor_1.png";
const char* const kScissorsClosed = "sdt_scissor_2.png";
const char* const kHairPopup = "soh_bpop.png";
const char* const kCloseUp = "sdt_chr_pop.png";
const char* const kScatteredHairs = "sdt_scatered_hairs.png";
const char* const kComb = "sdt_comb.png";
const char* const kNeatHairs = "sdt_hairs_pop.png";
const char* const kHairsEffect = "p_hairs.plist";
const char* const kCategoryButtons = "sdt_btn_";
const char* const kDressItems = "sdt_btn_1_";
const char* const kWingsItems = "sdt_btn_2_";
const char* const kDressPicture = "sdt_dress_";
const char* const kWingsPicture = "sdt_wings_";
const char* const kPriceTags = "c_coin_";

const Vec2 kRopePos{370, 548};
const Vec2 kNeatHairsPos{302, 728};
const Vec2 kCombPos{170, 398};
const Vec2 kHairsEffectPos{320, 668};
// Shifts a tray button out to the left at the start: slot (90, 858) becomes (-410, 858). The place
// it comes in to is kept in trayHome.
const Vec2 kOffTray{-500, 0};

constexpr int kBackgroundZ = -1;
constexpr int kTrayZ = 0;
constexpr int kCharacterZ = 2;
constexpr int kToolButtonZ = 3;
constexpr int kSpotZ = 6;
constexpr int kFrothZ = 7;
constexpr int kDraggedZ = 7;
constexpr int kScissorsZ = 9;
constexpr int kPopupZ = 19;
constexpr int kNeatHairsZ = 20;
constexpr int kCombZ = 21;
constexpr int kEffectZ = 50;
constexpr int kItemPanelZ = 5;
constexpr int kItemZ = 5;
constexpr int kFlyingItemZ = 6;
constexpr int kPriceTagZ = 20;
constexpr double kPriceTagScale = 0.7;
const Vec2 kPriceTagShift{-15, 40};

// Tasks.
const char* const kTrayKnock = "m_btn.mp3";
const char* const kPop = "m_popUp.mp3";
constexpr double kReadyAfterLastStep = 0.4;
constexpr int kAward = 20;

const CutPath::Snip kSnip{"m_scissors.mp3", kScissorsOpen, kScissorsClosed, 7, 0.3, {0, 140}, 1.4};
const CutPath::Fall kRopeFall{{0, -1100}, 1.4, 360};
// Below spot 1, where each rope is cut from.
const Vec2 kFirstCut = kSpotPos[1] + Vec2{-40, 200};
// Works out to (375, 468), 40 points to the right of the first cut at (335, 468).
const Vec2 kSecondCut = kSpotPos[1] + Vec2{0, 200};
constexpr double kCutMove = 1.0;
constexpr double kCutTime = 1.4;
const Vec2 kScissorsSparkle{370, 888};
constexpr int kScissorsVoices = 6;
constexpr int kVoices = 5;

// Froth starts at opacity 0 and gains 5 a rub: 44 rubs give 220, still short of full, and the 45th
// gives 225, which passes the mark and is snapped to 255.
constexpr int kFrothStep = 5;
constexpr int kFrothFull = 221;  // more than 220
// Negative because wiping counts down from 255. After 113 rubs 226 is gone and exactly 29 is left,
// the mark at which the remainder is snapped to 0.
constexpr int kWipeStep = -2;
constexpr int kWiped = 29;
// Takes a wiped spot from x 370 to 1370, out of the tissue's way while the other spot is still
// dirty.
const Vec2 kCleanJump{1000, 0};
constexpr double kToolHome = 1.0;
// The point is left empty here; `home` in buildStages fills in the tool's own slot on a copy.
const Release kBack = Release::to({}, 0.5).withBounce(30);

// Dressing up.
const char* const kHappy = "m_happy_2.mp3";
const char* const kWrong = "m_wrong.mp3";
const Vec2 kGirl{320, 548};
constexpr double kDressFlight = 0.5;
constexpr double kWingsFlight = 1.0;

}  // namespace

Scene_Doctor_Treatment::Scene_Doctor_Treatment() : LevelSceneFrame(kLevel) {}

std::unique_ptr<Scene> Scene_Doctor_Treatment::createScene() {
  return createSceneWith<Scene_Doctor_Treatment>(kLevel.className);
}

void Scene_Doctor_Treatment::buildLevel() {
  // A row with a last column such as &character makes its sprite a child of that one, so the
  // parent's row has to come first. The starting looks must agree with the counters in the header:
  // froth is clear and frothOpacity starts at 0, dirt is shown and dirtOpacity starts at 255.
  buildElements(this, {
                          {kBackground, kCanvasCentre, kBackgroundZ, kShown, &background},
                          {kBar, kCanvasCentre, kItemPanelZ, kHidden, &itemPanel},
                          {kBar, kLevel.tray->start, kTrayZ, kShown, &itemTray},
                          {kCharacter, kCanvasCentre, kCharacterZ, kShown, &character},
                          {kArms, kCanvasCentre, 1, kShown, &arms, &character},
                          {kEyesClosed, kCanvasCentre, 2, kShown, &eyes, &character},
                          {kLips, kCanvasCentre, 2, kShown, &lips, &character},
                          {kMessyHair, kCanvasCentre, 2, kShown, &hairs, &character},
                          {kDress, kCanvasCentre, 2, kShown, &dress, &character},
                          {kFirstWings, kCanvasCentre, -1, kHidden, &wings, &character},
                          {kLips, kCanvasCentre, kFlyingItemZ, kHidden, &flyingItem},
                          {kDirt, kSpotPos, kSpotZ, kShown, dirtSpots},
                          {kFroth, kSpotPos, kFrothZ, kClear, frothSpots},
                          {kSoap, kToolSlots[1], kDraggedZ, kHidden, &soap},
                          {kTissue, kToolSlots[2], kDraggedZ, kHidden, &tissue},
                          {kTools, {kToolSlots, kOffTray}, kToolButtonZ, kShown, toolButtons},
                          {kRopes, kRopePos, kSpotZ, kShown, ropes},
                          {kScissorsOpen, kToolSlots[0], kScissorsZ, kHidden, &scissors},
                          {kHairPopup, kCanvasCentre, kPopupZ, kScaledOut, &hairPopup},
                          {kCloseUp, kCanvasCentre, kPopupZ, kShown, &closeUp, &hairPopup},
                          {kScatteredHairs, kCanvasCentre, kPopupZ, kShown, &scatteredHairs, &hairPopup},
                          {kComb, kCombPos, kCombZ, kHidden, &comb},
                          {kNeatHairs, kNeatHairsPos, kNeatHairsZ, kClear, &neatHairs},
                      });
  girl = Girl::adopt(
      {.eyes = eyes, .lips = lips, .closeUp = closeUp, .eyesOpen = kEyesOpen, .eyesClosed = kEyesClosed},
      kMoods);
  buildFrameEffects();
  // Made before buildStages, which passes this pointer by value to the combing, and stopped at
  // once so that no hairs fly before then.
  hairsEffect = add(ParticleSystem::create(kHairsEffect), kEffectZ);
  hairsEffect->setPosition(kHairsEffectPos);
  hairsEffect->stopSystem();
  buildElements(this, {{kCategoryButtons, {kCategoryHome, kOffTray}, kToolButtonZ, kShown, categoryButtons},
                       {kDressItems, kItemSlots, kItemZ, kHidden, itemButtons[0]},
                       {kWingsItems, kItemSlots, kItemZ, kHidden, itemButtons[1]}});
  // One set of tags per item column. The slots left from kFirstPaidSlot on have to match the
  // kPaidSlots places in each priceTags row.
  for (std::size_t c = 0; c < 2; ++c)
    buildElements(this, {{kPriceTags,
                          {std::span(kItemSlots).subspan(DressUp::kFirstPaidSlot), kPriceTagShift},
                          kPriceTagZ,
                          {false, kPriceTagScale},
                          priceTags[c]}});
  // The two lists run in parallel: entries 0 to 3 are the tools and 4 and 5 the categories. A
  // button added to one list needs its place at the same index in the other.
  trayButtons.assign(toolButtons.begin(), toolButtons.end());
  trayButtons.insert(trayButtons.end(), categoryButtons.begin(), categoryButtons.end());
  trayHome.assign(kToolSlots.begin(), kToolSlots.end());
  trayHome.insert(trayHome.end(), kCategoryHome.begin(), kCategoryHome.end());

  // Measured while the first rope still hangs. The scissors stage holds the address of this
  // member, so its drop area stays put when the rope itself falls.
  ropeBox = ropes[0]->boundingBox();
  // The order of adding gives the index that soapSpot and tissueSpot receive, so it has to follow
  // dirtSpots, kSpotPos and the stage parts.
  for (Sprite* spot : dirtSpots) spots.add(spot);
  buildStages();
  buildTools();
  sellDresses();
}

// Adds the stages in playing order. `.after` copies the pointer of the stage before, so a stage
// must be added after the one it waits for; swapped, it would copy a null.
void Scene_Doctor_Treatment::buildStages() {
  // A tool let go goes back to its slot on the tray, hops and hides; its tray button wobbles again.
  auto home = [this](Sprite* tool, int slot) {
    // Works on a copy, so the shared kBack keeps its empty point. The callback takes tool and slot
    // by value because it runs long after this method has returned.
    Release r = kBack;
    r.point = kToolSlots[static_cast<std::size_t>(slot)];
    // Runs on arrival at the slot. The stages are freed here and not at the moment of letting go,
    // so they stay busy while the tool is still flying home.
    return r.then([this, tool, slot] {
      tool->setVisible(false);
      stages().free();
      HintWobble::start(toolButtons[static_cast<std::size_t>(slot)]);
    });
  };
  // The three tools wait on the tray until it is in, each for the one before; the close-up opens
  // with the fourth tray button.
  cut = &stages().add({.name = "scissors",
                       .line = "m_say_scissors.mp3",
                       .takes = {{.name = "scissors",
                                  .where = HitArea::fresh(scissors),
                                  .action = [this] { takeTool(0, scissors); },
                                  .carryTo = [this] { return ropes[0]; },
                                  .drag = DragTool::Settings{.tool = scissors,
                                                             .target = HitArea::kept(&ropeBox),
                                                             .onTarget = [this] { cutRopes(); },
                                                             .release = home(scissors, 0)}}}});
  // The soap and the tissue go to the first spot still to do.
  auto spotLeft = [this](const Stage* const* stage) {
    // Takes the address of the stage member, not its value: froth and wipe are still null here and
    // are set by the very add() call that uses this function. The pointer is read later, during
    // play.
    return [this, stage]() -> const Node* {
      // With spot 0 done and spot 1 not, this gives dirtSpots[1]; with both done it gives null.
      // The froth lies on the same points, so the dirt sprites serve for both tools.
      for (std::size_t i = 0; i < dirtSpots.size(); ++i)
        if (!(*stage)->partDone(static_cast<int>(i))) return dirtSpots[i];
      return nullptr;
    };
  };
  // Each is taken from its slot and rubbed over the spots; a rubbed spot counts while it is carried.
  auto spotTool = [&, this](const char* name, Sprite* tool, int slot, Stage* const* stage,
                            void (Scene_Doctor_Treatment::*rubbed)(std::size_t)) -> Stage::Take {
    // Unlike the scissors, this drag has no target. The work is done in `.whileCarried`, and
    // letting go just sends the tool home, with the progress kept in the opacity counters.
    return {.name = name,
            .where = HitArea::fresh(tool),
            .action = [this, slot, tool] { takeTool(slot, tool); },
            .carryTo = spotLeft(stage),
            .drag = DragTool::Settings{.tool = tool, .release = home(tool, slot)},
            .whileCarried =
                [this, stage, rubbed](Vec2 p) {
                  spots.rub(p, [this, stage, rubbed](std::size_t i) {
                    // Asked again for each spot reported, because the handler may itself finish
                    // the stage; a further spot under the same drag position is then not counted.
                    if ((*stage)->taken()) (this->*rubbed)(i);
                  });
                }};
  };
  // One part per dirt spot. Although open from the start, the stage still waits for the scissors
  // through `.after`.
  froth = &stages().add({.name = "soap",
                         .line = "m_say_soap.mp3",
                         .takes = {spotTool("soap", soap, 1, &froth, &Scene_Doctor_Treatment::soapSpot)},
                         .pays = kAward,
                         .openAtStart = true,
                         .after = cut,
                         .parts = 2});
  wipe = &stages().add({.name = "tissue",
                        .line = "m_say_tissue.mp3",
                        .takes = {spotTool("tissue", tissue, 2, &wipe, &Scene_Doctor_Treatment::tissueSpot)},
                        .pays = kAward,
                        .openAtStart = true,
                        .after = froth,
                        .parts = 2});
  // Opened by the fourth tray button once the tissue is done. The combing gets the address of
  // `hair` because the member is not set until add() returns.
  hair = &stages().add({.name = "close-up",
                        .line = "m_say_comb.mp3",
                        .opener = toolButtons[3],
                        .closeUp = {{hairPopup, &PopIn::longShape}},
                        .readySound = kPop,
                        .tool = comb,
                        .takes = {combing.take({.comb = comb,
                                                .neatHairs = neatHairs,
                                                .scatteredHairs = scatteredHairs,
                                                .hairs = hairs,
                                                .tidyHairs = kTidyHair,
                                                .hairsEffect = hairsEffect,
                                                .sparkle = sparkleEffect,
                                                .sparkleAt = kCanvasCentre,
                                                .counter = &rubbing},
                                               &hair)},
                        .pays = kAward,
                        .after = wipe});
}

// Hands both columns to the dress-up, index 0 being dresses and 1 wings in each paired list.
// `.open` asks the hair stage anew on each call, so nothing can be tried on before the combing is
// done.
void Scene_Doctor_Treatment::sellDresses() {
  dressUp().sell({.categories = categoryButtons,
                  .items = itemButtons,
                  .priceTags = priceTags,
                  .worn = {dress, wings},
                  .pictures = {kDressPicture, kWingsPicture},
                  .flights = {kDressFlight, kWingsFlight},
                  .putOnSounds = {kHappy, nullptr},
                  .slots = kItemSlots,
                  .panel = itemPanel,
                  .flyingItem = flyingItem,
                  .besides = toolButtons,
                  .wearer = character,
                  .wearerPos = kGirl,
                  .open = [this] { return hair->done(); },
                  .dressed =
                      [this](bool bothChosen) {
                        // Shown once a dress and wings are both chosen. A call with false leaves
                        // the button as it is.
                        if (bothChosen) doneButton->setVisible(true);
                      }});
}

void Scene_Doctor_Treatment::MenuCloseCallback(Node* sender) {
  // Other senders stop here and do not reach the base class.
  if (sender != doneButton) return;
  // The done button stays on screen under the purchase and coin-store popups; finishing then would leave
  // that popup over the level-complete one, so the press is answered with the "wrong" sound instead.
  if (dressUp().popupShown()) {
    playSoundEffect(kWrong);
    return;
  }
  // The dress-up is ended before the frame goes on to complete the level.
  dressUp().end();
  LevelSceneFrame::MenuCloseCallback(sender);
}

// Gives each spot two counters. The tissue's counter drives dirt and froth together from 255,
// which fits because soapSpot has snapped the froth to 255 by then; otherwise the froth would jump
// at the first wipe.
void Scene_Doctor_Treatment::buildTools() {
  for (std::size_t i = 0; i < 2; ++i) {
    frothRub[i] = OpacityRub(&frothOpacity[i], kFrothStep, kFrothFull, 255, {frothSpots[i]});
    dirtRub[i] = OpacityRub(&dirtOpacity[i], kWipeStep, kWiped, 0, {dirtSpots[i], frothSpots[i]});
  }
}

// Shows the tool that lay hidden on its slot and stills the hint on the tray button under it. The
// hint starts again when the tool is back home.
void Scene_Doctor_Treatment::takeTool(int tool, Sprite* sprite) {
  sprite->setVisible(true);
  HintWobble::take(toolButtons[static_cast<std::size_t>(tool)]);
}

// Shows the scissors stage 0.4 seconds after the tray is in. This call starts the whole chain,
// since the later stages wait for the scissors.
void Scene_Doctor_Treatment::trayIn() {
  runAction(Sequence::create({DelayTime::create(kReadyAfterLastStep), CallFunc::create([this] {
                                playSoundEffect(kTrayKnock);
                                cut->show();
                              })}));
}

// Hands the scissors over to a scripted path with one cut point per rope, so the points and ropes
// must stay in the same order. The path ends back at the scissors' slot and then calls
// scissorsFinished.
void Scene_Doctor_Treatment::cutRopes() {
  CutPath::run({scissors,
                {kFirstCut, kSecondCut},
                {ropes[0], ropes[1]},
                kCutMove,
                kCutTime,
                kToolSlots[0],
                kSnip,
                kRopeFall,
                [this] { scissorsFinished(); }});
}

// Stops whatever still runs on the scissors before hiding them, then finishes the stage so that
// the soap can be taken, and points to it with a wobble. This stage pays nothing.
void Scene_Doctor_Treatment::scissorsFinished() {
  sparkleEffect->setPosition(kScissorsSparkle);
  MyClass::Sparking(sparkleEffect, kScissorsVoices);
  scissors->stopAllActions();
  scissors->setVisible(false);
  cut->finish();
  HintWobble::start(toolButtons[1]);
}

// Where the sparkle waits, the towel sound and which spot was rubbed last; shared by soap and tissue.
void Scene_Doctor_Treatment::rubbedSpot(std::size_t i) {
  // Uses lastSpot before it is updated, so the sparkle trails by one rub: going from spot 0 to
  // spot 1, the first rub on 1 still puts it at spot 0 and the second brings it over.
  sparkleEffect->setPosition(kSpotPos[static_cast<std::size_t>(lastSpot) % kSpotPos.size()]);
  rubbing.count();
  lastSpot = static_cast<int>(i);
}

// One rub of soap on spot i. Frothed spots stay in place, so one may be rubbed again while the
// other is unfinished; it then takes the same branch and is snapped to full once more.
void Scene_Doctor_Treatment::soapSpot(std::size_t i) {
  rubbedSpot(i);
  frothRub[i].step();
  if (frothRub[i].reached()) {
    frothRub[i].snap();
    froth->finishPart(static_cast<int>(i));
  }
  if (!froth->allParts()) return;
  // Reached on the rub that completes the second spot. The stage is finished before the soap is
  // hidden and the award paid.
  froth->finish();
  soap->setVisible(false);
  MyClass::Sparking(sparkleEffect, kVoices);
  // The soap is already hidden, so this slide is not seen. It puts the soap back on its slot and
  // gives a one-second pause before the tissue's button wobbles.
  soap->runAction(Sequence::create({MoveTo::create(kToolHome, kToolSlots[1]),
                                    CallFunc::create([this] { HintWobble::start(toolButtons[2]); })}));
  froth->pay();
}

// Mirrors soapSpot with a falling counter, but sparkles for each spot as it comes clean and not
// once at the end.
void Scene_Doctor_Treatment::tissueSpot(std::size_t i) {
  rubbedSpot(i);
  dirtRub[i].step();
  if (dirtRub[i].reached()) {
    dirtRub[i].snap();
    // Moves the spot before its part is finished, so the tissue cannot rub it again on the next
    // drag position.
    spots.moveAway(i, kCleanJump);
    wipe->finishPart(static_cast<int>(i));
    MyClass::Sparking(sparkleEffect, kVoices);
  }
  if (!wipe->allParts()) return;
  wipe->finish();
  tissue->setVisible(false);
  // As with the soap, an unseen slide home that serves as the pause before the next hint, here the
  // button that opens the close-up.
  tissue->runAction(Sequence::create({MoveTo::create(kToolHome, kToolSlots[2]), CallFunc::create([this] {
                                        HintWobble::start(toolButtons[3]);
                                        tissue->setVisible(false);
                                      })}));
  wipe->pay();
}
