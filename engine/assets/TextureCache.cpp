/*
 * Hands out shared textures by file name and remembers the names that failed. addImage() looks in
 * both collections first, then resolves the path, checks the header and asks the renderer to load;
 * only a success enters textures_. Renderer and late refusals know pictures by path, the cache by
 * name.
 */
#include "engine/assets/TextureCache.h"

#include <vector>

#include "engine/core/EventLog.h"
#include "engine/services/Renderer.h"
#include "engine/services/Texture.h"

namespace eng {

std::size_t TextureCache::releaseUnused() {
  return std::erase_if(textures_, [this](const auto& entry) {
    const auto& [file, texture] = entry;
    // The map itself holds one reference, so a count above 1 means the texture is in use
    // elsewhere.
    if (texture.use_count() > 1 || file.rfind("c_", 0) == 0) return false;
    renderer_.releasePicture(texture->path());
    return true;
  });
}

void TextureCache::refuseLate(const std::string& path, const std::string& why) {
  // Several names may share one path, so the search goes on after a match; insert() reports each
  // name only once.
  for (const auto& [file, texture] : textures_)
    if (texture->path() == path && missing_.insert(file).second)
      log_.emit("missing", {{"file", file}, {"reason", why}});
}

std::shared_ptr<const Texture> TextureCache::addImage(const std::string& file) {
  if (auto it = textures_.find(file); it != textures_.end()) return it->second;
  if (missing_.count(file)) return nullptr;
  std::string path = path_.resolve(file);
  int w = 0, h = 0;
  std::string why;
  if (!path.empty()) {
    PictureHeader head;
    why = readPictureHeader(path, head);
    if (why.empty()) why = checkPictureSize(head);
    if (why.empty()) why = renderer_.loadPicture(path);
    w = head.width;
    h = head.height;
  }
  if (path.empty() || !why.empty()) {
    missing_.insert(file);
    std::vector<EventField> fields{{"file", file}};
    if (!why.empty()) fields.push_back({"reason", why});
    log_.emit("missing", std::move(fields));
    return nullptr;
  }
  auto tex = std::make_shared<const Texture>(file, path, w, h);
  textures_.emplace(file, tex);
  return tex;
}

}  // namespace eng
