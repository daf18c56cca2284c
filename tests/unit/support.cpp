// The test program stands in for an executable: it fixes the title's play mode and
// runs the real platform layer headless.
#include <gtest/gtest.h>

#include <cstdlib>

#include "game/play_mode.h"

extern const PlayMode g_titlePlayMode = MODE_VERSUS;

int main(int argc, char** argv) {
  if (const char* display = std::getenv("ZENDRY_RENDER_DISPLAY")) {
    // The drawing tests run again through what a player gets: the default renderer on
    // the X server named here (tests/e2e/render_default.sh starts one).
    setenv("DISPLAY", display, 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    unsetenv("SDL_RENDER_DRIVER");
  } else {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    // No test may open a real dialog box and wait for a click.
    unsetenv("DISPLAY");
  }
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
