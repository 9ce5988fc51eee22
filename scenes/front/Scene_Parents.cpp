/*
 * Shows the settings for volumes and daily play time and writes each change to the store at once,
 * so there is nothing to save on leaving. init makes menu_ first, because the row builders add
 * their buttons to it and showConfirm switches it on and off. Each row follows one pattern: a step
 * method works out the new value, stores it, and calls the matching show method to redraw. The
 * close button, the back key and a confirmed "start again" all leave through goHome.
 */
#include "scenes/front/Scene_Parents.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "defs/GrownUpsSettings.h"
#include "defs/Layout.h"
#include "defs/MusicState.h"
#include "defs/SceneFactory.h"
#include "defs/Screens.h"
#include "defs/StoreKeys.h"
#include "effects/latchBackKey.h"
#include "effects/listenForTouches.h"
#include "effects/playSoundEffect.h"
#include "engine/Engine.h"
#include "engine/action/Actions.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "engine/services/KeyValueStore.h"

using namespace eng;

namespace {

const char* const kBackground = "gp_bg.jpg";
const char* const kMusic = "m_bg.mp3";
const char* const kClick = "m_click.mp3";
// Heard at the voice's new volume when it changes.
const char* const kVoiceSample = "m_random_4.mp3";

// Title and close button.
const char* const kTitle = "Grown-ups' corner";
const Vec2 kTitlePos{300, 1026};
constexpr double kTitleSize = 46;
const char* const kClose[2] = {"gp_btn_close.png", "gp_btn_close_p.png"};
const Vec2 kClosePos{576, 1032};
constexpr int kMenuZ = 10;
constexpr int kLabelZ = 5;
const Color3B kInk{91, 58, 74};

// One row per volume, top to bottom: its name and value above, minus, ten pips and plus below.
const char* const kVolumeKeys[3] = {kKeyVolMusic, kKeyVolEffects, kKeyVolVoice};
const char* const kVolumeNames[3] = {"Music", "Effects", "Voice"};
constexpr double kRowY[3] = {880, 730, 580};
constexpr double kRowLabelRise = 62;
constexpr double kRowLabelSize = 38;
const char* const kMinus[2] = {"gp_btn_minus.png", "gp_btn_minus_p.png"};
const char* const kPlus[2] = {"gp_btn_plus.png", "gp_btn_plus_p.png"};
constexpr double kMinusX = 72;
constexpr double kPlusX = 568;
const char* const kPipOn = "gp_pip_on.png";
const char* const kPipOff = "gp_pip_off.png";
// Ten pips, 38 apart, run from 149 to 491. Their middle is 320, the same as the middle between
// minus at 72 and plus at 568.
constexpr double kFirstPipX = 149;
constexpr double kPipStep = 38;

// The day's play-time limit: off, then the minutes a grown-up may pick.
constexpr std::int32_t kLimits[] = {0, 10, 20, 30, 45, 60};
constexpr double kLimitY = 410;
constexpr double kTodayY = 410;
constexpr double kTodaySize = 32;
constexpr double kTodayEvery = 1.0;

// "Start again", and the question before it.
const char* const kAgain[2] = {"gp_btn_again.png", "gp_btn_again_p.png"};
const Vec2 kAgainPos{320, 190};
const char* const kDimmer = "e_overlay_black.png";
constexpr int kDimmerOpacity = 200;
const char* const kConfirmPanel = "gp_confirm.png";
const char* const kYes[2] = {"gp_btn_yes.png", "gp_btn_yes_p.png"};
const char* const kNo[2] = {"gp_btn_no.png", "gp_btn_no_p.png"};
const Vec2 kYesPos{210, 450};
const Vec2 kNoPos{430, 450};
constexpr int kDimmerZ = 50;
constexpr int kConfirmZ = 51;
constexpr int kConfirmMenuZ = 52;

constexpr double kFade = 1.0;

// Zero and anything below it mean no limit and read as "off".
std::string minutes(std::int32_t m) { return m <= 0 ? "off" : std::to_string(m) + " minutes"; }

}  // namespace

std::unique_ptr<Scene> Scene_Parents::createScene() {
  return createSceneWith<Scene_Parents>("Scene_Parents");
}

