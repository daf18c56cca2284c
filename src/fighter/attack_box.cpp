/*
 * Moves, sweeps and draws the boxes of one AttackBoxList. Fire and AddAttached append a box
 * pointer and reset that box's state. Update and UpdateWithOwner step each box once. A box that
 * Move sees leave the screen, or that Remove matches, is marked dead, and the sweep that follows
 * erases it. A sweep can also stop the falling sound of pots and meat and clears projectileActive
 * for rocket hands. Draw picks a picture by kind and shows only a blinking warning for an item
 * still above the screen.
 */
#include "fighter/attack_box.h"

#include <cmath>
#include <cstdint>

#include "audio/sound_player.h"
#include "graphics/graphics.h"
#include "shell/random.h"

void AttackBox::Follow(double ownerX, double ownerY) {
  x = ownerX + offsetX;
  y = ownerY + offsetY;
}

void AttackBox::Move() {
  blinkCounter += 1;
  // The counter reaches 11 on the eleventh step after a reset, so blinkOn is passed to Toggle once
  // every 11 steps.
  if (blinkCounter > 10) {
    blinkCounter = 0;
    Toggle(&blinkOn);
  }
  // animDelay is never reset: after the first five steps the picture advances every step.
  animDelay += 1;
  if (animDelay > 5) animFrame += 1;
  // A rocket cycles through pictures 0 and 1 (0, 1, 2 becomes 0), and a powered rocket through 2
  // and 3 (4 becomes 2).
  if (animFrame > 1 && kind == BOX_ROCKET) animFrame = 0;
  if (animFrame >= 4 && kind == BOX_ROCKET_POWERED) animFrame = 2;
  x += vx;
  y += vy;
  // Nothing marks a box above the screen: falling items start there.
  if (x + width < 0 || x > 640 || y > 480) dead = true;
}

AttackBoxList::AttackBoxList() {
  // Four consecutive texture slots, indexed in Draw by animFrame 0..3.
  for (int i = 0; i < 4; ++i) texRocketHand[i] = &g_graphics.textures[TEX_ROCKETHAND_1 + i];
  texCar = &g_graphics.textures[TEX_CAR];
  texPot = &g_graphics.textures[TEX_POT];
  texMeat = &g_graphics.textures[TEX_MEAT];
  texWarning = &g_graphics.textures[TEX_WARNING];
  sprite = &g_graphics.sprite;
}

// Only the pointer is kept. An attached box gets zero speed because UpdateWithOwner places it with
// Follow instead of moving it.
void AttackBoxList::AddAttached(AttackBox* box) {
  boxes.push_back(box);
  box->dead = false;
  box->armed = true;
  box->kind = BOX_ATTACHED;
  box->vx = 0;
  box->vy = 0;
}

void AttackBoxList::Fire(int x, int y, int speed, int angleDeg, int kind, AttackBox* box,
                         bool facing) {
  boxes.push_back(box);
  box->dead = false;
  box->armed = true;
  box->kind = kind;
  // With speed 4 and angle 90, a is 1.57, so vx is about 0.003 and vy about 4.0. y grows downward,
  // as Move's y > 480 exit test shows.
  double a = angleDeg * DEGREES_TO_RADIANS;
  box->vx = std::cos(a) * speed;
  box->vy = std::sin(a) * speed;
  box->y = y;
  box->x = x;
  box->facing = facing;
  box->blinkOn = true;
  box->blinkCounter = 0;
  // A powered rocket starts at picture 2, inside the 2..3 cycle that Move keeps.
  box->animFrame = kind == BOX_ROCKET_POWERED ? 2 : 0;
  box->animDelay = 0;
  if (kind == BOX_ROCKET_POWERED || kind == BOX_ROCKET) {
    // A mirrored rocket hand is drawn from its right end.
    if (facing) box->x = x + 54;
    projectileActive = true;
  }
}

