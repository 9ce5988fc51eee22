/*
 * Lays out the opening screen and sets its animations going on fixed delays, so that title, girl
 * and buttons arrive within about three seconds. init builds the exit popup hidden, then the
 * visible parts, and last reads the bonus counters that decide where the play button leads. Taps
 * come in through three call-backs: eventHandler for play, rate and more games, menuSoundCallback
 * for the music icons and backMenuCallback for the popup. The back key opens and closes the popup
 * through showExitPopup, which also keeps the flag saying whether it is open.
 */
#include "scenes/front/Scene_Home.h"

#include <array>
#include <string>
#include <utility>

#include "defs/BonusSchedule.h"
#include "defs/Layout.h"
#include "defs/MusicState.h"
#include "defs/SceneFactory.h"
#include "defs/Screens.h"
#include "defs/StoreKeys.h"
#include "effects/Animations.h"
#include "effects/Girl.h"
#include "effects/latchBackKey.h"
#include "effects/playSoundEffect.h"
#include "effects/speakInstruction.h"
#include "engine/Engine.h"
#include "engine/action/Actions.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "engine/services/KeyValueStore.h"
#include "platform/privateMessage.h"
#include "scenes/front/GrownUpsButton.h"

using namespace eng;

namespace {

// Exit popup.
const char* const kExitDimmer = "e_overlay_black.png";
const char* const kExitPanel = "e_overlay.png";
// Dimmer, panel and popup buttons stack in this order, far above the title at 20 and the screen's
// own buttons at 25, so the open popup covers them all.
constexpr int kExitDimmerZ = 512;
constexpr int kExitPanelZ = 513;
constexpr int kExitMenuZ = 515;
constexpr int kExitDimmerOpacity = 200;
const char* const kYes[2] = {"e_btn_yes.png", "e_btn_yes_p.png"};
const char* const kNo[2] = {"e_btn_no.png", "e_btn_no_p.png"};
const char* const kPromotionIcons[4] = {"sh_moreGames1.png", "sh_moreGames2.png", "sh_moreGames3.png",
                                        "sh_moreGames4.png"};
const int kPromotionSlots[4] = {4, 5, 6, 7};  // kLayoutPos entries
const char* const kPromotionMessages[4] = {"icon1", "icon2", "icon3", "icon4"};

// Said as the exit popup comes up.
const char* const kExitLine = "m_say_exit.mp3";

const char* const kMusic = "m_bg.mp3";
const char* const kClick = "m_click.mp3";
const char* const kTitleLanding = "m_btn.mp3";

// Background and title.
const char* const kBackground = "sh_bg.jpg";
const char* const kTitleWordPrefix = "sh_name_";
const Vec2 kTitleStart{320, 1644};
const Vec2 kTitleRest{320, 548};
constexpr int kTitleZ = 20;

// Buttons.
constexpr int kButtonMenuZ = 25;
const char* const kPlay[2] = {"sh_btn_play.png", "sh_btn_play_p.png"};
const Vec2 kPlayPos{420, 548};
const char* const kMoreGames[2] = {"sh_more_games.png", "sh_more_games_p.png"};
const char* const kRate[2] = {"sh_btn_rate.png", "sh_btn_rate_p.png"};
const Vec2 kSideButtonStart{550, -412};
const Vec2 kMoreGamesRest{550, 348};
const Vec2 kRateRest{550, 228};
const char* const kSound = "sh_btn_sound.png";
const char* const kMute = "sh_btn_mute.png";
const Vec2 kSoundRest{550, 108};
constexpr double kSoundScale = 0.8;

// The fairy girl.
const char* const kGirlParts[] = {"sh_hairs.png", "sh_lips.png", "sh_arms.png", "sh_dress.png"};
const Girl::Pictures kGirl{.body = "sh_girl.png",
                           .eyesOpen = "sh_eyes_open.png",
                           .eyesClosed = "sh_eyes_close.png",
                           .parts = kGirlParts,
                           .z = 3};
const Vec2 kGirlStart{-320, 548};

// The grown-ups' button, in the top-left corner where no other button is.
const Vec2 kGrownUpsPos{62, 1034};

}  // namespace

