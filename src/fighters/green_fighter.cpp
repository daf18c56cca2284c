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

void GreenFighter::ResetCommands() {}
void GreenFighter::RunDetectors() {}
void GreenFighter::RunSpecial() {}
void GreenFighter::SelectSpecialFrame() {}
void GreenFighter::CpuSpecials(const OpponentView* view) { (void)view; }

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
