/*
 * Compares a path with the store's files by device and inode, which also recognises links to the
 * same file, and by canonical name, which works for files not yet created.
 */
#include "store/isStoreFile.h"

#include <sys/stat.h>

#include <system_error>

namespace fairyday {

bool isStoreFile(const std::filesystem::path& path, const std::filesystem::path& store) {
  struct stat file {};
  const bool exists = ::stat(path.c_str(), &file) == 0;
  std::error_code error;
  const std::filesystem::path name = std::filesystem::weakly_canonical(path, error);
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
    const std::filesystem::path candidate(store.string() + suffix);
    struct stat other {};
    if (exists && ::stat(candidate.c_str(), &other) == 0 && file.st_dev == other.st_dev &&
        file.st_ino == other.st_ino)
      return true;
    std::error_code otherError;
    const std::filesystem::path otherName = std::filesystem::weakly_canonical(candidate, otherError);
    // Both errors must be clear: a failed weakly_canonical returns an empty path, and two failures
    // would compare equal.
    if (!error && !otherError && name == otherName) return true;
  }
  return false;
}

}  // namespace fairyday
