// A sprite that records every draw instead of drawing, for checking what a drawer
// hands to the shared sprite.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/render.h"

struct RecordedDraw {
  platform::Texture* texture = nullptr;
  bool hasSource = false;
  std::optional<platform::Vec2> scaling;
  std::optional<platform::Vec2> rotationCentre;
  float rotation = 0.0f;
  std::optional<platform::Vec2> translation;
  std::uint32_t colour = 0;
};

class SpriteRecorder : public platform::Sprite {
 public:
  std::vector<RecordedDraw> draws;

  void Begin() override {}
  void End() override {}
  void Draw(platform::Texture* texture, const platform::Rect* source, const platform::Vec2* scaling,
            const platform::Vec2* rotationCentre, float rotation,
            const platform::Vec2* translation, std::uint32_t colour) override {
    RecordedDraw d;
    d.texture = texture;
    d.hasSource = source != nullptr;
    if (scaling) d.scaling = *scaling;
    if (rotationCentre) d.rotationCentre = *rotationCentre;
    d.rotation = rotation;
    if (translation) d.translation = *translation;
    d.colour = colour;
    draws.push_back(d);
  }
};

// Distinct stand-in textures: the recorder only compares their addresses.
inline platform::Texture* FakeTexture(int n) {
  static char cells[256];
  return reinterpret_cast<platform::Texture*>(&cells[n]);
}
