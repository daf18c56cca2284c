// The green boxer.
#pragma once

#include "fighter/fighter.h"
#include "fighters/fighter_class.h"

// The sub-state of a green fighter in STATE_SPECIAL.
enum GreenSpecial {
  GREEN_LOW_STRAIGHT = 0,
  GREEN_HIGH_STRAIGHT = 1,
  GREEN_FJAB = 2,
  GREEN_TORNADO = 3,
  GREEN_PUSH = 4,
};

class GreenFighter : public Fighter {
 public:
  static const ClassBox<GreenFighter> kBoxRows[4];

  AttackBox boxPush;
  AttackBox boxFjab;
  AttackBox boxLowFjab;
  AttackBox boxTornado;
  platform::Vec2 overlayPos;
  int fjabOverlayFrame = 0;  // index into framesSpecialD
  bool fjabForward = false;
  bool fjabOverlayOn = false;
  int fjabOverlayAlpha = 0;
  bool tornadoOverlayOn = false;
  int tornadoOverlayFrame = 0;  // index into framesSpecialE
  int tornadoOverlayAlpha = 0;
  int tornadoOverlayTick = 0;
  int tornadoOverlayStep = 0;

  FIGHTER_CLASS_MEMBERS(GreenFighter);

  void StepFjabOverlay();
  void StepTornadoOverlay();
  void DrawOverlays();
};