std::unique_ptr<Scene> Scene_Home::createScene() { return createSceneWith<Scene_Home>("Scene_Home"); }

bool Scene_Home::init() {
  if (!Layer::init()) return false;

  engine().input().addKeyListener(this, [this](KeyCode k) {
    if (k == KeyCode::Back) onBackKey();
  });

  buildExitPopup();

  if (getMusicState() == 1) engine().audio().playBackgroundMusic(kMusic, true);

  auto* bg = add(Sprite::create(kBackground), 0);
  bg->setPosition(kCanvasCentre);
  for (int n = 0; n < 3; ++n) {
    titleWords_[n] = add(Sprite::create(kTitleWordPrefix + std::to_string(n + 1) + ".png"), kTitleZ);
    titleWords_[n]->setPosition(kTitleStart);
  }

  // One drop call-back in three places of the sequence: it runs at each of them.
  auto drop = CallFunc::create([this] { titleDrop(); });
  // The words start to fall at 1.5, 1.8 and 2.1 seconds and the pulse starts at 2.3. Each fall
  // takes 0.6 seconds, so the words overlap on their way down.
  runAction(
      Sequence::create({DelayTime::create(1.5), drop, DelayTime::create(0.3), drop, DelayTime::create(0.3),
                        drop, DelayTime::create(0.2), CallFunc::create([this] { titlePulse(); })}));

  auto* buttons = add(Menu::create(), kButtonMenuZ);
  playButton_ = buttons->addItem(
      MenuItemImage::create(kPlay[0], kPlay[1], [this](Node* sender) { eventHandler(sender); }));
  playButton_->setPosition(kPlayPos);
  playButton_->setScale(0.0);
  // Two sequences run side by side from 2 to 3 seconds: one full turn, and growth from nothing to
  // full size. The endless spin is started by the second as it ends, just when the first turn is
  // over.
  playButton_->runAction(Sequence::create({DelayTime::create(2.0), RotateBy::create(1.0, 360)}));
  playButton_->runAction(
      Sequence::create({DelayTime::create(2.0), ScaleTo::create(1.0, 1.0), CallFunc::create([this] {
                          playButton_->runAction(RepeatForever::create(RotateBy::create(1.0, 360)));
                        })}));

  moreGamesButton_ = buttons->addItem(
      MenuItemImage::create(kMoreGames[0], kMoreGames[1], [this](Node* sender) { eventHandler(sender); }));
  rateButton_ = buttons->addItem(
      MenuItemImage::create(kRate[0], kRate[1], [this](Node* sender) { eventHandler(sender); }));
  // Only the width pulses, between 0.8 and 0.9, while the height goes to 0.8 and stays there. One
  // round takes 3 seconds.
  auto sidePulse =
      RepeatForever::create(Sequence::create({ScaleTo::create(0.5, 0.9, 0.8), DelayTime::create(1.0),
                                              ScaleTo::create(0.5, 0.8), DelayTime::create(1.0)}));
  const std::pair<MenuItemImage*, Vec2> sideButtons[2] = {{moreGamesButton_, kMoreGamesRest},
                                                          {rateButton_, kRateRest}};
  for (const auto& [button, rest] : sideButtons) {
    button->setPosition(kSideButtonStart);
    button->setVisible(true);
    // The move changes the position and the pulse the scale, so both can run at once and the pulse
    // need not wait for the button to arrive.
    button->runAction(MoveTo::create(2.0, rest));
    button->runAction(sidePulse);
  }

  auto* soundMenu = add(Menu::create(), kButtonMenuZ);
  soundButton_ = soundMenu->addItem(
      MenuItemImage::create(kSound, kSound, [this](Node* sender) { menuSoundCallback(sender); }));
  muteButton_ = soundMenu->addItem(
      MenuItemImage::create(kMute, kMute, [this](Node* sender) { menuSoundCallback(sender); }));
  // Both icons travel the same path to the same spot, so switching between them looks like one
  // button changing its picture.
  for (MenuItemImage* button : {soundButton_, muteButton_}) {
    button->setPosition(kSideButtonStart);
    button->setScale(kSoundScale);
    button->runAction(MoveTo::create(2.0, kSoundRest));
  }
  // RotateTo takes absolute angles, so the swing between 45 and -45 degrees cannot drift however
  // long it runs.
  soundButton_->runAction(
      RepeatForever::create(Sequence::create({RotateTo::create(1.0, 45), RotateTo::create(1.0, -45)})));

  const Girl built = Girl::build(*this, kGirl, kGirlStart);
  girl_ = built.body;
  eyes_ = built.eyes;
  // The girl waits one second left of the canvas and slides in during the next. She arrives at 2
  // seconds, as the play button begins to grow and the side buttons come to rest.
  girl_->runAction(Sequence::create({DelayTime::create(1.0), MoveTo::create(1.0, kCanvasCentre)}));

  // State 0 means the music is off, and the mute icon shows exactly then. menuSoundCallback reads
  // this visibility as the current state.
  muteButton_->setVisible(getMusicState() == 0);
  addGrownUpsButton(*this, kGrownUpsPos, kButtonMenuZ, [] {
    engine().director().replaceScene(screen(ScreenId::Parents), Transition::fade(1.0));
  });

  KeyValueStore& store = engine().store();
  // Read once here; the play button decides with these copies, so a later change in the store does
  // not reach this scene.
  bonusCounter_ = store.getInteger(kKeyBonusCounter, 0);
  bonusesClaimed_ = store.getInteger(kKeyBonusesClaimed, 0);
  return true;
}

