#pragma once

// Leaving a screen pushed over a level for Home: the whole stack is replaced, so the paused level
// below goes too and Home is the only scene (1 s fade).
class PushedScreenExit {
 public:
  // `popAsked`: the screen has already asked to be popped in this frame (its done button). The pop
  // is taken first, so the way Home is asked for in the name of the level below, which is on top by
  // then; otherwise the back key would be dropped and the child left on the level.
  static void toHome(bool popAsked = false);
};
