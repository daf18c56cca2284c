// The pink boxer's special moves: the command windows, each move's timeline, the
// rocket hand and the car, the megane charge, the mist glow and the computer's choices.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "effect_sounds.h"
#include "fighters/pink_fighter.h"
#include "graphics/graphics.h"
#include "replay.h"
#include "shell/random.h"
#include "sprite_recorder.h"

namespace {

// Toward and away from the opponent, whichever side the player fights from.
constexpr int FWD = 100;
constexpr int BACK = 101;
constexpr int DOWN = INPUT_DOWN;
constexpr int A = INPUT_A;
constexpr int B = INPUT_B;
constexpr int C = INPUT_C;
constexpr int NONE = -1;  // no special move
// Calls in stand after which a Forward push no longer completes the double tap that
// a command's earlier Forward began.
constexpr int TAP_EXPIRES = 11;

using Keys = std::vector<int>;
using Script = std::vector<Keys>;  // the controls held in each call
using PinkDuel = replay::Duel<PinkFighter, PinkFighter>;

// The commands, each completing in its last call.
const Script REGENT = {{DOWN}, {FWD}, {A}};
const Script ROCKET = {{DOWN, FWD}, {B}};
const Script MIST = {{DOWN, BACK}, {A}};
const Script MEGANE = {{DOWN}, {}, {DOWN}, {C}};
const Script CAR = {{FWD}, {DOWN, BACK}, {B}};

int Control(int player, int c) {
  if (c == FWD) return player == 0 ? INPUT_RIGHT : INPUT_LEFT;
  if (c == BACK) return player == 0 ? INPUT_LEFT : INPUT_RIGHT;
  return c;
}

// Each test starts with no dim running and no sparks.
class PinkTest : public testing::Test {
 protected:
  void SetUp() override {
    g_effects = HitEffects{};
    g_effects.Init();
  }
};

class PinkDuelTest : public PinkTest {
 protected:
  std::unique_ptr<PinkDuel> duel = std::make_unique<PinkDuel>();
  int player = 0;  // whose controls the script holds

  // A new duel; the fighters' lists point into them, so they are never copied.
  void Restart(int newPlayer) {
    duel = std::make_unique<PinkDuel>();
    g_effects = HitEffects{};
    g_effects.Init();
    player = newPlayer;
  }
  PinkFighter& Pink() { return player == 0 ? duel->p1 : duel->p2; }
  PinkFighter& Other() { return player == 0 ? duel->p2 : duel->p1; }

