// A fighter and its after-images on the real renderer: player 1 mirrored, player 2 as
// drawn, both covering x to x + width.
#include <gtest/gtest.h>

#include "graphics_support.h"
#include "plain_fighter.h"

namespace {

using testpics::At;
using testpics::Near;
using testpics::Pixels;

constexpr std::uint32_t BLACK = 0xFF000000;

// A frame whose left half is red and right half green.
Pixels HalfAndHalf() {
  Pixels p(256 * 256);
  for (int i = 0; i < 256 * 256; ++i) p[i] = (i % 256) < 128 ? 0xFFFF0000 : 0xFF00FF00;
  return p;
}

struct DrawCase {
  const char* name;
  bool player1;
  double startX;
  double step;  // movement per update
  // Sample columns at y 300 and the colour expected there.
  struct Sample {
    int x;
    std::uint32_t colour;
  };
  std::vector<Sample> samples;
};
void PrintTo(const DrawCase& c, std::ostream* os) { *os << c.name; }

class FighterDraw : public testing::TestWithParam<DrawCase> {};

TEST_P(FighterDraw, FrameAndAfterImageLandByTheMirroringRule) {
  const DrawCase& c = GetParam();
  testpics::StartedGraphics g;
  ASSERT_TRUE(g.started);
  platform::Texture* picture = g.Make(256, 256, HalfAndHalf());
  PlainFighter f(c.player1, false);
  f.sprite = &g.graphics.sprite;
  f.currentFrame = &picture;
  f.x = c.startX;
  f.StartAfterImages();
  // Five updates, each drawn: the trail's oldest entry is the first drawing.
  for (int n = 0; n < 5; ++n) {
    ASSERT_TRUE(g.graphics.BeginFrame());
    f.Draw();
    g.graphics.EndFrame();
    f.x += c.step;
    f.StepAfterImages();
  }
  ASSERT_TRUE(g.graphics.BeginFrame());
  g.Fill(BLACK);
  f.Draw();
  g.graphics.EndFrame();
  const Pixels screen = g.Screen();
  for (const DrawCase::Sample& s : c.samples) {
    EXPECT_TRUE(Near(At(screen, s.x, 300), s.colour)) << "x " << s.x << ": " << std::hex
                                                      << At(screen, s.x, 300);
  }
}

// Player 1 moves from x 100 to 200: its after-image covers 100..355 with the green
// half first, the fighter 200..455. Player 2 moves from 200 to 300 unmirrored. The
// after-image is tinted (127, 127, 255).
INSTANTIATE_TEST_SUITE_P(
    Sides, FighterDraw,
    testing::Values(DrawCase{"Player1Mirrored",
                             true,
                             100,
                             20,
                             {{95, BLACK},
                              {150, 0xFF007F00},
                              {250, 0xFF00FF00},
                              {400, 0xFFFF0000},
                              {460, BLACK}}},
                    DrawCase{"Player2AsDrawn",
                             false,
                             200,
                             20,
                             {{195, BLACK},
                              {250, 0xFF7F0000},
                              {350, 0xFFFF0000},
                              {500, 0xFF00FF00},
                              {560, BLACK}}}),
    [](const testing::TestParamInfo<DrawCase>& info) { return info.param.name; });

}  // namespace
