// Pictures and the one sprite every picture is drawn with. The graphics device that
// creates these lives beside this header; drawers only need what is declared here.
#pragma once

#include <cstdint>

namespace platform {

struct Vec2 {
  float x = 0.0f;
  float y = 0.0f;
};

struct Rect {
  long left = 0;
  long top = 0;
  long right = 0;
  long bottom = 0;
};

class Texture;  // a picture loaded from a file; owned by Graphics

// The 32-bit ARGB colour a draw multiplies the picture by.
constexpr std::uint32_t Argb(std::uint8_t a, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return (std::uint32_t{a} << 24) | (std::uint32_t{r} << 16) | (std::uint32_t{g} << 8) | b;
}

// The shared sprite: a draw scales the picture about its top-left corner by `scaling`,
// turns it by `rotation` radians (counter-clockwise on screen) about `rotationCentre`
// (in scaled coordinates), moves it by `translation`, multiplies it by the ARGB
// `colour` and alpha-blends it over the back buffer. A source rectangle is drawn as a
// picture of its own, its top-left corner at the origin. Null pointers mean: no source
// rectangle (whole picture), scaling 1, centre 0, translation 0. A null texture draws
// nothing.
class Sprite {
 public:
  virtual ~Sprite() = default;
  virtual void Begin() = 0;
  virtual void End() = 0;
  virtual void Draw(Texture* texture, const Rect* source, const Vec2* scaling,
                    const Vec2* rotationCentre, float rotation, const Vec2* translation,
                    std::uint32_t colour) = 0;
};

}  // namespace platform
