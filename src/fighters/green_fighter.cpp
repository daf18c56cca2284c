#include "fighters/green_fighter.h"

const ClassConstants GreenFighter::kConstants = {
    .rotationCentreX2 = 72,
    .baseSpeedLevel = 0,
    .attackBonus = 2,
    .defence = 0,
    .sparkColour = {127, 255, 127, 255},
    .computerRunsDetectors = false,
    .keepsTrailOverRounds = true,
};

const ClassBox<GreenFighter> GreenFighter::kBoxRows[] = {
    {&GreenFighter::boxPush, {HIT_HEAVY, 0, 90, 51, 45, 15, 190}},
    {&GreenFighter::boxFjab, {HIT_LIGHT, 12, 70, 51, 45, -70, 275}},
    {&GreenFighter::boxLowFjab, {HIT_LIGHT, 12, 125, 38, 42, -70, 288}},
    {&GreenFighter::boxTornado, {HIT_HEAVY, 14, 80, 96, 96, -40, 200}},
};

const CpuOdds GreenFighter::kCpuOdds = {
    .retroGuard = 3, .counter = 3, .guard = 3, .attack = 4, .jabOrStraight = 5};

// The move of each STATE_SPECIAL sub-state.
const MoveFn<GreenFighter> GreenFighter::kMoves[SPECIAL_MOVE_COUNT] = {
    &GreenFighter::DoLowStraight,
    &GreenFighter::DoHighStraight,
    &GreenFighter::DoFjab,
    &GreenFighter::DoTornado,
    &GreenFighter::DoPush,
};

GreenFighter::GreenFighter(bool isPlayer1, bool isComputer) {
  BuildCommon(isPlayer1, isComputer, kConstants);
  fjabOverlayFrame = 0;
  fjabOverlayAlpha = 0;
  tornadoOverlayFrame = 0;
  tornadoOverlayAlpha = 0;
  tornadoOverlayStep = 0;
  tornadoOverlayTick = 0;
  tornadoOverlayOn = false;
  FinishConstruction(*this);
}

FIGHTER_SHARED_MEMBERS(GreenFighter)

void GreenFighter::Update(const OpponentView* view) {
  StepCells();
  StepClamp();
  StepDetectors(*this);
  StepComputer(*this, view);
  HandleInput();
  StepHandler(*this);
  Move();
  StepBoxes();
  StepAfterImages();
  StepTint();
  StepCounterWindow();
  StepCounterWindow();
  StepFjabOverlay();
  StepTornadoOverlay();
}

void GreenFighter::ResetCommands() {
  ResetLowStraight();
  ResetHighStraight();
  ResetPush();
  ResetFjab();
  ResetTornado();
  // A fjab or tornado cut short leaves none of its boxes out.
  boxes.Remove(boxFjab);
  boxes.Remove(boxLowFjab);
  boxes.Remove(boxTornado);
}

// Every detector runs even when an earlier one has just started its move, so a later
// command completed in the same frame wins.
void GreenFighter::RunDetectors() {
  DetectLowStraight();
  DetectHighStraight();
  DetectPush();
  DetectFjab();
  if (stock > 0) DetectTornado();
  // A player's fjab effect shows only while the punch is out.
  fjabOverlayAlpha = 0;
}

void GreenFighter::SelectSpecialFrame() {
  platform::Texture** const* group = nullptr;
  switch (substate) {
    case GREEN_LOW_STRAIGHT:
      group = lowStraightStepBack ? framesBackdash : framesSitastraight;
      break;
    case GREEN_HIGH_STRAIGHT:
      group = highStraightStepBack ? framesBackdash : framesUestraight;
      break;
    case GREEN_FJAB: group = framesSpecialD; break;
    case GREEN_TORNADO: group = framesUpper; break;
    case GREEN_PUSH: group = framesSpecialA; break;
    default: break;
  }
  // A sub-state without a move keeps the picture chosen last.
  if (group != nullptr) currentFrame = group[frame];
}

// The computer starts its moves itself, without the supers' sound; its fjab is always
// the low one.
void GreenFighter::CpuSpecials(const OpponentView* view) {
  const int d = CpuDistance(view);
  if (!CpuMayChooseSpecial()) return;
  if (d < 50 && Random(4) == 0) {
    ResetCommands();
    StartSpecial(GREEN_LOW_STRAIGHT, 0.0);
  } else if (d < 50 && Random(5) == 0) {
    ResetCommands();
    StartSpecial(GREEN_HIGH_STRAIGHT, highStraightSpeed);
  } else if (d > 50 && d < 150 && Random(5) == 0) {
    fjabForward = false;
    ResetCommands();
    StartSpecial(GREEN_FJAB, 0.0);
    ResetFjab();
  } else if (d < 30 && Random(3) == 0) {
    StartSpecial(GREEN_PUSH, 0.0);
    ResetCommands();
  } else if (d < 100 && stock > 0 && Random(4) == 0) {
    StartTornado();
  }
}

