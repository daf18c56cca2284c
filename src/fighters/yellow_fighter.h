// The yellow boxer.
#pragma once

#include "fighter/fighter.h"
#include "fighters/fighter_class.h"

// The sub-state of a yellow fighter in STATE_SPECIAL.
enum YellowSpecial {
  YELLOW_RAPID_STRAIGHT = 0,
  YELLOW_DOUBLE = 1,
  YELLOW_TURN = 2,
  YELLOW_KYOUDA = 3,
  YELLOW_MOUDASH = 4,
};

class YellowFighter : public Fighter {
 public:
  static const ClassBox<YellowFighter> kBoxRows[3];

  bool cpuRapidStraight = false;  // the computer presses B in the rapid straight
  bool cpuTurn = false;           // the computer presses B in the turn
  AttackBox boxDouble;
  AttackBox boxTurn;
  AttackBox boxKyouda;

  FIGHTER_CLASS_MEMBERS(YellowFighter);

};
