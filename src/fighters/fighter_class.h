// The pattern every boxer class follows, written once over the class: construction,
// round reset, box set-up, the detector, computer and handler steps of the update,
// drawing, the control state machine and the computer's basic steps. A class supplies
// its numbers (kConstants, kBoxRows, kCpuOdds) and its own ResetCommands,
// RunDetectors, RunSpecial, SelectSpecialFrame, CpuSpecials and, where it has them,
// DrawOverlays, OnHitApplied and SetupOwnBoxes; these templates call them where the shared steps need
// the class's own behaviour.
#pragma once

#include "audio/sound_player.h"
#include "fighter/fighter.h"
#include "fighter/hit_effects.h"
#include "fighter/round_flags.h"
#include "input/joystick.h"
#include "shell/random.h"

// Every class has five special moves, one per STATE_SPECIAL sub-state 0..4.
constexpr int SPECIAL_MOVE_COUNT = 5;
template <class F>
using MoveFn = void (F::*)();

// One row of a class's own box table.
template <class F>
struct ClassBox {
  AttackBox F::*box;
  BoxGeometry geometry;
};

// Construction after the class's own members are set: frames, first picture, boxes,
// detectors, spark colour and the first round reset.
template <class F>
void FinishConstruction(F& f) {
  f.BindFrames();
  f.SelectFrame();
  f.SetupBoxes();
  f.afterImagesOn = false;
  f.ResetCommands();
  f.counterWindow = false;
  f.sparkColour = F::kConstants.sparkColour;
  f.ResetRound();
}

template <class F>
void ResetFighterRound(F& f) {
  f.stock = 0;
  f.down = false;
  // A copied fighter's list still points into the fighter it was copied from, which
  // may be gone; green's detector reset takes boxes off the list, so it must find none
  // of those. The list is rebuilt from the own body boxes below either way.
  f.boxes.Clear();
  // Before the speeds are set: blue's detector reset sets speeds of its own.
  f.ResetCommands();
  f.ResetRoundCommon(F::kConstants);
}

template <class F>
void SetupFighterBoxes(F& f) {
  f.SetupCommonBoxes();
  for (const ClassBox<F>& row : F::kBoxRows) row.geometry.Apply(f.*row.box, f.isPlayer1);
  // Boxes a table row cannot write whole, such as one whose size its move sets.
  if constexpr (requires { f.SetupOwnBoxes(); }) f.SetupOwnBoxes();
}

// The class's command detectors, tested once for stand or walk before the first.
template <class F>
void StepDetectors(F& f) {
  if (f.state != STATE_STAND && f.state != STATE_WALK) return;
  if (f.isComputer && !F::kConstants.computerRunsDetectors) return;
  f.RunDetectors();
}

// A computer fighter acts only in a running round; otherwise it holds no key.
template <class F>
void StepComputer(F& f, const OpponentView* view) {
  if (!f.isComputer) return;
  if (!g_knockout && g_roundStarted) {
    f.CpuBasic(view);
    f.CpuSpecials(view);
  } else {
    f.ClearKeys();
  }
}

template <class F>
void StepHandler(F& f) {
  if (f.state == STATE_SPECIAL) {
    f.RunSpecial();
  } else {
    f.RunCommonHandler();
  }
}

// The class's move of the current sub-state; a sub-state without a move does nothing.
template <class F>
void RunSpecialMove(F& f) {
  if (f.substate < 0 || f.substate >= SPECIAL_MOVE_COUNT) return;
  if (const MoveFn<F> move = F::kMoves[f.substate]) (f.*move)();
}

template <class F>
void SelectFighterFrame(F& f) {
  if (f.state == STATE_SPECIAL) {
    f.SelectSpecialFrame();
  } else {
    f.SelectCommonFrame();
  }
}

template <class F>
void DrawFighter(F& f) {
  f.drawPos.y = static_cast<float>(f.y);
  f.DrawAfterImages();
  f.SelectFrame();
  f.DrawFrame();
  if constexpr (requires { f.DrawOverlays(); }) f.DrawOverlays();
  f.DrawStockIcons();
}

