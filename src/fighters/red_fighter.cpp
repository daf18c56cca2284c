#include "fighters/red_fighter.h"

#include <cmath>

#include "audio/sound_player.h"
#include "fighter/hit_effects.h"
#include "fighters/commands.h"
#include "shell/random.h"

namespace {

// The jump leaves at 20 degrees, with pi taken as 3.14 like every angle of the game.
constexpr double JUMP_ANGLE = 0.3488888888888889;
constexpr double JUMP_SPEED = 6.0;
constexpr double JUMP_GRAVITY = 0.196;
constexpr double FALL_GRAVITY = 0.98;
constexpr int JUMP_FLIGHT = 3;  // the jump's phase in the air
constexpr int JUMP_WINDOW = 25;
constexpr int RUSH_WINDOW = 25;
constexpr int SPIN_WINDOW = 20;
constexpr int SPIN_MAX_ROUNDS = 3;
constexpr int OROSI_CHARGE = 50;
constexpr int OROSI_WINDOW = 10;
constexpr int COMBO_WINDOW = 50;

// The combo's steps, in the order they are entered.
enum ComboStep { COMBO_DOWN, COMBO_HOLD, COMBO_FORWARD, COMBO_DOWN_AGAIN, COMBO_FORWARD_AGAIN };

}  // namespace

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

// The move of each STATE_SPECIAL sub-state.
const MoveFn<RedFighter> RedFighter::kMoves[SPECIAL_MOVE_COUNT] = {
    &RedFighter::DoJump,
    &RedFighter::DoRush,
    &RedFighter::DoSpin,
    &RedFighter::DoOrosi,
    &RedFighter::DoCombo,
};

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

void RedFighter::ResetCommands() {
  ResetJump();
  ResetRush();
  ResetSpin();
  ResetOrosi();
  ResetCombo();
}

// A later detector that completes in the same frame overrides the move an earlier one
// started.
void RedFighter::RunDetectors() {
  if (stock > 0) DetectCombo();
  DetectJump();
  DetectRush();
  DetectSpin();
  DetectOrosi();
}

void RedFighter::SelectSpecialFrame() {
  platform::Texture** const* group = nullptr;
  switch (substate) {
    case RED_JUMP: group = framesSpecialA; break;
    case RED_RUSH: group = rushForward ? framesSitastraight : framesSuwe; break;
    case RED_SPIN: group = framesSpecialC; break;
    case RED_OROSI: group = framesSpecialD; break;
    case RED_COMBO: group = framesSpecialE; break;
    default: break;
  }
  if (group != nullptr) currentFrame = group[frame];
}

// The computer's choice table, tried in order; a choice draws only when its
// conditions hold.
void RedFighter::CpuSpecials(const OpponentView* view) {
  if (!CpuMayChooseSpecial()) return;
  const int d = CpuDistance(view);
  if (d > 200 && Random(3) == 0) {
    ResetCommands();
    StartJump();
  } else if (d < 40 && Random(4) == 0) {
    ResetCommands();
    StartRush();
  } else if (d < 100 && Random(10) == 0) {
    StartSpin();
  } else if (d < 50 && Random(6) == 0) {
    StartOrosi();
  } else if (stock > 0 && Random(4) == 0) {
    StartCombo();
  }
}

// Outside its jump's flight and its knockout red is held to the ring: in the air it
// falls, and once at or below startY it stands on it. Tying the fall to the damage state
// alone would leave a red whose hit reaction ends in mid-air sinking through the ring for
// good; a jump entered while still falling comes down in its crouch and leaves from the
// ring.
void RedFighter::StepLanding() {
  if (state == STATE_DAMAGE && substate == DAMAGE_KNOCKOUT) return;
  if (state == STATE_SPECIAL && substate == RED_JUMP && phase == JUMP_FLIGHT) return;
  if (y >= startY) {
    y = startY;
    vy = 0.0;
  } else {
    vy += FALL_GRAVITY;
  }
}

