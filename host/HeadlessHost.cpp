#include "host/HeadlessHost.h"

#include <exception>

#include "engine/backends/null/FixedClock.h"
#include "engine/backends/sdl/OffscreenTarget.h"
#include "engine/backends/sdl/SdlAudio.h"
#include "engine/backends/sdl/SdlContext.h"
#include "engine/backends/sdl/SdlRenderer.h"
#include "host/StopSignals.h"
#include "host/script/ShotFile.h"

int runHeadless(GameSession::Config config, HostServices services, bool endsProcess) {
  eng::SdlContext sdl(eng::SdlContext::Mode::Offscreen);
  eng::OffscreenTarget target(config.options.windowWidth, config.options.windowHeight);
  auto renderer = std::make_unique<eng::SdlRenderer>(target.renderer());
  eng::SdlRenderer* draw = renderer.get();
  // Frames are drawn only for shots: a picture is decoded when a shot first draws it, and those of
  // one shot on the decoder's threads together.
  draw->textures().setDecoding(eng::SdlTextureStore::Decoding::WhenDrawn);

  eng::Backends backends;
  backends.renderer = std::move(renderer);
  // Nothing is heard, but every sound is decoded as the window decodes it, so a damaged one is reported.
  backends.audio = eng::SdlAudio::openMuted();
  eng::Audio* audio = backends.audio.get();
  backends.store = std::move(services.store);
  backends.application = std::move(services.application);

  eng::FixedClock clock;
  GameSession session(std::move(backends), std::move(config));
  if (services.listener) session.engine().log().addListener(services.listener);
  draw->onLateRefusal([&session](const std::string& path, const std::string& why) {
    session.engine().textures().refuseLate(path, why);
  });
  session.setFrameCapture([&session, &target, draw](const std::string& path, std::string& error) {
    draw->setDesignSize(session.engine().director().view().designResolutionSize());
    draw->preferNextFrame(session.engine().director());
    session.draw(*draw);
    return writeShot(target.renderer(), path, error);
  });
  StopSignals signals;
  try {
    session.start();
    while (session.step(clock.nextFrameDelta()))
      if (int signal = StopSignals::received()) session.interrupt(signal);
  } catch (const std::exception& e) {
    session.fail(std::string("the game stopped: ") + e.what());
  }
  if (endsProcess) eng::SdlAudio::leaveOpenAtExit(*audio);
  return session.finish();
}