namespace fighter_detail {

inline bool IsDizzy(const Fighter& f) {
  return f.state == STATE_DAMAGE && f.substate == DAMAGE_DIZZY;
}

// Starts a jab, straight or guard from stand or walk; Down held makes the lower form.
template <class F>
void StartBasicAction(F& f, int newState) {
  f.state = newState;
  f.substate = f.keys[INPUT_DOWN] == KEY_HOLD ? 1 : 0;
  f.vx = 0.0;
  f.RestartAnimation();
  if (newState == STATE_GUARD) {
    if (f.substate == 1) {
      f.SwapBox(f.boxLowerBody, f.boxLowerGuard);
    } else {
      f.SwapBox(f.boxUpperBody, f.boxUpperGuard);
    }
  }
  f.ResetCommands();
}

inline void ClearTap(Fighter& f) {
  f.tapForward = false;
  f.tapBack = false;
  f.tapFrames = 0;
}

template <class F>
void StartDash(F& f, int direction) {
  f.state = STATE_DASH;
  f.substate = direction;
  f.tick = 0;
  f.phase = 0;
  ClearTap(f);
  f.ResetCommands();
}

// The second push of a double tap must come within 10 tested frames of the first.
template <class F>
void DoubleTap(F& f) {
  const bool forwardPushed = f.keys[f.ForwardKey()] == KEY_PUSH;
  const bool backPushed = f.keys[f.BackKey()] == KEY_PUSH;
  if (!f.tapForward && !f.tapBack) {
    if (forwardPushed) {
      f.tapForward = true;
      f.tapBack = false;
    } else if (backPushed) {
      f.tapBack = true;
      f.tapForward = false;
    }
    return;
  }
  if (f.tapFrames >= 10) {
    ClearTap(f);
    return;
  }
  ++f.tapFrames;
  if (f.tapForward && forwardPushed) StartDash(f, 0);
  if (f.tapBack && backPushed) StartDash(f, 1);
}

// The received hit, applied one frame after the hit test recorded it.
template <class F>
void ApplyReceivedHit(F& f) {
  int kind = 0;
  double speed = 0.0;
  int newFrame = 0;
  const double away = -f.ForwardSign();
  switch (f.hitCode) {
    case HIT_LIGHT:
      kind = DAMAGE_LIGHT;
      speed = away * f.knockbackLight;
      break;
    case HIT_HEAVY:
      kind = DAMAGE_HEAVY;
      speed = away * f.knockbackHeavy;
      break;
    case HIT_KNOCKOUT:
      kind = DAMAGE_KNOCKOUT;
      if (f.roundsLost <= 0) {
        speed = away * 10.0;
      } else {
        // The deciding knockout carries the outer edge 150 pixels past the screen
        // edge in 74 frames.
        speed = f.isPlayer1 ? (-150.0 - f.x) / 74.0 : (790.0 - f.x - f.width) / 74.0;
        newFrame = 1;
      }
      break;
    case HIT_DIZZY:
      kind = DAMAGE_DIZZY;
      speed = away * f.knockbackLight;
      break;
    default:
      return;
  }
  // A dizzy reaction cut short by another hit must not leave its loop playing; a new
  // dizzy hit has just started the loop again.
  if (IsDizzy(f) && kind != DAMAGE_DIZZY) g_sound.Stop(SOUND_DIZZY);
  if constexpr (requires { f.OnHitApplied(); }) f.OnHitApplied();
  f.hp = f.hp > f.damage ? f.hp - f.damage : 0;
  f.hitCode = HIT_NONE;
  f.state = STATE_DAMAGE;
  f.substate = kind;
  f.vx = speed;
  f.frame = newFrame;
  f.tick = 0;
  f.phase = 0;
  if (kind == DAMAGE_KNOCKOUT) f.fallTicks = 0;
  f.ListBodyBoxes();
  f.ResetCommands();
  f.StopAfterImages();
}

// Takes the guard box of the guard that opened the counter window off the list and
// lists its body box once more, then lunges forward into the counter.
template <class F>
void StartCounter(F& f) {
  if (f.substate == 0) {
    f.boxes.Remove(f.boxUpperGuard);
    f.SwapBox(f.boxUpperBody, f.boxUpperBody);
  } else {
    f.boxes.Remove(f.boxLowerGuard);
    f.SwapBox(f.boxLowerBody, f.boxLowerBody);
  }
  f.state = STATE_COUNTER;
  f.RestartAnimation();
  f.vx = 8.0 * f.ForwardSign();
}

}  // namespace fighter_detail

