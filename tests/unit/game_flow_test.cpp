// The scene machine and the rules of the title, select, fight and result scenes, run
// through Game::Frame with keys pressed on the keyboard the input devices read.
#include <gtest/gtest.h>

#include <vector>

#include "audio/sound_player.h"
#include "audio_test_files.h"
#include "fighter/hit_effects.h"
#include "fighter/round_flags.h"
#include "game/game.h"
#include "graphics/graphics.h"
#include "platform/audio.h"
#include "replay.h"
#include "sprite_recorder.h"

namespace {

bool Playing(int sound) { return platform::SoundBufferPlaying(g_sound.buffers[sound]); }

// The game's logic without its drawing: these rules need many frames.
class GameFlow : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(run.started); }

  // Steps until the running transition has ended; returns the frames it took.
  int FinishTransition() {
    int frames = 0;
    while (g_game.inTransition && frames < 100) {
      run.Step();
      ++frames;
    }
    return frames;
  }
  // From the title into the select screen in the given play mode.
  void EnterSelect(PlayMode mode) {
    run.Tap(0, {INPUT_A});
    g_game.playMode = mode;  // the start press of a build with this mode
    FinishTransition();
    ASSERT_EQ(g_game.scene, SCENE_SELECT);
  }
  // Into the first round of a match between the two characters, not started yet.
  void EnterFight(CharacterId p1, CharacterId p2, PlayMode mode = MODE_VS_CPU) {
    EnterSelect(mode);
    g_game.character[0] = p1;
    g_game.character[1] = p2;
    g_game.decided[0] = g_game.decided[1] = true;
    run.Step();  // both decided: to the loading scene
    FinishTransition();
    ASSERT_EQ(g_game.scene, SCENE_LOADING);
    run.Step();  // the loading scene's one update
    FinishTransition();
    ASSERT_EQ(g_game.scene, SCENE_FIGHT);
  }

  audio_test::HeldOutput held;  // sounds stay "playing" until something stops them
  replay::GameRun run{1, false};
};

// ---- the scene machine ---------------------------------------------------------------

TEST_F(GameFlow, TransitionCoversInItsThirtyThirdFrameAndEndsInItsSixtySixth) {
  run.Run(5);
  ASSERT_EQ(g_game.titleIdleFrames, 5);
  run.controls.Set(0, {INPUT_A});
  run.controls.Set(1, {INPUT_RIGHT});  // held through the whole transition
  run.Step();
  run.controls.Set(0, {INPUT_A}, false);
  // The frame of the start press is the transition's first step.
  ASSERT_TRUE(g_game.inTransition);
  EXPECT_EQ(g_game.shutterPos, 310);
  g_sound.PlayLoop(SOUND_CAR);
  for (int frame = 2; frame <= 32; ++frame) {
    run.Step();
    ASSERT_EQ(g_game.scene, SCENE_TITLE) << frame;
    EXPECT_EQ(g_game.titleIdleFrames, 6) << "the title's update ran in frame " << frame;
  }
  EXPECT_EQ(g_game.shutterPos, 0);
  EXPECT_TRUE(Playing(SOUND_CAR));
  EXPECT_EQ(g_input.keys[1][INPUT_RIGHT], KEY_PUSH);  // as last stepped by the title
  run.Step();  // 33: covered
  EXPECT_EQ(g_game.scene, SCENE_SELECT);
  EXPECT_TRUE(g_game.shutterOpening);
  EXPECT_EQ(g_game.shutterPos, 0);
  EXPECT_FALSE(Playing(SOUND_CAR));
  for (const auto& block : g_input.keys)
    for (int k : block) EXPECT_EQ(k, KEY_OFF);
  for (int frame = 34; frame <= 65; ++frame) {
    run.Step();
    ASSERT_TRUE(g_game.inTransition) << frame;
  }
  EXPECT_EQ(g_game.character[1], CHAR_PINK) << "the select's update ran under the shutter";
  run.Step();  // 66: open
  EXPECT_FALSE(g_game.inTransition);
  EXPECT_EQ(g_game.shutterPos, 320);
  // The held key counts as newly pressed in the select's first update.
  run.Step();
  EXPECT_EQ(g_input.keys[1][INPUT_RIGHT], KEY_PUSH);
  EXPECT_EQ(g_game.character[1], CHAR_RED);
}

