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
  PlainFighter(bool player1, bool computer) {
    g_knockout = false;
    roundsLost = 0;
    down = false;
    width = 256;
    height = 256;
    startY = 224;
    startX = player1 ? 0 : 640 - width;
    rotationCentre = player1 ? platform::Vec2{-110, 136} : platform::Vec2{72, 136};
    phase = frame = tick = substate = 0;
    state = STATE_STAND;
    isPlayer1 = player1;
    isComputer = computer;
    facing = true;
    std::fill(std::begin(tint), std::end(tint), 255);
    angleDeg = 0;
    angle = AngleRadians();
    tapFrames = 0;
    hp = 100;
    baseSpeedLevel = 0;
    boxes.attackBonus = 1;
    defence = 1;
    knockbackLight = knockbackHeavy = 8.0;
    tapForward = tapBack = false;
    keys = g_input.keys[player1 ? 0 : 1];
    scaling = player1 ? platform::Vec2{-1, 1} : platform::Vec2{1, 1};
    sprite = &g_graphics.sprite;
    BindFrames();
    currentFrame = framesStand[0];
    SetupBoxes();
    afterImagesOn = false;
    counterWindow = false;
    sparkColour = FloatColour{255, 127, 127, 255};
    ResetRound();
  }

  void SetupBoxes() {
    struct Geometry {
      AttackBox* box;
      int code, damage;
      double offsetY, w, h, offsetX2, offsetX1;
    };
    const Geometry table[] = {
        {&boxUpperBody, HIT_BODY, 0, 35, 70, 70, 80, 106},
        {&boxLowerBody, HIT_BODY, 0, 135, 80, 85, 85, 94},
        {&boxUpperGuard, HIT_GUARD, 0, 35, 70, 70, 80, 106},
        {&boxLowerGuard, HIT_GUARD, 0, 135, 80, 85, 85, 94},
        {&boxJab, HIT_LIGHT, 5, 88, 47, 41, 9, 200},
        {&boxLowJab, HIT_LIGHT, 5, 118, 45, 40, 8, 203},
        {&boxStraight, HIT_HEAVY, 12, 79, 51, 45, 24, 181},
        {&boxLowStraight, HIT_HEAVY, 12, 119, 38, 42, 25, 193},
        {&boxUpper, HIT_HEAVY, 14, 44, 47, 44, 21, 186},
    };
    for (const Geometry& g : table) {
      g.box->hitCode = g.code;
      g.box->damage = g.damage;
      g.box->offsetY = g.offsetY;
      g.box->width = g.w;
      g.box->height = g.h;
      g.box->offsetX = isPlayer1 ? g.offsetX1 : g.offsetX2;
    }
  }

  void ResetRound() {
    stock = 0;
    down = false;
    speedLevel = baseSpeedLevel;
    walkSpeed = 3 - speedLevel;
    dashSpeed = 9 - speedLevel;
    hp = 100;
    x = startX;
    y = startY;
    vx = vy = 0;
    phase = tick = frame = 0;
    state = STATE_STAND;
    substate = 0;
    afterImagesOn = false;
    afterImages.clear();
    angleDeg = 0;
    angle = AngleRadians();
    boxes.Clear();
    boxes.projectileActive = false;
    boxes.AddAttached(&boxUpperBody);
    boxes.AddAttached(&boxLowerBody);
    aiTick = 0;
  }

  // The handler step of the class update.
  void RunHandler() {
    switch (state) {
      case STATE_STAND: UpdateStand(); break;
      case STATE_WALK: UpdateWalk(); break;
      case STATE_DASH: UpdateDash(); break;
      case STATE_GUARD: UpdateGuard(); break;
      case STATE_JAB: UpdateJab(); break;
      case STATE_STRAIGHT: UpdateStraight(); break;
      case STATE_DAMAGE: UpdateDamage(); break;
      case STATE_COUNTER: UpdateCounter(); break;
      default: break;
    }
  }

  // Handler, move, boxes following, trail: the tail of a class update.
  void Step() {
    RunHandler();
    Move();
    boxes.UpdateWithOwner(x, y);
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
    const std::uint32_t colour = platform::Argb(tint[3], tint[0], tint[1], tint[2]);
    if (facing == isPlayer1) {
      drawPos.x = static_cast<float>(x + width);
      scaling.x = -1;
      (*sprite)->Draw(*currentFrame, nullptr, &scaling, &rotationCentre,
                      static_cast<float>(angle), &drawPos, colour);
    } else {
      scaling.x = 1;
      drawPos.x = static_cast<float>(x);
      (*sprite)->Draw(*currentFrame, nullptr, nullptr, &rotationCentre,
                      static_cast<float>(angle), &drawPos, colour);
    }
  }

  bool Lists(const AttackBox& box) const {
    return std::find(boxes.boxes.begin(), boxes.boxes.end(), &box) != boxes.boxes.end();
  }
};
