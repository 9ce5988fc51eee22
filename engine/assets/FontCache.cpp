/*
 * Answers from the cache when it can; otherwise searches the folders, has the renderer load the
 * font, and stores the outcome, failure included, so later calls repeat neither the search nor the
 * event.
 */
#include "engine/assets/FontCache.h"

#include <vector>

#include "engine/assets/AssetPath.h"
#include "engine/core/EventLog.h"
#include "engine/services/Renderer.h"

namespace eng {

std::string FontCache::resolve(const std::string& file) {
  if (auto it = paths_.find(file); it != paths_.end()) return it->second;
  std::string path = path_.resolve(file);
  std::string why = path.empty() ? std::string() : renderer_.loadFont(path);
  if (path.empty() || !why.empty()) {
    std::vector<EventField> fields{{"file", file}};
    if (!why.empty()) fields.push_back({"reason", why});
    log_.emit("missing", std::move(fields));
    path.clear();
  }
  paths_.emplace(file, path);
  return path;
}

}  // namespace eng
