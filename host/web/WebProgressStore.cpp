// The browser build's side of host/ProgressStore.h: progress in the page's localStorage.

#include <emscripten.h>

#include <ctime>
#include <stdexcept>

#include "host/session/ProgressStore.h"
#include "host/web/WebStore.h"
#include "store/DailyCounter.h"

namespace {

constexpr const char* kProgressItem = "fairyday.progress";

// The page says, in words, that the stored progress cannot be read, and offers a new game.
// clang-format off
EM_JS(void, fairyday_note_damaged_progress, (const char* item, const char* why), {
  if (Module.fairydayOnDamagedProgress) Module.fairydayOnDamagedProgress(UTF8ToString(item), UTF8ToString(why));
});
// clang-format on

}  // namespace

std::unique_ptr<eng::KeyValueStore> openProgressStore(const HostOptions& options) {
  if (options.storePath == "fresh")
    WebStore::clear(kProgressItem);
  else if (!options.storePath.empty())
    throw std::runtime_error(
        "the browser keeps progress in the page's own storage: only store=fresh is known");
  std::unique_ptr<WebStore> store;
  try {
    store = std::make_unique<WebStore>(kProgressItem);
  } catch (const WebStore::Damaged& e) {
    fairyday_note_damaged_progress(kProgressItem, e.what());
    throw;
  }
  fairyday::advanceDailyCounter(*store, fairyday::localDateNumber(std::time(nullptr)));
  return store;
}

std::optional<std::filesystem::path> progressStoreFile(const HostOptions&) { return std::nullopt; }

// Every write is in the page's storage once its call returns: nothing is ever held back.
void commitHeldWrites(eng::KeyValueStore&) {}

bool commitHeldWritesBeforeExit(eng::KeyValueStore&) { return true; }
