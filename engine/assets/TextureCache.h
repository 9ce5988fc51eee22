#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/assets/AssetPath.h"

namespace eng {

class EventLog;
class Texture;

// Pictures by file name, each loaded once and shared. The size is read from the file's header.
class TextureCache {
 public:
  TextureCache(const AssetPath& path, EventLog& log) : path_(path), log_(log) {}

  // The picture, or null (with a `missing` event, once per name) when it cannot be read.
  std::shared_ptr<const Texture> addImage(const std::string& file);
  std::size_t size() const { return textures_.size(); }
  void clear() { textures_.clear(); }

 private:
  const AssetPath& path_;
  EventLog& log_;
  std::map<std::string, std::shared_ptr<const Texture>> textures_;
  std::set<std::string> missing_;
};

// Reads the pixel size of a PNG or JPEG file from its header; false when it is neither.
bool readImageSize(const std::string& path, int& width, int& height);

}  // namespace eng
