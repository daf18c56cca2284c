// The blue boxer.
#pragma once

#include <cstdint>

#include "fighter/fighter.h"
#include "fighters/fighter_class.h"

// The sub-state of a blue fighter in STATE_SPECIAL.
enum BlueSpecial {
  BLUE_LUNGE = 0,
  BLUE_RAPID_JAB = 1,
  BLUE_JYO = 2,
  BLUE_YOGA = 4,
};

// The stage of a running jyo.
enum JyoStage : std::int8_t {
  JYO_ENTER = 0,      // taking the stance
  JYO_HOLD = 1,       // stance with the guard box
  JYO_STEP_BACK = 2,  // an attack was stopped: jump back
  JYO_COUNTER = 3,    // rushing straight
  JYO_LEAVE = 4,      // the stance ends without a stopped attack
};

class BlueFighter : public Fighter {
 public:
  static const ClassBox<BlueFighter> kBoxRows[3];

  AttackBox boxLunge;
  AttackBox boxLowLunge;
  AttackBox boxJyoGuard;
  bool jyoArmed = false;
  bool jyoReady = false;
  int jyoWindow = 0;
  std::int8_t jyoStage = JYO_ENTER;
  bool yogaArmed = false;
  bool yogaReady = false;
  bool yogaRight = false;
  int yogaWindow = 0;
  bool powerUpArmed = false;
  bool powerUpReady = false;
  int powerUpWindow = 0;
  int powerUpFrames = 0;
  bool poweredUp = false;
  bool rapidJabArmed = false;
  bool rapidJabReady = false;
  bool rapidJabLatch = false;  // from the first ready call on, only the Forward step counts
  int rapidJabCount = 0;
  int rapidJabFrames = 0;
  int rapidJabWindow = 0;
  bool lungeArmed = false;
  bool lungeReady = false;
  bool lungeHigh = false;
  bool lungeLow = false;
  int lungeWindow = 0;
  int lungeSpeed = 0;

  FIGHTER_CLASS_MEMBERS(BlueFighter);

  void ResetLunge();
  void DetectLunge();
  void DoLunge();
  void ResetRapidJab();
  void DetectRapidJab();
  void DoRapidJab();
  void ResetJyo();
  void DetectJyo();
  void DoJyo();
  void ResetYoga();
  void DetectYoga();
  void DoYoga();
  void DetectPowerUp();
  void EndPowerUp();
  void StepPowerUpTimer();

 private:
  // The starts that the command detectors and the computer opponent share.
  void StartRapidJab();
  void StartJyo();
  void StartYoga(double sign);
  // Everything of the power-up but its sound, which only a player's command plays.
  void StartPowerUp();
};