bool Scene_Parents::init() {
  if (!Layer::init()) return false;

  engine().input().addKeyListener(this, [this](KeyCode k) {
    if (k == KeyCode::Back) onBackKey();
  });
  switchTune(kMusic);

  add(Sprite::create(kBackground), 0)->setPosition(kCanvasCentre);
  auto* title = add(Label::create(kTitle, kFontHobo, kTitleSize), kLabelZ);
  title->setColor(kInk);
  title->setPosition(kTitlePos);

  menu_ = add(Menu::create(), kMenuZ);
  menu_
      ->addItem(MenuItemImage::create(kClose[0], kClose[1],
                                      [this](Node*) {
                                        playSoundEffect(kClick);
                                        goHome();
                                      }))
      ->setPosition(kClosePos);
  for (int row = 0; row < 3; ++row) buildVolumeRow(row);
  buildLimitRow();
  menu_
      ->addItem(MenuItemImage::create(kAgain[0], kAgain[1],
                                      [this](Node*) {
                                        playSoundEffect(kClick);
                                        showConfirm(true);
                                      }))
      ->setPosition(kAgainPos);
  buildConfirm();
  return true;
}

void Scene_Parents::buildVolumeRow(int row) {
  VolumeRow& v = volumes_[row];
  v.key = kVolumeKeys[row];
  v.name = kVolumeNames[row];
  // A volume never stored counts as full, and a stored value out of range is brought back into it
  // before it is shown or stepped.
  v.percent = std::clamp(engine().store().getInteger(v.key, kFullVolume), 0, kFullVolume);
  v.label = add(Label::create("", kFontHobo, kRowLabelSize), kLabelZ);
  v.label->setColor(kInk);
  v.label->setPosition({320, kRowY[row] + kRowLabelRise});
  for (int i = 0; i < 10; ++i) {
    v.pips[i] = add(Sprite::create(kPipOff), kLabelZ);
    v.pips[i]->setPosition({kFirstPipX + kPipStep * i, kRowY[row]});
  }
  // The row number is captured by value, since the call-back runs long after this method has
  // returned.
  v.minus = menu_->addItem(
      MenuItemImage::create(kMinus[0], kMinus[1], [this, row](Node*) { stepVolume(row, -1); }));
  v.minus->setPosition({kMinusX, kRowY[row]});
  v.plus =
      menu_->addItem(MenuItemImage::create(kPlus[0], kPlus[1], [this, row](Node*) { stepVolume(row, 1); }));
  v.plus->setPosition({kPlusX, kRowY[row]});
  // The label was made empty and the pips dark, so the row shows its real value only after this
  // call.
  showVolume(row);
}

void Scene_Parents::buildLimitRow() {
  // A negative stored limit is taken as 0, which is off.
  limit_ = std::max(0, engine().store().getInteger(kKeyPlayLimit, 0));
  limitLabel_ = add(Label::create("", kFontHobo, kRowLabelSize), kLabelZ);
  limitLabel_->setColor(kInk);
  limitLabel_->setPosition({320, kLimitY + kRowLabelRise});
  todayLabel_ = add(Label::create("", kFontHobo, kTodaySize), kLabelZ);
  todayLabel_->setColor(kInk);
  todayLabel_->setPosition({320, kTodayY});
  menu_->addItem(MenuItemImage::create(kMinus[0], kMinus[1], [this](Node*) { stepLimit(-1); }))
      ->setPosition({kMinusX, kLimitY});
  menu_->addItem(MenuItemImage::create(kPlus[0], kPlus[1], [this](Node*) { stepLimit(1); }))
      ->setPosition({kPlusX, kLimitY});
  showLimit();
  // The day's play time moves on while the host counts it.
  schedule([this](double) { showLimit(); }, kTodayEvery, "today");
}

void Scene_Parents::buildConfirm() {
  dimmer_ = add(Sprite::create(kDimmer), kDimmerZ);
  dimmer_->setPosition(kCanvasCentre);
  dimmer_->setOpacity(kDimmerOpacity);
  confirmPanel_ = add(Sprite::create(kConfirmPanel), kConfirmZ);
  confirmPanel_->setPosition(kCanvasCentre);
  confirmMenu_ = add(Menu::create(), kConfirmMenuZ);
  yesButton_ = confirmMenu_->addItem(
      MenuItemImage::create(kYes[0], kYes[1], [this](Node* sender) { onConfirm(sender); }));
  yesButton_->setPosition(kYesPos);
  noButton_ = confirmMenu_->addItem(
      MenuItemImage::create(kNo[0], kNo[1], [this](Node* sender) { onConfirm(sender); }));
  noButton_->setPosition(kNoPos);
  // Over the rest of the screen, the question takes every touch.
  listenForTouches(*confirmPanel_, [this](const Touch&) { return confirmPanel_->isVisible(); });
  // Starts with the question hidden. The call also enables menu_, so menu_ must already exist
  // here.
  showConfirm(false);
}

