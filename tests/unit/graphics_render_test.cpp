// Drawing through the real device on the headless software renderer, checked by
// reading the back buffer.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>

#include "graphics_support.h"

using testpics::At;
using testpics::Near;
using testpics::Pixels;
using testpics::StartedGraphics;

namespace {

constexpr std::uint32_t BLACK = 0xFF000000;
constexpr std::uint32_t WHITE = 0xFFFFFFFF;
constexpr std::uint32_t RED = 0xFFFF0000;
constexpr std::uint32_t GREEN = 0xFF00FF00;
constexpr std::uint32_t BLUE = 0xFF0000FF;

// A 64x32 picture of 8x8 blocks whose colours differ in every block, so any flip or
// shift shows.
Pixels Blocks() {
  Pixels p(64 * 32);
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 64; ++x) {
      std::uint32_t bx = static_cast<std::uint32_t>(x / 8), by = static_cast<std::uint32_t>(y / 8);
      p[y * 64 + x] = 0xFF000000 | (0x20 + bx * 0x18) << 16 | (0x40 + by * 0x30) << 8 | 0x80;
    }
  }
  return p;
}

TEST(GraphicsRender, MirroredDrawCoversTheSamePixelsFlipped) {
  StartedGraphics g;
  ASSERT_TRUE(g.started);
  platform::Texture* t = g.Make(64, 32, Blocks());
  ASSERT_TRUE(g.graphics.BeginFrame());
  g.Fill(BLACK);
  platform::Vec2 plain{100, 50};
  g.graphics.sprite->Draw(t, nullptr, nullptr, nullptr, 0.0f, &plain, WHITE);
  platform::Vec2 mirror{-1, 1};
  platform::Vec2 mirroredAt{300 + 64, 50};
  g.graphics.sprite->Draw(t, nullptr, &mirror, nullptr, 0.0f, &mirroredAt, WHITE);
  g.graphics.EndFrame();
  Pixels s = g.Screen();
  ASSERT_EQ(s.size(), 640u * 480u);
  for (int y = 40; y < 92; ++y) {
    for (int x = 0; x < 200; ++x) {
      bool insidePlain = x >= 100 && x < 164 && y >= 50 && y < 82;
      std::uint32_t plainPixel = At(s, x, y);
      std::uint32_t mirroredPixel = At(s, 300 + 63 - (x - 100), y);
      ASSERT_EQ(plainPixel != BLACK, insidePlain) << x << "," << y;
      // The mirrored copy covers exactly x 300..363 of the same rows.
      ASSERT_EQ(At(s, x + 200, y) != BLACK, insidePlain) << x + 200 << "," << y;
      // Sampling may round a block edge to the neighbouring texel; block middles must match.
      int bx = (x - 100) % 8, by = (y - 50) % 8;
      if (!insidePlain || bx == 0 || bx == 7 || by == 0 || by == 7) continue;
      ASSERT_TRUE(Near(plainPixel, mirroredPixel, 12)) << x << "," << y;
    }
  }
  // The mirrored copy shows the plain picture's right edge at its left.
  EXPECT_TRUE(Near(At(s, 300, 60), At(s, 163, 60), 12));
  EXPECT_FALSE(Near(At(s, 300, 60), At(s, 100, 60), 12));
}

struct TurnCase {
  const char* name;
  float rotation;
  int dx, dy;  // where the marker right of the centre lands, from the centre
};
void PrintTo(const TurnCase& c, std::ostream* os) { *os << c.name; }

class GraphicsTurn : public testing::TestWithParam<TurnCase> {};

TEST_P(GraphicsTurn, MovesAPointRightOfTheCentre) {
  StartedGraphics g;
  ASSERT_TRUE(g.started);
  // White 32x32 with a red 4x4 marker centred 10 pixels right of the centre (16, 16).
  Pixels p = testpics::Solid(32, 32, WHITE);
  for (int y = 14; y < 18; ++y) {
    for (int x = 24; x < 28; ++x) p[y * 32 + x] = RED;
  }
  platform::Texture* t = g.Make(32, 32, p);
  ASSERT_TRUE(g.graphics.BeginFrame());
  g.Fill(BLACK);
  platform::Vec2 centre{16, 16};
  platform::Vec2 at{200, 200};
  g.graphics.sprite->Draw(t, nullptr, nullptr, &centre, GetParam().rotation, &at, WHITE);
  g.graphics.EndFrame();
  Pixels s = g.Screen();
  int cx = 216, cy = 216;
  EXPECT_TRUE(Near(At(s, cx + GetParam().dx, cy + GetParam().dy), RED, 40));
  EXPECT_TRUE(Near(At(s, cx, cy), WHITE, 40));
  if (GetParam().dx != 10) {
    EXPECT_FALSE(Near(At(s, cx + 10, cy), RED, 40));
  }
}