TEST_F(GameFlow, FirstRequestWins) {
  EnterSelect(MODE_VERSUS);
  g_game.StartTransition(SCENE_LOADING);
  g_game.StartTransition(SCENE_TITLE);
  EXPECT_EQ(g_game.nextScene, SCENE_LOADING);
  EXPECT_EQ(g_game.shutterPos, 320);
  FinishTransition();
  EXPECT_EQ(g_game.scene, SCENE_LOADING);
}

TEST_F(GameFlow, BackAndBothDecidedInOneFrameGoToTheTitle) {
  EnterSelect(MODE_VERSUS);
  run.Tap(0, {INPUT_A});
  ASSERT_TRUE(g_game.decided[0]);
  run.controls.Set(0, {INPUT_C});
  run.controls.Set(1, {INPUT_A});
  run.Step();
  EXPECT_TRUE(g_game.decided[1]);
  EXPECT_EQ(g_game.nextScene, SCENE_TITLE);
}

TEST_F(GameFlow, ShutterLayoutsAlternate) {
  // Each finished transition flips the layout; closing and opening use opposite ones.
  SpriteRecorder recorder;
  platform::Sprite* sprite = &recorder;
  g_game.sprite = &sprite;
  for (int i = 0; i < 4; ++i) g_graphics.textures[TEX_SHUTTER_1 + i] = FakeTexture(i);
  struct Case {
    bool vertical, opening, sideways;
  };
  const Case cases[] = {
      {false, false, false}, {false, true, true}, {true, false, true}, {true, true, false}};
  for (const Case& c : cases) {
    g_game.shutterVertical = c.vertical;
    g_game.shutterOpening = c.opening;
    g_game.shutterPos = 100;
    recorder.draws.clear();
    g_game.DrawTransition();
    ASSERT_EQ(recorder.draws.size(), 4u);
    const float sideways[4][2] = {{-100, 0}, {420, 0}, {-100, 240}, {420, 240}};
    const float upDown[4][2] = {{0, -100}, {320, -100}, {0, 340}, {320, 340}};
    for (int i = 0; i < 4; ++i) {
      const RecordedDraw& d = recorder.draws[i];
      EXPECT_EQ(d.texture, FakeTexture(i));
      ASSERT_TRUE(d.scaling && d.translation);
      EXPECT_EQ(d.scaling->x, FULL_SCREEN_SCALING.x);
      EXPECT_EQ(d.scaling->y, FULL_SCREEN_SCALING.y);
      const float* at = c.sideways ? sideways[i] : upDown[i];
      EXPECT_EQ(d.translation->x, at[0]) << c.vertical << c.opening << " panel " << i;
      EXPECT_EQ(d.translation->y, at[1]) << c.vertical << c.opening << " panel " << i;
      EXPECT_EQ(d.colour, 0xFFFFFFFFu);
    }
  }
  for (int i = 0; i < 4; ++i) g_graphics.textures[TEX_SHUTTER_1 + i] = nullptr;
  g_game.sprite = &g_graphics.sprite;

  // And the flag flips once per transition, starting from false.
  g_game.shutterVertical = false;
  std::vector<bool> seen;
  for (Scene target : {SCENE_RESULT, SCENE_TITLE, SCENE_RESULT}) {
    g_game.StartTransition(target);
    FinishTransition();
    seen.push_back(g_game.shutterVertical);
  }
  EXPECT_EQ(seen, (std::vector<bool>{true, false, true}));
}

// ---- the title -----------------------------------------------------------------------

