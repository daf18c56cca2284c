// Everything that can touch a fighter is an AttackBox: body and guard boxes, attack
// boxes, projectiles and the falling stage items. An AttackBoxList holds the boxes of
// one owner that are live now; it never owns them.
#pragma once

#include <vector>

#include "platform/render.h"

enum AttackBoxKind {
  BOX_POT = 0,
  BOX_MEAT = 1,
  BOX_ROCKET_POWERED = 2,
  BOX_ROCKET = 3,
  BOX_CAR = 4,
  BOX_ATTACHED = 5,
};

// Pi taken as 3.14, as every angle of the game is.
constexpr double DEGREES_TO_RADIANS = 3.14 / 180.0;

class AttackBox {
 public:
  int blinkCounter = 0;   // steps since blinkOn last toggled
  bool blinkOn = false;   // a falling item's warning is shown
  double x = 0.0;         // absolute top-left corner on the screen
  double y = 0.0;
  double vx = 0.0;        // speed of a moving box, pixels per step
  double vy = 0.0;
  double offsetX = 0.0;   // offset of an attached box from its owner
  double offsetY = 0.0;
  double width = 0.0;
  double height = 0.0;
  int damage = 0;
  bool dead = false;      // marked for removal by the next sweep
  bool armed = false;     // can deal its code
  int kind = BOX_ATTACHED;  // AttackBoxKind
  int hitCode = 0;        // HitCode
  int animDelay = 0;      // steps since fired
  int animFrame = 0;      // rocket-hand picture 0..3
  bool facing = false;    // drawn mirrored (rockets and the car)

  // Puts an attached box at its offset from the owner's position.
  void Follow(double ownerX, double ownerY);
  // One step of a moving box; marks it dead once it has left the screen.
  void Move();
};

class AttackBoxList {
 public:
  std::vector<AttackBox*> boxes;  // in the order added; the hit test walks this order
  int attackBonus = 0;
  bool projectileActive = false;  // a rocket hand of this list is flying
  platform::Vec2 drawPos;
  platform::Vec2 drawScale;
  platform::Texture** texRocketHand[4] = {};
  platform::Texture** texCar = nullptr;
  platform::Texture** texPot = nullptr;
  platform::Texture** texMeat = nullptr;
  platform::Texture** texWarning = nullptr;
  platform::Sprite** sprite = nullptr;

  // Binds the pictures and the sprite to the graphics object's slots.
  AttackBoxList();
  // Destroys the vector only: the boxes belong to their owners.
  ~AttackBoxList() = default;

  void AddAttached(AttackBox* box);
  void Fire(int x, int y, int speed, int angleDeg, int kind, AttackBox* box, bool facing);
  // Marks every listed box that matches `box` and sweeps them with their sounds.
  void Remove(AttackBox& box);
  void Draw();
  // Moves every box, then sweeps with sounds (the stage items).
  void Update();
  // Attached boxes follow the owner, the others move; then a silent sweep.
  void UpdateWithOwner(double ownerX, double ownerY);
  // Erases every entry without marking or sounding anything.
  void Clear();
  // Erases every entry whose box is marked dead; `withSounds` stops the falling sound
  // of each swept pot or meat.
  void Sweep(bool withSounds);
};
