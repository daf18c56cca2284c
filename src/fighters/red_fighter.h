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

  // Jump: Down, Down, C within 25 calls of the first Down.
  bool jumpArmed = false;
  bool jumpReady = false;
  int jumpWindow = 0;
  int jumpTicks = 0;    // frames of flight so far
  int jumpGroundY = 0;  // landing height: the ring
  double jumpVx = 0.0;
  double jumpVy0 = 0.0;
  // Rush: Down, Back, B within one 26-call cycle of the window.
  bool rushArmed = false;
  bool rushReady = false;
  bool rushForward = false;  // the forward run has begun (its own pictures)
  int rushWindow = 0;
  int rushSpeed = 0;  // back-step speed, from the turn the run's speed
  // Spin: Down, Down held, Forward, B within 20 calls of the Down; more Forward, B
  // pairs during the spin add rounds.
  bool spinArmed = false;
  bool spinHeld = false;
  bool spinReady = false;
  bool spinQueueClosed = false;
  bool spinDrift = false;
  int spinRounds = 0;  // rounds still to run
  int spinCount = 0;   // rounds granted in this spin, at most 3
  int spinWindow = 0;
  // Orosi: Down held more than 50 frames, then Up and B within 10 frames of Down off.
  bool orosiArmed = false;
  bool orosiCharged = false;
  bool orosiReady = false;
  int orosiHoldFrames = 0;
  int orosiWindow = 0;
  // Combo, the super: Down, Down held, Forward, Down, Forward, B.
  bool comboSteps[5] = {};
  int comboWindow = 0;

  FIGHTER_CLASS_MEMBERS(RedFighter);

  // Red comes back down to the ring after a hit taken in the air.
  void StepLanding();
  // A received hit also ends a spin for good.
  void OnHitApplied();

  void ResetJump();
  void DetectJump();
  void DoJump();
  void ResetRush();
  void DetectRush();
  void DoRush();
  void ResetSpin();
  void DetectSpinSteps();
  void DetectSpin();
  void DoSpin();
  void ResetOrosi();
  void DetectOrosi();
  void DoOrosi();
  void ResetCombo();
  void DetectCombo();
  void DoCombo();

  // What starting each move sets up, shared by the command detectors and the computer.
  void StartJump();
  void StartRush();
  void StartSpin();
  void StartOrosi();
  void StartCombo();
  // Puts back what a jump or rush started earlier in the same frame took off the list.
  void TakeOverFromJumpOrRush();
};