INSTANTIATE_TEST_SUITE_P(Rotations, GraphicsTurn,
                         testing::Values(TurnCase{"none", 0.0f, 10, 0},
                                         TurnCase{"quarter", static_cast<float>(M_PI / 2), 0, -10},
                                         TurnCase{"half", static_cast<float>(M_PI), -10, 0},
                                         TurnCase{"back", static_cast<float>(-M_PI / 2), 0, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

struct TintCase {
  const char* name;
  bool withTexture;
  std::uint32_t colour;
  std::uint32_t expected;  // over a blue screen, for an orange picture
};
void PrintTo(const TintCase& c, std::ostream* os) { *os << c.name; }

class GraphicsTint : public testing::TestWithParam<TintCase> {};

TEST_P(GraphicsTint, ModulatesAndBlends) {
  StartedGraphics g;
  ASSERT_TRUE(g.started);
  platform::Texture* orange = g.MakeSolid(16, 16, 0xFFF08040);
  ASSERT_TRUE(g.graphics.BeginFrame());
  g.Fill(BLUE);
  platform::Vec2 at{10, 10};
  g.graphics.sprite->Draw(GetParam().withTexture ? orange : nullptr, nullptr, nullptr, nullptr,
                          0.0f, &at, GetParam().colour);
  g.graphics.EndFrame();
  Pixels s = g.Screen();
  EXPECT_TRUE(Near(At(s, 18, 18), GetParam().expected, 10)) << std::hex << At(s, 18, 18);
  EXPECT_TRUE(Near(At(s, 30, 30), BLUE));
}

INSTANTIATE_TEST_SUITE_P(
    Colours, GraphicsTint,
    testing::Values(TintCase{"white_leaves_it", true, 0xFFFFFFFF, 0xFFF08040},
                    TintCase{"grey_darkens", true, 0xFF808080, 0xFF784020},
                    TintCase{"red_keeps_red_only", true, 0xFFFF0000, 0xFFF00000},
                    TintCase{"alpha_zero_leaves_screen", true, 0x00FFFFFF, BLUE},
                    TintCase{"half_alpha_blends", true, 0x80FFFFFF, 0xFF78409F},
                    TintCase{"null_texture_draws_nothing", false, 0xFFFFFFFF, BLUE}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GraphicsRender, PictureKeepsItsSizeButDrawsStretchedToPowerOfTwo) {
  StartedGraphics g;
  ASSERT_TRUE(g.started);
  // 640x480: left half red, right half green.
  Pixels p(640 * 480);
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) p[y * 640 + x] = x < 320 ? RED : GREEN;
  }
  platform::Texture* t = g.Make(640, 480, p);
  EXPECT_EQ(platform::TextureWidth(t), 1024);
  EXPECT_EQ(platform::TextureHeight(t), 512);
  ASSERT_TRUE(g.graphics.BeginFrame());
  g.Fill(BLACK);
  g.graphics.sprite->Draw(t, nullptr, nullptr, nullptr, 0.0f, nullptr, WHITE);
  g.graphics.EndFrame();
  Pixels s = g.Screen();
  // Stretched over 1024 pixels, the red half reaches x 512.
  EXPECT_TRUE(Near(At(s, 500, 100), RED));
  EXPECT_TRUE(Near(At(s, 525, 100), GREEN));

  ASSERT_TRUE(g.graphics.BeginFrame());
  g.Fill(BLACK);
  g.graphics.sprite->Draw(t, nullptr, &FULL_SCREEN_SCALING, nullptr, 0.0f, nullptr, WHITE);
  g.graphics.EndFrame();
  s = g.Screen();
  int uncovered = 0;
  for (std::uint32_t pixel : s) uncovered += pixel == BLACK;
  EXPECT_EQ(uncovered, 0);
  EXPECT_TRUE(Near(At(s, 310, 240), RED));
  EXPECT_TRUE(Near(At(s, 330, 240), GREEN));
  EXPECT_EQ(FULL_SCREEN_SCALING.x, 0.625f);
  EXPECT_EQ(std::bit_cast<std::uint32_t>(FULL_SCREEN_SCALING.y), 0x3F70266Du);
}

TEST(GraphicsRender, StretchedPictureIsFilteredAndClampedAtItsEdges) {
  StartedGraphics g;
  ASSERT_TRUE(g.started);
  platform::Texture* t = g.Make(2, 1, {BLACK, WHITE});
  ASSERT_TRUE(g.graphics.BeginFrame());
  g.Fill(BLUE);
  platform::Vec2 stretch{32, 8};
  platform::Vec2 at{10, 10};
  g.graphics.sprite->Draw(t, nullptr, &stretch, nullptr, 0.0f, &at, WHITE);
  g.graphics.EndFrame();
  Pixels s = g.Screen();
  // Clamped: the ends keep their own colour instead of mixing in the opposite edge.
  EXPECT_TRUE(Near(At(s, 10, 12), BLACK));
  EXPECT_TRUE(Near(At(s, 73, 12), WHITE));
  // Filtered: between the two texel centres the colour ramps through greys.
  std::uint32_t previous = 0;
  int greys = 0;
  for (int x = 10; x < 74; ++x) {
    std::uint32_t green = (At(s, x, 12) >> 8) & 0xFF;
    EXPECT_GE(green, previous) << x;
    previous = green;
    greys += green > 0x30 && green < 0xD0;
  }
  EXPECT_GE(greys, 16);
}

TEST(GraphicsRender, SourceRectangleIsDrawnFromTheTranslation) {
  StartedGraphics g;
  ASSERT_TRUE(g.started);
  // 8x8: left half red, right half green; the draw takes the right half only.
  Pixels p(8 * 8);
  for (int i = 0; i < 64; ++i) p[i] = i % 8 < 4 ? RED : GREEN;
  platform::Texture* t = g.Make(8, 8, p);
  ASSERT_TRUE(g.graphics.BeginFrame());
  g.Fill(BLUE);
  platform::Rect rightHalf{4, 0, 8, 8};
  platform::Vec2 twice{2, 2};
  platform::Vec2 at{100, 100};
  g.graphics.sprite->Draw(t, &rightHalf, &twice, nullptr, 0.0f, &at, WHITE);
  g.graphics.EndFrame();
  Pixels s = g.Screen();
  // The 4x8 part covers 8x16 pixels from (100, 100), and nothing else.
  EXPECT_TRUE(Near(At(s, 102, 108), GREEN)) << std::hex << At(s, 102, 108);
  EXPECT_TRUE(Near(At(s, 106, 108), GREEN)) << std::hex << At(s, 106, 108);
  EXPECT_TRUE(Near(At(s, 110, 108), BLUE)) << std::hex << At(s, 110, 108);
  EXPECT_TRUE(Near(At(s, 108, 120), BLUE)) << std::hex << At(s, 108, 120);
}

// The bounding box of the pixels that differ from the background.
struct Box {
  int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
  int count = 0;
};

// The background is read from the bottom-right corner, which no text reaches.
Box Changed(const Pixels& s) {
  std::uint32_t background = At(s, 639, 479);
  Box b;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      if (At(s, x, y) == background) continue;
      b.left = std::min(b.left, x);
      b.top = std::min(b.top, y);
      b.right = std::max(b.right, x + 1);
      b.bottom = std::max(b.bottom, y + 1);
      b.count += 1;
    }
  }
  return b;
}