void Scene_Parents::showVolume(int row) {
  const VolumeRow& v = volumes_[row];
  v.label->setString(std::string(v.name) + ": " + std::to_string(v.percent));
  // Pip i lights once the volume reaches i + 1 whole steps. If a step were 10, a volume of 45
  // would light four pips and leave the fifth dark.
  for (int i = 0; i < 10; ++i) v.pips[i]->setTexture((i + 1) * kVolumeStep <= v.percent ? kPipOn : kPipOff);
}

void Scene_Parents::showLimit() {
  limitLabel_->setString("Play time a day: " + minutes(limit_));
  // Play time is stored in seconds and cut to whole minutes, so 119 seconds show as 1. It is read
  // afresh on each call, while the limit comes from the member that stepLimit keeps.
  const std::int32_t played = engine().store().getInteger(kKeyPlayTime, 0) / 60;
  todayLabel_->setString(limit_ > 0 ? "Played today: " + std::to_string(played) + " min" : "No limit");
}

void Scene_Parents::stepVolume(int row, int steps) {
  VolumeRow& v = volumes_[row];
  // A value set by hand between the steps goes to the next step in the direction asked.
  const std::int32_t down = v.percent / kVolumeStep * kVolumeStep;
  // Going up adds a step to the rounded-down value; going down takes a whole step off only if the
  // value was already on one. If a step were 10, 45 would go to 50 or 40, and 40 to 50 or 30. The
  // clamp below holds both ends.
  const std::int32_t next = steps > 0 ? down + kVolumeStep : (down == v.percent ? down - kVolumeStep : down);
  v.percent = std::clamp(next, 0, kFullVolume);
  // Stored before the sound at the end is played, so that the sound is heard at the new volume.
  storeVolume(v.key, v.percent);
  showVolume(row);
  // The string_view makes this a comparison of the key's text; two plain char pointers would be
  // compared by address.
  playSoundEffect(std::string_view(v.key) == kKeyVolVoice ? kVoiceSample : kClick);
}

// Moves to the next listed limit above or below the current one, even if that one is not in the
// list: 25 goes up to 30 or down to 20. At the ends it stays, 0 on minus and 60 on plus. This
// relies on kLimits being sorted in rising order.
void Scene_Parents::stepLimit(int steps) {
  playSoundEffect(kClick);
  const std::int32_t* first = std::begin(kLimits);
  const std::int32_t* last = std::end(kLimits) - 1;
  if (steps > 0) {
    const std::int32_t* above = std::upper_bound(first, last + 1, limit_);
    limit_ = above > last ? *last : *above;
  } else {
    const std::int32_t* below = std::lower_bound(first, last + 1, limit_);
    limit_ = below == first ? *first : *(below - 1);
  }
  engine().store().setInteger(kKeyPlayLimit, limit_);
  showLimit();
}

void Scene_Parents::showConfirm(bool show) {
  dimmer_->setVisible(show);
  confirmPanel_->setVisible(show);
  confirmMenu_->setVisible(show);
  // The screen's own buttons are off while the question is up, and on again when it goes.
  menu_->setEnabled(!show);
}

void Scene_Parents::onConfirm(Node* sender) {
  playSoundEffect(kClick);
  // The question closes on either answer. This enables menu_ again, and after Yes goHome disables
  // it once more.
  showConfirm(false);
  if (sender != yesButton_) return;
  // Done before goHome, because Home reads its bonus counters from the store while it is being
  // built.
  startAgain(engine().store());
  goHome();
}

void Scene_Parents::goHome() {
  // Only the first call gets through; a second tap or back press during the one-second fade would
  // otherwise replace the scene again.
  if (leaving_) return;
  leaving_ = true;
  menu_->setEnabled(false);
  confirmMenu_->setEnabled(false);
  engine().director().replaceScene(screen(ScreenId::Home), Transition::fade(kFade));
}

void Scene_Parents::onBackKey() {
  latchBackKey(*this, backKeyLatch, [this] {
    playSoundEffect(kClick);
    // Back answers an open question as No would, and leaves the screen only when no question is
    // up.
    if (confirmPanel_->isVisible())
      showConfirm(false);
    else
      goHome();
  });
}