void Scene_Home::buildExitPopup() {
  exitDimmer_ = add(Sprite::create(kExitDimmer), kExitDimmerZ);
  exitDimmer_->setPosition(kCanvasCentre);
  exitDimmer_->setOpacity(kExitDimmerOpacity);
  exitPanel_ = add(Sprite::create(kExitPanel), kExitPanelZ);
  exitPanel_->setPosition(kCanvasCentre);
  exitMenu_ = add(Menu::create(), kExitMenuZ);
  auto callback = [this](Node* sender) { backMenuCallback(sender); };
  yesButton_ = exitMenu_->addItem(MenuItemImage::create(kYes[0], kYes[1], callback));
  yesButton_->setPosition(kLayoutPos[0]);
  noButton_ = exitMenu_->addItem(MenuItemImage::create(kNo[0], kNo[1], callback));
  noButton_->setPosition(kLayoutPos[1]);
  // Icon i takes the layout place kPromotionSlots[i] and later sends kPromotionMessages[i], so the
  // three tables must keep the same order. Yes and No use places 0 and 1.
  for (int i = 0; i < 4; ++i) {
    promotionIcons_[i] =
        exitMenu_->addItem(MenuItemImage::create(kPromotionIcons[i], kPromotionIcons[i], callback));
    promotionIcons_[i]->setPosition(kLayoutPos[kPromotionSlots[i]]);
    Animations::scaleUpDown2(promotionIcons_[i]);
  }
  // Runs last because it touches the menu, panel and dimmer made above. It also leaves the popup
  // marked as closed, so the first opening speaks its line.
  showExitPopup(false);
}

void Scene_Home::showExitPopup(bool show) {
  exitMenu_->setVisible(show);
  exitPanel_->setVisible(show);
  exitDimmer_->setVisible(show);
  // The line is spoken only on the change from closed to open. The flag must therefore be updated
  // after this test, not before it.
  if (show && !exitPopupOpen_) speakInstruction(*this, kExitLine);
  exitPopupOpen_ = show;
}

