/*
 * Builds the blue boxer and runs its lunge, rapid jab, jyo, yoga and power-up. Each command has a
 * Reset that clears its input progress, a Detect that RunDetectors calls to step it from armed to
 * ready to a start, and a Do that runs the move in STATE_SPECIAL, walking phase with StepEnded and
 * swapping boxes on and off the list. CpuSpecials reaches the same starts for the computer.
 */
#include "fighters/blue_fighter.h"

#include "audio/sound_player.h"
#include "fighter/hit_effects.h"
#include "fighters/commands.h"
#include "input/joystick.h"
#include "shell/random.h"

// Base speed level -1 gives a round walk speed 4 and dash speed 10 (3 and 9 minus the level);
// EndPowerUp and StartPowerUp replace these with levels -2 and -3.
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

// The move of each STATE_SPECIAL sub-state.
const MoveFn<BlueFighter> BlueFighter::kMoves[SPECIAL_MOVE_COUNT] = {
    &BlueFighter::DoLunge,
    &BlueFighter::DoRapidJab,
    &BlueFighter::DoJyo,
    nullptr,  // no move has this sub-state
    &BlueFighter::DoYoga,
};

BlueFighter::BlueFighter(bool isPlayer1, bool isComputer) {
  BuildCommon(isPlayer1, isComputer, kConstants);
  poweredUp = false;
  FinishConstruction(*this);
}

FIGHTER_SHARED_MEMBERS(BlueFighter)

