#include "fighters/yellow_fighter.h"

#include <algorithm>

#include "audio/sound_player.h"
#include "fighter/hit_effects.h"
#include "fighters/commands.h"
#include "input/joystick.h"
#include "shell/random.h"

namespace {

// The rapid straight's window: B no later than the 30th call after the arming.
constexpr int RAPID_STRAIGHT_WINDOW = 30;
constexpr int RAPID_STRAIGHT_STEP_FRAMES = 6;
// The double: Down, Back, B; Up, A, C or Forward clear it (Forward is set per side).
constexpr int DOUBLE_CANCEL[3] = {INPUT_UP, INPUT_A, INPUT_C};
// The turn: Back held more than 20 frames charges it; Forward must follow before Back
// has been off for more than 10 frames (player 1) or 5 (player 2).
constexpr int TURN_CHARGE_FRAMES = 20;
constexpr int TURN_WINDOW_P1 = 10;
constexpr int TURN_WINDOW_P2 = 5;
constexpr int TURN_RUN_SPEED = 5;
// Each full 11 frames of B held in the turn's wind-up lengthen its run by a frame.
constexpr int TURN_WINDUP_PERIOD = 11;
constexpr int TURN_STEP_FRAMES = 6;
constexpr int DOUBLE_STEP_FRAMES = 5;
constexpr int KYOUDA_STEP_FRAMES = 6;
constexpr int KYOUDA_WINDOW = 25;
constexpr int KYOUDA_DASH_SPEED = 8;
constexpr int MOUDASH_STEP_FRAMES = 11;
// Each attack the moudash's guard stops takes this much off its speed.
constexpr double MOUDASH_BRAKE = 3.0;
// Where the kyouda's dim is centred, from the fighter's corner.
constexpr int KYOUDA_DIM_X_P1 = 145;
constexpr int KYOUDA_DIM_X_P2 = 115;
constexpr int KYOUDA_DIM_Y = 150;

}  // namespace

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

// The move of each STATE_SPECIAL sub-state.
const MoveFn<YellowFighter> YellowFighter::kMoves[SPECIAL_MOVE_COUNT] = {
    &YellowFighter::DoRapidStraight,
    &YellowFighter::DoDouble,
    &YellowFighter::DoTurn,
    &YellowFighter::DoKyouda,
    &YellowFighter::DoMoudash,
};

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

void YellowFighter::ResetCommands() {
  ResetRapidStraight();
  ResetDouble();
  ResetTurn();
  ResetKyouda();
}

// Every detector runs even when an earlier one has just started its move.
void YellowFighter::RunDetectors() {
  if (stock > 0) DetectKyouda();
  DetectRapidStraight();
  DetectDouble();
  DetectTurn();
  DetectMoudash();
}

void YellowFighter::SelectSpecialFrame() {
  platform::Texture** const* group = nullptr;
  switch (substate) {
    case YELLOW_RAPID_STRAIGHT: group = framesUestraight; break;
    case YELLOW_DOUBLE: group = framesSpecialB; break;
    case YELLOW_TURN: group = framesSpecialC; break;
    case YELLOW_KYOUDA: group = framesSpecialE; break;
    case YELLOW_MOUDASH: group = framesSpecialA; break;
    default: break;
  }
  // A sub-state without a move keeps the picture chosen last.
  if (group != nullptr) currentFrame = group[frame];
}

// The computer's choices, tried in order; a choice draws only when its distance (and
// stock) allow it, and the first draw of 0 starts its move.
void YellowFighter::CpuSpecials(const OpponentView* view) {
  const int d = CpuDistance(view);
  if (!CpuMayChooseSpecial()) return;
  if (d < 40 && Random(6) == 0) {
    // The picture is left: the move shows its first one itself.
    StartSpecial(YELLOW_RAPID_STRAIGHT);
    cpuRapidStraight = true;
    return;
  }
  if (d < 40 && Random(6) == 0) {
    StartSpecial(YELLOW_DOUBLE);
    frame = 0;
    return;
  }
  if (d > 80 && Random(7) == 0) {
    StartSpecial(YELLOW_TURN);
    frame = 0;
    cpuTurn = true;
    return;
  }
  if (stock > 0 && d > 80 && Random(8) == 0) {
    // The computer pays for the super like a player, without its sound.
    PayForKyouda();
    StartSpecial(YELLOW_KYOUDA);
    frame = 0;
    return;
  }
  if (d < 40 && Random(6) == 0) StartMoudash();
}

void YellowFighter::StartSpecial(int move) {
  state = STATE_SPECIAL;
  substate = move;
  phase = 0;
  tick = 0;
  vx = 0.0;
  ResetCommands();
}

void YellowFighter::StartMoudash() {
  StartSpecial(YELLOW_MOUDASH);
  frame = 0;
  vx = (6 - speedLevel) * ForwardSign();
  SwapBox(boxUpperBody, boxUpperGuard);
}

