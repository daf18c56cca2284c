// One picture of the blue trail that a fighter leaves during a super move: what the
// fighter drew one frame before the entry was recorded.
#pragma once

#include <cstddef>

#include "platform/render.h"

struct AfterImage {
  double angle = 0.0;                    // rotation in radians when recorded
  platform::Vec2 pos;                    // translation the fighter was last drawn with
  platform::Texture** texture = nullptr;  // texture slot of the frame last drawn
  bool facing = false;                   // the fighter's facing flag when recorded
};

// The trail holds at most this many entries, oldest first.
constexpr std::size_t AFTER_IMAGE_CAPACITY = 16;