void AttackBoxList::Remove(AttackBox& box) {
  // Compared by identity fields, not address: the guard boxes share the body boxes'
  // geometry but not their code.
  for (AttackBox* b : boxes) {
    // Every listed box with the same geometry, code and kind is marked. When nothing matches, only
    // the sweep runs.
    if (b->offsetX == box.offsetX && b->offsetY == box.offsetY && b->width == box.width &&
        b->height == box.height && b->hitCode == box.hitCode && b->kind == box.kind) {
      b->dead = true;
    }
  }
  // The sweep also erases any box that Move had already marked dead.
  Sweep(true);
}

void AttackBoxList::Update() {
  for (AttackBox* b : boxes) b->Move();
  Sweep(true);
}

void AttackBoxList::UpdateWithOwner(double ownerX, double ownerY) {
  for (AttackBox* b : boxes) {
    if (b->kind == BOX_ATTACHED) {
      b->Follow(ownerX, ownerY);
    } else {
      b->Move();
    }
  }
  // No falling sound is stopped on this path.
  Sweep(false);
}

// projectileActive is left as it was.
void AttackBoxList::Clear() { boxes.clear(); }

void AttackBoxList::Sweep(bool withSounds) {
  auto it = boxes.begin();
  while (it != boxes.end()) {
    AttackBox* b = *it;
    if (!b->dead) {
      ++it;
      continue;
    }
    switch (b->kind) {
      case BOX_POT:
        if (withSounds) g_sound.Stop(SOUND_FALL_POT);
        break;
      case BOX_MEAT:
        if (withSounds) g_sound.Stop(SOUND_FALL_MEAT);
        break;
      case BOX_ROCKET_POWERED:
      case BOX_ROCKET:
        projectileActive = false;
        break;
      default:
        break;
    }
    // erase returns the next entry, so the loop goes on without skipping one.
    it = boxes.erase(it);
  }
}

void AttackBoxList::Draw() {
  constexpr std::uint32_t WHITE = 0xFFFFFFFFu;
  for (AttackBox* b : boxes) {
    switch (b->kind) {
      case BOX_POT:
      case BOX_MEAT:
        // The item is wholly above the top edge; its warning is drawn at the top, 128 pixels left
        // of the box.
        if (b->y + b->height < 0) {
          // Still above the screen: only the blinking warning at the top edge.
          if (b->blinkOn) {
            drawPos = {static_cast<float>(b->x - 128), 0.0f};
            (*sprite)->Draw(*texWarning, nullptr, nullptr, nullptr, 0.0f, &drawPos, WHITE);
          }
        } else if (b->kind == BOX_POT) {
          drawPos = {static_cast<float>(b->x - 30), static_cast<float>(b->y - 3)};
          (*sprite)->Draw(*texPot, nullptr, nullptr, nullptr, 0.0f, &drawPos, WHITE);
        } else {
          drawPos = {static_cast<float>(b->x - 11), static_cast<float>(b->y - 11)};
          (*sprite)->Draw(*texMeat, nullptr, nullptr, nullptr, 0.0f, &drawPos, WHITE);
        }
        break;
      case BOX_ROCKET_POWERED:
      case BOX_ROCKET:
        // Mirrored pictures extend leftwards from their translation.
        drawPos = {static_cast<float>(b->facing ? b->x - 10 + 54 : b->x - 10),
                   static_cast<float>(b->y - 60)};
        drawScale = {b->facing ? -1.0f : 1.0f, 1.0f};
        (*sprite)->Draw(*texRocketHand[b->animFrame], nullptr, &drawScale, nullptr, 0.0f,
                        &drawPos, WHITE);
        break;
      case BOX_CAR:
        // A mirrored car is translated 512 pixels right, so its picture extends leftwards over the
        // box.
        drawPos = {static_cast<float>(b->facing ? b->x + 512 : b->x),
                   static_cast<float>(b->y - 128)};
        drawScale = {b->facing ? -1.0f : 1.0f, 1.0f};
        (*sprite)->Draw(*texCar, nullptr, &drawScale, nullptr, 0.0f, &drawPos, WHITE);
        break;
      default:
        break;
    }
  }
}
