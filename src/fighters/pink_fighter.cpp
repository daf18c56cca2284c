#include "fighters/pink_fighter.h"

#include <algorithm>

#include "audio/sound_player.h"
#include "fighter/hit_effects.h"
#include "fighters/commands.h"
#include "input/joystick.h"
#include "shell/random.h"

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

// The move of each STATE_SPECIAL sub-state.
const MoveFn<PinkFighter> PinkFighter::kMoves[SPECIAL_MOVE_COUNT] = {
    &PinkFighter::DoRegent,
    &PinkFighter::DoRocket,
    &PinkFighter::DoMist,
    &PinkFighter::DoCarSuper,
    &PinkFighter::DoMegane,
};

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

namespace {

// A command's window: every detector call after the one that armed it counts, and
// past `last` calls the command starts over.
template <class Reset>
void CountWindow(bool armed, int& window, int last, Reset reset) {
  if (armed && WindowRunsOut(window, last)) reset();
}

}  // namespace

void PinkFighter::ResetCommands() {
  ResetCarSuper();
  ResetRegent();
  ResetMegane();
  ResetRocket();
  ResetMist();
}

// A move completed by an earlier detector may be overridden by a later one.
void PinkFighter::RunDetectors() {
  if (stock > 0) DetectCarSuper();
  DetectRocket();
  DetectMegane();
  DetectMist();
  DetectRegent();
}

void PinkFighter::SelectSpecialFrame() {
  platform::Texture** const* group = nullptr;
  switch (substate) {
    case PINK_REGENT: group = framesSpecialB; break;
    case PINK_ROCKET: group = framesSpecialE; break;
    case PINK_MIST:
    case PINK_CAR_SUPER: group = framesUejab; break;
    case PINK_MEGANE: group = framesSpecialA; break;
    default: break;
  }
  if (group != nullptr) currentFrame = group[frame];
}

// The computer starts its moves without the command sounds.
void PinkFighter::CpuSpecials(const OpponentView* view) {
  const int d = CpuDistance(view);
  if (!CpuMayChooseSpecial()) return;
  if (d > 100 && Random(4) == 0) {
    StartRocket();
  } else if (d < 30 && Random(4) == 0) {
    StartRegent();
  } else if (!glowOn && d > 100 && Random(5) == 0) {
    StartMist();
  } else if (charge < 2 && d > 100 && Random(5) == 0) {
    StartMegane();
  } else if (stock > 0 && d > 100 && Random(3) == 0) {
    StartCarSuper();
  }
}

void PinkFighter::SetupOwnBoxes() {
  boxRocket.hitCode = HIT_HEAVY;
  boxRocket.offsetY = 96;
  boxRocket.width = 39;
  // Player 1's hand starts 31 pixels further back than a mirror image would.
  boxRocket.offsetX = isPlayer1 ? 122 : 64;
}

// Regent: Down, Forward, A.

void PinkFighter::ResetRegent() {
  regentArmed = false;
  regentReady = false;
  regentWindow = 0;
}

void PinkFighter::DetectRegent() {
  const LungeCommandKeys keys{{INPUT_UP, INPUT_B, INPUT_C}, BackKey(), ForwardKey(), INPUT_A};
  if (DetectLungeCommand(*this, regentArmed, regentReady, regentWindow, keys,
                         [this] { ResetRegent(); })) {
    StartRegent();
  }
}

void PinkFighter::StartRegent() {
  state = STATE_SPECIAL;
  substate = PINK_REGENT;
  RestartAnimation();
  vx = 0.0;
  ResetRegent();
}

void PinkFighter::DoRegent() {
  if (!StepEnds(5)) return;
  switch (phase) {
    case 1: frame = 1; break;
    case 2:
      frame = 2;
      boxes.AddAttached(&boxRegent);
      break;
    case 3:
      frame = 1;
      boxes.Remove(boxRegent);
      break;
    case 4: frame = 0; break;
    default:
      BackToStand();
      ResetRegent();
      break;
  }
}

// Rocket: Down, Forward, B.

void PinkFighter::ResetRocket() {
  rocketArmed = false;
  rocketReady = false;
  rocketWindow = 0;
  rocketDamageBase = 4;
  rocketSpeedBase = 4;
}

void PinkFighter::DetectRocket() {
  CountWindow(rocketArmed, rocketWindow, 25, [this] { ResetRocket(); });
  if (!rocketArmed && Pushed(INPUT_DOWN)) rocketArmed = true;
  if (rocketArmed && Pushed(ForwardKey())) rocketReady = true;
  if (rocketReady && Pushed(INPUT_B)) {
    g_sound.Play(SOUND_ROCKET);
    StartRocket();
  }
}

// The picture in stand or walk stays until the move's first step ends.
void PinkFighter::StartRocket() {
  ResetCommands();
  state = STATE_SPECIAL;
  substate = PINK_ROCKET;
  vx = 0.0;
  phase = 0;
  tick = 0;
}

// Besides the flag, the hand's own listing: a hand left on the list with the flag
// cleared must not be fired a second time while it flies.
bool PinkFighter::RocketOut() const {
  return boxes.projectileActive ||
         std::find(boxes.boxes.begin(), boxes.boxes.end(), &boxRocket) != boxes.boxes.end();
}

