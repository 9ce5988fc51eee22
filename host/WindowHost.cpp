#include "host/WindowHost.h"

#include <SDL.h>

#include <algorithm>
#include <exception>

#include "engine/backends/sdl/LateAudio.h"
#include "engine/backends/sdl/SdlApplication.h"
#include "engine/backends/sdl/SdlAudio.h"
#include "engine/backends/sdl/SdlContext.h"
#include "engine/backends/sdl/SdlInput.h"
#include "engine/backends/sdl/SdlRenderer.h"
#include "engine/backends/sdl/SdlWindow.h"
#include "host/QuietAlsa.h"
#include "host/StopSignals.h"
#include "host/script/ShotFile.h"
#include "host/session/DeliverInput.h"

namespace {

// A long stall (a debugger, a dragged window) must not turn into one huge game step.
constexpr double kMaxFrameStep = 0.1;

}  // namespace

int runWindow(GameSession::Config config, HostServices services, bool endsProcess) {
  eng::SdlContext sdl(eng::SdlContext::Mode::Window);
  // The sound device opens while the window and its renderer are made: a sound server that is slow
  // to answer (or absent) does not hold up the first frame.
  quietAlsa();
  auto sound = std::make_unique<eng::LateAudio>([] { return eng::SdlAudio::open(); });
  eng::LateAudio* audio = sound.get();
  // The renderer (tens of milliseconds of GL set-up) is made once the first screen is built, while
  // the decoder's threads decode what its first frame draws; the rest follows after that frame.
  eng::SdlWindow window("Fairy Day", config.options.windowWidth, config.options.windowHeight, false);
  auto renderer = std::make_unique<eng::SdlRenderer>(nullptr);
  eng::SdlRenderer* draw = renderer.get();
  draw->textures().setDecoding(eng::SdlTextureStore::Decoding::Ahead);
  draw->textures().decoder().holdBack(true);
  auto makeRenderer = [&] {
    window.makeRenderer();
    draw->attach(window.renderer());
  };

  eng::Backends backends;
  backends.renderer = std::move(renderer);
  backends.audio = std::move(sound);
  backends.store = std::move(services.store);
  // With stand-in cards, addresses open (after the grown-up's question); --ads log only records them.
  bool sim = config.options.adsMode() == HostOptions::Ads::Sim;
  if (services.application)
    backends.application = std::move(services.application);
  else if (sim)
    backends.application = std::make_unique<eng::SdlApplication>();

  GameSession session(std::move(backends), std::move(config));
  if (services.listener) session.engine().log().addListener(services.listener);
  draw->onLateRefusal([&session](const std::string& path, const std::string& why) {
    session.engine().textures().refuseLate(path, why);
  });
  audio->onLateRefusal([&session](const std::string& path, const std::string& why) {
    session.engine().audio().refuseLate(path, why);
  });
  eng::Director& director = session.engine().director();
  director.view().setFrameSize(window.size());
  auto drawFrame = [&] {
    draw->setDesignSize(director.view().designResolutionSize());
    session.draw(*draw);
  };
  session.setFrameCapture([&](const std::string& path, std::string& error) {
    makeRenderer();
    drawFrame();
    return writeShot(window.renderer(), path, error);
  });

  eng::SdlInput input;
  StopSignals signals;
  try {
    session.start();
    // The first screen is built in a frame of no time, before the renderer exists.
    bool running = session.step(0);
    draw->preferNextFrame(director);
    makeRenderer();
    bool presented = false;
    const double ticks = double(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    for (;;) {
      SDL_Event event;
      while (SDL_PollEvent(&event))
        if (auto e = input.translate(event, director.view())) deliverInput(*e, session);
      Uint64 now = SDL_GetPerformanceCounter();
      double dt = std::clamp(double(now - last) / ticks, 0.0, kMaxFrameStep);
      last = now;
      if (int signal = StopSignals::received()) session.interrupt(signal);
      audio->poll();
      if (!running || !session.step(dt)) break;
      drawFrame();
      window.present();
      if (!presented) draw->textures().decoder().holdBack(false);
      presented = true;
      // Without vsync (some X servers) wait out the rest of the frame interval.
      double spent = double(SDL_GetPerformanceCounter() - now) / ticks;
      double wait = director.animationInterval() - spent;
      if (wait > 0.001) SDL_Delay(static_cast<Uint32>(wait * 1000));
    }
  } catch (const std::exception& e) {
    session.fail(std::string("the game stopped: ") + e.what());
  }
  if (endsProcess) eng::SdlAudio::leaveOpenAtExit(*audio);
  return session.finish();
}