  // One update of both fighters with `controls` held; the frames that a super's dim
  // stands still are passed. Returns the frames the call took.
  int Call(const Keys& controls = {}) {
    int frames = 0;
    bool dimmed = false;
    do {
      dimmed = g_effects.dimActive;
      duel->controls.ReleaseAll(0);
      duel->controls.ReleaseAll(1);
      for (int c : controls) duel->controls.Set(player, {Control(player, c)});
      duel->Step();
      ++frames;
    } while (dimmed);
    return frames;
  }
  void Enter(const Script& script) {
    for (const Keys& k : script) Call(k);
  }
  void Idle(int calls) {
    for (int i = 0; i < calls; ++i) Call();
  }
  // The opponent stands above the rocket hand's path.
  void ClearThePath() { Other().y = 0; }
  int Listed(const AttackBox& box) {
    return static_cast<int>(std::count(Pink().boxes.boxes.begin(), Pink().boxes.boxes.end(), &box));
  }
  bool Running(int substate) {
    return Pink().state == STATE_SPECIAL && Pink().substate == substate;
  }
};

// From each call on, a picture.
using Pictures = std::vector<std::pair<int, int>>;
int PictureOnCall(const Pictures& pictures, int call) {
  int picture = 0;
  for (auto [from, p] : pictures) {
    if (call >= from) picture = p;
  }
  return picture;
}

// Each move from the call in which its command completes (call 1): its pictures, the
// call on which it stands again and the calls after which its box is listed.
struct Timeline {
  const char* name;
  Script command;
  int stock;
  int substate;
  Pictures frames;
  int standCall;
  AttackBox PinkFighter::*box;
  int boxFrom, boxTo;  // listed after these calls
};
void PrintTo(const Timeline& t, std::ostream* os) { *os << t.name; }

class MoveTimeline : public PinkDuelTest, public testing::WithParamInterface<Timeline> {};

TEST_P(MoveTimeline, RunsItsStepsOnTheStatedCalls) {
  const Timeline& t = GetParam();
  Pink().stock = t.stock;
  Enter(Script(t.command.begin(), t.command.end() - 1));
  for (int call = 1; call <= std::max(t.standCall, t.boxTo + 1); ++call) {
    SCOPED_TRACE(testing::Message() << "call " << call);
    Call(call == 1 ? t.command.back() : Keys{});
    if (call < t.standCall) {
      ASSERT_TRUE(Running(t.substate));
      EXPECT_EQ(Pink().frame, PictureOnCall(t.frames, call));
    } else if (call == t.standCall) {
      EXPECT_EQ(Pink().state, STATE_STAND);
      EXPECT_EQ(Pink().frame, 0);
    }
    if (t.box != nullptr) {
      EXPECT_EQ(Listed(Pink().*t.box), call >= t.boxFrom && call <= t.boxTo ? 1 : 0);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Pink, MoveTimeline,
    testing::Values(
        Timeline{"regent",
                 REGENT,
                 0,
                 PINK_REGENT,
                 {{1, 0}, {5, 1}, {10, 2}, {15, 1}, {20, 0}},
                 25,
                 &PinkFighter::boxRegent,
                 10,
                 14},
        Timeline{"mist", MIST, 0, PINK_MIST, {{1, 0}, {6, 1}, {12, 0}}, 18, nullptr, 0, 0},
        Timeline{"megane", MEGANE, 0, PINK_MEGANE, {{1, 0}, {11, 1}, {22, 2}}, 33, nullptr, 0, 0},
        // Player 1's car leaves the screen in its 58th step, on call 75.
        Timeline{"car super",
                 CAR,
                 1,
                 PINK_CAR_SUPER,
                 {{1, 0}, {12, 1}},
                 18,
                 &PinkFighter::boxCar,
                 18,
                 74}),
    [](const auto& info) {
      std::string name = info.param.name;
      std::replace(name.begin(), name.end(), ' ', '_');
      return name;
    });

// The rocket holds its third picture from its firing call 12 until the hand has left
// the list, then runs its last four steps of 6 calls.
TEST_F(PinkDuelTest, RocketHoldsUntilItsHandHasLeftThenFinishes) {
  struct Case {
    const char* name;
    int player;
    int charge;
    bool glow;
    bool pathClear;
    int leaveCall;   // the hand is off the list after this call
    int opponentHp;  // after the hand has gone
  };
  const Case cases[] = {
      // 176 + 4k passes 640 in the 117th step.
      {"player 1 off the far edge", 0, 0, false, true, 128, 100},
      // 448 + 39 - 9.99998732k falls below 0 in the 49th step.
      {"player 2 charged and glowing off the far edge", 1, 3, true, true, 60, 100},
      // 215 + 6k passes the upper body's edge 464 in the 42nd step: 6 + 1 - 1 damage.
      {"player 1 on the opponent", 0, 1, false, false, 53, 94},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart(c.player);
    if (c.pathClear) ClearThePath();
    Pink().charge = c.charge;
    Pink().glowOn = c.glow;
    // Standing long enough to show stand picture 3, which the rocket keeps at first.
    Idle(22);
    ASSERT_EQ(Pink().frame, 2);
    Enter(ROCKET);
    const int l = c.leaveCall;
    const Pictures pictures = {{1, 2}, {6, 1}, {12, 2}, {l + 6, 3}, {l + 12, 4}, {l + 18, 0}};
    for (int call = 2; call <= l + 25; ++call) {
      SCOPED_TRACE(testing::Message() << "call " << call);
      Call();
      ASSERT_EQ(Pink().state, call < l + 24 ? STATE_SPECIAL : STATE_STAND);
      ASSERT_EQ(Pink().frame, PictureOnCall(pictures, call));
      ASSERT_EQ(Listed(Pink().boxRocket), call >= 12 && call < l ? 1 : 0);
      EXPECT_EQ(Pink().boxes.projectileActive, call >= 12 && call < l);
    }
    EXPECT_EQ(Other().hp, c.opponentHp);
    EXPECT_EQ(Pink().charge, 0);
    EXPECT_FALSE(Pink().glowOn);
  }
}

// Each megane charge adds 2 to the hand's damage and speed; the glow powers it.
TEST_F(PinkDuelTest, RocketHandTakesItsDamageSpeedAndKindFromChargeAndGlow) {
  struct Case {
    int player;
    int charge;
    bool glow;
    int damage;
    double height;
    int kind;
    double vx, vy;
    double x;  // after its first step
  };
  const Case cases[] = {
      {0, 0, false, 4, 42, BOX_ROCKET, 4, 0, 180},
      {0, 1, false, 6, 42, BOX_ROCKET, 6, 0, 182},
      {0, 2, true, 8, 100, BOX_ROCKET_POWERED, 8, 0, 184},
      {0, 3, true, 10, 100, BOX_ROCKET_POWERED, 10, 0, 186},
      // Angle 180 with pi taken as 3.14.
      {1, 0, false, 4, 42, BOX_ROCKET, -3.999994926910158, 0.0063706116659455365,
       448 - 3.999994926910158},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "player " << c.player + 1 << " charge " << c.charge);
    Restart(c.player);
    ClearThePath();
    Pink().charge = c.charge;
    Pink().glowOn = c.glow;
    Enter(ROCKET);
    Idle(11);
    const AttackBox& hand = Pink().boxRocket;
    ASSERT_EQ(Listed(hand), 1);
    EXPECT_EQ(hand.damage, c.damage);
    EXPECT_EQ(hand.height, c.height);
    EXPECT_EQ(hand.width, 39);
    EXPECT_EQ(hand.hitCode, HIT_HEAVY);
    EXPECT_EQ(hand.kind, c.kind);
    EXPECT_EQ(hand.facing, c.player == 0);
    EXPECT_DOUBLE_EQ(hand.vx, c.vx);
    EXPECT_DOUBLE_EQ(hand.vy, c.vy);
    EXPECT_DOUBLE_EQ(hand.x, c.x);
    EXPECT_DOUBLE_EQ(hand.y, 320 + c.vy);
    EXPECT_EQ(Pink().charge, 0);
    EXPECT_FALSE(Pink().glowOn);
  }
}

// Builds a command whose last keys come on call `call`, counted from its first.
Script Spaced(const Script& command, int call) {
  Script s(command.begin(), command.end() - 1);
  while (static_cast<int>(s.size()) < call - 1) s.push_back({});
  s.push_back(command.back());
  return s;
}

// The last call that still completes each command and the first that does not, and
// the rules of the key order.
TEST_F(PinkDuelTest, CommandsCompleteWithinTheirWindowsAndTheirKeyOrder) {
  struct Case {
    std::string name;
    Script script;
    int stock;
    int substate;  // running after the last call, or NONE
  };
  const Case cases[] = {
      // The regent's Down call counts itself; the others count from the next call.
      {"regent on call 25", Spaced(REGENT, 25), 0, PINK_REGENT},
      {"regent on call 26", Spaced(REGENT, 26), 0, NONE},
      {"rocket on call 26", Spaced(ROCKET, 26), 0, PINK_ROCKET},
      {"rocket on call 27", Spaced(ROCKET, 27), 0, NONE},
      {"mist on call 21", Spaced(MIST, 21), 0, PINK_MIST},
      {"mist on call 22", Spaced(MIST, 22), 0, NONE},
      {"megane on call 21", Spaced(MEGANE, 21), 0, PINK_MEGANE},
      {"megane on call 22", Spaced(MEGANE, 22), 0, NONE},
      {"car super on call 26", Spaced(CAR, 26), 1, PINK_CAR_SUPER},
      {"car super on call 27", Spaced(CAR, 27), 1, NONE},
      {"car super without stock", CAR, 0, NONE},
      // The mist takes these keys instead.
      {"regent: Back with the Forward cancels", {{DOWN}, {FWD, BACK}, {A}}, 0, PINK_MIST},
      {"regent: Up cancels", {{DOWN}, {FWD}, {INPUT_UP}, {A}}, 0, NONE},
      {"rocket: Down, Forward, B in one call", {{DOWN, FWD, B}}, 0, PINK_ROCKET},
      {"mist: Back held before the Down", {{BACK}, {BACK, DOWN}, {A}}, 0, PINK_MIST},
      {"megane: one Down is not two", {{DOWN}, {C}}, 0, NONE},
      // The Down must follow the Forward; here the rocket takes the keys instead.
      {"car super: Down with the Forward", {{FWD, DOWN}, {BACK}, {B}}, 1, PINK_ROCKET},
      {"car super: Back and B together", {{FWD}, {DOWN}, {BACK, B}}, 1, PINK_CAR_SUPER},
      {"car super: Up cancels", {{FWD}, {DOWN, BACK}, {INPUT_UP}, {B}}, 1, NONE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int p : {0, 1}) {
      SCOPED_TRACE(testing::Message() << "player " << p + 1);
      Restart(p);
      Pink().stock = c.stock;
      Enter(c.script);
      if (c.substate == NONE) {
        EXPECT_NE(Pink().state, STATE_SPECIAL);
      } else {
        EXPECT_TRUE(Running(c.substate)) << Pink().state << "/" << Pink().substate;
      }
    }
  }
}

// All five detectors run in one frame; a later one that completes overrides the
// earlier one, whose move then never runs.
TEST_F(PinkDuelTest, ALaterCommandInTheSameFrameOverridesAnEarlierOne) {
  EffectSounds sounds;
  ASSERT_TRUE(sounds.Loaded());
  // The megane and the mist complete together: the mist runs and no charge is added.
  Enter({{DOWN, BACK}, {}, {DOWN}, {A, C}});
  EXPECT_TRUE(Running(PINK_MIST));
  Idle(40);
  EXPECT_TRUE(Pink().glowOn);
  EXPECT_EQ(Pink().charge, 0);

  // The super completes first, then the rocket: both sounds, and the stock is kept.
  Restart(0);
  Pink().stock = 1;
  sounds.StopAll();
  Enter({{FWD}, {DOWN, BACK}, {}, {DOWN, FWD, B}});
  EXPECT_TRUE(Running(PINK_ROCKET));
  EXPECT_EQ(sounds.Sounding(), (std::vector<int>{SOUND_ROCKET, SOUND_SUPER}));
  Idle(30);
  EXPECT_EQ(Pink().stock, 1);
  EXPECT_FALSE(g_effects.dimActive);
}

// Three charges at most; the megane's detector stays armed, so a C push right after
// the move starts it again.
TEST_F(PinkDuelTest, MeganeChargesUpToThreeAndStaysArmed) {
  Enter(MEGANE);
  for (int run = 1; run <= 4; ++run) {
    SCOPED_TRACE(testing::Message() << "run " << run);
    ASSERT_TRUE(Running(PINK_MEGANE));
    Idle(31);
    EXPECT_EQ(Pink().charge, run - 1);
    Call();
    EXPECT_EQ(Pink().state, STATE_STAND);
    EXPECT_EQ(Pink().charge, std::min(run, 3));
    Call({C});
  }
}

// The glow comes on with the mist's last step and fades in 20 frames to 200; each
// glow picture shows for 101 frames; a fired hand ends it and it fades out in 20.
TEST_F(PinkDuelTest, MistGlowFadesInPowersTheNextHandAndFadesOut) {
  ClearThePath();
  Enter(MIST);
  Idle(16);
  EXPECT_FALSE(Pink().glowOn);
  EXPECT_EQ(Pink().glowAlpha, 0);
  for (int call = 18; call <= 130; ++call) {
    SCOPED_TRACE(testing::Message() << "call " << call);
    Call();
    ASSERT_TRUE(Pink().glowOn);
    ASSERT_EQ(Pink().glowAlpha, std::min(10 * (call - 17), 200));
    ASSERT_EQ(Pink().glowFrame, call < 118 ? 0 : 1);
  }
  Enter(ROCKET);
  Idle(10);
  for (int call = 1; call <= 21; ++call) {
    SCOPED_TRACE(testing::Message() << "after the firing call, call " << call);
    Call();
    EXPECT_FALSE(Pink().glowOn);
    EXPECT_EQ(Pink().glowAlpha, std::max(200 - 10 * call, 0));
    EXPECT_EQ(Pink().glowFrame, 1);
  }
  EXPECT_EQ(Pink().boxRocket.kind, BOX_ROCKET_POWERED);
}

// The car super: one stock spent on call 12 as the dim starts there, 36 frames of
// standing still, the car fired on call 18 from behind the fighter's own edge; no
// after-images.
TEST_F(PinkDuelTest, CarSuperSpendsItsStockAtTheDimAndFiresTheCar) {
  EffectSounds sounds;
  ASSERT_TRUE(sounds.Loaded());
  struct Case {
    int player;
    double carX;  // after its first step
    double carVx;
    int jabOffsetX;  // the dim's spark centre is the jab box's
  };
  const Case cases[] = {{0, -492, 20, 200}, {1, 640 - 19.99997463455079, -19.99997463455079, 9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "player " << c.player + 1);
    Restart(c.player);
    sounds.StopAll();
    Pink().stock = 2;
    Enter(CAR);
    EXPECT_EQ(sounds.Sounding(), std::vector<int>{SOUND_SUPER});
    for (int call = 2; call <= 18; ++call) {
      SCOPED_TRACE(testing::Message() << "call " << call);
      const int frames = Call();
      EXPECT_EQ(frames, call == 13 ? 37 : 1);
      EXPECT_EQ(Pink().stock, call < 12 ? 2 : 1);
      EXPECT_FALSE(Pink().afterImagesOn);
      if (call == 12) {
        EXPECT_TRUE(g_effects.dimActive);
        ASSERT_FALSE(g_effects.sparks.empty());
        EXPECT_EQ(g_effects.sparks.back().x, static_cast<int>(Pink().x) + c.jabOffsetX - 64);
        EXPECT_EQ(g_effects.sparks.back().y, 224 + 88 - 64);
      }
    }
    EXPECT_EQ(Pink().state, STATE_STAND);
    const AttackBox& car = Pink().boxCar;
    ASSERT_EQ(Listed(car), 1);
    EXPECT_EQ(car.kind, BOX_CAR);
    EXPECT_DOUBLE_EQ(car.x, c.carX);
    EXPECT_DOUBLE_EQ(car.vx, c.carVx);
    EXPECT_EQ(static_cast<int>(car.y), 430);
    EXPECT_EQ(car.width, 512);
    EXPECT_EQ(car.height, 78);
    EXPECT_EQ(car.damage, 20);
    EXPECT_EQ(car.facing, c.player == 0);
  }
}

// The car crosses the whole screen in 58 steps, hits the opponent once (20 + 1 - 1)
// and is drawn by its list in every frame until it leaves.
TEST_F(PinkDuelTest, CarHitsOnceAndIsDrawnUntilItLeaves) {
  SpriteRecorder recorder;
  platform::Sprite* sprite = &recorder;
  for (int p : {0, 1}) {
    SCOPED_TRACE(testing::Message() << "player " << p + 1);
    Restart(p);
    Pink().stock = 1;
    Pink().boxes.sprite = &sprite;
    Enter(CAR);
    Idle(16);
    int hits = 0;
    int lastHp = Other().hp;
    for (int step = 1; step <= 58; ++step) {
      SCOPED_TRACE(testing::Message() << "step " << step);
      Call();
      if (Other().hp != lastHp) {
        ++hits;
        EXPECT_EQ(lastHp - Other().hp, 20);
        lastHp = Other().hp;
      }
      recorder.draws.clear();
      Pink().boxes.Draw();
      ASSERT_EQ(recorder.draws.size(), step < 58 ? 1u : 0u);
      ASSERT_EQ(Listed(Pink().boxCar), step < 58 ? 1 : 0);
    }
    EXPECT_EQ(hits, 1);
  }
}

// The fault: a second super while the first car still crossed fired the one car box
// again and listed it twice, so it moved 40 pixels a frame. The car now starts again
// from behind the fighter's edge, listed once, at 20 pixels a frame, armed once more.
TEST_F(PinkDuelTest, SecondCarSuperRestartsTheCarStillCrossing) {
  for (int p : {0, 1}) {
    SCOPED_TRACE(testing::Message() << "player " << p + 1);
    Restart(p);
    Pink().stock = 2;
    Enter(CAR);
    Idle(17 + TAP_EXPIRES);
    ASSERT_EQ(Listed(Pink().boxCar), 1);
    Enter(CAR);
    Idle(16);
    ASSERT_EQ(Listed(Pink().boxCar), 1);
    ASSERT_EQ(Pink().stock, 0);
    Call();
    const AttackBox& car = Pink().boxCar;
    EXPECT_EQ(Listed(car), 1);
    EXPECT_TRUE(car.armed);
    const double step = p == 0 ? 20 : -19.99997463455079;
    EXPECT_DOUBLE_EQ(car.x, (p == 0 ? -512 : 640) + step);
    Call();
    EXPECT_DOUBLE_EQ(car.x, (p == 0 ? -512 : 640) + 2 * step);
  }
}

// The picture group of each special sub-state; a sub-state without one keeps the
// last picture.
TEST_F(PinkTest, SpecialFramesComeFromEachMovesGroup) {
  PinkFighter pink(false, false);
  struct Case {
    int substate;
    platform::Texture** const* group;
    int frame;
  };
  const Case cases[] = {
      {PINK_REGENT, pink.framesSpecialB, 2}, {PINK_ROCKET, pink.framesSpecialE, 4},
      {PINK_MIST, pink.framesUejab, 1},      {PINK_CAR_SUPER, pink.framesUejab, 1},
      {PINK_MEGANE, pink.framesSpecialA, 2},
  };
  pink.state = STATE_SPECIAL;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.substate);
    pink.substate = c.substate;
    pink.frame = c.frame;
    pink.SelectFrame();
    EXPECT_EQ(pink.currentFrame, c.group[c.frame]);
  }
  pink.substate = 5;
  pink.frame = 0;
  pink.SelectFrame();
  EXPECT_EQ(pink.currentFrame, pink.framesSpecialA[2]);
}