void GreenFighter::StartSpecial(int move, double speed) {
  state = STATE_SPECIAL;
  substate = move;
  RestartAnimation();
  vx = speed;
}

void GreenFighter::StartTornado() {
  --stock;
  g_effects.StartDim(static_cast<int>(x + (isPlayer1 ? 190 : 70)), static_cast<int>(y + 110));
  StartSpecial(GREEN_TORNADO, 0.0);
  StartAfterImages();
  ResetCommands();
}

// A call that completes the command has not reset it, so `speed` is still the value
// the move starts with.
void GreenFighter::DetectLunge(bool& armed, bool& ready, int& window,
                               const LungeCommandKeys& command, void (GreenFighter::*reset)(),
                               int move, double speed) {
  const auto resetCommand = [this, reset] { (this->*reset)(); };
  if (DetectLungeCommand(*this, armed, ready, window, command, resetCommand)) {
    StartSpecial(move, speed);
    resetCommand();
  }
}

void GreenFighter::EndSpecial() {
  BackToStand();
  ResetCommands();
  vx = 0.0;
}

void GreenFighter::ResetLowStraight() {
  lowStraightArmed = false;
  lowStraightReady = false;
  lowStraightStepBack = false;
  lowStraightWindow = 0;
}

void GreenFighter::DetectLowStraight() {
  DetectLunge(lowStraightArmed, lowStraightReady, lowStraightWindow,
              {{INPUT_UP, INPUT_A, INPUT_C}, BackKey(), ForwardKey(), INPUT_B},
              &GreenFighter::ResetLowStraight, GREEN_LOW_STRAIGHT, 0.0);
}

void GreenFighter::DoLowStraight() {
  if (StepEnds(5)) StraightStep(boxLowStraight, lowStraightStepBack, -ForwardSign() * dashSpeed);
}

void GreenFighter::ResetHighStraight() {
  highStraightArmed = false;
  highStraightReady = false;
  highStraightStepBack = false;
  highStraightWindow = 0;
  highStraightSpeed = isPlayer1 ? 5 : -5;
}

void GreenFighter::DetectHighStraight() {
  DetectLunge(highStraightArmed, highStraightReady, highStraightWindow,
              {{INPUT_UP, INPUT_A, INPUT_C}, ForwardKey(), BackKey(), INPUT_B},
              &GreenFighter::ResetHighStraight, GREEN_HIGH_STRAIGHT, highStraightSpeed);
}

// Steps in at 5 pixels a frame whatever the dash speed, and stops for good once the
// bodies have touched.
void GreenFighter::DoHighStraight() {
  const bool stepped = StepEnds(5);
  if (hitCode == HIT_BODY) vx = 0.0;
  if (!stepped) return;
  if (phase == 5) highStraightSpeed = static_cast<int>(-ForwardSign() * dashSpeed);
  StraightStep(boxStraight, highStraightStepBack, highStraightSpeed);
}

void GreenFighter::StraightStep(AttackBox& box, bool& stepBack, double backSpeed) {
  switch (phase) {
    case 1: frame = 0; break;
    case 2: frame = 1; break;
    case 3:
      frame = 2;
      boxes.AddAttached(&box);
      break;
    case 4:
      frame = 3;
      boxes.Remove(box);
      vx = 0.0;
      break;
    case 5:
      frame = 0;
      stepBack = true;
      vx = backSpeed;
      break;
    case 6: frame = 1; break;
    case 7: EndSpecial(); break;
    default: break;
  }
}

void GreenFighter::ResetPush() {
  pushArmed = false;
  pushReady = false;
  pushWindow = 0;
}

void GreenFighter::DetectPush() {
  DetectLunge(pushArmed, pushReady, pushWindow,
              {{INPUT_UP, INPUT_A, INPUT_B}, BackKey(), ForwardKey(), INPUT_C},
              &GreenFighter::ResetPush, GREEN_PUSH, 0.0);
}

void GreenFighter::DoPush() {
  if (!StepEnds(2)) return;
  switch (phase) {
    case 1: frame = 0; break;
    case 2: frame = 1; break;
    case 3:
      frame = 2;
      boxes.AddAttached(&boxPush);
      break;
    case 4:
      frame = 1;
      boxes.Remove(boxPush);
      break;
    case 5: EndSpecial(); break;
    default: break;
  }
}

// fjabForward is left as it was: the computer sets it before it resets.
void GreenFighter::ResetFjab() {
  fjabArmed = false;
  fjabReady = false;
  fjabOverlayOn = false;
  fjabWindow = 0;
}

