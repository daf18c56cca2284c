#include "fighters/yellow_fighter.h"

const ClassConstants YellowFighter::kConstants = {
    .rotationCentreX2 = 110,
    .baseSpeedLevel = 1,
    .attackBonus = 2,
    .defence = 2,
    .sparkColour = {255, 255, 127, 255},
    .computerRunsDetectors = false,
    .keepsTrailOverRounds = false,
};

const ClassBox<YellowFighter> YellowFighter::kBoxRows[] = {
    {&YellowFighter::boxDouble, {HIT_HEAVY, 17, 83, 57, 45, 21, 186}},
    {&YellowFighter::boxTurn, {HIT_HEAVY, 12, 81, 50, 44, 1, 198}},
    {&YellowFighter::boxKyouda, {HIT_DIZZY, 20, 83, 60, 58, -6, 205}},
};

const CpuOdds YellowFighter::kCpuOdds = {
    .retroGuard = 5, .counter = 4, .guard = 5, .attack = 5, .jabOrStraight = 4};

YellowFighter::YellowFighter(bool isPlayer1, bool isComputer) {
  BuildCommon(isPlayer1, isComputer, kConstants);
  FinishConstruction(*this);
}

FIGHTER_SHARED_MEMBERS(YellowFighter)

void YellowFighter::Update(const OpponentView* view) {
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
  StepCounterWindow();
}

void YellowFighter::ResetCommands() {}
void YellowFighter::RunDetectors() {}
void YellowFighter::RunSpecial() {}
void YellowFighter::SelectSpecialFrame() {}
void YellowFighter::CpuSpecials(const OpponentView* view) { (void)view; }
