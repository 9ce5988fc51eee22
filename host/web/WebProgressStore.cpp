// The browser build's side of host/ProgressStore.h: progress in the page's localStorage.

#include <ctime>
#include <stdexcept>

#include "host/session/ProgressStore.h"
#include "host/web/WebStore.h"
#include "store/DailyCounter.h"

namespace {

constexpr const char* kProgressItem = "fairyday.progress";

}  // namespace

std::unique_ptr<eng::KeyValueStore> openProgressStore(const HostOptions& options) {
  if (options.storePath == "fresh")
    WebStore::clear(kProgressItem);
  else if (!options.storePath.empty())
    throw std::runtime_error(
        "the browser keeps progress in the page's own storage: only store=fresh is known");
  auto store = std::make_unique<WebStore>(kProgressItem);
  fairyday::advanceDailyCounter(*store, fairyday::localDateNumber(std::time(nullptr)));
  return store;
}

std::optional<std::filesystem::path> progressStoreFile(const HostOptions&) { return std::nullopt; }

// Every write is in the page's storage once its call returns: nothing is ever held back.
void commitHeldWrites(eng::KeyValueStore&) {}

bool commitHeldWritesBeforeExit(eng::KeyValueStore&) { return true; }
