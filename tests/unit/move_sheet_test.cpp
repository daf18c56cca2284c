// Every special move entered as a player enters it, then drawn frame by frame with the
// generated art into one contact sheet (build/move_sheet.png) for a person to look at:
// one row per move, eight moments of the move from its first call to its last.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "fighter/hit_effects.h"
#include "fighters/blue_fighter.h"
#include "fighters/green_fighter.h"
#include "fighters/pink_fighter.h"
#include "fighters/red_fighter.h"
#include "fighters/yellow_fighter.h"
#include "graphics/graphics.h"
#include "picture_making.h"
#include "platform/graphics_device.h"
#include "replay.h"

namespace {

// The characters as the loading of fighter frames numbers them.
enum Character { RED = 1, BLUE, GREEN, YELLOW, PINK };

// Player 1's controls, frame by frame: forward is right, back is left.
constexpr int D = INPUT_DOWN;
constexpr int U = INPUT_UP;
constexpr int F = INPUT_RIGHT;
constexpr int K = INPUT_LEFT;  // back
constexpr int A = INPUT_A;
constexpr int B = INPUT_B;
constexpr int C = INPUT_C;

using Script = std::vector<std::vector<int>>;

Script Repeat(std::vector<int> controls, int frames) { return Script(frames, controls); }

Script Join(std::initializer_list<Script> parts) {
  Script all;
  for (const Script& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

struct MoveCase {
  const char* name;
  int character;
  int substate;
  bool super;  // needs a meat of stock
  Script script;
};

const std::vector<MoveCase>& Moves() {
  static const std::vector<MoveCase> moves = {
      {"red jump", RED, RED_JUMP, false, {{D}, {}, {D, C}}},
      {"red rush", RED, RED_RUSH, false, {{D, K, B}}},
      {"red spin", RED, RED_SPIN, false, {{D}, {D}, {D, F}, {B}}},
      {"red orosi", RED, RED_OROSI, false, Join({Repeat({D}, 53), {{}, {U}, {B}}})},
      // The second forward waits out the double tap, which would dash.
      {"red combo", RED, RED_COMBO, true,
       Join({{{D}, {D}, {F}, {}, {D}}, Repeat({}, 10), {{F}, {B}}})},
      {"blue lunge", BLUE, BLUE_LUNGE, false, {{D}, {F}, {B}}},
      {"blue rapid jab", BLUE, BLUE_RAPID_JAB, false, {{D}, {D}, {D, F}, {D, F, A}}},
      {"blue jyo", BLUE, BLUE_JYO, false, {{D}, {}, {D}, {B}}},
      {"blue yoga", BLUE, BLUE_YOGA, false, {{D}, {F}, {C}}},
      {"green low straight", GREEN, GREEN_LOW_STRAIGHT, false, {{D}, {F}, {B}}},
      {"green high straight", GREEN, GREEN_HIGH_STRAIGHT, false, {{D}, {K}, {B}}},
      {"green fjab", GREEN, GREEN_FJAB, false, {{D}, {F}, {A}}},
      {"green tornado", GREEN, GREEN_TORNADO, true, {{D}, {}, {D}, {B}}},
      {"green push", GREEN, GREEN_PUSH, false, {{D}, {F}, {C}}},
      {"yellow rapid straight", YELLOW, YELLOW_RAPID_STRAIGHT, false,
       {{D}, {D}, {D, F}, {B}}},
      {"yellow double", YELLOW, YELLOW_DOUBLE, false, {{D}, {K}, {B}}},
      {"yellow turn", YELLOW, YELLOW_TURN, false, Join({Repeat({K}, 23), {{}, {F}, {B}}})},
      {"yellow kyouda", YELLOW, YELLOW_KYOUDA, true, {{D}, {}, {D}, {B}}},
      {"yellow moudash", YELLOW, YELLOW_MOUDASH, false, {{F}, {F}, {F, C}}},
      {"pink regent", PINK, PINK_REGENT, false, {{D}, {F}, {A}}},
      {"pink rocket", PINK, PINK_ROCKET, false, {{D}, {F}, {B}}},
      {"pink mist", PINK, PINK_MIST, false, {{D}, {K}, {A}}},
      {"pink car", PINK, PINK_CAR_SUPER, true, {{F}, {D}, {K}, {B}}},
      {"pink megane", PINK, PINK_MEGANE, false, {{D}, {}, {D}, {C}}},
  };
  return moves;
}

constexpr int CELLS = 8;
// Each cell shows the ring's floor band, where the fighters stand, at half size.
constexpr int SHRINK = 2;
constexpr int BAND_TOP = 160;
constexpr int CELL_W = SCREEN_WIDTH / SHRINK;
constexpr int CELL_H = (SCREEN_HEIGHT - BAND_TOP) / SHRINK;

struct MoveRun {
  bool started = false;
  int calls = 0;  // calls of the move until the fighter left STATE_SPECIAL
};

// Enters the move's command against a red opponent across the ring, then runs the
// move; with `shots` it draws the calls listed there into the sheet's row.
template <class P1>
MoveRun RunMove(const MoveCase& m, const std::vector<int>& shots, testpics::Pixels* sheet, int row) {
  MoveRun run;
  replay::Duel<P1, RedFighter> duel;
  duel.p1.stock = m.super ? 1 : 0;
  for (const std::vector<int>& frame : m.script) {
    duel.controls.ReleaseAll(0);
    for (int c : frame) duel.controls.down[0][c] = true;
    duel.Step();
  }
  duel.controls.ReleaseAll(0);
  run.started = duel.p1.state == STATE_SPECIAL && duel.p1.substate == m.substate;
  if (!run.started) return run;
  std::size_t next = 0;
  for (int call = 1; call <= 400; ++call) {
    if (call > 1) duel.Step();
    if (next < shots.size() && shots[next] == call) {
      EXPECT_TRUE(g_graphics.BeginFrame());
      (*g_graphics.sprite)
          .Draw(g_graphics.background.texture, nullptr, nullptr, nullptr, 0.0f, nullptr, 0xFFFFFFFF);
      duel.p2.Draw();
      duel.p1.Draw();
      duel.p1.boxes.Draw();
      g_effects.Draw();
      g_graphics.EndFrame();
      const testpics::Pixels screen = platform::ReadBackBuffer(g_graphics.device);
      const int width = CELL_W * CELLS;
      // A short move shows one call in several cells.
      for (; next < shots.size() && shots[next] == call; ++next) {
        for (int y = 0; y < CELL_H; ++y) {
          for (int x = 0; x < CELL_W; ++x) {
            (*sheet)[static_cast<std::size_t>(row * CELL_H + y) * width + next * CELL_W + x] =
                screen[static_cast<std::size_t>(BAND_TOP + y * SHRINK) * SCREEN_WIDTH + x * SHRINK];
          }
        }
      }
    }
    run.calls = call;
    if (duel.p1.state != STATE_SPECIAL) break;
  }
  return run;
}

MoveRun PlayMove(const MoveCase& m, const std::vector<int>& shots, testpics::Pixels* sheet, int row) {
  switch (m.character) {
    case RED: return RunMove<RedFighter>(m, shots, sheet, row);
    case BLUE: return RunMove<BlueFighter>(m, shots, sheet, row);
    case GREEN: return RunMove<GreenFighter>(m, shots, sheet, row);
    case YELLOW: return RunMove<YellowFighter>(m, shots, sheet, row);
    default: return RunMove<PinkFighter>(m, shots, sheet, row);
  }
}

TEST(MoveSheet, EveryCommandStartsItsMoveAndEveryMoveIsDrawn) {
  char previous[4096];
  ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
  ASSERT_EQ(chdir(ZENDRY_DATA_DIR), 0);
  ASSERT_TRUE(g_graphics.Init(testpics::OpenWindow()));
  g_effects.Init();
  const std::vector<MoveCase>& moves = Moves();
  testpics::Pixels sheet(static_cast<std::size_t>(CELL_W * CELLS) * CELL_H * moves.size(),
                         0xFF000000);
  int loaded = 0;
  for (std::size_t row = 0; row < moves.size(); ++row) {
    const MoveCase& m = moves[row];
    SCOPED_TRACE(m.name);
    if (m.character != loaded) {
      g_graphics.ReleaseFighterFrames();
      ASSERT_TRUE(g_graphics.LoadFighterFrames(m.character, true));
      ASSERT_TRUE(g_graphics.LoadFighterFrames(RED, false));
      loaded = m.character;
    }
    const MoveRun length = PlayMove(m, {}, nullptr, 0);
    ASSERT_TRUE(length.started) << "the command did not start the move";
    EXPECT_GT(length.calls, 1);
    std::vector<int> shots;
    for (int i = 0; i < CELLS; ++i) shots.push_back(1 + (length.calls - 1) * i / (CELLS - 1));
    PlayMove(m, shots, &sheet, static_cast<int>(row));
  }
  g_graphics.Release();
  // The window goes too, so that tests after this one in the same process can make theirs.
  platform::ResetMessageQueue();
  ASSERT_EQ(chdir(previous), 0);
  const std::vector<std::uint8_t> png =
      testpics::EncodePng(CELL_W * CELLS, CELL_H * static_cast<int>(moves.size()), sheet);
  EXPECT_TRUE(testpics::WriteBytes(std::string(ZENDRY_BINARY_DIR) + "/move_sheet.png", png));
}

}  // namespace
