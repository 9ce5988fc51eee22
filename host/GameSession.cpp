/*
 * Runs one game on a clock that the caller advances, from its first scene to an exit status. After
 * start(), each step() hands over the script commands that are due, runs the director once and
 * then moves clock_ on by the same dt. The session is itself the sink of its script player, so
 * scripted touches pass through the same methods as a host's. Errors are gathered in failed_
 * without stopping the run, and finish() turns them into the status.
 */
#include "host/GameSession.h"

#include <cstdio>
#include <filesystem>

#include "app/AppDelegate.h"
#include "app/SceneRegistry.h"
#include "engine/backends/AdPlugin.h"
#include "engine/backends/Renderer.h"
#include "engine/scene/Scene.h"
#include "host/NodeTree.h"

namespace {
// clock_ is a sum of small steps and may end just short of the limit; without the slack one extra
// frame would run.
constexpr double kUntilSlack = 1e-7;
}  // namespace

// The script is read from config_ because the parameter has been moved from; config_ must
// therefore stay declared before player_.
GameSession::GameSession(eng::Backends backends, Config config)
    : config_(std::move(config)), engine_(std::make_unique<eng::Engine>(std::move(backends))), player_(config_.script) {
  engine_->install();
  // Long runs keep no history: the trace writer sees each event as it happens.
  engine_->log().setKeepHistory(false);
  for (const auto& folder : config_.assetFolders) engine_->assetPath().addFolder(folder);
  // Without a seed the engine gets 1, so such runs start from the same random state.
  engine_->seedRandom(config_.options.seed.value_or(1));
  engine_->director().view().setFrameSize({double(config_.options.windowWidth), double(config_.options.windowHeight)});
}

GameSession::~GameSession() = default;

void GameSession::start() {
  AppDelegate app;
  if (!config_.startScene && config_.options.startScene.empty()) {
    app.applicationDidFinishLaunching();
    return;
  }
  // The game's own start-up with another first scene.
  eng::Director& director = engine_->director();
  engine_->ads().init();
  director.setDisplayStats(false);
  director.view().setDesignResolutionSize(640, 1096, eng::ResolutionPolicy::ExactFit);
  director.setAnimationInterval(1.0 / 60);
  // A scene factory in the config wins over a scene name. The scene is created only now, when the
  // design size is already set.
  director.runWithScene(config_.startScene ? config_.startScene() : createSceneByName(config_.options.startScene));
}

bool GameSession::step(double dt) {
  if (stopped_) return false;
  eng::Director& director = engine_->director();
  // Commands come before the time limit is tested: with `until` at 2, a shot at 2 is still taken,
  // and then the run ends without another frame.
  player_.deliverDue(clock_, *this);
  if (stopped_ || director.hasEnded()) return false;
  if (config_.options.until && clock_ >= *config_.options.until - kUntilSlack) return false;
  // With a time limit set, the run goes on to that time even if the script has finished earlier.
  if (config_.endWithScript && !config_.options.until && player_.finished()) return false;
  director.mainLoop(dt);
  clock_ += dt;
  return !director.hasEnded();
}

void GameSession::draw(eng::Renderer& renderer) { engine_->director().drawFrame(renderer); }

void GameSession::touchDown(eng::Vec2 p) { engine_->input().touchBegan(p); }
void GameSession::touchMove(eng::Vec2 p) { engine_->input().touchMoved(p); }
void GameSession::touchUp(eng::Vec2 p) { engine_->input().touchEnded(p); }
void GameSession::back() { engine_->input().keyReleased(eng::KeyCode::Back); }

void GameSession::setBackground(bool background) {
  background_ = background;
  syncAnimation();
}

void GameSession::syncAnimation() {
  eng::Director& director = engine_->director();
  if (background_) director.stopAnimation();
  else director.startAnimation();
}

void GameSession::shot(const std::string& path) {
  if (!capture_) {
    fail("cannot write " + path + ": this host draws no frames");
    return;
  }
  // The overload with `ec` does not throw, so a folder that cannot be made does not end the run
  // here.
  std::error_code ec;
  std::filesystem::path parent = std::filesystem::path(path).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  std::string error;
  if (!capture_(path, error)) fail("cannot write " + path + ": " + error);
}

void GameSession::tree() { engine_->log().emit("tree", treeFields(engine_->director().runningScene())); }

void GameSession::fail(const std::string& message) {
  failed_ = true;
  std::fprintf(stderr, "fairyday: %s\n", message.c_str());
  engine_->log().emit("error", {{"message", message}});
}

// Call this once, after the last step: each call emits another "exit" event.
int GameSession::finish() {
  int status = failed_ ? 1 : 0;
  engine_->log().emit("exit", {{"status", double(status)}});
  return status;
}