void BlueFighter::Update(const OpponentView* view) {
  // StepTint reads counterWindow before StepCounterWindow may close it, and StepBoxes follows Move
  // so the boxes stand where the fighter now is.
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

namespace {

// Speed levels while powered up and outside a power-up; the walk and dash speeds follow.
constexpr int POWERED_LEVEL = -3;
constexpr int PLAIN_LEVEL = -2;
constexpr int POWER_UP_FRAMES = 200;
// Detector calls a command window lasts (the lunge's is the shared lunge-shaped one).
constexpr int RAPID_JAB_WINDOW = 5;
constexpr int DOWN_DOWN_WINDOW = 20;  // jyo, yoga and power-up
constexpr int RAPID_JABS = 4;
constexpr int RAPID_JAB_LAST_FRAME = 40;
constexpr int JYO_HOLD_TICKS = 40;
constexpr double JYO_JUMP_BACK = 100.0;  // pixels, in one frame


}  // namespace

void BlueFighter::ResetCommands() {
  if (!poweredUp) EndPowerUp();
  ResetYoga();
  ResetJyo();
  ResetRapidJab();
  ResetLunge();
}

void BlueFighter::RunDetectors() {
  if (stock > 0) DetectPowerUp();
  DetectYoga();
  DetectJyo();
  DetectRapidJab();
  DetectLunge();
}

void BlueFighter::SelectSpecialFrame() {
  platform::Texture** const* group = nullptr;
  switch (substate) {
    case BLUE_LUNGE:
      // Before phase 3 neither flag is set, so the lunge shows the ducking pictures; after it,
      // high uses the upper-cut pictures and low the low straight ones.
      group = lungeHigh ? framesUpper : lungeLow ? framesSitastraight : framesDucking;
      break;
    case BLUE_RAPID_JAB: group = framesUejab; break;
    case BLUE_JYO:
      switch (jyoStage) {
        case JYO_ENTER:
        case JYO_HOLD:
        case JYO_LEAVE: group = framesSpecialB; break;
        case JYO_STEP_BACK: group = framesSpecialA; break;
        case JYO_COUNTER: group = framesUestraight; break;
        default: break;
      }
      break;
    case BLUE_YOGA: group = framesSpecialA; break;
    default: break;
  }
  // A sub-state without a group keeps the picture chosen last.
  if (group != nullptr) currentFrame = group[frame];
}

void BlueFighter::CpuSpecials(const OpponentView* view) {
  if (!CpuMayChooseSpecial()) return;
  const int d = CpuDistance(view);
  // A draw is made only when its distance test passes, and the first success returns. At d exactly
  // 60 neither yoga can start, and the rapid jab at d below 30 needs the backward yoga's draw to
  // fail first.
  if (d > 60 && Random(4) == 0) {
    StartYoga(ForwardSign());
    return;
  }
  if (d < 60 && Random(4) == 0) {
    StartYoga(-ForwardSign());
    return;
  }
  if (d < 30 && Random(4) == 0) {
    StartRapidJab();
    return;
  }
  // The draw comes before the look at the opponent, so it is made whatever that shows.
  if (d < 40 && Random(3) == 0 &&
      (*view->state == STATE_WALK || *view->state == STATE_JAB) && *view->substate == 0) {
    StartJyo();
    return;
  }
  if (stock > 0 && d > 50 && Random(6) == 0) StartPowerUp();
}

void BlueFighter::StepPowerUpTimer() {
  if (!poweredUp) return;
  ++powerUpFrames;
  // The count is raised before the test, so a power-up runs 201 timer steps.
  if (powerUpFrames > POWER_UP_FRAMES) EndPowerUp();
}

void BlueFighter::EndPowerUp() {
  poweredUp = false;
  powerUpArmed = false;
  powerUpReady = false;
  powerUpWindow = 0;
  powerUpFrames = 0;
  speedLevel = PLAIN_LEVEL;
  // Half the level is used here: level -2 gives walk 2 + 1 = 3 and dash 8 + 1 = 9.
  walkSpeed = 2 - speedLevel / 2;
  dashSpeed = 8 - speedLevel / 2;
  StopAfterImages();
}

void BlueFighter::StartPowerUp() {
  --stock;
  g_effects.StartDim(static_cast<int>(x + width / 2), static_cast<int>(y + height / 2));
  // Outside a power-up this ends the old state at level -2 first; a running one goes on.
  ResetCommands();
  poweredUp = true;
  StartAfterImages();
  speedLevel = POWERED_LEVEL;
  // The whole level is used here, unlike EndPowerUp: level -3 gives walk 5 and dash 11.
  walkSpeed = 2 - speedLevel;
  dashSpeed = 8 - speedLevel;
}

void BlueFighter::DetectPowerUp() {
  // While powered up nothing below fires: arming needs !poweredUp, and starting the power-up left
  // these flags clear.
  if (powerUpArmed && WindowRunsOut(powerUpWindow, DOWN_DOWN_WINDOW)) EndPowerUp();
  if (!poweredUp && !powerUpArmed && Pushed(INPUT_DOWN)) {
    EndPowerUp();
    powerUpArmed = true;
  } else if (powerUpArmed && Pushed(INPUT_DOWN)) {
    powerUpReady = true;
  } else if (powerUpReady && Pushed(INPUT_C)) {
    g_sound.Play(SOUND_SUPER);
    StartPowerUp();
  }
}

void BlueFighter::ResetYoga() {
  yogaArmed = false;
  yogaReady = false;
  yogaWindow = 0;
}

void BlueFighter::StartYoga(double sign) {
  EnterSpecial(BLUE_YOGA);
  ResetCommands();
  // The dash speed as ResetCommands has just left it.
  vx = sign * dashSpeed;
}

void BlueFighter::DetectYoga() {
  // The steps are not an else chain, so Down, a direction and C pushed in one call start the yoga
  // at once. The sign is the screen direction, right giving +1, not the facing.
  if (yogaArmed && WindowRunsOut(yogaWindow, DOWN_DOWN_WINDOW)) ResetYoga();
  if (!yogaArmed && Pushed(INPUT_DOWN)) yogaArmed = true;
  if (yogaArmed && !yogaReady) {
    // Left and right pushed in one frame choose right.
    if (Pushed(INPUT_LEFT)) {
      yogaReady = true;
      yogaRight = false;
    }
    if (Pushed(INPUT_RIGHT)) {
      yogaReady = true;
      yogaRight = true;
    }
  }
  if (yogaReady && Pushed(INPUT_C)) StartYoga(yogaRight ? 1.0 : -1.0);
}

void BlueFighter::DoYoga() {
  if (hitCode == HIT_BODY) vx = 0.0;
  ++tick;
  // With tick raised first, StepEnded(2) ends a step every second call, so phase k comes on call
  // 2k.
  if (!StepEnded(2)) return;
  switch (phase) {
    case 1:
      // From phase 1 to 5 the body boxes are swapped for the guard boxes, so an armed box that
      // touches them is stopped as a guard.
      boxes.Remove(boxUpperBody);
      boxes.Remove(boxLowerBody);
      boxes.AddAttached(&boxUpperGuard);
      boxes.AddAttached(&boxLowerGuard);
      frame = 1;
      break;
    case 2:
      vx *= 2.0;
      frame = 2;
      break;
    case 3: vx /= 2.0; break;
    case 4: frame = 1; break;
    case 5:
      boxes.AddAttached(&boxUpperBody);
      boxes.AddAttached(&boxLowerBody);
      boxes.Remove(boxUpperGuard);
      boxes.Remove(boxLowerGuard);
      frame = 0;
      break;
    case 6:
      // Still sliding at the dash speed; standing runs it down.
      state = STATE_STAND;
      RestartAnimation();
      break;
    default: break;
  }
}

void BlueFighter::ResetJyo() {
  jyoArmed = false;
  jyoReady = false;
  jyoWindow = 0;
  jyoStage = JYO_ENTER;
}

void BlueFighter::StartJyo() {
  EnterSpecial(BLUE_JYO);
  vx = 0.0;
  // ResetCommands also puts the stage back to JYO_ENTER, where DoJyo starts.
  ResetCommands();
}

void BlueFighter::DetectJyo() {
  if (jyoArmed && WindowRunsOut(jyoWindow, DOWN_DOWN_WINDOW)) ResetJyo();
  // One step a call: B in the frame of the second Down does not complete.
  if (!jyoArmed && Pushed(INPUT_DOWN)) {
    jyoArmed = true;
  } else if (jyoArmed && Pushed(INPUT_DOWN)) {
    jyoReady = true;
  } else if (jyoReady && Pushed(INPUT_B)) {
    StartJyo();
  }
}

void BlueFighter::DoJyo() {
  ++tick;
  switch (jyoStage) {
    case JYO_ENTER:
      // Frames 0 and 1 are each held until tick passes 5, 6 calls each; then the upper body box is
      // swapped for the stance guard.
      if (tick > 5) {
        tick = 0;
        ++frame;
        if (frame > 1) {
          jyoStage = JYO_HOLD;
          frame = 1;
          boxes.Remove(boxUpperBody);
          boxes.AddAttached(&boxJyoGuard);
        }
      }
      break;
    case JYO_HOLD:
      // The hit test opens the counter window when the stance stops an attack.
      if (counterWindow) {
        jyoStage = JYO_STEP_BACK;
        RestartAnimation();
        // Through the step back the fighter carries neither body box; phase 6 adds both back.
        boxes.Remove(boxJyoGuard);
        boxes.Remove(boxLowerBody);
        counterWindow = false;
      }
      if (tick > JYO_HOLD_TICKS) {
        jyoStage = JYO_LEAVE;
        tick = 0;
        phase = 0;
        frame = 1;
        boxes.AddAttached(&boxUpperBody);
        boxes.Remove(boxJyoGuard);
      }
      break;
    case JYO_STEP_BACK:
      if (!StepEnded(2)) break;
      switch (phase) {
        case 1: frame = 1; break;
        case 2: frame = 2; break;
        case 3:
          // The next update's StepClamp pulls x back inside the screen if this jump leaves it.
          x -= ForwardSign() * JYO_JUMP_BACK;
          frame = 2;
          break;
        case 4: frame = 1; break;
        case 5: frame = 0; break;
        case 6:
          jyoStage = JYO_COUNTER;
          phase = 0;
          boxes.AddAttached(&boxStraight);
          frame = 2;
          // Three times the dash speed: 27 at the plain dash speed of 9.
          vx = 3.0 * dashSpeed * ForwardSign();
          boxes.AddAttached(&boxUpperBody);
          boxes.AddAttached(&boxLowerBody);
          break;
        default: break;
      }
      break;
    case JYO_COUNTER:
      if (hitCode == HIT_BODY) vx = 0.0;
      // Six calls a step: the straight box added at phase 6 above is taken in after 18 calls, and
      // the move ends 6 calls later.
      if (!StepEnded(6)) break;
      if (phase == 3) {
        boxes.Remove(boxStraight);
        frame = 3;
      } else if (phase == 4) {
        // Ends with whatever speed is left; standing runs it down.
        ResetCommands();
        RestartAnimation();
        state = STATE_STAND;
      }
      break;
    case JYO_LEAVE:
      if (tick > 5) {
        --frame;
        tick = 0;
      }
      if (frame < 0) {
        ResetCommands();
        RestartAnimation();
        state = STATE_STAND;
      }
      break;
    default: break;
  }
}

void BlueFighter::ResetRapidJab() {
  rapidJabArmed = false;
  rapidJabReady = false;
  rapidJabLatch = false;
  rapidJabWindow = 0;
  rapidJabCount = 0;
  rapidJabFrames = 0;
}

void BlueFighter::StartRapidJab() {
  EnterSpecial(BLUE_RAPID_JAB);
  vx = 0.0;
  ResetRapidJab();
}

void BlueFighter::DetectRapidJab() {
  // Until the latch is set, an armed detector whose window runs out starts over.
  if (rapidJabArmed && !rapidJabLatch && WindowRunsOut(rapidJabWindow, RAPID_JAB_WINDOW)) {
    ResetRapidJab();
  }
  if (rapidJabReady) {
    rapidJabLatch = true;
    // Forward held clears the window each call below, so ready lasts until Forward has been let go
    // long enough for the window to run out.
    if (WindowRunsOut(rapidJabWindow, RAPID_JAB_WINDOW)) ResetRapidJab();
  }
  // While Down stays held the detector re-arms as soon as its window runs out.
  if (!rapidJabArmed && Held(INPUT_DOWN) && StandingOrWalking()) {
    ResetRapidJab();
    rapidJabArmed = true;
  }
  // Down and Forward held in one call arm and ready at once, and A pushed in that call then starts
  // the jab.
  if (rapidJabArmed && Held(ForwardKey())) {
    rapidJabWindow = 0;
    rapidJabReady = true;
  }
  if (rapidJabReady && Pushed(INPUT_A)) StartRapidJab();
}

void BlueFighter::DoRapidJab() {
  // Each jab is three steps of 2 calls: frame 0, then the jab box out for 2 calls, then it is
  // taken in and phase returns to 0; the fourth jab ends on call 24.
  if (rapidJabCount < RAPID_JABS) {
    ++tick;
    if (StepEnded(2)) {
      switch (phase) {
        case 1: frame = 0; break;
        case 2:
          frame = 1;
          boxes.AddAttached(&boxJab);
          break;
        case 3:
          frame = 0;
          boxes.Remove(boxJab);
          ++rapidJabCount;
          phase = 0;
          break;
        default: break;
      }
    }
  }
  ++rapidJabFrames;
  // The move lasts 41 calls whatever the jab count, holding frame 0 after the fourth jab.
  if (rapidJabFrames > RAPID_JAB_LAST_FRAME) {
    state = STATE_STAND;
    ResetCommands();
  }
}

void BlueFighter::ResetLunge() {
  lungeArmed = false;
  lungeReady = false;
  lungeHigh = false;
  lungeLow = false;
  // Dash 9 gives 6 and dash 11 gives 7; the sign follows the side, not the facing, so player 2
  // gets the negative.
  lungeWindow = 0;
  // Two thirds of the dash speed, truncated toward zero, forward.
  lungeSpeed = static_cast<int>(2 * dashSpeed / 3) * (isPlayer1 ? 1 : -1);
}

void BlueFighter::DetectLunge() {
  const LungeCommandKeys command{.cancel = {INPUT_UP, INPUT_A, INPUT_C},
                                 .cancelDirection = BackKey(),
                                 .direction = ForwardKey(),
                                 .button = INPUT_B};
  if (!DetectLungeCommand(*this, lungeArmed, lungeReady, lungeWindow, command,
                          [this] { ResetLunge(); })) {
    return;
  }
  EnterSpecial(BLUE_LUNGE);
  // The speed from the dash speed of this moment.
  ResetLunge();
  boxes.Remove(boxUpperBody);
  vx = lungeSpeed;
}

void BlueFighter::DoLunge() {
  ++tick;
  // The body touched the opponent in the last hit test.
  if (hitCode == HIT_BODY) vx = 0.0;
  // Four calls a step: phase k comes on call 4k, and the fighter stands on call 32.
  if (!StepEnded(4)) return;
  switch (phase) {
    case 1: frame = 0; break;
    case 2: frame = 1; break;
    case 3:
      frame = 0;
      boxes.AddAttached(&boxUpperBody);
      // Down held at phase 3 picks the low lunge; the choice holds until ResetCommands clears it
      // at the end.
      if (Held(INPUT_DOWN)) {
        lungeLow = true;
      } else {
        lungeHigh = true;
      }
      break;
    case 4: frame = 1; break;
    case 5:
      frame = 2;
      // The rush stops as the blow comes out; the chosen box is out for one step of 4 calls.
      vx = 0.0;
      boxes.AddAttached(lungeHigh ? &boxLunge : &boxLowLunge);
      break;
    case 6:
      frame = 3;
      boxes.Remove(boxLunge);
      boxes.Remove(boxLowLunge);
      break;
    case 7: frame = 0; break;
    case 8:
      state = STATE_STAND;
      phase = 0;
      tick = 0;
      ResetCommands();
      break;
    default: break;
  }
}
