// The common base of the five boxer classes: everything the fight needs to know about
// one boxer, the handlers of the moves all boxers share, the hit test and the
// after-image trail. The classes add their own members behind these and call the base
// operations from their Update, Draw and ResetRound.
#pragma once

#include <vector>

#include "fighter/after_image.h"
#include "fighter/attack_box.h"
#include "input/joystick.h"
#include "platform/render.h"

enum FighterState {
  STATE_STAND = 0,
  STATE_WALK = 1,
  STATE_DASH = 2,
  STATE_GUARD = 3,
  STATE_JAB = 4,
  STATE_STRAIGHT = 5,
  STATE_DAMAGE = 6,
  STATE_SPECIAL = 7,
  STATE_COUNTER = 8,
};

// The sub-state of STATE_DAMAGE.
enum DamageKind {
  DAMAGE_LIGHT = 0,
  DAMAGE_HEAVY = 1,
  DAMAGE_KNOCKOUT = 2,
  DAMAGE_DIZZY = 3,
};

// What a box does to a fighter it touches, and what a fighter received.
enum HitCode {
  HIT_LIGHT = 0,
  HIT_HEAVY = 1,
  HIT_BODY = 2,
  HIT_GUARD = 3,
  HIT_NONE = 4,
  HIT_KNOCKOUT = 5,
  HIT_DIZZY = 6,
  HIT_MEAT = 7,
};

// A colour with components 0..255 held as floats, as the guard spark keeps it.
struct FloatColour {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 0.0f;
};

// What a computer opponent may read of the other fighter.
struct OpponentView {
  const double* x = nullptr;
  const int* state = nullptr;
  const int* substate = nullptr;
};

// The numbers that make one boxer class differ from another at construction and
// round reset.
struct ClassConstants {
  int rotationCentreX2 = 0;  // player 2's rotation centre x; player 1's is always -110
  int baseSpeedLevel = 0;
  int attackBonus = 0;
  int defence = 0;
  FloatColour sparkColour;   // alpha 255
  bool computerRunsDetectors = false;  // command detectors also run for a computer player
  bool keepsTrailOverRounds = false;   // the after-image trail drains into the next round
};

// One row of a box table: geometry, code and damage of one box, with the offset x of
// each side (player 1 is drawn mirrored, and its offsets are not always exact mirrors).
struct BoxGeometry {
  int hitCode = 0;
  int damage = 0;  // written only into boxes that deal damage
  double offsetY = 0.0;
  double width = 0.0;
  double height = 0.0;
  double offsetX2 = 0.0;
  double offsetX1 = 0.0;

  void Apply(AttackBox& box, bool isPlayer1) const;
};

// The odds of the computer opponent's basic steps: each is n of a draw Random(n) that
// acts when it gives 0. A guard of 0 means the class never guards on its own.
struct CpuOdds {
  int retroGuard = 0;
  int counter = 0;
  int guard = 0;
  int attack = 0;
  int jabOrStraight = 0;
};

class Fighter {
 public:
  // Every member starts defined; the class constructor and the round reset set the
  // values that matter before anything reads them.
  int state = STATE_STAND;
  platform::Texture** framesStand[3] = {};
  AttackBoxList boxes;
  int hp = 0;
  int substate = 0;
  int roundsLost = 0;
  bool down = false;
  int advanceCells = 0;  // 64-pixel cells from the own starting edge
  int width = 0;
  int height = 0;
  double x = 0.0;  // top-left corner of the 256x256 frame
  double y = 0.0;
  double vx = 0.0;
  double vy = 0.0;
  int stock = 0;  // meat stock 0..2
  const bool* carMoving = nullptr;
  int speedLevel = 0;  // an attack step lasts speedLevel + 6 frames
  bool aiDecided = false;
  bool aiActed = false;
  int hitX = 0;  // centre of the box that last touched this fighter
  int hitY = 0;
  bool hitLowerBody = false;
  int aiTick = 0;
  bool isComputer = false;
  int baseSpeedLevel = 0;
  int startX = 0;
  int startY = 0;
  int counterFrames = 0;
  bool isPlayer1 = false;
  bool facing = false;  // a frame is drawn mirrored when this equals isPlayer1
  bool tapForward = false;
  bool tapBack = false;
  bool afterImagesOn = false;
  bool counterWindow = false;
  unsigned char tint[4] = {255, 255, 255, 255};  // r, g, b, a
  double walkSpeed = 0.0;
  double dashSpeed = 0.0;
  double knockbackLight = 0.0;
  double knockbackHeavy = 0.0;
  int frame = 0;  // picture within the current state's frame group
  int tick = 0;   // frames in the current animation step
  int phase = 0;  // the current animation step
  int angleDeg = 0;
  int tapFrames = 0;
  int damage = 0;  // damage of the hit just received
  int defence = 0;
  int fallTicks = 0;
  double angle = 0.0;  // radians, from angleDeg
  platform::Texture** currentFrame = nullptr;
  int* keys = nullptr;  // this player's eight key states
  platform::Vec2 drawPos;
  platform::Vec2 iconPos;
  platform::Vec2 rotationCentre;
  platform::Vec2 scaling;
  platform::Sprite** sprite = nullptr;
  platform::Texture** framesWalk[2] = {};
  platform::Texture** stockIcon = nullptr;
  platform::Texture** framesDash[2] = {};
  platform::Texture** framesBackdash[2] = {};
  platform::Texture** framesSuwe[2] = {};
  platform::Texture** framesDucking[2] = {};
  platform::Texture** framesDamage[2] = {};
  platform::Texture** framesPiyo[2] = {};
  platform::Texture** framesDown[2] = {};
  platform::Texture** framesUejab[2] = {};
  platform::Texture** framesSitajab[2] = {};
  platform::Texture** framesUestraight[4] = {};
  platform::Texture** framesSitastraight[4] = {};
  platform::Texture** framesUpper[4] = {};
  platform::Texture** framesSpecialA[4] = {};
  platform::Texture** framesSpecialB[4] = {};
  platform::Texture** framesSpecialC[4] = {};
  platform::Texture** framesSpecialD[5] = {};
  platform::Texture** framesSpecialE[11] = {};
  FloatColour sparkColour;
  AttackBox boxUpperBody;
  AttackBox boxLowerBody;
  AttackBox boxUpperGuard;
  AttackBox boxLowerGuard;
  AttackBox boxJab;
  AttackBox boxLowJab;
  AttackBox boxStraight;
  AttackBox boxLowStraight;
  AttackBox boxUpper;
  int hitCode = HIT_NONE;
  std::vector<AfterImage> afterImages;  // oldest first

