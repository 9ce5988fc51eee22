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
#include "engine/director/Scheduler.h"
#include "engine/input/EventDispatcher.h"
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

// Owns the director, scheduler, actions, input, textures and backends of one running game. Its parts
// and the nodes of its scenes reach it through references they hold, so several engines can live side
// by side. The host (or a test) installs one for game code, which reaches it through eng::engine().
class Engine {
 public:
  explicit Engine(Backends backends = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine* current();
  // Makes this the engine game code talks to (and clears it again when destroyed).
  void install();
  // False once the engine has been destroyed (a node may outlive the engine it was made in).
  static bool isAlive(const Engine* e);
  // True while the engine is being destroyed: the scenes going then are not leaving a screen.
  bool closing() const { return closing_; }

  // While one lives, the given engine is the installed one: game code called from this engine's frame
  // or input reaches this engine, whichever was installed before.
  class Current {
   public:
    explicit Current(Engine& e);
    ~Current();
    Current(const Current&) = delete;
    Current& operator=(const Current&) = delete;

   private:
    Engine* previous_;
  };

  Director& director() { return *director_; }
  Scheduler& scheduler() { return scheduler_; }
  ActionManager& actions() { return actions_; }
  EventDispatcher& input() { return input_; }
  TextureCache& textures() { return textures_; }
  FontCache& fonts() { return fonts_; }
  AssetPath& assetPath() { return assetPath_; }
  AudioEngine& audio() { return audioEngine_; }
  EventLog& log() { return log_; }
  Renderer& renderer() { return *backends_.renderer; }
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

  // Engine-internal registries.
  void addParticleSystem(ParticleSystem* p) { particles_.push_back(p); }
  // True the first time a particle file is named unusable: each is reported once per run.
  bool firstUnusableParticleFile(const std::string& file) {
    return unusableParticleFiles_.insert(file).second;
  }
  void removeParticleSystem(ParticleSystem* p);
  void updateParticles(double dt);
  void retire(std::unique_ptr<Node> node);
  void destroyRetired();
  void forgetNode(const Node* node);
  // Moves the node's actions, scheduled calls, listeners and particles over to another engine.
  void handOver(Node* node, Engine& to);

 private:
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
  Scheduler scheduler_;
  ActionManager actions_;
  EventDispatcher input_;
  std::unique_ptr<Director> director_;
  std::vector<ParticleSystem*> particles_;
  std::set<std::string> unusableParticleFiles_;
  std::vector<std::unique_ptr<Node>> retired_;
  std::mt19937 rng_{1};
};

// The installed engine. Game code calls this; it is never null while the game runs.
Engine& engine();

}  // namespace eng