TEST_F(GameFlow, PromptShowsFiftyOneUpdatesAndHidesFiftyOne) {
  std::vector<int> toggles;
  bool visible = g_game.promptVisible;
  EXPECT_TRUE(visible);
  for (int update = 1; update <= 160; ++update) {
    run.Step();
    if (g_game.promptVisible != visible) toggles.push_back(update);
    visible = g_game.promptVisible;
  }
  EXPECT_EQ(toggles, (std::vector<int>{51, 102, 153}));
}

TEST_F(GameFlow, IdleTitleStartsTheDemonstrationInItsThousandAndFirstUpdate) {
  for (int update = 1; update <= 1000; ++update) {
    run.Step();
    ASSERT_FALSE(g_game.inTransition) << update;
  }
  run.Step();
  EXPECT_TRUE(g_game.inTransition);
  EXPECT_EQ(g_game.nextScene, SCENE_LOADING);
  EXPECT_EQ(g_game.playMode, MODE_DEMO);
  EXPECT_TRUE(g_game.isComputer[0] && g_game.isComputer[1]);
  EXPECT_TRUE(g_game.demo);
  FinishTransition();
  run.Step();  // the loading update picks two different characters
  EXPECT_NE(g_game.character[0], g_game.character[1]);
  ASSERT_NE(g_game.PlayerFighter(0), nullptr);
  EXPECT_TRUE(g_game.PlayerFighter(0)->isComputer);
  EXPECT_TRUE(g_game.PlayerFighter(1)->isComputer);
}

TEST_F(GameFlow, StartPressInTheIdleTimeoutsUpdateGoesToTheSelect) {
  run.Run(1000);
  run.controls.Set(1, {INPUT_C});  // player 2's C starts as well
  run.Step();
  EXPECT_EQ(g_game.nextScene, SCENE_SELECT);
  EXPECT_EQ(g_game.playMode, g_titlePlayMode);
}

TEST_F(GameFlow, TitleEntryRestartsTheIdleCount) {
  EnterSelect(MODE_VERSUS);
  run.Tap(0, {INPUT_C});
  FinishTransition();
  ASSERT_EQ(g_game.scene, SCENE_TITLE);
  EXPECT_TRUE(g_game.demo);
  EXPECT_EQ(g_game.titleIdleFrames, 0);
  run.Run(1000);
  EXPECT_FALSE(g_game.inTransition);
  run.Step();
  EXPECT_EQ(g_game.nextScene, SCENE_LOADING);
}

TEST_F(GameFlow, DButtonDoesNotStart) {
  run.Tap(0, {INPUT_D});
  run.Tap(1, {INPUT_D});
  EXPECT_FALSE(g_game.inTransition);
}

// ---- the select screen ---------------------------------------------------------------

TEST_F(GameFlow, CursorsWrapAndLeftWins) {
  EnterSelect(MODE_VERSUS);
  struct Case {
    int player;
    std::vector<int> keys;
    CharacterId from, to;
  };
  const Case cases[] = {
      {0, {INPUT_LEFT}, CHAR_RED, CHAR_PINK},
      {0, {INPUT_RIGHT}, CHAR_PINK, CHAR_RED},
      {0, {INPUT_RIGHT}, CHAR_RED, CHAR_YELLOW},
      {0, {INPUT_RIGHT}, CHAR_YELLOW, CHAR_BLUE},
      {0, {INPUT_RIGHT}, CHAR_BLUE, CHAR_GREEN},
      {1, {INPUT_RIGHT}, CHAR_PINK, CHAR_RED},
      {1, {INPUT_LEFT, INPUT_RIGHT}, CHAR_RED, CHAR_PINK},
      {1, {INPUT_LEFT}, CHAR_PINK, CHAR_GREEN},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(g_game.character[c.player], c.from);
    for (int k : c.keys) run.controls.Set(c.player, {k});
    run.Step();
    EXPECT_TRUE(Playing(SOUND_CURSOR_MOVE));
    g_sound.StopAll();
    run.controls.ReleaseAll(c.player);
    run.Step();
    EXPECT_EQ(g_game.character[c.player], c.to) << "player " << c.player + 1;
  }
}

