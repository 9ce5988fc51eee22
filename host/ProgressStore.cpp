/*
 * Picks where progress is kept: in memory for a headless run without a path, else in an SQLite
 * file.
 */
#include "host/ProgressStore.h"

#include <ctime>

#include "engine/backends/null/MemoryStore.h"
#include "host/store/DailyCounter.h"
#include "host/store/DefaultStorePath.h"
#include "host/store/SqliteStore.h"

std::unique_ptr<eng::KeyValueStore> openProgressStore(const HostOptions& options) {
  if (options.storePath.empty() && options.headless) return std::make_unique<eng::MemoryStore>();
  std::filesystem::path path =
      options.storePath.empty() ? fairyday::defaultStorePath() : std::filesystem::path(options.storePath);
  auto store =
      std::make_unique<fairyday::SqliteStore>(path, fairyday::SqliteStore::OpenMode::CreateIfMissing);
  // Headless runs leave the daily counter alone, so the local date does not change what they find
  // in a given store.
  if (!options.headless) fairyday::advanceDailyCounter(*store, fairyday::localDateNumber(std::time(nullptr)));
  return store;
}
