#pragma once

#include <memory>
#include <string>

namespace eng {
class Label;
class Node;
class ParticleSystem;
class Sprite;
}  // namespace eng

// The stock effects that give the game its feel: blinking, sparkles with a voice, flying coins, popups
// dropping in and the level-complete moment. Each starts actions on the nodes it is given.
class MyClass {
 public:
  // Forever: first 0.2 s, second 0.2 s, first 1.0 s, second 0.2 s.
  static void eyeOpenClose(eng::Sprite* sprite, std::string first, std::string second);
  // The same rhythm over a pair read at every step, so the girl's moods may change it as it runs.
  struct Blink {
    std::string first;
    std::string second;
  };
  static void eyeOpenClose(eng::Sprite* sprite, std::shared_ptr<const Blink> pictures);
  // Restarts the effect with a sparkle sound and one of the first n voice lines; stops it 1 s later.
  // The girl of the effect's screen is happy meanwhile.
  static void Sparking(eng::ParticleSystem* effect, int n);
  // The coin flies to the counter in 0.5 s, then the label shows `value` and the coin hides.
  static void coins(eng::Node* coin, eng::Label* label, int value);
  // The coin store drops in from below with a small bounce; the girl of its screen is surprised meanwhile.
  static void buyCoins(eng::Node* node);
  // Brings `showNode` in from above and sends `hideNode` 1000 points down, shrinking; the girl of the
  // screen is surprised while `showNode` drops in.
  static void miniGameBtn(eng::Node* showNode, eng::Node* hideNode);
  // Fanfare and burst, the "gameover" interstitial 0.6 s later, the popup from 3.6 s. The girl of the
  // popup's screen takes her end-of-level mood with the fanfare.
  static void levelComplete(eng::Node* popup, eng::ParticleSystem* effect);
};
