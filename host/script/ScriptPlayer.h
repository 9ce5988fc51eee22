#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Vec2.h"
#include "host/script/ScriptCommand.h"

class ScriptSink;

// One primitive step of a script, at a time in seconds.
struct ScriptStep {
  enum class Kind { Down, Move, Up, Back, Shot, Tree, Quit, Store };
  double at = 0;
  Kind kind = Kind::Down;
  eng::Vec2 point;
  std::string path;  // shot: the file; store: the key
  std::int32_t value = 0;
};

// Plays a script on a clock the host advances: a tap is a touch down and up at once, a drag is a
// down at its first point, its moves spread evenly in time and distance along the polyline, and an
// up at its last point. Steps due at the same time keep the order of the script.
class ScriptPlayer {
 public:
  ScriptPlayer() = default;
  explicit ScriptPlayer(const std::vector<ScriptCommand>& commands);

  // Hands every step due at `now` (seconds) to the sink, in order.
  void deliverDue(double now, ScriptSink& sink);
  bool finished() const { return next_ >= steps_.size(); }
  bool empty() const { return steps_.empty(); }
  const std::vector<ScriptStep>& steps() const { return steps_; }

  static std::vector<ScriptStep> expand(const std::vector<ScriptCommand>& commands);

 private:
  std::vector<ScriptStep> steps_;
  std::size_t next_ = 0;
};
