#pragma once

#include <string>

#include "engine/core/Vec2.h"

// Where a script's steps go: the game's input and the host's shots, trees and quit.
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
};
