/*
 * Builds the age pad and takes two number picks from it. init() lays out the pictures, hides two
 * copies of each number and stores each button's touch area. onTouchBegan then matches a touch
 * against those areas, shows the picked number in the first or second slot and, after a short
 * pause, moves the state flags on. The first pick already frees the arrow, which leads to the
 * selection screen, while the back key leads Home. A third pick is ignored.
 */
#include "scenes/front/Scene_Age.h"

#include <string>

#include "defs/Layout.h"
#include "defs/SceneFactory.h"
#include "defs/Screens.h"
#include "effects/Girl.h"
#include "effects/latchBackKey.h"
#include "effects/listenForTouches.h"
#include "effects/playSoundEffect.h"
#include "effects/speakInstruction.h"
#include "engine/Engine.h"
#include "engine/action/Actions.h"
#include "engine/input/Touch.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"

using namespace eng;

namespace {

const char* const kArrow = "sa_arrow.png";
const Vec2 kArrowPos{500, 98};
constexpr int kArrowMenuZ = 55;
const char* const kBackground = "sa_bg.jpg";
const char* const kPad = "sa_bar_menu.png";
constexpr int kPadZ = 1;
const char* const kGirlParts[] = {"sa_hairs.png", "sa_lips.png"};
const Girl::Pictures kGirl{.body = "sa_chr.png",
                           .eyesOpen = "sa_eyes_open.png",
                           .eyesClosed = "sa_eyes_close.png",
                           .parts = kGirlParts,
                           .z = 3};
const char* const kNumberPrefix = "sa_";
// Added to numberPositions: the first button stands at (355 + 40, 598 + 160) = (395, 758).
const Vec2 kNumberOffset{40, 160};
constexpr int kNumberZ = 10;
constexpr double kPickPause = 0.4;

const char* const kClick = "m_click.mp3";
// Spoken as the fade shows the question.
const char* const kQuestion = "m_say_age.mp3";
constexpr double kQuestionDelay = 0.5;

// Pictures count from 1: index 0 is sa_1.png, index 9 is sa_10.png.
std::string numberImage(int index) { return kNumberPrefix + std::to_string(index + 1) + ".png"; }

}  // namespace

std::unique_ptr<Scene> Scene_Age::createScene() { return createSceneWith<Scene_Age>("Scene_Age"); }

bool Scene_Age::init() {
  if (!Layer::init()) return false;

  listenForTouches(*this, [this](const Touch& t) { return onTouchBegan(t); });
  engine().input().addKeyListener(this, [this](KeyCode k) {
    if (k == KeyCode::Back) onBackKey();
  });

  auto* menu = add(Menu::create(), kArrowMenuZ);
  arrowButton = menu->addItem(
      MenuItemImage::create(kArrow, kArrow, [this](Node* sender) { menuCloseCallback(sender); }));
  arrowButton->setPosition(kArrowPos);
  arrowButton->setEnabled(false);

  add(Sprite::create(kBackground), 0)->setPosition(kCanvasCentre);
  add(Sprite::create(kPad), kPadZ)->setPosition(kCanvasCentre);
  const Girl built = Girl::build(*this, kGirl, kCanvasCentre);
  girl = built.body;
  eyes = built.eyes;

  for (int k = 0; k < 10; ++k) {
    numberButtons[k] = add(Sprite::create(numberImage(k)), kNumberZ);
    numberButtons[k]->setPosition(numberPositions[k] + kNumberOffset);
    // Taken after the position is set and not updated later: moving a button afterwards would
    // leave its touch area behind.
    numberRects[k] = numberButtons[k]->boundingBox();
  }
  // Two hidden copies of every number, so one number can fill both slots.
  for (auto* copies : {&firstCopies, &secondCopies}) {
    for (int k = 0; k < 10; ++k) {
      (*copies)[k] = add(Sprite::create(numberImage(k)), kNumberZ);
      (*copies)[k]->setVisible(false);
    }
  }
  speakInstruction(*this, kQuestion, kQuestionDelay);
  return true;
}

void Scene_Age::startArrowWiggle() {
  arrowButton->runAction(
      RepeatForever::create(Sequence::create({MoveBy::create(0.3, {10, 0}), MoveBy::create(0.3, {-10, 0})})));
}

bool Scene_Age::onTouchBegan(const Touch& touch) {
  const Vec2 p = touch.getLocation();
  for (int k = 0; k < 10; ++k) {
    // pickBusy is tested again for each number, so a touch where two areas overlap makes one pick,
    // not two.
    if (!numberRects[k].contains(p) || pickBusy || pickDone) continue;
    playSoundEffect(kClick);
    pickBusy = true;
    chosenNumber = k;
    if (firstExpected) {
      // One pick is enough to go on: the arrow works from here, during the pause too.
      arrowButton->setEnabled(true);
      startArrowWiggle();
      // Both copies start in slot 0. If the same number is picked next, its second copy moves to
      // slot 1 and the first stays: picking index 2 twice shows sa_3.png in both slots.
      for (Sprite* copy : {firstCopies[k], secondCopies[k]}) {
        copy->setPosition(slotPositions[0]);
        copy->setVisible(true);
      }
      runAction(Sequence::create({DelayTime::create(kPickPause), CallFunc::create([this] {
                                    // Until this runs, firstExpected is still true; only pickBusy
                                    // keeps a quick second touch from being taken as another first
                                    // pick.
                                    firstExpected = false;
                                    secondExpected = true;
                                    pickBusy = false;
                                  })}));
    } else if (secondExpected) {
      secondCopies[k]->setPosition(slotPositions[1]);
      secondCopies[k]->setVisible(true);
      runAction(Sequence::create({DelayTime::create(kPickPause), CallFunc::create([this] {
                                    secondExpected = false;
                                    pickDone = true;
                                    pickBusy = false;
                                    arrowButton->setEnabled(true);
                                    startArrowWiggle();
                                  })}));
    }
  }
  return false;
}

void Scene_Age::menuCloseCallback(Node* sender) {
  if (sender != arrowButton) return;
  engine().director().replaceScene(screen(ScreenId::Selection), Transition::fade(1.0));
}

void Scene_Age::onBackKey() {
  latchBackKey(
      *this, backKeyLatch,
      [this] {
        // Makes onTouchBegan skip number touches; the second callback lifts that again.
        pickBusy = true;
        engine().director().replaceScene(screen(ScreenId::Home), Transition::fade(1.0));
      },
      [this] { pickBusy = false; });
}
