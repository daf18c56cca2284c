// The green boxer's special moves: their commands through real key stepping, each
// move call by call, the tornado super, the two effect pictures and the computer's
// choice of moves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "effect_sounds.h"
#include "fighters/blue_fighter.h"
#include "fighters/green_fighter.h"
#include "fighters/pink_fighter.h"
#include "fighters/red_fighter.h"
#include "fighters/yellow_fighter.h"
#include "graphics/graphics.h"
#include "replay.h"
#include "shell/random.h"
#include "sprite_recorder.h"

namespace {

using GreenDuel = replay::Duel<GreenFighter, GreenFighter>;

// Directions as a command names them; each player has its own key for them.
constexpr int FORWARD = -1;
constexpr int BACK = -2;
constexpr int NOTHING = -3;

int KeyOf(bool player1, int control) {
  if (control == FORWARD) return player1 ? INPUT_RIGHT : INPUT_LEFT;
  if (control == BACK) return player1 ? INPUT_LEFT : INPUT_RIGHT;
  return control;
}

// One entry per frame: the controls held down in that frame, all others up.
using Script = std::vector<std::vector<int>>;

// The game's dim pauses the fighters; a super's move counts only the frames in which
// they run.
void WaitOutDim(GreenDuel& duel) {
  for (int i = 0; g_effects.dimActive && i < 200; ++i) duel.Step();
  ASSERT_FALSE(g_effects.dimActive);
}

void Play(GreenDuel& duel, int player, const Script& script) {
  for (const std::vector<int>& held : script) {
    WaitOutDim(duel);
    duel.controls.ReleaseAll(player);
    for (int c : held) duel.controls.Set(player, {KeyOf(player == 0, c)});
    duel.Step();
  }
}

// One more update of both fighters with the player's keys up.
void Call(GreenDuel& duel, int player) { Play(duel, player, {{}}); }

bool Lists(const Fighter& f, const AttackBox& box) {
  return std::find(f.boxes.boxes.begin(), f.boxes.boxes.end(), &box) != f.boxes.boxes.end();
}

bool ListsOnlyBody(const Fighter& f) {
  return f.boxes.boxes.size() == 2 && Lists(f, f.boxUpperBody) && Lists(f, f.boxLowerBody);
}

// The picture groups a green fighter shows in its moves.
enum Pictures { STAND, LOWER_STRAIGHT, UPPER_STRAIGHT, BACKDASH, PUSH, FJAB, UPPER_CUT };

platform::Texture** Picture(const GreenFighter& f, Pictures pictures, int frame) {
  switch (pictures) {
    case STAND: return f.framesStand[frame];
    case LOWER_STRAIGHT: return f.framesSitastraight[frame];
    case UPPER_STRAIGHT: return f.framesUestraight[frame];
    case BACKDASH: return f.framesBackdash[frame];
    case PUSH: return f.framesSpecialA[frame];
    case FJAB: return f.framesSpecialD[frame];
    case UPPER_CUT: return f.framesUpper[frame];
  }
  return nullptr;
}

// Every global a move touches goes back to how it was; each test starts undimmed.
class GreenSpecials : public testing::Test {
 protected:
  void SetUp() override {
    savedEffects_ = g_effects;
    g_effects.dimActive = false;
    g_effects.dimAlpha = 0;
    g_effects.fadingIn = g_effects.fadingOut = false;
    g_effects.holdFrames = 0;
    g_effects.sparks.clear();
  }
  void TearDown() override {
    g_effects = savedEffects_;
    g_roundStarted = false;
    for (PlayerKeys& block : g_input.keys) std::fill(std::begin(block), std::end(block), KEY_OFF);
  }

  // The attacker stands 100 pixels from its own edge, the opponent at its start: no
  // move reaches the other's boxes.
  static GreenFighter& Attacker(GreenDuel& duel, bool player1, int stock = 0) {
    GreenFighter& f = player1 ? duel.p1 : duel.p2;
    f.x = player1 ? 100 : 284;
    f.stock = stock;
    return f;
  }

