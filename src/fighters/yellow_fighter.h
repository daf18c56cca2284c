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
  bool rapidStraightArmed = false;  // Down held seen in stand or walk
  bool rapidStraightReady = false;  // Forward seen; B now completes
  int rapidStraightWindow = 0;      // detector calls since arming
  bool doubleArmed = false;         // Down seen
  bool doubleReady = false;         // Back seen; B now completes
  int doubleWindow = 0;             // detector calls since the Down, the Down's own included
  bool turnArmed = false;           // Back held seen in stand or walk
  bool turnCharged = false;         // Back held more than 20 frames
  bool turnReady = false;           // Forward pushed after the charge; B now completes
  // In the command, frames with Back held; in the move, the 11-frame periods B was held.
  int turnHoldFrames = 0;
  int turnWindow = 0;               // frames with Back off since the charge
  int turnSpeed = 0;                // forward run speed of the turn
  bool kyoudaArmed = false;         // first Down seen
  bool kyoudaReady = false;         // second Down seen; B now completes
  int kyoudaWindow = 0;             // detector calls since the first Down, its own included

  FIGHTER_CLASS_MEMBERS(YellowFighter);

  void ResetRapidStraight();
  void DetectRapidStraight();
  void DoRapidStraight();
  void ResetDouble();
  void DetectDouble();
  void DoDouble();
  void ResetTurn();
  void DetectTurn();
  void DoTurn();
  void ResetKyouda();
  void DetectKyouda();
  void DoKyouda();
  void DetectMoudash();
  void DoMoudash();

 private:
  // The start that every command and the computer share: state, sub-state, phase and
  // tick 0, standing still, detectors reset. Each starter sets the picture itself.
  void StartSpecial(int move);
  // The upper body guarded at dash speed 6 - speedLevel forward.
  void StartMoudash();
  // Stock, dim near the fighter, after-images: what the kyouda super adds to its start.
  void PayForKyouda();
};
