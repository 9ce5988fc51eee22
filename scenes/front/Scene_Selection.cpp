/*
 * Runs the level choice as a chain of timed actions: the girl slides in, her arrival starts the
 * cards popping out one after another, and a last step records where the cards lie. Touches are
 * tested against those recorded rectangles, so no card can be chosen before that step has run. A
 * hit stores the card's index as the level, plays a short bounce and then fades to the loading
 * screen. popIndex carries the progress between the timed steps, which hold no card number of
 * their own.
 */
#include "scenes/front/Scene_Selection.h"

#include <vector>

#include "defs/Layout.h"
#include "defs/MusicState.h"
#include "defs/SceneFactory.h"
#include "defs/Screens.h"
#include "defs/StoreKeys.h"
#include "effects/Girl.h"
#include "effects/latchBackKey.h"
#include "effects/listenForTouches.h"
#include "effects/playSoundEffect.h"
#include "engine/Engine.h"
#include "engine/action/Actions.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "platform/privateMessage.h"

using namespace eng;

namespace {
const char* const kBackground = "ss_bg.jpg";
constexpr int kBackgroundZ = 1;
const Vec2 kButtonStart{320, 348};
constexpr int kButtonZ = 5;
const char* const kGirlParts[] = {"ss_hairs.png", "ss_lips.png", "ss_arms.png", "ss_dress.png"};
const Girl::Pictures kGirl{.body = "ss_chr.png",
                           .eyesOpen = "ss_eyes_open.png",
                           .eyesClosed = "ss_eyes_close.png",
                           .parts = kGirlParts,
                           .wingsUp = "ss_wings.png",
                           .wingsDown = "ss_wings1.png",
                           .z = 3,
                           .wingsZ = -1};
// Left of the canvas, whose x starts at 0; her slide ends at the canvas centre.
const Vec2 kGirlStart{-320, 548};
const char* const kSparkle = "p_done.plist";
constexpr int kSparkleZ = 50;

constexpr double kGirlDelay = 1.0;
constexpr double kGirlSlide = 1.0;
constexpr double kSelectSoundDelay = 1.0;
constexpr double kFirstPopDelay = 1.0;
constexpr double kPopInterval = 0.3;
constexpr double kCaptureDelay = 0.5;
constexpr double kLoadingFade = 0.8;
constexpr double kHomeFade = 1.0;

// The day's tune, back after the night level.
const char* const kMusic = "m_bg.mp3";
}  // namespace

std::unique_ptr<Scene> Scene_Selection::createScene() {
  return createSceneWith<Scene_Selection>("Scene_Selection");
}

bool Scene_Selection::init() {
  if (!Layer::init()) return false;

  listenForTouches(*this, [this](const Touch& t) { return onTouchBegan(t.getLocation()); });
  engine().input().addKeyListener(this, [this](KeyCode k) { onKeyReleased(k); });

  privateMessage("cacheSlot2");
  switchTune(kMusic);

  auto bg = Sprite::create(kBackground);
  bg->setPosition(kCanvasCentre);
  add(std::move(bg), kBackgroundZ);

  // The cards start at one shared point with scale 0, so nothing of them shows until pop() grows
  // them and sends them to their own places. The loop index doubles as the level number a touch
  // stores.
  for (int i = 0; i < kLevelCount; ++i) {
    auto button = Sprite::create(kLevels[static_cast<std::size_t>(i)].card.picture);
    button->setPosition(kButtonStart);
    button->setScale(0.0);
    levelButtons[i] = add(std::move(button), kButtonZ);
  }

  const Girl built = Girl::build(*this, kGirl, kGirlStart);
  girl = built.body;
  eyes = built.eyes;
  wings = built.wings;

  auto effect = ParticleSystem::create(kSparkle);
  effect->stopSystem();
  sparkle = add(std::move(effect), kSparkleZ);

  // The cards wait for the girl: her slide starts after 1.0 s and ends at 2.0 s, and the same
  // sequence then calls popOutButtons(), so a change to her timing shifts the cards too.
  girl->runAction(Sequence::create({DelayTime::create(kGirlDelay), MoveTo::create(kGirlSlide, kCanvasCentre),
                                    CallFunc::create([this] { popOutButtons(); })}));
  runAction(Sequence::create(
      {DelayTime::create(kSelectSoundDelay), CallFunc::create([] { playSoundEffect("m_select.mp3"); })}));
  return true;
}

