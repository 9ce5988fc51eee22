/*
 * Chooses and opens the store for a run, then commits its held writes and lists its contents.
 * openProgressStore hands out either a MemoryStore or a RetryingStore that owns the SQLite file.
 * The remaining functions take the plain interface and use dynamic_cast to find out which they
 * were given, so another kind of store is accepted too.
 */
#include "host/session/ProgressStore.h"

#include <cstdio>
#include <ctime>

#include "engine/backends/null/MemoryStore.h"
#include "store/DailyCounter.h"
#include "store/DefaultStorePath.h"
#include "store/RetryingStore.h"
#include "store/SqliteStore.h"
#include "store/StoreKeys.h"

// An explicit path wins over both flags: a headless run with --store still opens that file.
std::optional<std::filesystem::path> progressStoreFile(const HostOptions& options) {
  // The demo plays from a fresh store unless it is given one.
  if (options.storePath.empty() && (options.headless || options.demo)) return std::nullopt;
  return options.storePath.empty() ? fairyday::defaultStorePath() : std::filesystem::path(options.storePath);
}

std::unique_ptr<eng::KeyValueStore> openProgressStore(const HostOptions& options) {
  const std::optional<std::filesystem::path> path = progressStoreFile(options);
  if (!path) return std::make_unique<eng::MemoryStore>();
  auto store =
      std::make_unique<fairyday::SqliteStore>(*path, fairyday::SqliteStore::OpenMode::CreateIfMissing);
  // The counter needs the SqliteStore itself, so it runs before the RetryingStore takes ownership.
  // Headless runs skip it, so their stored values do not shift with the calendar.
  if (!options.headless) fairyday::advanceDailyCounter(*store, fairyday::localDateNumber(std::time(nullptr)));
  auto game = std::make_unique<fairyday::RetryingStore>(std::move(store));
  game->setErrorHandler(
      [](const std::string& message) { std::fprintf(stderr, "fairyday: %s\n", message.c_str()); });
  return game;
}

void commitHeldWrites(eng::KeyValueStore& store) {
  if (auto* retrying = dynamic_cast<fairyday::RetryingStore*>(&store)) retrying->commitHeld();
}

bool commitHeldWritesBeforeExit(eng::KeyValueStore& store) {
  auto* retrying = dynamic_cast<fairyday::RetryingStore*>(&store);
  // A store of another kind has no held writes to commit here, which counts as success.
  return !retrying || retrying->commitHeldBeforeExit();
}

std::map<std::string, std::int32_t> storedValues(eng::KeyValueStore& store) {
  if (auto* memory = dynamic_cast<eng::MemoryStore*>(&store)) return memory->values();
  std::map<std::string, std::int32_t> values;
  if (auto* retrying = dynamic_cast<fairyday::RetryingStore*>(&store)) {
    for (const auto& [key, value] : retrying->file().entries()) values[key] = value;
    return values;
  }
  // Any other store is asked for the keys the game knows; a key set under 0 reads as not set.
  for (const std::string& key : storedKeys())
    if (const std::int32_t value = store.getInteger(key, 0); value != 0) values[key] = value;
  return values;
}
