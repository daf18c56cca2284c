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
  bool meganeArmed = false;  // first Down seen
  bool meganeReady = false;  // second Down seen: C completes
  int meganeWindow = 0;
  int charge = 0;            // rocket charge 0..3
  bool rocketArmed = false;  // Down seen
  bool rocketReady = false;  // Forward seen: B completes
  int rocketWindow = 0;
  int rocketDamageBase = 4;  // damage and speed of an uncharged rocket hand
  int rocketSpeedBase = 4;
  bool mistArmed = false;  // Down seen
  bool mistReady = false;  // Back seen: A completes
  int mistWindow = 0;
  bool glowOn = false;  // the next rocket hand is powered
  int glowAlpha = 0;
  int glowFrame = 0;  // index into framesSpecialC
  int glowTick = 0;
  bool regentArmed = false;  // Down seen
  bool regentReady = false;  // Forward seen: A completes
  int regentWindow = 0;
  bool carSuperSteps[3] = {};  // Forward, Down, Back pushed
  int carSuperWindow = 0;

  FIGHTER_CLASS_MEMBERS(PinkFighter);

  // The rocket hand's place, width and code; its move sets its height and damage.
  void SetupOwnBoxes();
  void StepGlow();
  void DrawOverlays();
  // A received hit ends the glow and the charge.
  void OnHitApplied();

  void ResetRegent();
  void DetectRegent();
  void DoRegent();
  void ResetRocket();
  void DetectRocket();
  void DoRocket();
  void ResetMist();
  void DetectMist();
  void DoMist();
  void ResetCarSuper();
  void DetectCarSuper();
  void DoCarSuper();
  void ResetMegane();
  void DetectMegane();
  void DoMegane();

 private:
  // How each move starts, whether its command or the computer starts it.
  void StartRegent();
  void StartRocket();
  void StartMist();
  void StartCarSuper();
  void StartMegane();
  // A rocket hand of this fighter is still out.
  bool RocketOut() const;
};