void YellowFighter::PayForKyouda() {
  --stock;
  const int dimX = isPlayer1 ? KYOUDA_DIM_X_P1 : KYOUDA_DIM_X_P2;
  g_effects.StartDim(static_cast<int>(x + dimX), static_cast<int>(y + KYOUDA_DIM_Y));
  StartAfterImages();
}

// Rapid straight: hold Down, push Forward, push B within 30 calls of the arming; the
// straight is thrown when B is let go.

void YellowFighter::ResetRapidStraight() {
  rapidStraightArmed = false;
  rapidStraightReady = false;
  cpuRapidStraight = false;
  rapidStraightWindow = 0;
}

void YellowFighter::DetectRapidStraight() {
  if (rapidStraightArmed) {
    if (rapidStraightWindow < RAPID_STRAIGHT_WINDOW) {
      ++rapidStraightWindow;
    } else {
      ResetRapidStraight();
    }
  }
  // Down still held re-arms at once, so Forward has to be pushed again.
  if (StandingOrWalking() && !rapidStraightArmed && Held(INPUT_DOWN)) {
    ResetRapidStraight();
    rapidStraightArmed = true;
  }
  if (rapidStraightArmed && !rapidStraightReady && Pushed(ForwardKey())) rapidStraightReady = true;
  if (rapidStraightReady && Pushed(INPUT_B)) {
    StartSpecial(YELLOW_RAPID_STRAIGHT);
    frame = 0;
  }
}

void YellowFighter::DoRapidStraight() {
  // The computer lets go of B with even odds each call.
  if (cpuRapidStraight && Random(2) == 0) keys[INPUT_B] = KEY_RELEASE;
  if (phase == 0) {
    // The wind-up lasts until B is let go; a B that never was held never is.
    ++tick;
    frame = 0;
    if (keys[INPUT_B] == KEY_RELEASE) {
      phase = 1;
      frame = 1;
      tick = 0;
    }
    return;
  }
  ++tick;
  if (frame != 1 && tick <= RAPID_STRAIGHT_STEP_FRAMES - 1) return;
  switch (phase) {
    case 1:
      phase = 2;
      frame = 2;
      boxes.AddAttached(&boxStraight);
      break;
    case 2:
      phase = 3;
      frame = 3;
      boxes.Remove(boxStraight);
      break;
    case 3:
      phase = 0;
      frame = 0;
      state = STATE_STAND;
      ResetRapidStraight();
      break;
    default:
      break;
  }
  tick = 0;
}

// Double: Down, Back, B within the lunge-shaped window; Forward clears it.

void YellowFighter::ResetDouble() {
  doubleArmed = false;
  doubleReady = false;
  doubleWindow = 0;
}

void YellowFighter::DetectDouble() {
  const LungeCommandKeys command = {{DOUBLE_CANCEL[0], DOUBLE_CANCEL[1], DOUBLE_CANCEL[2]},
                                    ForwardKey(), BackKey(), INPUT_B};
  if (DetectLungeCommand(*this, doubleArmed, doubleReady, doubleWindow, command,
                         [this] { ResetDouble(); })) {
    StartSpecial(YELLOW_DOUBLE);
    frame = 0;
  }
}

void YellowFighter::DoDouble() {
  if (!StepEnds(DOUBLE_STEP_FRAMES)) return;
  switch (phase) {
    case 1: frame = 0; break;
    case 2: frame = 1; break;
    case 3:
      frame = 2;
      boxes.AddAttached(&boxDouble);
      break;
    case 4:
      frame = 1;
      boxes.Remove(boxDouble);
      break;
    case 5: frame = 0; break;
    case 6:
      state = STATE_STAND;
      phase = 0;
      ResetDouble();
      break;
    default: break;
  }
}

// Turn: Back held more than 20 frames, then Forward soon after Back is let go, then B
// at any time; the longer B is held, the longer the run.

void YellowFighter::ResetTurn() {
  cpuTurn = false;
  turnArmed = false;
  turnCharged = false;
  turnReady = false;
  turnWindow = 0;
  turnHoldFrames = 0;
  turnSpeed = isPlayer1 ? TURN_RUN_SPEED : -TURN_RUN_SPEED;
}

void YellowFighter::DetectTurn() {
  // A pause in the hold starts the count again.
  if (state == STATE_STAND && turnHoldFrames != 0) turnHoldFrames = 0;
  const int backKey = BackKey();
  const int turnLast = isPlayer1 ? TURN_WINDOW_P1 : TURN_WINDOW_P2;
  if (!turnReady && turnCharged && keys[backKey] == KEY_OFF && WindowRunsOut(turnWindow, turnLast)) {
    ResetTurn();
  }
  if (turnCharged && Pushed(backKey)) ResetTurn();
  if (!turnArmed && Held(backKey) && StandingOrWalking()) {
    ResetTurn();
    turnArmed = true;
  }
  if (turnArmed && !turnCharged && Held(backKey)) {
    ++turnHoldFrames;
    if (turnHoldFrames > TURN_CHARGE_FRAMES) turnCharged = true;
  }
  if (turnCharged && !turnReady && Pushed(ForwardKey())) turnReady = true;
  if (turnReady && Pushed(INPUT_B)) {
    StartSpecial(YELLOW_TURN);
    frame = 1;
  }
}

