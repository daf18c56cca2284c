// The pieces of a boxer class's construction, round reset, update, frame choice and
// drawing that all five classes share. Each class calls them in its own order.
#include <algorithm>

#include "fighter/fighter.h"
#include "fighter/round_flags.h"
#include "graphics/graphics.h"
#include "input/joystick.h"

namespace {

constexpr int CELL_PIXELS = 64;
// A frame is drawn grey while the fighter's counter window is open.
constexpr unsigned char COUNTER_GREY = 192;
constexpr int COUNTER_WINDOW_LAST = 10;
// Where the stock icons stand: the first one, and the step toward the middle.
constexpr float ICON_P1_X = 145.0f;
constexpr float ICON_P2_X = 431.0f;
constexpr float ICON_Y = 23.0f;
constexpr float ICON_STEP = 52.0f;

struct CommonBox {
  AttackBox Fighter::*box;
  BoxGeometry geometry;
};

// The common boxes. Player 1's lower body and guard sit 3 pixels further forward
// than a mirror image, its upper cut 2 pixels further back.
constexpr CommonBox COMMON_BOXES[] = {
    {&Fighter::boxUpperBody, {HIT_BODY, 0, 35, 70, 70, 80, 106}},
    {&Fighter::boxLowerBody, {HIT_BODY, 0, 135, 80, 85, 85, 94}},
    {&Fighter::boxUpperGuard, {HIT_GUARD, 0, 35, 70, 70, 80, 106}},
    {&Fighter::boxLowerGuard, {HIT_GUARD, 0, 135, 80, 85, 85, 94}},
    {&Fighter::boxJab, {HIT_LIGHT, 5, 88, 47, 41, 9, 200}},
    {&Fighter::boxLowJab, {HIT_LIGHT, 5, 118, 45, 40, 8, 203}},
    {&Fighter::boxStraight, {HIT_HEAVY, 12, 79, 51, 45, 24, 181}},
    {&Fighter::boxLowStraight, {HIT_HEAVY, 12, 119, 38, 42, 25, 193}},
    {&Fighter::boxUpper, {HIT_HEAVY, 14, 44, 47, 44, 21, 186}},
};

}  // namespace

void BoxGeometry::Apply(AttackBox& box, bool isPlayer1) const {
  box.hitCode = hitCode;
  // Body and guard boxes deal nothing; the hit test never reads their damage.
  if (hitCode != HIT_BODY && hitCode != HIT_GUARD) box.damage = damage;
  box.offsetY = offsetY;
  box.width = width;
  box.height = height;
  box.offsetX = isPlayer1 ? offsetX1 : offsetX2;
}

void Fighter::RestartAnimation() {
  frame = 0;
  tick = 0;
  phase = 0;
}

bool Fighter::StepEnded(int frames) {
  if (tick <= frames - 1) return false;
  tick = 0;
  ++phase;
  return true;
}

void Fighter::EnterSpecial(int move) {
  state = STATE_SPECIAL;
  substate = move;
  RestartAnimation();
}

void Fighter::BuildCommon(bool player1, bool computer, const ClassConstants& constants) {
  g_knockout = false;
  roundsLost = 0;
  down = false;
  width = 256;
  height = 256;
  startY = 224;
  startX = player1 ? 0 : SCREEN_WIDTH - width;
  rotationCentre = player1 ? platform::Vec2{-110.0f, 136.0f}
                           : platform::Vec2{static_cast<float>(constants.rotationCentreX2), 136.0f};
  phase = frame = tick = substate = 0;
  state = STATE_STAND;
  isPlayer1 = player1;
  isComputer = computer;
  facing = true;
  std::fill(std::begin(tint), std::end(tint), 255);
  angleDeg = 0;
  angle = AngleRadians();
  tapFrames = 0;
  hp = 100;
  baseSpeedLevel = constants.baseSpeedLevel;
  boxes.attackBonus = constants.attackBonus;
  defence = constants.defence;
  knockbackLight = 8.0;
  knockbackHeavy = 8.0;
  tapForward = false;
  tapBack = false;
  keys = g_input.keys[player1 ? 0 : 1];
  scaling = player1 ? platform::Vec2{-1.0f, 1.0f} : platform::Vec2{1.0f, 1.0f};
  sprite = &g_graphics.sprite;
}

void Fighter::ResetRoundCommon(const ClassConstants& constants) {
  speedLevel = baseSpeedLevel;
  walkSpeed = 3 - speedLevel;
  dashSpeed = 9 - speedLevel;
  hp = 100;
  x = startX;
  y = startY;
  vx = 0.0;
  vy = 0.0;
  phase = tick = frame = 0;
  state = STATE_STAND;
  substate = 0;
  afterImagesOn = false;
  if (!constants.keepsTrailOverRounds) afterImages.clear();
  angleDeg = 0;
  angle = AngleRadians();
  // The list may still point into the fighter this one was copied from; from here on
  // it holds this fighter's own body boxes and no projectile.
  ListBodyBoxes();
  aiTick = 0;
}