// The control state machine: counter, walk, stand, the actions of stand and walk, and
// the received hit, each step seeing what the ones before it left.
template <class F>
void HandleFighterInput(F& f) {
  using namespace fighter_detail;
  const int* keys = f.keys;
  if (f.counterWindow && (f.state == STATE_STAND || f.state == STATE_GUARD) &&
      keys[INPUT_B] == KEY_PUSH) {
    StartCounter(f);
  }
  if (f.state == STATE_STAND && (keys[INPUT_LEFT] == KEY_HOLD || keys[INPUT_RIGHT] == KEY_HOLD)) {
    f.state = STATE_WALK;
    f.RestartAnimation();
  }
  if (f.state == STATE_WALK && keys[INPUT_LEFT] == KEY_OFF && keys[INPUT_RIGHT] == KEY_OFF) {
    f.state = STATE_STAND;
    f.RestartAnimation();
  }
  if (f.state == STATE_STAND || f.state == STATE_WALK) {
    if (keys[INPUT_A] == KEY_PUSH) StartBasicAction(f, STATE_JAB);
    if (keys[INPUT_B] == KEY_PUSH) StartBasicAction(f, STATE_STRAIGHT);
    if (keys[INPUT_C] == KEY_PUSH) StartBasicAction(f, STATE_GUARD);
    DoubleTap(f);
  }
  ApplyReceivedHit(f);
}

namespace fighter_detail {

// Turns a hit received while the opponent ran a special move into a guard after the
// fact.
template <class F>
void CpuRetroGuard(F& f, const OpponentView* view) {
  if (f.state != STATE_STAND && f.state != STATE_WALK) return;
  if (*view->state != STATE_SPECIAL) return;
  if (f.hitCode != HIT_HEAVY && f.hitCode != HIT_LIGHT && f.hitCode != HIT_DIZZY) return;
  if (Random(F::kCpuOdds.retroGuard) != 0) return;
  f.aiActed = true;
  g_effects.AddSpark(f.hitX, f.hitY, static_cast<unsigned char>(static_cast<int>(f.sparkColour.r)),
                     static_cast<unsigned char>(static_cast<int>(f.sparkColour.g)),
                     static_cast<unsigned char>(static_cast<int>(f.sparkColour.b)));
  f.counterWindow = true;
  f.counterFrames = 0;
  // The hit test started the dizzy loop for a hit that now never lands.
  if (f.hitCode == HIT_DIZZY) g_sound.Stop(SOUND_DIZZY);
  f.hitCode = HIT_NONE;
  f.state = STATE_GUARD;
  f.phase = f.tick = f.frame = 0;
  f.vx = 0.0;
  if (f.hitLowerBody) {
    f.substate = 1;
    f.SwapBox(f.boxLowerBody, f.boxLowerGuard);
  } else {
    f.substate = 0;
    f.SwapBox(f.boxUpperBody, f.boxUpperGuard);
  }
}

// A decision call: held directions from the distance, then a counter, a guard or an
// attack.
template <class F>
void CpuDecide(F& f, const OpponentView* view, int d) {
  const CpuOdds& odds = F::kCpuOdds;
  bool& forward = f.isPlayer1 ? F::cpuHoldRight : F::cpuHoldLeft;
  bool& back = f.isPlayer1 ? F::cpuHoldLeft : F::cpuHoldRight;
  f.aiDecided = true;
  f.aiTick = 0;
  forward = d > 30;
  back = d < 5;
  if ((f.state == STATE_STAND || f.state == STATE_WALK || f.state == STATE_GUARD) &&
      f.counterWindow && Random(odds.counter) == 0) {
    f.aiActed = true;
    StartCounter(f);
  }
  if (f.state != STATE_STAND && f.state != STATE_WALK) return;
  if (odds.guard > 0 && d < 50 && (*view->state == STATE_STRAIGHT || *view->state == STATE_JAB) &&
      Random(odds.guard) == 0) {
    f.aiActed = true;
    f.state = STATE_GUARD;
    f.phase = f.tick = f.frame = 0;
    f.vx = 0.0;
    if (*view->substate == 1) {
      f.substate = 1;
      f.SwapBox(f.boxLowerBody, f.boxLowerGuard);
    } else {
      f.substate = 0;
      f.SwapBox(f.boxUpperBody, f.boxUpperGuard);
    }
    return;
  }
  if (d < 31 && Random(odds.attack) == 0) {
    f.aiActed = true;
    f.state = Random(odds.jabOrStraight) != 0 ? STATE_JAB : STATE_STRAIGHT;
    f.phase = f.tick = 0;
    f.substate = Random(2) != 0 ? 1 : 0;
    f.vx = 0.0;
    f.frame = 0;
  }
}

}  // namespace fighter_detail