void Scene_Home::titleDrop() {
  // The index starts at -1 and is raised before use, so the three calls drop words 0, 1 and 2. A
  // further call would fall out at the range check below.
  titleIndex_ += 1;
  if (titleIndex_ < 0 || titleIndex_ > 2) return;
  // The word lands, sounds, then dips 30 and comes back 30, which leaves it exactly at its resting
  // place.
  titleWords_[titleIndex_]->runAction(Sequence::create(
      {MoveTo::create(0.4, kTitleRest), CallFunc::create([] { playSoundEffect(kTitleLanding); }),
       MoveBy::create(0.1, {0, -30}), MoveBy::create(0.1, {0, 30})}));
}

void Scene_Home::titlePulse() {
  // One shake call-back closes all three loops, so each cycle every word is shaken three times at once.
  auto shakeAll = CallFunc::create([this] {
    for (Sprite* word : titleWords_) Animations::shake(word, 5, 5, 0.2);
  });
  // The shake comes 3.6 seconds into each round. The first is thus at about 5.9 seconds, well
  // after the last word has settled at 2.7.
  auto pulse =
      RepeatForever::create(Sequence::create({ScaleTo::create(0.8, 1.0), DelayTime::create(1.0),
                                              ScaleTo::create(0.8, 0.9), DelayTime::create(1.0), shakeAll}));
  for (Sprite* word : titleWords_) word->runAction(pulse);
}

void Scene_Home::eventHandler(Node* sender) {
  // The play button starts at scale 0: a button of no size cannot have been touched.
  if (sender->scaleX() == 0 || sender->scaleY() == 0) return;
  playSoundEffect(kClick);
  if (sender == playButton_) {
    // Title, girl and button loops are stopped before the scene is replaced, so they do not run on
    // under the one-second fade.
    stopAllActionsAndSchedulesInTree();
    // A bonus that is due puts the daily bonus screen in front of the age screen; otherwise play
    // goes straight to the age screen.
    engine().director().replaceScene(
        screen(bonusDue(bonusesClaimed_, bonusCounter_) ? ScreenId::DailyBonus : ScreenId::Age),
        Transition::fade(1.0));
  } else if (sender == rateButton_) {
    privateMessage("rateUs");
  } else if (sender == moreGamesButton_) {
    privateMessage("moreGames");
  }
}

void Scene_Home::menuSoundCallback(Node*) {
  playSoundEffect(kClick);
  // A visible mute icon means the music is off, so this tap turns it on. It is tested first
  // because init sets this icon alone from the stored state.
  if (muteButton_->isVisible()) {
    setMusicState(1);
    muteButton_->setVisible(false);
    soundButton_->setVisible(true);
    engine().audio().playBackgroundMusic(kMusic, false);
  } else if (soundButton_->isVisible()) {
    setMusicState(0);
    muteButton_->setVisible(true);
    soundButton_->setVisible(false);
    engine().audio().stopBackgroundMusic();
  }
}

// Back works as a toggle: it opens a closed popup and closes an open one. The message to the
// platform goes out both times.
void Scene_Home::onBackKey() {
  latchBackKey(*this, backKeyLatch_, [this] {
    playSoundEffect(kClick);
    privateMessage("showSlot1");
    showExitPopup(!exitPopupOpen_);
  });
}

void Scene_Home::backMenuCallback(Node* sender) {
  playSoundEffect(kClick);
  if (sender == yesButton_) {
    engine().director().end();
  } else if (sender == noButton_) {
    showExitPopup(false);
  } else {
    // The sender is matched to its icon by pointer, and the index picks the message. The popup
    // stays open after such a tap.
    for (int i = 0; i < 4; ++i)
      if (sender == promotionIcons_[i]) privateMessage(kPromotionMessages[i]);
  }
}
