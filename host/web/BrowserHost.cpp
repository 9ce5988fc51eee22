#include "host/web/BrowserHost.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <exception>

#include "engine/backends/null/FixedClock.h"
#include "engine/backends/sdl/SdlAudio.h"
#include "engine/backends/sdl/SdlContext.h"
#include "engine/backends/sdl/SdlInput.h"
#include "engine/backends/sdl/SdlRenderer.h"
#include "engine/backends/sdl/SdlWindow.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "host/session/DeliverInput.h"
#include "host/web/CanvasShot.h"
#include "host/web/LateMusic.h"
#include "host/web/PageRules.h"
#include "host/web/WebApplication.h"

namespace {

// A tab that was hidden, or a long stall, must not turn into one huge game step.
constexpr double kMaxFrameStep = 0.1;

// The page counts the frames run, keeps the cost of recent ones (milliseconds of work in the frame
// callback) for whoever measures them, and marks the first frame drawn (the splash gives way to it).
// clang-format off
EM_JS(void, fairyday_note_frame, (double milliseconds, int first), {
  Module.fairydayFrames = (Module.fairydayFrames || 0) + 1;
  var times = Module.fairydayFrameTimes || (Module.fairydayFrameTimes = []);
  times.push(milliseconds);
  if (times.length > 1200) times.splice(0, times.length - 1200);
  if (first && typeof performance.mark == 'function') performance.mark('fairyday-first-frame');
  if (first && Module.fairydayOnFirstFrame) Module.fairydayOnFirstFrame();
});

// How many parts of the asset pack are in /assets (the page brings all but Home's while the game starts).
EM_JS(int, fairyday_pack_parts, (void), { return Module.fairydayPackParts || 4; });
// The game is ready to start: the page shows its "Tap to play".
EM_JS(void, fairyday_note_ready, (void), { if (Module.fairydayOnReady) Module.fairydayOnReady(); });
// The page's "Tap to play" was tapped: the game may start.
EM_JS(int, fairyday_may_start, (void), { return Module.fairydayStarted ? 1 : 0; });
// Whether the page holds the game (the phone is turned sideways).
EM_JS(int, fairyday_page_holds, (void), { return Module.fairydayHeld ? 1 : 0; });
// The page shows that the game waits for a part of the pack (0: no longer).
EM_JS(void, fairyday_note_waiting, (int part), { if (Module.fairydayOnWaiting) Module.fairydayOnWaiting(part); });
// The run is over: the page shows its end screen.
EM_JS(void, fairyday_note_end, (int status), { if (Module.fairydayOnEnd) Module.fairydayOnEnd(status); });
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
  LateMusic* music = nullptr;
  std::unique_ptr<GameSession> session;
  eng::SdlInput input;
  bool fixedStep;
  eng::FixedClock fixedClock;
  bool started = false;  // the session started (after the page's "Tap to play")
  bool drawnOnce = false;
  double last = 0;
  bool hidden = false;   // the tab, as SDL last said
  bool held = false;     // hidden or held by the page
  bool waiting = false;  // a scene change waits for a part of the pack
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
  fairyday_note_end(status);
  // The objects stay: SDL's audio and the page's callbacks may still refer to them.
}

// One backing-store pixel per device pixel (within backingSize's bound), followed on every frame so a
// turned phone, a resized window or a zoom is sharp at once; touches stay normalised to the canvas's box.
void fitBackingStore(BrowserRun& run) {
  double cssWidth = 0, cssHeight = 0;
  if (emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight) != EMSCRIPTEN_RESULT_SUCCESS) return;
  eng::View& view = run.session->engine().director().view();
  const BackingSize want =
      backingSize({cssWidth, cssHeight}, emscripten_get_device_pixel_ratio(), view.designResolutionSize());
  int width = 0, height = 0;
  SDL_GetWindowSize(run.window.window(), &width, &height);
  if (width == want.width && height == want.height) return;
  SDL_SetWindowSize(run.window.window(), want.width, want.height);
  view.setFrameSize(run.window.size());
}

// Hidden (SDL's window events) or held by the page: either pauses the game.
void syncHeld(BrowserRun& run) {
  const bool held = run.hidden || fairyday_page_holds() != 0;
  if (held == run.held) return;
  run.held = held;
  run.session->setBackground(held);
}

// Plays an event of SDL's; while a scene change waits for the pack, touches and the back key are dropped
// (the screen they were meant for is on its way out).
void deliver(BrowserRun& run, const eng::InputEvent& e) {
  using K = eng::InputEvent::Kind;
  if (e.kind == K::Background || e.kind == K::Foreground) {
    run.hidden = e.kind == K::Background;
    syncHeld(run);
    return;
  }
  if (run.waiting && e.kind != K::Resized && e.kind != K::Quit) return;
  deliverInput(e, *run.session);
}

// A scene change asked for before the part of the pack its screen leads to is in waits for it: the new
// screen would otherwise find its pictures missing for good. Home's first frame never waits.
bool waitsForPack(BrowserRun& run) {
  eng::Director& director = run.session->engine().director();
  const eng::Scene* running = director.runningScene();
  int needed = 0;
  if (running && director.hasPendingRequests()) {
    needed = packPartsToLeave(running->name());
    if (fairyday_pack_parts() >= needed) needed = 0;
  }
  if ((needed != 0) != run.waiting) fairyday_note_waiting(needed);
  run.waiting = needed != 0;
  return run.waiting;
}

// The session starts once the page's "Tap to play" is tapped: that tap lets the page keep its history
// entries and play sound, so the first screen already has both.
bool startWhenTapped(BrowserRun& run) {
  if (run.started) return true;
  if (!fairyday_may_start()) return false;
  run.started = true;
  run.last = emscripten_get_now();
  run.session->start();
  return true;
}

void frame(void* arg) {
  BrowserRun& run = *static_cast<BrowserRun*>(arg);
  GameSession& session = *run.session;
  const double started = emscripten_get_now();
  try {
    if (!startWhenTapped(run)) {
      // Nothing of the game's is delivered before it starts.
      SDL_Event ignored;
      while (SDL_PollEvent(&ignored)) {
      }
      return;
    }
    run.music->poll();
    SDL_Event event;
    while (SDL_PollEvent(&event))
      if (auto e = run.input.translate(event, session.engine().director().view())) deliver(run, *e);
    syncHeld(run);
    fitBackingStore(run);
    double dt = run.fixedStep ? run.fixedClock.nextFrameDelta()
                              : std::clamp((started - run.last) / 1000.0, 0.0, kMaxFrameStep);
    run.last = started;
    if (waitsForPack(run)) {
      drawFrame(run);
      SDL_RenderPresent(run.window.renderer());
      fairyday_note_frame(emscripten_get_now() - started, 0);
      return;
    }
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
  auto music = std::make_unique<LateMusic>(eng::SdlAudio::open());
  run->music = music.get();
  backends.audio = std::move(music);
  backends.store = std::move(services.store);
  // Addresses open in a new tab (with stand-in cards after the grown-up's question).
  if (services.application)
    backends.application = std::move(services.application);
  else
    backends.application = std::make_unique<WebApplication>();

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
  // 0: at the browser's frame rate; false: return to main, which ends without ending the program.
  emscripten_set_main_loop_arg(frame, current, 0, false);
  fairyday_note_ready();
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
