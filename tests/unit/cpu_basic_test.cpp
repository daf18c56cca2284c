// The computer opponent's basic steps: walking distances, decision cadence, the odds
// of each class, and the same seeded round played twice.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "fighters/blue_fighter.h"
#include "fighters/green_fighter.h"
#include "fighters/pink_fighter.h"
#include "fighters/red_fighter.h"
#include "fighters/yellow_fighter.h"
#include "replay.h"
#include "shell/random.h"

namespace {

// Player 2 is the computer; player 1 stands at x 0, so the gap d between the fronts is
// player 2's x - 122.
template <class F>
struct CpuSetup {
  replay::Duel<RedFighter, F> duel{false, true};
  F& cpu = duel.p2;

  explicit CpuSetup(int d) { cpu.x = d + 122; }
  // The next CpuBasic call decides.
  void Decide() {
    cpu.aiTick = 10;
    cpu.CpuBasic(&duel.view1);
  }
};

TEST(CpuBasic, WalksTowardTheOpponentUntilTheGapIsThirtyAndBacksOffBelowFive) {
  struct Case {
    int d;
    int left, right;  // player 2: forward is left
  };
  const Case cases[] = {
      {262, KEY_HOLD, KEY_OFF}, {31, KEY_HOLD, KEY_OFF}, {30, KEY_OFF, KEY_OFF},
      {5, KEY_OFF, KEY_OFF},    {4, KEY_OFF, KEY_HOLD},  {-300, KEY_OFF, KEY_HOLD},
  };
  for (const Case& c : cases) {
    CpuSetup<RedFighter> s(c.d);
    ASSERT_EQ(s.cpu.CpuDistance(&s.duel.view1), c.d);
    s.Decide();
    EXPECT_EQ(g_input.keys[1][INPUT_LEFT], c.left) << "d " << c.d;
    EXPECT_EQ(g_input.keys[1][INPUT_RIGHT], c.right) << "d " << c.d;
  }
}

TEST(CpuBasic, DecidesOnEveryEleventhCallAndHoldsBetween) {
  CpuSetup<RedFighter> s(262);
  s.cpu.aiTick = 0;
  for (int call = 1; call <= 33; ++call) {
    s.cpu.CpuBasic(&s.duel.view1);
    EXPECT_EQ(s.cpu.aiDecided, call % 11 == 0) << "call " << call;
  }
}

TEST(CpuBasic, WhileTheCarCrossesItHoldsBackExceptOnDecisionCalls) {
  CpuSetup<GreenFighter> s(262);
  s.duel.carMoving = true;
  s.cpu.aiTick = 0;
  s.cpu.CpuBasic(&s.duel.view1);
  EXPECT_TRUE(s.cpu.aiActed);
  EXPECT_EQ(g_input.keys[1][INPUT_RIGHT], KEY_HOLD);
  EXPECT_EQ(g_input.keys[1][INPUT_LEFT], KEY_OFF);
  s.Decide();
  EXPECT_EQ(g_input.keys[1][INPUT_LEFT], KEY_HOLD);
  EXPECT_EQ(g_input.keys[1][INPUT_RIGHT], KEY_OFF);
}

// One pair of held directions per class, kept from one fighter of the class to the
// next: a fighter holds what its class last decided until its own first decision.
TEST(CpuBasic, HeldDirectionsBelongToTheClassAndOutliveItsFighters) {
  {
    CpuSetup<RedFighter> s(262);
    BlueFighter::cpuHoldLeft = BlueFighter::cpuHoldRight = false;
    s.Decide();
    EXPECT_TRUE(RedFighter::cpuHoldLeft);  // player 2 walks left, toward player 1
    EXPECT_FALSE(RedFighter::cpuHoldRight);
    EXPECT_FALSE(BlueFighter::cpuHoldLeft);
  }
  RedFighter next(false, true);
  bool carMoving = false;
  next.carMoving = &carMoving;
  g_input.keys[1][INPUT_LEFT] = KEY_OFF;
  const double x = 0.0;
  const int state = STATE_STAND;
  const int substate = 0;
  const OpponentView view{&x, &state, &substate};
  next.CpuBasic(&view);
  EXPECT_FALSE(next.aiDecided);
  EXPECT_EQ(g_input.keys[1][INPUT_LEFT], KEY_HOLD);
}

// The odds of each class, as n of a draw Random(n) that acts on 0.
struct Odds {
  int retroGuard, counter, guard, attack, jabOrStraight;  // guard 0: never guards
};

struct ClassOdds {
  const char* name;
  Odds odds;
  // Runs one scenario for the class from a seed and reports what the computer did.
  std::function<std::vector<int>(int scenario, unsigned seed)> run;
};

enum Scenario { ATTACK, GUARD, COUNTER, RETRO_GUARD };

// What a computer fighter does in one scenario: state, sub-state, and the next raw
// random value, which shows how many draws were made.
template <class F>
std::vector<int> Play(int scenario, unsigned seed) {
  CpuSetup<F> s(scenario == ATTACK ? 20 : 40);
  switch (scenario) {
    case GUARD:
      s.duel.p1.state = STATE_JAB;
      s.duel.p1.substate = 1;
      break;
    case COUNTER:
      s.cpu.counterWindow = true;
      break;
    case RETRO_GUARD:
      s.duel.p1.state = STATE_SPECIAL;
      s.cpu.hitCode = HIT_HEAVY;
      break;
    default:
      break;
  }
  replay::Seed(seed);
  if (scenario == RETRO_GUARD) {
    s.cpu.aiTick = 0;
    s.cpu.CpuBasic(&s.duel.view1);
  } else {
    s.Decide();
  }
  return {s.cpu.state, s.cpu.substate, Random(32768)};
}

// The same scenario predicted from the class's odds and the raw draws of the seed.
std::vector<int> Predict(const Odds& o, int scenario, unsigned seed) {
  replay::Seed(seed);
  int state = STATE_STAND;
  int substate = 0;
  switch (scenario) {
    case ATTACK:
      if (Random(o.attack) == 0) {
        state = Random(o.jabOrStraight) != 0 ? STATE_JAB : STATE_STRAIGHT;
        substate = Random(2) != 0 ? 1 : 0;
      }
      break;
    case GUARD:  // d 40: a failed guard leads to no attack
      if (o.guard > 0 && Random(o.guard) == 0) {
        state = STATE_GUARD;
        substate = 1;
      }
      break;
    case COUNTER:
      if (Random(o.counter) == 0) state = STATE_COUNTER;
      break;
    case RETRO_GUARD:
      if (Random(o.retroGuard) == 0) state = STATE_GUARD;
      break;
    default:
      break;
  }
  return {state, substate, Random(32768)};
}

class CpuOddsTable : public testing::TestWithParam<ClassOdds> {};

TEST_P(CpuOddsTable, EachStepDrawsWithTheClassOdds) {
  const ClassOdds& c = GetParam();
  for (int scenario : {ATTACK, GUARD, COUNTER, RETRO_GUARD}) {
    int acted = 0;
    for (unsigned seed = 1; seed <= 60; ++seed) {
      const std::vector<int> got = c.run(scenario, seed);
      EXPECT_EQ(got, Predict(c.odds, scenario, seed)) << "scenario " << scenario << " seed " << seed;
      if (got[0] != STATE_STAND) ++acted;
    }
    // Every step but red's missing guard acts for some seeds.
    EXPECT_EQ(acted > 0, scenario != GUARD || c.odds.guard > 0) << "scenario " << scenario;
  }
}

void PrintTo(const ClassOdds& c, std::ostream* os) { *os << c.name; }

INSTANTIATE_TEST_SUITE_P(
    Classes, CpuOddsTable,
    testing::Values(ClassOdds{"red", {3, 3, 0, 4, 5}, Play<RedFighter>},
                    ClassOdds{"blue", {2, 3, 3, 3, 2}, Play<BlueFighter>},
                    ClassOdds{"green", {3, 3, 3, 4, 5}, Play<GreenFighter>},
                    ClassOdds{"yellow", {5, 4, 5, 5, 4}, Play<YellowFighter>},
                    ClassOdds{"pink", {3, 3, 3, 2, 5}, Play<PinkFighter>}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CpuBasic, AnAfterTheFactGuardTurnsTheHitIntoAGuardWithItsSparkAndWindow) {
  for (bool lower : {false, true}) {
    for (unsigned seed = 1;; ++seed) {
      CpuSetup<BlueFighter> s(100);
      s.duel.p1.state = STATE_SPECIAL;
      s.cpu.hitCode = HIT_LIGHT;
      s.cpu.damage = 5;
      s.cpu.hitLowerBody = lower;
      replay::Seed(seed);
      s.cpu.CpuBasic(&s.duel.view1);
      if (s.cpu.state != STATE_GUARD) continue;
      EXPECT_EQ(s.cpu.substate, lower ? 1 : 0);
      EXPECT_EQ(s.cpu.hitCode, HIT_NONE);
      EXPECT_TRUE(s.cpu.counterWindow);
      const AttackBox& guard = lower ? s.cpu.boxLowerGuard : s.cpu.boxUpperGuard;
      EXPECT_EQ(s.cpu.boxes.boxes.back(), &guard);
      // The hit is not applied in the update that follows.
      s.cpu.HandleInput();
      EXPECT_EQ(s.cpu.hp, 100);
      break;
    }
  }
}

// Two computer fighters from one seed play the same round frame by frame.
template <class P1, class P2>
std::vector<replay::TraceRow> ComputerRound(unsigned seed) {
  replay::Seed(seed);
  replay::Duel<P1, P2> duel(true, true);
  return duel.Trace(3000);
}

TEST(CpuReplay, TheSameSeedPlaysTheSameRound) {
  const auto first = ComputerRound<YellowFighter, GreenFighter>(7);
  const auto second = ComputerRound<YellowFighter, GreenFighter>(7);
  ASSERT_EQ(first.size(), second.size());
  for (std::size_t i = 0; i < first.size(); ++i) ASSERT_EQ(first[i], second[i]);
  // The round is not idle: both fighters leave their start and someone is hurt.
  bool moved = false;
  bool hurt = false;
  for (const replay::TraceRow& r : first) {
    moved = moved || (r.x[0] != 0.0 && r.x[1] != 384.0);
    hurt = hurt || r.hp[0] < 100 || r.hp[1] < 100;
  }
  EXPECT_TRUE(moved);
  EXPECT_TRUE(hurt);
  const auto other = ComputerRound<YellowFighter, GreenFighter>(8);
  EXPECT_NE(other, first);
}

}  // namespace