TEST(GraphicsText, ColouredKatakanaIsCentredFromTheTop) {
  StartedGraphics g;
  ASSERT_TRUE(g.started);
  ASSERT_TRUE(g.graphics.BeginFrame());
  g.Fill(WHITE);
  platform::Rect rect{100, 200, 500, 260};
  g.graphics.DrawTextInRectColour("ブルー", FONT_SMALL, &rect, 255, 0, 0);
  g.graphics.EndFrame();
  Pixels s = g.Screen();
  Box b = Changed(s);
  ASSERT_GT(b.count, 50);
  EXPECT_NEAR((b.left + b.right) / 2.0, 300.0, 3.0);
  EXPECT_GE(b.top, 200);
  EXPECT_LT(b.bottom, 200 + 30 + 2);
  // Three wide glyphs at a 30-pixel cell.
  EXPECT_GT(b.right - b.left, 60);
  // The strongest pixel is pure red: the colour is opaque 0xFFFF0000.
  bool sawRed = false;
  for (std::uint32_t pixel : s) sawRed = sawRed || Near(pixel, RED, 8);
  EXPECT_TRUE(sawRed);
  for (std::uint32_t pixel : s) {
    // Anti-aliased edges mix red with white, never anything else.
    ASSERT_GE((pixel >> 16) & 0xFF, 0xF0u) << std::hex << pixel;
  }
}

