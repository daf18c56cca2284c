// The blue boxer.
#pragma once

#include "fighter/fighter.h"
#include "fighters/fighter_class.h"

// The sub-state of a blue fighter in STATE_SPECIAL.
enum BlueSpecial {
  BLUE_LUNGE = 0,
  BLUE_RAPID_JAB = 1,
  BLUE_JYO = 2,
  BLUE_YOGA = 4,
};

class BlueFighter : public Fighter {
 public:
  static const ClassBox<BlueFighter> kBoxRows[3];

  AttackBox boxLunge;
  AttackBox boxLowLunge;
  AttackBox boxJyoGuard;
  int powerUpFrames = 0;
  bool poweredUp = false;

  FIGHTER_CLASS_MEMBERS(BlueFighter);

  void StepPowerUpTimer();
  void EndPowerUp();
};
