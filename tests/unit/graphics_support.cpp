/*
 * Test fixture and helpers for the graphics tests. StartedGraphics sets up a full, started
 * Graphics: it writes the scene pictures, opens a window and calls Init. Make records every
 * texture it creates so that the destructor can free them before Graphics::Release and then clear
 * the message queue. IndexColour and IndexOfColour turn a file index into a colour and back, in
 * wide per-channel buckets. Near compares colours one channel at a time, so small rounding errors
 * do not fail a test.
 */
#include "graphics_support.h"

#include <cstdlib>

#include <gtest/gtest.h>

namespace testpics {

StartedGraphics::StartedGraphics() {
  // The scratch directory must exist before the scene pictures are written.
  EXPECT_FALSE(dir.path.empty());
  WriteScenePictures();
  platform::Window* window = OpenWindow();
  EXPECT_NE(window, nullptr);
  started = graphics.Init(window);
  EXPECT_TRUE(started);
}

StartedGraphics::~StartedGraphics() {
  // Textures made here are freed first, while the device they came from still exists.
  for (platform::Texture* t : made) platform::ReleaseTexture(t);
  graphics.Release();
  platform::ResetMessageQueue();
}

Pixels StartedGraphics::Screen() { return platform::ReadBackBuffer(graphics.device); }

platform::Texture* StartedGraphics::Make(int width, int height, const Pixels& pixels) {
  platform::Image image{width, height, pixels};
  platform::Texture* t = platform::CreateTextureFromImage(graphics.device, image);
  EXPECT_NE(t, nullptr);
  made.push_back(t);
  return t;
}

platform::Texture* StartedGraphics::MakeSolid(int width, int height, std::uint32_t colour) {
  return Make(width, height, Solid(width, height, colour));
}

void StartedGraphics::Fill(std::uint32_t colour) {
  platform::Texture* t = MakeSolid(1, 1, colour);
  // A 1x1 texture scaled by the screen size covers the whole back buffer.
  platform::Vec2 scale{SCREEN_WIDTH, SCREEN_HEIGHT};
  graphics.sprite->Draw(t, nullptr, &scale, nullptr, 0.0f, nullptr, 0xFFFFFFFF);
}

std::uint32_t IndexColour(std::size_t k) {
  // Each channel sits in the middle of its bucket. For example, k 9 gives red 48, green 48 and
  // blue 32, which IndexOfColour reads back as 1 + 8 + 0 = 9.
  return 0xFF000000u | static_cast<std::uint32_t>((k % 8) * 32 + 16) << 16 |
         static_cast<std::uint32_t>((k / 8 % 8) * 32 + 16) << 8 |
         static_cast<std::uint32_t>(k / 64 % 4 * 64 + 32);
}

int IndexOfColour(std::uint32_t pixel) {
  // Pure black is never made by IndexColour, because every channel is at least 16, so it means an
  // empty pixel.
  if ((pixel & 0xFFFFFF) == 0) return -1;
  return static_cast<int>(((pixel >> 16) & 0xFF) / 32 + ((pixel >> 8) & 0xFF) / 32 * 8 +
                          (pixel & 0xFF) / 64 * 64);
}

// Alpha is compared too, since all four bytes are checked.
bool Near(std::uint32_t a, std::uint32_t b, int tolerance) {
  for (int shift = 0; shift < 32; shift += 8) {
    int ca = static_cast<int>((a >> shift) & 0xFF);
    int cb = static_cast<int>((b >> shift) & 0xFF);
    if (std::abs(ca - cb) > tolerance) return false;
  }
  return true;
}

}  // namespace testpics
