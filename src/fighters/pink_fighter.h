// The pink boxer.
#pragma once

#include "fighter/fighter.h"
#include "fighters/fighter_class.h"

// The sub-state of a pink fighter in STATE_SPECIAL.
enum PinkSpecial {
  PINK_REGENT = 0,
  PINK_ROCKET = 1,
  PINK_MIST = 2,
  PINK_CAR_SUPER = 3,
  PINK_MEGANE = 4,
};

class PinkFighter : public Fighter {
 public:
  static const ClassBox<PinkFighter> kBoxRows[2];

  AttackBox boxCar;
  AttackBox boxRocket;
  AttackBox boxRegent;
  int charge = 0;  // rocket charge 0..3
  bool glowOn = false;
  int glowAlpha = 0;
  int glowFrame = 0;  // index into framesSpecialC
  int glowTick = 0;

  FIGHTER_CLASS_MEMBERS(PinkFighter);

  void StepGlow();
  void DrawOverlays();
  // A received hit ends the glow and the charge.
  void OnHitApplied();
};
