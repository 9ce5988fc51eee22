#pragma once

#include <cstdint>

namespace eng {
class Engine;
}

// The day's play time against the grown-ups' limit ("play_limit" minutes, 0: none). While a limit is
// set, the seconds the child plays are counted into "play_time" (written every kSaveEvery seconds of
// play and when the game goes away, so a killed game loses little); once they reach the limit the
// limit is due. A write of "play_time" by the game (ten more minutes) or of "play_limit" is taken at
// once; a value another program writes, within kReadEvery seconds of play.
class PlayClock {
 public:
  static constexpr double kSaveEvery = 30;
  static constexpr double kReadEvery = 5;

  explicit PlayClock(eng::Engine& engine);
  // A frame the child played (the game shown, not paused, on a screen of play).
  void advance(double seconds);
  bool due() const { return limit_ > 0 && played_ >= limit_ * 60.0; }
  // Writes the seconds not yet stored.
  void save();
  double played() const { return played_; }

 private:
  void read();

  eng::Engine& engine_;
  std::int32_t limit_ = 0;
  double played_ = 0;
  double unsaved_ = 0;
  double sinceRead_ = 0;
  bool saving_ = false;
};
