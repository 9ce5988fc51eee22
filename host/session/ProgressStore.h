#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/services/KeyValueStore.h"
#include "host/session/HostOptions.h"

// The store a run uses: the SQLite file given with --store, else the user's data folder in a window
// and memory headless (tests never touch the player's progress by accident). A window launch on a
// new calendar day advances the daily bonus counter first. Throws std::runtime_error (StoreError)
// naming the file when it cannot be used; such a file is left as it was.
std::unique_ptr<eng::KeyValueStore> openProgressStore(const HostOptions& options);
// The file openProgressStore opens; nothing when the run keeps its progress elsewhere (in memory, in
// the page). Throws std::runtime_error when the default folder cannot be found.
std::optional<std::filesystem::path> progressStoreFile(const HostOptions& options);

// Once a frame: commits, in order, the writes a busy store file held back.
void commitHeldWrites(eng::KeyValueStore& store);
// At the end of a run: commits what is still held back, waiting a little for the file. False when some
// writes could not be committed; each such transaction was told it is lost.
bool commitHeldWritesBeforeExit(eng::KeyValueStore& store);

// Every stored key and value of a store this file opens or one in memory; of any other store, the keys
// the game knows that hold something.
std::map<std::string, std::int32_t> storedValues(eng::KeyValueStore& store);
