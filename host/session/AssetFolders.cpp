/*
 * Lists the asset folders: the environment variable's colon-separated entries when it is set and
 * not empty, otherwise one folder beside the program's own.
 */
#include "host/session/AssetFolders.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

std::vector<std::string> assetFolders() {
  std::vector<std::string> out;
  if (const char* env = std::getenv("FAIRYDAY_ASSETS"); env && *env) {
    std::istringstream list(env);
    for (std::string folder; std::getline(list, folder, ':');)
      if (!folder.empty()) out.push_back(folder);
    return out;
  }
  std::filesystem::path base;
  if (char* p = SDL_GetBasePath()) {
    base = p;
    SDL_free(p);
  }
  // A base of /opt/game/bin/ gives /opt/game/assets; without a base it is ../assets.
  out.push_back((base / ".." / "assets").lexically_normal().string());
  return out;
}
