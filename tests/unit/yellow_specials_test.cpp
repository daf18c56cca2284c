// The yellow boxer's special moves: commands typed on real key steps, each move call
// by call, the super, and the computer's choices and its own B presses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

#include "effect_sounds.h"
#include "fighters/yellow_fighter.h"
#include "replay.h"
#include "shell/random.h"

namespace {

// What a super leaves behind in the global effects.
void ClearEffects() {
  g_effects.dimActive = false;
  g_effects.fadingIn = false;
  g_effects.fadingOut = false;
  g_effects.holdFrames = 0;
  g_effects.dimAlpha = 0;
  g_effects.sparksRun = true;
  g_effects.sparks.clear();
}

bool Lists(const Fighter& f, const AttackBox& box) {
  return std::find(f.boxes.boxes.begin(), f.boxes.boxes.end(), &box) != f.boxes.boxes.end();
}

const char* Side(bool player1) { return player1 ? "player 1" : "player 2"; }

// Two yellow boxers fighting as the fight runs them; `me` is the one under test,
// typed on with held controls.
class YellowDuel {
 public:
  replay::Duel<YellowFighter, YellowFighter> duel;
  YellowFighter& me;
  YellowFighter& foe;
  int player;

  explicit YellowDuel(bool player1)
      : me(player1 ? duel.p1 : duel.p2), foe(player1 ? duel.p2 : duel.p1), player(player1 ? 0 : 1) {
    ClearEffects();
  }
  ~YellowDuel() { ClearEffects(); }

