/*
 * Gives fuzz targets one folder per process for their input files, created on first use and
 * emptied on request.
 */
#include "FuzzFiles.h"

#include <unistd.h>

#include <fstream>

namespace test {

const std::filesystem::path& fuzzFolder() {
  static const std::filesystem::path folder = [] {
    // The process id keeps fuzzers running side by side out of each other's files.
    std::filesystem::path p =
        std::filesystem::temp_directory_path() / ("fairyday-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(p);
    return p;
  }();
  return folder;
}

std::filesystem::path writeFuzzFile(const std::string& name, const std::uint8_t* data, std::size_t size) {
  std::filesystem::path p = fuzzFolder() / name;
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  return p;
}

// Removes the entries but not the folder, which fuzzFolder() creates only once per process.
void clearFuzzFolder() {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(fuzzFolder(), ec))
    std::filesystem::remove_all(entry.path(), ec);
}

}  // namespace test
