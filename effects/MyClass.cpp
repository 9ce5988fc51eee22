/*
 * Plays the stock effects by starting timed action sequences on the nodes passed in and returning
 * at once; the rest happens as the engine steps those actions. Movement and scaling run as
 * separate actions side by side, while call-backs in a sequence change pictures, sounds and
 * visibility at set moments. Several effects also look up the girl on the node's screen and move
 * her mood at their start and end. The call-backs hold plain pointers, so the nodes they name must
 * live until the sequence has run.
 */
#include "effects/MyClass.h"

#include <string>
#include <utility>

#include "defs/Layout.h"
#include "effects/Animations.h"
#include "effects/Girl.h"
#include "effects/playSoundEffect.h"
#include "effects/speakInstruction.h"
#include "engine/Engine.h"
#include "engine/action/Actions.h"
#include "engine/scene/Label.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "platform/privateMessage.h"

using namespace eng;

namespace {
const Vec2 kCoinTarget{320, 808};
const char* const kVoices[10] = {"m_random_1.mp3", "m_random_2.mp3", "m_random_3.mp3", "m_random_4.mp3",
                                 "m_random_5.mp3", "m_random_6.mp3", "m_random_7.mp3", "m_random_8.mp3",
                                 "m_random_9.mp3", "m_random_10.mp3"};
// The end of a popup's drop-in: the girl it surprised settles.
ActionPtr settled(Girl* girl) {
  // A null girl is accepted, so the popups use the same sequence on screens without one.
  return CallFunc::create([girl] {
    if (girl) girl->surpriseOver();
  });
}
}  // namespace

void MyClass::eyeOpenClose(Sprite* sprite, std::string first, std::string second) {
  eyeOpenClose(sprite, std::make_shared<const Blink>(Blink{std::move(first), std::move(second)}));
}

void MyClass::eyeOpenClose(Sprite* sprite, std::shared_ptr<const Blink> pictures) {
  // `which` names a field, not a string: each step reads the pair afresh, and the captured shared
  // pointer keeps it alive as long as the action.
  auto show = [sprite, pictures](const std::string Blink::*which) {
    return CallFunc::create(
        [sprite, pictures, which] { Animations::changetexture(sprite, (*pictures).*which); });
  };
  // One round takes 0.2 + 0.2 + 1.0 + 0.2 = 1.6 s.
  sprite->runAction(RepeatForever::create(Sequence::create(
      {show(&Blink::first), DelayTime::create(0.2), show(&Blink::second), DelayTime::create(0.2),
       show(&Blink::first), DelayTime::create(1.0), show(&Blink::second), DelayTime::create(0.2)})));
}

void MyClass::Sparking(ParticleSystem* effect, int n) {
  auto start = CallFunc::create([effect, n] {
    if (Girl* girl = Girl::of(effect)) girl->praised();
    effect->resetSystem();
    playSoundEffect("m_sparking.mp3");
    // Leaving here keeps the remainder below from dividing by zero; the sparkle and its sound
    // still play, without a voice.
    if (n <= 0) return;
    int r = engine().random() % n;
    // Only ten lines exist. With n = 4 the draw is 0 to 3 and always speaks; with n = 12 a draw of
    // 10 or 11 stays silent.
    if (r >= 0 && r <= 9) speakPraise(*effect, kVoices[r]);
  });
  auto stop = CallFunc::create([effect] {
    effect->stopSystem();
    if (Girl* girl = Girl::of(effect)) girl->praiseOver();
  });
  effect->runAction(Sequence::create({start, DelayTime::create(1.0), stop}));
}

// The coin shrinks from double size to nothing during the flight. Its position is not reset, so it
// starts from wherever the caller put it and is left at the target, hidden and at scale 0.
void MyClass::coins(Node* coin, Label* label, int value) {
  coin->setVisible(true);
  coin->setScale(2.0);
  playSoundEffect("m_coin.mp3");
  coin->runAction(Sequence::create({MoveTo::create(0.5, kCoinTarget), CallFunc::create([coin, label, value] {
                                      label->setString(std::to_string(value));
                                      coin->setVisible(false);
                                    })}));
  coin->runAction(ScaleTo::create(0.5, 0.0));
}

void MyClass::buyCoins(Node* node) {
  node->setPosition(320, -452);
  node->setScale(0.0);
  node->setVisible(true);
  playSoundEffect("m_coin.mp3");
  Girl* girl = Girl::of(node);
  if (girl) girl->surprised();
  // The drop takes 0.6 + 0.2 + 0.2 = 1.0 s, and the girl stays surprised until its last step.
  // Growth to full size ends with the first move, before the bounce.
  node->runAction(Sequence::create({MoveTo::create(0.6, kCanvasCentre), MoveTo::create(0.2, {320, 558}),
                                    MoveTo::create(0.2, kCanvasCentre), settled(girl)}));
  node->runAction(ScaleTo::create(0.6, 1.0));
}

void MyClass::miniGameBtn(Node* showNode, Node* hideNode) {
  showNode->setPosition(320, 1548);
  showNode->setScale(0.0);
  showNode->setVisible(true);
  Girl* girl = Girl::of(showNode);
  if (girl) girl->surprised();
  showNode->runAction(Sequence::create({MoveTo::create(0.6, kCanvasCentre), MoveTo::create(0.2, {320, 563}),
                                        MoveTo::create(0.2, kCanvasCentre), settled(girl)}));
  showNode->runAction(ScaleTo::create(0.6, 1.0));
  // `hideNode` ends 1000 points lower, at scale 0 and hidden. Passing it later as `showNode`
  // resets all three.
  hideNode->runAction(Sequence::create(
      {MoveBy::create(0.6, {0, -1000}), CallFunc::create([hideNode] { hideNode->setVisible(false); })}));
  hideNode->runAction(ScaleTo::create(0.6, 0.0));
}

void MyClass::levelComplete(Node* popup, ParticleSystem* effect) {
  auto fanfare = CallFunc::create([popup, effect] {
    if (Girl* girl = Girl::of(popup)) girl->levelDone();
    playSoundEffect("m_scene_done.mp3");
    effect->resetSystem();
  });
  auto ad = CallFunc::create([] { privateMessage("showSlot3"); });
  auto reveal = CallFunc::create([popup, effect] {
    effect->stopSystem();
    popup->setScale(0.0);
    popup->setVisible(true);
    popup->runAction(Sequence::create({MoveTo::create(0.8, kCanvasCentre), MoveTo::create(0.2, {320, 563}),
                                       MoveTo::create(0.3, kCanvasCentre)}));
    popup->runAction(ScaleTo::create(0.8, 1.0));
  });
  effect->runAction(Sequence::create({fanfare, DelayTime::create(0.6), ad, DelayTime::create(3.0), reveal}));
}
