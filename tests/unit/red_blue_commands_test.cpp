// Whose keys red's and blue's command detectors read: a player's always, a computer's
// only for blue. Keys reach a computer's block when the devices step it, as in the
// demonstration round.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "fighters/blue_fighter.h"
#include "fighters/red_fighter.h"
#include "input/joystick.h"
#include "replay.h"

namespace {

// Player 1, a human or a computer, holds `frames` down one frame after another; a
// computer's block is stepped here, since the duel leaves it to its opponent logic.
template <class F>
F& PlayerOneHolds(replay::Duel<F, F>& duel, bool computer,
                  const std::vector<std::vector<int>>& frames) {
  F& f = duel.p1;
  for (const std::vector<int>& held : frames) {
    for (int i = 0; i < INPUT_COUNT; ++i) {
      const bool down = std::find(held.begin(), held.end(), i) != held.end();
      if (computer) f.keys[i] = StepKey(f.keys[i], down);
      duel.controls.Set(0, {i}, down);
    }
    duel.Step();
  }
  return f;
}

// Down, Down, C jumps for a player; for a computer red the C only raises a guard.
TEST(RedCommands, AComputerRedDetectsNoCommand) {
  for (bool computer : {false, true}) {
    SCOPED_TRACE(computer ? "computer" : "human");
    replay::Duel<RedFighter, RedFighter> duel(computer, false);
    const RedFighter& red = PlayerOneHolds(
        duel, computer, {{INPUT_DOWN}, {}, {INPUT_DOWN}, {}, {INPUT_C}});
    EXPECT_EQ(red.state, computer ? STATE_GUARD : STATE_SPECIAL);
  }
}

// Down, Down, B takes the jyo stance, for a computer blue as for a player.
TEST(BlueCommands, AComputerBlueDetectsCommandsInItsOwnBlock) {
  for (bool computer : {false, true}) {
    SCOPED_TRACE(computer ? "computer" : "human");
    replay::Duel<BlueFighter, BlueFighter> duel(computer, false);
    const BlueFighter& blue =
        PlayerOneHolds(duel, computer, {{INPUT_DOWN}, {}, {INPUT_DOWN}, {INPUT_B}});
    EXPECT_EQ(blue.state, STATE_SPECIAL);
    EXPECT_EQ(blue.substate, BLUE_JYO);
  }
}

}  // namespace
