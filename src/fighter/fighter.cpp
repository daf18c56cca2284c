/*
 * Holds the per-frame handlers shared by all boxers. Each handler counts tick, raises phase when a
 * step's frame count passes, and sets frame, speed and listed boxes for the new phase. Most end in
 * BackToStand, which zeros frame, phase and tick. Attacks list their box in one phase and Remove
 * it in a later one, and a guard relists the body box that its guard box replaced. BindFrames
 * points each frame group at this player's texture slots, and a group must be bound before its
 * frames are drawn.
 */
#include "fighter/fighter.h"

#include <cmath>

#include "audio/sound_player.h"
#include "graphics/graphics.h"
#include "input/joystick.h"

namespace {

// 20 degrees with pi taken as 3.14: the launch angle of the deciding knockout.
constexpr double KNOCKOUT_LAUNCH_RADIANS = 20 * DEGREES_TO_RADIANS;
// Added once per fallTicks to the upward launch speed of a knockout.
constexpr double KNOCKOUT_GRAVITY = 0.098;

// Binds one frame group to this player's half of its slots.
template <FrameGroup G, int N>
void BindGroup(platform::Texture** (&group)[N], bool isPlayer1) {
  // Checked at compile time: each array in the record must match its group's frame count.
  static_assert(N == FRAMES_PER_PLAYER[G], "a frame group of the record has its group's size");
  for (int k = 0; k < N; ++k) group[k] = &g_graphics.textures[FrameSlot(G, isPlayer1, k)];
}

}  // namespace

void Fighter::Move() {
  x += vx;
  y += vy;
}

double Fighter::AngleRadians() const { return angleDeg * DEGREES_TO_RADIANS; }

void Fighter::ClearKeys() {
  for (int i = 0; i < INPUT_COUNT; ++i) keys[i] = KEY_OFF;
}

void Fighter::BindFrames() {
  BindGroup<GROUP_STAND>(framesStand, isPlayer1);
  BindGroup<GROUP_WALK>(framesWalk, isPlayer1);
  BindGroup<GROUP_DASH>(framesDash, isPlayer1);
  BindGroup<GROUP_BACKDASH>(framesBackdash, isPlayer1);
  BindGroup<GROUP_SUWE>(framesSuwe, isPlayer1);
  BindGroup<GROUP_DUCKING>(framesDucking, isPlayer1);
  BindGroup<GROUP_DAMAGE>(framesDamage, isPlayer1);
  BindGroup<GROUP_PIYO>(framesPiyo, isPlayer1);
  BindGroup<GROUP_DOWN>(framesDown, isPlayer1);
  BindGroup<GROUP_UEJAB>(framesUejab, isPlayer1);
  BindGroup<GROUP_SITAJAB>(framesSitajab, isPlayer1);
  BindGroup<GROUP_UESTRAIGHT>(framesUestraight, isPlayer1);
  BindGroup<GROUP_SITASTRAIGHT>(framesSitastraight, isPlayer1);
  BindGroup<GROUP_UPPER>(framesUpper, isPlayer1);
  BindGroup<GROUP_SPECIAL_A>(framesSpecialA, isPlayer1);
  BindGroup<GROUP_SPECIAL_B>(framesSpecialB, isPlayer1);
  BindGroup<GROUP_SPECIAL_C>(framesSpecialC, isPlayer1);
  BindGroup<GROUP_SPECIAL_D>(framesSpecialD, isPlayer1);
  BindGroup<GROUP_SPECIAL_E>(framesSpecialE, isPlayer1);
  stockIcon = &g_graphics.textures[TEX_MEAT];
}

void Fighter::BackToStand() {
  state = STATE_STAND;
  frame = 0;
  phase = 0;
  tick = 0;
}

void Fighter::UpdateStand() {
  ++tick;
  // Every 10 ticks the standing picture moves through 0, 1, 2, 1, then back to 0, so one cycle
  // lasts 40 calls.
  if (tick >= 10) {
    ++phase;
    tick = 0;
    switch (phase) {
      case 1: frame = 1; break;
      case 2: frame = 2; break;
      case 3: frame = 1; break;
      default:
        frame = 0;
        phase = 0;
        break;
    }
  }
  // Friction of 1 per call toward 0: a vx of 3.5 goes 2.5, 1.5, 0.5, then 0.
  if (vx > 1.0) {
    vx -= 1.0;
  } else if (vx < -1.0) {
    vx += 1.0;
  } else {
    vx = 0.0;
  }
}

void Fighter::UpdateWalk() {
  ++tick;
  if (tick >= 10) {
    ++phase;
    tick = 0;
    if (phase == 1) {
      frame = 1;
    } else {
      frame = 0;
      phase = 0;
    }
  }
  // Left wins when both keys are held. With neither held, vx keeps its last value.
  if (keys[INPUT_LEFT] == KEY_HOLD) {
    vx = -walkSpeed;
  } else if (keys[INPUT_RIGHT] == KEY_HOLD) {
    vx = walkSpeed;
  }
}

