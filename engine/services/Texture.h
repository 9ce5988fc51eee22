#pragma once

#include <string>

#include "engine/core/Size.h"

namespace eng {

// A picture file known to the engine: its name, where it was found and its pixel size.
// Backends keep their own decoded copy keyed by `path`.
class Texture {
 public:
  Texture(std::string file, std::string path, int width, int height)
      : file_(std::move(file)), path_(std::move(path)), width_(width), height_(height) {}

  const std::string& file() const { return file_; }
  const std::string& path() const { return path_; }
  int width() const { return width_; }
  int height() const { return height_; }
  Size contentSize() const { return {double(width_), double(height_)}; }

 private:
  std::string file_;
  std::string path_;
  int width_;
  int height_;
};

}  // namespace eng