TEST_F(GameFlow, VersusPlayersDecideInEitherOrder) {
  EnterSelect(MODE_VERSUS);
  EXPECT_FALSE(g_game.isComputer[0] || g_game.isComputer[1]);
  run.Tap(1, {INPUT_B});
  EXPECT_TRUE(g_game.decided[1]);
  run.Tap(1, {INPUT_LEFT});  // a decided cursor stays
  EXPECT_EQ(g_game.character[1], CHAR_PINK);
  EXPECT_FALSE(g_game.inTransition);
  run.Tap(0, {INPUT_A});
  EXPECT_EQ(g_game.nextScene, SCENE_LOADING);
}

TEST_F(GameFlow, VsCpuPlayerOnePicksForTheComputerAfterItself) {
  EnterSelect(MODE_VS_CPU);
  EXPECT_FALSE(g_game.isComputer[0]);
  EXPECT_TRUE(g_game.isComputer[1]);
  // Player 2's own keys do nothing here.
  run.Tap(1, {INPUT_A});
  run.Tap(1, {INPUT_LEFT});
  EXPECT_FALSE(g_game.decided[1]);
  EXPECT_EQ(g_game.character[1], CHAR_PINK);
  // Player 1's first A decides only player 1.
  run.Tap(0, {INPUT_A});
  EXPECT_TRUE(g_game.decided[0]);
  EXPECT_FALSE(g_game.decided[1]);
  EXPECT_TRUE(Playing(SOUND_CURSOR_DECIDE));
  g_sound.StopAll();
  // Then Left moves player 2's cursor, without the cursor sound.
  run.Tap(0, {INPUT_LEFT});
  EXPECT_EQ(g_game.character[0], CHAR_RED);
  EXPECT_EQ(g_game.character[1], CHAR_GREEN);
  EXPECT_FALSE(Playing(SOUND_CURSOR_MOVE));
  // The next A decides player 2 and starts the loading.
  run.controls.Set(0, {INPUT_A});
  run.Step();
  EXPECT_TRUE(g_game.decided[1]);
  EXPECT_EQ(g_game.nextScene, SCENE_LOADING);
  FinishTransition();
  run.Step();
  ASSERT_NE(g_game.PlayerFighter(1), nullptr);
  EXPECT_TRUE(g_game.PlayerFighter(1)->isComputer);
  EXPECT_FALSE(g_game.PlayerFighter(0)->isComputer);
  EXPECT_EQ(g_game.character[1], CHAR_GREEN);
  EXPECT_EQ(g_game.greenFighters.size(), 1u);
}

TEST_F(GameFlow, BackToTheTitleClearsTheSelectOnTheWayIn) {
  EnterSelect(MODE_VERSUS);
  run.Tap(0, {INPUT_RIGHT});
  run.Tap(0, {INPUT_A});
  run.Tap(1, {INPUT_C});
  EXPECT_EQ(g_game.nextScene, SCENE_TITLE);
  FinishTransition();
  EXPECT_EQ(g_game.scene, SCENE_TITLE);
  EnterSelect(MODE_VERSUS);
  EXPECT_EQ(g_game.character[0], CHAR_RED);
  EXPECT_EQ(g_game.character[1], CHAR_PINK);
  EXPECT_FALSE(g_game.decided[0] || g_game.decided[1]);
  EXPECT_FALSE(g_game.demo);
}

// ---- the fight -----------------------------------------------------------------------

