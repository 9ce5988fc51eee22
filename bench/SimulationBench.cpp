// Headless simulation speed and scene creation cost, without drawing.

#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "shell/AppDelegate.h"
#include "shell/SceneRegistry.h"

namespace {

struct Game {
  eng::Engine engine;
  // The engine is installed before any scene is made, because start-up code reaches it through
  // eng::engine(). Log history is off so that long runs don't pile up lines.
  Game() {
    engine.install();
    engine.assetPath().addFolder(FAIRYDAY_ASSET_DIR);
    engine.log().setKeepHistory(false);
  }
};

// Game seconds simulated per iteration: one minute of the animated Home screen.
void BM_HomeMinute(benchmark::State& state) {
  Game g;
  AppDelegate app;
  app.applicationDidFinishLaunching();
  for (auto _ : state) {
    // 3600 steps of 1/60 s make the 60 game seconds counted below. Each iteration carries on with
    // the same running scene.
    for (int i = 0; i < 3600; ++i) g.engine.director().mainLoop(1.0 / 60);
  }
  // The rate divides by measured time: 60 game seconds simulated in 0.5 s read as 120.
  state.counters["game_s_per_wall_s"] =
      benchmark::Counter(60.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HomeMinute)->Unit(benchmark::kMillisecond);

void BM_CreateScene(benchmark::State& state, const char* name) {
  Game g;
  for (auto _ : state) {
    // The scene dies at the end of each pass, so its destruction is timed too.
    auto scene = createSceneByName(name);
    benchmark::DoNotOptimize(scene.get());
  }
}
BENCHMARK_CAPTURE(BM_CreateScene, home, "Scene_Home")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_CreateScene, selection, "Scene_Selection")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_CreateScene, loading, "Scene_Loading")->Unit(benchmark::kMicrosecond);

}  // namespace
