// The common moves and damage reactions, call by call.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "effect_sounds.h"
#include "plain_fighter.h"

namespace {

// One row per attack: the state and substate entered, the speed level, a member pointer to the box
// the attack lists, the inclusive range of calls after which that box is listed, and the call that
// returns the fighter to standing.
struct AttackCase {
  const char* name;
  int state;
  int substate;
  int speedLevel;
  AttackBox PlainFighter::*box;
  int firstListed;  // first call after which the box is listed
  int lastListed;
  int standCall;
};

// Lets gtest print a failing parameter by its case name.
void PrintTo(const AttackCase& c, std::ostream* os) { *os << c.name; }

class AttackTimeline : public testing::TestWithParam<AttackCase> {};

// Both sides run the same timeline, so the attack's timing must not depend on which player the
// fighter is.
TEST_P(AttackTimeline, ListsItsBoxAndStandsOnTheStatedCalls) {
  const AttackCase& c = GetParam();
  for (bool player1 : {true, false}) {
    PlainFighter f(player1, false);
    f.speedLevel = c.speedLevel;
    f.Enter(c.state, c.substate);
    // The member pointer is applied to this fighter, so the check looks for this fighter's own box
    // in its list.
    const AttackBox& box = f.*c.box;
    // Holds the speed that Enter set before the first Step, which the counter keeps until its
    // punch comes out.
    const double lunge = f.vx;
    // Each picture lasts speedLevel + 6 calls: 6 at level 0, 3 at level -3, 7 at level 1.
    const int step = c.speedLevel + 6;
    for (int call = 1; call <= c.standCall; ++call) {
      f.Step();
      SCOPED_TRACE(testing::Message() << "player1 " << player1 << " call " << call);
      // Both ends of the range are inclusive.
      const bool listed = call >= c.firstListed && call <= c.lastListed;
      EXPECT_EQ(f.Lists(box), listed);
      // The fighter must be standing on the stand call and on no earlier call.
      EXPECT_EQ(f.state == STATE_STAND, call == c.standCall);
      // A jab shows its punch while the box is out; a straight or counter shows its
      // four pictures one step each.
      const int shown = c.state == STATE_JAB ? (listed ? 1 : 0) : call / step;
      // On the stand call the picture is back to 0 whatever the attack showed last.
      EXPECT_EQ(f.frame, call == c.standCall ? 0 : shown);
      if (c.state == STATE_COUNTER) {
        // The lunge runs until the punch comes out.
        EXPECT_EQ(f.vx, call < c.firstListed ? lunge : 0.0);
      }
    }
    // Once standing, the move's counters are cleared and the list holds just the two body boxes
    // again, so the attack box has been removed.
    EXPECT_EQ(f.phase, 0);
    EXPECT_EQ(f.tick, 0);
    ASSERT_EQ(f.boxes.boxes.size(), 2u);
    EXPECT_TRUE(f.Lists(f.boxUpperBody) && f.Lists(f.boxLowerBody));
  }
}

// The rows follow the step length. A jab lists its box for its second step and stands after three:
// at step 6 that is 6..11 and 18, at step 3 it is 3..5 and 9. A straight or counter lists its box
// for its third step and stands after four: at step 6 that is 12..17 and 24, at step 7 it is
// 14..20 and 28.
INSTANTIATE_TEST_SUITE_P(
    Moves, AttackTimeline,
    testing::Values(
        AttackCase{"UpperJab", STATE_JAB, 0, 0, &PlainFighter::boxJab, 6, 11, 18},
        AttackCase{"LowerJab", STATE_JAB, 1, 0, &PlainFighter::boxLowJab, 6, 11, 18},
        AttackCase{"FastJab", STATE_JAB, 0, -3, &PlainFighter::boxJab, 3, 5, 9},
        AttackCase{"UpperStraight", STATE_STRAIGHT, 0, 0, &PlainFighter::boxStraight, 12, 17, 24},
        AttackCase{"LowerStraight", STATE_STRAIGHT, 1, 0, &PlainFighter::boxLowStraight, 12, 17,
                   24},
        AttackCase{"SlowStraight", STATE_STRAIGHT, 0, 1, &PlainFighter::boxStraight, 14, 20, 28},
        AttackCase{"CounterAfterUpperGuard", STATE_COUNTER, 0, 0, &PlainFighter::boxUpper, 12, 17,
                   24},
        AttackCase{"CounterAfterLowerGuard", STATE_COUNTER, 1, 0, &PlainFighter::boxStraight, 12,
                   17, 24}),
    [](const testing::TestParamInfo<AttackCase>& info) { return info.param.name; });

// One damage reaction: the damage kind received, the hit points at that moment, and the call on
// which the fighter stands again.
struct ReactionCase {
  const char* name;
  int kind;
  int hp;
  int standCall;
};

void PrintTo(const ReactionCase& c, std::ostream* os) { *os << c.name; }

class HitReaction : public testing::TestWithParam<ReactionCase> {};

// Player 1 is pushed back at -8 on every call before the stand call and shows picture 1 from call
// 3 until it stands.
TEST_P(HitReaction, SlidesAndStandsOnTheStatedCall) {
  const ReactionCase& c = GetParam();
  PlainFighter f(true, false);
  f.Receive(c.kind, c.hp);
  for (int call = 1; call <= c.standCall; ++call) {
    f.Step();
    SCOPED_TRACE(testing::Message() << "call " << call);
    const bool standing = call == c.standCall;
    EXPECT_EQ(f.state == STATE_STAND, standing);
    EXPECT_EQ(f.vx, standing ? 0.0 : -8.0);
    EXPECT_EQ(f.frame, call >= 3 && !standing ? 1 : 0);
  }
}

// The hit points change the length: at 97 or 100 both kinds stand on call 4, while at 0 a light
// hit lasts 16 calls and a heavy one 29.
INSTANTIATE_TEST_SUITE_P(
    Damage, HitReaction,
    testing::Values(ReactionCase{"LightAt97", DAMAGE_LIGHT, 97, 4},
                    ReactionCase{"LightAt0", DAMAGE_LIGHT, 0, 16},
                    ReactionCase{"HeavyAt100", DAMAGE_HEAVY, 100, 4},
                    ReactionCase{"HeavyAt0", DAMAGE_HEAVY, 0, 29}),
    [](const testing::TestParamInfo<ReactionCase>& info) { return info.param.name; });

// The sound record must show only the dizzy loop on every call before 217 and nothing on call 217,
// so standing up stops the loop.
TEST(Dizzy, AtZeroHitPointsEndsOnCall217AndStopsTheDizzyLoop) {
  EffectSounds sounds;
  ASSERT_TRUE(sounds.Loaded());
  PlainFighter f(false, false);
  g_sound.PlayLoop(SOUND_DIZZY);  // as the hit test started it
  f.Receive(DAMAGE_DIZZY, 0);
  for (int call = 1; call <= 217; ++call) {
    f.Step();
    SCOPED_TRACE(testing::Message() << "call " << call);
    ASSERT_EQ(f.state == STATE_STAND, call == 217);
    EXPECT_EQ(sounds.Sounding(), call < 217 ? std::vector<int>{SOUND_DIZZY} : std::vector<int>{});
    // D = 12: frame 0 for 12 calls, then frame 1; the push-back stops on call 19, and
    // from then the two pictures alternate every 21 calls.
    int expectedFrame = call <= 12 ? 0 : 1;
    // Worked values: call 19 gives (0 / 21) % 2 = 0, so picture 1; call 40 gives 1, so picture 0;
    // call 216 gives 197 / 21 = 9, odd, so picture 0.
    if (call >= 19 && call < 217) expectedFrame = ((call - 19) / 21) % 2 == 0 ? 1 : 0;
    if (call == 217) expectedFrame = 0;
    EXPECT_EQ(f.frame, expectedFrame);
    // Player 2 is pushed the other way, at +8, through call 18.
    EXPECT_EQ(f.vx, call < 19 ? 8.0 : 0.0);
  }
}

// sign is the direction expected for vx. For player 1, substate 0 is positive and substate 1
// negative; player 2 has the mirror of both.
struct DashCase {
  bool player1;
  int substate;
  double sign;
};

TEST(Dash, SpeedsByCall) {
  const DashCase cases[] = {{true, 0, 1}, {true, 1, -1}, {false, 0, -1}, {false, 1, 1}};
  for (const DashCase& c : cases) {
    PlainFighter f(c.player1, false);
    // The state is set directly instead of through Enter, so Step alone must set up the dash.
    f.state = STATE_DASH;
    f.substate = c.substate;
    f.frame = 2;  // a dash keeps the picture of the state it came from until its first call
    for (int call = 1; call <= 14; ++call) {
      f.Step();
      SCOPED_TRACE(testing::Message() << "player1 " << c.player1 << " sub " << c.substate
                                      << " call " << call);
      // The dash runs at 3 for calls 1 and 2, at 9 for calls 3 to 13, and stops on call 14, when
      // it stands.
      const double speed = call <= 2 ? 3.0 : call <= 13 ? 9.0 : 0.0;
      EXPECT_EQ(f.vx, c.sign * speed);
      EXPECT_EQ(f.frame, call >= 3 && call <= 13 ? 1 : 0);
      EXPECT_EQ(f.state == STATE_STAND, call == 14);
    }
  }
}

// In both guard substates the guard box stays listed through call 17 and is removed on the stand
// call. Afterwards the other half's body box comes first and the guarded half's body box is
// appended last.
TEST(Guard, ShowsItsFramesAndPutsTheBodyBoxBackLast) {
  for (int sub : {0, 1}) {
    PlainFighter f(true, false);
    f.Enter(STATE_GUARD, sub);
    AttackBox& guard = sub == 0 ? f.boxUpperGuard : f.boxLowerGuard;
    AttackBox& body = sub == 0 ? f.boxUpperBody : f.boxLowerBody;
    AttackBox& other = sub == 0 ? f.boxLowerBody : f.boxUpperBody;
    for (int call = 1; call <= 18; ++call) {
      f.Step();
      SCOPED_TRACE(testing::Message() << "sub " << sub << " call " << call);
      EXPECT_EQ(f.frame, call >= 6 && call <= 11 ? 1 : 0);
      EXPECT_EQ(f.state == STATE_STAND, call == 18);
      EXPECT_EQ(f.Lists(guard), call < 18);
    }
    ASSERT_EQ(f.boxes.boxes.size(), 2u);
    EXPECT_EQ(f.boxes.boxes[0], &other);
    EXPECT_EQ(f.boxes.boxes[1], &body);
  }
}

// Speed falls by 1 per call: 7 after call 1 and 0 from call 8. The picture index is (call / 10) %
// 4 in the 0, 1, 2, 1 cycle, so call 9 shows 0, call 20 shows 2 and call 40 shows 0.
TEST(Stand, RunsSpeedDownAndCyclesItsFrames) {
  PlainFighter f(true, false);
  f.vx = 8.0;
  const int frames[] = {0, 1, 2, 1};
  for (int call = 1; call <= 45; ++call) {
    f.UpdateStand();
    EXPECT_EQ(f.vx, call < 8 ? 8.0 - call : 0.0) << "call " << call;
    EXPECT_EQ(f.frame, frames[(call / 10) % 4]) << "call " << call;
  }
  // A speed below 1 in size goes to zero instead of past it.
  f.vx = -0.5;
  f.UpdateStand();
  EXPECT_EQ(f.vx, 0.0);
}

// Holding left gives -3, holding right gives 3, and holding both favours left. A release or a push
// without a hold leaves the starting speed unchanged.
TEST(Walk, FollowsHeldDirectionsAndKeepsSpeedOtherwise) {
  struct Case {
    int left, right;
    double start, expected;
  };
  const Case cases[] = {
      {KEY_HOLD, KEY_OFF, 0, -3},    {KEY_OFF, KEY_HOLD, 0, 3},
      {KEY_HOLD, KEY_HOLD, 0, -3},   {KEY_RELEASE, KEY_OFF, -3, -3},
      {KEY_PUSH, KEY_OFF, 1.5, 1.5},
  };
  for (const Case& c : cases) {
    PlainFighter f(true, false);
    f.state = STATE_WALK;
    f.vx = c.start;
    f.keys[INPUT_LEFT] = c.left;
    f.keys[INPUT_RIGHT] = c.right;
    f.UpdateWalk();
    EXPECT_EQ(f.vx, c.expected) << c.left << " " << c.right;
  }
  PlainFighter f(true, false);
  f.state = STATE_WALK;
  for (int call = 1; call <= 30; ++call) {
    f.UpdateWalk();
    // The two walk pictures alternate every 10 calls.
    EXPECT_EQ(f.frame, (call / 10) % 2) << "call " << call;
  }
}

// During the first knockout no box is listed on any call. down and roundsLost change only on call
// 27.
TEST(Knockout, FirstKnockoutSlidesOutFlat) {
  for (bool player1 : {true, false}) {
    PlainFighter f(player1, false);
    f.Receive(DAMAGE_KNOCKOUT, 0);
    for (int call = 1; call <= 27; ++call) {
      f.Step();
      SCOPED_TRACE(testing::Message() << "player1 " << player1 << " call " << call);
      EXPECT_TRUE(f.boxes.boxes.empty());
      // The exit test sees the position left by the previous call's move.
      EXPECT_EQ(f.down, call == 27);
      EXPECT_EQ(f.roundsLost, call == 27 ? 1 : 0);
    }
    // The fighter ends at y 224, unrotated and on picture 0.
    EXPECT_EQ(f.y, 224.0);
    EXPECT_EQ(f.angleDeg, 0);
    EXPECT_EQ(f.frame, 0);
    // Staying down counts the round once.
    f.Step();
    EXPECT_EQ(f.roundsLost, 1);
    EXPECT_EQ(f.state, STATE_DAMAGE);
  }
}

// A roundsLost of 1 picks the second knockout path.
TEST(Knockout, SecondKnockoutFliesInASpinningArc) {
  // From the start position a dash speed of 9 carries the fighter out over its own edge
  // on call 128; a slower boxer (8) falls below the screen first, on call 126.
  struct Case {
    bool player1;
    double dashSpeed;
    int leaveCall;
    bool fallsOut;
  };
  const Case cases[] = {
      {true, 9, 128, false}, {false, 9, 128, false}, {true, 8, 126, true}, {false, 8, 126, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "player1 " << c.player1 << " dash " << c.dashSpeed);
    PlainFighter f(c.player1, false);
    f.dashSpeed = c.dashSpeed;
    f.roundsLost = 1;
    f.Receive(DAMAGE_KNOCKOUT, 0);
    f.Step();
    // The first call's vertical speed is checked only for a dash speed of 9.
    if (c.dashSpeed == 9) {
      EXPECT_EQ(f.vy, -4.517026955373747);
    }
    // The spin adds one degree per call, in a direction set by the side. One degree is 3.14 / 180
    // radians.
    EXPECT_EQ(f.angleDeg, c.player1 ? 1 : -1);
    EXPECT_EQ(f.angle, c.player1 ? 0.017444444444444446 : -0.017444444444444446);
    EXPECT_EQ(f.frame, 1);
    for (int call = 2; call < c.leaveCall; ++call) f.Step();
    EXPECT_FALSE(f.down);
    // The exit test of each call sees the position that the previous call's move left.
    const bool beyondEdge = c.player1 ? f.x + f.width < 0 : f.x > 640;
    EXPECT_EQ(beyondEdge, !c.fallsOut);
    EXPECT_EQ(f.y > 480, c.fallsOut);
    f.Step();
    EXPECT_TRUE(f.down);
    EXPECT_EQ(f.roundsLost, 2);
    // After leaveCall calls the angle in degrees equals leaveCall.
    EXPECT_EQ(f.angleDeg, c.player1 ? c.leaveCall : -c.leaveCall);
  }
}

}  // namespace