TEST_F(GameFlow, MirrorMatchKeepsEachPlayersOwnFighter) {
  EnterFight(CHAR_BLUE, CHAR_BLUE);
  ASSERT_EQ(g_game.blueFighters.size(), 2u);
  BlueFighter& p1 = g_game.blueFighters.front();
  BlueFighter& p2 = g_game.blueFighters.back();
  EXPECT_TRUE(p1.isPlayer1);
  EXPECT_FALSE(p2.isPlayer1);
  EXPECT_EQ(g_game.viewOfP1.x, &p1.x);
  EXPECT_EQ(g_game.viewOfP1.state, &p1.state);
  EXPECT_EQ(g_game.viewOfP1.substate, &p1.substate);
  EXPECT_EQ(g_game.viewOfP2.x, &p2.x);
  EXPECT_EQ(g_game.viewOfP2.substate, &p2.substate);
  EXPECT_EQ(g_game.fighterBoxes[0], &p1.boxes);
  EXPECT_EQ(g_game.fighterBoxes[1], &p2.boxes);
  EXPECT_EQ(g_game.roundsLost[1], &p2.roundsLost);
  EXPECT_EQ(g_game.down[0], &p1.down);
  EXPECT_EQ(p2.carMoving, &g_game.car->moving);
  // Each fighter's box list holds its own boxes after the round reset.
  EXPECT_EQ(p1.boxes.boxes[0], &p1.boxUpperBody);
  EXPECT_EQ(p2.boxes.boxes[0], &p2.boxUpperBody);
}

TEST_F(GameFlow, RoundGoesLiveInTheEightyFirstFightUpdate) {
  EnterFight(CHAR_RED, CHAR_YELLOW);
  run.controls.Set(0, {INPUT_RIGHT});
  for (int update = 1; update <= 80; ++update) {
    run.Step();
    ASSERT_FALSE(g_roundStarted) << update;
    EXPECT_EQ(g_input.keys[0][INPUT_RIGHT], KEY_OFF) << update;
    if (update == 29) {
      EXPECT_EQ(g_game.captionX, 324);
    }
    if (update == 41) {
      EXPECT_EQ(g_game.readyAlpha, 15);
      EXPECT_EQ(g_game.fightAlpha, 20);
    }
    if (update == 53) {
      EXPECT_EQ(g_game.captionX, 300);
    }
  }
  run.Step();
  EXPECT_TRUE(g_roundStarted);
  EXPECT_EQ(g_game.captionX, -260);
  EXPECT_EQ(g_input.keys[0][INPUT_RIGHT], KEY_PUSH);
}

TEST_F(GameFlow, CarSendsBothBackToTheirEdges) {
  EnterFight(CHAR_RED, CHAR_YELLOW, MODE_VERSUS);
  g_game.carTimer = 100;
  run.controls.Set(0, {INPUT_RIGHT});
  run.Run(81);
  ASSERT_TRUE(g_roundStarted);
  // 81 counted updates left 19; the 20th counts to 0 and the 21st below it.
  run.Run(19);
  EXPECT_EQ(g_game.carTimer, 0);
  EXPECT_FALSE(g_game.car->moving);
  run.Step();
  EXPECT_TRUE(g_game.car->moving);
  EXPECT_EQ(g_input.keys[0][INPUT_LEFT], KEY_PUSH);
  EXPECT_EQ(g_input.keys[1][INPUT_RIGHT], KEY_PUSH);
  EXPECT_EQ(g_input.keys[0][INPUT_RIGHT], KEY_HOLD);  // stepped as held
  EXPECT_GE(g_game.carTimer, 1500);
  EXPECT_TRUE(Playing(SOUND_CAR));
  int timers[3] = {g_game.carTimer, g_game.meatTimer, g_game.potTimer};
  run.Step();
  for (int p = 0; p < 2; ++p)
    for (int k = 0; k < INPUT_COUNT; ++k) {
      int expected = (p == 0 && k == INPUT_LEFT) || (p == 1 && k == INPUT_RIGHT) ? KEY_HOLD : KEY_OFF;
      EXPECT_EQ(g_input.keys[p][k], expected) << p << " " << k;
    }
  EXPECT_EQ(g_game.carTimer, timers[0]);
  EXPECT_EQ(g_game.meatTimer, timers[1]);
  EXPECT_EQ(g_game.potTimer, timers[2]);
  // Once the car is gone its sound stops.
  ASSERT_TRUE(run.RunUntil([] { return !g_game.car->moving; }, 1000));
  run.Step();
  EXPECT_FALSE(Playing(SOUND_CAR));
}

