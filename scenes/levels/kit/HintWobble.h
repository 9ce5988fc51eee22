#pragma once

namespace eng {
class Node;
}  // namespace eng

// The attention loop on the thing to use next, and taking it back off.
class HintWobble {
 public:
  // Forever, together: rotate to 4 and -4 degrees (0.5 s each), move by (0, 5) and back (0.3 s each).
  static void start(eng::Node* node);
  // Stops every action of the node and sets its rotation to 0.
  static void take(eng::Node* node);
};
