#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/EventLog.h"

namespace eng {
class Engine;
class MemoryStore;
}  // namespace eng

// What must hold after every frame of a monkey run, whatever the input:
// - the director's stack is 1 deep, or 2 with a mini-game or the rewarded video over a level;
// - "coin" never drops below 0 (having started at 0 or more) and changes only by an award (in a level
//   or mini-game), a purchase (an item key bought at the price taken), a bonus claim (with its claim
//   count), a credit (the pending coins moved in) or a fresh start in the grown-ups' corner (coins,
//   pending coins and level to 0 together), and never without a recorded write;
// - the goodnight screen is left only after the grown-up's question was answered right there;
// - every stored key is one the game or the host defines;
// - no run-time error is reported;
// and after every event, that every node on the stack hangs from its parent in its own scene, that the
// frame draws only pictures the cache still holds, and that no screen keeps the child for more than
// kLongestStay events in a row: every screen has a way out (but the goodnight screen, whose only way
// out is the grown-up's question).
class Invariants {
 public:
  using Values = std::map<std::string, std::int32_t>;
  // Far more events than any screen needs to be left by a child who taps, drags and presses back.
  static constexpr long long kLongestStay = 3000;

  // `read` gives every stored key and value.
  explicit Invariants(std::function<Values()> read);
  explicit Invariants(const eng::MemoryStore& store);

  // Takes the stored coins as they are now: the store was set between launches.
  void restart();

  // Listens to a launch's engine; call once per launch before it starts.
  void watch(eng::Engine& engine);
  // "" while everything holds, else which invariant broke and how.
  std::string checkFrame(eng::Engine& engine);
  std::string checkTree(eng::Engine& engine);
  // After each event: `screen` is what the child faces (a scene, or a card over it).
  std::string checkStay(const std::string& screen);

  const std::map<std::string, long long>& visits() const { return visits_; }
  std::size_t deepest() const { return deepest_; }
  // The longest run of events on one screen, and which.
  long long longestStay() const { return longest_; }
  const std::string& longestStayOn() const { return longestOn_; }

 private:
  std::string checkDepth(eng::Engine& engine) const;
  std::string checkCoins(eng::Engine& engine);
  std::string checkKeys() const;
  void noteScene(const eng::Event& e);

  std::function<Values()> read_;
  Values values_;                   // as last read
  std::vector<eng::Event> events_;  // since the last check
  std::map<std::string, long long> visits_;
  std::size_t deepest_ = 0;
  std::string top_;      // the scene on top, by the director's events
  std::string leaving_;  // the one it replaced or covered
  bool fading_ = false;  // a transition was going on at the last check
  bool answeredAtGoodnight_ = false;
  std::string leftGoodnight_;  // how the goodnight screen was left without the question, if it was
  std::int32_t coin_ = 0;
  std::int32_t pending_ = 0;
  bool startedNonNegative_ = true;
  std::string stayingOn_;
  long long stay_ = 0;
  long long longest_ = 0;
  std::string longestOn_;
};
