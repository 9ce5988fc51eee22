#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/director/SceneMaker.h"
#include "engine/director/Transition.h"
#include "engine/director/View.h"

namespace eng {

class Engine;
class Node;
class Renderer;
class Scene;

// Runs the stack of scenes frame by frame. Scene changes asked for during a frame are applied at the
// start of the next one; a change asked for by a scene that is no longer on top is ignored, and the
// scene it would have shown is never built. Input may overrule a change its scene's own timer asked
// for in the frame just run (dropTimedRequests).
class Director {
 public:
  explicit Director(Engine& engine);
  ~Director();
  Director(const Director&) = delete;
  Director& operator=(const Director&) = delete;

  void runWithScene(SceneMaker make);
  void replaceScene(SceneMaker make, Transition t = Transition::none());
  void pushScene(SceneMaker make, Transition t = Transition::none());
  // The same with a scene built beforehand (hosts and tests).
  void runWithScene(std::unique_ptr<Scene> scene);
  void replaceScene(std::unique_ptr<Scene> scene, Transition t = Transition::none());
  void pushScene(std::unique_ptr<Scene> scene, Transition t = Transition::none());
  void popScene();
  void end();
  // Like replaceScene, and once taken the scenes below the running one end too: the new scene is
  // then the only one on the stack (leaving a pushed screen for good).
  void replaceStack(SceneMaker make, Transition t = Transition::none());

  // The waiting scene changes of the running scene (all but an end) give way to one change to `make`'s
  // scene, which is then alone on the stack; true when there was one to redirect.
  bool redirectRequests(SceneMaker make, Transition t = Transition::none());

  Scene* runningScene() const;
  std::size_t depth() const { return stack_.size(); }
  const std::vector<std::unique_ptr<Scene>>& stack() const { return stack_; }
  bool inTransition() const { return transition_.active; }
  bool hasEnded() const { return ended_; }
  bool hasPendingRequests() const { return !requests_.empty(); }
  std::size_t pendingRequestCount() const { return requests_.size(); }
  // Drops, among the first `count` waiting changes, those `origin` asked for from inside a frame (by a
  // timer or an action rather than by input): a key that asks for a change then does what it says.
  void dropTimedRequests(const Scene* origin, std::size_t count);

  // One frame: apply requests, advance game time, run schedules, actions and particles.
  void mainLoop(double dt);
  void drawFrame(Renderer& renderer) const;
  double gameTime() const { return gameTime_; }

  // Background and foreground: a stopped frame loop advances nothing.
  void stopAnimation() { animating_ = false; }
  void startAnimation() { animating_ = true; }
  bool isAnimating() const { return animating_; }
  void setAnimationInterval(double seconds) { interval_ = seconds; }
  double animationInterval() const { return interval_; }
  void setDisplayStats(bool on) { displayStats_ = on; }
  bool isDisplayStats() const { return displayStats_; }
  View& view() { return view_; }
  const View& view() const { return view_; }

  // The scene whose code is running now (set around call-backs); requests remember it.
  void setCallerScene(Scene* s) { caller_ = s; }
  Scene* callerScene() const { return caller_; }

 private:
  struct Request {
    enum class Op { Run, Replace, Push, Pop, End } op;
    SceneMaker make;
    std::unique_ptr<Scene> scene;
    Transition transition;
    Scene* origin;
    bool timed;  // asked for from inside a frame, not by input between frames
  };
  struct TransitionState {
    bool active = false;
    Transition t;
    Scene* from = nullptr;
    Scene* to = nullptr;
    bool destroyFrom = false;
    double elapsed = 0;
  };
  void queue(Request::Op op, SceneMaker make, std::unique_ptr<Scene> scene, Transition t);
  void applyRequests();
  void apply(Request& r);
  void finishTransition();
  void startScene(Scene* s);
  void emitScene(const char* op, const Scene* s);
  void drawScene(Renderer& r, const Scene& s, double offsetX) const;

  Engine& engine_;
  std::vector<std::unique_ptr<Scene>> stack_;
  std::vector<std::unique_ptr<Scene>> leaving_;  // replaced or popped, kept until their transition ends
  std::vector<Request> requests_;
  TransitionState transition_;
  Scene* caller_ = nullptr;
  View view_;
  double gameTime_ = 0;
  double interval_ = 1.0 / 60;
  bool animating_ = true;
  bool ended_ = false;
  bool displayStats_ = false;
  bool inFrame_ = false;
};

}  // namespace eng
