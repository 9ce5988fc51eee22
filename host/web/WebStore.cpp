/*
 * Holds the progress as a map in memory and mirrors it as one text in the browser's localStorage,
 * reached through three small JavaScript functions. A read first takes the stored text in again; a
 * write does the same, changes the map and stores the whole of it. During a transaction a flag
 * suspends both directions, so the steps work on the map alone and one save follows. If storage
 * proves unusable, the map in memory carries on by itself.
 */
#include "host/web/WebStore.h"

#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>

#include "host/web/ProgressText.h"

namespace {

// 1: found (text in *out, to be freed), 0: no such item, -1: no usable storage.
// clang-format off
EM_JS(int, fairyday_storage_get, (const char* item, char** out), {
  var text;
  try {
    // Where storage is switched off, merely touching localStorage can throw, so the access sits
    // inside the try as well.
    text = window.localStorage.getItem(UTF8ToString(item));
  } catch (e) {
    return -1;
  }
  if (text == null) return 0;
  var size = lengthBytesUTF8(text) + 1;
  var buffer = _malloc(size);
  stringToUTF8(text, buffer, size);
  HEAPU32[out >> 2] = buffer;
  return 1;
});
// clang-format on

// 1 when the browser took the write, 0 when it refused it (storage full or switched off).
// clang-format off
EM_JS(int, fairyday_storage_set, (const char* item, const char* text), {
  try {
    window.localStorage.setItem(UTF8ToString(item), UTF8ToString(text));
    return 1;
  } catch (e) {
    return 0;
  }
});
// clang-format on

// clang-format off
EM_JS(void, fairyday_storage_remove, (const char* item), {
  try {
    window.localStorage.removeItem(UTF8ToString(item));
  } catch (e) {
  }
});
// clang-format on

}  // namespace

WebStore::WebStore(std::string item) : item_(std::move(item)) {
  try {
    // A text that cannot be decoded stops construction here, whereas values() reports the same
    // failure and carries on.
    refresh();
  } catch (const std::exception& e) {
    throw Damaged("the progress kept in this browser (localStorage \"" + item_ + "\") is damaged, " +
                  e.what() + "; the page offers a new game, with the damaged progress kept apart");
  }
  if (!available_) report("this browser keeps no progress for the page (storage is switched off)");
}

void WebStore::clear(const std::string& item) { fairyday_storage_remove(item.c_str()); }

void WebStore::refresh() {
  if (inTransaction_ || !available_) return;
  char* text = nullptr;
  const int found = fairyday_storage_get(item_.c_str(), &text);
  if (found < 0) {
    // This is never set back, so from here on refresh and save return at once and values_ stays in
    // memory.
    available_ = false;
    return;
  }
  // Owns the buffer allocated on the JavaScript side, so it is freed even when decodeProgress
  // throws.
  std::unique_ptr<char, void (*)(void*)> owned(text, std::free);
  // A missing item empties the map, which is how a removal by another tab is noticed. If decoding
  // throws, the assignment does not happen and values_ keeps what was last read.
  values_ = found ? decodeProgress(text) : std::map<std::string, std::int32_t>{};
}

void WebStore::save() {
  if (inTransaction_ || !available_) return;
  if (!fairyday_storage_set(item_.c_str(), encodeProgress(values_).c_str()))
    report("the browser refused to keep the progress (storage full?); it is kept for this page only");
}

void WebStore::report(const std::string& message) {
  // Once: a full storage would otherwise repeat it on every write.
  if (reported_) return;
  reported_ = true;
  std::fprintf(stderr, "fairyday: %s\n", message.c_str());
}

const std::map<std::string, std::int32_t>& WebStore::values() {
  try {
    refresh();
  } catch (const std::exception& e) {
    report(std::string("the progress in this browser was damaged by another page: ") + e.what());
  }
  return values_;
}

std::int32_t WebStore::getInteger(const std::string& key, std::int32_t defaultValue) {
  const auto& v = values();
  auto it = v.find(key);
  return it == v.end() ? defaultValue : it->second;
}

void WebStore::setInteger(const std::string& key, std::int32_t value) {
  // Read again before the change: save writes the whole map, and an old copy would wipe out keys
  // another tab has stored since.
  values();
  values_[key] = value;
  save();
}

WebStore::Stored WebStore::commitWrites(const Transaction& writes, const Outcome& outcome) {
  values();
  // The refresh must come before this flag, which turns it off; save must come after the flag is
  // cleared, or it would return without writing.
  inTransaction_ = true;
  Stored stored = eng::KeyValueStore::commitWrites(writes, outcome);
  inTransaction_ = false;
  save();
  return stored;
}

std::int32_t WebStore::moveInto(const std::string& from, const std::string& to) {
  values();
  // The same bracket as in commitWrites: the move between two keys reaches the browser as one
  // write, never half done.
  inTransaction_ = true;
  const std::int32_t total = eng::KeyValueStore::moveInto(from, to);
  inTransaction_ = false;
  save();
  return total;
}
