// The one main of both benchmark programs: without a display they run headless, and the
// sound goes nowhere.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "bench_common.h"

int main(int argc, char** argv) {
  // Each benchmark picks its renderer itself.
  unsetenv("SDL_RENDER_DRIVER");
  if (!HaveDisplay()) setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
