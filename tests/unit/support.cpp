// The test program stands in for an executable: it fixes the title's play mode and
// runs the real platform layer headless.
#include <gtest/gtest.h>

#include <cstdlib>

#include "game/play_mode.h"

extern const PlayMode g_titlePlayMode = MODE_VERSUS;

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_RENDER_DRIVER", "software", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  // No test may open a real dialog box and wait for a click.
  unsetenv("DISPLAY");
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
