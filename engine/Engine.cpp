/*
 * Ties the engine's parts together and serves as the context through which nodes reach them. The
 * director drives each frame through two call-backs: advance steps audio, actions, scheduled
 * calls, particles and ads, and sweep destroys the nodes set aside by retire. Calls from nodes are
 * passed on to the action, scheduler and input parts, which keep their entries by node, so a node
 * that goes away or changes engine must be taken out of each of them. Game code reaches store,
 * application and ads through recording wrappers.
 */
#include "engine/Engine.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "engine/backends/null/MemoryStore.h"
#include "engine/backends/null/NoApplication.h"
#include "engine/backends/null/NullRenderer.h"
#include "engine/backends/null/SilentAudio.h"
#include "engine/backends/null/SimulatedAds.h"
#include "engine/recording/RecordingAds.h"
#include "engine/recording/RecordingApplication.h"
#include "engine/recording/RecordingStore.h"
#include "engine/scene/Node.h"
#include "engine/scene/ParticleSystem.h"

namespace eng {

// Default renderer and audio are chosen inside the initialisers because the texture, font and
// audio parts need them while being built; the constructor body would be too late.
Engine::Engine(Backends backends)
    : backends_(std::move(backends)),
      textures_(assetPath_, log_,
                *(backends_.renderer ? backends_.renderer
                                     : (backends_.renderer = std::make_unique<NullRenderer>()))),
      fonts_(assetPath_, log_, *backends_.renderer),
      audioEngine_(*(backends_.audio ? backends_.audio : (backends_.audio = std::make_unique<SilentAudio>())),
                   assetPath_, log_),
      scheduler_(caller_),
      actions_(caller_),
      director_(
          std::make_unique<Director>(*this, log_, caller_,
                                     FrameParts{[this](double dt, double gameTime) { advance(dt, gameTime); },
                                                [this](bool sceneLeft) { sweep(sceneLeft); }})),
      input_(*director_, *this) {
  if (!backends_.store) backends_.store = std::make_unique<MemoryStore>();
  if (!backends_.application) backends_.application = std::make_unique<NoApplication>();
  if (!backends_.ads) backends_.ads = std::make_unique<SimulatedAds>();
  // The wrappers take references to the backends, so the defaults above must be in place first.
  recordedStore_ = std::make_unique<RecordingStore>(*backends_.store, log_);
  recordedApplication_ = std::make_unique<RecordingApplication>(*backends_.application, log_);
  recordedAds_ = std::make_unique<RecordingAds>(*backends_.ads, log_);
  // The test for a director matters while the engine closes: it is already null as its scenes are
  // destroyed, and anything logged then gets time 0.
  log_.setClock([this] { return director_ ? director_->gameTime() : 0.0; });
}

Engine::~Engine() {
  closing_ = true;
  NodeContext* previous = NodeContext::current();
  setCurrent(this);  // nodes destroyed below still reach their own engine
  // The director goes first, while actions, scheduler and input still exist for the dying nodes to
  // sign off from. Nodes retired on the way are destroyed next, still with this engine as current.
  director_.reset();
  retired_.clear();
  // Another engine that was current becomes so again; if it was this one, null is left instead of
  // a dangling pointer.
  setCurrent(previous == this ? nullptr : previous);
}

// Every context is an engine: the engine is the one thing that implements it.
Engine* Engine::current() { return static_cast<Engine*>(NodeContext::current()); }
void Engine::install() { setCurrent(this); }

Engine& engine() {
  Engine* installed = Engine::current();
  if (!installed) {
    throw std::logic_error("no engine installed");
  }
  return *installed;
}

// Uses the node's own context, which need not be the installed engine when several exist.
Engine& engineOf(const Node& node) { return static_cast<Engine&>(node.context()); }

KeyValueStore& Engine::store() { return *recordedStore_; }
Application& Engine::application() { return *recordedApplication_; }
AdPlugin& Engine::ads() { return *recordedAds_; }
// The backend accessors bypass the recording wrappers, so calls made through them are not seen by
// the recorders.
KeyValueStore& Engine::storeBackend() { return *backends_.store; }
AdPlugin& Engine::adsBackend() { return *backends_.ads; }
Application& Engine::applicationBackend() { return *backends_.application; }

// The mask keeps 31 bits, so the result is never negative and `random() % n` falls in 0 to n - 1
// for a positive n.
int Engine::random() { return static_cast<int>(rng_() & 0x7fffffff); }

void Engine::removeParticleSystem(ParticleSystem* p) { std::erase(particles_, p); }

void Engine::advance(double dt, double gameTime) {
  audio().advance(dt);
  // Actions first: an action started by a scheduled call, like one started by a call-back or a touch,
  // takes its first step in the next frame.
  actions_.update(dt);
  scheduler_.update(dt);
  // Advancing runs no game code, so no emitter can come or go during this loop.
  for (ParticleSystem* p : particles_)
    if (p->isActive()) p->advance(dt);
  ads().update(gameTime);
}

// Destroying a node may retire others, so this repeats until none are left. Each batch is moved
// out first, so such additions go into `retired_` and not into the vector being cleared.
void Engine::sweep(bool sceneLeft) {
  while (!retired_.empty()) {
    auto batch = std::move(retired_);
    retired_.clear();
    batch.clear();
  }
  // This comes after the nodes are gone, so that textures only they were using can be released
  // too.
  if (sceneLeft) textures_.releaseUnused();
}

void Engine::runAction(Node* node, const std::shared_ptr<const Action>& action) {
  actions_.add(node, action);
}
void Engine::stopActions(const Node* node) { actions_.removeAllFor(node); }
std::size_t Engine::actionCount(const Node* node) const { return actions_.countFor(node); }
void Engine::schedule(Node* node, std::function<void(double)> fn, double interval, const std::string& key) {
  scheduler_.schedule(node, std::move(fn), interval, key);
}
void Engine::unschedule(const Node* node, const std::string& key) { scheduler_.unschedule(node, key); }
void Engine::unscheduleAll(const Node* node) { scheduler_.unscheduleAllFor(node); }
std::uint64_t Engine::addTouchListener(Node* owner, TouchListener listener) {
  return input_.addTouchListener(owner, std::move(listener));
}

// Takes ownership but destroys nothing yet: the node stays alive until the next sweep, or until
// the engine closes.
void Engine::retire(std::unique_ptr<Node> node) { retired_.push_back(std::move(node)); }

// Actions, scheduled calls and listeners are all kept by node pointer, so all three must go before
// the node does. Emitters are listed separately and leave through removeParticleSystem.
void Engine::forgetNode(const Node* node) {
  actions_.removeAllFor(node);
  scheduler_.unscheduleAllFor(node);
  input_.removeListenersFor(node);
}

void Engine::handOver(Node* node, NodeContext& context) {
  // Without this early return, the parts would be asked to hand the node's entries to themselves.
  if (&context == this) return;
  Engine& to = static_cast<Engine&>(context);
  actions_.handOver(node, to.actions_);
  scheduler_.handOver(node, to.scheduler_);
  input_.handOver(node, to.input_);
  for (ParticleSystem* p : particles_) {
    if (p == node) {
      // Removing the emitter changes the vector this loop is walking, so the loop must stop right
      // after the move.
      removeParticleSystem(p);
      to.addParticleSystem(p);
      break;
    }
  }
}

}  // namespace eng
