/*
 * Builds a resting screen that plays itself and gives way only to a grown-up. The button from
 * addGrownUpsButton calls showChoice(true), which uncovers the panel and menu that buildChoice
 * made and hid during init. A tap on either choice goes to onChoice, which may lower the stored
 * play time and then fades to Home or Parents. leaving_ is set on the first choice and shuts out
 * later taps and the back key while the fade runs.
 */
#include "scenes/front/Scene_Goodnight.h"

#include <algorithm>

#include "defs/Layout.h"
#include "defs/MusicState.h"
#include "defs/SceneFactory.h"
#include "defs/Screens.h"
#include "defs/StoreKeys.h"
#include "effects/listenForTouches.h"
#include "effects/playSoundEffect.h"
#include "effects/speakInstruction.h"
#include "engine/Engine.h"
#include "engine/action/Actions.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "engine/services/KeyValueStore.h"
#include "scenes/front/GrownUpsButton.h"

using namespace eng;

namespace {

const char* const kBackground = "gn_bg.jpg";
const char* const kGirl = "gn_girl.png";
constexpr int kGirlZ = 2;
const char* const kWords = "Time to rest! See you tomorrow!";
const Vec2 kWordsPos{340, 940};
constexpr double kWordsSize = 40;
constexpr int kWordsZ = 5;
const Color3B kWordsInk{255, 244, 230};

// The night tune, softly, and the line as the fade shows the screen.
const char* const kTune = "m_night.mp3";
constexpr double kTuneSoftness = 0.5;
const char* const kLine = "m_say_goodnight.mp3";
constexpr double kLineDelay = 0.8;

// Sleepy Zs rise from her pillow one after another, fading as they go.
const char* const kZ = "gn_z.png";
const Vec2 kZStart{262, 650};
const Vec2 kZRise{60, 170};
constexpr double kZTime = 3.0;
constexpr double kZGap = 1.0;
constexpr double kZScales[3] = {0.6, 0.8, 1.0};
constexpr int kZZ = 4;

// The grown-ups' button in the corner Home uses too.
const Vec2 kLockPos{62, 1034};
constexpr int kLockZ = 20;

// What a grown-up may choose.
const char* const kChoicePanel = "gn_panel.png";
const char* const kMore[2] = {"gn_btn_more.png", "gn_btn_more_p.png"};
const char* const kCorner[2] = {"gn_btn_corner.png", "gn_btn_corner_p.png"};
const Vec2 kMorePos{320, 600};
const Vec2 kCornerPos{320, 460};
constexpr int kChoiceZ = 30;
constexpr int kChoiceMenuZ = 31;
constexpr std::int32_t kMoreMinutes = 10;
const char* const kClick = "m_click.mp3";
constexpr double kFade = 1.0;

}  // namespace

std::unique_ptr<Scene> Scene_Goodnight::createScene() {
  return createSceneWith<Scene_Goodnight>("Scene_Goodnight");
}

bool Scene_Goodnight::init() {
  if (!Layer::init()) return false;

  // Every touch and the back key are taken here, and none leads anywhere.
  listenForTouches(*this, [](const Touch&) { return true; });
  // Back puts away an open choice and changes nothing when none is open. Once leaving_ is set it
  // is ignored, so the panel stays as it is during the fade.
  engine().input().addKeyListener(this, [this](KeyCode k) {
    if (k == KeyCode::Back && !leaving_) showChoice(false);
  });
  if (getMusicState() == 1) engine().audio().playBackgroundMusic(kTune, true, kTuneSoftness);
  speakInstruction(*this, kLine, kLineDelay);

  add(Sprite::create(kBackground), 0)->setPosition(kCanvasCentre);
  add(Sprite::create(kGirl), kGirlZ)->setPosition(kCanvasCentre);
  auto* words = add(Label::create(kWords, kFontHobo, kWordsSize), kWordsZ);
  words->setColor(kWordsInk);
  words->setPosition(kWordsPos);

  for (int i = 0; i < 3; ++i) {
    Sprite* z = sleepyZs_[i] = add(Sprite::create(kZ), kZZ);
    z->setScale(kZScales[i]);
    z->setOpacity(0);
    // MoveBy is relative, so each loop must first put the Z back at its start. Without this it
    // would begin every round 60 further right and 170 higher than the last.
    auto restart = CallFunc::create([z] {
      z->setPosition(kZStart);
      z->setOpacity(0);
    });
    // The three parts take 0.6, 1.2 and 1.2 seconds, together the 3 seconds of the rise, so the Z
    // is fully faded before restart moves it back.
    auto glow = Sequence::create(
        {FadeIn::create(kZTime * 0.2), DelayTime::create(kZTime * 0.4), FadeOut::create(kZTime * 0.4)});
    auto rise = Sequence::create(
        {restart, Spawn::create({glow, MoveBy::create(kZTime, kZRise)}), DelayTime::create(kZGap * 2)});
    // The Zs start at 0, 1 and 2 seconds. Each loop lasts 5 seconds, 3 rising and 2 waiting, and
    // as the loops are equally long the Zs stay one second apart.
    z->runAction(Sequence::create({DelayTime::create(kZGap * i), RepeatForever::create(rise)}));
  }

  addGrownUpsButton(*this, kLockPos, kLockZ, [this] { showChoice(true); });
  buildChoice();
  return true;
}

void Scene_Goodnight::buildChoice() {
  choicePanel_ = add(Sprite::create(kChoicePanel), kChoiceZ);
  choicePanel_->setPosition(kCanvasCentre);
  choiceMenu_ = add(Menu::create(), kChoiceMenuZ);
  auto callback = [this](Node* sender) { onChoice(sender); };
  moreButton_ = choiceMenu_->addItem(MenuItemImage::create(kMore[0], kMore[1], callback));
  moreButton_->setPosition(kMorePos);
  cornerButton_ = choiceMenu_->addItem(MenuItemImage::create(kCorner[0], kCorner[1], callback));
  cornerButton_->setPosition(kCornerPos);
  // Hidden from the start; showChoice needs both the panel and the menu, so this comes after they
  // are made.
  showChoice(false);
}

void Scene_Goodnight::showChoice(bool show) {
  choicePanel_->setVisible(show);
  choiceMenu_->setVisible(show);
}

void Scene_Goodnight::onChoice(Node* sender) {
  if (leaving_) return;
  leaving_ = true;
  playSoundEffect(kClick);
  choiceMenu_->setEnabled(false);
  if (sender == moreButton_) {
    // Ten minutes short of the limit, whatever was played past it (and never more time played).
    KeyValueStore& store = engine().store();
    const std::int32_t limit = store.getInteger(kKeyPlayLimit, 0);
    const std::int32_t played = store.getInteger(kKeyPlayTime, 0);
    // The limit is in minutes and the play time in seconds. A limit of 30 gives (30 - 10) * 60 =
    // 1200; a limit of 10 or less gives 0 rather than a negative time.
    const std::int32_t tenShort = std::max(0, (limit - kMoreMinutes) * 60);
    // With a limit of 30, 1800 seconds played become 1200, while 900 are left alone. With no limit
    // set nothing is written.
    if (limit > 0 && played > tenShort) store.setInteger(kKeyPlayTime, tenShort);
    engine().director().replaceScene(screen(ScreenId::Home), Transition::fade(kFade));
  } else {
    engine().director().replaceScene(screen(ScreenId::Parents), Transition::fade(kFade));
  }
}
