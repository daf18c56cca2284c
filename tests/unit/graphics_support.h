// A started Graphics on a headless window for the graphics tests.
#pragma once

#include <cstdint>
#include <vector>

#include "graphics/graphics.h"
#include "picture_making.h"

namespace testpics {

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
// A colour of its own for each index below 256, far from black and from the others
// even in the 16-bit back buffer, and the index a read-back pixel of it gives (-1 for
// black).
std::uint32_t IndexColour(std::size_t index);
int IndexOfColour(std::uint32_t pixel);

// True when every channel differs by at most `tolerance` (the back buffer keeps 5 or 6
// bits a channel).
bool Near(std::uint32_t a, std::uint32_t b, int tolerance = 8);

}  // namespace testpics
