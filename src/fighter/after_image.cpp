// The blue trail of a super move: recorded once per update while on, drained one
// entry per update after it is switched off, and drawn behind the fighter.
#include <cstdint>

#include "fighter/after_image.h"
#include "fighter/fighter.h"

namespace {

using platform::Argb;

struct TrailDraw {
  int index;
  unsigned char redGreen;  // red and green are equal; blue is always 255
};

}  // namespace

void Fighter::StartAfterImages() {
  afterImagesOn = true;
  afterImages.clear();
}

void Fighter::StopAfterImages() { afterImagesOn = false; }

void Fighter::StepAfterImages() {
  if (!afterImagesOn) {
    if (!afterImages.empty()) afterImages.erase(afterImages.begin());
    return;
  }
  if (afterImages.size() > AFTER_IMAGE_CAPACITY - 1) afterImages.erase(afterImages.begin());
  afterImages.push_back(AfterImage{angle, drawPos, currentFrame, facing});
}

void Fighter::DrawAfterImages() {
  // The longer the trail, the more entries show; the newest drawn is the palest.
  static constexpr TrailDraw kThree[] = {{0, 0}, {5, 63}, {10, 127}};
  static constexpr TrailDraw kTwo[] = {{0, 63}, {5, 127}};
  static constexpr TrailDraw kOne[] = {{0, 127}};
  const std::size_t n = afterImages.size();
  const TrailDraw* draws = nullptr;
  int count = 0;
  if (n >= 15) {
    draws = kThree;
    count = 3;
  } else if (n >= 10) {
    draws = kTwo;
    count = 2;
  } else if (n >= 5) {
    draws = kOne;
    count = 1;
  }
  for (int i = 0; i < count; ++i) {
    const AfterImage& image = afterImages[draws[i].index];
    const platform::Vec2* scale = nullptr;
    if (image.facing == isPlayer1) {
      if (scaling.x > 0) scaling.x = -scaling.x;
      scale = &scaling;
    } else if (scaling.x < 0) {
      scaling.x = -scaling.x;
    }
    (*sprite)->Draw(*image.texture, nullptr, scale, &rotationCentre,
                    static_cast<float>(image.angle), &image.pos,
                    Argb(tint[3], draws[i].redGreen, draws[i].redGreen, 255));
  }
}