void YellowFighter::DoTurn() {
  // The computer lets go of B with one chance in three each call.
  if (cpuTurn && Random(3) == 0) keys[INPUT_B] = KEY_RELEASE;
  if (phase == 0) {
    ++tick;
    if (keys[INPUT_B] == KEY_RELEASE) {
      phase = 1;
      frame = 1;
      vx = turnSpeed;
      tick = 0;
    } else if (tick > TURN_WINDUP_PERIOD - 1) {
      ++turnHoldFrames;
      tick = 0;
      frame = 0;
    }
    return;
  }
  ++tick;
  // The run on frame 1 lasts one frame per wind-up period; touching the opponent's
  // body ends it sooner.
  const bool stepEnds = frame == 1 ? tick > turnHoldFrames || hitCode == HIT_BODY
                                   : tick > TURN_STEP_FRAMES - 1;
  if (!stepEnds) return;
  tick = 0;
  ++phase;
  switch (phase) {
    case 2: frame = 2; break;
    case 3:
      frame = 3;
      boxes.AddAttached(&boxTurn);
      break;
    case 4:
      boxes.Remove(boxTurn);
      frame = 2;
      break;
    case 5:
      // Standing with the run's speed and picture 2 left over.
      phase = 0;
      state = STATE_STAND;
      ResetCommands();
      break;
    default: break;
  }
}

// Moudash: Forward held and C pushed; the upper body is guarded while it runs.

void YellowFighter::DetectMoudash() {
  if (StandingOrWalking() && Held(ForwardKey()) && Pushed(INPUT_C)) StartMoudash();
}

void YellowFighter::DoMoudash() {
  // Each attack the guard stopped brakes the dash toward standing still.
  if (counterWindow) {
    counterWindow = false;
    vx = isPlayer1 ? std::max(vx - MOUDASH_BRAKE, 0.0) : std::min(vx + MOUDASH_BRAKE, 0.0);
  }
  if (!StepEnds(MOUDASH_STEP_FRAMES)) return;
  if (phase == 1) {
    frame = 1;
  } else if (phase == 2) {
    state = STATE_STAND;
    RestartAnimation();
    boxes.AddAttached(&boxUpperBody);
    boxes.Remove(boxUpperGuard);
  }
}

// Kyouda, the super: Down, Down (in a later frame), B within the window of the first
// Down; Left, Right, Up, A or C clear it.

void YellowFighter::ResetKyouda() {
  kyoudaArmed = false;
  kyoudaReady = false;
  kyoudaWindow = 0;
}

void YellowFighter::DetectKyouda() {
  if (Pushed(INPUT_LEFT) || Pushed(INPUT_RIGHT) || Pushed(INPUT_UP) || Pushed(INPUT_A) ||
      Pushed(INPUT_C)) {
    ResetKyouda();
  }
  // The push that arms the command is not also its second Down.
  const bool armedEarlier = kyoudaArmed;
  if (!kyoudaArmed && StandingOrWalking() && Pushed(INPUT_DOWN)) kyoudaArmed = true;
  if (kyoudaArmed && WindowRunsOut(kyoudaWindow, KYOUDA_WINDOW)) ResetKyouda();
  if (armedEarlier && kyoudaArmed && Pushed(INPUT_DOWN)) kyoudaReady = true;
  if (kyoudaReady && Pushed(INPUT_B)) {
    g_sound.Play(SOUND_SUPER);
    PayForKyouda();
    StartSpecial(YELLOW_KYOUDA);
    frame = 0;
  }
}

void YellowFighter::DoKyouda() {
  if (!StepEnds(KYOUDA_STEP_FRAMES)) return;
  const double forward = ForwardSign();
  switch (phase) {
    case 1: case 2: case 3: case 4: case 5: case 6: case 7:
      frame = phase - 1;  // the flurry's first seven pictures
      break;
    case 8: frame = 1; break;
    case 9: frame = 2; break;
    case 10:
      // The dash, its upper body out of reach.
      frame = 9;
      vx = KYOUDA_DASH_SPEED * forward;
      boxes.Remove(boxUpperBody);
      break;
    case 11: frame = 7; break;
    case 12:
      frame = 8;
      boxes.AddAttached(&boxKyouda);
      break;
    case 13:
      vx = 0.0;
      frame = 7;
      boxes.AddAttached(&boxUpperBody);
      boxes.Remove(boxKyouda);
      break;
    case 14:
      state = STATE_STAND;
      RestartAnimation();
      ResetKyouda();
      StopAfterImages();
      break;
    default: break;
  }
}
