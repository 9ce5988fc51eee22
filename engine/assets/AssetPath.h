#pragma once

#include <string>
#include <vector>

namespace eng {

// The asset search path: file names are looked up in each folder in turn.
class AssetPath {
 public:
  void addFolder(std::string folder) { folders_.push_back(std::move(folder)); }
  const std::vector<std::string>& folders() const { return folders_; }
  // The full path of the first readable match, or "" when no folder has it. Names with a path
  // separator or ".." never leave the search folders.
  std::string resolve(const std::string& file) const;

 private:
  std::vector<std::string> folders_;
};

}  // namespace eng
