// The red boxer.
#pragma once

#include "fighter/fighter.h"
#include "fighters/fighter_class.h"

// The sub-state of a red fighter in STATE_SPECIAL.
enum RedSpecial {
  RED_JUMP = 0,
  RED_RUSH = 1,
  RED_SPIN = 2,
  RED_OROSI = 3,
  RED_COMBO = 4,
};

class RedFighter : public Fighter {
 public:
  static const ClassBox<RedFighter> kBoxRows[2];

  AttackBox boxSpin;
  AttackBox boxOrosi;
  bool spinDrift = false;
  int spinRounds = 0;
  int spinCount = 0;

  FIGHTER_CLASS_MEMBERS(RedFighter);

  // Red falls back to the ring after a hit taken in the air.
  void StepLanding();
};
