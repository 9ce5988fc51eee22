/*
 * Builds the default database path from the environment, falling back to the user's password entry
 * for the home folder; it creates nothing on disk.
 */
#include "store/DefaultStorePath.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "store/StoreError.h"

namespace fairyday {

namespace {

std::filesystem::path homeFolder() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  // The entry's strings live in this buffer, so pw_dir must be copied into the returned path
  // before it goes.
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  // A user without an entry also returns 0, but leaves found null.
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir &&
      *found->pw_dir) {
    return found->pw_dir;
  }
  throw StoreError("cannot find the default store: neither XDG_DATA_HOME nor HOME is set");
}

}  // namespace

std::filesystem::path defaultStorePath() {
  std::filesystem::path data;
  // A relative XDG_DATA_HOME is invalid and ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') {
    data = xdg;
  } else {
    data = homeFolder() / ".local" / "share";
  }
  return data / "fairyday" / "progress.db";
}

}  // namespace fairyday