// The jump and the rush take the lower body off as they start. A spin or orosi whose
// command completes later in the same frame overrides them and stands on its whole body;
// left off, red could not be hit low until a hit, a low guard, a landing or a rush turn.
void RedFighter::TakeOverFromJumpOrRush() {
  if (state == STATE_SPECIAL && (substate == RED_JUMP || substate == RED_RUSH)) {
    boxes.AddAttached(&boxLowerBody);
  }
}

// A spin cut short must not hand its remaining rounds and its drift to the next spin.
void RedFighter::OnHitApplied() {
  spinRounds = 0;
  spinCount = 0;
  spinDrift = false;
}

// --- Jump -----------------------------------------------------------------------

void RedFighter::ResetJump() {
  jumpArmed = false;
  jumpReady = false;
  jumpWindow = 0;
  jumpTicks = 0;
  // The ring, which is also where every jump takes off from.
  jumpGroundY = startY;
  jumpVx = std::cos(JUMP_ANGLE) * JUMP_SPEED * ForwardSign();
  jumpVy0 = -std::sin(JUMP_ANGLE) * dashSpeed;
}

void RedFighter::DetectJump() {
  if (jumpArmed && WindowRunsOut(jumpWindow, JUMP_WINDOW)) ResetJump();
  if (!jumpArmed) {
    if (StandingOrWalking() && Pushed(INPUT_DOWN)) jumpArmed = true;
  } else if (Pushed(INPUT_DOWN)) {
    jumpReady = true;
  }
  if (jumpReady && Pushed(INPUT_C)) StartJump();
}

// The landing height and the start speeds are those of the take-off; vx and vy carry on
// through the crouch.
void RedFighter::StartJump() {
  state = STATE_SPECIAL;
  substate = RED_JUMP;
  RestartAnimation();
  boxes.Remove(boxLowerBody);
  ResetJump();
}

void RedFighter::DoJump() {
  if (phase == JUMP_FLIGHT) {
    ++jumpTicks;
    vx = jumpVx;
    vy = jumpTicks * JUMP_GRAVITY + jumpVy0;
  } else {
    ++tick;
  }
  if (tick > 5) {
    ++phase;
    tick = 0;
  }
  switch (phase) {
    case 1: frame = 1; break;
    case 2: frame = 2; break;
    case JUMP_FLIGHT:
      if (y > jumpGroundY) {
        phase = 4;
        vx = 0.0;
        vy = 0.0;
        boxes.AddAttached(&boxLowerBody);
        y = jumpGroundY;
      }
      break;
    case 4: frame = 1; break;
    case 5: frame = 0; break;
    case 6:
      state = STATE_STAND;
      phase = 0;
      frame = 0;
      break;
    default: break;
  }
}

// --- Rush -----------------------------------------------------------------------

void RedFighter::ResetRush() {
  rushArmed = false;
  rushReady = false;
  rushForward = false;
  rushWindow = 0;
  rushSpeed = static_cast<int>(dashSpeed / 2) * static_cast<int>(-ForwardSign());
}

// The window runs from the last reset whether or not the Down has come.
void RedFighter::DetectRush() {
  if (!rushArmed && StandingOrWalking() && Pushed(INPUT_DOWN)) rushArmed = true;
  ++rushWindow;
  if (rushWindow > RUSH_WINDOW) {
    ResetRush();
  } else if (rushArmed && Pushed(BackKey())) {
    rushReady = true;
  }
  if (rushReady && Pushed(INPUT_B)) StartRush();
}

void RedFighter::StartRush() {
  state = STATE_SPECIAL;
  substate = RED_RUSH;
  RestartAnimation();
  ResetRush();
  vx = rushSpeed;
  boxes.Remove(boxLowerBody);
}

// Body contact stops the movement for the rest of the current part.
void RedFighter::DoRush() {
  if (hitCode == HIT_BODY) vx = 0.0;
  if (!StepEnds(5)) return;
  switch (phase) {
    case 1: frame = 0; break;
    case 2: frame = 1; break;
    case 3:
      frame = 0;
      boxes.AddAttached(&boxLowerBody);
      rushForward = true;
      rushSpeed = static_cast<int>(dashSpeed) * static_cast<int>(ForwardSign());
      vx = rushSpeed;
      break;
    case 4: frame = 1; break;
    case 5:
      frame = 2;
      boxes.AddAttached(&boxLowStraight);
      break;
    case 6:
      frame = 3;
      boxes.Remove(boxLowStraight);
      vx = 0.0;
      break;
    case 7: BackToStand(); break;
    default: break;
  }
}