// The glow picture over the fighter: unmirrored, unrotated about no centre, at (x, y),
// white with the glow's alpha, after the frame and before the stock icons.
TEST_F(PinkTest, GlowIsDrawnOverTheFighterUnmirroredAndUntinted) {
  SpriteRecorder recorder;
  for (int i = 0; i < TEXTURE_SLOT_COUNT; ++i) g_graphics.textures[i] = FakeTexture(i);
  for (bool player1 : {true, false}) {
    PinkFighter pink(player1, false);
    platform::Sprite* sprite = &recorder;
    pink.sprite = &sprite;
    pink.x = 100;
    pink.glowFrame = 2;
    pink.glowAlpha = 150;
    pink.stock = 1;
    pink.tint[0] = pink.tint[1] = pink.tint[2] = 192;
    recorder.draws.clear();
    pink.Draw();
    ASSERT_EQ(recorder.draws.size(), 3u);
    const RecordedDraw& glow = recorder.draws[1];
    EXPECT_EQ(glow.texture, *pink.framesSpecialC[2]);
    EXPECT_FALSE(glow.scaling.has_value());
    EXPECT_FALSE(glow.rotationCentre.has_value());
    EXPECT_EQ(glow.translation->x, 100.0f);
    EXPECT_EQ(glow.translation->y, 224.0f);
    EXPECT_EQ(glow.colour, 0x96FFFFFFu);
  }
  for (int i = 0; i < TEXTURE_SLOT_COUNT; ++i) g_graphics.textures[i] = nullptr;
}

