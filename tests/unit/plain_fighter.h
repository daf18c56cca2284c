// A minimal boxer for the fighter-core tests, built the way every boxer class builds
// itself: base construction, per-class constants, frames bound, boxes set up, round
// reset. It has no special moves; its state handler dispatch and its move/box/trail
// steps follow the class update. Entering a state goes the way the control state
// machine enters it.
#pragma once

#include <algorithm>
#include <cstdint>

#include "fighter/fighter.h"
#include "fighter/round_flags.h"
#include "graphics/graphics.h"
#include "input/joystick.h"

class PlainFighter : public Fighter {
 public:
  static constexpr ClassConstants kConstants{
      .rotationCentreX2 = 72,
      .baseSpeedLevel = 0,
      .attackBonus = 1,
      .defence = 1,
      .sparkColour = {255, 127, 127, 255},
  };

  PlainFighter(bool player1, bool computer) {
    BuildCommon(player1, computer, kConstants);
    BindFrames();
    currentFrame = framesStand[0];
    SetupCommonBoxes();
    afterImagesOn = false;
    counterWindow = false;
    sparkColour = kConstants.sparkColour;
    ResetRound();
  }

  void ResetRound() {
    stock = 0;
    down = false;
    ResetRoundCommon(kConstants);
  }

  // Handler, move, boxes following, trail: the tail of a class update.
  void Step() {
    RunCommonHandler();
    Move();
    StepBoxes();
    StepAfterImages();
  }

  // Enters a move from stand as the control state machine does.
  void Enter(int newState, int newSubstate) {
    state = newState;
    substate = newSubstate;
    frame = tick = phase = 0;
    vx = 0;
    if (newState == STATE_GUARD) {
      AttackBox& body = newSubstate == 0 ? boxUpperBody : boxLowerBody;
      AttackBox& guard = newSubstate == 0 ? boxUpperGuard : boxLowerGuard;
      boxes.Remove(body);
      boxes.AddAttached(&guard);
    }
    if (newState == STATE_COUNTER) vx = isPlayer1 ? 8.0 : -8.0;
  }

  // Applies a received hit as the control state machine does.
  void Receive(int kind, int hpAfter) {
    hp = hpAfter;
    state = STATE_DAMAGE;
    substate = kind;
    tick = phase = 0;
    frame = 0;
    const double away = isPlayer1 ? -1.0 : 1.0;
    if (kind == DAMAGE_KNOCKOUT) {
      fallTicks = 0;
      if (roundsLost <= 0) {
        vx = 10.0 * away;
      } else {
        vx = isPlayer1 ? (-150.0 - x) / 74.0 : (790.0 - x - width) / 74.0;
        frame = 1;
      }
    } else {
      vx = away * (kind == DAMAGE_HEAVY ? knockbackHeavy : knockbackLight);
    }
    boxes.Clear();
    boxes.AddAttached(&boxUpperBody);
    boxes.AddAttached(&boxLowerBody);
    StopAfterImages();
  }

  // The class draw without frame selection, overlays or icons: the trail behind, then
  // the frame, mirrored for player 1 so that it still covers x to x + width.
  void Draw() {
    drawPos.y = static_cast<float>(y);
    DrawAfterImages();
    DrawFrame();
  }

  bool Lists(const AttackBox& box) const {
    return std::find(boxes.boxes.begin(), boxes.boxes.end(), &box) != boxes.boxes.end();
  }
};