// Down, then Forward (high) or Back (low), then A within the window; both directions
// in one frame give the low fjab.
void GreenFighter::DetectFjab() {
  if (!fjabArmed && StandingOrWalking() && Pushed(INPUT_DOWN)) {
    fjabArmed = true;
  }
  if (fjabArmed && WindowRunsOut(fjabWindow, 25)) ResetFjab();
  if (fjabArmed && Pushed(ForwardKey())) {
    fjabReady = true;
    fjabForward = true;
  }
  if (fjabArmed && Pushed(BackKey())) {
    fjabReady = true;
    fjabForward = false;
  }
  if (fjabReady && Pushed(INPUT_A)) {
    StartSpecial(GREEN_FJAB, 0.0);
    ResetFjab();
  }
}

void GreenFighter::DoFjab() {
  if (!StepEnds(5)) return;
  AttackBox& box = fjabForward ? boxFjab : boxLowFjab;
  switch (phase) {
    case 1:
      fjabOverlayAlpha = 255;
      fjabOverlayOn = true;
      frame = fjabForward ? 2 : 1;
      boxes.AddAttached(&box);
      break;
    case 2:
      frame = 0;
      fjabOverlayOn = false;
      fjabOverlayAlpha = 0;
      boxes.Remove(box);
      break;
    case 4: EndSpecial(); break;
    default: break;
  }
}

// Hides the tornado effect; its animation runs on to its own end.
void GreenFighter::ResetTornado() {
  tornadoArmed = false;
  tornadoReady = false;
  tornadoWindow = 0;
  tornadoOverlayAlpha = 0;
}

// Down, Down, B: the B after the second Down and within 20 frames of the first.
void GreenFighter::DetectTornado() {
  if (tornadoArmed && WindowRunsOut(tornadoWindow, 20)) ResetTornado();
  if (!tornadoArmed && Pushed(INPUT_DOWN) && StandingOrWalking()) {
    tornadoArmed = true;
  } else if (tornadoArmed && Pushed(INPUT_DOWN)) {
    tornadoReady = true;
  } else if (tornadoReady && Pushed(INPUT_B)) {
    g_sound.Play(SOUND_SUPER);
    StartTornado();
  }
}

void GreenFighter::DoTornado() {
  if (!StepEnds(8)) return;
  switch (phase) {
    case 1: frame = 1; break;
    case 2:
      frame = 2;
      boxes.AddAttached(&boxTornado);
      tornadoOverlayFrame = 0;
      tornadoOverlayAlpha = 255;
      tornadoOverlayOn = true;
      break;
    case 3: frame = 3; break;
    case 4:
      boxes.Remove(boxTornado);
      StopAfterImages();
      EndSpecial();
      break;
    default: break;
  }
}

void GreenFighter::StepFjabOverlay() {
  if (fjabOverlayOn) fjabOverlayFrame = fjabForward ? 4 : 3;
}

void GreenFighter::StepTornadoOverlay() {
  if (!tornadoOverlayOn) return;
  ++tornadoOverlayTick;
  if (tornadoOverlayTick <= 5) return;
  tornadoOverlayTick = 0;
  ++tornadoOverlayStep;
  if (tornadoOverlayStep == 1) {
    tornadoOverlayFrame = 1;
  } else if (tornadoOverlayStep == 2) {
    tornadoOverlayFrame = 2;
  } else if (tornadoOverlayStep == 3) {
    tornadoOverlayFrame = 0;
    tornadoOverlayAlpha = 0;
    tornadoOverlayStep = 0;
    tornadoOverlayTick = 0;
    tornadoOverlayOn = false;
  }
}

// The fjab's fist and the tornado's whirl stand beyond the front edge of the frame,
// mirrored with the fighter for player 1.
void GreenFighter::DrawOverlays() {
  if (state == STATE_SPECIAL || substate == 2) {
    overlayPos = {static_cast<float>(isPlayer1 ? x + 432 : x - 176), static_cast<float>(y)};
    (*sprite)->Draw(*framesSpecialD[fjabOverlayFrame], nullptr, &scaling, nullptr,
                    static_cast<float>(angle), &overlayPos,
                    platform::Argb(fjabOverlayAlpha, tint[0], tint[1], tint[2]));
  }
  if (tornadoOverlayOn || substate == 3) {
    overlayPos = {static_cast<float>(isPlayer1 ? x + 378 : x - 122), static_cast<float>(y - 32)};
    (*sprite)->Draw(*framesSpecialE[tornadoOverlayFrame], nullptr, &scaling, nullptr,
                    static_cast<float>(angle), &overlayPos,
                    platform::Argb(tornadoOverlayAlpha, tint[0], tint[1], tint[2]));
  }
}
