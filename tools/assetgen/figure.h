// The one articulated boxer every fighter frame is drawn from. A pose places the hip,
// leans the torso, and puts gloves and feet where the frame needs them; elbows and
// knees follow by two-bone reach. Coordinates are those of the 256x256 frame, facing
// left (the way the right-hand player faces); the game mirrors for the other side.
#pragma once

#include "assetgen.h"

namespace assetgen {

enum Face { FACE_CALM, FACE_FIERCE, FACE_HURT, FACE_DIZZY, FACE_OUT };

enum Extra : unsigned {
  EX_NONE = 0,
  EX_SPEED = 1u << 0,           // speed lines behind (moving forward)
  EX_SPEED_BACK = 1u << 1,      // speed lines in front (moving back)
  EX_STARS = 1u << 2,           // dizzy stars over the head
  EX_WHIRL = 1u << 3,           // spinning arcs around the body
  EX_IMPACT = 1u << 4,          // burst at the front glove's target
  EX_IMPACT_BACK = 1u << 5,     // burst at the rear glove's target
  EX_CHARGE = 1u << 6,          // power gathering around the rear glove
  EX_GLASSES = 1u << 7,         // pink's glasses
  EX_GLINT = 1u << 8,           // a shine on the glasses
  EX_NO_FRONT_GLOVE = 1u << 9,  // the front hand has been fired away
  EX_TURNED = 1u << 10,         // seen from behind mid-turn (drawn facing the other way)
  EX_AURA = 1u << 11,           // a shimmer around the whole figure
  EX_GHOSTS = 1u << 12,         // extra gloves of a flurry of blows
  EX_REACH = 1u << 13,          // the front arm stretches straight off the frame, no glove
  EX_SMOKE = 1u << 14,          // smoke puff at the front wrist
};

struct Pose {
  double hipX = 130, hipY = 152;
  double lean = 8;              // degrees; positive leans toward the front (left)
  double fgX = 80, fgY = 84;    // front glove centre
  double bgX = 104, bgY = 100;  // rear glove centre
  double ffX = 96, ffY = 242;   // front foot
  double bfX = 162, bfY = 242;  // rear foot
  Face face = FACE_CALM;
  unsigned extras = EX_NONE;
  double spin = 0;      // whole-figure turn in degrees (clockwise) about the hip
  double headTilt = 0;  // degrees
};

// Draws the figure of `who` in `pose` onto `cr` in frame coordinates.
void DrawFigure(cairo_t* cr, const Character& who, const Pose& pose);

}  // namespace assetgen
