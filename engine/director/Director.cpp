/*
 * Keeps the stack of scenes and runs one frame of the game at a time. Calls that change the scene
 * only queue a request; mainLoop() applies the queue first, then steps actions, scheduler,
 * particles, ads and any transition, and drawFrame() paints the outcome. A scene taken off the
 * stack waits in leaving_, so it outlives the call-backs of the frame and the transition that
 * still draws it.
 */
#include "engine/director/Director.h"

#include <algorithm>
#include <optional>

#include "engine/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/services/AdPlugin.h"
#include "engine/services/Renderer.h"

namespace eng {

Director::Director(Engine& engine) : engine_(engine) {}

Director::~Director() {
  requests_.clear();
  leaving_.clear();
  while (!stack_.empty()) stack_.pop_back();
}

Scene* Director::runningScene() const { return stack_.empty() ? nullptr : stack_.back().get(); }

// The origin lets applyRequests() ignore a request whose scene is no longer on top; it is null,
// and so always counts, when there is neither a caller nor a running scene. Requests queued while
// mainLoop() runs are marked as timed.
void Director::queue(Request::Op op, SceneMaker make, std::unique_ptr<Scene> scene, Transition t) {
  Scene* origin = caller_ ? caller_ : runningScene();
  requests_.push_back({op, std::move(make), std::move(scene), t, origin, inFrame_});
}

// Looks only at the first `count` requests and closes the gaps in place, keeping the order: if the
// second of three is dropped, the third moves into its slot and the tail is erased.
void Director::dropTimedRequests(const Scene* origin, std::size_t count) {
  std::size_t kept = 0;
  for (std::size_t i = 0; i < requests_.size(); ++i) {
    const Request& r = requests_[i];
    if (i < count && r.timed && r.origin == origin) continue;
    if (kept != i) requests_[kept] = std::move(requests_[i]);
    ++kept;
  }
  requests_.erase(requests_.begin() + static_cast<std::ptrdiff_t>(kept), requests_.end());
}

void Director::runWithScene(SceneMaker make) { queue(Request::Op::Run, std::move(make), nullptr, {}); }
void Director::replaceScene(SceneMaker make, Transition t) {
  queue(Request::Op::Replace, std::move(make), nullptr, t);
}
void Director::pushScene(SceneMaker make, Transition t) {
  queue(Request::Op::Push, std::move(make), nullptr, t);
}
void Director::runWithScene(std::unique_ptr<Scene> scene) {
  queue(Request::Op::Run, {}, std::move(scene), {});
}
void Director::replaceScene(std::unique_ptr<Scene> scene, Transition t) {
  queue(Request::Op::Replace, {}, std::move(scene), t);
}
void Director::pushScene(std::unique_ptr<Scene> scene, Transition t) {
  queue(Request::Op::Push, {}, std::move(scene), t);
}
void Director::popScene() { queue(Request::Op::Pop, {}, nullptr, {}); }
void Director::end() { queue(Request::Op::End, {}, nullptr, {}); }

void Director::replaceStack(SceneMaker make, Transition t) {
  // The maker runs only when the change is taken, just before the running scene is replaced.
  auto makeAlone = [this, make = std::move(make)]() -> std::unique_ptr<Scene> {
    std::unique_ptr<Scene> scene = make ? make() : nullptr;
    // Checked before the stack is touched: without a new scene the old ones all stay and apply()
    // drops the change.
    if (!scene) return nullptr;
    // The top scene is left for the replace itself, which may need it for the transition: of A, B,
    // C, the first two leave here and C in apply().
    while (stack_.size() > 1) {
      auto below = std::move(stack_.front());
      stack_.erase(stack_.begin());
      below->setRunning(false);
      leaving_.push_back(std::move(below));
    }
    return scene;
  };
  queue(Request::Op::Replace, std::move(makeAlone), nullptr, t);
}

bool Director::redirectRequests(SceneMaker make, Transition t) {
  std::vector<Request> kept;
  std::optional<std::size_t> at;
  bool first = false;
  for (auto& r : requests_) {
    // An end stays, and a request that would be ignored is no change of screen.
    const bool change =
        r.op != Request::Op::End && (r.op == Request::Op::Run || !r.origin || r.origin == runningScene());
    if (!change) {
      kept.push_back(std::move(r));
    } else if (!at) {
      // Counted among the kept requests: for End, Push, End it is 1, so the new request, queued
      // last, is rotated to between the two ends.
      at = kept.size();
      first = r.op == Request::Op::Run;
    }
  }
  if (!at) return false;
  requests_ = std::move(kept);
  if (first)
    runWithScene(std::move(make));
  else
    replaceStack(std::move(make), t);
  // In the place of the first change it stands for.
  std::rotate(requests_.begin() + static_cast<std::ptrdiff_t>(*at), requests_.end() - 1, requests_.end());
  return true;
}

// The depth is read at the call, so callers change the stack first: a push onto a single scene
// logs 2.
void Director::emitScene(const char* op, const Scene* s) {
  engine_.log().emit("scene", {{"op", std::string(op)},
                               {"scene", s ? s->name() : std::string()},
                               {"depth", static_cast<double>(stack_.size())}});
}

void Director::startScene(Scene* s) {
  s->setRunning(true);
  s->setPaused(false);
}

void Director::applyRequests() {
  // Requests made while these are applied (by a scene's set-up) wait for the next frame.
  std::vector<Request> pending;
  pending.swap(requests_);
  // Each request is judged against the stack as the previous ones left it: of two replaces asked
  // for by the same scene, the first takes that scene off the top and the second is ignored.
  for (auto& r : pending) {
    if (ended_) break;
    // A scene that is no longer on top has no say; requests from outside any scene always count.
    if (r.origin && r.origin != runningScene() && r.op != Request::Op::Run) continue;
    apply(r);
  }
}

void Director::apply(Request& r) {
  using Op = Request::Op;
  // There is room for one transition only, so a running one is completed before the stack changes
  // again; End clears it itself.
  if (transition_.active && r.op != Op::End) finishTransition();
  // Only a change that is taken builds its scene.
  if (!r.scene && r.make) r.scene = r.make();
  if (r.scene) r.scene->attachTo(engine_);
  switch (r.op) {
    case Op::Run: {
      if (!r.scene) return;
      if (!stack_.empty()) {  // a second first scene replaces the running one
        // Only the top scene goes; those below it stay on the stack.
        stack_.back()->setRunning(false);
        leaving_.push_back(std::move(stack_.back()));
        stack_.pop_back();
      }
      stack_.push_back(std::move(r.scene));
      startScene(stack_.back().get());
      emitScene("run", stack_.back().get());
      break;
    }
    case Op::Replace:
    case Op::Push: {
      if (!r.scene) return;
      std::unique_ptr<Scene> from;
      // A raw pointer, because the owner differs: the stack after a push, `from` and then leaving_
      // after a replace.
      Scene* fromRaw = runningScene();
      if (r.op == Op::Replace && !stack_.empty()) {
        from = std::move(stack_.back());
        stack_.pop_back();
      }
      stack_.push_back(std::move(r.scene));
      Scene* to = stack_.back().get();
      startScene(to);
      emitScene(r.op == Op::Replace ? "replace" : "push", to);
      if (fromRaw && r.transition.kind != Transition::Kind::None && r.transition.duration > 0) {
        // Until finishTransition() the old scene is neither stopped nor paused, so both scenes
        // stay live while they are drawn.
        transition_ = {true, r.transition, fromRaw, to, r.op == Op::Replace, 0};
        if (from) leaving_.push_back(std::move(from));
      } else if (fromRaw) {
        if (from) {
          from->setRunning(false);
          leaving_.push_back(std::move(from));
        } else {
          fromRaw->setPaused(true);
        }
      }
      break;
    }
    case Op::Pop: {
      if (stack_.size() < 2) return;  // the last scene stays; only the exit popup ends the game
      std::unique_ptr<Scene> top = std::move(stack_.back());
      stack_.pop_back();
      top->setRunning(false);
      leaving_.push_back(std::move(top));
      // Undoes the pause the push put on it, even one set just now by finishTransition().
      runningScene()->setPaused(false);
      emitScene("pop", runningScene());
      break;
    }
    case Op::End: {
      ended_ = true;
      transition_ = {};
      // Stopped but left on the stack, so drawFrame() still has a scene to draw.
      for (auto& s : stack_) s->setRunning(false);
      emitScene("end", nullptr);
      break;
    }
  }
}

// Settles the old scene as a change without transition would: stopped if replaced, paused if it
// lies under a pushed one. It destroys nothing; a replaced scene remains in leaving_.
void Director::finishTransition() {
  if (!transition_.active) return;
  Scene* from = transition_.from;
  transition_.active = false;
  if (transition_.destroyFrom) {
    from->setRunning(false);
  } else {
    from->setPaused(true);
  }
}

// While not animating, or after the end, nothing advances and queued requests stay queued.
void Director::mainLoop(double dt) {
  if (!animating_ || ended_) return;
  Engine::Current scope(engine_);
  // Clears the flag on every way out, the early return below included.
  struct InFrame {
    bool& on;
    explicit InFrame(bool& flag) : on(flag) { on = true; }
    ~InFrame() { on = false; }
    InFrame(const InFrame&) = delete;
    InFrame& operator=(const InFrame&) = delete;
  } inFrame(inFrame_);
  applyRequests();
  if (ended_) {
    leaving_.clear();
    return;
  }
  gameTime_ += dt;
  Engine& e = engine_;
  // Actions first: an action started by a scheduled call, like one started by a call-back or a touch,
  // takes its first step in the next frame.
  e.actions().update(dt);
  e.scheduler().update(dt);
  e.updateParticles(dt);
  e.ads().update(gameTime_);
  if (transition_.active) {
    transition_.elapsed += dt;
    // Summed steps can fall just short: ten of 0.1 give 0.9999999999999999, which would cost a
    // transition of 1 an extra frame without the tolerance.
    if (transition_.elapsed + 1e-9 >= transition_.t.duration) finishTransition();
  }
  // Scenes that have left are destroyed here, outside every call-back, and the pictures only they
  // showed are let go.
  const bool sceneLeft = !transition_.active && !leaving_.empty();
  // An active transition still points at a scene held here.
  if (!transition_.active) leaving_.clear();
  e.destroyRetired();
  if (sceneLeft) e.textures().releaseUnused();
}

void Director::drawScene(Renderer& r, const Scene& s, double offsetX) const {
  struct Walker {
    Renderer& r;
    // Opacity does not cascade: each node draws with its own.
    void walk(const Node& n, const AffineTransform& parentWorld) {
      if (!n.isVisible()) return;
      // The node's own transform applies first, then its parent's.
      AffineTransform world = parentWorld * n.nodeToParentTransform();
      const auto& kids = n.drawOrder();
      std::size_t i = 0;
      // Relies on drawOrder() being sorted by z: children at -1, 0 and 2 give -1, the node itself,
      // then 0 and 2 on top.
      for (; i < kids.size() && kids[i]->localZOrder() < 0; ++i) walk(*kids[i], world);
      n.draw(r, world, static_cast<std::uint8_t>(n.opacity()));
      for (; i < kids.size(); ++i) walk(*kids[i], world);
    }
  };
  Walker w{r};
  w.walk(s, AffineTransform::translation(offsetX, 0));
}

void Director::drawFrame(Renderer& r) const {
  r.beginFrame();
  if (transition_.active) {
    const Transition& t = transition_.t;
    // The duration is above 0, as apply() starts no transition otherwise.
    double p = std::clamp(transition_.elapsed / t.duration, 0.0, 1.0);
    if (t.kind == Transition::Kind::Fade) {
      const Scene* shown = p < 0.5 ? transition_.from : transition_.to;
      // Darkness peaks where the scenes swap: p = 0.25 gives 0.5 (alpha 127) over the old scene, p
      // = 0.5 full black, p = 0.75 again 0.5 over the new one.
      double dark = p < 0.5 ? p * 2 : (1 - p) * 2;
      drawScene(r, *shown, 0);
      r.fillCanvas({0, 0, 0, static_cast<std::uint8_t>(std::clamp(dark, 0.0, 1.0) * 255)});
    } else {
      drawScene(r, *transition_.from, 0);
      // The new scene slides in from the right over the still old one: on a width of 640, p = 0.25
      // puts it at 480.
      drawScene(r, *transition_.to, view_.designResolutionSize().width * (1 - p));
    }
  } else if (const Scene* s = runningScene()) {
    drawScene(r, *s, 0);
  }
  r.endFrame();
}

}  // namespace eng
