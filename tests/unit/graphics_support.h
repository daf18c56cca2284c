// Helpers for the graphics tests: pictures made in memory, a scratch working directory
// holding them, and a started Graphics on a headless window.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "graphics/graphics.h"

namespace testpics {

using Pixels = std::vector<std::uint32_t>;  // 0xAARRGGBB, row by row

std::vector<std::uint8_t> EncodePng(int width, int height, const Pixels& pixels);
std::vector<std::uint8_t> EncodeJpeg(int width, int height, const Pixels& pixels);
Pixels Solid(int width, int height, std::uint32_t colour);
void WriteBytes(const std::string& file, const std::vector<std::uint8_t>& bytes);
void WriteSolidPng(const std::string& file, int width, int height, std::uint32_t colour);

// Every file the start-up load reads, as tiny pictures.
std::vector<std::string> ScenePictureFiles();
void WriteScenePictures();

// A fresh directory that is the working directory while the object lives.
class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  std::string path;

 private:
  std::string previous;
};

// A headless window for the device.
platform::Window* OpenWindow();

// A Graphics started on a headless window in a scratch directory that holds every
// start-up picture.
class StartedGraphics {
 public:
  StartedGraphics();
  ~StartedGraphics();
  ScratchDir dir;
  Graphics graphics;
  bool started = false;

  // The back buffer pixel at (x, y), and the whole buffer.
  Pixels Screen();
  // Covers the screen with one opaque colour.
  void Fill(std::uint32_t colour);
  platform::Texture* Make(int width, int height, const Pixels& pixels);
  platform::Texture* MakeSolid(int width, int height, std::uint32_t colour);

 private:
  std::vector<platform::Texture*> made;
};

inline std::uint32_t At(const Pixels& screen, int x, int y) {
  return screen[static_cast<std::size_t>(y) * SCREEN_WIDTH + x];
}
// True when every channel differs by at most `tolerance` (the back buffer keeps 5 or 6
// bits a channel).
bool Near(std::uint32_t a, std::uint32_t b, int tolerance = 8);

}  // namespace testpics