// The computer's steering: walk back for the car, guard after the fact, and on every
// 11th call decide; the held directions are written into the key block every call.
template <class F>
void RunCpuBasic(F& f, const OpponentView* view) {
  using namespace fighter_detail;
  bool& holdLeft = F::cpuHoldLeft;
  bool& holdRight = F::cpuHoldRight;
  f.aiActed = false;
  f.aiDecided = false;
  const int d = f.CpuDistance(view);
  ++f.aiTick;
  if (*f.carMoving) {
    f.aiActed = true;
    f.ClearKeys();
    holdLeft = false;
    holdRight = false;
    (f.isPlayer1 ? holdLeft : holdRight) = true;
  }
  CpuRetroGuard(f, view);
  if (f.aiTick > 10) CpuDecide(f, view, d);
  f.keys[INPUT_LEFT] = holdLeft ? KEY_HOLD : KEY_OFF;
  f.keys[INPUT_RIGHT] = holdRight ? KEY_HOLD : KEY_OFF;
}

// The members every class has: its constructor, the round reset, the update and drawing,
// the box set-up, the frame choice, the control state machine, the detector reset, the
// computer opponent, and its part of the shared pattern (detectors, the move of a
// special sub-state, the picture of a special sub-state). Declared once for all five.
// The computer's held directions are one pair per class, shared by every fighter of the
// class for the whole run.
#define FIGHTER_CLASS_MEMBERS(F)                      \
  static inline bool cpuHoldLeft = false;             \
  static inline bool cpuHoldRight = false;            \
  static const ClassConstants kConstants;             \
  static const CpuOdds kCpuOdds;                      \
  static const MoveFn<F> kMoves[SPECIAL_MOVE_COUNT];  \
  F(bool isPlayer1, bool isComputer);                 \
  void ResetRound();                                  \
  void Update(const OpponentView* view);              \
  void Draw();                                        \
  void SetupBoxes();                                  \
  void SelectFrame();                                 \
  void HandleInput();                                 \
  void ResetCommands();                               \
  void CpuBasic(const OpponentView* view);            \
  void CpuSpecials(const OpponentView* view);         \
  void RunDetectors();                                \
  void RunSpecial();                                  \
  void SelectSpecialFrame()

// The members a class hands to the shared pattern unchanged, defined once for all five.
#define FIGHTER_SHARED_MEMBERS(F)                                            \
  void F::ResetRound() { ResetFighterRound(*this); }                        \
  void F::SetupBoxes() { SetupFighterBoxes(*this); }                        \
  void F::SelectFrame() { SelectFighterFrame(*this); }                      \
  void F::RunSpecial() { RunSpecialMove(*this); }                           \
  void F::Draw() { DrawFighter(*this); }                                    \
  void F::HandleInput() { HandleFighterInput(*this); }                      \
  void F::CpuBasic(const OpponentView* view) { RunCpuBasic(*this, view); }
