#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>

#include "engine/core/Vec2.h"

namespace eng {
class Engine;
class Node;
class Sprite;
}  // namespace eng

// A pointing hand for a child who is stuck: after `idle` seconds with something to do and no progress,
// it glides to the control that leads on and taps the air over it every few seconds until the child
// acts. The first time it comes for a step, the step's line says what to do there (a child who cannot
// read hears it); later visits are silent. It is a node of its own drawn above everything; it takes
// no touch, changes no other node and no game state, and writes a `hint` trace event
// {op: show|move|hide, x, y} each time it appears, follows a control that moved, or goes away.
//
// Use:
//   hint.attach(layer, [this] { return nextControl(); });  // in init(), after the screen is built
//   hint.progress();          // on every step that leads on (a touch taken, a step finished)
//   hint.suspend(true/false); // around a popup or the level-complete moment: hidden, the clock stopped
// The target provider gives the point on the layer (canvas points) the child should touch next, or
// nothing while there is nothing to do (something moving, a step playing): then the hand goes and
// the idle clock stands until there is again. It is asked every tenth of a second.
class StuckHint {
 public:
  struct Settings {
    double idle = 6.0;      // seconds with something to do and no progress before the hand comes
    double tapEvery = 3.0;  // seconds from one pair of taps to the next
    int z = 10000;          // above every other node of the layer
    // Whether the idle clock also runs while there is nothing to point at: for games where something
    // to do comes and goes by itself (falling coins), not for steps the child started.
    bool idleWithoutTarget = false;
    // Asked at each tick besides suspend(): while it holds the hand stays away and the clock stands.
    std::function<bool()> suspendWhile = {};
    // Asked as the hand comes: the voice line of the step it points at, or null for none. Each line
    // is said once, the first time the hand comes for it, one voice at a time (speakInstruction).
    std::function<const char*()> line = {};
  };
  using Target = std::function<std::optional<eng::Vec2>()>;

  StuckHint() = default;
  StuckHint(const StuckHint&) = delete;
  StuckHint& operator=(const StuckHint&) = delete;
  // A hand still up when its screen goes writes its `hide`. Keep the hint no longer than its layer
  // (a member of the screen).
  ~StuckHint();

  static constexpr const char* kPicture = "c_hint_hand.png";

  // Builds the hand (hidden) on `layer` and starts the clock on the hand's own schedule, so the
  // layer's pause and its "stop everything" stop the hint too.
  void attach(eng::Node* layer, Target target);
  void attach(eng::Node* layer, Target target, Settings settings);
  // The child did something that leads on: the hand goes and the idle time starts again.
  void progress();
  // While a popup (or the level-complete moment) is up the hand stays away and the clock stands.
  void suspend(bool on);

  // The centre of a node's box in canvas points, a target's usual answer.
  static eng::Vec2 centreOf(const eng::Node* node);

  bool showing() const { return showing_; }
  eng::Sprite* hand() const { return hand_; }

 private:
  void frame(double dt);
  void tick(double dt);
  void show(eng::Vec2 at, const char* op);
  void animate(double dt);
  void hide();
  bool onTop() const;
  eng::Vec2 onCanvas(eng::Vec2 handAt) const;

  Settings settings_;
  eng::Engine* engine_ = nullptr;
  eng::Node* layer_ = nullptr;
  std::set<std::string> said_;
  Target target_;
  eng::Sprite* hand_ = nullptr;
  double sinceTick_ = 0;
  double idleFor_ = 0;
  bool suspended_ = false;
  bool asked_ = false;
  bool showing_ = false;
  eng::Vec2 at_{};
  // The glide in (from where, how far along) and the time into the current pair of taps.
  eng::Vec2 from_{};
  int fromOpacity_ = 0;
  double gliding_ = 0;
  double tapping_ = 0;
};