 private:
  HitEffects savedEffects_;
};

// ---------------------------------------------------------------------------------
// Each move from its command on, call by call (call 1 is the frame of the last key).

struct Span {
  int lastCall;  // the span runs from the call after the previous span's last
  Pictures pictures;
  int frame;
  double forwardSpeed;
};

struct MoveCase {
  const char* name;
  Script command;
  int stock;
  double dashSpeed;
  int move;
  AttackBox GreenFighter::*box;
  int firstLive, lastLive;
  std::vector<Span> spans;  // the last span is the one call in which it stands again
};

void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

class GreenMoveTimeline : public GreenSpecials, public testing::WithParamInterface<MoveCase> {};

TEST_P(GreenMoveTimeline, ShowsItsPicturesListsItsBoxAndStandsOnTheStatedCalls) {
  const MoveCase& c = GetParam();
  for (bool player1 : {true, false}) {
    SCOPED_TRACE(player1 ? "player 1" : "player 2");
    GreenDuel duel;
    GreenFighter& f = Attacker(duel, player1, c.stock);
    const int player = player1 ? 0 : 1;
    f.dashSpeed = c.dashSpeed;
    Play(duel, player, Script(c.command.begin(), c.command.end() - 1));
    const double sign = player1 ? 1.0 : -1.0;
    const int standCall = c.spans.back().lastCall;
    std::size_t span = 0;
    for (int call = 1; call <= standCall; ++call) {
      SCOPED_TRACE(testing::Message() << "call " << call);
      const double before = f.x;
      if (call == 1) {
        Play(duel, player, {c.command.back()});
      } else {
        Call(duel, player);
      }
      if (call > c.spans[span].lastCall) ++span;
      const Span& s = c.spans[span];
      if (call == standCall) {
        EXPECT_EQ(f.state, STATE_STAND);
      } else {
        EXPECT_EQ(f.state, STATE_SPECIAL);
        EXPECT_EQ(f.substate, c.move);
      }
      f.SelectFrame();
      EXPECT_EQ(f.currentFrame, Picture(f, s.pictures, s.frame));
      EXPECT_EQ(f.vx, s.forwardSpeed * sign);
      EXPECT_NEAR(f.x - before, f.vx, 1e-9);
      EXPECT_EQ(Lists(f, f.*c.box), call >= c.firstLive && call <= c.lastLive);
    }
    EXPECT_EQ(f.phase, 0);
    EXPECT_EQ(f.tick, 0);
    EXPECT_EQ(f.frame, 0);
    EXPECT_TRUE(ListsOnlyBody(f));
  }
}

// The straights step back at the dash speed, the upper one truncated to whole pixels;
// the upper one steps in at 5 whatever the dash speed.
INSTANTIATE_TEST_SUITE_P(
    Moves, GreenMoveTimeline,
    testing::Values(
        MoveCase{"LowerStraight",
                 {{INPUT_DOWN}, {FORWARD}, {INPUT_B}},
                 0,
                 9.7,
                 GREEN_LOW_STRAIGHT,
                 &GreenFighter::boxLowStraight,
                 15,
                 19,
                 {{9, LOWER_STRAIGHT, 0, 0},
                  {14, LOWER_STRAIGHT, 1, 0},
                  {19, LOWER_STRAIGHT, 2, 0},
                  {24, LOWER_STRAIGHT, 3, 0},
                  {29, BACKDASH, 0, -9.7},
                  {34, BACKDASH, 1, -9.7},
                  {35, STAND, 0, 0}}},
        MoveCase{"UpperStraight",
                 {{INPUT_DOWN}, {BACK}, {INPUT_B}},
                 0,
                 9.7,
                 GREEN_HIGH_STRAIGHT,
                 &GreenFighter::boxStraight,
                 15,
                 19,
                 {{9, UPPER_STRAIGHT, 0, 5},
                  {14, UPPER_STRAIGHT, 1, 5},
                  {19, UPPER_STRAIGHT, 2, 5},
                  {24, UPPER_STRAIGHT, 3, 0},
                  {29, BACKDASH, 0, -9},
                  {34, BACKDASH, 1, -9},
                  {35, STAND, 0, 0}}},
        MoveCase{"Push",
                 {{INPUT_DOWN}, {FORWARD}, {INPUT_C}},
                 0,
                 9,
                 GREEN_PUSH,
                 &GreenFighter::boxPush,
                 6,
                 7,
                 {{3, PUSH, 0, 0}, {5, PUSH, 1, 0}, {7, PUSH, 2, 0}, {9, PUSH, 1, 0}, {10, STAND, 0, 0}}},
        MoveCase{"HighFjab",
                 {{INPUT_DOWN}, {FORWARD}, {INPUT_A}},
                 0,
                 9,
                 GREEN_FJAB,
                 &GreenFighter::boxFjab,
                 5,
                 9,
                 {{4, FJAB, 0, 0}, {9, FJAB, 2, 0}, {19, FJAB, 0, 0}, {20, STAND, 0, 0}}},
        MoveCase{"LowFjab",
                 {{INPUT_DOWN}, {BACK}, {INPUT_A}},
                 0,
                 9,
                 GREEN_FJAB,
                 &GreenFighter::boxLowFjab,
                 5,
                 9,
                 {{4, FJAB, 0, 0}, {9, FJAB, 1, 0}, {19, FJAB, 0, 0}, {20, STAND, 0, 0}}},
        MoveCase{"Tornado",
                 {{INPUT_DOWN}, {}, {INPUT_DOWN}, {INPUT_B}},
                 1,
                 9,
                 GREEN_TORNADO,
                 &GreenFighter::boxTornado,
                 16,
                 31,
                 {{7, UPPER_CUT, 0, 0},
                  {15, UPPER_CUT, 1, 0},
                  {23, UPPER_CUT, 2, 0},
                  {31, UPPER_CUT, 3, 0},
                  {32, STAND, 0, 0}}}),
    [](const testing::TestParamInfo<MoveCase>& info) { return info.param.name; });

// ---------------------------------------------------------------------------------
// Command windows at their edges: Down, a free frame, the second key, and the last
// button `gap` frames after the Down.

struct WindowCase {
  const char* name;
  int stock;
  int secondKey;
  int button;
  int gap;
  int move;
  bool starts;
};

void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.name; }

class GreenCommandWindow : public GreenSpecials, public testing::WithParamInterface<WindowCase> {};