// --- Spin -----------------------------------------------------------------------

// The rounds, their count and the drift belong to the running spin, not the command.
void RedFighter::ResetSpin() {
  spinArmed = false;
  spinHeld = false;
  spinReady = false;
  spinQueueClosed = false;
  spinWindow = 0;
}

void RedFighter::DetectSpinSteps() {
  if (spinArmed && WindowRunsOut(spinWindow, SPIN_WINDOW)) ResetSpin();
  if (!spinArmed && Pushed(INPUT_DOWN)) {
    ResetSpin();
    spinArmed = true;
  }
  if (spinArmed && !spinHeld && Held(INPUT_DOWN)) spinHeld = true;
  if (spinHeld && !spinReady && Pushed(ForwardKey())) spinReady = true;
}

void RedFighter::DetectSpin() {
  DetectSpinSteps();
  if (spinReady && Pushed(INPUT_B)) StartSpin();
}

// A spin starts only from stand or walk, so none is running: the rounds, count and
// drift of a spin that the end of a round cut short (the round reset keeps them) must
// not pass to this one.
void RedFighter::StartSpin() {
  TakeOverFromJumpOrRush();
  spinRounds = 0;
  spinCount = 0;
  spinDrift = false;
  ResetCommands();
  state = STATE_SPECIAL;
  substate = RED_SPIN;
  phase = 0;
  tick = 0;
  vx = 0.0;
  frame = 0;
  ++spinRounds;
  ++spinCount;
}

void RedFighter::DoSpin() {
  if (spinRounds <= 0) return;
  if (!spinQueueClosed) {
    DetectSpinSteps();
    if (spinReady && Pushed(INPUT_B)) {
      spinReady = false;
      if (spinCount < SPIN_MAX_ROUNDS) {
        ++spinRounds;
        ++spinCount;
      } else {
        spinQueueClosed = true;
      }
    }
  }
  vx = spinDrift && hitCode != HIT_BODY ? ForwardSign() : 0.0;
  if (!StepEnds(6)) return;
  switch (phase) {
    case 4:
      frame = 1;
      spinDrift = true;
      boxes.AddAttached(&boxSpin);
      break;
    case 5:
      frame = 2;
      boxes.Remove(boxSpin);
      break;
    case 6: frame = 3; break;
    case 7:
      frame = 0;
      phase = 0;
      --spinRounds;
      if (spinRounds == 0) {
        spinDrift = false;
        spinCount = 0;
        state = STATE_STAND;
        ResetCommands();
      }
      break;
    default: break;
  }
}

// --- Orosi ----------------------------------------------------------------------

void RedFighter::ResetOrosi() {
  orosiArmed = false;
  orosiCharged = false;
  orosiReady = false;
  orosiHoldFrames = 0;
  orosiWindow = 0;
}

// Held frames add up over several holds; the window after the charge counts only
// frames with Down off.
void RedFighter::DetectOrosi() {
  if (orosiCharged && keys[INPUT_DOWN] == KEY_OFF && WindowRunsOut(orosiWindow, OROSI_WINDOW)) {
    ResetOrosi();
  }
  if (!orosiArmed && Pushed(INPUT_DOWN) && StandingOrWalking()) {
    ResetOrosi();
    orosiArmed = true;
  }
  if (orosiArmed && !orosiCharged && Held(INPUT_DOWN)) {
    ++orosiHoldFrames;
    if (orosiHoldFrames > OROSI_CHARGE) orosiCharged = true;
  }
  if (orosiCharged && Pushed(INPUT_UP)) orosiReady = true;
  if (orosiReady && Pushed(INPUT_B)) StartOrosi();
}

