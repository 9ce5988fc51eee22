#include "engine/assets/TextureCache.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <vector>

#include "engine/core/EventLog.h"
#include "engine/services/Renderer.h"
#include "engine/services/Texture.h"

namespace eng {

namespace {

bool pngSize(std::ifstream& in, int& w, int& h) {
  std::array<unsigned char, 24> b{};
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(b.data()), b.size())) return false;
  static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  for (int i = 0; i < 8; ++i)
    if (b[i] != sig[i]) return false;
  if (b[12] != 'I' || b[13] != 'H' || b[14] != 'D' || b[15] != 'R') return false;
  auto be32 = [&](int o) {
    return (std::uint32_t(b[o]) << 24) | (std::uint32_t(b[o + 1]) << 16) | (std::uint32_t(b[o + 2]) << 8) |
           std::uint32_t(b[o + 3]);
  };
  // Sizes beyond 2^31 are invalid PNG; they read as 0 and are refused.
  auto side = [](std::uint32_t v) { return v > 0x7fffffffu ? 0 : static_cast<int>(v); };
  w = side(be32(16));
  h = side(be32(20));
  return w > 0 && h > 0;
}

bool jpegSize(std::ifstream& in, int& w, int& h) {
  in.seekg(0);
  int a = in.get(), b = in.get();
  if (a != 0xFF || b != 0xD8) return false;
  // Walk the markers up to a start-of-frame, which carries the size.
  for (;;) {
    int m = in.get();
    while (m == 0xFF) m = in.get();
    if (m < 0) return false;
    if (m == 0xD8 || (m >= 0xD0 && m <= 0xD7) || m == 0x01) continue;
    int hi = in.get(), lo = in.get();
    if (hi < 0 || lo < 0) return false;
    int len = (hi << 8) | lo;
    if (len < 2) return false;
    bool sof = (m >= 0xC0 && m <= 0xCF) && m != 0xC4 && m != 0xC8 && m != 0xCC;
    if (sof) {
      unsigned char f[5];
      if (!in.read(reinterpret_cast<char*>(f), 5)) return false;
      h = (f[1] << 8) | f[2];
      w = (f[3] << 8) | f[4];
      return w > 0 && h > 0;
    }
    in.seekg(len - 2, std::ios::cur);
    if (!in) return false;
  }
}

}  // namespace

bool readImageSize(const std::string& path, int& width, int& height) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  if (pngSize(in, width, height)) return true;
  in.clear();
  return jpegSize(in, width, height);
}

std::string checkImageHeader(const std::string& path) {
  int w = 0, h = 0;
  if (!readImageSize(path, w, h)) return "not a PNG or JPEG picture";
  if (w > kMaxPictureSide || h > kMaxPictureSide)
    return std::to_string(w) + " x " + std::to_string(h) + " pixels, more than " +
           std::to_string(kMaxPictureSide) + " on a side";
  return {};
}

std::size_t TextureCache::releaseUnused() {
  return std::erase_if(textures_, [this](const auto& entry) {
    const auto& [file, texture] = entry;
    if (texture.use_count() > 1 || file.rfind("c_", 0) == 0) return false;
    renderer_.releasePicture(texture->path());
    return true;
  });
}

std::shared_ptr<const Texture> TextureCache::addImage(const std::string& file) {
  if (auto it = textures_.find(file); it != textures_.end()) return it->second;
  if (missing_.count(file)) return nullptr;
  std::string path = path_.resolve(file);
  int w = 0, h = 0;
  std::string why;
  if (!path.empty()) {
    why = checkImageHeader(path);
    if (why.empty()) why = renderer_.loadPicture(path);
    if (why.empty()) readImageSize(path, w, h);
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
