#include "host/HeadlessHost.h"

#include <exception>

#include "engine/backends/null/FixedClock.h"
#include "engine/backends/null/SilentAudio.h"
#include "engine/backends/sdl/OffscreenTarget.h"
#include "engine/backends/sdl/SdlContext.h"
#include "engine/backends/sdl/SdlRenderer.h"

int runHeadless(GameSession::Config config, HostServices services) {
  eng::SdlContext sdl(eng::SdlContext::Mode::Offscreen);
  eng::OffscreenTarget target(config.options.windowWidth, config.options.windowHeight);
  auto renderer = std::make_unique<eng::SdlRenderer>(target.renderer());
  eng::SdlRenderer* draw = renderer.get();

  eng::Backends backends;
  backends.renderer = std::move(renderer);
  backends.audio = std::make_unique<eng::SilentAudio>();
  backends.store = std::move(services.store);
  backends.application = std::move(services.application);

  eng::FixedClock clock;
  GameSession session(std::move(backends), std::move(config));
  if (services.listener) session.engine().log().addListener(services.listener);
  session.setFrameCapture([&session, draw](const std::string& path, std::string& error) {
    draw->setDesignSize(session.engine().director().view().designResolutionSize());
    session.draw(*draw);
    return draw->savePng(path, error);
  });
  try {
    session.start();
    while (session.step(clock.nextFrameDelta())) {
    }
  } catch (const std::exception& e) {
    session.fail(std::string("the game stopped: ") + e.what());
  }
  return session.finish();
}
