/*
 * Builds a number pad and takes up to two picks from it. A touch goes to numberTouches_, whose
 * rule for the number hit calls pick; pick shows the number in a slot and moves picks_ on after a
 * short pause. The arrow then fades to the level selection, while the back key fades to Home.
 * pickBusy_ is shared by the touch table, the pause and the back key.
 */
#include "scenes/front/Scene_Age.h"

#include <array>
#include <string>

#include "defs/Layout.h"
#include "defs/SceneFactory.h"
#include "defs/Screens.h"
#include "effects/Girl.h"
#include "effects/latchBackKey.h"
#include "effects/listenForTouches.h"
#include "effects/speakInstruction.h"
#include "engine/Engine.h"
#include "engine/action/Actions.h"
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
constexpr std::array<Vec2, 10> kNumberPlaces = {{{355, 598},
                                                 {495, 598},
                                                 {355, 468},
                                                 {495, 468},
                                                 {355, 348},
                                                 {495, 348},
                                                 {355, 228},
                                                 {495, 228},
                                                 {355, 108},
                                                 {495, 108}}};
// Added to each of the places above: the first number lands at (395, 758), the last at (535, 268).
const Vec2 kNumberOffset{40, 160};
constexpr int kNumberZ = 10;
// Where the picked numbers show.
constexpr std::array<Vec2, 2> kSlots = {{{410, 873}, {510, 873}}};
constexpr double kPickPause = 0.4;

// Spoken as the fade shows the question.
const char* const kQuestion = "m_say_age.mp3";
constexpr double kQuestionDelay = 0.5;

// Indexes start at 0 and pictures at 1, so index 0 gives "sa_1.png" and index 9 "sa_10.png".
std::string numberImage(int index) { return kNumberPrefix + std::to_string(index + 1) + ".png"; }

}  // namespace

std::unique_ptr<Scene> Scene_Age::createScene() { return createSceneWith<Scene_Age>("Scene_Age"); }

bool Scene_Age::init() {
  if (!Layer::init()) return false;

  // The pad does not claim the touch: the arrow's menu below it still sees every touch.
  listenForTouches(*this, [this](const Touch& t) {
    numberTouches_.began(t.getLocation());
    return false;
  });
  engine().input().addKeyListener(this, [this](KeyCode k) {
    if (k == KeyCode::Back) onBackKey();
  });

  auto* menu = add(Menu::create(), kArrowMenuZ);
  arrowButton_ = menu->addItem(
      MenuItemImage::create(kArrow, kArrow, [this](Node* sender) { menuCloseCallback(sender); }));
  arrowButton_->setPosition(kArrowPos);
  // Stays disabled until pick enables it, so the pad cannot be left by the arrow with nothing
  // picked.
  arrowButton_->setEnabled(false);

  add(Sprite::create(kBackground), 0)->setPosition(kCanvasCentre);
  add(Sprite::create(kPad), kPadZ)->setPosition(kCanvasCentre);
  const Girl built = Girl::build(*this, kGirl, kCanvasCentre);
  girl_ = built.body;
  eyes_ = built.eyes;
  buildPad();
  speakInstruction(*this, kQuestion, kQuestionDelay);
  return true;
}

void Scene_Age::buildPad() {
  for (int k = 0; k < 10; ++k) {
    numberButtons_[k] = add(Sprite::create(numberImage(k)), kNumberZ);
    numberButtons_[k]->setPosition(kNumberPlaces[k] + kNumberOffset);
    // Measured after the button has been placed, since the box depends on its position. The rule
    // below is given the address of this member, so the array must live as long as the table.
    numberRects_[k] = numberButtons_[k]->boundingBox();
    // The condition is a lambda because picks_ changes later; k is copied so that each rule keeps
    // its own number.
    numberTouches_.add({"number", HitArea::kept(&numberRects_[k]), [this] { return picks_ < 2; },
                        [this, k] { pick(k); }, true});
  }
  // Two hidden copies of every number, so one number can fill both slots.
  for (auto* copies : {&firstCopies_, &secondCopies_}) {
    // The copies stay hidden and without a place until pick moves them into a slot.
    for (int k = 0; k < 10; ++k) {
      (*copies)[k] = add(Sprite::create(numberImage(k)), kNumberZ);
      (*copies)[k]->setVisible(false);
    }
  }
}

void Scene_Age::startArrowWiggle() {
  // The two moves cancel out, 10 right and 10 back in 0.6 s, so the arrow does not drift however
  // long it repeats.
  arrowButton_->runAction(
      RepeatForever::create(Sequence::create({MoveBy::create(0.3, {10, 0}), MoveBy::create(0.3, {-10, 0})})));
}

void Scene_Age::pick(int k) {
  if (picks_ == 0) {
    // The arrow answers from the first pick on: one number is enough to go on.
    arrowButton_->setEnabled(true);
    startArrowWiggle();
    // Both copies go to the left slot, one over the other. If the second pick is the same number,
    // its second copy moves to the right slot and the first copy still fills the left.
    for (Sprite* copy : {firstCopies_[k], secondCopies_[k]}) {
      copy->setPosition(kSlots[0]);
      copy->setVisible(true);
    }
    // picks_ moves on when the pause ends, not at the touch. This method only clears pickBusy_ and
    // never raises it; the table was given its address for that hold.
    runAction(Sequence::create({DelayTime::create(kPickPause), CallFunc::create([this] {
                                  picks_ = 1;
                                  pickBusy_ = false;
                                })}));
  } else {
    // With picks of index 2 and then 4, firstCopies_[2] remains at (410, 873) and secondCopies_[4]
    // appears at (510, 873). Once picks_ is 2, the rules' condition turns further numbers away.
    secondCopies_[k]->setPosition(kSlots[1]);
    secondCopies_[k]->setVisible(true);
    runAction(Sequence::create({DelayTime::create(kPickPause), CallFunc::create([this] {
                                  picks_ = 2;
                                  pickBusy_ = false;
                                  arrowButton_->setEnabled(true);
                                  startArrowWiggle();
                                })}));
  }
}

void Scene_Age::menuCloseCallback(Node* sender) {
  if (sender != arrowButton_) return;
  engine().director().replaceScene(screen(ScreenId::Selection), Transition::fade(1.0));
}

void Scene_Age::onBackKey() {
  latchBackKey(
      *this, backKeyLatch_,
      [this] {
        // Holds the pad while the screen fades to Home, so that no number is picked on the way
        // out. The second callback releases that hold.
        pickBusy_ = true;
        engine().director().replaceScene(screen(ScreenId::Home), Transition::fade(1.0));
      },
      [this] { pickBusy_ = false; });
}
