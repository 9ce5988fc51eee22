#pragma once

#include <filesystem>

namespace fairyday {

// Whether `path` is the store at `store` or one of the files SQLite keeps beside it (-wal, -shm,
// -journal): the same file (device and inode), or the same name in the same folder for one that
// does not exist yet. Nothing else may ever write there.
bool isStoreFile(const std::filesystem::path& path, const std::filesystem::path& store);

}  // namespace fairyday
