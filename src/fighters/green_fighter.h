// The green boxer.
#pragma once

#include "fighter/fighter.h"
#include "fighters/commands.h"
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
  platform::Vec2 overlayPos;  // where DrawOverlays puts an effect picture
  int fjabOverlayFrame = 0;   // index into framesSpecialD
  bool fjabArmed = false;     // Down seen
  bool fjabReady = false;     // Forward or Back seen; A completes
  bool fjabForward = false;   // the high fjab; false for the low one
  bool fjabOverlayOn = false;
  int fjabWindow = 0;         // detector calls since fjabArmed
  int fjabOverlayAlpha = 0;   // 255 or 0
  bool tornadoArmed = false;  // first Down seen
  bool tornadoReady = false;  // second Down seen; B completes
  bool tornadoOverlayOn = false;
  int tornadoOverlayFrame = 0;  // index into framesSpecialE
  int tornadoOverlayAlpha = 0;  // 255 or 0
  int tornadoWindow = 0;        // detector calls since tornadoArmed
  int tornadoOverlayTick = 0;
  int tornadoOverlayStep = 0;
  bool lowStraightArmed = false;
  bool lowStraightReady = false;
  bool lowStraightStepBack = false;  // shows the back-dash pictures
  int lowStraightWindow = 0;
  bool highStraightArmed = false;
  bool highStraightReady = false;
  bool highStraightStepBack = false;  // shows the back-dash pictures
  int highStraightWindow = 0;
  int highStraightSpeed = 0;  // the step-in speed, from the step back on the step-back speed
  bool pushArmed = false;
  bool pushReady = false;
  int pushWindow = 0;

  FIGHTER_CLASS_MEMBERS(GreenFighter);

  void ResetLowStraight();
  void DetectLowStraight();
  void DoLowStraight();
  void ResetHighStraight();
  void DetectHighStraight();
  void DoHighStraight();
  void ResetFjab();
  void DetectFjab();
  void DoFjab();
  void ResetTornado();
  void DetectTornado();
  void DoTornado();
  void ResetPush();
  void DetectPush();
  void DoPush();

  void StepFjabOverlay();
  void StepTornadoOverlay();
  void DrawOverlays();

 private:
  // Enters the special move `move` from its first picture at speed `speed`.
  void StartSpecial(int move, double speed);
  // Everything a tornado start does but its sound, which only a player's command plays.
  void StartTornado();
  // One call of a lunge-shaped detector: on completion the move starts at `speed` and
  // the command's own `reset` runs.
  void DetectLunge(bool& armed, bool& ready, int& window, const LungeCommandKeys& command,
                   void (GreenFighter::*reset)(), int move, double speed);
  // The two straights from the step that has just begun: wind-up, `box` out for one
  // step, then a stop (the lower straight stands still already) and a step back at
  // `backSpeed`.
  void StraightStep(AttackBox& box, bool& stepBack, double backSpeed);
  // How every special move ends: standing still with every command cleared.
  void EndSpecial();
};
