#pragma once

#include <string>
#include <vector>

#include "host/session/HostOptions.h"
#include "host/session/HostServices.h"

// Plays `options.monkeyEvents` made-up events of a child (seeded by --seed, 1 by default) on the
// run's store (in memory unless --store names a file), headless, as fast as the CPU allows, and checks
// the invariants after every frame and event; every launch's events go to the services' listener (the
// trace). A launch ends at the exit popup's yes or when the child puts the game away after a few
// thousand events; the next starts on the same store, set to one of a table of presets (poor, rich,
// everything bought, ...), on Home or on any screen, with the ads' stand-in cards and the grown-up's
// question or without. Prints the summary line on standard output; a broken invariant is written to
// standard error naming the event. Returns the exit status: 0 when everything held, 1 otherwise.
int runMonkey(const HostOptions& options, const std::vector<std::string>& assetFolders,
              HostServices& services);
