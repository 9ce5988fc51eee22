// Suites that use the game's screens see them all registered before their first test, as the
// game's start-up does.
#include "shell/SceneRegistry.h"

namespace {
const bool kRegistered = (registerAllScreens(), true);
}  // namespace