  Fighter() = default;

  // x += vx, then y += vy.
  void Move();
  // angleDeg in radians, with pi taken as 3.14.
  double AngleRadians() const;
  // Sets this player's eight key states to KEY_OFF.
  void ClearKeys();
  // Points every frame group and the stock icon at this player's texture slots.
  void BindFrames();

  // State handlers of the common moves; the class Update calls one per frame.
  void UpdateStand();
  void UpdateWalk();
  void UpdateDash();
  void UpdateGuard();
  void UpdateJab();
  void UpdateStraight();
  void UpdateCounter();
  void UpdateDamage();
  void UpdateLightHit();
  void UpdateHeavyHit();
  void UpdateDizzy();
  void UpdateKnockout();
  // How every move but the knockout ends: standing, its animation restarted.
  void BackToStand();
  // frame, tick and phase to 0.
  void RestartAnimation();

  // The key tests of the command detectors: pushed in this frame, held since an
  // earlier one.
  bool Pushed(int control) const { return keys[control] == KEY_PUSH; }
  bool Held(int control) const { return keys[control] == KEY_HOLD; }
  bool StandingOrWalking() const { return state == STATE_STAND || state == STATE_WALK; }
  // A move's step of `frames` frames ends once tick passes frames - 1: phase goes up
  // and tick returns to 0. StepEnds counts this call's tick first.
  bool StepEnded(int frames);
  bool StepEnds(int frames) {
    ++tick;
    return StepEnded(frames);
  }
  // Enters a special move at its first call: state, sub-state, animation from 0.
  void EnterSpecial(int move);

  // Construction steps every class shares, up to its own members.
  void BuildCommon(bool player1, bool computer, const ClassConstants& constants);
  // The round reset after the class's ResetCommands: speeds, position, state, boxes.
  void ResetRoundCommon(const ClassConstants& constants);
  // The nine common boxes of the box table.
  void SetupCommonBoxes();

  // Update steps every class runs, each class in its own order.
  void StepClamp();
  void StepCells();
  void StepBoxes();
  void StepTint();
  void StepCounterWindow();
  // The handler of every state but STATE_SPECIAL, whose moves belong to the class.
  void RunCommonHandler();
  // currentFrame for every state but STATE_SPECIAL.
  void SelectCommonFrame();
  // The fighter's own frame, mirrored for player 1 so that it covers x to x + width.
  void DrawFrame();
  // One meat picture per stock, toward the middle of the screen.
  void DrawStockIcons();

  // Toward the opponent: player 1's right, player 2's left.
  int ForwardKey() const { return isPlayer1 ? INPUT_RIGHT : INPUT_LEFT; }
  int BackKey() const { return isPlayer1 ? INPUT_LEFT : INPUT_RIGHT; }
  double ForwardSign() const { return isPlayer1 ? 1.0 : -1.0; }
  // Takes `out` off the box list and appends `in`.
  void SwapBox(AttackBox& out, AttackBox& in);
  // Leaves exactly the two body boxes listed, with no rocket hand counted as flying.
  void ListBodyBoxes();

  // The computer opponent's shared pieces: the gap between the fighters' fronts, and
  // whether this call may choose a special move.
  int CpuDistance(const OpponentView* view) const;
  bool CpuMayChooseSpecial() const;

  // What this fighter receives this frame from the opponent's boxes and the stage
  // items; the next update applies it.
  void CheckHits(AttackBoxList* opponentBoxes, AttackBoxList* stageItems);
  void CheckHitsAgainst(AttackBoxList* other);

  // The after-image trail.
  void StartAfterImages();
  void StopAfterImages();
  // One recording step per update: append while on, drain one entry while off.
  void StepAfterImages();
  // Draws up to three entries behind the fighter.
  void DrawAfterImages();

 private:
  // The shared rule of the jab, straight and counter: counts the tick and reports
  // whether the current step has just ended (phase raised, tick reset).
  bool StepAttack();
  // The four steps of a straight or counter, with the punch box out in the third.
  void PunchStep(AttackBox& box);
  // The reaction to a light or heavy hit; the lost hit points over `divisor` lengthen
  // its second step.
  void UpdateHitReaction(int divisor);
  // Tests one pair of boxes; returns true when a guard stop takes b out of `other`,
  // which the caller does so that it keeps its place in the list.
  bool TestPair(AttackBox* own, AttackBox* b, AttackBoxList* other);
};