// Every damaging kind of hit ends the glow and the charge; a meat or a body contact
// does not.
TEST_F(PinkTest, DamagingHitEndsGlowAndCharge) {
  const std::pair<int, bool> cases[] = {{HIT_LIGHT, true}, {HIT_HEAVY, true}, {HIT_KNOCKOUT, true},
                                        {HIT_DIZZY, true}, {HIT_MEAT, false}, {HIT_BODY, false}};
  OpponentView none;
  for (auto [code, ends] : cases) {
    SCOPED_TRACE(code);
    PinkFighter pink(false, false);
    pink.glowOn = true;
    pink.charge = 3;
    pink.hitCode = code;
    pink.damage = 5;
    pink.Update(&none);
    EXPECT_EQ(pink.glowOn, !ends);
    EXPECT_EQ(pink.charge, ends ? 0 : 3);
  }
}

// The glow and the charge carry into the next round; a hand flying at the round's end
// does not keep the next round's rocket waiting.
TEST_F(PinkDuelTest, RoundResetKeepsGlowAndChargeAndForgetsTheFlyingHand) {
  ClearThePath();
  Enter(ROCKET);
  Idle(11);
  ASSERT_EQ(Listed(Pink().boxRocket), 1);
  Pink().glowOn = true;
  Pink().charge = 2;
  Pink().ResetRound();
  EXPECT_TRUE(Pink().glowOn);
  EXPECT_EQ(Pink().charge, 2);
  Idle(TAP_EXPIRES);
  Enter(ROCKET);
  Idle(11);
  EXPECT_EQ(Listed(Pink().boxRocket), 1);
  EXPECT_EQ(Pink().boxRocket.damage, 8);
}

