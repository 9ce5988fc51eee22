#pragma once

class GameSession;

// Plays the game by itself, frame by frame, through the path a finger takes (the session's touches
// and back key), never by calling game code.
class Autopilot {
 public:
  virtual ~Autopilot() = default;
  // Before each frame: may send touches and the back key to the session.
  virtual void beforeFrame(GameSession& session) = 0;
  // True once it has done all it set out to do, or has given up (after session.fail()).
  virtual bool finished() const = 0;
};