void Fighter::UpdateDash() {
  ++tick;
  // The check runs before the switch sets frame, so phase 0 ends on its third call and phase 1 on
  // its eleventh.
  if ((frame == 0 && tick > 2) || (frame == 1 && tick > 10)) {
    ++phase;
    tick = 0;
  }
  // Sub-state 0 runs toward the opponent, 1 away from it.
  const double sign = ((substate == 0) == isPlayer1) ? 1.0 : -1.0;
  switch (phase) {
    case 0:
      frame = 0;
      vx = sign * walkSpeed;
      break;
    case 1:
      frame = 1;
      vx = sign * dashSpeed;
      break;
    case 2:
      vx = 0.0;
      BackToStand();
      break;
    default:
      break;
  }
}

void Fighter::UpdateGuard() {
  ++tick;
  // Each guard step lasts six calls, because tick must reach 6.
  if (tick <= 5) return;
  ++phase;
  tick = 0;
  switch (phase) {
    case 1: frame = 1; break;
    case 2: frame = 0; break;
    case 3:
      if (substate == 0) {
        // The body box is relisted before the guard box is removed. Remove matches by geometry and
        // code, not by address.
        boxes.AddAttached(&boxUpperBody);
        boxes.Remove(boxUpperGuard);
      } else {
        boxes.AddAttached(&boxLowerBody);
        boxes.Remove(boxLowerGuard);
      }
      BackToStand();
      break;
    default:
      break;
  }
}

// Per the header's rule, each attack step lasts speedLevel + 6 calls.
bool Fighter::StepAttack() { return StepEnds(speedLevel + 6); }

void Fighter::UpdateJab() {
  if (!StepAttack()) return;
  AttackBox& box = substate == 0 ? boxJab : boxLowJab;
  switch (phase) {
    case 1:
      boxes.AddAttached(&box);
      frame = 1;
      break;
    case 2:
      boxes.Remove(box);
      frame = 0;
      break;
    case 3:
      BackToStand();
      break;
    default:
      break;
  }
}

void Fighter::UpdateStraight() {
  if (!StepAttack()) return;
  PunchStep(substate == 1 ? boxLowStraight : boxStraight);
}

void Fighter::UpdateCounter() {
  if (!StepAttack()) return;
  // The lunge stops as the punch comes out.
  if (phase == 2) vx = 0.0;
  PunchStep(substate == 0 ? boxUpper : boxStraight);
}

void Fighter::PunchStep(AttackBox& box) {
  switch (phase) {
    case 1: frame = 1; break;
    case 2:
      frame = 2;
      boxes.AddAttached(&box);
      break;
    case 3:
      boxes.Remove(box);
      frame = 3;
      break;
    case 4:
      BackToStand();
      break;
    default:
      break;
  }
}

void Fighter::UpdateDamage() {
  switch (substate) {
    case DAMAGE_LIGHT: UpdateLightHit(); break;
    case DAMAGE_HEAVY: UpdateHeavyHit(); break;
    case DAMAGE_KNOCKOUT: UpdateKnockout(); break;
    case DAMAGE_DIZZY: UpdateDizzy(); break;
    default: break;
  }
}

void Fighter::UpdateLightHit() { UpdateHitReaction(8); }

void Fighter::UpdateHeavyHit() { UpdateHitReaction(4); }

void Fighter::UpdateHitReaction(int divisor) {
  // The weaker the fighter, the longer it reels and slides.
  const int d = (100 - hp) / divisor;
  ++tick;
  if (tick > (phase == 1 ? d : 2)) {
    ++phase;
    tick = 0;
  }
  if (phase == 1) {
    frame = 1;
  } else if (phase == 2) {
    vx = 0.0;
    BackToStand();
  }
}

void Fighter::UpdateDizzy() {
  // Phase 0 lasts d + 1 calls and phase 1 six. From phase 2 on, phase counts calls: the stance
  // ends when it passes 200, about 199 calls later. Meanwhile frame flips every 21 calls.
  const int d = (100 - hp) / 8;
  ++tick;
  if ((phase == 0 && tick > d) || (phase == 1 && tick > 5)) {
    ++phase;
    tick = 0;
  }
  if (phase == 1) {
    frame = 1;
  } else if (phase >= 2) {
    vx = 0.0;
    ++phase;
    if (tick > 20) {
      tick = 0;
      ++frame;
      if (frame > 1) frame = 0;
    }
    if (phase > 200) {
      g_sound.Stop(SOUND_DIZZY);
      BackToStand();
    }
  }
}

void Fighter::UpdateKnockout() {
  ++tick;
  // A knocked-out fighter has no boxes and cannot be hit again.
  boxes.Clear();
  // Only a fighter that has already lost a round is launched. It turns 1 degree per call, mirrored
  // for player 2. With dashSpeed 10, vy starts near -5.13, gains 0.098 per call, and turns
  // downward after about 53 calls.
  if (roundsLost > 0) {
    frame = 1;
    ++fallTicks;
    angleDeg += isPlayer1 ? 1 : -1;
    angle = AngleRadians();
    vy = -dashSpeed * std::sin(KNOCKOUT_LAUNCH_RADIANS) * 1.5 + fallTicks * KNOCKOUT_GRAVITY;
  }
  // `down` latches, so each knockout counts one lost round. Player 1 must leave by the left edge
  // and player 2 by the right, or either by falling below the screen.
  if (!down) {
    const bool left = isPlayer1 ? (x + width < 0.0 || y > SCREEN_HEIGHT)
                                : (x > SCREEN_WIDTH || y > SCREEN_HEIGHT);
    if (left) {
      ++roundsLost;
      down = true;
    }
  }
}