// The fault: a hit without damage (green's push) emptied the list and took the flying
// hand with it but left the projectile flag set, so the next rocket waited for a hand
// that would never leave, for the rest of the match.
TEST_F(PinkDuelTest, HitWithoutDamageDoesNotFreezeTheNextRocket) {
  ClearThePath();
  Enter(ROCKET);
  Idle(12);
  ASSERT_TRUE(Pink().boxes.projectileActive);
  AttackBox push;
  push.hitCode = HIT_HEAVY;
  push.damage = 0;
  push.width = 51;
  push.height = 45;
  push.offsetX = Pink().boxUpperBody.x - Other().x;
  push.offsetY = Pink().boxUpperBody.y - Other().y;
  Other().boxes.AddAttached(&push);
  push.Follow(Other().x, Other().y);
  Call();
  Call();
  ASSERT_EQ(Pink().state, STATE_DAMAGE);
  EXPECT_EQ(Pink().hp, 100);
  EXPECT_EQ(Listed(Pink().boxRocket), 0);
  for (int call = 0; call < 100 && Pink().state != STATE_STAND; ++call) Call();
  ASSERT_EQ(Pink().state, STATE_STAND);
  Idle(TAP_EXPIRES);
  Enter(ROCKET);
  Idle(11);
  EXPECT_EQ(Listed(Pink().boxRocket), 1);
  EXPECT_EQ(Pink().frame, 2);
}