void Fighter::SetupCommonBoxes() {
  for (const CommonBox& row : COMMON_BOXES) row.geometry.Apply(this->*row.box, isPlayer1);
}

void Fighter::StepClamp() {
  // A knocked-out fighter may fly off the screen.
  if (state == STATE_DAMAGE && substate == DAMAGE_KNOCKOUT) return;
  if (x < 0.0) {
    x = 0.0;
    vx = 0.0;
  } else if (x + width > SCREEN_WIDTH) {
    x = SCREEN_WIDTH - width;
    vx = 0.0;
  }
}

void Fighter::StepCells() {
  advanceCells = static_cast<int>(isPlayer1 ? (x + width) / CELL_PIXELS
                                            : (SCREEN_WIDTH - x) / CELL_PIXELS);
}

void Fighter::StepBoxes() { boxes.UpdateWithOwner(x, y); }

void Fighter::StepTint() {
  const unsigned char level = counterWindow ? COUNTER_GREY : 255;
  tint[0] = tint[1] = tint[2] = level;
}

void Fighter::StepCounterWindow() {
  if (!counterWindow) return;
  ++counterFrames;
  if (counterFrames > COUNTER_WINDOW_LAST) counterWindow = false;
}

void Fighter::RunCommonHandler() {
  switch (state) {
    case STATE_STAND: UpdateStand(); break;
    case STATE_WALK: UpdateWalk(); break;
    case STATE_DASH: UpdateDash(); break;
    case STATE_GUARD: UpdateGuard(); break;
    case STATE_JAB: UpdateJab(); break;
    case STATE_STRAIGHT: UpdateStraight(); break;
    case STATE_DAMAGE: UpdateDamage(); break;
    case STATE_COUNTER: UpdateCounter(); break;
    default: break;
  }
}

void Fighter::SelectCommonFrame() {
  platform::Texture** const* group = nullptr;
  switch (state) {
    case STATE_STAND: group = framesStand; break;
    case STATE_WALK: group = framesWalk; break;
    case STATE_DASH: group = substate == 0 ? framesDash : framesBackdash; break;
    case STATE_GUARD: group = substate == 0 ? framesDucking : framesSuwe; break;
    case STATE_JAB: group = substate == 0 ? framesUejab : framesSitajab; break;
    case STATE_STRAIGHT: group = substate == 0 ? framesUestraight : framesSitastraight; break;
    case STATE_DAMAGE:
      switch (substate) {
        case DAMAGE_LIGHT:
        case DAMAGE_HEAVY: group = framesDamage; break;
        case DAMAGE_KNOCKOUT: group = framesDown; break;
        case DAMAGE_DIZZY: group = phase <= 2 ? framesDamage : framesPiyo; break;
        default: break;
      }
      break;
    case STATE_COUNTER: group = substate == 0 ? framesUpper : framesUestraight; break;
    default: break;
  }
  // A state without a group keeps the picture chosen last.
  if (group != nullptr) currentFrame = group[frame];
}

void Fighter::DrawFrame() {
  const std::uint32_t colour = platform::Argb(tint[3], tint[0], tint[1], tint[2]);
  if (facing == isPlayer1) {
    drawPos.x = static_cast<float>(x + width);
    scaling.x = -1.0f;
    (*sprite)->Draw(*currentFrame, nullptr, &scaling, &rotationCentre,
                    static_cast<float>(angle), &drawPos, colour);
  } else {
    scaling.x = 1.0f;
    drawPos.x = static_cast<float>(x);
    (*sprite)->Draw(*currentFrame, nullptr, nullptr, &rotationCentre,
                    static_cast<float>(angle), &drawPos, colour);
  }
}

void Fighter::DrawStockIcons() {
  const std::uint32_t colour = platform::Argb(tint[3], tint[0], tint[1], tint[2]);
  for (int i = 0; i < stock; ++i) {
    iconPos.x = isPlayer1 ? ICON_P1_X + ICON_STEP * i : ICON_P2_X - ICON_STEP * i;
    iconPos.y = ICON_Y;
    (*sprite)->Draw(*stockIcon, nullptr, nullptr, nullptr, 0.0f, &iconPos, colour);
  }
}

void Fighter::SwapBox(AttackBox& out, AttackBox& in) {
  boxes.Remove(out);
  boxes.AddAttached(&in);
}

void Fighter::ListBodyBoxes() {
  boxes.Clear();
  // A rocket hand cleared off the list no longer flies; a hit without damage leaves
  // the flag to this clearing.
  boxes.projectileActive = false;
  boxes.AddAttached(&boxUpperBody);
  boxes.AddAttached(&boxLowerBody);
}

int Fighter::CpuDistance(const OpponentView* view) const {
  const double p1x = isPlayer1 ? x : *view->x;
  const double p2x = isPlayer1 ? *view->x : x;
  return static_cast<int>((p2x + 68) - (p1x + 190));
}

bool Fighter::CpuMayChooseSpecial() const {
  return (state == STATE_STAND || state == STATE_WALK) && !aiActed && aiDecided;
}
