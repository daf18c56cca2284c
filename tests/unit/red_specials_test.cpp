// The red boxer's special moves: their commands, their timelines, the super and the
// computer's choices, played through real key stepping in a two-fighter duel.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "effect_sounds.h"
#include "fighter/hit_effects.h"
#include "fighters/red_fighter.h"
#include "replay.h"
#include "shell/random.h"

namespace {

// Stand-ins for the direction keys of the red fighter under test.
constexpr int FWD = 100;
constexpr int BACK = 101;
constexpr int D = INPUT_DOWN;
constexpr int U = INPUT_UP;
constexpr int B = INPUT_B;
constexpr int C = INPUT_C;

// Some frames with the same controls held down.
struct Hold {
  int frames;
  std::vector<int> held;
};
using Script = std::vector<Hold>;

// The picture groups red's moves draw from.
enum Group { STAND, JUMP, SUWE, SITASTRAIGHT, SPIN, OROSI, COMBO };

platform::Texture** Picture(const RedFighter& f, Group g, int frame) {
  switch (g) {
    case STAND: return f.framesStand[frame];
    case JUMP: return f.framesSpecialA[frame];
    case SUWE: return f.framesSuwe[frame];
    case SITASTRAIGHT: return f.framesSitastraight[frame];
    case SPIN: return f.framesSpecialC[frame];
    case OROSI: return f.framesSpecialD[frame];
    case COMBO: return f.framesSpecialE[frame];
  }
  return nullptr;
}

// What one update of the fighter left.
struct Snap {
  int state = 0;
  int substate = 0;
  int frame = 0;
  platform::Texture** picture = nullptr;
  double x = 0.0, y = 0.0, vx = 0.0, vy = 0.0;
  std::vector<const AttackBox*> listed;

  bool Lists(const AttackBox& box) const {
    return std::find(listed.begin(), listed.end(), &box) != listed.end();
  }
};

void ResetEffects() {
  g_effects.dimActive = false;
  g_effects.fadingIn = false;
  g_effects.fadingOut = false;
  g_effects.sparksRun = true;
  g_effects.holdFrames = 0;
  g_effects.dimAlpha = 0;
  g_effects.sparks.clear();
}

// A red fighter under test as player 1 or 2, its opponent another red that stands
// still with no keys.
class RedBench {
 public:
  replay::Duel<RedFighter, RedFighter> duel;
  int me;
  RedFighter& red;
  RedFighter& other;

  explicit RedBench(int player = 0)
      : me(player), red(player == 0 ? duel.p1 : duel.p2), other(player == 0 ? duel.p2 : duel.p1) {
    ResetEffects();
  }
  ~RedBench() { ResetEffects(); }

  // Puts red `fromEdge` pixels out from its own edge of the ring.
  void PlaceAt(double fromEdge) { red.x = red.isPlayer1 ? fromEdge : 384.0 - fromEdge; }
  // The opponent without boxes: red's moves run with nothing to touch or be touched by.
  void Untouchable() { other.boxes.Clear(); }

  // One fight frame with exactly these controls of red held down.
  void Frame(const std::vector<int>& held) {
    duel.controls.ReleaseAll(me);
    for (int c : held) {
      const int control = c == FWD ? red.ForwardKey() : c == BACK ? red.BackKey() : c;
      duel.controls.Set(me, {control});
    }
    duel.Step();
  }
  void Play(const Script& script) {
    for (const Hold& h : script)
      for (int i = 0; i < h.frames; ++i) Frame(h.held);
  }
  // Plays all but the last frame of `script`, whose frame is then call 1 of what it
  // starts.
  Snap PlayUpToCall1(const Script& script) {
    Script lead = script;
    Hold last = lead.back();
    lead.pop_back();
    if (last.frames > 1) lead.push_back({last.frames - 1, last.held});
    Play(lead);
    return Call(last.held);
  }

  // Frames until red has been updated once more: a super's dim pauses the fight.
  Snap Call(const std::vector<int>& held = {}) {
    for (;;) {
      const bool runs = !g_effects.dimActive;
      Frame(held);
      if (runs) break;
    }
    return Now();
  }
  std::vector<Snap> Calls(int n) {
    std::vector<Snap> calls;
    for (int i = 0; i < n; ++i) calls.push_back(Call());
    return calls;
  }

  Snap Now() {
    red.SelectFrame();
    Snap s;
    s.state = red.state;
    s.substate = red.substate;
    s.frame = red.frame;
    s.picture = red.currentFrame;
    s.x = red.x;
    s.y = red.y;
    s.vx = red.vx;
    s.vy = red.vy;
    s.listed.assign(red.boxes.boxes.begin(), red.boxes.boxes.end());
    return s;
  }

