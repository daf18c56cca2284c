// Pictures made in memory, a scratch working directory to hold them and a headless
// window: shared by the graphics tests and the benchmarks, so free of any test framework.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/window.h"

namespace testpics {

using Pixels = std::vector<std::uint32_t>;  // 0xAARRGGBB, row by row

std::vector<std::uint8_t> EncodePng(int width, int height, const Pixels& pixels);
std::vector<std::uint8_t> EncodeJpeg(int width, int height, const Pixels& pixels);
Pixels Solid(int width, int height, std::uint32_t colour);
bool WriteBytes(const std::string& file, const std::vector<std::uint8_t>& bytes);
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

}  // namespace testpics
