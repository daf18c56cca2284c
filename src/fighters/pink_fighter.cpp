#include "fighters/pink_fighter.h"

const ClassConstants PinkFighter::kConstants = {
    .rotationCentreX2 = 110,
    .baseSpeedLevel = 0,
    .attackBonus = 1,
    .defence = 1,
    .sparkColour = {255, 192, 192, 255},
    .computerRunsDetectors = true,
    .keepsTrailOverRounds = false,
};

const ClassBox<PinkFighter> PinkFighter::kBoxRows[] = {
    {&PinkFighter::boxCar, {HIT_HEAVY, 20, 128, 512, 78, 0, -256}},
    {&PinkFighter::boxRegent, {HIT_LIGHT, 5, 50, 47, 41, 9, 200}},
};

const CpuOdds PinkFighter::kCpuOdds = {
    .retroGuard = 3, .counter = 3, .guard = 3, .attack = 2, .jabOrStraight = 5};

PinkFighter::PinkFighter(bool isPlayer1, bool isComputer) {
  BuildCommon(isPlayer1, isComputer, kConstants);
  charge = 0;
  glowAlpha = 0;
  glowFrame = 0;
  glowTick = 0;
  glowOn = false;
  FinishConstruction(*this);
}

FIGHTER_SHARED_MEMBERS(PinkFighter)

void PinkFighter::Update(const OpponentView* view) {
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
  StepGlow();
  StepCounterWindow();
}

void PinkFighter::ResetCommands() {}
void PinkFighter::RunDetectors() {}
void PinkFighter::RunSpecial() {}
void PinkFighter::SelectSpecialFrame() {}
void PinkFighter::CpuSpecials(const OpponentView* view) { (void)view; }

void PinkFighter::StepGlow() {
  if (glowOn) {
    ++glowTick;
    if (glowTick > 100) {
      glowTick = 0;
      glowFrame = (glowFrame + 1) % 3;
    }
    if (glowAlpha < 192) glowAlpha += 10;
  } else if (glowAlpha > 10) {
    glowAlpha -= 10;
  } else {
    glowAlpha = 0;
  }
}

// The mist glow is neither mirrored nor tinted.
void PinkFighter::DrawOverlays() {
  const platform::Vec2 at{static_cast<float>(x), static_cast<float>(y)};
  (*sprite)->Draw(*framesSpecialC[glowFrame], nullptr, nullptr, nullptr, static_cast<float>(angle),
                  &at, platform::Argb(static_cast<unsigned char>(glowAlpha), 255, 255, 255));
}

void PinkFighter::OnHitApplied() {
  glowOn = false;
  charge = 0;
}