  // What the hit test would leave for the next update to apply.
  void Receive(int code, int damage) {
    red.hitCode = code;
    red.damage = damage;
  }
};

// A case of a table run for both players: its name and the side.
struct CaseName {
  template <class Info>
  std::string operator()(const Info& info) const {
    return std::string(std::get<0>(info.param).name) +
           (std::get<1>(info.param) == 0 ? "_player1" : "_player2");
  }
};

// ---------------------------------------------------------------------------------
// Timelines

struct FrameSpan {
  int first, last;
  Group group;
  int frame;
};
struct SpeedSpan {
  int first, last;
  double forward;  // vx times the forward sign
};
struct BoxSpan {
  AttackBox RedFighter::*box;
  int first, last;
};

struct MoveCase {
  const char* name;
  Script command;  // its last frame completes the command: call 1
  double fromEdge;
  int stock;
  int substate;
  int standCall;  // the call that ends in STATE_STAND
  std::vector<FrameSpan> frames;
  std::vector<SpeedSpan> speeds;
  std::vector<BoxSpan> boxes;  // every box that a move adds or removes, where listed
};

const Script kComboCommand = {{2, {D}}, {2, {}}, {1, {FWD}}, {4, {}}, {1, {D}},
                              {9, {}},  {1, {FWD}}, {4, {}}, {1, {B}}};

const MoveCase kMoves[] = {
    {"jump",
     {{1, {D}}, {1, {}}, {1, {D}}, {1, {}}, {1, {C}}},
     64, 0, RED_JUMP, 62,
     {{1, 5, JUMP, 0}, {6, 11, JUMP, 1}, {12, 50, JUMP, 2}, {51, 55, JUMP, 1}, {56, 61, JUMP, 0},
      {62, 62, STAND, 0}},
     {{1, 18, 0.0}, {19, 49, 5.638518782839105}, {50, 62, 0.0}},
     {{&RedFighter::boxLowerBody, 50, 62}}},
    {"rush",
     {{1, {D, BACK, B}}},
     64, 0, RED_RUSH, 35,
     {{1, 9, SUWE, 0}, {10, 14, SUWE, 1}, {15, 19, SITASTRAIGHT, 0}, {20, 24, SITASTRAIGHT, 1},
      {25, 29, SITASTRAIGHT, 2}, {30, 34, SITASTRAIGHT, 3}, {35, 35, STAND, 0}},
     {{1, 14, -4.0}, {15, 29, 9.0}, {30, 35, 0.0}},
     {{&RedFighter::boxLowerBody, 15, 35}, {&RedFighter::boxLowStraight, 25, 29}}},
    {"spin",
     {{1, {D}}, {1, {D}}, {1, {FWD}}, {1, {B}}},
     64, 0, RED_SPIN, 42,
     {{1, 23, SPIN, 0}, {24, 29, SPIN, 1}, {30, 35, SPIN, 2}, {36, 41, SPIN, 3}, {42, 42, STAND, 0}},
     {{1, 24, 0.0}, {25, 42, 1.0}},
     {{&RedFighter::boxLowerBody, 1, 42}, {&RedFighter::boxSpin, 24, 29}}},
    {"orosi",
     {{1, {D}}, {51, {D}}, {1, {U, B}}},
     64, 0, RED_OROSI, 32,
     {{1, 3, OROSI, 0}, {4, 19, OROSI, 1}, {20, 23, OROSI, 2}, {24, 27, OROSI, 3},
      {28, 31, OROSI, 4}, {32, 32, STAND, 0}},
     {{1, 32, 0.0}},
     {{&RedFighter::boxLowerBody, 1, 32}, {&RedFighter::boxOrosi, 24, 27}}},
    {"combo",
     kComboCommand,
     0, 1, RED_COMBO, 81,
     {{1, 2, COMBO, 1},    {3, 5, COMBO, 2},    {6, 8, COMBO, 1},    {9, 11, COMBO, 0},
      {12, 14, COMBO, 1},  {15, 17, COMBO, 2},  {18, 20, COMBO, 1},  {21, 26, COMBO, 0},
      {27, 32, COMBO, 3},  {33, 38, COMBO, 4},  {39, 44, COMBO, 5},  {45, 50, COMBO, 6},
      {51, 56, COMBO, 0},  {57, 62, COMBO, 7},  {63, 68, COMBO, 8},  {69, 74, COMBO, 9},
      {75, 80, COMBO, 10}, {81, 81, STAND, 0}},
     {{1, 81, 4.5}},
     {{&RedFighter::boxLowerBody, 1, 81},
      {&RedFighter::boxJab, 3, 5},
      {&RedFighter::boxJab, 15, 17},
      {&RedFighter::boxLowStraight, 39, 44},
      {&RedFighter::boxUpper, 69, 74}}},
};

void PrintTo(const MoveCase& m, std::ostream* os) { *os << m.name; }

// Checks calls 1 to the stand call against the case, frame by frame.
void ExpectTimeline(const RedFighter& red, const std::vector<Snap>& calls, const MoveCase& m) {
  const double sign = red.ForwardSign();
  for (int n = 1; n <= static_cast<int>(calls.size()); ++n) {
    SCOPED_TRACE(testing::Message() << "call " << n);
    const Snap& s = calls[n - 1];
    if (n < m.standCall) {
      EXPECT_EQ(s.state, STATE_SPECIAL);
      EXPECT_EQ(s.substate, m.substate);
    } else {
      EXPECT_EQ(s.state, STATE_STAND);
    }
    for (const FrameSpan& f : m.frames) {
      if (n < f.first || n > f.last) continue;
      EXPECT_EQ(s.frame, f.frame);
      EXPECT_EQ(s.picture, Picture(red, f.group, f.frame));
    }
    for (const SpeedSpan& v : m.speeds) {
      if (n >= v.first && n <= v.last) {
        EXPECT_DOUBLE_EQ(s.vx * sign, v.forward);
      }
    }
    std::vector<AttackBox RedFighter::*> seen;
    for (const BoxSpan& b : m.boxes) {
      if (std::find(seen.begin(), seen.end(), b.box) != seen.end()) continue;
      seen.push_back(b.box);
      bool expected = false;
      for (const BoxSpan& c : m.boxes)
        if (c.box == b.box && n >= c.first && n <= c.last) expected = true;
      EXPECT_EQ(s.Lists(red.*b.box), expected) << "box at offset y " << (red.*b.box).offsetY;
    }
  }
}

class RedMoveTimeline : public testing::TestWithParam<std::tuple<MoveCase, int>> {};

TEST_P(RedMoveTimeline, FollowsItsStatedCalls) {
  const auto& [m, player] = GetParam();
  RedBench bench(player);
  bench.Untouchable();
  bench.PlaceAt(m.fromEdge);
  bench.red.stock = m.stock;
  std::vector<Snap> calls{bench.PlayUpToCall1(m.command)};
  for (const Snap& s : bench.Calls(m.standCall - 1)) calls.push_back(s);
  ExpectTimeline(bench.red, calls, m);
}

INSTANTIATE_TEST_SUITE_P(Red, RedMoveTimeline,
                         testing::Combine(testing::ValuesIn(kMoves), testing::Values(0, 1)),
                         CaseName{});

// A move whose command completes in the same frame as an earlier detector's runs its
// own timeline, boxes included: the jump and the rush take the lower body off as they
// start, and a later move that overrides them must not stand without it.
MoveCase Overriding(const char* name, const MoveCase& move, Script command) {
  MoveCase m = move;
  m.name = name;
  m.command = std::move(command);
  return m;
}

const MoveCase& kRush = kMoves[1];
const MoveCase& kSpin = kMoves[2];
const MoveCase& kOrosi = kMoves[3];

const MoveCase kOverrides[] = {
    Overriding("rush_over_jump", kRush, {{1, {D}}, {1, {}}, {1, {D, BACK}}, {1, {C, B}}}),
    Overriding("spin_over_jump", kSpin, {{1, {D}}, {1, {}}, {1, {D}}, {1, {D}}, {1, {FWD}}, {1, {C, B}}}),
    Overriding("spin_over_rush", kSpin, {{1, {D}}, {1, {D}}, {1, {BACK}}, {1, {}}, {1, {FWD}}, {1, {B}}}),
    Overriding("spin_over_jump_and_rush", kSpin,
               {{1, {D}}, {1, {}}, {1, {D}}, {1, {D}}, {1, {BACK}}, {1, {FWD}}, {1, {C, B}}}),
    Overriding("orosi_over_jump", kOrosi,
               {{1, {D}}, {51, {D}}, {2, {}}, {1, {D}}, {1, {}}, {1, {D}}, {1, {U, B, C}}}),
    Overriding("orosi_over_rush", kOrosi,
               {{1, {D}}, {51, {D}}, {2, {}}, {1, {D}}, {1, {BACK}}, {1, {U, B}}}),
};

INSTANTIATE_TEST_SUITE_P(RedOverride, RedMoveTimeline,
                         testing::Combine(testing::ValuesIn(kOverrides), testing::Values(0, 1)),
                         CaseName{});

// The jump at dash speed 9: its start speeds, its rise and its reach; it lands back
// on the height it left.
TEST(RedJump, RisesAndTravelsAsItsStartSpeedsGive) {
  for (int player : {0, 1}) {
    SCOPED_TRACE(player);
    RedBench bench(player);
    bench.Untouchable();
    bench.PlaceAt(64);
    const double x0 = bench.red.x;
    bench.PlayUpToCall1({{1, {D}}, {1, {}}, {1, {D}}, {1, {}}, {1, {C}}});
    EXPECT_DOUBLE_EQ(bench.red.jumpVx * bench.red.ForwardSign(), 5.638518782839105);
    EXPECT_DOUBLE_EQ(bench.red.jumpVy0, -3.076684636915831);
    const std::vector<Snap> calls = bench.Calls(61);
    double top = 224.0;
    for (const Snap& s : calls) top = std::min(top, s.y);
    EXPECT_NEAR(224.0 - top, 22.6, 0.05);
    EXPECT_NEAR((calls[47].x - x0) * bench.red.ForwardSign(), 174.8, 0.05);  // call 49
    EXPECT_EQ(calls[48].y, 224.0);                                           // call 50
    EXPECT_EQ(calls[48].vy, 0.0);
  }
}

TEST(RedJump, StartedWhileWalkingKeepsTheWalkThroughTheCrouch) {
  RedBench bench;
  bench.Untouchable();
  bench.PlaceAt(64);
  std::vector<Snap> calls{
      bench.PlayUpToCall1({{2, {FWD}}, {1, {FWD, D}}, {1, {FWD}}, {1, {FWD, D}}, {1, {FWD, C}}})};
  for (const Snap& s : bench.Calls(17)) calls.push_back(s);
  for (int n = 1; n <= 18; ++n) EXPECT_EQ(calls[n - 1].vx, 3.0) << "call " << n;
  EXPECT_EQ(calls[0].substate, RED_JUMP);
}

// The rush steps back at half the dash speed, truncated, and runs at the whole of it.
TEST(RedRush, BodyContactStopsItForTheRestOfThePart) {
  RedBench bench;
  bench.Untouchable();
  bench.PlaceAt(64);
  bench.PlayUpToCall1({{1, {D, BACK, B}}});
  EXPECT_EQ(bench.red.rushSpeed, -4);
  bench.Calls(3);                // call 4
  bench.Receive(HIT_BODY, 0);    // the hit test's body contact, read in call 5
  std::vector<Snap> calls = bench.Calls(16);  // calls 5 to 20
  for (int n = 5; n <= 14; ++n) EXPECT_EQ(calls[n - 5].vx, 0.0) << "call " << n;
  EXPECT_EQ(calls[15 - 5].vx, 9.0);
  EXPECT_EQ(bench.red.rushSpeed, 9);
  bench.Receive(HIT_BODY, 0);
  calls = bench.Calls(15);  // calls 21 to 35
  for (const Snap& s : calls) EXPECT_EQ(s.vx, 0.0);
  EXPECT_EQ(calls.back().state, STATE_STAND);
}

// Down, Down held, Forward, B, then two more Forward, B pairs while the steps stand:
// three rounds; a fourth pair closes the queue and changes nothing else.
TEST(RedSpin, RunsAtMostThreeRoundsAndDriftsFromTheFirstPunch) {
  RedBench bench;
  bench.Untouchable();
  bench.PlaceAt(64);
  std::vector<Snap> calls{bench.PlayUpToCall1({{1, {D}}, {1, {D}}, {1, {FWD}}, {1, {B}}})};
  const Script more = {{3, {}},    {1, {D}}, {1, {D}}, {1, {}}, {1, {FWD}}, {1, {B}},
                       {1, {}},    {1, {FWD}}, {1, {B}}, {1, {}}, {1, {FWD}}, {1, {B}}};
  for (const Hold& h : more)
    for (int i = 0; i < h.frames; ++i) calls.push_back(bench.Call(h.held));
  EXPECT_EQ(bench.red.spinRounds, 3);
  EXPECT_EQ(bench.red.spinCount, 3);
  EXPECT_TRUE(bench.red.spinQueueClosed);
  for (const Snap& s : bench.Calls(49 - 15)) calls.push_back(s);
  bench.Receive(HIT_BODY, 0);  // read in call 50: no drift in that frame
  for (const Snap& s : bench.Calls(126 - 49)) calls.push_back(s);
  ASSERT_EQ(calls.size(), 126u);
  for (int n = 1; n <= 126; ++n) {
    SCOPED_TRACE(testing::Message() << "call " << n);
    const Snap& s = calls[n - 1];
    EXPECT_EQ(s.state, n < 126 ? STATE_SPECIAL : STATE_STAND);
    const int inRound = (n - 1) % 42 + 1;
    EXPECT_EQ(s.Lists(bench.red.boxSpin), inRound >= 24 && inRound <= 29);
    EXPECT_EQ(s.vx, n <= 24 || n == 50 ? 0.0 : 1.0);
  }
  EXPECT_EQ(bench.red.spinRounds, 0);
  EXPECT_EQ(bench.red.spinCount, 0);
  EXPECT_FALSE(bench.red.spinDrift);
}

// A pair adds a round only while the Down that began its steps is at most 20 calls
// old: the B 20 calls after that Down counts, 21 calls after it does not.
TEST(RedSpin, AnExtraRoundNeedsItsBWithin20CallsOfItsDown) {
  for (int wait : {17, 18}) {
    SCOPED_TRACE(wait);
    RedBench bench;
    bench.Untouchable();
    bench.PlaceAt(64);
    bench.PlayUpToCall1({{1, {D}}, {1, {D}}, {1, {FWD}}, {1, {B}}});
    bench.Play({{1, {D}}, {1, {D}}, {1, {FWD}}, {wait, {}}, {1, {B}}});
    ASSERT_EQ(bench.red.state, STATE_SPECIAL);
    EXPECT_EQ(bench.red.spinRounds, wait == 17 ? 2 : 1);
  }
}

// ---------------------------------------------------------------------------------
// Command windows at their edges

struct WindowCase {
  const char* name;
  int stock;
  Script script;
  int substate;  // the move started by the last frame; -1 for none
};

const Script kComboUpToLastForward(kComboCommand.begin(), kComboCommand.end() - 2);

Script Then(Script s, std::initializer_list<Hold> more) {
  s.insert(s.end(), more.begin(), more.end());
  return s;
}

const WindowCase kWindows[] = {
    // Jump: the C in the 25th frame after the first Down, not the 26th.
    {"jump_c_25th_frame", 0, {{1, {D}}, {1, {}}, {1, {D}}, {22, {}}, {1, {C}}}, RED_JUMP},
    {"jump_c_26th_frame", 0, {{1, {D}}, {1, {}}, {1, {D}}, {23, {}}, {1, {C}}}, -1},
    // Rush: the window runs in 26-call cycles from its reset, Down or not.
    {"rush_down_20th_call_b_25th", 0, {{19, {}}, {1, {D}}, {4, {}}, {1, {BACK, B}}}, RED_RUSH},
    {"rush_down_20th_call_b_26th", 0, {{19, {}}, {1, {D}}, {5, {}}, {1, {BACK, B}}}, -1},
    // Spin: the B no later than 20 frames after the Down.
    {"spin_b_20_frames_after_down", 0, {{1, {D}}, {1, {D}}, {1, {FWD}}, {17, {}}, {1, {B}}}, RED_SPIN},
    {"spin_b_21_frames_after_down", 0, {{1, {D}}, {1, {D}}, {1, {FWD}}, {18, {}}, {1, {B}}}, -1},
    // Orosi: charged in the 51st held frame; Up and B may come with Down still held.
    {"orosi_up_b_51st_held_frame", 0, {{1, {D}}, {50, {D}}, {1, {D, U, B}}}, RED_OROSI},
    {"orosi_up_b_50th_held_frame", 0, {{1, {D}}, {49, {D}}, {1, {D, U, B}}}, -1},
    // Orosi: the window counts only frames with Down off (not the release frame).
    {"orosi_up_b_10th_off_frame", 0, {{1, {D}}, {51, {D}}, {10, {}}, {1, {U, B}}}, RED_OROSI},
    {"orosi_up_b_11th_off_frame", 0, {{1, {D}}, {51, {D}}, {11, {}}, {1, {U, B}}}, -1},
    // Orosi: held frames add up over two holds.
    {"orosi_holds_30_and_21", 0, {{1, {D}}, {30, {D}}, {2, {}}, {1, {D}}, {20, {D}}, {1, {D, U, B}}},
     RED_OROSI},
    {"orosi_holds_30_and_20", 0, {{1, {D}}, {30, {D}}, {2, {}}, {1, {D}}, {19, {D}}, {1, {D, U, B}}},
     -1},
    // Combo: the B within 50 frames of the last Forward; Up or Back cancels; no stock,
    // no combo.
    {"combo_b_50_frames_after_forward", 1, Then(kComboUpToLastForward, {{49, {}}, {1, {B}}}),
     RED_COMBO},
    {"combo_b_51_frames_after_forward", 1, Then(kComboUpToLastForward, {{50, {}}, {1, {B}}}), -1},
    {"combo_up_cancels", 1, Then(kComboUpToLastForward, {{1, {}}, {1, {U}}, {1, {}}, {1, {B}}}), -1},
    {"combo_back_cancels", 1, Then(kComboUpToLastForward, {{5, {}}, {1, {BACK}}, {1, {}}, {1, {B}}}),
     -1},
    {"combo_without_stock", 0, kComboCommand, -1},
    // Combo: the second Down starts the window again, so the Forward may come 50 frames
    // after it, long after 50 frames from the first Down.
    {"combo_forward_50_frames_after_second_down", 1,
     {{2, {D}}, {2, {}}, {1, {FWD}}, {40, {}}, {1, {D}}, {49, {}}, {1, {FWD}}, {40, {}}, {1, {B}}},
     RED_COMBO},
    {"combo_forward_51_frames_after_second_down", 1,
     {{2, {D}}, {2, {}}, {1, {FWD}}, {40, {}}, {1, {D}}, {50, {}}, {1, {FWD}}, {40, {}}, {1, {B}}},
     -1},
    // Same frame: both complete and the move of the later detector runs. The jump and
    // the rush reset only their own command when they start.
    {"jump_and_rush_same_frame", 0, {{1, {D}}, {1, {}}, {1, {D, BACK}}, {1, {C, B}}}, RED_RUSH},
    {"rush_and_spin_same_frame", 0, {{1, {D}}, {1, {D}}, {1, {BACK}}, {1, {}}, {1, {FWD}}, {1, {B}}},
     RED_SPIN},
    {"rush_alone", 0, {{1, {D}}, {1, {D}}, {1, {BACK}}, {1, {}}, {1, {}}, {1, {B}}}, RED_RUSH},
    // The spin, the orosi and the combo reset every command as they start, so of two
    // that complete in one frame the one whose detector runs first is the move: the
    // combo before the spin, the spin before the orosi.
    {"combo_and_spin_same_frame", 1,
     {{2, {D}}, {1, {FWD}}, {1, {}}, {1, {D}}, {8, {}}, {1, {FWD}}, {1, {B}}}, RED_COMBO},
    {"spin_of_the_combo_keys_alone", 0,
     {{2, {D}}, {1, {FWD}}, {1, {}}, {1, {D}}, {8, {}}, {1, {FWD}}, {1, {B}}}, RED_SPIN},
    {"spin_and_orosi_same_frame", 0,
     {{1, {D}}, {51, {D}}, {2, {}}, {1, {D}}, {1, {D}}, {1, {FWD}}, {1, {U, B}}}, RED_SPIN},
    {"orosi_of_those_keys_alone", 0,
     {{1, {D}}, {51, {D}}, {2, {}}, {1, {D}}, {1, {D}}, {1, {}}, {1, {U, B}}}, RED_OROSI},
    // Orosi: the window goes on counting after the Up.
    {"orosi_up_5th_b_10th_off_frame", 0, {{1, {D}}, {51, {D}}, {5, {}}, {1, {U}}, {4, {}}, {1, {B}}},
     RED_OROSI},
    {"orosi_up_5th_b_11th_off_frame", 0, {{1, {D}}, {51, {D}}, {5, {}}, {1, {U}}, {5, {}}, {1, {B}}},
     -1},
    // Combo: the first Forward starts the window again too.
    {"combo_second_down_50_frames_after_first_forward", 1,
     {{2, {D}}, {2, {}}, {1, {FWD}}, {49, {}}, {1, {D}}, {1, {}}, {1, {FWD}}, {1, {}}, {1, {B}}},
     RED_COMBO},
    {"combo_second_down_51_frames_after_first_forward", 1,
     {{2, {D}}, {2, {}}, {1, {FWD}}, {50, {}}, {1, {D}}, {1, {}}, {1, {FWD}}, {1, {}}, {1, {B}}},
     -1},
    // The jump and the rush reset nothing when they end: an orosi charged before either
    // completes after it.
    {"orosi_charged_before_a_jump", 0,
     {{1, {D}}, {51, {D}}, {2, {}}, {1, {D}}, {1, {}}, {1, {D}}, {1, {C}}, {61, {}}, {1, {U, B}}},
     RED_OROSI},
    {"orosi_charged_before_a_rush", 0,
     {{1, {D}}, {51, {D}}, {2, {}}, {1, {D, BACK, B}}, {34, {}}, {1, {U, B}}}, RED_OROSI},
};

void PrintTo(const WindowCase& w, std::ostream* os) { *os << w.name; }

class RedCommandWindow : public testing::TestWithParam<std::tuple<WindowCase, int>> {};

TEST_P(RedCommandWindow, CompletesOnlyWithinItsWindow) {
  const auto& [w, player] = GetParam();
  RedBench bench(player);
  bench.Untouchable();
  bench.PlaceAt(64);
  bench.red.stock = w.stock;
  const Snap s = bench.PlayUpToCall1(w.script);
  if (w.substate < 0) {
    EXPECT_NE(s.state, STATE_SPECIAL);
  } else {
    EXPECT_EQ(s.state, STATE_SPECIAL);
    EXPECT_EQ(s.substate, w.substate);
  }
  EXPECT_EQ(bench.red.stock, w.substate == RED_COMBO ? 0 : w.stock);
}

INSTANTIATE_TEST_SUITE_P(Red, RedCommandWindow,
                         testing::Combine(testing::ValuesIn(kWindows), testing::Values(0, 1)),
                         CaseName{});

// In the frame that is one too late the jump command starts over: a Down pushed there
// arms it again.
TEST(RedJump, ADownInTheFrameTheWindowRunsOutArmsANewCommand) {
  RedBench bench;
  bench.Play({{1, {D}}, {1, {}}, {1, {D}}, {23, {}}, {1, {C, D}}});
  EXPECT_NE(bench.red.state, STATE_SPECIAL);
  // The C made a guard, whose reset cleared the new command again.
  EXPECT_EQ(bench.red.state, STATE_GUARD);
  RedBench quiet;
  quiet.Play({{1, {D}}, {1, {}}, {1, {D}}, {23, {}}});
  quiet.Frame({D});
  EXPECT_TRUE(quiet.red.jumpArmed);
  EXPECT_FALSE(quiet.red.jumpReady);
  EXPECT_EQ(quiet.red.jumpWindow, 0);
}

// ---------------------------------------------------------------------------------
// The super

TEST(RedCombo, SpendsAStockWithTheSuperSoundTheDimAndTheTrail) {
  EffectSounds sounds;
  ASSERT_TRUE(sounds.Loaded());
  for (int player : {0, 1}) {
    SCOPED_TRACE(player);
    RedBench bench(player);
    bench.Untouchable();
    bench.red.stock = 2;
    bench.Play(kComboUpToLastForward);
    bench.Play({{4, {}}});
    EXPECT_TRUE(sounds.Sounding().empty());
    const double x = bench.red.x;
    bench.Frame({B});
    EXPECT_EQ(bench.red.state, STATE_SPECIAL);
    EXPECT_EQ(bench.red.substate, RED_COMBO);
    EXPECT_EQ(bench.red.stock, 1);
    EXPECT_EQ(sounds.Sounding(), std::vector<int>{SOUND_SUPER});
    EXPECT_TRUE(g_effects.dimActive);
    // The dim's spark stands at the jab's reach from where red stood.
    ASSERT_EQ(g_effects.sparks.size(), 1u);
    EXPECT_EQ(g_effects.sparks[0].x, static_cast<int>(x + bench.red.boxJab.offsetX) - 64);
    EXPECT_EQ(g_effects.sparks[0].y, 224 + 88 - 64);
    EXPECT_TRUE(bench.red.afterImagesOn);
    // The trail grows one entry an update through the move and drains after it.
    bench.Calls(15);
    EXPECT_EQ(bench.red.afterImages.size(), 16u);
    bench.Calls(81 - 16);
    EXPECT_EQ(bench.red.state, STATE_STAND);
    EXPECT_FALSE(bench.red.afterImagesOn);
    sounds.StopAll();
  }
}

// Without stock the combo's detector does not run: keys entered then count for
// nothing, and steps reached before stay, their window standing still, until stock
// comes back.
TEST(RedCombo, WithoutStockItsCommandNeitherAdvancesNorRunsOut) {
  struct Stage {
    int stock;
    Script script;
  };
  struct Case {
    const char* name;
    std::vector<Stage> stages;
    bool combo;  // the last frame starts it
  };
  const Case cases[] = {
      {"steps_entered_without_stock", {{0, kComboUpToLastForward}, {1, {{4, {}}, {1, {B}}}}}, false},
      {"steps_kept_while_without_stock",
       {{1, kComboUpToLastForward}, {0, {{60, {}}}}, {1, {{1, {B}}}}},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RedBench bench;
    bench.Untouchable();
    bench.PlaceAt(64);
    for (const Stage& stage : c.stages) {
      bench.red.stock = stage.stock;
      bench.Play(stage.script);
    }
    EXPECT_EQ(bench.red.state == STATE_SPECIAL && bench.red.substate == RED_COMBO, c.combo);
    EXPECT_EQ(bench.red.stock, c.combo ? 0 : 1);
  }
}

// ---------------------------------------------------------------------------------
// The computer's choices

struct Choice {
  int n;     // of the draw Random(n)
  int move;  // RedSpecial
};

struct CpuCase {
  int d;
  int stock;
  std::vector<Choice> tried;  // in order; only these draw
};

const CpuCase kCpuCases[] = {
    {262, 0, {{3, RED_JUMP}}},
    {262, 2, {{3, RED_JUMP}, {4, RED_COMBO}}},
    {201, 0, {{3, RED_JUMP}}},
    {200, 0, {}},
    {200, 1, {{4, RED_COMBO}}},
    {100, 0, {}},
    {99, 0, {{10, RED_SPIN}}},
    {50, 0, {{10, RED_SPIN}}},
    {49, 0, {{10, RED_SPIN}, {6, RED_OROSI}}},
    {40, 0, {{10, RED_SPIN}, {6, RED_OROSI}}},
    {39, 0, {{4, RED_RUSH}, {10, RED_SPIN}, {6, RED_OROSI}}},
    {39, 1, {{4, RED_RUSH}, {10, RED_SPIN}, {6, RED_OROSI}, {4, RED_COMBO}}},
    {-300, 1, {{4, RED_RUSH}, {10, RED_SPIN}, {6, RED_OROSI}, {4, RED_COMBO}}},
};

// A computer red as player 1 at its edge on a decision frame, the opponent's x giving d.
struct CpuBench {
  RedBench bench;
  double opponentX = 0.0;
  OpponentView view{&opponentX, &bench.other.state, &bench.other.substate};

  explicit CpuBench(const CpuCase& c) {
    RedFighter& red = bench.red;
    red.isComputer = true;
    red.stock = c.stock;
    red.aiDecided = true;
    red.aiActed = false;
    opponentX = c.d + 190 - 68;  // red at x 0
  }
};

TEST(RedCpuSpecials, TriesItsChoicesInOrderDrawingOnlyForThoseWhoseConditionsHold) {
  for (const CpuCase& c : kCpuCases) {
    for (unsigned seed = 1; seed <= 60; ++seed) {
      SCOPED_TRACE(testing::Message() << "d " << c.d << " stock " << c.stock << " seed " << seed);
      // What the table gives for this seed, and the random value that follows it.
      replay::Seed(seed);
      int expected = -1;
      for (const Choice& choice : c.tried) {
        if (Random(choice.n) == 0) {
          expected = choice.move;
          break;
        }
      }
      const int next = Random(32768);

      CpuBench cpu(c);
      replay::Seed(seed);
      cpu.bench.red.CpuSpecials(&cpu.view);
      EXPECT_EQ(Random(32768), next);
      if (expected < 0) {
        EXPECT_EQ(cpu.bench.red.state, STATE_STAND);
      } else {
        EXPECT_EQ(cpu.bench.red.state, STATE_SPECIAL);
        EXPECT_EQ(cpu.bench.red.substate, expected);
      }
      ResetEffects();
    }
  }
}

TEST(RedCpuSpecials, ChoosesNothingUnlessOnAQuietDecisionFrame) {
  const CpuCase c{39, 1, {}};
  for (int variant = 0; variant < 3; ++variant) {
    CpuBench cpu(c);
    RedFighter& red = cpu.bench.red;
    if (variant == 0) red.aiDecided = false;
    if (variant == 1) red.aiActed = true;
    if (variant == 2) red.state = STATE_GUARD;
    const int state = red.state;
    replay::Seed(7);
    const int next = Random(32768);
    replay::Seed(7);
    red.CpuSpecials(&cpu.view);
    EXPECT_EQ(Random(32768), next) << variant;
    EXPECT_EQ(red.state, state) << variant;
  }
}

// What each of the computer's starts sets up, without the players' super sound.
TEST(RedCpuSpecials, StartsEachMoveAsItsCommandWouldButSilently) {
  EffectSounds sounds;
  ASSERT_TRUE(sounds.Loaded());
  // For each move, a seed whose draws choose it at a distance that tries it first
  // among those still possible.
  struct Start {
    int move;
    CpuCase at;
  };
  const Start starts[] = {
      {RED_JUMP, {262, 0, {{3, RED_JUMP}}}},
      {RED_RUSH, {39, 0, {{4, RED_RUSH}}}},
      {RED_SPIN, {60, 0, {{10, RED_SPIN}}}},
      {RED_OROSI, {45, 0, {{10, RED_SPIN}, {6, RED_OROSI}}}},
      {RED_COMBO, {150, 1, {{4, RED_COMBO}}}},
  };
  for (const Start& s : starts) {
    SCOPED_TRACE(s.move);
    unsigned seed = 1;
    for (;; ++seed) {
      replay::Seed(seed);
      int chosen = -1;
      for (const Choice& choice : s.at.tried) {
        if (Random(choice.n) == 0) {
          chosen = choice.move;
          break;
        }
      }
      if (chosen == s.move) break;
    }
    CpuBench cpu(s.at);
    RedFighter& red = cpu.bench.red;
    red.jumpArmed = red.rushArmed = red.spinArmed = red.orosiArmed = true;
    replay::Seed(seed);
    red.CpuSpecials(&cpu.view);
    ASSERT_EQ(red.state, STATE_SPECIAL);
    ASSERT_EQ(red.substate, s.move);
    EXPECT_FALSE(red.jumpArmed || red.rushArmed || red.spinArmed || red.orosiArmed);
    const bool lowerListed = std::find(red.boxes.boxes.begin(), red.boxes.boxes.end(),
                                       &red.boxLowerBody) != red.boxes.boxes.end();
    EXPECT_EQ(lowerListed, s.move != RED_JUMP && s.move != RED_RUSH);
    EXPECT_EQ(red.frame, s.move == RED_COMBO ? 1 : 0);
    const double vx[] = {0.0, -4.0, 0.0, 0.0, 4.5};
    EXPECT_EQ(red.vx, vx[s.move]);
    EXPECT_EQ(red.spinRounds, s.move == RED_SPIN ? 1 : 0);
    EXPECT_EQ(red.stock, 0);
    EXPECT_EQ(g_effects.dimActive, s.move == RED_COMBO);
    EXPECT_EQ(red.afterImagesOn, s.move == RED_COMBO);
    EXPECT_TRUE(sounds.Sounding().empty());
    ResetEffects();
  }
}

// ---------------------------------------------------------------------------------
// Mended faults

// A hit taken in the air whose reaction ends before red is down again: red still
// falls back onto the ring, and stays on it.
TEST(RedLanding, AHitInTheAirEndsOnTheRingEvenWhenTheReactionEndsInMidAir) {
  RedBench bench;
  bench.Untouchable();
  bench.PlaceAt(64);
  bench.PlayUpToCall1({{1, {D}}, {1, {}}, {1, {D}}, {1, {}}, {1, {C}}});
  bench.Calls(20);  // call 21: two frames of flight
  ASSERT_LT(bench.red.y, 224.0);
  bench.Receive(HIT_LIGHT, 6);  // 94 hit points left: the reaction stands on its 4th call
  std::vector<Snap> after = bench.Calls(4);
  EXPECT_EQ(after[0].state, STATE_DAMAGE);
  EXPECT_EQ(after[3].state, STATE_STAND);
  EXPECT_LT(after[3].y, 224.0);
  // Falling: 0.98 more each frame until the ring.
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(after[i + 1].vy - after[i].vy, 0.98, 1e-9);
  // Down on the ring within a few frames, and there for good.
  after = bench.Calls(200);
  const auto landed = std::find_if(after.begin(), after.end(), [](const Snap& s) { return s.y == 224.0; });
  ASSERT_LT(landed - after.begin(), 10);
  for (auto it = landed; it != after.end(); ++it) {
    EXPECT_EQ(it->y, 224.0);
    EXPECT_EQ(it->vy, 0.0);
  }
}

// A jump entered while red still falls after a hit in the air: red comes down onto the
// ring in the crouch, and its flight leaves from the ring and lands on it exactly as a
// jump entered on the ring does.
TEST(RedLanding, AJumpEnteredWhileFallingTakesOffFromTheRing) {
  const Script jump = {{1, {D}}, {1, {}}, {1, {D}}, {1, {}}, {1, {C}}};
  RedBench ring;
  ring.Untouchable();
  ring.PlaceAt(64);
  std::vector<Snap> onRing{ring.PlayUpToCall1(jump)};
  for (const Snap& s : ring.Calls(61)) onRing.push_back(s);

  for (int code : {HIT_LIGHT, HIT_HEAVY}) {
    SCOPED_TRACE(code);
    RedBench bench;
    bench.Untouchable();
    bench.PlaceAt(64);
    bench.PlayUpToCall1(jump);
    bench.Calls(24);  // call 25: near the top of the flight
    bench.Receive(code, 6);
    while (bench.Call().state != STATE_STAND) {
    }
    std::vector<Snap> calls{bench.PlayUpToCall1({{1, {D}}, {1, {}}, {1, {D, C}}})};
    ASSERT_EQ(calls[0].state, STATE_SPECIAL);
    ASSERT_EQ(calls[0].substate, RED_JUMP);
    ASSERT_LT(calls[0].y, 224.0);  // entered in the air, falling
    ASSERT_GT(calls[0].vy, 0.0);
    for (const Snap& s : bench.Calls(61)) calls.push_back(s);
    // On the ring early in the crouch (the frame that reaches it may end a fall's step
    // below it, as every landing does) ...
    const auto down = std::find_if(calls.begin(), calls.end(), [](const Snap& s) { return s.y >= 224.0; });
    ASSERT_LT(down - calls.begin(), 10);
    for (auto it = down + 1; it != calls.begin() + 18; ++it) {
      EXPECT_EQ(it->y, 224.0) << "call " << it - calls.begin() + 1;
    }
    // ... and from the take-off on, the flight and the landing of a jump from the ring.
    for (int n = 18; n <= 62; ++n) {
      SCOPED_TRACE(testing::Message() << "call " << n);
      EXPECT_EQ(calls[n - 1].y, onRing[n - 1].y);
      EXPECT_EQ(calls[n - 1].vy, onRing[n - 1].vy);
      EXPECT_EQ(calls[n - 1].state, onRing[n - 1].state);
      EXPECT_EQ(calls[n - 1].picture, onRing[n - 1].picture);
      EXPECT_EQ(calls[n - 1].Lists(bench.red.boxLowerBody), onRing[n - 1].Lists(ring.red.boxLowerBody));
    }
  }
}

TEST(RedLanding, OnTheGroundEveryHitReactionKeepsItThere) {
  for (int code : {HIT_LIGHT, HIT_HEAVY, HIT_DIZZY}) {
    SCOPED_TRACE(code);
    RedBench bench;
    bench.Call();
    bench.Receive(code, 30);
    for (const Snap& s : bench.Calls(40)) {
      EXPECT_EQ(s.y, 224.0);
      EXPECT_EQ(s.vy, 0.0);
    }
  }
}

const Script kSpinCommand = {{1, {D}}, {1, {D}}, {1, {FWD}}, {1, {B}}};

// The next spin is one round that stands still until its first punch.
void ExpectAFreshSpin(RedBench& bench) {
  std::vector<Snap> calls{bench.PlayUpToCall1(kSpinCommand)};
  EXPECT_EQ(bench.red.spinRounds, 1);
  EXPECT_EQ(bench.red.spinCount, 1);
  for (const Snap& s : bench.Calls(41)) calls.push_back(s);
  for (int n = 1; n <= 24; ++n) EXPECT_EQ(calls[n - 1].vx, 0.0) << "call " << n;
  EXPECT_EQ(calls[40].state, STATE_SPECIAL);
  EXPECT_EQ(calls[41].state, STATE_STAND);
}

// A spin cut short by a hit leaves nothing to the next spin.
TEST(RedSpin, AHitEndsTheSpinForGood) {
  RedBench bench;
  bench.Untouchable();
  bench.PlaceAt(64);
  bench.PlayUpToCall1(kSpinCommand);
  bench.Play(kSpinCommand);  // calls 2 to 5: a second round granted
  bench.Calls(30 - 5);  // call 30: drifting
  ASSERT_EQ(bench.red.spinRounds, 2);
  ASSERT_TRUE(bench.red.spinDrift);
  bench.Receive(HIT_HEAVY, 5);
  bench.Calls(40);
  ASSERT_EQ(bench.red.state, STATE_STAND);

  ExpectAFreshSpin(bench);
}

// A round that ends by a knockout the spin itself dealt, with rounds of the spin still
// to run, leaves nothing to the next round's first spin.
TEST(RedSpin, ARoundEndingDuringASpinLeavesNothingToTheNextSpin) {
  RedBench bench;
  bench.PlaceAt(250);   // the spin box reaches the opponent at its own edge
  bench.other.hp = 40;  // where a heavy hit knocks it out
  bench.PlayUpToCall1(kSpinCommand);
  bench.Play(kSpinCommand);  // a second round
  while (!g_knockout && bench.red.state == STATE_SPECIAL) bench.Call();
  ASSERT_TRUE(g_knockout);
  // The knockout caption needs 29 updates to stand; the round ends then at the earliest.
  bench.Calls(29);
  ASSERT_TRUE(bench.other.down);
  ASSERT_EQ(bench.red.state, STATE_SPECIAL);
  ASSERT_GT(bench.red.spinRounds, 0);

  // The next fight entry.
  g_knockout = false;
  bench.red.ResetRound();
  bench.other.ResetRound();
  bench.Untouchable();
  bench.Calls(11);  // the Forward tap of the last command runs out
  ExpectAFreshSpin(bench);
}

// Red's own boxes as its box table gives them, for either side.
TEST(RedBoxes, SpinAndOrosiBoxesTakeTheirRowsOfTheTable) {
  struct Row {
    const char* name;
    AttackBox RedFighter::*box;
    int damage;
    double offsetY, width, height, offsetX2, offsetX1;
  };
  const Row rows[] = {
      {"spin", &RedFighter::boxSpin, 10, 93, 51, 45, 18, 187},
      {"orosi", &RedFighter::boxOrosi, 14, 79, 51, 45, 10, 195},
  };
  for (bool player1 : {true, false}) {
    const RedFighter red(player1, false);
    for (const Row& r : rows) {
      SCOPED_TRACE(testing::Message() << r.name << (player1 ? " player 1" : " player 2"));
      const AttackBox& box = red.*r.box;
      EXPECT_EQ(box.hitCode, HIT_HEAVY);
      EXPECT_EQ(box.damage, r.damage);
      EXPECT_EQ(box.offsetY, r.offsetY);
      EXPECT_EQ(box.width, r.width);
      EXPECT_EQ(box.height, r.height);
      EXPECT_EQ(box.offsetX, player1 ? r.offsetX1 : r.offsetX2);
    }
  }
}

// A sub-state without a move keeps the picture chosen last.
TEST(RedFrames, ASubStateWithoutAMoveKeepsTheLastPicture) {
  RedFighter red(true, false);
  red.state = STATE_SPECIAL;
  red.substate = RED_OROSI;
  red.frame = 2;
  red.SelectFrame();
  EXPECT_EQ(red.currentFrame, red.framesSpecialD[2]);
  red.substate = RED_COMBO + 1;
  red.frame = 0;
  red.SelectFrame();
  EXPECT_EQ(red.currentFrame, red.framesSpecialD[2]);
}

}  // namespace
