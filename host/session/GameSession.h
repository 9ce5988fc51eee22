#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "defs/StoreKeys.h"
#include "engine/Engine.h"
#include "host/cards/HostCard.h"
#include "host/script/ScriptCommand.h"
#include "host/script/ScriptPlayer.h"
#include "host/script/ScriptSink.h"
#include "host/session/Autopilot.h"
#include "host/session/HostOptions.h"
#include "host/session/PlayClock.h"

namespace eng {
class Renderer;
class Scene;
}  // namespace eng

// One run of the game as both hosts drive it: the engine and its start-up, the script on the
// session clock, shots, trees, the stand-in ad network and its cards, the end of the run and its exit
// status.
//
// The session clock is the sum of the frame steps. It equals the director's game time except while
// the frame loop is stopped (a stand-in card is up, the window is minimised): script times and
// --until count on it, so a script can close a card that stopped the game.
class GameSession : private ScriptSink {
 public:
  using SceneFactory = std::function<std::unique_ptr<eng::Scene>()>;
  // Draws the current frame and writes it as a PNG; false with a reason when it cannot.
  using FrameCapture = std::function<bool(const std::string& path, std::string& error)>;

  struct Config {
    HostOptions options;
    std::vector<ScriptCommand> script;
    std::vector<std::string> assetFolders;
    SceneFactory startScene;     // tests start on a scene of their own; empty: --start or the game's start-up
    bool endWithScript = false;  // stop after the script's last step when there is no --until
    bool gateLinks = false;      // ask a grown-up before the application object opens an address
    std::shared_ptr<Autopilot> autopilot;  // plays the game before each frame; the run ends when it is done
  };

  // What a watched stand-in video pays, and where.
  static constexpr std::int32_t kRewardCoins = 50;
  static constexpr const char* kRewardKey = kKeyPendingCoins;

  GameSession(eng::Backends backends, Config config);
  ~GameSession() override;
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  eng::Engine& engine() { return *engine_; }
  double clock() const { return clock_; }
  void setFrameCapture(FrameCapture capture) { capture_ = std::move(capture); }

  // Launches the game: the start-up of the app, the --start scene, or the config's scene.
  void start();
  // Script steps due now, then one frame of `dt` seconds. False once the run is over.
  bool step(double dt);
  // The game's frame.
  void draw(eng::Renderer& renderer);

  // Input from the window, in canvas points.
  void touchDown(eng::Vec2 p) override;
  void touchMove(eng::Vec2 p) override;
  void touchUp(eng::Vec2 p) override;
  void back() override;
  // The script's `store` step, for any driver (the monkey too): the value goes into the store past the
  // recording layer, as another program's write would, with no `store` line.
  void store(const std::string& key, std::int32_t value) override;
  // The window was minimised or hidden (true), or shown again (false).
  void setBackground(bool background);
  // The window was closed.
  void close() { stopped_ = true; }
  // A stop signal arrived: the run ends before the next frame, with status 128 + the signal.
  void interrupt(int signal);

  // Covers the game with a card (after any already up) and stops the frame loop until it closes.
  void showCard(std::unique_ptr<HostCard> card);
  HostCard* card() const { return cards_.empty() ? nullptr : cards_.front().get(); }
  // The grown-up's question before the player is sent out of the game or into the grown-ups' corner;
  // `answered` is called once with whether it was answered right. With stand-in ads only recorded
  // (--ads log) nobody is asked and the answer is yes, as addresses there open at once.
  void askGrownUp(std::function<void(bool passed)> answered, const std::string& rightWords);
  const PlayClock& playClock() const { return *playClock_; }

  // A run-time failure: written to standard error and the trace; the exit status becomes 1.
  void fail(const std::string& message);
  // Writes `exit` to the trace and returns the exit status: 128 + the signal after a stop signal, 1
  // after a failure, else 0.
  int finish();

 private:
  void shot(const std::string& path) override;
  void tree() override;
  void quit() override { stopped_ = true; }
  void syncAnimation();
  void dropClosedCards();
  void startReward();
  void finishReward(bool watched);
  void countPlay(double dt);

  Config config_;
  std::unique_ptr<eng::Engine> engine_;
  ScriptPlayer player_;
  FrameCapture capture_;
  double clock_ = 0;
  bool stopped_ = false;
  bool failed_ = false;
  int signal_ = 0;
  bool background_ = false;
  bool pendingReward_ = false;
  std::deque<std::unique_ptr<HostCard>> cards_;
  enum class TouchOwner { None, Game, Card } touchOwner_ = TouchOwner::None;
  std::string cardFont_;
  std::uint32_t gates_ = 0;
  std::unique_ptr<PlayClock> playClock_;
};
