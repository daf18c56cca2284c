// A whole match through Game itself: scripted keys for player 1 against a computer
// player 2, from the title through select, loading, the rounds and the result, and
// back to the title; the same seed gives the same run.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "fighter/round_flags.h"
#include "game/game.h"
#include "replay.h"

namespace {

struct RoundEnd {
  int roundsLost[2];
  Scene next;
};

struct MatchRun {
  std::vector<replay::TraceRow> trace;
  std::vector<Scene> scenes;  // each scene once, in the order shown
  std::vector<RoundEnd> rounds;
  bool winnerIsP2 = false;
  CharacterId characters[2] = {};
};

// Player 1 closes in and throws a straight now and then; player 2 is the computer.
MatchRun PlayMatch(unsigned seed) {
  MatchRun m;
  replay::GameRun run(seed);
  EXPECT_TRUE(run.started);
  if (!run.started) return m;
  auto record = [&] {
    replay::TraceRow row = run.Row();
    m.trace.push_back(row);
    if (m.scenes.empty() || m.scenes.back() != g_game.scene) m.scenes.push_back(g_game.scene);
  };
  auto step = [&] {
    bool wasInTransition = g_game.inTransition;
    run.Step();
    record();
    if (!wasInTransition && g_game.inTransition && g_game.scene == SCENE_FIGHT) {
      m.rounds.push_back({{*g_game.roundsLost[0], *g_game.roundsLost[1]}, g_game.nextScene});
    }
  };
  record();
  run.Run(30);
  // Title: A starts; this run stands in for the vs-CPU build, whose start press picks
  // that mode (the test program's own build option is the versus mode).
  run.controls.Set(0, {INPUT_A});
  step();
  run.controls.ReleaseAll(0);
  EXPECT_TRUE(g_game.inTransition);
  g_game.playMode = MODE_VS_CPU;
  while (g_game.inTransition) step();
  EXPECT_EQ(g_game.scene, SCENE_SELECT);
  // Select: player 1 takes yellow, then moves player 2's cursor from pink to green.
  for (int key : {INPUT_RIGHT, INPUT_A, INPUT_LEFT, INPUT_A}) {
    run.controls.Set(0, {key});
    step();
    run.controls.ReleaseAll(0);
    step();
  }
  m.characters[0] = g_game.character[0];
  m.characters[1] = g_game.character[1];
  for (int i = 0; i < 30000 && g_game.scene != SCENE_RESULT; ++i) {
    // Forward all the time, a straight every 40 frames.
    run.controls.Set(0, {INPUT_RIGHT});
    run.controls.Set(0, {INPUT_B}, i % 40 == 0);
    step();
  }
  run.controls.ReleaseAll(0);
  m.winnerIsP2 = g_game.winnerIsP2;
  while (g_game.inTransition) step();
  // Result: B back to the select screen, then C to the title.
  for (int key : {INPUT_B, INPUT_C}) {
    run.Step();
    run.controls.Set(0, {key});
    step();
    run.controls.ReleaseAll(0);
    while (g_game.inTransition) step();
  }
  return m;
}

// The run is long (a whole match on the renderer), so one test plays it twice: the
// first run shows the way through the scenes, the second that it repeats exactly.
TEST(WholeMatch, PlaysFromTheTitleToTheResultAndBackTheSameEveryTime) {
  MatchRun m = PlayMatch(7);
  EXPECT_EQ(m.characters[0], CHAR_YELLOW);
  EXPECT_EQ(m.characters[1], CHAR_GREEN);
  const std::vector<Scene> expected = {SCENE_TITLE,  SCENE_SELECT, SCENE_LOADING, SCENE_FIGHT,
                                       SCENE_RESULT, SCENE_SELECT, SCENE_TITLE};
  EXPECT_EQ(m.scenes, expected);

  // Best of three: every round but the last leads to the next; the last one leaves
  // its loser with two lost rounds, and the result names the other player.
  ASSERT_GE(m.rounds.size(), 2u);
  ASSERT_LE(m.rounds.size(), 3u);
  int lost[2] = {0, 0};
  for (std::size_t i = 0; i < m.rounds.size(); ++i) {
    const RoundEnd& r = m.rounds[i];
    int changed = (r.roundsLost[0] - lost[0]) + (r.roundsLost[1] - lost[1]);
    EXPECT_GE(changed, 1) << "round " << i + 1 << " ended without a lost round";
    lost[0] = r.roundsLost[0];
    lost[1] = r.roundsLost[1];
    bool last = i + 1 == m.rounds.size();
    EXPECT_EQ(r.next, last ? SCENE_RESULT : SCENE_FIGHT) << "round " << i + 1;
    EXPECT_EQ(lost[0] > 1 || lost[1] > 1, last) << "round " << i + 1;
  }
  EXPECT_EQ(m.winnerIsP2, lost[0] > lost[1]);
  // The fighters were in the ring: hit points went down in the fight.
  int lowest[2] = {100, 100};
  for (const replay::TraceRow& row : m.trace) {
    if (row.scene != SCENE_FIGHT) continue;
    for (int p = 0; p < 2; ++p) lowest[p] = std::min(lowest[p], row.hp[p]);
  }
  EXPECT_LT(std::min(lowest[0], lowest[1]), 50);

  MatchRun again = PlayMatch(7);
  ASSERT_EQ(m.trace.size(), again.trace.size());
  for (std::size_t i = 0; i < m.trace.size(); ++i) ASSERT_EQ(m.trace[i], again.trace[i]);
}

}  // namespace
