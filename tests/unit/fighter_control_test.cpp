// The control state machine and the update steps every boxer class shares, seen
// through the real classes.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "effect_sounds.h"
#include "fighters/blue_fighter.h"
#include "fighters/green_fighter.h"
#include "fighters/pink_fighter.h"
#include "fighters/red_fighter.h"
#include "fighters/yellow_fighter.h"
#include "replay.h"

namespace {

using RedDuel = replay::Duel<RedFighter, RedFighter>;

// True only when the list holds the upper and then the lower body box and nothing else; the
// const_cast is needed because the vector holds non-const pointers while the fighter comes in as
// const.
bool ListsExactlyTheBodyBoxes(const Fighter& f) {
  return f.boxes.boxes == std::vector<AttackBox*>{const_cast<AttackBox*>(&f.boxUpperBody),
                                                  const_cast<AttackBox*>(&f.boxLowerBody)};
}

// Looks the box up by address, so another box with equal fields does not count as listed.
bool Lists(const Fighter& f, const AttackBox& box) {
  return std::find(f.boxes.boxes.begin(), f.boxes.boxes.end(), &box) != f.boxes.boxes.end();
}

// Each case pushes its buttons for player 1 in frame 0 and expects the state of the last of A, B,
// C among them: A with C gives a guard, not a jab, and A alone gives the jab.
TEST(ControlStateMachine, ButtonsOfOneFrameLetTheLaterOneWin) {
  struct Case {
    std::vector<int> buttons;
    int state;
  };
  const Case cases[] = {
      {{INPUT_A, INPUT_B, INPUT_C}, STATE_GUARD},
      {{INPUT_A, INPUT_B}, STATE_STRAIGHT},
      {{INPUT_A, INPUT_C}, STATE_GUARD},
      {{INPUT_A}, STATE_JAB},
  };
  for (const Case& c : cases) {
    RedDuel duel;
    for (int b : c.buttons) duel.controls.Set(0, {b});
    duel.Step();
    EXPECT_EQ(duel.p1.state, c.state) << c.buttons.size() << " buttons";
  }
}

// The same jab comes out in substate 0 when down arrives in A's own frame, and in substate 1 when
// down was pushed two frames earlier; substate 1 is also what the lower guard reports below.
TEST(ControlStateMachine, DownCountsOnlyOnceHeld) {
  RedDuel same;
  same.controls.Set(0, {INPUT_DOWN, INPUT_A});
  same.Step();
  EXPECT_EQ(same.p1.state, STATE_JAB);
  EXPECT_EQ(same.p1.substate, 0);

  RedDuel held;
  held.controls.Set(0, {INPUT_DOWN});
  held.Run(2);
  held.controls.Set(0, {INPUT_A});
  held.Step();
  EXPECT_EQ(held.p1.state, STATE_JAB);
  EXPECT_EQ(held.p1.substate, 1);
}

// C alone gives the upper guard, while the lower one needs down pushed two frames first, as for
// the jab above; each swaps out only the body box of its own height.
TEST(ControlStateMachine, AGuardSwapsItsBoxForTheBodyBoxOfItsHeight) {
  RedDuel upper;
  upper.controls.Set(0, {INPUT_C});
  upper.Step();
  EXPECT_TRUE(Lists(upper.p1, upper.p1.boxUpperGuard));
  EXPECT_FALSE(Lists(upper.p1, upper.p1.boxUpperBody));

  RedDuel lower;
  lower.controls.Set(0, {INPUT_DOWN});
  lower.Run(2);
  lower.controls.Set(0, {INPUT_C});
  lower.Step();
  EXPECT_EQ(lower.p1.substate, 1);
  EXPECT_TRUE(Lists(lower.p1, lower.p1.boxLowerGuard));
  EXPECT_FALSE(Lists(lower.p1, lower.p1.boxLowerBody));
}

// One frame of right is not yet a walk: the state changes on the second frame, and after the
// release it lasts one frame longer before standing.
TEST(ControlStateMachine, WalkStartsOnTheSecondFrameAndEndsAfterTheRelease) {
  RedDuel duel;
  duel.controls.Set(0, {INPUT_RIGHT});
  duel.Step();
  EXPECT_EQ(duel.p1.state, STATE_STAND);
  duel.Step();
  EXPECT_EQ(duel.p1.state, STATE_WALK);
  duel.controls.ReleaseAll(0);
  duel.Step();  // KEY_RELEASE keeps the walk one more frame
  EXPECT_EQ(duel.p1.state, STATE_WALK);
  duel.Step();
  EXPECT_EQ(duel.p1.state, STATE_STAND);
}

// With the window open and counterFrames at 0, B from a standing fighter gives the counter, while
// a walking fighter holding right gets the plain straight.
TEST(ControlStateMachine, BInStandWithTheCounterWindowOpenCounters) {
  for (bool walking : {false, true}) {
    RedDuel duel;
    duel.p1.counterWindow = true;
    duel.p1.counterFrames = 0;
    duel.p1.state = walking ? STATE_WALK : STATE_STAND;
    if (walking) duel.controls.Set(0, {INPUT_RIGHT});
    duel.controls.Set(0, {INPUT_B});
    duel.Step();
    EXPECT_EQ(duel.p1.state, walking ? STATE_STRAIGHT : STATE_COUNTER);
  }
}

// The second push of a double tap must come in one of the 10 tested frames after the
// first; a push in the frame in which the tap expires is lost.
TEST(DoubleTap, TheTenthFrameAfterTheFirstPushStillDashes) {
  // player is 0 for player 1 and 1 for player 2; gap counts frames from the first push to the
  // second; substate is checked only on a dash, and is 0 for right by player 1 or left by player
  // 2, 1 for the other direction.
  struct Case {
    int player;
    int first, second;
    int gap;
    bool dashes;
    int substate;
  };
  const Case cases[] = {
      {0, INPUT_RIGHT, INPUT_RIGHT, 10, true, 0},
      {0, INPUT_RIGHT, INPUT_RIGHT, 11, false, 0},
      {0, INPUT_LEFT, INPUT_LEFT, 3, true, 1},
      {1, INPUT_LEFT, INPUT_LEFT, 2, true, 0},
      {1, INPUT_LEFT, INPUT_RIGHT, 2, false, 0},
      {1, INPUT_RIGHT, INPUT_RIGHT, 10, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "player " << c.player + 1 << " gap " << c.gap);
    RedDuel duel;
    // The cast gives both branches of the conditional the base type, so f can refer to either
    // side.
    Fighter& f = c.player == 0 ? static_cast<Fighter&>(duel.p1) : duel.p2;
    duel.controls.Set(c.player, {c.first});
    duel.Step();
    duel.controls.ReleaseAll(c.player);
    // After the first push's frame, gap - 1 idle frames put the second push exactly gap frames
    // later: gap 10 pushes at frame 10 and dashes, gap 11 at frame 11 and does not.
    duel.Run(c.gap - 1);
    duel.controls.Set(c.player, {c.second});
    duel.Step();
    EXPECT_EQ(f.state == STATE_DASH, c.dashes);
    if (c.dashes) {
      EXPECT_EQ(f.substate, c.substate);
    }
    // A lost push starts no new tap; a completed tap leaves nothing waiting.
    if (c.first == c.second) {
      EXPECT_FALSE(f.tapForward || f.tapBack);
      EXPECT_EQ(f.tapFrames, 0);
    }
  }
}

// A heavy hit subtracts damage from hp and stops at zero: 7 - 12 and 12 - 12 both leave 0, 13 - 12
// leaves 1.
TEST(ReceivedHit, HitPointsNeverFallBelowZero) {
  struct Case {
    int hp, damage, left;
  };
  for (const Case c : {Case{7, 12, 0}, Case{12, 12, 0}, Case{13, 12, 1}}) {
    RedFighter f(true, false);
    f.hp = c.hp;
    f.damage = c.damage;
    f.hitCode = HIT_HEAVY;
    // HandleInput acts on the pending hitCode directly, with no duel or boxes involved.
    f.HandleInput();
    EXPECT_EQ(f.hp, c.left) << c.hp << " - " << c.damage;
  }
}

// A knockout with no round lost sends player 1 left at 10 and player 2 right at 10 from frame 0;
// after one lost round the speed is 150 / 74, about 2.03, and the animation starts at frame 1.
TEST(ReceivedHit, KnockoutSpeedDependsOnTheRoundsAlreadyLost) {
  struct Case {
    bool player1;
    int roundsLost;
    double vx;
    int frame;
  };
  const Case cases[] = {
      {true, 0, -10.0, 0},
      {true, 1, -150.0 / 74.0, 1},
      {false, 0, 10.0, 0},
      {false, 1, 150.0 / 74.0, 1},
  };
  for (const Case& c : cases) {
    RedFighter f(c.player1, false);
    f.roundsLost = c.roundsLost;
    f.hitCode = HIT_KNOCKOUT;
    f.HandleInput();
    EXPECT_EQ(f.state, STATE_DAMAGE);
    EXPECT_EQ(f.substate, DAMAGE_KNOCKOUT);
    EXPECT_DOUBLE_EQ(f.vx, c.vx);
    EXPECT_EQ(f.frame, c.frame);
  }
}

// Whatever move was running, each damaging code enters STATE_DAMAGE with its own substate, clears
// hitCode, turns after-images off and leaves the list as just the two body boxes.
TEST(ReceivedHit, ReplacesAnyMoveAndLeavesOnlyTheBodyBoxes) {
  struct Case {
    int code;
    int kind;
  };
  for (const Case c : {Case{HIT_LIGHT, DAMAGE_LIGHT}, Case{HIT_HEAVY, DAMAGE_HEAVY},
                       Case{HIT_DIZZY, DAMAGE_DIZZY}, Case{HIT_KNOCKOUT, DAMAGE_KNOCKOUT}}) {
    RedFighter f(false, false);
    f.state = STATE_GUARD;
    // Builds a guard with an extra jab box and after-images on, so the reset has something to undo
    // in each part.
    f.SwapBox(f.boxUpperBody, f.boxUpperGuard);
    f.boxes.AddAttached(&f.boxJab);
    f.StartAfterImages();
    f.hitCode = c.code;
    f.HandleInput();
    EXPECT_EQ(f.state, STATE_DAMAGE);
    EXPECT_EQ(f.substate, c.kind);
    EXPECT_EQ(f.hitCode, HIT_NONE);
    EXPECT_TRUE(ListsExactlyTheBodyBoxes(f));
    EXPECT_FALSE(f.afterImagesOn);
  }
}

// Contact, meat and guard codes reach HandleInput without effect: the fighter stays standing and
// its hp reads 100.
TEST(ReceivedHit, ContactsAndMeatChangeNothing) {
  for (int code : {HIT_BODY, HIT_MEAT, HIT_GUARD}) {
    RedFighter f(true, false);
    f.hitCode = code;
    f.HandleInput();
    EXPECT_EQ(f.state, STATE_STAND);
    EXPECT_EQ(f.hp, 100);
  }
}

TEST(ReceivedHit, PinkLosesItsGlowAndChargeToEveryKindOfHit) {
  // Every damaging code, from light to knockout, must clear both the glow and a charge of 3.
  for (int code : {HIT_LIGHT, HIT_HEAVY, HIT_DIZZY, HIT_KNOCKOUT}) {
    PinkFighter f(true, false);
    f.glowOn = true;
    f.charge = 3;
    f.hitCode = code;
    f.HandleInput();
    EXPECT_FALSE(f.glowOn);
    EXPECT_EQ(f.charge, 0);
  }
}

// The dizzy loop belongs to the dizzy reaction: whatever cuts the reaction short or
// cancels the dizzy hit stops it, as the reaction's own end does.
TEST(DizzyLoop, StopsWhenAHitCutsTheReactionShort) {
  EffectSounds sounds;
  // Sound state is read back through EffectSounds, so the test stops if the sounds did not load.
  ASSERT_TRUE(sounds.Loaded());
  struct Case {
    int code;
    bool loops;
  };
  // Light, heavy and knockout hits end the dizzy reaction and so its loop; a further dizzy hit
  // keeps it.
  for (const Case c : {Case{HIT_LIGHT, false}, Case{HIT_HEAVY, false}, Case{HIT_KNOCKOUT, false},
                       Case{HIT_DIZZY, true}}) {
    RedFighter f(true, false);
    f.state = STATE_DAMAGE;
    f.substate = DAMAGE_DIZZY;
    g_sound.PlayLoop(SOUND_DIZZY);  // as the hit test starts it for every dizzy hit
    f.hitCode = c.code;
    f.HandleInput();
    const std::vector<int> looping = sounds.Looping();
    // Exactly one loop: a renewed dizzy hit neither stops the loop nor starts a second copy.
    EXPECT_EQ(std::count(looping.begin(), looping.end(), SOUND_DIZZY) == 1, c.loops) << c.code;
    // Stopped between cases so one case's loop cannot count in the next.
    sounds.StopAll();
  }
}

TEST(DizzyLoop, StopsWhenTheComputerGuardsTheDizzyHitAfterTheFact) {
  EffectSounds sounds;
  ASSERT_TRUE(sounds.Loaded());
  int guarded = 0;
  // Player 2's computer logic, run with a dizzy hit pending while player 1 is in a special, may
  // answer with a guard depending on the random draw; on each of seeds 1 to 20 a guard must end
  // the loop and any other outcome keep it.
  for (unsigned seed = 1; seed <= 20; ++seed) {
    replay::Duel<RedFighter, RedFighter> duel(false, true);
    duel.p1.state = STATE_SPECIAL;
    duel.p2.hitCode = HIT_DIZZY;
    g_sound.PlayLoop(SOUND_DIZZY);
    // Seeding just before CpuBasic makes each seed's choice repeatable.
    replay::Seed(seed);
    duel.p2.CpuBasic(&duel.view1);
    const std::vector<int> looping = sounds.Looping();
    const bool loops = std::count(looping.begin(), looping.end(), SOUND_DIZZY) == 1;
    if (duel.p2.state == STATE_GUARD) {
      ++guarded;
      EXPECT_FALSE(loops) << "seed " << seed;
    } else {
      EXPECT_TRUE(loops) << "seed " << seed;
    }
    sounds.StopAll();
  }
  // At least one seed must take the guard branch, or the loop-stopping expectation would never
  // have run.
  EXPECT_GT(guarded, 0);
}

// Where each class takes its cell count: after the move (red), from the clamped
// position before it (blue, yellow), or from the unclamped one (green, pink).
template <class F>
int CellsAfterOneUpdate(double x, double vx) {
  // One Update of player 1 against player 2's view, with advanceCells read right after; the class
  // is a template parameter so the table below can hold one function per class.
  replay::Duel<F, RedFighter> duel;
  duel.p1.x = x;
  duel.p1.vx = vx;
  duel.p1.Update(&duel.view2);
  return duel.p1.advanceCells;
}

// The two starting points split the classes three ways: from 60 only red counts after the move,
// and from -5 only green and pink read the unclamped position.
TEST(UpdateOrder, EachClassCountsItsCellsAtItsOwnStep) {
  struct Case {
    const char* name;
    int (*run)(double, double);
    double x, vx;
    int cells;
  };
  // From x 60 at speed 10 a standing fighter slows to 9 and ends at 69: cell 5 after
  // the move, 4 before. From x -5 the clamp puts it back to 0: cell 4, unclamped 3.
  const Case cases[] = {
      {"red", CellsAfterOneUpdate<RedFighter>, 60, 10, 5},
      {"blue", CellsAfterOneUpdate<BlueFighter>, 60, 10, 4},
      {"green", CellsAfterOneUpdate<GreenFighter>, 60, 10, 4},
      {"yellow", CellsAfterOneUpdate<YellowFighter>, 60, 10, 4},
      {"pink", CellsAfterOneUpdate<PinkFighter>, 60, 10, 4},
      {"red", CellsAfterOneUpdate<RedFighter>, -5, 0, 4},
      {"blue", CellsAfterOneUpdate<BlueFighter>, -5, 0, 4},
      {"green", CellsAfterOneUpdate<GreenFighter>, -5, 0, 3},
      {"yellow", CellsAfterOneUpdate<YellowFighter>, -5, 0, 4},
      {"pink", CellsAfterOneUpdate<PinkFighter>, -5, 0, 3},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.run(c.x, c.vx), c.cells) << c.name << " from x " << c.x;
  }
}