  int Forward() const { return me.ForwardKey(); }
  int Back() const { return me.BackKey(); }
  void Hold(std::initializer_list<int> c) { duel.controls.Set(player, c, true); }
  void Let(std::initializer_list<int> c) { duel.controls.Set(player, c, false); }
  // One frame in which the fighters update: frames that a super's dim stands still
  // are run through first.
  void Frame() {
    while (g_effects.dimActive) duel.Step();
    duel.Step();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // Down in this frame, up in the next.
  void Tap(int control) {
    Hold({control});
    Frame();
    Let({control});
  }
};

// ---------------------------------------------------------------------------------
// Rapid straight

struct RapidCase {
  bool player1;
  int bDownFrames;  // frames B stays down from its push; it is let go in the next
};

class RapidStraight : public testing::TestWithParam<RapidCase> {};

// Down held, Forward pushed, B pushed: the wind-up lasts while B is down, the straight
// comes out after B is let go (call r) and the boxer stands in call r + 13.
TEST_P(RapidStraight, WindsUpWhileBIsDownAndThrowsAfterItsRelease) {
  const RapidCase& c = GetParam();
  YellowDuel y(c.player1);
  replay::Seed(7);
  y.Hold({INPUT_DOWN});
  y.Frames(2);  // Down reads held in the second frame: armed
  y.Tap(y.Forward());
  y.Hold({INPUT_B});
  const double x0 = y.me.x;
  const int r = c.bDownFrames + 1;
  for (int call = 1; call <= r + 13; ++call) {
    if (call == r) y.Let({INPUT_B});
    y.Frame();
    SCOPED_TRACE(testing::Message() << Side(c.player1) << " call " << call);
    ASSERT_EQ(y.me.state, call < r + 13 ? STATE_SPECIAL : STATE_STAND);
    if (call < r + 13) {
      ASSERT_EQ(y.me.substate, YELLOW_RAPID_STRAIGHT);
    }
    int frame = 0;
    if (call == r) frame = 1;
    if (call > r && call <= r + 6) frame = 2;
    if (call > r + 6 && call < r + 13) frame = 3;
    EXPECT_EQ(y.me.frame, frame);
    EXPECT_EQ(Lists(y.me, y.me.boxStraight), call > r && call <= r + 6);
    EXPECT_EQ(y.me.x, x0);
  }
  EXPECT_EQ(y.me.phase, 0);
  EXPECT_EQ(y.me.tick, 0);
  // Only the computer's B draws: a player's move leaves the random numbers alone.
  const int next = std::rand();
  replay::Seed(7);
  EXPECT_EQ(next, std::rand());
}

INSTANTIATE_TEST_SUITE_P(Yellow, RapidStraight,
                         testing::Values(RapidCase{true, 2}, RapidCase{true, 40},
                                         RapidCase{false, 2}, RapidCase{false, 40}));

// A B that comes up in the frame after its push is never let go: the wind-up waits
// for the next B that is held and let go.
TEST(RapidStraightWindUp, ATappedBWaitsForTheNextRelease) {
  YellowDuel y(true);
  y.Hold({INPUT_DOWN});
  y.Frames(2);
  y.Tap(y.Forward());
  y.Tap(INPUT_B);
  y.Frames(60);
  EXPECT_EQ(y.me.state, STATE_SPECIAL);
  EXPECT_EQ(y.me.phase, 0);
  EXPECT_EQ(y.me.frame, 0);
  y.Hold({INPUT_B});
  y.Frames(2);
  y.Let({INPUT_B});
  y.Frame();
  EXPECT_EQ(y.me.frame, 1);
  y.Frame();
  EXPECT_TRUE(Lists(y.me, y.me.boxStraight));
}

struct RapidWindowCase {
  const char* name;
  int bCall;            // detector calls after the arming call at which B is pushed
  bool forwardAgain;    // Forward pushed once more in the call before B
  bool starts;
};

void PrintTo(const RapidWindowCase& c, std::ostream* os) { *os << c.name; }

class RapidStraightWindow : public testing::TestWithParam<RapidWindowCase> {};

// B counts in the 30 calls after the arming; in the 31st the window has run out and,
// with Down still held, the command re-arms and wants Forward again.
TEST_P(RapidStraightWindow, TakesBUpToThe30thCallAfterArming) {
  const RapidWindowCase& c = GetParam();
  YellowDuel y(true);
  y.Hold({INPUT_DOWN});
  y.Frames(2);                 // call 0: armed
  y.Tap(y.Forward());          // call 1
  y.Frames(c.bCall - 3);       // calls 2 .. bCall - 2
  if (c.forwardAgain) {
    y.Tap(y.Forward());        // call bCall - 1
  } else {
    y.Frame();
  }
  y.Tap(INPUT_B);              // call bCall
  EXPECT_EQ(y.me.state == STATE_SPECIAL && y.me.substate == YELLOW_RAPID_STRAIGHT, c.starts);
  // Otherwise the B throws the common lower straight.
  if (!c.starts) {
    EXPECT_EQ(y.me.state, STATE_STRAIGHT);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Yellow, RapidStraightWindow,
    testing::Values(RapidWindowCase{"LastCall", 30, false, true},
                    RapidWindowCase{"FirstCallPast", 31, false, false},
                    RapidWindowCase{"RearmedWithForwardAgain", 33, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Forward readies the command only when pushed after the arming: held since before,
// it leaves the B to the common lower straight.
TEST(RapidStraightCommand, ForwardHeldFromBeforeTheArmingDoesNotReadyIt) {
  for (bool player1 : {true, false}) {
    SCOPED_TRACE(Side(player1));
    YellowDuel y(player1);
    y.Hold({INPUT_DOWN, y.Forward()});
    y.Frames(2);  // armed in the second frame, Forward already held
    ASSERT_TRUE(y.me.rapidStraightArmed);
    y.Hold({INPUT_B});
    y.Frame();
    EXPECT_EQ(y.me.state, STATE_STRAIGHT);
    EXPECT_EQ(y.me.substate, 1);
  }
}

// ---------------------------------------------------------------------------------
// Double

TEST(Double, HitsInCalls15To19AndStandsInCall30) {
  for (bool player1 : {true, false}) {
    YellowDuel y(player1);
    y.Tap(INPUT_DOWN);
    y.Tap(y.Back());
    y.Hold({INPUT_B});
    const double x0 = y.me.x;
    for (int call = 1; call <= 30; ++call) {
      y.Frame();
      y.Let({INPUT_B});
      SCOPED_TRACE(testing::Message() << Side(player1) << " call " << call);
      ASSERT_EQ(y.me.state, call < 30 ? STATE_SPECIAL : STATE_STAND);
      if (call < 30) {
        ASSERT_EQ(y.me.substate, YELLOW_DOUBLE);
      }
      const int pictures[] = {0, 0, 1, 2, 1, 0, 0};  // by phase
      EXPECT_EQ(y.me.frame, pictures[call / 5]);
      EXPECT_EQ(Lists(y.me, y.me.boxDouble), call >= 15 && call <= 19);
      EXPECT_EQ(y.me.x, x0);
    }
    // The stand animation runs from its start.
    EXPECT_EQ(y.me.phase, 0);
    EXPECT_EQ(y.me.tick, 0);
  }
}

struct DoubleWindowCase {
  const char* name;
  int bCall;         // frames after the Down at which B is pushed
  int direction;     // 0 Back, 1 Forward in place of Back
  int cancel;        // a control pushed between Back and B, or -1
  bool starts;
};

void PrintTo(const DoubleWindowCase& c, std::ostream* os) { *os << c.name; }

class DoubleWindow : public testing::TestWithParam<DoubleWindowCase> {};

TEST_P(DoubleWindow, TakesBUpTo24FramesAfterTheDownUnlessCleared) {
  const DoubleWindowCase& c = GetParam();
  for (bool player1 : {true, false}) {
    SCOPED_TRACE(Side(player1));
    YellowDuel y(player1);
    y.Tap(INPUT_DOWN);                                     // frame 0
    y.Tap(c.direction == 0 ? y.Back() : y.Forward());      // frame 1
    int frame = 2;
    if (c.cancel >= 0) {
      y.Tap(c.cancel == 0 ? y.Forward() : c.cancel);
      ++frame;
    }
    y.Frames(c.bCall - frame);
    y.Tap(INPUT_B);
    EXPECT_EQ(y.me.state == STATE_SPECIAL && y.me.substate == YELLOW_DOUBLE, c.starts);
  }
}

// cancel 0 stands for Forward, whose key depends on the side.
INSTANTIATE_TEST_SUITE_P(
    Yellow, DoubleWindow,
    testing::Values(DoubleWindowCase{"BAt24", 24, 0, -1, true},
                    DoubleWindowCase{"BAt25", 25, 0, -1, false},
                    DoubleWindowCase{"ForwardInPlaceOfBack", 5, 1, -1, false},
                    DoubleWindowCase{"ForwardBeforeB", 5, 0, 0, false},
                    DoubleWindowCase{"UpBeforeB", 5, 0, INPUT_UP, false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------
// Turn

// Walks back with Back read held for `holdFrames` frames, lets go, and after
// `offFrames` frames with Back off pushes Forward.
void ChargeTurn(YellowDuel& y, int holdFrames, int offFrames) {
  y.Hold({y.Back()});
  y.Frames(1 + holdFrames);
  y.Let({y.Back()});
  y.Frame();  // Back reads let go
  y.Frames(offFrames - 1);
  y.Tap(y.Forward());
}

struct TurnCase {
  bool player1;
  int bDownFrames;  // frames B stays down from its push
  int periods;      // full 11-frame periods of the wind-up: h
};

class Turn : public testing::TestWithParam<TurnCase> {};

// From the release of B (call r) the boxer runs forward at 5 a frame: frame 1 to call
// r + h, frame 2 for 6, frame 3 with the box for 6, frame 2 for 6, and it stands in
// call r + h + 19 on frame 2 with its speed kept.
TEST_P(Turn, RunsLongerTheLongerBWasHeld) {
  const TurnCase& c = GetParam();
  YellowDuel y(c.player1);
  replay::Seed(7);
  ChargeTurn(y, 21, 1);
  y.Hold({INPUT_B});
  const int r = c.bDownFrames + 1;
  const int h = c.periods;
  const double forward = y.me.ForwardSign();
  double x0 = 0.0;
  for (int call = 1; call <= r + h + 19; ++call) {
    if (call == r) {
      y.Let({INPUT_B});
      x0 = y.me.x;
    }
    y.Frame();
    SCOPED_TRACE(testing::Message() << Side(c.player1) << " call " << call);
    ASSERT_EQ(y.me.state, call < r + h + 19 ? STATE_SPECIAL : STATE_STAND);
    if (call < r + h + 19) {
      ASSERT_EQ(y.me.substate, YELLOW_TURN);
    }
    int frame = call <= 10 ? 1 : 0;  // the wind-up
    if (call >= r) frame = 1;
    if (call > r + h) frame = 2;
    if (call > r + h + 6 && call <= r + h + 12) frame = 3;
    EXPECT_EQ(y.me.frame, frame);
    EXPECT_EQ(Lists(y.me, y.me.boxTurn), call > r + h + 6 && call <= r + h + 12);
    if (call >= r) {
      EXPECT_EQ(y.me.x, x0 + 5.0 * forward * (call - r + 1));
    }
  }
  EXPECT_EQ(y.me.vx, 5.0 * forward);
  EXPECT_EQ(y.me.phase, 0);
  // Only the computer's B draws: a player's move leaves the random numbers alone.
  const int next = std::rand();
  replay::Seed(7);
  EXPECT_EQ(next, std::rand());
  // The stand slows the run from the next frame on.
  y.Frame();
  EXPECT_EQ(y.me.vx, 4.0 * forward);
}

INSTANTIATE_TEST_SUITE_P(Yellow, Turn,
                         testing::Values(TurnCase{true, 2, 0}, TurnCase{true, 12, 1},
                                         TurnCase{true, 33, 3}, TurnCase{false, 33, 3}));

// Running into the opponent's body ends the run on frame 1 at once.
TEST(TurnRun, EndsItsFirstStepOnBodyContact) {
  YellowDuel y(true);
  y.foe.x = 110;  // the upper bodies meet after the third step of the run
  ChargeTurn(y, 21, 1);
  y.Hold({INPUT_B});
  y.Frames(33);
  y.Let({INPUT_B});
  std::vector<int> frames;
  for (int call = 0; call < 4; ++call) {
    y.Frame();
    frames.push_back(y.me.frame);
  }
  // Three wind-up periods would keep frame 1 for four calls.
  EXPECT_EQ(frames, (std::vector<int>{1, 1, 1, 2}));
}

struct TurnWindowCase {
  const char* name;
  bool player1;
  int holdFrames;  // frames Back reads held
  int offFrames;   // frames Back reads off when Forward is pushed
  int bDelay;      // frames after Forward at which B is pushed
  bool starts;
};

void PrintTo(const TurnWindowCase& c, std::ostream* os) { *os << c.name; }

class TurnWindow : public testing::TestWithParam<TurnWindowCase> {};

// Back held more than 20 frames charges the turn; Forward must follow before Back has
// been off more than 10 frames (player 1) or 5 (player 2); B may come any time after.
TEST_P(TurnWindow, ChargesAfter21HeldFramesAndWaitsForForwardByItsSide) {
  const TurnWindowCase& c = GetParam();
  YellowDuel y(c.player1);
  ChargeTurn(y, c.holdFrames, c.offFrames);
  y.Frames(c.bDelay - 1);
  y.Tap(INPUT_B);
  EXPECT_EQ(y.me.state == STATE_SPECIAL && y.me.substate == YELLOW_TURN, c.starts);
  // The command starts the turn on its second picture.
  if (c.starts) {
    EXPECT_EQ(y.me.frame, 1);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Yellow, TurnWindow,
    testing::Values(TurnWindowCase{"P1Off10", true, 21, 10, 3, true},
                    TurnWindowCase{"P1Off11", true, 21, 11, 3, false},
                    TurnWindowCase{"P1Held20", true, 20, 1, 3, false},
                    TurnWindowCase{"P1LateB", true, 21, 1, 60, true},
                    TurnWindowCase{"P2Off5", false, 21, 5, 3, true},
                    TurnWindowCase{"P2Off6", false, 21, 6, 3, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TurnCommand, StartsOverAfterAPauseInTheHoldOrBackPushedAgain) {
  {
    SCOPED_TRACE("pause: 10 held, 2 off, 11 held");
    YellowDuel y(true);
    y.Hold({y.Back()});
    y.Frames(11);
    y.Let({y.Back()});
    y.Frames(2);
    ChargeTurn(y, 11, 1);
    y.Frame();
    y.Tap(INPUT_B);
    EXPECT_EQ(y.me.state, STATE_STRAIGHT);
  }
  {
    SCOPED_TRACE("Back pushed again after the charge");
    YellowDuel y(true);
    y.Hold({y.Back()});
    y.Frames(22);
    y.Let({y.Back()});
    y.Frames(2);
    y.Tap(y.Back());
    y.Tap(y.Forward());
    y.Frame();
    y.Tap(INPUT_B);
    EXPECT_EQ(y.me.state, STATE_STRAIGHT);
  }
}

// ---------------------------------------------------------------------------------
// Moudash

// Forward held and C pushed: 5 a frame forward with the upper body guarded, frame 0
// in calls 1 to 10, frame 1 in 11 to 21, standing in call 22 with the speed kept.
TEST(Moudash, DashesGuardedFor21CallsAt6MinusSpeedLevel) {
  for (bool player1 : {true, false}) {
    YellowDuel y(player1);
    y.Hold({y.Forward()});
    y.Frame();
    y.Hold({INPUT_C});
    const double x0 = y.me.x;
    const double forward = y.me.ForwardSign();
    for (int call = 1; call <= 22; ++call) {
      y.Frame();
      y.Let({INPUT_C, y.Forward()});
      SCOPED_TRACE(testing::Message() << Side(player1) << " call " << call);
      ASSERT_EQ(y.me.state, call < 22 ? STATE_SPECIAL : STATE_STAND);
      if (call < 22) {
        ASSERT_EQ(y.me.substate, YELLOW_MOUDASH);
      }
      EXPECT_EQ(y.me.frame, call >= 11 && call < 22 ? 1 : 0);
      EXPECT_EQ(y.me.x, x0 + 5.0 * forward * call);
      EXPECT_EQ(Lists(y.me, y.me.boxUpperGuard), call < 22);
      EXPECT_EQ(Lists(y.me, y.me.boxUpperBody), call == 22);
    }
    EXPECT_EQ(y.me.vx, 5.0 * forward);
    EXPECT_EQ(y.me.boxes.boxes.size(), 2u);
  }
}

// Starts the moudash: Forward read held and C pushed in the same frame.
void StartMoudash(YellowDuel& y) {
  y.Hold({y.Forward()});
  y.Frame();
  y.Hold({INPUT_C});
  y.Frame();
  y.Let({INPUT_C, y.Forward()});
}

// Each attack its guard stops (the hit test opens the counter window) slows the dash
// by 3 toward 0 and never past it.
TEST(Moudash, EachStoppedAttackBrakesBy3DownTo0) {
  for (bool player1 : {true, false}) {
    SCOPED_TRACE(Side(player1));
    YellowDuel y(player1);
    StartMoudash(y);
    const double forward = y.me.ForwardSign();
    ASSERT_EQ(y.me.vx, 5.0 * forward);
    struct Call {
      bool stopped;  // an attack was stopped in the frame before
      double speed;
    };
    for (Call call : {Call{true, 2.0}, Call{false, 2.0}, Call{true, 0.0}, Call{true, 0.0}}) {
      y.me.counterWindow = call.stopped;
      y.Frame();
      EXPECT_EQ(y.me.vx, call.speed * forward);
      EXPECT_FALSE(y.me.counterWindow);
    }
  }
}

// A straight that meets the dash's guard does no harm and takes 3 off
// the speed it keeps into the stand.
TEST(Moudash, AStraightStoppedByItsGuardOnlySlowsIt) {
  YellowDuel y(true);
  y.me.x = 200;
  y.duel.controls.Set(1, {INPUT_B});
  StartMoudash(y);
  y.duel.controls.Set(1, {INPUT_B}, false);
  y.Frames(21);
  EXPECT_EQ(y.me.state, STATE_STAND);
  EXPECT_EQ(y.me.hp, 100);
  EXPECT_EQ(y.me.vx, 2.0);
}

// ---------------------------------------------------------------------------------
// Kyouda, the super

// Down, Down in a later frame, B.
void TypeKyouda(YellowDuel& y) {
  y.Tap(INPUT_DOWN);
  y.Frame();
  y.Tap(INPUT_DOWN);
  y.Tap(INPUT_B);
}

// The super pays one stock with its sound, dims the screen near the boxer and trails
// after-images; the flurry stands through call 59, the dash runs at 8 without the upper
// body from call 60 to 77 with the dizzying box out in 72 to 77, and the boxer stands
// in call 84.
TEST(Kyouda, SpendsAStockDimsAndRunsItsFlurryDashAndBlow) {
  EffectSounds sounds;
  ASSERT_TRUE(sounds.Loaded());
  for (bool player1 : {true, false}) {
    SCOPED_TRACE(Side(player1));
    sounds.StopAll();
    YellowDuel y(player1);
    y.me.stock = 2;
    TypeKyouda(y);  // call 1
    ASSERT_EQ(y.me.state, STATE_SPECIAL);
    ASSERT_EQ(y.me.substate, YELLOW_KYOUDA);
    EXPECT_EQ(y.me.stock, 1);
    EXPECT_EQ(sounds.Sounding(), std::vector<int>{SOUND_SUPER});
    EXPECT_TRUE(g_effects.dimActive);
    ASSERT_EQ(g_effects.sparks.size(), 1u);  // the dim's spark, centred where it starts
    EXPECT_EQ(g_effects.sparks[0].x + 64, static_cast<int>(y.me.x) + (player1 ? 145 : 115));
    EXPECT_EQ(g_effects.sparks[0].y + 64, static_cast<int>(y.me.y) + 150);
    EXPECT_TRUE(y.me.afterImagesOn);
    const double x0 = y.me.x;
    const double forward = y.me.ForwardSign();
    // Pictures by phase: the flurry 0 to 6, 1, 2, then the dash, wind and blow.
    const int pictures[] = {0, 0, 1, 2, 3, 4, 5, 6, 1, 2, 9, 7, 8, 7, 0};
    for (int call = 2; call <= 84; ++call) {
      y.Frame();
      SCOPED_TRACE(testing::Message() << "call " << call);
      ASSERT_EQ(y.me.state, call < 84 ? STATE_SPECIAL : STATE_STAND);
      EXPECT_EQ(y.me.frame, pictures[call / 6]);
      const bool dashing = call >= 60 && call <= 77;
      EXPECT_EQ(y.me.vx, dashing ? 8.0 * forward : 0.0);
      EXPECT_EQ(y.me.x, x0 + 8.0 * forward * std::clamp(call - 59, 0, 18));
      EXPECT_EQ(Lists(y.me, y.me.boxUpperBody), !dashing);
      EXPECT_EQ(Lists(y.me, y.me.boxKyouda), call >= 72 && call <= 77);
      EXPECT_EQ(y.me.afterImagesOn, call < 84);
    }
    EXPECT_EQ(y.me.boxes.boxes.size(), 2u);
    EXPECT_EQ(y.me.stock, 1);
  }
}

struct KyoudaWindowCase {
  const char* name;
  int bFrame;       // frames after the first Down at which B is pushed
  bool secondDown;  // Down pushed again two frames after the first
  int cancel;       // a control pushed three frames after the first Down, or -1
  bool starts;
};

void PrintTo(const KyoudaWindowCase& c, std::ostream* os) { *os << c.name; }

class KyoudaWindow : public testing::TestWithParam<KyoudaWindowCase> {};

TEST_P(KyoudaWindow, TakesBUpTo24FramesAfterTheFirstDownUnlessCleared) {
  const KyoudaWindowCase& c = GetParam();
  YellowDuel y(true);
  y.me.stock = 1;
  y.Tap(INPUT_DOWN);  // frame 0
  y.Frame();
  if (c.secondDown) {
    y.Tap(INPUT_DOWN);
  } else {
    y.Frame();
  }
  if (c.cancel >= 0) {
    y.Tap(c.cancel);
  } else {
    y.Frame();
  }
  y.Frames(c.bFrame - 4);
  y.Tap(INPUT_B);
  EXPECT_EQ(y.me.state == STATE_SPECIAL && y.me.substate == YELLOW_KYOUDA, c.starts);
  EXPECT_EQ(y.me.stock, c.starts ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Yellow, KyoudaWindow,
    testing::Values(KyoudaWindowCase{"BAt24", 24, true, -1, true},
                    KyoudaWindowCase{"BAt25", 25, true, -1, false},
                    KyoudaWindowCase{"SingleDown", 6, false, -1, false},
                    KyoudaWindowCase{"LeftBetween", 6, true, INPUT_LEFT, false},
                    KyoudaWindowCase{"RightBetween", 6, true, INPUT_RIGHT, false},
                    KyoudaWindowCase{"UpBetween", 6, true, INPUT_UP, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Without stock the detector is not called at all: what it had reached stays.
TEST(KyoudaWindowWithoutStock, StandsStillWhileThereIsNoStock) {
  YellowDuel y(true);
  y.me.stock = 1;
  y.Tap(INPUT_DOWN);
  ASSERT_TRUE(y.me.kyoudaArmed);
  ASSERT_EQ(y.me.kyoudaWindow, 1);
  y.me.stock = 0;
  y.Frame();
  y.Tap(INPUT_DOWN);
  y.Frame();
  EXPECT_TRUE(y.me.kyoudaArmed);
  EXPECT_FALSE(y.me.kyoudaReady);
  EXPECT_EQ(y.me.kyoudaWindow, 1);
}

struct KyoudaHitCase {
  int hp;
  int hpAfter;
};

class KyoudaBlow : public testing::TestWithParam<KyoudaHitCase> {};

// The blow makes the struck boxer dizzy with the looping dizzy sound; being a dizzy
// blow, it never knocks out, even a weak boxer.
TEST_P(KyoudaBlow, MakesTheOpponentDizzyOnCall72) {
  EffectSounds sounds;
  ASSERT_TRUE(sounds.Loaded());
  YellowDuel y(true);
  y.foe.x = 250;
  y.foe.hp = GetParam().hp;
  y.me.stock = 1;
  TypeKyouda(y);
  y.Frames(70);  // call 71
  EXPECT_EQ(y.foe.hitCode, HIT_NONE);
  sounds.StopAll();
  y.Frame();  // call 72: the blow is out and lands
  EXPECT_EQ(y.foe.hitCode, HIT_DIZZY);
  EXPECT_EQ(sounds.Looping(), std::vector<int>{SOUND_DIZZY});
  EXPECT_FALSE(Lists(y.me, y.me.boxKyouda));  // one blow hits once
  y.Frame();
  EXPECT_EQ(y.foe.state, STATE_DAMAGE);
  EXPECT_EQ(y.foe.substate, DAMAGE_DIZZY);
  EXPECT_EQ(y.foe.hp, GetParam().hpAfter);  // 20 + 2 bonus - 2 defence
  EXPECT_FALSE(g_knockout);
  sounds.StopAll();
}

INSTANTIATE_TEST_SUITE_P(Yellow, KyoudaBlow,
                         testing::Values(KyoudaHitCase{100, 80}, KyoudaHitCase{10, 0}));

// ---------------------------------------------------------------------------------
// A and C clear the double and the kyouda. In a fight the jab or guard they start
// clears every command anyway, so the detectors are driven alone.

constexpr int NO_KEY = -1;
constexpr int BACK_KEY = -2;  // the side's own Back

struct CancelCase {
  const char* name;
  void (YellowFighter::*detect)();
  std::vector<int> command;  // the control pushed in each call; the cancel call goes before the last
  int cancel;
  int move;
};

void PrintTo(const CancelCase& c, std::ostream* os) { *os << c.name; }

class DetectorCancel : public testing::TestWithParam<CancelCase> {};

TEST_P(DetectorCancel, AAndCClearTheCommandBeforeItsButton) {
  const CancelCase& c = GetParam();
  for (bool player1 : {true, false}) {
    SCOPED_TRACE(Side(player1));
    ClearEffects();
    YellowFighter f(player1, false);
    f.stock = 1;
    const auto call = [&](int control) {
      std::fill(f.keys, f.keys + INPUT_COUNT, KEY_OFF);
      if (control == BACK_KEY) control = f.BackKey();
      if (control != NO_KEY) f.keys[control] = KEY_PUSH;
      (f.*c.detect)();
    };
    for (std::size_t i = 0; i + 1 < c.command.size(); ++i) call(c.command[i]);
    call(c.cancel);
    call(c.command.back());
    EXPECT_EQ(f.state == STATE_SPECIAL && f.substate == c.move, c.cancel == NO_KEY);
    ClearEffects();
  }
}

const auto kDouble = &YellowFighter::DetectDouble;
const auto kKyouda = &YellowFighter::DetectKyouda;
const std::vector<int> kDoubleKeys = {INPUT_DOWN, BACK_KEY, INPUT_B};
const std::vector<int> kKyoudaKeys = {INPUT_DOWN, NO_KEY, INPUT_DOWN, INPUT_B};

INSTANTIATE_TEST_SUITE_P(
    Yellow, DetectorCancel,
    testing::Values(CancelCase{"DoubleKept", kDouble, kDoubleKeys, NO_KEY, YELLOW_DOUBLE},
                    CancelCase{"DoubleA", kDouble, kDoubleKeys, INPUT_A, YELLOW_DOUBLE},
                    CancelCase{"DoubleC", kDouble, kDoubleKeys, INPUT_C, YELLOW_DOUBLE},
                    CancelCase{"KyoudaKept", kKyouda, kKyoudaKeys, NO_KEY, YELLOW_KYOUDA},
                    CancelCase{"KyoudaA", kKyouda, kKyoudaKeys, INPUT_A, YELLOW_KYOUDA},
                    CancelCase{"KyoudaC", kKyouda, kKyoudaKeys, INPUT_C, YELLOW_KYOUDA}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------
// Detectors together, pictures, resets

// Every start resets all four commands, so the first detector to complete keeps its
// move; and a B that completes a command does not also throw a straight.
TEST(YellowSameFrame, TheFirstCompletingDetectorKeepsItsMove) {
  YellowDuel y(true);
  y.me.stock = 1;
  y.Tap(INPUT_DOWN);   // kyouda and double armed
  y.Tap(y.Back());     // double ready; Back clears the kyouda
  y.Tap(INPUT_DOWN);   // kyouda armed again
  y.Frame();
  y.Tap(INPUT_DOWN);   // kyouda ready
  ASSERT_TRUE(y.me.doubleReady);
  ASSERT_TRUE(y.me.kyoudaReady);
  y.Tap(INPUT_B);
  EXPECT_EQ(y.me.state, STATE_SPECIAL);
  EXPECT_EQ(y.me.substate, YELLOW_KYOUDA);
  EXPECT_FALSE(y.me.doubleReady);
  EXPECT_FALSE(y.me.doubleArmed);
}

TEST(YellowSameFrame, WithoutStockTheSameKeysGiveTheDouble) {
  YellowDuel y(true);
  y.Tap(INPUT_DOWN);
  y.Tap(y.Back());
  y.Tap(INPUT_DOWN);
  y.Frame();
  y.Tap(INPUT_DOWN);
  y.Tap(INPUT_B);
  EXPECT_EQ(y.me.state, STATE_SPECIAL);
  EXPECT_EQ(y.me.substate, YELLOW_DOUBLE);
}

// The moudash starts only from stand or walk, so Forward held with B and C pushed
// after a readied rapid straight keeps the straight begun earlier in the frame.
TEST(YellowSameFrame, TheMoudashDoesNotOverrideAMoveBegunInTheSameFrame) {
  for (bool player1 : {true, false}) {
    SCOPED_TRACE(Side(player1));
    YellowDuel y(player1);
    y.Hold({INPUT_DOWN});
    y.Frames(2);
    y.Hold({y.Forward()});
    y.Frame();  // Forward pushed: ready
    y.Hold({INPUT_B, INPUT_C});
    y.Frame();  // Forward held
    EXPECT_EQ(y.me.state, STATE_SPECIAL);
    EXPECT_EQ(y.me.substate, YELLOW_RAPID_STRAIGHT);
    EXPECT_TRUE(Lists(y.me, y.me.boxUpperBody));
    EXPECT_FALSE(Lists(y.me, y.me.boxUpperGuard));
  }
}

TEST(SelectFrame, EachMoveDrawsFromItsOwnGroup) {
  struct Row {
    int substate;
    platform::Texture** const* (*group)(const YellowFighter&);
    int size;
  };
  const Row rows[] = {
      {YELLOW_RAPID_STRAIGHT, [](const YellowFighter& f) { return &f.framesUestraight[0]; }, 4},
      {YELLOW_DOUBLE, [](const YellowFighter& f) { return &f.framesSpecialB[0]; }, 3},
      {YELLOW_TURN, [](const YellowFighter& f) { return &f.framesSpecialC[0]; }, 4},
      {YELLOW_KYOUDA, [](const YellowFighter& f) { return &f.framesSpecialE[0]; }, 10},
      {YELLOW_MOUDASH, [](const YellowFighter& f) { return &f.framesSpecialA[0]; }, 2},
  };
  for (bool player1 : {true, false}) {
    YellowFighter f(player1, false);
    f.state = STATE_SPECIAL;
    for (const Row& row : rows) {
      f.substate = row.substate;
      for (f.frame = 0; f.frame < row.size; ++f.frame) {
        f.SelectFrame();
        EXPECT_EQ(f.currentFrame, row.group(f)[f.frame])
            << Side(player1) << " sub-state " << row.substate << " frame " << f.frame;
      }
    }
    // A sub-state without a move keeps the last picture.
    platform::Texture** const last = f.currentFrame;
    f.substate = 5;
    f.frame = 0;
    f.SelectFrame();
    EXPECT_EQ(f.currentFrame, last);
  }
}

TEST(ResetCommands, ClearsTheFourCommandsAndTheComputersFlags) {
  for (bool player1 : {true, false}) {
    YellowFighter f(player1, false);
    f.cpuRapidStraight = f.cpuTurn = true;
    f.rapidStraightArmed = f.rapidStraightReady = true;
    f.doubleArmed = f.doubleReady = true;
    f.turnArmed = f.turnCharged = f.turnReady = true;
    f.kyoudaArmed = f.kyoudaReady = true;
    f.rapidStraightWindow = f.doubleWindow = f.turnWindow = f.turnHoldFrames = f.kyoudaWindow = 7;
    f.turnSpeed = 0;
    f.ResetCommands();
    EXPECT_FALSE(f.cpuRapidStraight || f.cpuTurn || f.rapidStraightArmed || f.rapidStraightReady ||
                 f.doubleArmed || f.doubleReady || f.turnArmed || f.turnCharged || f.turnReady ||
                 f.kyoudaArmed || f.kyoudaReady);
    EXPECT_EQ(f.rapidStraightWindow + f.doubleWindow + f.turnWindow + f.turnHoldFrames +
                  f.kyoudaWindow,
              0);
    EXPECT_EQ(f.turnSpeed, player1 ? 5 : -5);
  }
}

// A hit during a move leaves the two body boxes (the moudash's guard and the kyouda's
// missing upper body mended), and stops the trail.
TEST(HitDuringAMove, LeavesTheTwoBodyBoxesAndStopsTheTrail) {
  struct Case {
    const char* name;
    void (*start)(YellowDuel&);
    int calls;  // calls of the move before the hit is applied
  };
  const Case cases[] = {
      {"moudash", [](YellowDuel& y) { StartMoudash(y); }, 5},
      {"kyouda dash", [](YellowDuel& y) {
         y.me.stock = 1;
         TypeKyouda(y);
       }, 64},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    YellowDuel y(true);
    c.start(y);
    y.Frames(c.calls - 1);
    y.me.hitCode = HIT_LIGHT;
    y.me.damage = 3;
    y.Frame();
    EXPECT_EQ(y.me.state, STATE_DAMAGE);
    ASSERT_EQ(y.me.boxes.boxes.size(), 2u);
    EXPECT_EQ(y.me.boxes.boxes[0], &y.me.boxUpperBody);
    EXPECT_EQ(y.me.boxes.boxes[1], &y.me.boxLowerBody);
    EXPECT_FALSE(y.me.afterImagesOn);
  }
}

// ---------------------------------------------------------------------------------
// The computer

struct YellowCpuChoice {
  bool (*allowed)(int d, int stock);
  int n;  // the draw Random(n)
  int move;
};

// The computer's choice table, tried in order.
const YellowCpuChoice kCpuChoices[] = {
    {[](int d, int) { return d < 40; }, 6, YELLOW_RAPID_STRAIGHT},
    {[](int d, int) { return d < 40; }, 6, YELLOW_DOUBLE},
    {[](int d, int) { return d > 80; }, 7, YELLOW_TURN},
    {[](int d, int stock) { return stock > 0 && d > 80; }, 8, YELLOW_KYOUDA},
    {[](int d, int) { return d < 40; }, 6, YELLOW_MOUDASH},
};

// The move the table starts from the current random state, or -1.
int ModelChoice(int d, int stock) {
  for (const YellowCpuChoice& c : kCpuChoices) {
    if (c.allowed(d, stock) && Random(c.n) == 0) return c.move;
  }
  return -1;
}

struct CpuCase {
  bool player1;
  int d;
  int stock;
};

class CpuSpecials : public testing::TestWithParam<CpuCase> {};

// Over many seeds the computer starts what its table starts, drawing exactly the
// draws of the choices whose conditions hold, and sets each move up as the move needs.
TEST_P(CpuSpecials, ChoosesByTableAndStartsTheMove) {
  const CpuCase& c = GetParam();
  std::vector<int> seen;
  for (unsigned seed = 1; seed <= 300; ++seed) {
    ClearEffects();
    YellowFighter f(c.player1, true);
    YellowFighter other(!c.player1, false);
    // d = (player 2's x + 68) - (player 1's x + 190)
    other.x = c.player1 ? f.x + 122 + c.d : f.x - 122 - c.d;
    const OpponentView view{&other.x, &other.state, &other.substate};
    f.stock = c.stock;
    f.aiDecided = true;
    f.aiActed = false;
    f.frame = 2;
    f.doubleArmed = true;
    replay::Seed(seed);
    f.CpuSpecials(&view);
    const int afterReal = std::rand();
    replay::Seed(seed);
    const int expected = ModelChoice(c.d, c.stock);
    ASSERT_EQ(std::rand(), afterReal) << "seed " << seed << ": the draws differ";
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    if (expected < 0) {
      ASSERT_EQ(f.state, STATE_STAND);
      continue;
    }
    seen.push_back(expected);
    ASSERT_EQ(f.state, STATE_SPECIAL);
    ASSERT_EQ(f.substate, expected);
    EXPECT_EQ(f.phase + f.tick, 0);
    EXPECT_FALSE(f.doubleArmed);  // ResetCommands ran
    const double forward = f.ForwardSign();
    EXPECT_EQ(f.vx, expected == YELLOW_MOUDASH ? 5.0 * forward : 0.0);
    // The rapid straight keeps the picture it had; the move sets its own.
    EXPECT_EQ(f.frame, expected == YELLOW_RAPID_STRAIGHT ? 2 : 0);
    EXPECT_EQ(f.cpuRapidStraight, expected == YELLOW_RAPID_STRAIGHT);
    EXPECT_EQ(f.cpuTurn, expected == YELLOW_TURN);
    const bool kyouda = expected == YELLOW_KYOUDA;
    EXPECT_EQ(f.stock, kyouda ? c.stock - 1 : c.stock);
    EXPECT_EQ(f.afterImagesOn, kyouda);
    EXPECT_EQ(g_effects.dimActive, kyouda);
    if (kyouda) {
      EXPECT_EQ(g_effects.sparks[0].x + 64, static_cast<int>(f.x) + (c.player1 ? 145 : 115));
      EXPECT_EQ(g_effects.sparks[0].y + 64, static_cast<int>(f.y) + 150);
    }
    EXPECT_EQ(Lists(f, f.boxUpperGuard), expected == YELLOW_MOUDASH);
    EXPECT_EQ(Lists(f, f.boxUpperBody), expected != YELLOW_MOUDASH);
  }
  ClearEffects();
  // Every choice the distance allows was taken for some seed.
  for (const YellowCpuChoice& choice : kCpuChoices) {
    if (choice.allowed(c.d, c.stock)) {
      EXPECT_NE(std::find(seen.begin(), seen.end(), choice.move), seen.end())
          << "move " << choice.move;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Yellow, CpuSpecials,
                         testing::Values(CpuCase{true, 39, 1}, CpuCase{true, 40, 1},
                                         CpuCase{true, 80, 1}, CpuCase{true, 81, 0},
                                         CpuCase{true, 81, 1}, CpuCase{false, 262, 1},
                                         CpuCase{false, -300, 0}));

// Only on a decision call in which the basic steps did nothing, from stand or walk.
TEST(CpuSpecialsEntry, DrawsNothingOutsideAFreeDecisionCall) {
  struct Case {
    const char* name;
    bool decided, acted;
    int state;
  };
  for (const Case& c : {Case{"no decision", false, false, STATE_STAND},
                        Case{"acted", true, true, STATE_STAND},
                        Case{"jabbing", true, false, STATE_JAB}}) {
    YellowFighter f(true, true);
    YellowFighter other(false, false);
    other.x = 122 + 10;  // d 10: three choices would draw
    const OpponentView view{&other.x, &other.state, &other.substate};
    f.aiDecided = c.decided;
    f.aiActed = c.acted;
    f.state = c.state;
    replay::Seed(5);
    f.CpuSpecials(&view);
    const int after = std::rand();
    replay::Seed(5);
    EXPECT_EQ(after, std::rand()) << c.name;
    EXPECT_EQ(f.state, c.state) << c.name;
  }
}

struct CpuPressCase {
  int move;
  int n;          // the draw Random(n) made in every call while the flag is set
  int standAfter; // calls from the release to standing: 13, or 19 + wind-up periods
};

class CpuPressesB : public testing::TestWithParam<CpuPressCase> {};

// The computer's rapid straight and turn let go of B on a draw made in every call of
// the move while its flag is set; the move then runs as a player's does, and its end
// clears the flag, so the draws stop.
TEST_P(CpuPressesB, LetsGoOfBOnADrawEachCall) {
  const CpuPressCase& c = GetParam();
  for (unsigned seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    YellowFighter f(true, true);
    f.state = STATE_SPECIAL;
    f.substate = c.move;
    // The computer starts the rapid straight on the picture it stood with; the turn
    // from frame 0.
    f.frame = c.move == YELLOW_RAPID_STRAIGHT ? 2 : 0;
    f.keys[INPUT_B] = KEY_OFF;
    bool& flag = c.move == YELLOW_TURN ? f.cpuTurn : f.cpuRapidStraight;
    flag = true;
    // The release call r is the first draw of 0.
    replay::Seed(seed);
    int r = 1;
    while (Random(c.n) != 0) ++r;
    const int periods = c.move == YELLOW_TURN ? (r - 1) / 11 : 0;
    const int stand = r + c.standAfter + periods;
    replay::Seed(seed);
    for (int call = 1; call <= stand; ++call) {
      f.RunSpecial();
      f.Move();
      ASSERT_EQ(f.state, call < stand ? STATE_SPECIAL : STATE_STAND) << "call " << call;
      ASSERT_EQ(f.keys[INPUT_B] == KEY_RELEASE, call >= r) << "call " << call;
      if (call == r) {
        EXPECT_EQ(f.frame, 1);
      }
      if (call < r) {
        EXPECT_EQ(f.frame, 0) << "wind-up call " << call;
      }
    }
    EXPECT_FALSE(flag);
    // One draw in each of the stand calls and none after.
    const int after = std::rand();
    replay::Seed(seed);
    for (int i = 0; i < stand; ++i) Random(c.n);
    EXPECT_EQ(after, std::rand());
  }
}

INSTANTIATE_TEST_SUITE_P(Yellow, CpuPressesB,
                         testing::Values(CpuPressCase{YELLOW_RAPID_STRAIGHT, 2, 13},
                                         CpuPressCase{YELLOW_TURN, 3, 19}));

// The computer's turn starts on the first picture, the command's on the second.
TEST(CpuTurn, WindsUpOnTheFirstPicture) {
  YellowFighter f(false, true);
  f.state = STATE_SPECIAL;
  f.substate = YELLOW_TURN;
  f.frame = 0;
  f.cpuTurn = false;  // no release: the wind-up shows its own picture
  f.keys[INPUT_B] = KEY_HOLD;
  for (int call = 1; call <= 12; ++call) {
    f.RunSpecial();
    EXPECT_EQ(f.frame, 0) << "call " << call;
  }
  EXPECT_EQ(f.turnHoldFrames, 1);
}

}  // namespace
