/*
 * Hands an address to the system after a prefix check; a refusal or a failed open is reported on
 * standard error and the caller hears nothing.
 */
#include "engine/backends/sdl/SdlApplication.h"

#include <SDL.h>

#include <cstdio>

namespace eng {

bool SdlApplication::isOpenable(const std::string& url) {
  for (const char* scheme : {"https://", "http://", "market://"})
    if (url.rfind(scheme, 0) == 0 && url.size() > std::char_traits<char>::length(scheme)) return true;
  return false;
}

void SdlApplication::openURL(const std::string& url) {
  if (!isOpenable(url)) {
    std::fprintf(stderr, "fairyday: not opening %s (not a web or store address)\n", url.c_str());
    return;
  }
  if (SDL_OpenURL(url.c_str()) != 0)
    std::fprintf(stderr, "fairyday: cannot open %s: %s\n", url.c_str(), SDL_GetError());
}

}  // namespace eng