TEST(GraphicsText, EveryFightersKatakanaNameHasItsOwnGlyphs) {
  // A face without katakana would draw the same placeholder box for every character,
  // so names of equal length would look alike.
  const char* names[] = {"レッド", "ブルー", "ピンク"};
  std::vector<std::vector<bool>> shapes;
  for (const char* name : names) {
    StartedGraphics g;
    ASSERT_TRUE(g.started);
    ASSERT_TRUE(g.graphics.BeginFrame());
    g.Fill(WHITE);
    platform::Rect rect{0, 0, 640, 40};
    g.graphics.DrawTextInRect(name, FONT_SMALL, &rect);
    g.graphics.EndFrame();
    Pixels s = g.Screen();
    std::vector<bool> shape;
    for (int y = 0; y < 40; ++y) {
      for (int x = 250; x < 390; ++x) shape.push_back(At(s, x, y) != At(s, 639, 479));
    }
    shapes.push_back(shape);
  }
  for (std::size_t i = 0; i < shapes.size(); ++i) {
    for (std::size_t j = i + 1; j < shapes.size(); ++j) {
      int differing = 0;
      for (std::size_t k = 0; k < shapes[i].size(); ++k) differing += shapes[i][k] != shapes[j][k];
      EXPECT_GT(differing, 100) << names[i] << " and " << names[j];
    }
  }
}

TEST(GraphicsText, LinesBreakOnlyAtLineBreaksAndAreNotClipped) {
  StartedGraphics g;
  ASSERT_TRUE(g.started);
  ASSERT_TRUE(g.graphics.BeginFrame());
  g.Fill(WHITE);
  platform::Rect narrow{300, 100, 340, 110};
  g.graphics.DrawTextInRect("WIDE WIDE WIDE\nII", FONT_MEDIUM, &narrow);
  g.graphics.EndFrame();
  Pixels s = g.Screen();
  Box b = Changed(s);
  // The first line runs well past both sides of the 40-pixel rectangle, centred on it.
  EXPECT_LT(b.left, 250);
  EXPECT_GT(b.right, 390);
  EXPECT_NEAR((b.left + b.right) / 2.0, 320.0, 3.0);
  EXPECT_GE(b.top, 100);
  // The second line lies a cell lower, below the rectangle.
  EXPECT_GT(b.bottom, 100 + 50 + 20);
  EXPECT_LT(b.bottom, 100 + 2 * 50 + 10);
}

TEST(GraphicsText, FullScreenTextIsBlackAtTheTopCentre) {
  StartedGraphics g;
  ASSERT_TRUE(g.started);
  ASSERT_TRUE(g.graphics.BeginFrame());
  g.Fill(WHITE);
  g.graphics.DrawTextFullScreen("60", FONT_LARGE);
  g.graphics.EndFrame();
  Pixels s = g.Screen();
  Box b = Changed(s);
  ASSERT_GT(b.count, 50);
  EXPECT_NEAR((b.left + b.right) / 2.0, 320.0, 3.0);
  EXPECT_LT(b.bottom, 72 + 2);
  bool sawBlack = false;
  for (std::uint32_t pixel : s) sawBlack = sawBlack || pixel == BLACK;
  EXPECT_TRUE(sawBlack);
}

TEST(GraphicsDevice, LostBackBufferIsMadeAgain) {
  StartedGraphics g;
  ASSERT_TRUE(g.started);
  SDL_Event lost{};
  lost.type = SDL_RENDER_TARGETS_RESET;
  SDL_PushEvent(&lost);
  ASSERT_TRUE(g.graphics.BeginFrame());
  EXPECT_EQ(platform::BackBufferRecreations(g.graphics.device), 1);
  g.Fill(GREEN);
  g.graphics.EndFrame();
  g.graphics.Present();
  EXPECT_TRUE(Near(At(g.Screen(), 320, 240), GREEN));
}

TEST(GraphicsDevice, PresentKeepsTheBackBuffer) {
  StartedGraphics g;
  ASSERT_TRUE(g.started);
  ASSERT_TRUE(g.graphics.BeginFrame());
  g.Fill(RED);
  g.graphics.EndFrame();
  g.graphics.Present();
  // Nothing clears it between frames: a frame that draws nothing still shows red.
  ASSERT_TRUE(g.graphics.BeginFrame());
  g.graphics.EndFrame();
  EXPECT_TRUE(Near(At(g.Screen(), 5, 5), RED));
}

}  // namespace
