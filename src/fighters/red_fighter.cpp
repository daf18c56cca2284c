#include "fighters/red_fighter.h"

const ClassConstants RedFighter::kConstants = {
    .rotationCentreX2 = 72,
    .baseSpeedLevel = 0,
    .attackBonus = 1,
    .defence = 1,
    .sparkColour = {255, 127, 127, 255},
    .computerRunsDetectors = false,
    .keepsTrailOverRounds = false,
};

const ClassBox<RedFighter> RedFighter::kBoxRows[] = {
    {&RedFighter::boxSpin, {HIT_HEAVY, 10, 93, 51, 45, 18, 187}},
    {&RedFighter::boxOrosi, {HIT_HEAVY, 14, 79, 51, 45, 10, 195}},
};

const CpuOdds RedFighter::kCpuOdds = {
    .retroGuard = 3, .counter = 3, .guard = 0, .attack = 4, .jabOrStraight = 5};

RedFighter::RedFighter(bool isPlayer1, bool isComputer) {
  BuildCommon(isPlayer1, isComputer, kConstants);
  spinDrift = false;
  spinRounds = 0;
  spinCount = 0;
  FinishConstruction(*this);
}

FIGHTER_SHARED_MEMBERS(RedFighter)

void RedFighter::Update(const OpponentView* view) {
  StepLanding();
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
  StepCells();
}

void RedFighter::ResetCommands() {}
void RedFighter::RunDetectors() {}
void RedFighter::RunSpecial() {}
void RedFighter::SelectSpecialFrame() {}
void RedFighter::CpuSpecials(const OpponentView* view) { (void)view; }

void RedFighter::StepLanding() {
  if (state != STATE_DAMAGE || substate == DAMAGE_KNOCKOUT) return;
  if (y >= startY) {
    y = startY;
    vy = 0.0;
  } else {
    vy += 0.98;
  }
}
