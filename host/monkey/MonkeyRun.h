#pragma once

#include <string>
#include <vector>

#include "host/session/HostOptions.h"

// Plays `options.monkeyEvents` made-up events of a child (seeded by --seed, 1 by default) on a fresh
// store kept in memory, headless, as fast as the CPU allows, and checks the invariants after every
// frame and event. The exit popup's yes ends a launch; the next one starts on the same store. Prints
// the summary line on standard output; a broken invariant is written to standard error naming the
// event. Returns the exit status: 0 when everything held, 1 otherwise.
int runMonkey(const HostOptions& options, const std::vector<std::string>& assetFolders);