// Supplies the default value of levelTargets while the scene is being constructed, before init(),
// so it reads the kLevels table and no member.
std::array<Vec2, kLevelCount> Scene_Selection::cardPlaces() {
  std::array<Vec2, kLevelCount> places;
  for (std::size_t i = 0; i < places.size(); ++i) places[i] = kLevels[i].card.place;
  return places;
}

// Builds one sequence for the cards and the capture. With three cards it would run: wait 1.0, pop,
// 0.3, pop, 0.3, pop, 0.5, capture, which puts the capture at 2.1 s.
void Scene_Selection::popOutButtons() {
  // One callback action serves as the step for all cards; it can be repeated because pop() finds
  // the next card through popIndex.
  auto popOne = CallFunc::create([this] { pop(); });
  auto between = DelayTime::create(kPopInterval);
  std::vector<ActionPtr> steps{DelayTime::create(kFirstPopDelay)};
  for (int i = 0; i < kLevelCount; ++i) {
    if (i > 0) steps.push_back(between);
    steps.push_back(popOne);
  }
  steps.push_back(DelayTime::create(kCaptureDelay));
  steps.push_back(CallFunc::create([this] { capture(); }));
  runAction(Sequence::create(std::move(steps)));
}

// Steps popIndex before using it, so from its start at -1 the first call shows card 0. Once the
// last card is out, a further call returns before indexing the arrays.
void Scene_Selection::pop() {
  if (popIndex + 1 >= static_cast<int>(levelButtons.size())) return;
  ++popIndex;
  Sprite* button = levelButtons[popIndex];
  button->runAction(
      Sequence::create({ScaleTo::create(0.4, 1.0), CallFunc::create([] {
                          playSoundEffect("m_btn.mp3");
                          playSoundEffect("m_popUp.mp3");
                        }),
                        ScaleTo::create(0.1, 0.9), ScaleTo::create(0.1, 1.0), ScaleTo::create(0.1, 1.0)}));
  // Runs beside the scaling above: both take 0.4 s for the first part, so the card reaches full
  // size and its place together. The 20 to the right and 20 back cancel out, leaving it on its
  // target.
  button->runAction(Sequence::create({MoveTo::create(0.4, levelTargets[popIndex]),
                                      MoveBy::create(0.1, {20, 0}), MoveBy::create(0.1, {-20, 0})}));
}

void Scene_Selection::capture() {
  playSoundEffect("m_btn.mp3");
  playSoundEffect("m_popUp.mp3");
  // A snapshot: touches go by these rectangles from here on, even while a chosen card is bouncing.
  for (std::size_t i = 0; i < levelButtons.size(); ++i) levelRects[i] = levelButtons[i]->boundingBox();
}

bool Scene_Selection::onTouchBegan(Vec2 p) {
  // Comes before the click, which it would otherwise cut off.
  engine().audio().stopAllEffects();
  for (int i = 0; i < static_cast<int>(levelButtons.size()); ++i) {
    const Rect& r = levelRects[i];
    // A rectangle not captured yet (or of a missing picture) has no area and is never hit, even at (0, 0).
    if (r.size.width <= 0 || r.size.height <= 0 || !r.contains(p)) continue;
    playSoundEffect("m_click.mp3");
    // Stored at once, about 1.4 s before the bounce and pause end and the loading screen is
    // requested.
    engine().store().setInteger(kKeyLevel, i);
    sparkle->setPosition(p);
    sparkle->resetSystem();
    levelButtons[i]->runAction(Sequence::create(
        {ScaleTo::create(0.4, 1.0), ScaleTo::create(0.1, 0.9, 0.8), ScaleTo::create(0.1, 0.9),
         ScaleTo::create(0.1, 1.0), DelayTime::create(0.7), CallFunc::create([] {
           engine().director().replaceScene(screen(ScreenId::Loading), Transition::fade(kLoadingFade));
         })}));
  }
  return true;
}

void Scene_Selection::onKeyReleased(KeyCode key) {
  if (key != KeyCode::Back) return;
  latchBackKey(*this, backKeyLatch, [] {
    playSoundEffect("m_click.mp3");
    privateMessage("showSlot1");
    engine().director().replaceScene(screen(ScreenId::Home), Transition::fade(kHomeFade));
  });
}
