#include "host/monkey/MonkeyRun.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <memory>

#include "engine/Engine.h"
#include "engine/backends/null/MemoryStore.h"
#include "engine/scene/Scene.h"
#include "host/StopSignals.h"
#include "host/monkey/CheckingRenderer.h"
#include "host/monkey/ForwardingStore.h"
#include "host/monkey/Invariants.h"
#include "host/monkey/MonkeyInput.h"
#include "host/session/DeliverInput.h"
#include "host/session/GameSession.h"
#include "shell/SceneRegistry.h"

#if defined(__SANITIZE_ADDRESS__)
#define FAIRYDAY_MONKEY_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FAIRYDAY_MONKEY_SANITIZED 1
#endif
#endif
#ifdef FAIRYDAY_MONKEY_SANITIZED
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr double kDue = 1e-9;

// What a sanitizer report names: the event the run was in when it stopped.
char gCurrentEvent[256] = "before the first event";

void noteEvent(long long number, const std::string& what, const std::string& screen) {
  std::snprintf(gCurrentEvent, sizeof gCurrentEvent, "event %lld (%s on %s)", number, what.c_str(),
                screen.c_str());
}

#ifdef FAIRYDAY_MONKEY_SANITIZED
void onSanitizerReport() {
  std::fprintf(stderr, "fairyday: monkey: stopped by the sanitizer at %s\n", gCurrentEvent);
}
#endif

std::string screenOf(GameSession& session) {
  eng::Scene* s = session.engine().director().runningScene();
  return s ? s->name() : std::string("no screen");
}

}  // namespace

int runMonkey(const HostOptions& options, const std::vector<std::string>& assetFolders) {
#ifdef FAIRYDAY_MONKEY_SANITIZED
  __sanitizer_set_death_callback(onSanitizerReport);
#endif
  const auto wallStart = std::chrono::steady_clock::now();
  const std::uint32_t seed = options.seed.value_or(1);
  const long long total = options.monkeyEvents;
  eng::MemoryStore store;
  Invariants invariants(store);
  MonkeyInput input(seed);
  StopSignals signals;
  long long sent = 0;
  int launches = 0;
  double gameTime = 0;
  auto broke = [&](const std::string& what) {
    std::fprintf(stderr, "fairyday: monkey: %s: invariant broken: %s\n", gCurrentEvent, what.c_str());
    return 1;
  };

  while (sent < total) {
    ++launches;
    eng::Backends backends;
    auto renderer = std::make_unique<CheckingRenderer>();
    CheckingRenderer* checker = renderer.get();
    backends.renderer = std::move(renderer);
    backends.store = std::make_unique<ForwardingStore>(store);
    GameSession::Config config;
    config.options = options;
    config.options.headless = true;
    config.options.ads = HostOptions::Ads::Log;
    config.options.seed = seed + static_cast<std::uint32_t>(launches - 1);
    config.assetFolders = assetFolders;
    GameSession session(std::move(backends), std::move(config));
    checker->watch(&session.engine());
    invariants.watch(session.engine());
    MonkeyEvent event;
    std::size_t next = 0;
    double start = 0;
    bool inEvent = false;
    try {
      session.start();
      for (;;) {
        if (int signal = StopSignals::received()) {
          std::fprintf(stderr, "fairyday: monkey: stopped by signal %d after %lld events\n", signal, sent);
          return 128 + signal;
        }
        if (!inEvent) {
          if (sent >= total) break;
          event = input.next(session.engine().director().runningScene(), session.clock());
          noteEvent(++sent, event.what, screenOf(session));
          start = session.clock();
          next = 0;
          inEvent = true;
        }
        while (next < event.steps.size() && start + event.steps[next].at <= session.clock() + kDue)
          deliverFinger(event.steps[next++], session);
        bool alive = session.step(kFrame);
        if (std::string bad = invariants.checkFrame(session.engine()); !bad.empty()) return broke(bad);
        if (next >= event.steps.size() && session.clock() + kDue >= start + event.length) {
          inEvent = false;
          if (std::string bad = invariants.checkTree(session.engine()); !bad.empty()) return broke(bad);
          session.draw(*checker);
          if (!checker->problem().empty()) return broke("drawing: " + checker->problem());
        }
        if (!alive) break;
      }
    } catch (const std::exception& e) {
      return broke(std::string("the game stopped: ") + e.what());
    }
    gameTime += session.clock();
    if (session.finish() != 0) return broke("the launch ended with a failure");
    if (std::string bad = invariants.checkFrame(session.engine()); !bad.empty()) return broke(bad);
  }

  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  std::string screens;
  int reached = 0;
  for (const auto& name : sceneNames()) {
    auto it = invariants.visits().find(name);
    long long n = it == invariants.visits().end() ? 0 : it->second;
    reached += n > 0;
    screens += " " + name + " " + std::to_string(n);
  }
  std::printf(
      "monkey: seed %u, %lld events, %d launches, game time %.1f s (%.1f s of wall time), deepest stack %zu, "
      "screens visited %d of %zu:%s\n",
      seed, sent, launches, gameTime, wall, invariants.deepest(), reached, sceneNames().size(),
      screens.c_str());
  return 0;
}
