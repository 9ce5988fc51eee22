#include "host/web/BrowserHost.h"

#include <SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <exception>

#include "engine/backends/null/FixedClock.h"
#include "engine/backends/sdl/SdlApplication.h"
#include "engine/backends/sdl/SdlAudio.h"
#include "engine/backends/sdl/SdlContext.h"
#include "engine/backends/sdl/SdlInput.h"
#include "engine/backends/sdl/SdlRenderer.h"
#include "engine/backends/sdl/SdlWindow.h"
#include "host/session/DeliverInput.h"
#include "host/web/CanvasShot.h"

namespace {

// A tab that was hidden, or a long stall, must not turn into one huge game step.
constexpr double kMaxFrameStep = 0.1;

// The page counts the frames run, keeps the cost of recent ones (milliseconds of work in the frame
// callback) for whoever measures them, and marks the first frame drawn.
// clang-format off
EM_JS(void, fairyday_note_frame, (double milliseconds, int first), {
  Module.fairydayFrames = (Module.fairydayFrames || 0) + 1;
  var times = Module.fairydayFrameTimes || (Module.fairydayFrameTimes = []);
  times.push(milliseconds);
  if (times.length > 1200) times.splice(0, times.length - 1200);
  if (first && typeof performance.mark == 'function') performance.mark('fairyday-first-frame');
});
// clang-format on

// Everything a frame uses lives here, on the heap: the frame callback outlives main's stack.
struct BrowserRun {
  BrowserRun(std::unique_ptr<Launch> l, bool fixed)
      : launch(std::move(l)),
        sdl(eng::SdlContext::Mode::Window),
        window("Fairy Day", launch->config.options.windowWidth, launch->config.options.windowHeight),
        fixedStep(fixed) {}

  std::unique_ptr<Launch> launch;
  eng::SdlContext sdl;
  eng::SdlWindow window;
  eng::SdlRenderer* draw = nullptr;
  std::unique_ptr<GameSession> session;
  eng::SdlInput input;
  bool fixedStep;
  eng::FixedClock fixedClock;
  bool drawnOnce = false;
  double last = 0;
};

BrowserRun* current = nullptr;

void drawFrame(BrowserRun& run) {
  eng::Director& director = run.session->engine().director();
  run.draw->setDesignSize(director.view().designResolutionSize());
  run.session->draw(*run.draw);
}

void end(BrowserRun& run) {
  emscripten_cancel_main_loop();
  const int status = endLaunch(*run.launch, run.session->finish());
  if (status != 0) std::fprintf(stderr, "fairyday: the game ended with status %d\n", status);
  // The objects stay: SDL's audio and the page's callbacks may still refer to them.
}

void frame(void* arg) {
  BrowserRun& run = *static_cast<BrowserRun*>(arg);
  GameSession& session = *run.session;
  const double started = emscripten_get_now();
  try {
    SDL_Event event;
    while (SDL_PollEvent(&event))
      if (auto e = run.input.translate(event, session.engine().director().view())) deliverInput(*e, session);
    double dt = run.fixedStep ? run.fixedClock.nextFrameDelta()
                              : std::clamp((started - run.last) / 1000.0, 0.0, kMaxFrameStep);
    run.last = started;
    if (!session.step(dt)) {
      end(run);
      fairyday_note_frame(emscripten_get_now() - started, 0);
      return;
    }
    drawFrame(run);
    SDL_RenderPresent(run.window.renderer());
  } catch (const std::exception& e) {
    session.fail(std::string("the game stopped: ") + e.what());
    end(run);
    return;
  }
  fairyday_note_frame(emscripten_get_now() - started, run.drawnOnce ? 0 : 1);
  run.drawnOnce = true;
}

}  // namespace

void runInBrowser(std::unique_ptr<Launch> launch, bool fixedStep) {
  auto run = std::make_unique<BrowserRun>(std::move(launch), fixedStep);
  GameSession::Config& config = run->launch->config;
  HostServices& services = run->launch->services;
  auto renderer = std::make_unique<eng::SdlRenderer>(run->window.renderer());
  run->draw = renderer.get();

  eng::Backends backends;
  backends.renderer = std::move(renderer);
  backends.audio = eng::SdlAudio::open();
  backends.store = std::move(services.store);
  // With stand-in cards, addresses open in a new tab (after the grown-up's question).
  if (services.application)
    backends.application = std::move(services.application);
  else if (config.options.adsMode() == HostOptions::Ads::Sim)
    backends.application = std::make_unique<eng::SdlApplication>();

  run->session = std::make_unique<GameSession>(std::move(backends), std::move(config));
  GameSession& session = *run->session;
  if (services.listener) session.engine().log().addListener(services.listener);
  session.engine().director().view().setFrameSize(run->window.size());
  BrowserRun* raw = run.get();
  session.setFrameCapture([raw](const std::string& path, std::string& error) {
    drawFrame(*raw);
    return writeCanvasShot(path, error);
  });

  current = run.release();
  try {
    session.start();
  } catch (const std::exception& e) {
    session.fail(std::string("the game stopped: ") + e.what());
    end(*current);
    return;
  }
  current->last = emscripten_get_now();
  // 0: at the browser's frame rate; false: return to main, which ends without ending the program.
  emscripten_set_main_loop_arg(frame, current, 0, false);
}

extern "C" EMSCRIPTEN_KEEPALIVE void fairyday_browser_back() {
  SDL_Event event{};
  event.type = SDL_KEYUP;
  event.key.type = SDL_KEYUP;
  event.key.state = SDL_RELEASED;
  event.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
  event.key.keysym.sym = SDLK_AC_BACK;
  SDL_PushEvent(&event);
}
