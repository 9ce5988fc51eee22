#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/assets/AssetPath.h"
#include "engine/assets/PictureHeader.h"

namespace eng {

class EventLog;
class Renderer;
class Texture;

// Pictures by file name, each loaded once and shared. The size is read from the file's header, then the
// renderer decodes the picture.
class TextureCache {
 public:
  TextureCache(const AssetPath& path, EventLog& log, Renderer& renderer)
      : path_(path), log_(log), renderer_(renderer) {}

  // The picture, or null when it is absent, not a PNG or JPEG, larger than kMaxPictureSide on a side
  // or cannot be decoded: then a `missing` event, once per name, with a `reason` unless it is absent.
  std::shared_ptr<const Texture> addImage(const std::string& file);
  std::size_t size() const { return textures_.size(); }
  // A picture given out could not be decoded after all (the renderer decodes later than it checks):
  // the `missing` event with its reason, once; its nodes keep their size and draw nothing.
  void refuseLate(const std::string& path, const std::string& why);
  // Forgets the pictures nothing holds any more, except the shared widgets ("c_..."), and lets the
  // renderer free their pixels. Returns how many went.
  std::size_t releaseUnused();
  // Forgets every picture, and that any was missing.
  void clear() {
    textures_.clear();
    missing_.clear();
  }

 private:
  const AssetPath& path_;
  EventLog& log_;
  Renderer& renderer_;
  std::map<std::string, std::shared_ptr<const Texture>> textures_;
  std::set<std::string> missing_;  // tried once each
};

}  // namespace eng