// The fault: with the flag cleared and the hand still listed (a damaging hit cleared
// the flag and was then cancelled), the next rocket fired the listed hand again,
// listing it twice so that it moved twice as fast. The rocket now waits for it.
TEST_F(PinkDuelTest, RocketWaitsWhileItsHandIsStillListed) {
  ClearThePath();
  Enter(ROCKET);
  Idle(11);
  ASSERT_EQ(Listed(Pink().boxRocket), 1);
  Pink().boxes.projectileActive = false;
  Pink().BackToStand();
  Idle(TAP_EXPIRES);
  Enter(ROCKET);
  double lastX = Pink().boxRocket.x;
  int leaveCall = 0;
  for (int call = 2; leaveCall == 0 || call <= leaveCall + 12; ++call) {
    SCOPED_TRACE(testing::Message() << "call " << call);
    ASSERT_LT(call, 200);
    Call();
    const int listed = Listed(Pink().boxRocket);
    ASSERT_LE(listed, 1);
    if (leaveCall == 0 && listed == 1) {
      EXPECT_DOUBLE_EQ(Pink().boxRocket.x - lastX, 4.0);
      lastX = Pink().boxRocket.x;
    } else if (leaveCall == 0) {
      leaveCall = call;
    }
    EXPECT_EQ(Pink().phase, call < leaveCall + 6 || leaveCall == 0 ? 0
                            : call < leaveCall + 12                ? 1
                                                                   : 2);
  }
  EXPECT_EQ(Listed(Pink().boxRocket), 1);
  EXPECT_EQ(Pink().boxRocket.x, 180);
}

