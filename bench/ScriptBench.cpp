#include <benchmark/benchmark.h>

#include "host/script/ScriptCommand.h"
#include "host/script/ScriptPlayer.h"

namespace {

// One drag of many moves along a polyline of many points: the expansion takes time in proportion to
// moves plus points.
void BM_ExpandDrag(benchmark::State& state) {
  ScriptCommand drag;
  drag.kind = ScriptCommand::Kind::Drag;
  drag.duration = 10;
  drag.moves = 100000;
  for (int i = 0; i < state.range(0); ++i) drag.points.push_back({double(i % 640), double(i % 1096)});
  for (auto _ : state) benchmark::DoNotOptimize(ScriptPlayer::expand({drag}).size());
  state.counters["points"] = double(state.range(0));
}
BENCHMARK(BM_ExpandDrag)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
