#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "defs/LeadsOn.h"
#include "host/demo/DemoStep.h"
#include "host/script/ScriptPlayer.h"
#include "host/session/Autopilot.h"

class GameSession;

// Plays the game by itself from Home through the daily bonus and the selection into every level of
// the table, and through each to its level-complete popup: in a level it does what the level says
// leads on (the stuck hint's knowledge: tap this, carry that there, rub this over that), and the
// mini-games a level pushes it plays by their steps, with taps and drags at the canvas points of nodes
// it finds on screen. A step it cannot finish, or a level where nothing leads on any more, fails the
// run, naming the level. It stops, as a child does, at the goodnight screen. Works on the session clock:
// real time in a window, as fast as it goes headless.
class DemoPilot : public Autopilot {
 public:
  DemoPilot();
  void beforeFrame(GameSession& session) override;
  bool finished() const override { return finished_; }

  // One line: levels completed, coins earned, game time, and the failure.
  std::string summary() const;
  bool succeeded() const { return finished_ && failure_.empty(); }

 private:
  struct Stage {
    enum class Kind { Step, LevelStart, PlayLevel, LevelDone } kind = Kind::Step;
    std::string level;  // "" for the way from Home
    DemoStep step;
    int number = 0;  // of the step within its level
  };
  struct LevelResult {
    std::string scene;
    std::int32_t coins = 0;
  };

  void runStage(GameSession& session, Stage& stage);
  void playLevel(GameSession& session, const Stage& stage);
  void perform(const Lead& lead);
  void act(GameSession& session, const DemoStep& step);
  bool ready(GameSession& session, const DemoStep& step, std::string& missing);
  bool arrived(GameSession& session, const DemoStep& step, std::string& why) const;
  void fail(GameSession& session, const Stage& stage, const std::string& why);
  void queue(double at, ScriptStep::Kind kind, eng::Vec2 p = {});

  std::vector<Stage> stages_;
  std::size_t next_ = 0;
  bool listening_ = false;
  bool finished_ = false;
  bool stoppedForTheNight_ = false;
  std::string failure_;
  double clock_ = 0;
  // The step in hand.
  double stepStart_ = -1;
  double lastAct_ = -1;
  bool acted_ = false;
  // Where the node the step waits to land was last seen, and since when.
  eng::Rect stillBox_;
  double stillSince_ = -1;
  std::deque<ScriptStep> finger_;  // times on the session clock
  // In a level: the lead last seen and since when it holds, the one acted on last and how often in a
  // row, and when the finger is free again.
  std::optional<Lead> seen_;
  double seenSince_ = -1;
  std::optional<Lead> actedOn_;
  int repeats_ = 0;
  double fingerFree_ = -1;
  double ledLast_ = -1;
  // Coins.
  std::int32_t coin_ = 0;
  std::int32_t levelStartCoin_ = 0;
  std::int32_t startCoin_ = 0;
  std::vector<LevelResult> completed_;
};
