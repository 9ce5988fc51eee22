#pragma once

#include <string>
#include <vector>

#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"

// One step of a level's plan: wait for something on screen, do what a finger does to it, then wait
// for what should follow. What a step acts on is found by its picture among the nodes on screen.
// When what should follow has not come `retry` seconds after the act, the step acts again; after
// `timeout` seconds it fails and the demo with it.
struct DemoStep {
  enum class Act {
    None,   // only waits
    Tap,    // taps the middle of `image`
    Drag,   // takes `image` and drops it on `onto` (plus `offset`)
    Rub,    // takes `image` and rubs it `strokes` moves over `onto`
    Catch,  // taps the lane of the lowest falling `image` above the catcher `onto`, until it is done
    Back,   // the back key
  };
  enum class Until {
    Nothing,  // done once the act is over
    Scene,    // `what` is the running scene, with no transition going on
    Shown,    // a node showing `what` (the `whatNth` after the first) is on screen
    Gone,     // no node showing `what` is on screen
    Near,     // the first node showing `what` lies within 40 points of the last showing `onto`
    Solid,    // nodes show `what`, none of them see-through: a faint outline filled in by its piece
  };

  std::string label;
  Act act = Act::None;
  std::string image;
  std::string onto;
  eng::Vec2 offset;
  int ontoNth = 0;  // which of the nodes showing `onto`, in tree order (a piece and its outline share one)
  // Rub: the part of `onto` rubbed over, as fractions of its box from its bottom-left corner.
  eng::Rect area{0, 0, 1, 1};
  int strokes = 0;
  double seconds = 0.8;  // how long a drag or rub takes
  Until until = Until::Nothing;
  std::string what;
  int whatNth = 0;
  // When set, the step acts only once the node showing this has kept its place for a moment: a finger
  // waits for a thing in flight to land.
  std::string stillFirst;
  double retry = 2.5;
  double timeout = 40;
  std::string onlyOn;  // when set, the step is passed over unless this scene is running

  DemoStep untilScene(std::string scene) const { return with(Until::Scene, std::move(scene)); }
  DemoStep untilShown(std::string picture, int nth = 0) const {
    DemoStep d = with(Until::Shown, std::move(picture));
    d.whatNth = nth;
    return d;
  }
  DemoStep untilGone(std::string picture) const { return with(Until::Gone, std::move(picture)); }
  DemoStep untilNear(std::string picture) const { return with(Until::Near, std::move(picture)); }
  DemoStep untilSolid(std::string picture) const { return with(Until::Solid, std::move(picture)); }
  DemoStep whenStill(std::string picture) const {
    DemoStep d = *this;
    d.stillFirst = std::move(picture);
    return d;
  }
  DemoStep ontoThe(int nth) const {
    DemoStep d = *this;
    d.ontoNth = nth;
    return d;
  }
  DemoStep over(eng::Rect part) const {
    DemoStep d = *this;
    d.area = part;
    return d;
  }
  DemoStep retryEvery(double s) const {
    DemoStep d = *this;
    d.retry = s;
    return d;
  }
  DemoStep within(double s) const {
    DemoStep d = *this;
    d.timeout = s;
    return d;
  }
  DemoStep on(std::string scene) const {
    DemoStep d = *this;
    d.onlyOn = std::move(scene);
    return d;
  }

 private:
  DemoStep with(Until u, std::string w) const {
    DemoStep d = *this;
    d.until = u;
    d.what = std::move(w);
    return d;
  }
};

struct ScreenNode;
// Whether what the step waits for holds among the nodes on screen and the running scene (Nothing
// always holds); `why` says what is still awaited when it does not.
bool untilHolds(const DemoStep& step, const std::vector<ScreenNode>& nodes, const std::string& scene,
                std::string* why = nullptr);

DemoStep tap(std::string image);
DemoStep drag(std::string image, std::string onto, eng::Vec2 offset = {}, double seconds = 0.8);
DemoStep rub(std::string image, std::string onto, int strokes, double seconds);
DemoStep catchFalling(std::string falling, std::string catcher);
DemoStep back();
DemoStep waitFor(std::string label);
