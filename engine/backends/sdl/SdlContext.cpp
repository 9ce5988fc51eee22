#include "engine/backends/sdl/SdlContext.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <stdexcept>
#include <string>

namespace eng {

namespace {
// SDL subsystems count their users, SDL_image does not: the last context shuts it down.
int liveContexts = 0;
}  // namespace

SdlContext::SdlContext(Mode mode) {
  if (mode == Mode::Offscreen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  // The engine has one touch: mouse and fingers are told apart by the host, never synthesised.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    throw std::runtime_error(std::string("cannot start SDL video: ") + SDL_GetError());
  if (TTF_Init() != 0) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    throw std::runtime_error(std::string("cannot start SDL_ttf: ") + TTF_GetError());
  }
  if (liveContexts++ == 0) IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
}

SdlContext::~SdlContext() {
  if (--liveContexts == 0) IMG_Quit();
  TTF_Quit();
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

}  // namespace eng
