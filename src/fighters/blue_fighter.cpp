#include "fighters/blue_fighter.h"

const ClassConstants BlueFighter::kConstants = {
    .rotationCentreX2 = 110,
    .baseSpeedLevel = -1,
    .attackBonus = 0,
    .defence = 0,
    .sparkColour = {127, 127, 255, 255},
    .computerRunsDetectors = true,
    .keepsTrailOverRounds = false,
};

const ClassBox<BlueFighter> BlueFighter::kBoxRows[] = {
    {&BlueFighter::boxLunge, {HIT_HEAVY, 12, 44, 50, 44, 19, 187}},
    {&BlueFighter::boxLowLunge, {HIT_HEAVY, 12, 119, 38, 42, 25, 193}},
    {&BlueFighter::boxJyoGuard, {HIT_GUARD, 0, 35, 70, 70, 45, 141}},
};

const CpuOdds BlueFighter::kCpuOdds = {
    .retroGuard = 2, .counter = 3, .guard = 3, .attack = 3, .jabOrStraight = 2};

BlueFighter::BlueFighter(bool isPlayer1, bool isComputer) {
  BuildCommon(isPlayer1, isComputer, kConstants);
  poweredUp = false;
  FinishConstruction(*this);
}

FIGHTER_SHARED_MEMBERS(BlueFighter)

void BlueFighter::Update(const OpponentView* view) {
  StepClamp();
  StepCells();
  StepDetectors(*this);
  StepComputer(*this, view);
  HandleInput();
  StepHandler(*this);
  Move();
  StepBoxes();
  StepAfterImages();
  StepTint();
  StepPowerUpTimer();
  StepCounterWindow();
}

void BlueFighter::ResetCommands() {}
void BlueFighter::RunDetectors() {}
void BlueFighter::RunSpecial() {}
void BlueFighter::SelectSpecialFrame() {}
void BlueFighter::CpuSpecials(const OpponentView* view) { (void)view; }

void BlueFighter::StepPowerUpTimer() {
  if (!poweredUp) return;
  ++powerUpFrames;
  if (powerUpFrames > 200) EndPowerUp();
}

void BlueFighter::EndPowerUp() {
  poweredUp = false;
  powerUpFrames = 0;
  speedLevel = -2;
  walkSpeed = 2 - speedLevel / 2;
  dashSpeed = 8 - speedLevel / 2;
  StopAfterImages();
}
