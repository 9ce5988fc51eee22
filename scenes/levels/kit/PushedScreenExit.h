#pragma once

// Leaving a screen pushed over a level for Home: the whole stack is replaced, so the paused level
// below goes too and Home is the only scene (1 s fade).
class PushedScreenExit {
 public:
  static void toHome();
};
