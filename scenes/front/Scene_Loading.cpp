/*
 * Runs the wait before a level as one timed sequence started in init. The sequence calls step to
 * fill the bar, sends one message to the platform halfway, and ends in openLevel, which replaces
 * the scene. The bar follows this clock and not any real loading work, so a change to the waits
 * changes how long the child sits here. The bar must exist before the sequence starts, since step
 * writes to it.
 */
#include "scenes/front/Scene_Loading.h"

#include <iterator>

#include "defs/Layout.h"
#include "defs/Levels.h"
#include "defs/SceneFactory.h"
#include "defs/Screens.h"
#include "defs/StoreKeys.h"
#include "engine/Engine.h"
#include "engine/action/Actions.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "platform/privateMessage.h"

using namespace eng;

namespace {
const char* const kBackground = "sl_bg.jpg";
constexpr int kBackgroundZ = 1;
const char* const kJar = "sl_jar.png";
const Vec2 kJarPos{320, 498};
constexpr int kJarZ = 3;
const char* const kCaption = "sl_loading_1.png";
const Vec2 kCaptionPos{320, 798};
constexpr int kCaptionZ = 2;
const char* const kBarFrame = "sl_bar_bg.png";
const Vec2 kBarFramePos{320, 498};
constexpr int kBarFrameZ = 2;
const char* const kBar = "sl_bar.png";
const Vec2 kBarPos{70, 398};
constexpr int kBarZ = 2;

constexpr int kStepPercent = 10;
constexpr double kStepWait = 0.5;
constexpr double kLastWait = 2.0;
constexpr double kLevelFade = 0.8;

}  // namespace

std::unique_ptr<Scene> Scene_Loading::createScene() {
  return createSceneWith<Scene_Loading>("Scene_Loading");
}

bool Scene_Loading::init() {
  if (!Layer::init()) return false;

  auto bg = Sprite::create(kBackground);
  bg->setPosition(kCanvasCentre);
  add(std::move(bg), kBackgroundZ);

  auto jar = Sprite::create(kJar);
  jar->setPosition(kJarPos);
  add(std::move(jar), kJarZ);

  auto captionSprite = Sprite::create(kCaption);
  captionSprite->setPosition(kCaptionPos);
  caption = add(std::move(captionSprite), kCaptionZ);
  // The caption's width swells to 1.1 and returns, once every 3 seconds, while its height stays at
  // 1.0.
  caption->runAction(
      RepeatForever::create(Sequence::create({ScaleTo::create(0.5, 1.1, 1.0), DelayTime::create(1.0),
                                              ScaleTo::create(0.5, 1.0), DelayTime::create(1.0)})));

  auto frame = Sprite::create(kBarFrame);
  frame->setPosition(kBarFramePos);
  add(std::move(frame), kBarFrameZ);

  auto timer = ProgressTimer::create(kBar);
  timer->setType(ProgressTimer::Type::Bar);
  timer->setAnchorPoint({0, 0});
  timer->setPosition(kBarPos);
  timer->setBarChangeRate({1, 0});
  timer->setMidpoint({0, 0.1});
  timer->setPercentage(0);
  bar = add(std::move(timer), kBarZ);

  auto S = CallFunc::create([this] { step(); });
  auto W = DelayTime::create(kStepWait);
  auto ad = CallFunc::create([] { privateMessage("showSlot2"); });
  auto levelChange = CallFunc::create([this] { openLevel(); });
  // Ten steps of 10 percent end at 100. Five are done when the message goes out at 2.5 seconds;
  // the bar reaches 90 at 4.5, rests there for 2 seconds, fills at 6.5, and the level opens at 7.
  // Adding or removing a step means changing kStepPercent too.
  runAction(Sequence::create({S,  W, S,          W, S, W, S, W, S, W,
                              ad, W, S,          W, S, W, S, W, S, DelayTime::create(kLastWait),
                              S,  W, levelChange}));
  return true;
}

// The sum is kept in a member because the same call-back serves all ten steps.
void Scene_Loading::step() {
  loadPercent += kStepPercent;
  bar->setPercentage(loadPercent);
}

void Scene_Loading::openLevel() {
  // A stored index of no level (a hand edit) goes back to the selection rather than keep the child here.
  const LevelConfig* level = levelAt(engine().store().getInteger(kKeyLevel, 0));
  // levelAt gives null for an index without a level, so the pointer is tested before its screen is
  // asked for.
  engine().director().replaceScene(screen(level ? level->screen() : ScreenId::Selection),
                                   Transition::fade(kLevelFade));
}
