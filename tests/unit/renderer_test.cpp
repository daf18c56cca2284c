// Which renderer draws, and that the renderer a player gets draws what the software one
// draws. The drawing tests themselves run twice: headless on the software renderer, and
// through the default renderer in a real X server (tests/e2e/render_default.sh sets
// ZENDRY_RENDER_DISPLAY for that run).
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "graphics_support.h"
#include "platform/sdl_window.h"
#include "system_window.h"

using testpics::Pixels;
using testpics::StartedGraphics;

namespace {

bool OnRealDisplay() { return std::getenv("ZENDRY_RENDER_DISPLAY") != nullptr; }

TEST(Renderer, PlayGetsTheGlRendererWithA32BitBackBufferTestsTheSoftwareOneAt16) {
  StartedGraphics g;
  ASSERT_TRUE(g.started);
  if (OnRealDisplay()) {
    // No RGB565 target on GL: the back buffer is 32-bit there, finer than the 16-bit
    // screen the game was made for.
    EXPECT_STREQ(platform::RendererName(g.graphics.device), "opengl");
    EXPECT_EQ(platform::BackBufferBitsPerPixel(g.graphics.device), 32);
  } else {
    EXPECT_STREQ(platform::RendererName(g.graphics.device), "software");
    EXPECT_EQ(platform::BackBufferBitsPerPixel(g.graphics.device), 16);
  }
}

struct WindowCase {
  const char* name;
  const char* glLibrary;  // null: the system's
  const char* renderer;
};
void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.name; }

class RendererWindow : public testing::TestWithParam<WindowCase> {};

TEST_P(RendererWindow, MakingTheDeviceKeepsTheShownWindow) {
  if (!OnRealDisplay()) GTEST_SKIP() << "needs an X server";
  if (GetParam().glLibrary) setenv("SDL_OPENGL_LIBRARY", GetParam().glLibrary, 1);
  testpics::ScratchDir dir;
  testpics::WriteScenePictures();
  platform::Window* window = testpics::OpenWindow();
  ASSERT_NE(window, nullptr);
  platform::ShowWindow(window);
  unsigned long shown = SystemWindowOf(window);
  ASSERT_NE(shown, 0u);
  Graphics graphics;
  EXPECT_TRUE(graphics.Init(window));
  EXPECT_STREQ(platform::RendererName(graphics.device), GetParam().renderer);
  // A GL renderer on a window made without GL would replace it by a new one.
  EXPECT_EQ(SystemWindowOf(window), shown);
  EXPECT_EQ(SDL_GetWindowFlags(platform::SdlWindowOf(window)) & SDL_WINDOW_SHOWN,
            static_cast<Uint32>(SDL_WINDOW_SHOWN));
  graphics.Release();
  platform::ResetMessageQueue();
  unsetenv("SDL_OPENGL_LIBRARY");
  SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
}

INSTANTIATE_TEST_SUITE_P(
    Gl, RendererWindow,
    testing::Values(WindowCase{"with_gl", nullptr, "opengl"},
                    WindowCase{"without_gl", "/nonexistent/libGL.so.1", "software"}),
    [](const auto& info) { return std::string(info.param.name); });

// A fight-like screen using every kind of draw: a full-screen picture, a mirrored and
// turned figure, a tint, a fade, a stretched two-texel picture and text.
Pixels DrawScene(StartedGraphics& g) {
  Pixels ground(640 * 480);
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      ground[y * 640 + x] = 0xFF000000u | static_cast<std::uint32_t>(x * 255 / 639) << 16 |
                            static_cast<std::uint32_t>(y * 255 / 479) << 8 | 0x60;
    }
  }
  Pixels figure(64 * 64);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      double d = std::hypot(x - 32.0, y - 32.0);
      std::uint32_t alpha = d < 24 ? 255 : d < 30 ? static_cast<std::uint32_t>((30 - d) * 42) : 0;
      figure[y * 64 + x] =
          alpha << 24 | (testpics::IndexColour(static_cast<std::size_t>(x / 8 + y / 8 * 8)) & 0xFFFFFF);
    }
  }
  platform::Texture* background = g.Make(640, 480, ground);
  platform::Texture* body = g.Make(64, 64, figure);
  platform::Texture* ramp = g.Make(2, 1, {0xFF000000, 0xFFFFFFFF});
  platform::Sprite* s = g.graphics.sprite;
  g.graphics.BeginFrame();
  s->Draw(background, nullptr, &FULL_SCREEN_SCALING, nullptr, 0.0f, nullptr, 0xFFFFFFFF);
  const platform::Vec2 mirror{-1.0f, 1.0f};
  const platform::Vec2 mirroredAt{100.0f + 64.0f, 100.0f};
  s->Draw(body, nullptr, &mirror, nullptr, 0.0f, &mirroredAt, 0xFFFFFFFF);
  const platform::Vec2 turnCentre{-32.0f, 32.0f};
  const platform::Vec2 turnedAt{300.0f + 64.0f, 100.0f};
  s->Draw(body, nullptr, &mirror, &turnCentre, 0.7f, &turnedAt, 0xFFFFFFFF);
  const platform::Vec2 tintAt{100.0f, 250.0f};
  s->Draw(body, nullptr, nullptr, nullptr, 0.0f, &tintAt, 0xFF80FF40);
  const platform::Vec2 fadeAt{300.0f, 250.0f};
  s->Draw(body, nullptr, nullptr, nullptr, 0.0f, &fadeAt, 0x80FFFFFF);
  const platform::Vec2 stretch{64.0f, 16.0f};
  const platform::Vec2 rampAt{450.0f, 300.0f};
  s->Draw(ramp, nullptr, &stretch, nullptr, 0.0f, &rampAt, 0xFFFFFFFF);
  platform::Rect names{0, 400, 640, 440};
  g.graphics.DrawTextInRectColour("レッド 87%", FONT_SMALL, &names, 255, 0, 0);
  g.graphics.EndFrame();
  return g.Screen();
}

TEST(Renderer, DefaultAndSoftwareRenderersDrawTheSameScene) {
  if (!OnRealDisplay()) GTEST_SKIP() << "needs an X server";
  Pixels soft, gl;
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  {
    StartedGraphics g;
    ASSERT_TRUE(g.started);
    ASSERT_STREQ(platform::RendererName(g.graphics.device), "software");
    soft = DrawScene(g);
  }
  SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
  {
    StartedGraphics g;
    ASSERT_TRUE(g.started);
    ASSERT_STREQ(platform::RendererName(g.graphics.device), "opengl");
    gl = DrawScene(g);
  }
  ASSERT_EQ(soft.size(), 640u * 480u);
  ASSERT_EQ(gl.size(), soft.size());
  // The tolerance: the software renderer's back buffer keeps 5 or 6 bits a channel (up
  // to 8 apart from the 32-bit one, and its rounding of a blend adds a few more), so 16
  // a channel; at the edges of pictures and of their texel blocks, where the two
  // rasterisers may sample half a texel apart, up to 64, on at most 1% of the screen.
  int far = 0;
  int worst = 0;
  for (std::size_t i = 0; i < soft.size(); ++i) {
    int d = 0;
    for (int shift = 0; shift < 24; shift += 8) {
      d = std::max(d, std::abs(static_cast<int>((soft[i] >> shift) & 0xFF) -
                               static_cast<int>((gl[i] >> shift) & 0xFF)));
    }
    worst = std::max(worst, d);
    far += d > 16;
  }
  EXPECT_LE(far, 640 * 480 / 100) << "worst difference " << worst;
  EXPECT_LE(worst, 64) << far << " pixels more than 16 apart";
}

}  // namespace
