// The common base of the five boxer classes: everything the fight needs to know about
// one boxer, the handlers of the moves all boxers share, the hit test and the
// after-image trail. The classes add their own members behind these and call the base
// operations from their Update, Draw and ResetRound.
#pragma once

#include <vector>

#include "fighter/after_image.h"
#include "fighter/attack_box.h"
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
