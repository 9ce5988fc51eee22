#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Vec2.h"

// Where a script's steps go: the game's input and the host's shots, trees, quit and stored values.
class ScriptSink {
 public:
  virtual ~ScriptSink() = default;
  virtual void touchDown(eng::Vec2 p) = 0;
  virtual void touchMove(eng::Vec2 p) = 0;
  virtual void touchUp(eng::Vec2 p) = 0;
  virtual void back() = 0;
  virtual void shot(const std::string& path) = 0;
  virtual void tree() = 0;
  virtual void quit() = 0;
  // Stores `value` under `key` behind the game's back, as another program (the store tool) would.
  virtual void store(const std::string& key, std::int32_t value) = 0;
};
