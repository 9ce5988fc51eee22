/*
 * Builds an engine on the given backends and keeps track of which engine is installed. Missing
 * backends are replaced by headless ones, and the store, application and ads are wrapped so that
 * the game's calls pass through the log. The installed engine is a single global pointer, changed
 * by install(), by a Current for its scope and by the destructor. Nodes handed to retire() stay
 * alive until destroyRetired() or the engine's end.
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

namespace {
Engine* installed = nullptr;
// Lets isAlive check a pointer by address alone, without touching an engine that may be gone.
std::vector<const Engine*> alive;
}  // namespace

// Renderer and audio are filled in here because the members that follow bind to them at once. This
// relies on the declaration order in the class: backends_ before textures_, and textures_ before
// fonts_, which uses the renderer chosen there.
Engine::Engine(Backends backends)
    : backends_(std::move(backends)),
      textures_(assetPath_, log_,
                *(backends_.renderer ? backends_.renderer
                                     : (backends_.renderer = std::make_unique<NullRenderer>()))),
      fonts_(assetPath_, log_, *backends_.renderer),
      audioEngine_(*(backends_.audio ? backends_.audio : (backends_.audio = std::make_unique<SilentAudio>())),
                   assetPath_, log_),
      scheduler_(*this),
      actions_(*this),
      input_(*this) {
  alive.push_back(this);
  if (!backends_.store) backends_.store = std::make_unique<MemoryStore>();
  if (!backends_.application) backends_.application = std::make_unique<NoApplication>();
  if (!backends_.ads) backends_.ads = std::make_unique<SimulatedAds>();
  recordedStore_ = std::make_unique<RecordingStore>(*backends_.store, log_);
  recordedApplication_ = std::make_unique<RecordingApplication>(*backends_.application, log_);
  recordedAds_ = std::make_unique<RecordingAds>(*backends_.ads, log_);
  director_ = std::make_unique<Director>(*this);
  // The director is already null while the destructor tears it down, so anything logged then gets
  // time 0.
  log_.setClock([this] { return director_ ? director_->gameTime() : 0.0; });
}

Engine::~Engine() {
  closing_ = true;
  Engine* previous = installed;
  installed = this;  // nodes destroyed below still reach their own engine
  director_.reset();
  retired_.clear();
  // Another engine that was installed gets its place back; if it was this one, none remains.
  installed = previous == this ? nullptr : previous;
  std::erase(alive, this);
}

Engine* Engine::current() { return installed; }
void Engine::install() { installed = this; }
bool Engine::isAlive(const Engine* e) { return e && std::find(alive.begin(), alive.end(), e) != alive.end(); }

Engine::Current::Current(Engine& e) : previous_(installed) { installed = &e; }
// The previous engine may have been destroyed within the scope; then none is installed, instead of
// a dangling pointer.
Engine::Current::~Current() { installed = isAlive(previous_) ? previous_ : nullptr; }

Engine& engine() {
  if (!installed) {
    throw std::logic_error("no engine installed");
  }
  return *installed;
}

KeyValueStore& Engine::store() { return *recordedStore_; }
Application& Engine::application() { return *recordedApplication_; }
AdPlugin& Engine::ads() { return *recordedAds_; }
KeyValueStore& Engine::storeBackend() { return *backends_.store; }
AdPlugin& Engine::adsBackend() { return *backends_.ads; }
Application& Engine::applicationBackend() { return *backends_.application; }

// The mask clears the top bit, so the result is never negative and a modulo by a positive n stays
// within 0 to n - 1.
int Engine::random() { return static_cast<int>(rng_() & 0x7fffffff); }

void Engine::removeParticleSystem(ParticleSystem* p) { std::erase(particles_, p); }

void Engine::updateParticles(double dt) {
  // Advancing runs no game code, so no emitter can come or go during this loop.
  for (ParticleSystem* p : particles_)
    if (p->isActive()) p->advance(dt);
}

void Engine::retire(std::unique_ptr<Node> node) { retired_.push_back(std::move(node)); }

void Engine::destroyRetired() {
  while (!retired_.empty()) {
    // Destroying a node may retire more. They land in the emptied list, not in the batch being
    // cleared, and the loop takes them next.
    auto batch = std::move(retired_);
    retired_.clear();
    batch.clear();
  }
}

void Engine::forgetNode(const Node* node) {
  actions_.removeAllFor(node);
  scheduler_.unscheduleAllFor(node);
  input_.removeListenersFor(node);
}

void Engine::handOver(Node* node, Engine& to) {
  if (&to == this) return;
  actions_.handOver(node, to.actions_);
  scheduler_.handOver(node, to.scheduler_);
  input_.handOver(node, to.input_);
  for (ParticleSystem* p : particles_) {
    if (p == node) {
      // This erases from the vector being walked, so the loop has to break before it advances.
      removeParticleSystem(p);
      to.addParticleSystem(p);
      break;
    }
  }
}

}  // namespace eng
