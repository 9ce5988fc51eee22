#pragma once

#include <map>
#include <string>

namespace eng {

class AssetPath;
class EventLog;
class Renderer;

// Font files by name, each found and checked by the renderer once.
class FontCache {
 public:
  FontCache(const AssetPath& path, EventLog& log, Renderer& renderer)
      : path_(path), log_(log), renderer_(renderer) {}

  // The font's path, or "" when it is absent or cannot be opened: then one `missing` event per name,
  // with a `reason` when the file is there but unusable.
  std::string resolve(const std::string& file);

 private:
  const AssetPath& path_;
  EventLog& log_;
  Renderer& renderer_;
  std::map<std::string, std::string> paths_;
};

}  // namespace eng