// The move holds its picture while a hand of this fighter flies.
void PinkFighter::DoRocket() {
  if (!(RocketOut() ? StepEnded(6) : StepEnds(6))) return;
  switch (phase) {
    case 1: frame = 1; break;
    case 2:
      boxRocket.damage = rocketDamageBase + 2 * charge;
      boxRocket.height = glowOn ? 100 : 42;
      boxes.Fire(static_cast<int>(x + boxRocket.offsetX), static_cast<int>(y + boxRocket.offsetY),
                 rocketSpeedBase + 2 * charge, isPlayer1 ? 0 : 180,
                 glowOn ? BOX_ROCKET_POWERED : BOX_ROCKET, &boxRocket, isPlayer1);
      glowOn = false;
      frame = 2;
      charge = 0;
      break;
    case 3: frame = 3; break;
    case 4: frame = 4; break;
    case 5: frame = 0; break;
    default: BackToStand(); break;
  }
}

// Mist: Down, Back, A; the detector stays armed after the move starts.

void PinkFighter::ResetMist() {
  mistArmed = false;
  mistReady = false;
  mistWindow = 0;
}

void PinkFighter::DetectMist() {
  CountWindow(mistArmed, mistWindow, 20, [this] { ResetMist(); });
  if (!mistArmed && Pushed(INPUT_DOWN)) {
    ResetMist();
    mistArmed = true;
  }
  if (mistArmed && keys[BackKey()] != KEY_OFF) mistReady = true;
  if (mistReady && Pushed(INPUT_A)) StartMist();
}

void PinkFighter::StartMist() {
  state = STATE_SPECIAL;
  substate = PINK_MIST;
  RestartAnimation();
  glowAlpha = 0;
  vx = 0.0;
}

void PinkFighter::DoMist() {
  if (!StepEnds(6)) return;
  switch (phase) {
    case 1: frame = 1; break;
    case 2: frame = 0; break;
    default:
      BackToStand();
      glowOn = true;
      break;
  }
}

// Car super: Forward, Down, Back, B, with stock only.

void PinkFighter::ResetCarSuper() {
  for (bool& step : carSuperSteps) step = false;
  carSuperWindow = 0;
}

// The Down is tested before the Forward, so it must come in a later call.
void PinkFighter::DetectCarSuper() {
  if (Pushed(INPUT_UP) || Pushed(INPUT_A) || Pushed(INPUT_C)) {
    ResetCarSuper();
  }
  CountWindow(carSuperSteps[0], carSuperWindow, 25, [this] { ResetCarSuper(); });
  if (carSuperSteps[0] && Pushed(INPUT_DOWN)) carSuperSteps[1] = true;
  if (!carSuperSteps[0] && StandingOrWalking() &&
      Pushed(ForwardKey())) {
    carSuperSteps[0] = true;
  }
  if (carSuperSteps[1] && Pushed(BackKey())) carSuperSteps[2] = true;
  if (carSuperSteps[2] && Pushed(INPUT_B)) {
    g_sound.Play(SOUND_SUPER);
    StartCarSuper();
  }
}

// The stock is spent when the dim starts, not here.
void PinkFighter::StartCarSuper() {
  state = STATE_SPECIAL;
  substate = PINK_CAR_SUPER;
  RestartAnimation();
  vx = 0.0;
  ResetCommands();
}

// Unlike the other supers, no after-images: the car is the show.
void PinkFighter::DoCarSuper() {
  if (!StepEnds(6)) return;
  switch (phase) {
    case 1: frame = 0; break;
    case 2:
      frame = 1;
      --stock;
      g_effects.StartDim(static_cast<int>(x + boxJab.offsetX),
                         static_cast<int>(y + boxJab.offsetY));
      break;
    default:
      frame = 0;
      // There is one car: a car still crossing from an earlier super starts again
      // rather than being listed twice, which would move it twice a frame.
      boxes.Remove(boxCar);
      // From behind the fighter's own edge across the whole ring.
      boxes.Fire(isPlayer1 ? -512 : 640, 430, 20, isPlayer1 ? 0 : 180, BOX_CAR, &boxCar, isPlayer1);
      BackToStand();
      ResetCarSuper();
      break;
  }
}

// Megane: Down, Down, C; the detector stays armed after the move starts.

void PinkFighter::ResetMegane() {
  meganeArmed = false;
  meganeReady = false;
  meganeWindow = 0;
}

void PinkFighter::DetectMegane() {
  CountWindow(meganeArmed, meganeWindow, 20, [this] { ResetMegane(); });
  if (!meganeArmed && Pushed(INPUT_DOWN)) {
    meganeArmed = true;
  } else if (meganeArmed && Pushed(INPUT_DOWN)) {
    meganeReady = true;
  }
  if (meganeReady && Pushed(INPUT_C)) StartMegane();
}

void PinkFighter::StartMegane() {
  state = STATE_SPECIAL;
  substate = PINK_MEGANE;
  RestartAnimation();
  vx = 0.0;
  vy = 0.0;
}

void PinkFighter::DoMegane() {
  if (!StepEnds(11)) return;
  switch (phase) {
    case 1: frame = 1; break;
    case 2: frame = 2; break;
    default:
      if (charge < 3) ++charge;
      BackToStand();
      break;
  }
}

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