// Player 1 at -5 is put back to 0 and player 2 at 390 back to 384, the two edges; a knocked-out
// fighter is left to fly further off the left edge.
TEST(UpdateOrder, ClampPutsAFighterBackOnTheScreenButNotAKnockedOutOne) {
  RedDuel duel;
  duel.p1.x = -5;
  duel.p1.vx = -3;
  duel.p2.x = 390;
  duel.Step();
  EXPECT_EQ(duel.p1.x, 0.0);
  EXPECT_EQ(duel.p2.x, 384.0);

  RedDuel out;
  out.p1.state = STATE_DAMAGE;
  out.p1.substate = DAMAGE_KNOCKOUT;
  out.p1.x = -5;
  out.p1.vx = -10;
  out.Step();
  // Only the direction is checked: starting at -5 with vx -10 it must end left of where it began.
  EXPECT_LT(out.p1.x, -5.0);
}

// Green steps its counter window twice an update: 6 updates against 11.
template <class F>
int CounterWindowUpdates() {
  // Opens the window fresh and counts updates until it closes; the tint's first channel must read
  // 192 after every update that leaves it open.
  replay::Duel<F, RedFighter> duel;
  duel.p1.counterWindow = true;
  duel.p1.counterFrames = 0;
  int updates = 0;
  // The 100-update cap ends the loop if the window never closes, and the returned count then fails
  // the comparisons.
  while (duel.p1.counterWindow && updates < 100) {
    duel.p1.Update(&duel.view2);
    ++updates;
    if (duel.p1.counterWindow) {
      EXPECT_EQ(duel.p1.tint[0], 192);
    }
  }
  EXPECT_EQ(duel.p1.tint[0], 192);  // the tint step runs before the window closes
  // One update after the closing one the tint is back to 255.
  duel.p1.Update(&duel.view2);
  EXPECT_EQ(duel.p1.tint[0], 255);
  return updates;
}

