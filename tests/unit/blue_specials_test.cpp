// The blue boxer's special moves: command windows, timelines, the power-up and the
// computer's choices, run through the replay harness with real key stepping.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "effect_sounds.h"
#include "fighter/hit_effects.h"
#include "fighters/blue_fighter.h"
#include "replay.h"
#include "shell/random.h"

namespace {

using BlueDuel = replay::Duel<BlueFighter, BlueFighter>;

// Controls by role; a script names Forward and Back, each side resolves them.
constexpr int FORWARD = -1;
constexpr int BACK = -2;

// `control` is down in frames first .. first + frames - 1.
struct Press {
  int first;
  int control;
  int frames = 1;
};

BlueFighter& Player(BlueDuel& duel, int player) { return player == 0 ? duel.p1 : duel.p2; }

// Runs the duel through frame `last`, with `player` holding what the script says.
void Play(BlueDuel& duel, int player, const std::vector<Press>& script, int last) {
  const BlueFighter& f = Player(duel, player);
  while (duel.frame < last) {
    const int frame = duel.frame + 1;
    duel.controls.ReleaseAll(player);
    for (const Press& p : script) {
      int control = p.control;
      if (control == FORWARD) control = f.ForwardKey();
      if (control == BACK) control = f.BackKey();
      if (frame >= p.first && frame < p.first + p.frames) duel.controls.Set(player, {control});
    }
    duel.Step();
  }
}

int Stage(const BlueFighter& f) { return f.jyoStage; }

bool Lists(const Fighter& f, const AttackBox& box) {
  return std::find(f.boxes.boxes.begin(), f.boxes.boxes.end(), &box) != f.boxes.boxes.end();
}

// Every test starts with no dim and no spark left from another.
class BlueSpecials : public testing::Test {
 protected:
  void SetUp() override { g_effects = HitEffects(); }
};

// ---------------------------------------------------------------------------------
// Command windows at their edges, driven by real keys.

struct CommandCase {
  const char* name;
  int player;
  int stock;
  std::vector<Press> script;
  int last;       // the frame of the completing push
  bool powerUp;   // the command is the power-up, which has no state of its own
  int substate;   // else the move it starts
  bool starts;
};

void PrintTo(const CommandCase& c, std::ostream* os) { *os << c.name; }

class BlueCommandWindow : public BlueSpecials, public testing::WithParamInterface<CommandCase> {};

TEST_P(BlueCommandWindow, CompletesOnlyInsideItsWindow) {
  const CommandCase& c = GetParam();
  BlueDuel duel;
  BlueFighter& f = Player(duel, c.player);
  f.stock = c.stock;
  Play(duel, c.player, c.script, c.last);
  const bool started =
      c.powerUp ? f.poweredUp : f.state == STATE_SPECIAL && f.substate == c.substate;
  EXPECT_EQ(started, c.starts);
}

INSTANTIATE_TEST_SUITE_P(
    Blue, BlueCommandWindow,
    testing::Values(
        // Lunge: Down, Forward, B, the B at most 24 frames after the Down.
        CommandCase{"LungeB24AfterDown", 0, 0, {{1, INPUT_DOWN}, {2, FORWARD}, {25, INPUT_B}}, 25,
                    false, BLUE_LUNGE, true},
        CommandCase{"LungeB25AfterDown", 0, 0, {{1, INPUT_DOWN}, {2, FORWARD}, {26, INPUT_B}}, 26,
                    false, BLUE_LUNGE, false},
        CommandCase{"LungePlayer2", 1, 0, {{1, INPUT_DOWN}, {2, FORWARD}, {3, INPUT_B}}, 3, false,
                    BLUE_LUNGE, true},
        CommandCase{"LungePlayer2WithRight", 1, 0,
                    {{1, INPUT_DOWN}, {2, INPUT_RIGHT}, {3, INPUT_B}}, 3, false, BLUE_LUNGE,
                    false},
        // Rapid jab: Down held, Forward held, A; each step within 5 calls.
        CommandCase{"RapidJabAfterLongHold", 0, 0,
                    {{1, INPUT_DOWN, 40}, {2, FORWARD, 40}, {35, INPUT_A}}, 35, false,
                    BLUE_RAPID_JAB, true},
        CommandCase{"RapidJabA4AfterForwardLetGo", 0, 0,
                    {{1, INPUT_DOWN, 3}, {2, FORWARD, 4}, {10, INPUT_A}}, 10, false,
                    BLUE_RAPID_JAB, true},
        CommandCase{"RapidJabA5AfterForwardLetGo", 0, 0,
                    {{1, INPUT_DOWN, 3}, {2, FORWARD, 4}, {11, INPUT_A}}, 11, false,
                    BLUE_RAPID_JAB, false},
        CommandCase{"RapidJabForwardHeld5AfterDown", 0, 0,
                    {{1, INPUT_DOWN, 2}, {6, FORWARD, 3}, {8, INPUT_A}}, 8, false, BLUE_RAPID_JAB,
                    true},
        CommandCase{"RapidJabForwardHeld6AfterDown", 0, 0,
                    {{1, INPUT_DOWN, 2}, {7, FORWARD, 3}, {9, INPUT_A}}, 9, false, BLUE_RAPID_JAB,
                    false},
        // Jyo: Down, Down, B; the B after the second Down, at most 20 after the first.
        CommandCase{"JyoBAfterSecondDown", 0, 0, {{1, INPUT_DOWN}, {3, INPUT_DOWN}, {4, INPUT_B}},
                    4, false, BLUE_JYO, true},
        CommandCase{"JyoBWithSecondDown", 0, 0, {{1, INPUT_DOWN}, {3, INPUT_DOWN}, {3, INPUT_B}},
                    3, false, BLUE_JYO, false},
        CommandCase{"JyoB20AfterDown", 0, 0, {{1, INPUT_DOWN}, {3, INPUT_DOWN}, {21, INPUT_B}}, 21,
                    false, BLUE_JYO, true},
        CommandCase{"JyoB21AfterDown", 0, 0, {{1, INPUT_DOWN}, {3, INPUT_DOWN}, {22, INPUT_B}}, 22,
                    false, BLUE_JYO, false},
        // Yoga: Down, a side, C, the C at most 20 frames after the Down.
        CommandCase{"YogaC20AfterDown", 0, 0, {{1, INPUT_DOWN}, {2, INPUT_LEFT}, {21, INPUT_C}},
                    21, false, BLUE_YOGA, true},
        CommandCase{"YogaC21AfterDown", 0, 0, {{1, INPUT_DOWN}, {2, INPUT_LEFT}, {22, INPUT_C}},
                    22, false, BLUE_YOGA, false},
        CommandCase{"YogaWithoutSide", 0, 0, {{1, INPUT_DOWN}, {3, INPUT_C}}, 3, false, BLUE_YOGA,
                    false},
        // Power-up: Down, Down, C with stock, the C at most 20 frames after the first Down.
        CommandCase{"PowerUpC20AfterDown", 0, 1, {{1, INPUT_DOWN}, {3, INPUT_DOWN}, {21, INPUT_C}},
                    21, true, 0, true},
        CommandCase{"PowerUpC21AfterDown", 0, 1, {{1, INPUT_DOWN}, {3, INPUT_DOWN}, {22, INPUT_C}},
                    22, true, 0, false},
        CommandCase{"PowerUpWithoutStock", 0, 0, {{1, INPUT_DOWN}, {3, INPUT_DOWN}, {4, INPUT_C}},
                    4, true, 0, false},
        CommandCase{"PowerUpCWithSecondDown", 0, 1,
                    {{1, INPUT_DOWN}, {3, INPUT_DOWN}, {3, INPUT_C}}, 3, true, 0, false},
        // A jab between the second Down and the C clears the power-up command.
        CommandCase{"PowerUpClearedByJab", 0, 1,
                    {{1, INPUT_DOWN}, {3, INPUT_DOWN}, {4, INPUT_A}, {18, INPUT_C}}, 18, true, 0,
                    false}),
    [](const testing::TestParamInfo<CommandCase>& info) { return std::string(info.param.name); });

// Up, A, C or Back between the steps clears the lunge command; the detector alone, so
// that no action the key starts clears it instead.
TEST_F(BlueSpecials, LungeCommandClearedByItsCancelKeys) {
  const int none = -1;
  const int cancels[] = {none, INPUT_UP, INPUT_A, INPUT_C, INPUT_LEFT};
  for (int cancel : cancels) {
    SCOPED_TRACE(cancel);
    BlueFighter f(true, false);
    const auto push = [&f](int control) {
      std::fill(f.keys, f.keys + INPUT_COUNT, KEY_OFF);
      if (control != none) f.keys[control] = KEY_PUSH;
      f.DetectLunge();
    };
    push(INPUT_DOWN);
    push(INPUT_RIGHT);
    push(cancel);
    push(INPUT_B);
    EXPECT_EQ(f.state == STATE_SPECIAL, cancel == none);
  }
}

// ---------------------------------------------------------------------------------
// Lunge.

struct LungeCase {
  const char* name;
  int player;
  bool downAtTurn;
  AttackBox BlueFighter::*blow;
  platform::Texture** (*blowPicture)(const BlueFighter&, int frame);
};

void PrintTo(const LungeCase& c, std::ostream* os) { *os << c.name; }

class LungeTimeline : public BlueSpecials, public testing::WithParamInterface<LungeCase> {};

TEST_P(LungeTimeline, DucksTurnsOnCall12BlowsOn20To23AndStandsOn32) {
  const LungeCase& c = GetParam();
  BlueDuel duel;
  BlueFighter& f = Player(duel, c.player);
  const std::vector<Press> command = {{1, INPUT_DOWN}, {2, FORWARD}, {3, INPUT_B}};
  Play(duel, c.player, command, 2);
  const double speed = c.player == 0 ? 6.0 : -6.0;  // two thirds of dash speed 10
  // The picture of each four-call step: ducking 0 1, turn 0 1, blow 2 3, then 0.
  const int stepFrame[] = {0, 0, 1, 0, 1, 2, 3, 0, 0};
  for (int call = 1; call <= 32; ++call) {
    SCOPED_TRACE(testing::Message() << "call " << call);
    std::vector<Press> script = command;
    if (c.downAtTurn) script.push_back({10, INPUT_DOWN, 10});
    const double before = f.x;
    Play(duel, c.player, script, call + 2);
    f.SelectFrame();
    ASSERT_EQ(f.state, call < 32 ? STATE_SPECIAL : STATE_STAND);
    EXPECT_EQ(f.x - before, call <= 19 ? speed : 0.0);
    EXPECT_EQ(Lists(f, f.boxUpperBody), call >= 12);
    EXPECT_EQ(Lists(f, f.*c.blow), call >= 20 && call <= 23);
    EXPECT_FALSE(Lists(f, c.blow == &BlueFighter::boxLunge ? f.boxLowLunge : f.boxLunge));
    const int frame = stepFrame[call / 4];
    EXPECT_EQ(f.frame, frame);
    if (call < 12) {
      EXPECT_EQ(f.currentFrame, f.framesDucking[frame]);
    }
    if (call >= 12 && call < 32) {
      EXPECT_EQ(f.currentFrame, c.blowPicture(f, frame));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Blue, LungeTimeline,
    testing::Values(
        LungeCase{"UpperPlayer1", 0, false, &BlueFighter::boxLunge,
                  [](const BlueFighter& f, int i) { return f.framesUpper[i]; }},
        LungeCase{"LowerPlayer1", 0, true, &BlueFighter::boxLowLunge,
                  [](const BlueFighter& f, int i) { return f.framesSitastraight[i]; }},
        LungeCase{"UpperPlayer2", 1, false, &BlueFighter::boxLunge,
                  [](const BlueFighter& f, int i) { return f.framesUpper[i]; }}),
    [](const testing::TestParamInfo<LungeCase>& info) { return std::string(info.param.name); });

TEST_F(BlueSpecials, LungeSpeedIsTwoThirdsOfTheDashSpeedTruncated) {
  const struct {
    double dash;
    int p1, p2;
  } cases[] = {{9, 6, -6}, {10, 6, -6}, {11, 7, -7}};
  for (const auto& c : cases) {
    for (bool player1 : {true, false}) {
      BlueFighter f(player1, false);
      f.dashSpeed = c.dash;
      f.ResetLunge();
      EXPECT_EQ(f.lungeSpeed, player1 ? c.p1 : c.p2) << "dash " << c.dash;
    }
  }
}

TEST_F(BlueSpecials, LungeStoppedByTheOpponentsBodyStillThrowsItsBlowOnCall20) {
  BlueDuel duel;
  duel.p2.x = 120;
  const std::vector<Press> command = {{1, INPUT_DOWN}, {2, FORWARD}, {3, INPUT_B}};
  Play(duel, 0, command, 2);
  int contact = 0;
  for (int call = 1; call <= 21; ++call) {
    Play(duel, 0, command, call + 2);
    SCOPED_TRACE(testing::Message() << "call " << call);
    ASSERT_EQ(duel.p1.state, STATE_SPECIAL);
    // The hit test after the update reports the contact; the next call stops.
    EXPECT_EQ(duel.p1.vx, contact > 0 || call >= 20 ? 0.0 : 6.0);
    if (duel.p1.hitCode == HIT_BODY && contact == 0) contact = call;
  }
  EXPECT_GT(contact, 0);
  EXPECT_LT(contact, 19);
  // The upper blow landed in call 20 and was applied in the opponent's next update.
  EXPECT_EQ(duel.p2.state, STATE_DAMAGE);
  EXPECT_EQ(duel.p2.hp, 100 - 12);
}

// ---------------------------------------------------------------------------------
// Rapid jab.

TEST_F(BlueSpecials, RapidJabThrowsFourJabsAndStandsOnCall41) {
  BlueDuel duel;
  BlueFighter& f = duel.p1;
  const std::vector<Press> command = {{1, INPUT_DOWN, 3}, {2, FORWARD, 2}, {3, INPUT_A}};
  Play(duel, 0, command, 2);
  f.frame = 2;  // the first call shows jab picture 0 whatever the stand showed
  const std::vector<int> live = {4, 5, 10, 11, 16, 17, 22, 23};
  for (int call = 1; call <= 41; ++call) {
    Play(duel, 0, command, call + 2);
    f.SelectFrame();
    SCOPED_TRACE(testing::Message() << "call " << call);
    ASSERT_EQ(f.state, call < 41 ? STATE_SPECIAL : STATE_STAND);
    const bool jab = std::count(live.begin(), live.end(), call) > 0;
    EXPECT_EQ(Lists(f, f.boxJab), jab);
    EXPECT_EQ(f.frame, jab ? 1 : 0);
    if (call < 41) {
      EXPECT_EQ(f.currentFrame, f.framesUejab[f.frame]);
    }
    EXPECT_EQ(f.vx, 0.0);
    EXPECT_EQ(f.x, 0.0);
  }
  EXPECT_EQ(f.rapidJabCount, 0);  // the end reset the move's counters
  EXPECT_EQ(duel.p2.hp, 100);     // all four missed
}

// ---------------------------------------------------------------------------------
// Jyo.

// The stance's own rule ends it when its tick exceeds 40: the stance is entered on call
// 12, so the leaving begins on call 53 and the fighter stands on call 65.
TEST_F(BlueSpecials, JyoStanceThatStopsNothingLeavesOnCall53AndStandsOnCall65) {
  BlueDuel duel;
  BlueFighter& f = duel.p1;
  Play(duel, 0, {{1, INPUT_DOWN}, {3, INPUT_DOWN}, {4, INPUT_B}}, 3);
  for (int call = 1; call <= 65; ++call) {
    Play(duel, 0, {{4, INPUT_B}}, call + 3);
    f.SelectFrame();
    SCOPED_TRACE(testing::Message() << "call " << call);
    ASSERT_EQ(f.state, call < 65 ? STATE_SPECIAL : STATE_STAND);
    const bool stance = call >= 12 && call < 53;
    EXPECT_EQ(Lists(f, f.boxJyoGuard), stance);
    EXPECT_EQ(Lists(f, f.boxUpperBody), !stance);
    EXPECT_TRUE(Lists(f, f.boxLowerBody));
    if (call < 65) {
      EXPECT_EQ(Stage(f), call < 12 ? JYO_ENTER : stance ? JYO_HOLD : JYO_LEAVE);
      EXPECT_EQ(f.frame, call < 6 || call >= 59 ? 0 : 1);
      EXPECT_EQ(f.currentFrame, f.framesSpecialB[f.frame]);
    }
    EXPECT_EQ(f.vx, 0.0);
  }
}

// The window that the hit test opens when the stance stops an attack, opened before
// call 30; the opponent has no boxes, so nothing else touches the counter.
TEST_F(BlueSpecials, JyoThatStopsAnAttackOnCall30JumpsBackOn36AndCountersFrom42) {
  BlueDuel duel;
  BlueFighter& f = duel.p1;
  f.x = 150;
  duel.p2.boxes.Clear();
  Play(duel, 0, {{1, INPUT_DOWN}, {3, INPUT_DOWN}, {4, INPUT_B}}, 3);
  const int g = 30;
  for (int call = 1; call <= g + 36; ++call) {
    if (call == g) {
      f.counterWindow = true;
      f.counterFrames = 0;
    }
    const double before = f.x;
    Play(duel, 0, {{4, INPUT_B}}, call + 3);
    if (call < g) continue;
    f.SelectFrame();
    SCOPED_TRACE(testing::Message() << "call " << call);
    EXPECT_FALSE(f.counterWindow);
    ASSERT_EQ(f.state, call < g + 36 ? STATE_SPECIAL : STATE_STAND);
    const bool back = call < g + 12;
    EXPECT_FALSE(Lists(f, f.boxJyoGuard));
    EXPECT_EQ(Lists(f, f.boxUpperBody), !back);
    EXPECT_EQ(Lists(f, f.boxLowerBody), !back);
    EXPECT_EQ(Lists(f, f.boxStraight), call >= g + 12 && call < g + 30);
    if (call == g + 6) {
      EXPECT_EQ(f.x, before - 100.0);
    } else if (call < g + 12) {
      EXPECT_EQ(f.x, before);
    }
    if (call == g + 12) {
      EXPECT_EQ(f.x - before, 27.0);  // three times dash speed 9
    }
    if (call < g + 36) {
      EXPECT_EQ(Stage(f), back ? JYO_STEP_BACK : JYO_COUNTER);
      EXPECT_EQ(f.currentFrame, back ? f.framesSpecialA[f.frame] : f.framesUestraight[f.frame]);
    }
  }
}

// A real jab stopped by the stance: a guard spark, no damage, and the jump back.
TEST_F(BlueSpecials, JyoStanceStopsARealJab) {
  BlueDuel duel;
  duel.p2.x = 150;
  // The jyo starts in frame 4, so its call 30 is frame 33; the opponent's jab, pushed
  // in frame 28, lists its box in frame 31 and the stance's hit test finds it in 32.
  Play(duel, 0, {{1, INPUT_DOWN}, {3, INPUT_DOWN}, {4, INPUT_B}}, 27);
  ASSERT_EQ(Stage(duel.p1), JYO_HOLD);
  Play(duel, 1, {{28, INPUT_A}}, 32);
  EXPECT_EQ(Stage(duel.p1), JYO_HOLD);
  EXPECT_TRUE(duel.p1.counterWindow);
  EXPECT_EQ(g_effects.sparks.size(), 1u);
  duel.Step();
  EXPECT_EQ(Stage(duel.p1), JYO_STEP_BACK);
  EXPECT_EQ(duel.p1.hp, 100);
}

// ---------------------------------------------------------------------------------
// Yoga.

struct YogaCase {
  const char* name;
  int player;
  double startX;
  std::vector<int> sides;  // pushed together after the Down
  double sign;
};

void PrintTo(const YogaCase& c, std::ostream* os) { *os << c.name; }

class YogaTimeline : public BlueSpecials, public testing::WithParamInterface<YogaCase> {};

TEST_P(YogaTimeline, GuardsOnCalls2To9AndStandsOnCall12StillSliding) {
  const YogaCase& c = GetParam();
  BlueDuel duel;
  BlueFighter& f = Player(duel, c.player);
  f.x = c.startX;
  std::vector<Press> script = {{1, INPUT_DOWN}, {3, INPUT_C}};
  for (int side : c.sides) script.push_back({2, side});
  Play(duel, c.player, script, 2);
  // Dash speed 9 after the command's ResetCommands; twice that in calls 4 and 5.
  const int frameByCall[] = {0, 0, 1, 1, 2, 2, 2, 2, 1, 1, 0, 0, 0};
  for (int call = 1; call <= 12; ++call) {
    const double before = f.x;
    Play(duel, c.player, script, call + 2);
    f.SelectFrame();
    SCOPED_TRACE(testing::Message() << "call " << call);
    ASSERT_EQ(f.state, call < 12 ? STATE_SPECIAL : STATE_STAND);
    const double speed = call == 4 || call == 5 ? 18.0 : 9.0;
    EXPECT_EQ(f.x - before, c.sign * speed);
    EXPECT_EQ(f.vx, c.sign * speed);
    const bool guarded = call >= 2 && call <= 9;
    EXPECT_EQ(Lists(f, f.boxUpperGuard), guarded);
    EXPECT_EQ(Lists(f, f.boxLowerGuard), guarded);
    EXPECT_EQ(Lists(f, f.boxUpperBody), !guarded);
    EXPECT_EQ(Lists(f, f.boxLowerBody), !guarded);
    EXPECT_EQ(f.frame, frameByCall[call]);
    if (call < 12) {
      EXPECT_EQ(f.currentFrame, f.framesSpecialA[f.frame]);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Blue, YogaTimeline,
    testing::Values(YogaCase{"Player1Right", 0, 0, {INPUT_RIGHT}, 1.0},
                    YogaCase{"Player1Left", 0, 200, {INPUT_LEFT}, -1.0},
                    YogaCase{"Player2RightAwayFromTheOpponent", 1, 200, {INPUT_RIGHT}, 1.0},
                    YogaCase{"Player2Left", 1, 384, {INPUT_LEFT}, -1.0},
                    YogaCase{"BothSidesChooseRight", 0, 0, {INPUT_LEFT, INPUT_RIGHT}, 1.0}),
    [](const testing::TestParamInfo<YogaCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------
// Power-up and speeds.

// Plays Down, Down, C with one stock; the C is frame 4.
void PowerUp(BlueDuel& duel, bool downHeldAtC = false) {
  duel.p1.stock = 1;
  Play(duel, 0, {{1, INPUT_DOWN}, {3, INPUT_DOWN, downHeldAtC ? 2 : 1}, {4, INPUT_C}}, 4);
}

// The power-up, then on until the dim is over and the guard it raised has ended.
void PowerUpAndStand(BlueDuel& duel) {
  PowerUp(duel);
  while ((g_effects.dimActive || duel.p1.state != STATE_STAND) && duel.frame < 100) duel.Step();
}

TEST_F(BlueSpecials, PowerUpSpendsAStockSoundsDimsAndRaisesAGuardInTheSameFrame) {
  EffectSounds sounds;
  ASSERT_TRUE(sounds.Loaded());
  for (bool downHeld : {false, true}) {
    SCOPED_TRACE(downHeld ? "Down held" : "Down let go");
    g_effects = HitEffects();
    sounds.StopAll();
    BlueDuel duel;
    PowerUp(duel, downHeld);
    const BlueFighter& f = duel.p1;
    EXPECT_EQ(sounds.Sounding(), std::vector<int>{SOUND_SUPER});
    EXPECT_EQ(f.stock, 0);
    EXPECT_TRUE(f.poweredUp);
    EXPECT_EQ(f.speedLevel, -3);
    EXPECT_EQ(f.walkSpeed, 5.0);
    EXPECT_EQ(f.dashSpeed, 11.0);
    EXPECT_TRUE(f.afterImagesOn);
    EXPECT_EQ(f.afterImages.size(), 1u);
    // The dim starts at the middle of the fighter's frame (its spark centred there).
    EXPECT_TRUE(g_effects.dimActive);
    ASSERT_EQ(g_effects.sparks.size(), 1u);
    EXPECT_EQ(g_effects.sparks[0].x + 64, 128);
    EXPECT_EQ(g_effects.sparks[0].y + 64, 224 + 128);
    // The C push is the guard's too: the lower one with Down held.
    EXPECT_EQ(f.state, STATE_GUARD);
    EXPECT_EQ(f.substate, downHeld ? 1 : 0);
  }
}

// Counted in the updates the fighter runs, the dim's frames not among them.
TEST_F(BlueSpecials, PowerUpLasts200UpdatesAndEndsInThe201st) {
  BlueDuel duel;
  PowerUp(duel);
  const BlueFighter& f = duel.p1;
  int updates = 1;
  while (f.poweredUp && updates < 400) {
    if (!g_effects.dimActive) ++updates;
    duel.Step();
  }
  EXPECT_EQ(updates, 201);
  EXPECT_EQ(f.speedLevel, -2);
  EXPECT_EQ(f.walkSpeed, 3.0);
  EXPECT_EQ(f.dashSpeed, 9.0);
  EXPECT_FALSE(f.afterImagesOn);
}

TEST_F(BlueSpecials, PowerUpOutlivesAHitAndTheRoundReset) {
  BlueDuel duel;
  PowerUp(duel);
  BlueFighter& f = duel.p1;
  duel.Run(60);
  f.hitCode = HIT_LIGHT;
  f.damage = 5;
  duel.Step();
  EXPECT_EQ(f.state, STATE_DAMAGE);
  EXPECT_TRUE(f.poweredUp);
  EXPECT_EQ(f.speedLevel, -3);
  EXPECT_FALSE(f.afterImagesOn);  // the hit stops the trail, not the power-up
  const int counted = f.powerUpFrames;
  f.ResetRound();
  EXPECT_TRUE(f.poweredUp);
  EXPECT_EQ(f.powerUpFrames, counted);
  EXPECT_EQ(f.speedLevel, -1);
  EXPECT_EQ(f.walkSpeed, 4.0);
  EXPECT_EQ(f.dashSpeed, 10.0);
  duel.Run(200 - counted);
  EXPECT_TRUE(f.poweredUp);
  duel.Step();
  EXPECT_FALSE(f.poweredUp);
  EXPECT_EQ(f.walkSpeed, 3.0);
}

// A round starts at level -1 (walk 4, dash 10); the first ResetCommands of the round
// drops it to level -2 (walk 3, dash 9).
TEST_F(BlueSpecials, RoundStartSpeedsLastUntilTheFirstResetCommands) {
  const struct {
    const char* name;
    int stock;
    std::vector<Press> script;
    bool hit;
    int level;
  } cases[] = {
      {"nothing", 0, {}, false, -1},
      {"jab", 0, {{1, INPUT_A}}, false, -2},
      {"guard", 0, {{1, INPUT_C}}, false, -2},
      {"dash", 0, {{1, FORWARD}, {3, FORWARD}}, false, -2},
      {"hit", 0, {}, true, -2},
      {"Down with stock", 1, {{1, INPUT_DOWN}}, false, -2},
      {"Down without stock", 0, {{1, INPUT_DOWN}}, false, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BlueDuel duel;
    BlueFighter& f = duel.p1;
    f.stock = c.stock;
    if (c.hit) {
      f.hitCode = HIT_LIGHT;
      f.damage = 5;
    }
    Play(duel, 0, c.script, 3);
    EXPECT_EQ(f.speedLevel, c.level);
    EXPECT_EQ(f.walkSpeed, c.level == -1 ? 4.0 : 3.0);
    EXPECT_EQ(f.dashSpeed, c.level == -1 ? 10.0 : 9.0);
  }
}

// A jab step lasts 3 frames while powered up and 4 otherwise, also right after a round
// start: the jab's own start has already set level -2.
TEST_F(BlueSpecials, JabStepLengthFollowsThePowerUp) {
  for (bool powered : {false, true}) {
    SCOPED_TRACE(powered ? "powered" : "plain");
    g_effects = HitEffects();
    BlueDuel duel;
    if (powered) PowerUpAndStand(duel);
    const int start = duel.frame + 1;
    Play(duel, 0, {{start, INPUT_A}}, start);
    int call = 1;
    while (!Lists(duel.p1, duel.p1.boxJab) && call < 10) {
      duel.Step();
      ++call;
    }
    EXPECT_EQ(call, powered ? 3 : 4);
  }
}

// The moves started during a power-up take their speeds from its dash speed 11.
TEST_F(BlueSpecials, MovesStartedPoweredUpUseTheRaisedDashSpeed) {
  const struct {
    const char* name;
    std::vector<Press> script;  // frames after the power-up
    int substate;
    double speed;
  } cases[] = {
      {"yoga", {{1, INPUT_DOWN}, {2, INPUT_RIGHT}, {3, INPUT_C}}, BLUE_YOGA, 11.0},
      {"lunge", {{1, INPUT_DOWN}, {2, FORWARD}, {3, INPUT_B}}, BLUE_LUNGE, 7.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    g_effects = HitEffects();
    BlueDuel duel;
    PowerUpAndStand(duel);
    std::vector<Press> script = c.script;
    for (Press& p : script) p.first += duel.frame;
    Play(duel, 0, script, duel.frame + 3);
    EXPECT_EQ(duel.p1.state, STATE_SPECIAL);
    EXPECT_EQ(duel.p1.substate, c.substate);
    EXPECT_EQ(duel.p1.vx, c.speed);
    EXPECT_TRUE(duel.p1.poweredUp);
  }
}

// ---------------------------------------------------------------------------------
// Frame choice of the special sub-states.

TEST_F(BlueSpecials, SpecialFrameChoice) {
  using Picture = platform::Texture** (*)(const BlueFighter&);
  const struct {
    const char* name;
    int substate;
    int stage;
    bool high, low;
    int frame;
    Picture expected;  // null: the last picture stays
  } cases[] = {
      {"lunge crouch", BLUE_LUNGE, JYO_ENTER, false, false, 1,
       [](const BlueFighter& f) { return f.framesDucking[1]; }},
      {"lunge upper", BLUE_LUNGE, JYO_ENTER, true, false, 2,
       [](const BlueFighter& f) { return f.framesUpper[2]; }},
      {"lunge lower", BLUE_LUNGE, JYO_ENTER, false, true, 3,
       [](const BlueFighter& f) { return f.framesSitastraight[3]; }},
      {"rapid jab", BLUE_RAPID_JAB, JYO_ENTER, false, false, 1,
       [](const BlueFighter& f) { return f.framesUejab[1]; }},
      {"jyo enter", BLUE_JYO, JYO_ENTER, false, false, 0,
       [](const BlueFighter& f) { return f.framesSpecialB[0]; }},
      {"jyo hold", BLUE_JYO, JYO_HOLD, false, false, 1,
       [](const BlueFighter& f) { return f.framesSpecialB[1]; }},
      {"jyo step back", BLUE_JYO, JYO_STEP_BACK, false, false, 2,
       [](const BlueFighter& f) { return f.framesSpecialA[2]; }},
      {"jyo counter", BLUE_JYO, JYO_COUNTER, false, false, 3,
       [](const BlueFighter& f) { return f.framesUestraight[3]; }},
      {"jyo leave", BLUE_JYO, JYO_LEAVE, false, false, 1,
       [](const BlueFighter& f) { return f.framesSpecialB[1]; }},
      {"jyo unknown stage", BLUE_JYO, 5, false, false, 0, nullptr},
      {"yoga", BLUE_YOGA, JYO_ENTER, false, false, 2,
       [](const BlueFighter& f) { return f.framesSpecialA[2]; }},
      {"sub-state 3", 3, JYO_ENTER, false, false, 0, nullptr},
  };
  for (bool player1 : {true, false}) {
    BlueFighter f(player1, false);
    for (const auto& c : cases) {
      SCOPED_TRACE(c.name);
      f.state = STATE_SPECIAL;
      f.substate = c.substate;
      f.jyoStage = static_cast<std::int8_t>(c.stage);
      f.lungeHigh = c.high;
      f.lungeLow = c.low;
      f.frame = c.frame;
      platform::Texture** const last = f.framesStand[2];
      f.currentFrame = last;
      f.SelectFrame();
      EXPECT_EQ(f.currentFrame, c.expected ? c.expected(f) : last);
    }
  }
}

// ---------------------------------------------------------------------------------
// The computer's choices.

// What the choice table should draw, in order: n of Random(n) and whether it gives 0.
struct Draw {
  int n;
  bool zero;
};

// A seed whose first draws come out as `draws` says.
unsigned SeedFor(const std::vector<Draw>& draws) {
  for (unsigned seed = 1; seed < 100000; ++seed) {
    replay::Seed(seed);
    bool fits = true;
    for (const Draw& d : draws) fits = fits && (Random(d.n) == 0) == d.zero;
    if (fits) return seed;
  }
  ADD_FAILURE() << "no seed fits";
  return 1;
}

// The number of rand values taken since Seed(seed), given the next one.
int TakenSince(unsigned seed, int next) {
  replay::Seed(seed);
  for (int taken = 0; taken < 64; ++taken) {
    if (std::rand() == next) return taken;
  }
  return -1;
}

enum CpuMove { NONE, YOGA_FORWARD, YOGA_BACK, RAPID_JAB, JYO, POWER_UP };

struct CpuCase {
  const char* name;
  int player;
  int d;
  int stock;
  int opponentState;
  int opponentSubstate;
  std::vector<Draw> draws;
  CpuMove move;
};

void PrintTo(const CpuCase& c, std::ostream* os) { *os << c.name; }

class BlueCpuChoice : public BlueSpecials, public testing::WithParamInterface<CpuCase> {};

TEST_P(BlueCpuChoice, DrawsOnlyForChoicesWhoseConditionsHold) {
  const CpuCase& c = GetParam();
  EffectSounds sounds;
  ASSERT_TRUE(sounds.Loaded());
  BlueDuel duel(c.player == 0, c.player == 1);
  BlueFighter& f = Player(duel, c.player);
  BlueFighter& other = Player(duel, 1 - c.player);
  // d = (player 2's x + 68) - (player 1's x + 190), player 1 at 0.
  duel.p1.x = 0;
  duel.p2.x = c.d + 122;
  f.stock = c.stock;
  other.state = c.opponentState;
  other.substate = c.opponentSubstate;
  f.aiDecided = true;
  f.aiActed = false;
  const OpponentView view{&other.x, &other.state, &other.substate};
  const unsigned seed = SeedFor(c.draws);
  replay::Seed(seed);
  f.CpuSpecials(&view);
  EXPECT_EQ(TakenSince(seed, std::rand()), static_cast<int>(c.draws.size()));

  const double forward = f.ForwardSign();
  switch (c.move) {
    case NONE:
    case POWER_UP: EXPECT_EQ(f.state, STATE_STAND); break;
    case YOGA_FORWARD:
    case YOGA_BACK:
      EXPECT_EQ(f.state, STATE_SPECIAL);
      EXPECT_EQ(f.substate, BLUE_YOGA);
      // The dash speed after the start's ResetCommands.
      EXPECT_EQ(f.vx, (c.move == YOGA_FORWARD ? forward : -forward) * 9.0);
      break;
    case RAPID_JAB:
      EXPECT_EQ(f.state, STATE_SPECIAL);
      EXPECT_EQ(f.substate, BLUE_RAPID_JAB);
      EXPECT_EQ(f.vx, 0.0);
      break;
    case JYO:
      EXPECT_EQ(f.state, STATE_SPECIAL);
      EXPECT_EQ(f.substate, BLUE_JYO);
      EXPECT_EQ(Stage(f), JYO_ENTER);
      break;
  }
  EXPECT_EQ(f.poweredUp, c.move == POWER_UP);
  EXPECT_EQ(f.stock, c.move == POWER_UP ? c.stock - 1 : c.stock);
  EXPECT_EQ(g_effects.dimActive, c.move == POWER_UP);
  EXPECT_EQ(f.afterImagesOn, c.move == POWER_UP);
  if (c.move == POWER_UP) {
    EXPECT_EQ(f.speedLevel, -3);
    EXPECT_EQ(f.walkSpeed, 5.0);
    EXPECT_EQ(f.dashSpeed, 11.0);
    ASSERT_EQ(g_effects.sparks.size(), 1u);
    EXPECT_EQ(g_effects.sparks[0].x + 64, static_cast<int>(f.x) + 128);
  }
  // The computer's moves make no sound, not even the power-up.
  EXPECT_TRUE(sounds.Sounding().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Blue, BlueCpuChoice,
    testing::Values(
        CpuCase{"FarYogaForward", 0, 262, 0, STATE_STAND, 0, {{4, true}}, YOGA_FORWARD},
        CpuCase{"FarYogaForwardPlayer2", 1, 262, 0, STATE_STAND, 0, {{4, true}}, YOGA_FORWARD},
        CpuCase{"FarNothing", 0, 262, 0, STATE_STAND, 0, {{4, false}}, NONE},
        CpuCase{"FarPowerUp", 0, 262, 1, STATE_STAND, 0, {{4, false}, {6, true}}, POWER_UP},
        CpuCase{"At60NoYoga", 0, 60, 0, STATE_STAND, 0, {}, NONE},
        CpuCase{"At60PowerUp", 0, 60, 1, STATE_STAND, 0, {{6, true}}, POWER_UP},
        CpuCase{"At50YogaBack", 0, 50, 0, STATE_STAND, 0, {{4, true}}, YOGA_BACK},
        CpuCase{"At50NoPowerUp", 0, 50, 1, STATE_STAND, 0, {{4, false}}, NONE},
        CpuCase{"At20RapidJab", 0, 20, 0, STATE_STAND, 0, {{4, false}, {4, true}}, RAPID_JAB},
        CpuCase{"At35JyoOnAWalk", 0, 35, 0, STATE_WALK, 0, {{4, false}, {3, true}}, JYO},
        CpuCase{"At20JyoOnAnUpperJab", 0, 20, 0, STATE_JAB, 0,
                {{4, false}, {4, false}, {3, true}}, JYO},
        // The jyo's draw comes before the opponent is looked at.
        CpuCase{"At20DrawsForJyoOnAStand", 0, 20, 0, STATE_STAND, 0,
                {{4, false}, {4, false}, {3, true}}, NONE},
        CpuCase{"At20DrawsForJyoOnALowerJab", 0, 20, 0, STATE_JAB, 1,
                {{4, false}, {4, false}, {3, true}}, NONE},
        CpuCase{"At40NoJyo", 0, 40, 0, STATE_WALK, 0, {{4, false}}, NONE}),
    [](const testing::TestParamInfo<CpuCase>& info) { return std::string(info.param.name); });

// Special moves are chosen only on decision calls in which nothing else was started,
// from stand or walk; otherwise no draw is made.
TEST_F(BlueSpecials, CpuChoosesOnlyOnQuietDecisionCalls) {
  const struct {
    const char* name;
    bool decided, acted;
    int state;
  } cases[] = {{"no decision", false, false, STATE_STAND},
               {"acted", true, true, STATE_STAND},
               {"guarding", true, false, STATE_GUARD}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BlueDuel duel(true, false);
    BlueFighter& f = duel.p1;
    f.aiDecided = c.decided;
    f.aiActed = c.acted;
    f.state = c.state;
    replay::Seed(7);
    f.CpuSpecials(&duel.view2);
    EXPECT_EQ(TakenSince(7, std::rand()), 0);
    EXPECT_EQ(f.state, c.state);
  }
}

// A powered-up computer can take the power-up again: a stock, the dim and a fresh trail,
// but the power-up still ends 200 updates after it began.
TEST_F(BlueSpecials, PoweredUpComputerTakesThePowerUpAgain) {
  BlueDuel duel(true, false);
  BlueFighter& f = duel.p1;
  f.stock = 2;
  f.aiDecided = true;
  replay::Seed(SeedFor({{4, false}, {6, true}}));
  f.CpuSpecials(&duel.view2);
  ASSERT_TRUE(f.poweredUp);
  g_effects = HitEffects();
  g_roundStarted = false;  // the computer then holds still
  duel.Run(120);
  ASSERT_EQ(f.powerUpFrames, 120);
  f.aiDecided = true;
  f.aiActed = false;
  replay::Seed(SeedFor({{4, false}, {6, true}}));
  f.CpuSpecials(&duel.view2);
  EXPECT_EQ(f.stock, 0);
  EXPECT_TRUE(g_effects.dimActive);
  EXPECT_TRUE(f.afterImagesOn);
  EXPECT_TRUE(f.afterImages.empty());  // the trail starts afresh
  EXPECT_EQ(f.powerUpFrames, 120);
  g_effects = HitEffects();
  duel.Run(80);
  EXPECT_TRUE(f.poweredUp);
  duel.Step();
  EXPECT_FALSE(f.poweredUp);
}

}  // namespace
