#include "engine/assets/AssetPath.h"

#include <filesystem>

namespace eng {

std::string AssetPath::resolve(const std::string& file) const {
  // Asset names are plain file names; anything that could climb out of the folders is refused.
  if (file.empty() || file.find('/') != std::string::npos || file.find('\\') != std::string::npos ||
      file == "." || file == "..")
    return {};
  std::error_code ec;
  for (const auto& folder : folders_) {
    std::filesystem::path p = std::filesystem::path(folder) / file;
    if (std::filesystem::is_regular_file(p, ec)) return p.string();
  }
  return {};
}

}  // namespace eng
