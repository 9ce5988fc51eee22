#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/action/ActionManager.h"
#include "engine/assets/AssetPath.h"
#include "engine/assets/AudioEngine.h"
#include "engine/assets/FontCache.h"
#include "engine/assets/TextureCache.h"
#include "engine/core/EventLog.h"
#include "engine/director/Director.h"
#include "engine/director/EventDispatcher.h"
#include "engine/director/Scheduler.h"
#include "engine/scene/CallerScene.h"
#include "engine/scene/NodeContext.h"
#include "engine/services/AdPlugin.h"
#include "engine/services/Application.h"
#include "engine/services/Audio.h"
#include "engine/services/KeyValueStore.h"
#include "engine/services/Renderer.h"

namespace eng {

class Node;
class ParticleSystem;
class RecordingAds;
class RecordingApplication;
class RecordingStore;

// The platform services one engine runs on. Any left empty get the headless stand-in.
struct Backends {
  std::unique_ptr<Renderer> renderer;
  std::unique_ptr<Audio> audio;
  std::unique_ptr<KeyValueStore> store;
  std::unique_ptr<Application> application;
  std::unique_ptr<AdPlugin> ads;
};

// Owns the director, scheduler, actions, input, textures and backends of one running game, and puts
// them together: each part is handed what it needs, and the nodes of its scenes reach it as their
// NodeContext, so several engines can live side by side. The host (or a test) installs one for game
// code, which reaches it through eng::engine().
class Engine final : public NodeContext {
 public:
  explicit Engine(Backends backends = {});
  ~Engine() override;

  static Engine* current();
  // Makes this the engine game code talks to (and clears it again when destroyed).
  void install();
  // False once the engine has been destroyed (a node may outlive the engine it was made in).
  static bool isAlive(const Engine* e) { return NodeContext::isAlive(e); }
  // True while the engine is being destroyed: the scenes going then are not leaving a screen.
  bool closing() const { return closing_; }

  Director& director() { return *director_; }
  Scheduler& scheduler() { return scheduler_; }
  ActionManager& actions() { return actions_; }
  EventDispatcher& input() { return input_; }
  TextureCache& textures() override { return textures_; }
  FontCache& fonts() override { return fonts_; }
  AssetPath& assetPath() override { return assetPath_; }
  AudioEngine& audio() { return audioEngine_; }
  EventLog& log() override { return log_; }
  Renderer& renderer() override { return *backends_.renderer; }
  // The game's view of the services: every call is recorded in the log.
  KeyValueStore& store();
  Application& application();
  AdPlugin& ads();
  // The backends themselves, for the host and tests.
  KeyValueStore& storeBackend();
  AdPlugin& adsBackend();
  Application& applicationBackend();

  // The platform's pseudo-random generator (seeded by the host, never by the game).
  int random();
  void seedRandom(std::uint32_t seed) { rng_.seed(seed); }

  // What its nodes ask of it.
  void runAction(Node* node, const std::shared_ptr<const Action>& action) override;
  void stopActions(const Node* node) override;
  std::size_t actionCount(const Node* node) const override;
  void schedule(Node* node, std::function<void(double)> fn, double interval, const std::string& key) override;
  void unschedule(const Node* node, const std::string& key) override;
  void unscheduleAll(const Node* node) override;
  std::uint64_t addTouchListener(Node* owner, TouchListener listener) override;
  void addParticleSystem(ParticleSystem* p) override { particles_.push_back(p); }
  bool firstUnusableParticleFile(const std::string& file) override {
    return unusableParticleFiles_.insert(file).second;
  }
  void removeParticleSystem(ParticleSystem* p) override;
  void retire(std::unique_ptr<Node> node) override;
  void forgetNode(const Node* node) override;
  void handOver(Node* node, NodeContext& to) override;

 private:
  void advance(double dt, double gameTime);
  void sweep(bool sceneLeft);

  AssetPath assetPath_;
  EventLog log_;
  bool closing_ = false;
  Backends backends_;
  std::unique_ptr<RecordingStore> recordedStore_;
  std::unique_ptr<RecordingApplication> recordedApplication_;
  std::unique_ptr<RecordingAds> recordedAds_;
  TextureCache textures_;
  FontCache fonts_;
  AudioEngine audioEngine_;
  CallerScene caller_;
  Scheduler scheduler_;
  ActionManager actions_;
  std::unique_ptr<Director> director_;
  EventDispatcher input_;
  std::vector<ParticleSystem*> particles_;
  std::set<std::string> unusableParticleFiles_;
  std::vector<std::unique_ptr<Node>> retired_;
  std::mt19937 rng_{1};
};

// The installed engine. Game code calls this; it is never null while the game runs.
Engine& engine();
// The engine a node belongs to (every node's context is an engine).
Engine& engineOf(const Node& node);

}  // namespace eng