TEST_P(GreenCommandWindow, LastButtonCountsOnlyInsideTheWindow) {
  const WindowCase& c = GetParam();
  for (bool player1 : {true, false}) {
    SCOPED_TRACE(player1 ? "player 1" : "player 2");
    GreenDuel duel;
    GreenFighter& f = Attacker(duel, player1, c.stock);
    Script script(c.gap + 1);
    script[0] = {INPUT_DOWN};
    script[2] = {c.secondKey};
    script[c.gap] = {c.button};
    Play(duel, player1 ? 0 : 1, script);
    EXPECT_EQ(f.state == STATE_SPECIAL && f.substate == c.move, c.starts);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Edges, GreenCommandWindow,
    testing::Values(
        WindowCase{"LowerStraight24", 0, FORWARD, INPUT_B, 24, GREEN_LOW_STRAIGHT, true},
        WindowCase{"LowerStraight25", 0, FORWARD, INPUT_B, 25, GREEN_LOW_STRAIGHT, false},
        WindowCase{"UpperStraight24", 0, BACK, INPUT_B, 24, GREEN_HIGH_STRAIGHT, true},
        WindowCase{"UpperStraight25", 0, BACK, INPUT_B, 25, GREEN_HIGH_STRAIGHT, false},
        WindowCase{"Push24", 0, FORWARD, INPUT_C, 24, GREEN_PUSH, true},
        WindowCase{"Push25", 0, FORWARD, INPUT_C, 25, GREEN_PUSH, false},
        WindowCase{"Fjab24", 0, FORWARD, INPUT_A, 24, GREEN_FJAB, true},
        WindowCase{"Fjab25", 0, FORWARD, INPUT_A, 25, GREEN_FJAB, false},
        WindowCase{"Tornado20", 1, INPUT_DOWN, INPUT_B, 20, GREEN_TORNADO, true},
        WindowCase{"Tornado21", 1, INPUT_DOWN, INPUT_B, 21, GREEN_TORNADO, false}),
    [](const testing::TestParamInfo<WindowCase>& info) { return info.param.name; });

// ---------------------------------------------------------------------------------
// The cancel keys of the lunge-shaped commands, pushed between the direction and the
// button. Driven on the detector alone: a jab or guard started by A or C would clear
// every command anyway.

struct CancelCase {
  const char* name;
  void (GreenFighter::*detect)();
  int direction;
  int button;
  int cancel;
  int move;
};

void PrintTo(const CancelCase& c, std::ostream* os) { *os << c.name; }

class CancelKeys : public GreenSpecials, public testing::WithParamInterface<CancelCase> {};

TEST_P(CancelKeys, ClearTheCommandBeforeItsButton) {
  const CancelCase& c = GetParam();
  for (bool player1 : {true, false}) {
    SCOPED_TRACE(player1 ? "player 1" : "player 2");
    GreenFighter f(player1, false);
    const auto call = [&](int control) {
      std::fill(f.keys, f.keys + INPUT_COUNT, KEY_OFF);
      if (control != NOTHING) f.keys[KeyOf(player1, control)] = KEY_PUSH;
      (f.*c.detect)();
    };
    call(INPUT_DOWN);
    call(c.direction);
    call(c.cancel);
    call(c.button);
    const bool started = f.state == STATE_SPECIAL && f.substate == c.move;
    EXPECT_EQ(started, c.cancel == NOTHING);
  }
}

constexpr auto LOW = &GreenFighter::DetectLowStraight;
constexpr auto HIGH = &GreenFighter::DetectHighStraight;
constexpr auto PUSH_CMD = &GreenFighter::DetectPush;

INSTANTIATE_TEST_SUITE_P(
    Lunges, CancelKeys,
    testing::Values(CancelCase{"LowerStraightKept", LOW, FORWARD, INPUT_B, NOTHING, GREEN_LOW_STRAIGHT},
                    CancelCase{"LowerStraightUp", LOW, FORWARD, INPUT_B, INPUT_UP, GREEN_LOW_STRAIGHT},
                    CancelCase{"LowerStraightA", LOW, FORWARD, INPUT_B, INPUT_A, GREEN_LOW_STRAIGHT},
                    CancelCase{"LowerStraightC", LOW, FORWARD, INPUT_B, INPUT_C, GREEN_LOW_STRAIGHT},
                    CancelCase{"LowerStraightBack", LOW, FORWARD, INPUT_B, BACK, GREEN_LOW_STRAIGHT},
                    CancelCase{"UpperStraightKept", HIGH, BACK, INPUT_B, NOTHING, GREEN_HIGH_STRAIGHT},
                    CancelCase{"UpperStraightUp", HIGH, BACK, INPUT_B, INPUT_UP, GREEN_HIGH_STRAIGHT},
                    CancelCase{"UpperStraightA", HIGH, BACK, INPUT_B, INPUT_A, GREEN_HIGH_STRAIGHT},
                    CancelCase{"UpperStraightC", HIGH, BACK, INPUT_B, INPUT_C, GREEN_HIGH_STRAIGHT},
                    CancelCase{"UpperStraightForward", HIGH, BACK, INPUT_B, FORWARD,
                               GREEN_HIGH_STRAIGHT},
                    CancelCase{"PushKept", PUSH_CMD, FORWARD, INPUT_C, NOTHING, GREEN_PUSH},
                    CancelCase{"PushUp", PUSH_CMD, FORWARD, INPUT_C, INPUT_UP, GREEN_PUSH},
                    CancelCase{"PushA", PUSH_CMD, FORWARD, INPUT_C, INPUT_A, GREEN_PUSH},
                    CancelCase{"PushB", PUSH_CMD, FORWARD, INPUT_C, INPUT_B, GREEN_PUSH},
                    CancelCase{"PushBack", PUSH_CMD, FORWARD, INPUT_C, BACK, GREEN_PUSH}),
    [](const testing::TestParamInfo<CancelCase>& info) { return info.param.name; });

// ---------------------------------------------------------------------------------
// Several keys in one frame, and a later detector overriding an earlier one.

struct SameFrameCase {
  const char* name;
  Script command;
  int stock;
  int state;
  int move;  // -1: any sub-state
  double forwardSpeed;
};

void PrintTo(const SameFrameCase& c, std::ostream* os) { *os << c.name; }

class GreenSameFrame : public GreenSpecials, public testing::WithParamInterface<SameFrameCase> {};

TEST_P(GreenSameFrame, LaterTestsWin) {
  const SameFrameCase& c = GetParam();
  for (bool player1 : {true, false}) {
    SCOPED_TRACE(player1 ? "player 1" : "player 2");
    GreenDuel duel;
    GreenFighter& f = Attacker(duel, player1, c.stock);
    Play(duel, player1 ? 0 : 1, c.command);
    EXPECT_EQ(f.state, c.state);
    if (c.move >= 0) {
      EXPECT_EQ(f.substate, c.move);
    }
    EXPECT_EQ(f.vx, c.forwardSpeed * (player1 ? 1 : -1));
    EXPECT_EQ(f.stock, c.move == GREEN_TORNADO ? c.stock - 1 : c.stock);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rules, GreenSameFrame,
    testing::Values(
        // C cancels the lower straight and B the push before either checks its button;
        // the control step then makes the B and C a guard.
        SameFrameCase{"BAndCStartNeitherStraightNorPush",
                      {{INPUT_DOWN}, {FORWARD}, {INPUT_B, INPUT_C}},
                      0,
                      STATE_GUARD,
                      -1,
                      0},
        SameFrameCase{"BothDirectionsGiveTheLowFjab",
                      {{INPUT_DOWN}, {FORWARD, BACK}, {INPUT_A}},
                      0,
                      STATE_SPECIAL,
                      GREEN_FJAB,
                      0},
        SameFrameCase{"LowerStraightWithoutStock",
                      {{INPUT_DOWN}, {FORWARD}, {INPUT_DOWN}, {INPUT_B}},
                      0,
                      STATE_SPECIAL,
                      GREEN_LOW_STRAIGHT,
                      0},
        SameFrameCase{"TornadoOverridesTheLowerStraight",
                      {{INPUT_DOWN}, {FORWARD}, {INPUT_DOWN}, {INPUT_B}},
                      1,
                      STATE_SPECIAL,
                      GREEN_TORNADO,
                      0},
        SameFrameCase{"UpperStraightWithoutStock",
                      {{INPUT_DOWN}, {BACK}, {INPUT_DOWN}, {INPUT_B}},
                      0,
                      STATE_SPECIAL,
                      GREEN_HIGH_STRAIGHT,
                      5},
        SameFrameCase{"TornadoOverridesTheUpperStraight",
                      {{INPUT_DOWN}, {BACK}, {INPUT_DOWN}, {INPUT_B}},
                      2,
                      STATE_SPECIAL,
                      GREEN_TORNADO,
                      0}),
    [](const testing::TestParamInfo<SameFrameCase>& info) { return info.param.name; });

TEST_F(GreenSpecials, BothDirectionsInOneFramePunchWithTheLowFjab) {
  GreenDuel duel;
  GreenFighter& f = Attacker(duel, true);
  Play(duel, 0, {{INPUT_DOWN}, {FORWARD, BACK}, {INPUT_A}, {}, {}, {}, {}});
  EXPECT_FALSE(f.fjabForward);
  EXPECT_TRUE(Lists(f, f.boxLowFjab));
  EXPECT_FALSE(Lists(f, f.boxFjab));
  EXPECT_EQ(f.fjabOverlayFrame, 3);
}

// Keys in the wrong order or in one frame complete nothing: the tornado takes its
// second Down only in a frame after the first and its B only in a frame after the
// second; the fjab takes its direction only after the Down. The keys then make the
// common blow.
TEST_F(GreenSpecials, CommandsTakeTheirStepsOneFrameAtATimeInOrder) {
  struct Case {
    const char* name;
    Script keys;
    int state;
  };
  const Case cases[] = {
      {"tornado with one Down", {{INPUT_DOWN}, {}, {INPUT_B}}, STATE_STRAIGHT},
      {"tornado's B with its second Down", {{INPUT_DOWN}, {}, {INPUT_DOWN, INPUT_B}},
       STATE_STRAIGHT},
      {"tornado's B after the second Down", {{INPUT_DOWN}, {}, {INPUT_DOWN}, {INPUT_B}},
       STATE_SPECIAL},
      {"fjab's Forward before its Down", {{FORWARD}, {}, {INPUT_DOWN}, {INPUT_A}}, STATE_JAB},
      {"fjab's Back before its Down", {{BACK}, {}, {INPUT_DOWN}, {INPUT_A}}, STATE_JAB},
      {"fjab's direction after its Down", {{INPUT_DOWN}, {}, {FORWARD}, {INPUT_A}},
       STATE_SPECIAL},
  };
  for (const Case& c : cases) {
    for (bool player1 : {true, false}) {
      SCOPED_TRACE(testing::Message() << c.name << (player1 ? ", player 1" : ", player 2"));
      GreenDuel duel;
      GreenFighter& f = Attacker(duel, player1, 1);
      Play(duel, player1 ? 0 : 1, c.keys);
      EXPECT_EQ(f.state, c.state);
    }
  }
}

// ---------------------------------------------------------------------------------
// The tornado super.

TEST_F(GreenSpecials, TornadoSpendsAStockSoundsDimsAndLeavesAfterImages) {
  EffectSounds sounds;
  ASSERT_TRUE(sounds.Loaded());
  struct Side {
    bool player1;
    double x;
    int dimX;
  };
  // The dim's centre, truncated: 190 into player 1's frame, 70 into player 2's.
  for (const Side& side : {Side{true, 100.5, 290}, Side{false, 284.5, 354}}) {
    SCOPED_TRACE(side.player1 ? "player 1" : "player 2");
    sounds.StopAll();
    g_effects.sparks.clear();
    GreenDuel duel;
    GreenFighter& f = Attacker(duel, side.player1, 2);
    f.x = side.x;
    Play(duel, side.player1 ? 0 : 1, {{INPUT_DOWN}, {}, {INPUT_DOWN}, {INPUT_B}});
    EXPECT_EQ(f.state, STATE_SPECIAL);
    EXPECT_EQ(f.substate, GREEN_TORNADO);
    EXPECT_EQ(f.stock, 1);
    EXPECT_EQ(sounds.Sounding(), std::vector<int>{SOUND_SUPER});
    EXPECT_TRUE(g_effects.dimActive);
    ASSERT_EQ(g_effects.sparks.size(), 1u);
    EXPECT_EQ(g_effects.sparks[0].x + 64, side.dimX);
    EXPECT_EQ(g_effects.sparks[0].y + 64, 334);
    EXPECT_TRUE(f.afterImagesOn);
    for (int call = 2; call <= 31; ++call) Call(duel, side.player1 ? 0 : 1);
    EXPECT_TRUE(f.afterImagesOn);
    EXPECT_EQ(f.afterImages.size(), 16u);
    Call(duel, side.player1 ? 0 : 1);
    EXPECT_EQ(f.state, STATE_STAND);
    EXPECT_FALSE(f.afterImagesOn);
  }
}

TEST_F(GreenSpecials, WithoutStockTheTornadoCommandIsAStraight) {
  EffectSounds sounds;
  GreenDuel duel;
  GreenFighter& f = Attacker(duel, true);
  Play(duel, 0, {{INPUT_DOWN}, {}, {INPUT_DOWN}, {INPUT_B}});
  EXPECT_EQ(f.state, STATE_STRAIGHT);
  EXPECT_FALSE(g_effects.dimActive);
  EXPECT_TRUE(sounds.Sounding().empty());
}

// Without stock the detector is not called at all, so its window neither runs out
// nor loses the steps reached.
TEST_F(GreenSpecials, TornadoStepsWaitWhileThereIsNoStock) {
  GreenDuel duel;
  GreenFighter& f = Attacker(duel, true, 1);
  Play(duel, 0, {{INPUT_DOWN}, {}, {INPUT_DOWN}});
  f.stock = 0;
  Play(duel, 0, Script(30));
  EXPECT_TRUE(f.tornadoReady);
  f.stock = 1;
  Play(duel, 0, {{INPUT_B}});
  EXPECT_EQ(f.state, STATE_SPECIAL);
  EXPECT_EQ(f.substate, GREEN_TORNADO);
}

// The effect starts with the box in call 16 and shows its three pictures for 5, 6
// and 6 updates; the move's end in call 32 hides it, and it switches itself off in 33.
TEST_F(GreenSpecials, TornadoEffectStepsThroughItsThreePictures) {
  struct Row {
    int call;
    bool on;
    int frame;
    int alpha;
  };
  const std::vector<Row> expected = {
      {15, false, 0, 0}, {16, true, 0, 255}, {20, true, 0, 255}, {21, true, 1, 255},
      {26, true, 1, 255}, {27, true, 2, 255}, {31, true, 2, 255}, {32, true, 2, 0},
      {33, false, 0, 0}};
  GreenDuel duel;
  GreenFighter& f = Attacker(duel, false, 1);
  Play(duel, 1, {{INPUT_DOWN}, {}, {INPUT_DOWN}, {INPUT_B}});
  int call = 1;
  for (const Row& row : expected) {
    while (call < row.call) {
      Call(duel, 1);
      ++call;
    }
    SCOPED_TRACE(testing::Message() << "call " << call);
    EXPECT_EQ(f.tornadoOverlayOn, row.on);
    EXPECT_EQ(f.tornadoOverlayFrame, row.frame);
    EXPECT_EQ(f.tornadoOverlayAlpha, row.alpha);
  }
}

// ---------------------------------------------------------------------------------
// Moves against the opponent.

// The push deals no damage: a boxer with 1 hit point goes through the heavy-hit
// reaction, knocked back, and stays in the round.
TEST_F(GreenSpecials, PushKnocksBackWithoutDamage) {
  GreenDuel duel;
  duel.p1.x = 250;
  duel.p2.hp = 1;
  Play(duel, 0, {{INPUT_DOWN}, {FORWARD}, {INPUT_C}});
  for (int call = 2; call <= 6; ++call) Call(duel, 0);
  EXPECT_EQ(duel.p2.hitCode, HIT_HEAVY);
  EXPECT_FALSE(g_knockout);
  Call(duel, 0);
  EXPECT_EQ(duel.p2.state, STATE_DAMAGE);
  EXPECT_EQ(duel.p2.substate, DAMAGE_HEAVY);
  EXPECT_EQ(duel.p2.vx, 8.0);
  EXPECT_EQ(duel.p2.hp, 1);
}

// The upper straight stops for good at the first body contact, even once the push-out
// has parted the bodies again.
TEST_F(GreenSpecials, UpperStraightStopsAtTheFirstBodyContact) {
  GreenDuel duel;
  GreenFighter& f = duel.p1;
  f.x = 250;
  Play(duel, 0, {{INPUT_DOWN}, {BACK}, {INPUT_B}});
  for (int call = 2; call <= 7; ++call) Call(duel, 0);
  EXPECT_EQ(f.x, 285.0);
  EXPECT_EQ(f.vx, 5.0);
  // Call 8 touches the opponent's upper body, which pushes the fighter out to 288.
  Call(duel, 0);
  EXPECT_EQ(f.x, 288.0);
  for (int call = 9; call <= 24; ++call) {
    Call(duel, 0);
    EXPECT_EQ(f.vx, 0.0) << "call " << call;
    EXPECT_EQ(f.x, 288.0) << "call " << call;
  }
}

// A body contact stops the step back as well: the upper straight tests it in every call.
TEST_F(GreenSpecials, UpperStraightStopsItsStepBackAtABodyContact) {
  for (bool player1 : {true, false}) {
    SCOPED_TRACE(player1 ? "player 1" : "player 2");
    GreenDuel duel;
    GreenFighter& f = Attacker(duel, player1);
    const int player = player1 ? 0 : 1;
    Play(duel, player, {{INPUT_DOWN}, {BACK}, {INPUT_B}});
    for (int call = 2; call <= 26; ++call) Call(duel, player);
    ASSERT_EQ(f.vx, player1 ? -9.0 : 9.0);
    // What the hit test records when the bodies touch.
    f.hitCode = HIT_BODY;
    const double x = f.x;
    for (int call = 27; call <= 34; ++call) {
      Call(duel, player);
      EXPECT_EQ(f.vx, 0.0) << "call " << call;
      EXPECT_EQ(f.x, x) << "call " << call;
    }
    EXPECT_EQ(f.state, STATE_SPECIAL);
    Call(duel, player);
    EXPECT_EQ(f.state, STATE_STAND);
  }
}

// ---------------------------------------------------------------------------------
// The effect pictures drawn in front of the fighter.

class GreenOverlayDraw : public GreenSpecials {
 protected:
  SpriteRecorder recorder;

  void SetUp() override {
    GreenSpecials::SetUp();
    savedSprite_ = g_graphics.sprite;
    std::copy(std::begin(g_graphics.textures), std::end(g_graphics.textures), savedTextures_);
    g_graphics.sprite = &recorder;
    for (int i = 0; i < TEXTURE_SLOT_COUNT; ++i) g_graphics.textures[i] = FakeTexture(i);
  }
  void TearDown() override {
    g_graphics.sprite = savedSprite_;
    std::copy(std::begin(savedTextures_), std::end(savedTextures_), g_graphics.textures);
    GreenSpecials::TearDown();
  }

 private:
  platform::Sprite* savedSprite_ = nullptr;
  platform::Texture* savedTextures_[TEXTURE_SLOT_COUNT] = {};
};

TEST_F(GreenOverlayDraw, EffectsStandBeyondTheFrontEdgeOnBothSides) {
  enum Effect { FIST, WHIRL };
  struct Case {
    const char* name;
    bool player1;
    int state;
    int substate;
    bool whirlRunning;
    std::vector<std::pair<Effect, platform::Vec2>> drawn;
  };
  // x 100.5, y 224: player 1's effects are mirrored, so their translation is their
  // right edge, 176 (fist) and 122 (whirl) pixels beyond x + 256.
  const Case cases[] = {
      {"fjab, player 1", true, STATE_SPECIAL, GREEN_FJAB, false, {{FIST, {532.5f, 224}}}},
      {"fjab, player 2", false, STATE_SPECIAL, GREEN_FJAB, false, {{FIST, {-75.5f, 224}}}},
      {"tornado, player 1", true, STATE_SPECIAL, GREEN_TORNADO, false,
       {{FIST, {532.5f, 224}}, {WHIRL, {478.5f, 192}}}},
      {"tornado, player 2", false, STATE_SPECIAL, GREEN_TORNADO, false,
       {{FIST, {-75.5f, 224}}, {WHIRL, {-21.5f, 192}}}},
      {"standing", false, STATE_STAND, 0, false, {}},
      {"whirl running on while standing", true, STATE_STAND, 0, true, {{WHIRL, {478.5f, 192}}}},
      {"knocked out (sub-state 2)", false, STATE_DAMAGE, DAMAGE_KNOCKOUT, false,
       {{FIST, {-75.5f, 224}}}},
      {"dizzy (sub-state 3)", false, STATE_DAMAGE, DAMAGE_DIZZY, false,
       {{WHIRL, {-21.5f, 192}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GreenFighter f(c.player1, false);
    f.x = 100.5;
    f.state = c.state;
    f.substate = c.substate;
    f.frame = 0;
    f.phase = 3;
    f.angle = 0.25;
    f.tint[0] = f.tint[1] = f.tint[2] = 192;
    f.fjabOverlayFrame = 4;
    f.fjabOverlayAlpha = 255;
    f.tornadoOverlayOn = c.whirlRunning;
    f.tornadoOverlayFrame = 1;
    f.tornadoOverlayAlpha = 0;
    recorder.draws.clear();
    f.Draw();
    ASSERT_EQ(recorder.draws.size(), 1 + c.drawn.size());
    for (std::size_t i = 0; i < c.drawn.size(); ++i) {
      const RecordedDraw& d = recorder.draws[1 + i];
      const bool fist = c.drawn[i].first == FIST;
      EXPECT_EQ(d.texture, fist ? *f.framesSpecialD[4] : *f.framesSpecialE[1]);
      ASSERT_TRUE(d.translation.has_value());
      EXPECT_EQ(d.translation->x, c.drawn[i].second.x);
      EXPECT_EQ(d.translation->y, c.drawn[i].second.y);
      ASSERT_TRUE(d.scaling.has_value());
      EXPECT_EQ(d.scaling->x, c.player1 ? -1.0f : 1.0f);
      EXPECT_EQ(d.scaling->y, 1.0f);
      EXPECT_FALSE(d.rotationCentre.has_value());
      EXPECT_EQ(d.rotation, 0.25f);
      // Each effect its own alpha, the fighter's grey.
      EXPECT_EQ(d.colour, fist ? 0xFFC0C0C0u : 0x00C0C0C0u);
    }
  }
}

// A computer green's detectors never run, so a hit during its fjab leaves the fist's
// alpha at 255; a player's returns to 0 in its first update in stand.
TEST_F(GreenSpecials, HitDuringTheFjabLeavesTheEffectAlphaOnlyForTheComputer) {
  for (bool computer : {true, false}) {
    SCOPED_TRACE(computer ? "computer" : "player");
    GreenDuel duel(false, computer);
    g_roundStarted = false;
    GreenFighter& f = duel.p2;
    if (computer) {
      // The computer's choice at d 112 with its fjab draw at 0.
      for (unsigned seed = 1;; ++seed) {
        replay::Seed(seed);
        if (Random(5) == 0) {
          replay::Seed(seed);
          break;
        }
      }
      const double nearX = 150;
      const int stand = STATE_STAND;
      const int none = 0;
      const OpponentView view{&nearX, &stand, &none};
      f.fjabForward = true;
      f.aiDecided = true;
      f.aiActed = false;
      f.CpuSpecials(&view);
      Play(duel, 1, Script(5));
    } else {
      Play(duel, 1, {{INPUT_DOWN}, {BACK}, {INPUT_A}, {}, {}, {}, {}});
    }
    ASSERT_EQ(f.state, STATE_SPECIAL);
    ASSERT_EQ(f.substate, GREEN_FJAB);
    ASSERT_TRUE(f.fjabOverlayOn);
    EXPECT_EQ(f.fjabOverlayFrame, 3);
    EXPECT_TRUE(Lists(f, f.boxLowFjab));
    f.hitCode = HIT_LIGHT;
    f.damage = 5;
    Call(duel, 1);
    EXPECT_EQ(f.state, STATE_DAMAGE);
    EXPECT_FALSE(f.fjabOverlayOn);
    EXPECT_EQ(f.fjabOverlayAlpha, 255);
    EXPECT_TRUE(ListsOnlyBody(f));
    while (f.state != STATE_STAND) Call(duel, 1);
    EXPECT_EQ(f.fjabOverlayAlpha, 255);
    Call(duel, 1);
    EXPECT_EQ(f.fjabOverlayAlpha, computer ? 255 : 0);
  }
}

// ---------------------------------------------------------------------------------
// The counter window: green runs its step twice an update.

// The last update after the window opened in which B still starts a counter.
template <class F>
int LastCounterUpdate() {
  for (int n = 1;; ++n) {
    replay::Duel<F, RedFighter> duel;
    duel.p1.counterWindow = true;
    duel.p1.counterFrames = 0;
    for (int i = 1; i < n; ++i) duel.Step();
    duel.controls.Set(0, {INPUT_B});
    duel.Step();
    if (duel.p1.state != STATE_COUNTER) return n - 1;
  }
}

TEST(GreenCounterWindow, LastsSixUpdatesWhereTheOthersLastEleven) {
  EXPECT_EQ(LastCounterUpdate<GreenFighter>(), 6);
  EXPECT_EQ(LastCounterUpdate<RedFighter>(), 11);
  EXPECT_EQ(LastCounterUpdate<BlueFighter>(), 11);
  EXPECT_EQ(LastCounterUpdate<YellowFighter>(), 11);
  EXPECT_EQ(LastCounterUpdate<PinkFighter>(), 11);
}

// ---------------------------------------------------------------------------------
// The computer's choice of moves.

using Draws = std::vector<std::pair<int, bool>>;  // n of Random(n), and whether it gives 0

unsigned SeedGiving(const Draws& draws) {
  for (unsigned seed = 1;; ++seed) {
    replay::Seed(seed);
    const bool fits = std::all_of(draws.begin(), draws.end(),
                                  [](const auto& d) { return (Random(d.first) == 0) == d.second; });
    if (fits) return seed;
  }
}

struct CpuCase {
  const char* name;
  int d;
  int stock;
  Draws draws;  // every draw the choice makes, in order
  int move;     // -1: none
  double forwardSpeed;
  int state = STATE_STAND;
  bool acted = false;
  bool decided = true;
};

void PrintTo(const CpuCase& c, std::ostream* os) { *os << c.name; }

class GreenCpuChoice : public GreenSpecials, public testing::WithParamInterface<CpuCase> {};

TEST_P(GreenCpuChoice, DrawsOnlyForChoicesWhoseConditionsHold) {
  const CpuCase& c = GetParam();
  EffectSounds sounds;
  for (bool player1 : {true, false}) {
    SCOPED_TRACE(player1 ? "player 1" : "player 2");
    sounds.StopAll();
    GreenFighter f(player1, true);
    // d = (player 2's x + 68) - (player 1's x + 190).
    const double otherX = player1 ? c.d + 122 : 262 - c.d;
    const int otherState = STATE_STAND;
    const int otherSubstate = 0;
    const OpponentView view{&otherX, &otherState, &otherSubstate};
    f.state = c.state;
    f.stock = c.stock;
    f.aiActed = c.acted;
    f.aiDecided = c.decided;
    f.fjabForward = true;
    g_effects.dimActive = false;
    const unsigned seed = SeedGiving(c.draws);
    replay::Seed(seed);
    for (std::size_t i = 0; i < c.draws.size(); ++i) std::rand();
    const int next = std::rand();
    replay::Seed(seed);
    f.CpuSpecials(&view);
    EXPECT_EQ(std::rand(), next) << "draws made";
    if (c.move < 0) {
      EXPECT_EQ(f.state, c.state);
      EXPECT_EQ(f.stock, c.stock);
      continue;
    }
    EXPECT_EQ(f.state, STATE_SPECIAL);
    EXPECT_EQ(f.substate, c.move);
    EXPECT_EQ(f.vx, c.forwardSpeed * (player1 ? 1 : -1));
    EXPECT_EQ(f.phase + f.tick + f.frame, 0);
    const bool tornado = c.move == GREEN_TORNADO;
    EXPECT_EQ(f.stock, tornado ? c.stock - 1 : c.stock);
    EXPECT_EQ(g_effects.dimActive, tornado);
    EXPECT_EQ(f.afterImagesOn, tornado);
    if (c.move == GREEN_FJAB) {
      EXPECT_FALSE(f.fjabForward);
    }
    // The computer's supers are silent.
    EXPECT_TRUE(sounds.Sounding().empty());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Green, GreenCpuChoice,
    testing::Values(
        CpuCase{"LowerStraightClose", 40, 0, {{4, true}}, GREEN_LOW_STRAIGHT, 0},
        CpuCase{"UpperStraightClose", 40, 0, {{4, false}, {5, true}}, GREEN_HIGH_STRAIGHT, 5},
        CpuCase{"PushVeryClose", 29, 0, {{4, false}, {5, false}, {3, true}}, GREEN_PUSH, 0},
        CpuCase{"NoPushAt30", 30, 0, {{4, false}, {5, false}}, -1, 0},
        CpuCase{"LowFjabAt51", 51, 0, {{5, true}}, GREEN_FJAB, 0},
        CpuCase{"LowFjabAt149", 149, 0, {{5, true}}, GREEN_FJAB, 0},
        CpuCase{"NothingAt150", 150, 1, {}, -1, 0},
        // At 50 neither straight nor the fjab is tried: the first draw is the tornado's.
        CpuCase{"OnlyTheTornadoAt50", 50, 1, {{4, true}}, GREEN_TORNADO, 0},
        CpuCase{"TornadoAfterTheFjabDraw", 99, 2, {{5, false}, {4, true}}, GREEN_TORNADO, 0},
        CpuCase{"NoTornadoAt100", 100, 1, {{5, false}}, -1, 0},
        CpuCase{"EveryCloseDrawFails", 20, 1, {{4, false}, {5, false}, {3, false}, {4, false}}, -1,
                0},
        CpuCase{"FarFromTheStart", 262, 2, {}, -1, 0},
        CpuCase{"NotADecisionCall", 40, 1, {}, -1, 0, STATE_STAND, false, false},
        CpuCase{"BasicStepActed", 40, 1, {}, -1, 0, STATE_STAND, true, true},
        CpuCase{"Guarding", 40, 1, {}, -1, 0, STATE_GUARD},
        CpuCase{"Walking", 40, 0, {{4, true}}, GREEN_LOW_STRAIGHT, 0, STATE_WALK}),
    [](const testing::TestParamInfo<CpuCase>& info) { return info.param.name; });

// ---------------------------------------------------------------------------------

TEST(GreenCommands, ResetClearsEveryCommandAndTakesOffTheFjabAndTornadoBoxes) {
  GreenFighter f(false, false);
  f.boxes.AddAttached(&f.boxFjab);
  f.boxes.AddAttached(&f.boxLowFjab);
  f.boxes.AddAttached(&f.boxTornado);
  f.fjabArmed = f.fjabReady = f.fjabForward = f.fjabOverlayOn = true;
  f.tornadoArmed = f.tornadoReady = true;
  f.tornadoOverlayAlpha = 255;
  f.lowStraightArmed = f.lowStraightReady = f.lowStraightStepBack = true;
  f.highStraightArmed = f.highStraightReady = f.highStraightStepBack = true;
  f.highStraightSpeed = 9;
  f.pushArmed = f.pushReady = true;
  f.fjabWindow = f.tornadoWindow = f.lowStraightWindow = f.highStraightWindow = f.pushWindow = 3;
  f.ResetCommands();
  EXPECT_TRUE(ListsOnlyBody(f));
  EXPECT_FALSE(f.fjabArmed || f.fjabReady || f.fjabOverlayOn || f.tornadoArmed ||
               f.tornadoReady || f.lowStraightArmed || f.lowStraightReady ||
               f.lowStraightStepBack || f.highStraightArmed || f.highStraightReady ||
               f.highStraightStepBack || f.pushArmed || f.pushReady);
  EXPECT_EQ(f.fjabWindow + f.tornadoWindow + f.lowStraightWindow + f.highStraightWindow +
                f.pushWindow,
            0);
  EXPECT_EQ(f.tornadoOverlayAlpha, 0);
  EXPECT_EQ(f.highStraightSpeed, -5);
  // The computer chooses the fjab's form before it resets.
  EXPECT_TRUE(f.fjabForward);
}

TEST(GreenFrames, ASubStateWithoutAMoveKeepsTheLastPicture) {
  GreenFighter f(true, false);
  f.state = STATE_SPECIAL;
  f.substate = GREEN_PUSH;
  f.frame = 2;
  f.SelectFrame();
  EXPECT_EQ(f.currentFrame, f.framesSpecialA[2]);
  f.substate = 5;
  f.frame = 0;
  f.SelectFrame();
  EXPECT_EQ(f.currentFrame, f.framesSpecialA[2]);
}

}  // namespace
