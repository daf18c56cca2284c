// The one drawing service: device, shared sprite, fonts and the texture table.
#pragma once

#include <bit>
#include <cstdint>
#include <string>

#include "graphics/fighter_frames.h"
#include "graphics/texture_slot.h"
#include "platform/graphics_device.h"
#include "platform/render.h"
#include "platform/window.h"

enum FontIndex : int { FONT_MEDIUM = 0, FONT_SMALL = 1, FONT_LARGE = 2 };
constexpr int FONT_COUNT = 3;
// Cell heights in pixels, by FontIndex.
inline constexpr int FONT_HEIGHTS[FONT_COUNT] = {50, 30, 72};

// A texture with the name of the file it came from (the car reads its picture's size
// from the file).
struct NamedTexture {
  std::string fileName;
  platform::Texture* texture = nullptr;
};

// Draws a 1024x512 texture over the whole screen. The height factor is deliberately a
// hair above 480/512, so such a picture reaches y 480.3.
inline constexpr platform::Vec2 FULL_SCREEN_SCALING{0.625f, std::bit_cast<float>(0x3F70266Du)};

constexpr int SCREEN_WIDTH = 640;
constexpr int SCREEN_HEIGHT = 480;

class Graphics {
 public:
  platform::Texture* textures[TEXTURE_SLOT_COUNT] = {};
  NamedTexture background;
  NamedTexture carPicture;
  platform::Sprite* sprite = nullptr;
  platform::Font* fonts[FONT_COUNT] = {};
  platform::GraphicsSystem* d3d = nullptr;
  platform::Device* device = nullptr;
  platform::FontDesc fontDescs[FONT_COUNT] = {};

  // Creates the device, the sprite, the scene pictures and the fonts, in that order;
  // false at the first failure, leaving what was made for Release.
  bool Init(platform::Window* window);
  // Gives back everything that is set; safe after a partial start and when repeated.
  void Release();

  bool BeginFrame();
  void EndFrame();
  void Present();

  // Text in opaque black, centred per line over the whole screen.
  void DrawTextFullScreen(const char* text, int font);
  void DrawTextInRect(const char* text, int font, platform::Rect* rect);
  void DrawTextInRectColour(const char* text, int font, platform::Rect* rect, std::uint8_t r,
                            std::uint8_t g, std::uint8_t b);

  // Both read the file by its bare name from the working directory and never give back
  // what the slot or record held.
  bool LoadTexture(const char* file, platform::Texture** slot);
  bool LoadNamedTexture(const char* file, NamedTexture* record);

  // One character's frames into player 1's or player 2's half of the frame groups;
  // false at the first file that failed. A character outside 1..5 loads nothing.
  bool LoadFighterFrames(int character, bool isPlayer1);
  void ReleaseFighterFrames();
  bool LoadRedFrames(bool isPlayer1);
  bool LoadBlueFrames(bool isPlayer1);
  bool LoadGreenFrames(bool isPlayer1);
  bool LoadYellowFrames(bool isPlayer1);
  bool LoadPinkFrames(bool isPlayer1);
};

extern Graphics g_graphics;