// The computer's choices by distance, each draw made only when its conditions hold.
struct Draw {
  int n;
  bool zero;
};

// Whether a raw value makes Random(n) give 0 or not, while the draw with a neighbouring
// n would not: a wrong n in the code then changes the choice.
bool Fits(int raw, Draw d) {
  const auto zeroWith = [raw](int n) { return n >= 1 && raw * n / 32768 == 0; };
  return d.zero ? zeroWith(d.n) && !zeroWith(d.n + 1) : !zeroWith(d.n) && zeroWith(d.n - 1);
}

// The first seed whose draws go as listed.
unsigned SeedFor(const std::vector<Draw>& draws) {
  for (unsigned seed = 1;; ++seed) {
    replay::Seed(seed);
    if (std::all_of(draws.begin(), draws.end(),
                    [](Draw d) { return Fits(std::rand() & 0x7FFF, d); })) {
      return seed;
    }
  }
}

TEST_F(PinkTest, ComputerChoosesSpecialsByDistanceWithItsDraws) {
  EffectSounds sounds;
  ASSERT_TRUE(sounds.Loaded());
  struct Case {
    const char* name;
    int d;
    bool glowOn;
    int charge;
    int stock;
    std::vector<Draw> draws;
    int substate;                   // or NONE
    bool meganeArmed, regentArmed;  // detectors left armed
  };
  const Case cases[] = {
      {"rocket far", 101, false, 0, 0, {{4, true}}, PINK_ROCKET, false, false},
      {"nothing at 100", 100, false, 0, 1, {}, NONE, true, true},
      {"regent close", 29, false, 0, 0, {{4, true}}, PINK_REGENT, true, false},
      {"regent missed", 29, false, 0, 1, {{4, false}}, NONE, true, true},
      {"nothing at 30", 30, false, 0, 1, {}, NONE, true, true},
      {"mist", 262, false, 0, 0, {{4, false}, {5, true}}, PINK_MIST, true, true},
      {"megane while glowing", 262, true, 1, 0, {{4, false}, {5, true}}, PINK_MEGANE, true, true},
      {"megane", 262, false, 1, 0, {{4, false}, {5, false}, {5, true}}, PINK_MEGANE, true, true},
      {"car super", 262, true, 2, 1, {{4, false}, {3, true}}, PINK_CAR_SUPER, false, false},
      {"all missed",
       262,
       false,
       0,
       1,
       {{4, false}, {5, false}, {5, false}, {3, false}},
       NONE,
       true,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PinkFighter pink(false, true);
    pink.glowOn = c.glowOn;
    pink.charge = c.charge;
    pink.stock = c.stock;
    pink.frame = 2;
    pink.vx = 3;
    pink.vy = 1;
    pink.glowAlpha = 120;
    pink.aiDecided = true;
    pink.meganeArmed = pink.regentArmed = true;
    const double opponentX = pink.x + 68 - 190 - c.d;
    const int opponentState = STATE_STAND, opponentSub = 0;
    const OpponentView view{&opponentX, &opponentState, &opponentSub};
    const unsigned seed = SeedFor(c.draws);
    replay::Seed(seed);
    for (std::size_t i = 0; i < c.draws.size(); ++i) std::rand();
    const int next = std::rand();
    replay::Seed(seed);
    sounds.StopAll();
    pink.CpuSpecials(&view);
    // Exactly the listed draws were made.
    EXPECT_EQ(std::rand(), next);
    if (c.substate == NONE) {
      EXPECT_EQ(pink.state, STATE_STAND);
    } else {
      EXPECT_EQ(pink.state, STATE_SPECIAL);
      EXPECT_EQ(pink.substate, c.substate);
      EXPECT_EQ(pink.vx, 0.0);
      EXPECT_EQ(pink.phase, 0);
      EXPECT_EQ(pink.tick, 0);
      // The rocket keeps the stand picture; the others start from picture 1.
      EXPECT_EQ(pink.frame, c.substate == PINK_ROCKET ? 2 : 0);
    }
    EXPECT_EQ(pink.glowAlpha, c.substate == PINK_MIST ? 0 : 120);
    EXPECT_EQ(pink.vy, c.substate == PINK_MEGANE ? 0.0 : 1.0);
    EXPECT_EQ(pink.stock, c.stock);
    EXPECT_EQ(pink.meganeArmed, c.meganeArmed);
    EXPECT_EQ(pink.regentArmed, c.regentArmed);
    // The computer starts the rocket and the super without their sounds.
    EXPECT_TRUE(sounds.Sounding().empty());
  }
}

// Only a decision call with nothing started and the fighter in stand or walk chooses.
TEST_F(PinkTest, ComputerChoosesOnlyOnAQuietDecisionCall) {
  struct Case {
    const char* name;
    bool decided, acted;
    int state;
  };
  const Case cases[] = {{"no decision", false, false, STATE_STAND},
                        {"acted", true, true, STATE_WALK},
                        {"guarding", true, false, STATE_GUARD}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PinkFighter pink(false, true);
    pink.stock = 1;
    pink.aiDecided = c.decided;
    pink.aiActed = c.acted;
    pink.state = c.state;
    const double opponentX = 0;
    const int opponentState = STATE_STAND, opponentSub = 0;
    const OpponentView view{&opponentX, &opponentState, &opponentSub};
    replay::Seed(1);
    const int first = std::rand();
    replay::Seed(1);
    pink.CpuSpecials(&view);
    EXPECT_EQ(std::rand(), first);
    EXPECT_EQ(pink.state, c.state);
  }
}

}  // namespace