TEST(UpdateOrder, GreensCounterWindowIsShorter) {
  EXPECT_EQ(CounterWindowUpdates<RedFighter>(), 11);
  EXPECT_EQ(CounterWindowUpdates<BlueFighter>(), 11);
  EXPECT_EQ(CounterWindowUpdates<GreenFighter>(), 6);
  EXPECT_EQ(CounterWindowUpdates<YellowFighter>(), 11);
  EXPECT_EQ(CounterWindowUpdates<PinkFighter>(), 11);
}

// Before the round starts, and after a knockout in a started round, player 2's update must clear
// every key of input slot 1.
TEST(UpdateOrder, AComputerHoldsNoKeyOutsideARunningRound) {
  struct Case {
    bool started, knockout;
  };
  for (const Case c : {Case{false, false}, Case{true, true}}) {
    RedDuel duel(false, true);
    g_roundStarted = c.started;
    g_knockout = c.knockout;
    // Every key is preset to held so any key left untouched would show as not off.
    for (auto& k : g_input.keys[1]) k = KEY_HOLD;
    duel.p2.Update(&duel.view1);
    for (int i = 0; i < INPUT_COUNT; ++i) EXPECT_EQ(g_input.keys[1][i], KEY_OFF) << i;
  }
}

}  // namespace