struct MatchEndCase {
  int lost[2];
  bool demo;
  Scene next;
  bool winnerIsP2;
};
void PrintTo(const MatchEndCase& c, std::ostream* os) {
  *os << "lost " << c.lost[0] << ":" << c.lost[1] << (c.demo ? " demo" : "");
}

class MatchEnd : public GameFlow, public testing::WithParamInterface<MatchEndCase> {};

TEST_P(MatchEnd, RoundEndsWhenAFighterIsDownAndTheCaptionStands) {
  const MatchEndCase& c = GetParam();
  EnterFight(CHAR_GREEN, CHAR_PINK);
  g_game.demo = c.demo;
  run.Run(81);
  for (int p = 0; p < 2; ++p) *g_game.roundsLost[p] = c.lost[p];
  *g_game.down[c.lost[1] > c.lost[0] ? 1 : 0] = true;
  g_game.captionX = 280;  // still sliding in: 300, then 320
  g_knockout = true;
  run.Step();
  EXPECT_FALSE(g_game.inTransition);
  run.Step();
  ASSERT_TRUE(g_game.inTransition);
  EXPECT_EQ(g_game.nextScene, c.next);
  if (c.next == SCENE_RESULT) {
    EXPECT_EQ(g_game.winnerIsP2, c.winnerIsP2);
  }
  FinishTransition();
  if (c.next == SCENE_FIGHT) {
    // The next round of the same match: reset fighters, the ring hole of a loser.
    EXPECT_EQ(g_game.PlayerFighter(0)->hp, 100);
    EXPECT_FALSE(g_knockout);
    EXPECT_EQ(g_game.ringHole[0], c.lost[0] > 0);
    EXPECT_EQ(g_game.ringHole[1], c.lost[1] > 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MatchEnd,
    testing::Values(MatchEndCase{{2, 2}, false, SCENE_RESULT, false},  // a tie: player 1
                    MatchEndCase{{1, 2}, false, SCENE_RESULT, false},
                    MatchEndCase{{2, 1}, false, SCENE_RESULT, true},
                    MatchEndCase{{2, 0}, false, SCENE_RESULT, true},
                    MatchEndCase{{1, 1}, false, SCENE_FIGHT, false},
                    MatchEndCase{{0, 1}, false, SCENE_FIGHT, false},
                    MatchEndCase{{1, 0}, true, SCENE_TITLE, false}));

TEST_F(GameFlow, DemonstrationEndsOnPlayerOnesAOrBOnly) {
  run.Run(1001);
  FinishTransition();
  run.Step();
  FinishTransition();
  ASSERT_EQ(g_game.scene, SCENE_FIGHT);
  ASSERT_TRUE(g_game.demo);
  run.Run(10);
  run.Tap(1, {INPUT_A});
  run.Tap(1, {INPUT_B});
  EXPECT_FALSE(g_game.inTransition);
  run.Tap(0, {INPUT_B});
  EXPECT_TRUE(g_game.inTransition);
  EXPECT_EQ(g_game.nextScene, SCENE_TITLE);
}

TEST_F(GameFlow, ResultLeavesForTheSelectOnEitherPlayersAOrB) {
  for (int player : {0, 1}) {
    g_game.StartTransition(SCENE_RESULT);
    FinishTransition();
    ASSERT_EQ(g_game.scene, SCENE_RESULT);
    run.Tap(player, {INPUT_C});
    EXPECT_FALSE(g_game.inTransition);
    run.Tap(player, {player == 0 ? INPUT_A : INPUT_B});
    EXPECT_EQ(g_game.nextScene, SCENE_SELECT);
    FinishTransition();
  }
}

}  // namespace
