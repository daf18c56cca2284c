// The long soak: the whole game left alone on its title, so that demonstration rounds
// between random computer characters follow each other, with every frame updated and
// every drawEvery-th drawn (no frame pace). Resident memory is printed at the start
// and the end; the run fails when it grew by more than the allowance, or when no
// demonstration came. Run it in a sanitizer build to have every frame checked.
//
// Under AddressSanitizer the quarantine of freed memory (256 MiB by default) fills in
// the first demonstrations; ASAN_OPTIONS=quarantine_size_mb=32 shortens that.
//
//   soak [frames (default 1000000)] [drawEvery (default 100)] [allowed growth in MiB (default 8)]
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>

#include "game/game.h"
#include "game/play_mode.h"
#include "replay.h"

extern const PlayMode g_titlePlayMode = MODE_VERSUS;

namespace {

// Resident set size in KiB, from the kernel's own count.
long ResidentKiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  }
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_RENDER_DRIVER", "software", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  unsetenv("DISPLAY");
  long frames = argc > 1 ? std::atol(argv[1]) : 1000000;
  int drawEvery = argc > 2 ? std::atoi(argv[2]) : 100;
  long allowedKiB = (argc > 3 ? std::atol(argv[3]) : 8) * 1024;

  replay::GameRun run(1);
  if (!run.started) {
    std::printf("FAIL: the game did not start\n");
    return 1;
  }
  run.drawEvery = drawEvery;
  // Memory is measured from the first demonstration's set-up after a fifth of the run,
  // once every picture, sound, tune and a match's frames are in and the sanitizer's
  // quarantine of freed memory has filled.
  int demos = 0;
  long startKiB = -1;
  long startFrame = 0;
  std::set<std::pair<int, int>> pairings;
  bool wasDemoFight = false;
  for (long i = 0; i < frames; ++i) {
    run.Step();
    bool demoFight = g_game.demo && g_game.scene == SCENE_FIGHT;
    if (demoFight && !wasDemoFight) {
      ++demos;
      pairings.insert({g_game.character[0], g_game.character[1]});
      if (startKiB < 0 && i >= frames / 5) {
        startKiB = ResidentKiB();
        startFrame = i;
        std::printf("start: frame %ld, resident %ld KiB\n", i, startKiB);
      }
    }
    wasDemoFight = demoFight;
    if (frames >= 10 && (i + 1) % (frames / 10) == 0) {
      std::printf("frame %ld: resident %ld KiB, %d demonstrations\n", i + 1, ResidentKiB(), demos);
      std::fflush(stdout);
    }
  }
  long endKiB = ResidentKiB();
  std::printf("end: frame %ld, resident %ld KiB (%+ld KiB since frame %ld), %d demonstrations, "
              "%zu pairings of characters\n",
              frames, endKiB, endKiB - startKiB, startFrame, demos, pairings.size());
  if (demos < 2 || startKiB < 0) {
    std::printf("FAIL: fewer than two demonstrations\n");
    return 1;
  }
  if (endKiB - startKiB > allowedKiB) {
    std::printf("FAIL: resident memory grew by more than %ld KiB\n", allowedKiB);
    return 1;
  }
  return 0;
}