void RedFighter::StartOrosi() {
  TakeOverFromJumpOrRush();
  state = STATE_SPECIAL;
  substate = RED_OROSI;
  phase = 0;
  tick = 0;
  vx = 0.0;
  frame = 0;
  ResetCommands();
}

void RedFighter::DoOrosi() {
  if (!StepEnds(4)) return;
  switch (phase) {
    case 1: frame = 1; break;
    case 5: frame = 2; break;
    case 6:
      frame = 3;
      boxes.AddAttached(&boxOrosi);
      break;
    case 7:
      frame = 4;
      boxes.Remove(boxOrosi);
      break;
    case 8:
      BackToStand();
      ResetCommands();
      break;
    default: break;
  }
}

// --- Combo ----------------------------------------------------------------------

void RedFighter::ResetCombo() {
  for (bool& step : comboSteps) step = false;
  comboWindow = 0;
}

// The window restarts at each Forward and at the second Down; an Up or Back push
// clears the command.
void RedFighter::DetectCombo() {
  bool* s = comboSteps;
  if (s[COMBO_DOWN] && WindowRunsOut(comboWindow, COMBO_WINDOW)) ResetCombo();
  if (!s[COMBO_DOWN] && Pushed(INPUT_DOWN) && StandingOrWalking()) {
    ResetCombo();
    s[COMBO_DOWN] = true;
  }
  if (s[COMBO_DOWN] && !s[COMBO_HOLD] && Held(INPUT_DOWN)) s[COMBO_HOLD] = true;
  if (s[COMBO_FORWARD] && !s[COMBO_DOWN_AGAIN] && Pushed(INPUT_DOWN)) {
    comboWindow = 0;
    s[COMBO_DOWN_AGAIN] = true;
  }
  if (Pushed(INPUT_UP) || Pushed(BackKey())) ResetCombo();
  if (s[COMBO_HOLD] && !s[COMBO_FORWARD] && Pushed(ForwardKey())) {
    comboWindow = 0;
    s[COMBO_FORWARD] = true;
  }
  if (s[COMBO_DOWN_AGAIN] && !s[COMBO_FORWARD_AGAIN] && Pushed(ForwardKey())) {
    comboWindow = 0;
    s[COMBO_FORWARD_AGAIN] = true;
  }
  if (s[COMBO_FORWARD_AGAIN] && Pushed(INPUT_B)) {
    g_sound.Play(SOUND_SUPER);
    StartCombo();
  }
}

// One stock spent, the screen dimmed from the jab's reach, the trail on, and red
// pressing forward at half its dash speed for the whole move.
void RedFighter::StartCombo() {
  --stock;
  g_effects.StartDim(static_cast<int>(x + boxJab.offsetX), static_cast<int>(y + boxJab.offsetY));
  state = STATE_SPECIAL;
  substate = RED_COMBO;
  phase = 0;
  tick = 0;
  frame = 1;
  ResetCommands();
  StartAfterImages();
  vx = dashSpeed / 2 * ForwardSign();
}

void RedFighter::DoCombo() {
  if (!StepEnds(3)) return;
  switch (phase) {
    case 1:
    case 5:
      frame = 2;
      boxes.AddAttached(&boxJab);
      break;
    case 2:
    case 6:
      frame = 1;
      boxes.Remove(boxJab);
      break;
    case 3:
    case 7:
    case 17: frame = 0; break;
    case 4: frame = 1; break;
    case 9: frame = 3; break;
    case 11: frame = 4; break;
    case 13:
      frame = 5;
      boxes.AddAttached(&boxLowStraight);
      break;
    case 15:
      frame = 6;
      boxes.Remove(boxLowStraight);
      break;
    case 19: frame = 7; break;
    case 21: frame = 8; break;
    case 23:
      frame = 9;
      boxes.AddAttached(&boxUpper);
      break;
    case 25:
      frame = 10;
      boxes.Remove(boxUpper);
      break;
    case 27:
      frame = 0;
      phase = 0;
      state = STATE_STAND;
      ResetCommands();
      StopAfterImages();
      break;
    default: break;
  }
}
