// Loading one character's frames, and one fight-like frame drawn and presented, through
// the software renderer and through the default (GL) one a player gets. The GL runs need
// an X display (for example: xvfb-run -a build/bench/zendry_bench); without one only the
// software renderer runs, headless.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "bench_common.h"
#include "graphics/graphics.h"
#include "picture_making.h"

namespace {

// A 256x256 boxer-sized picture: an opaque disc with a soft edge on a clear ground.
testpics::Pixels Figure(std::uint32_t colour) {
  testpics::Pixels p(256 * 256);
  for (int y = 0; y < 256; ++y) {
    for (int x = 0; x < 256; ++x) {
      double d = std::hypot(x - 128.0, y - 128.0);
      double a = d < 90 ? 1.0 : d < 100 ? (100 - d) / 10 : 0.0;
      p[y * 256 + x] = static_cast<std::uint32_t>(a * 255) << 24 | ((colour & 0xFFFFFF) ^ static_cast<std::uint32_t>(x * 3 + y));
    }
  }
  return p;
}

platform::LResult QuietProc(platform::Window*, unsigned, std::uintptr_t, std::intptr_t) { return 0; }

// A scratch directory holding the start-up pictures and red's frames, and a started
// Graphics on a window drawn by the chosen renderer.
struct World {
  testpics::ScratchDir dir;
  Graphics graphics;
  bool started = false;

  explicit World(RendererChoice renderer = SOFTWARE_RENDERER) {
    if (renderer == SOFTWARE_RENDERER) {
      SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    } else {
      SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    }
    testpics::WriteScenePictures();
    std::vector<std::uint8_t> figure = testpics::EncodePng(256, 256, Figure(0xFFC03020));
    for (int group = 0; group < COMMON_GROUP_COUNT; ++group) {
      for (int n = 1; n <= FRAMES_PER_PLAYER[group]; ++n) {
        testpics::WriteBytes(std::string("red_") + FRAME_GROUP_WORD[group] + std::to_string(n) + ".png", figure);
      }
    }
    for (auto [word, count] : {std::pair{"jump", 3}, std::pair{"spin", 4}, std::pair{"orosi", 5}}) {
      for (int n = 1; n <= count; ++n) testpics::WriteBytes(std::string("red_") + word + std::to_string(n) + ".png", figure);
    }
    // The window the game makes: covering the screen, shown.
    platform::RegisterWindowClass("zendry", QuietProc);
    platform::Window* window = platform::CreateMainWindow("zendry", "zendry", platform::ScreenWidth(),
                                                          platform::ScreenHeight());
    platform::ShowWindow(window);
    started = window && graphics.Init(window);
  }
  ~World() {
    graphics.Release();
    platform::ResetMessageQueue();
  }
};

void BM_LoadOneCharactersFrames(benchmark::State& state) {
  World world;
  if (!world.started) {
    state.SkipWithError("graphics did not start");
    return;
  }
  for (auto _ : state) {
    bool ok = world.graphics.LoadFighterFrames(1, true);
    state.PauseTiming();
    if (!ok) state.SkipWithError("a frame did not load");
    world.graphics.ReleaseFighterFrames();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LoadOneCharactersFrames)->Unit(benchmark::kMillisecond);

// The pictures and texts of one fight frame, drawn with the shared sprite and fonts.
struct FightScene {
  Graphics& g;
  platform::Texture* background = nullptr;
  platform::Texture* small = nullptr;

  explicit FightScene(Graphics& graphics) : g(graphics) {
    testpics::Pixels ground(640 * 480);
    for (std::size_t i = 0; i < ground.size(); ++i) {
      ground[i] = 0xFF000000u | static_cast<std::uint32_t>(i * 2654435761u >> 8);
    }
    background = platform::CreateTextureFromImage(g.device, {640, 480, ground});
    small = platform::CreateTextureFromImage(g.device, {64, 64, Figure(0xFF40A0E0)});
  }
  ~FightScene() {
    platform::ReleaseTexture(background);
    platform::ReleaseTexture(small);
  }

  void Draw() {
    static const platform::Rect hpLeft{0, 400, 320, 460}, hpRight{320, 400, 640, 460},
        names{0, 360, 640, 400};
    static const platform::Vec2 mirror{-1.0f, 1.0f};
    static const platform::Vec2 gaugeScale{0.625f, 1.0f};
    g.BeginFrame();
    g.sprite->Draw(background, nullptr, &FULL_SCREEN_SCALING, nullptr, 0.0f, nullptr, 0xFFFFFFFF);
    g.sprite->Draw(g.textures[TEX_GAUGE], nullptr, &gaugeScale, nullptr, 0.0f, nullptr, 0xFFFFFFFF);
    platform::Vec2 p1{150.0f + 256.0f, 200.0f}, p2{300.0f, 200.0f};
    platform::Vec2 centre{-128.0f, 128.0f};
    g.sprite->Draw(g.textures[TEX_STAND], nullptr, &mirror, &centre, 0.1f, &p1, 0xFFFFFFFF);
    g.sprite->Draw(g.textures[TEX_STAND + 3], nullptr, nullptr, nullptr, 0.0f, &p2, 0xFFFFFFFF);
    for (int i = 0; i < 20; ++i) {
      platform::Vec2 at{static_cast<float>(20 + i * 29), static_cast<float>(60 + (i % 5) * 40)};
      platform::Vec2 c{32.0f, 32.0f};
      g.sprite->Draw(small, nullptr, nullptr, &c, 0.3f * static_cast<float>(i), &at,
                     i % 2 ? 0x80FFFFFF : 0xFFFFFFFF);
    }
    platform::Rect left = hpLeft, right = hpRight, name = names;
    g.DrawTextInRect(" 87%", FONT_MEDIUM, &left);
    g.DrawTextInRect("100%", FONT_MEDIUM, &right);
    g.DrawTextInRectColour("レッド", FONT_SMALL, &name, 255, 0, 0);
    g.EndFrame();
  }
};

// Starts the world for a run on the renderer given as the benchmark's argument; false
// (the run skipped) when it cannot.
bool Start(benchmark::State& state, std::unique_ptr<World>& world) {
  auto renderer = static_cast<RendererChoice>(state.range(0));
  if (renderer == DEFAULT_RENDERER && !HaveDisplay()) {
    state.SkipWithError("the default renderer needs an X display");
    return false;
  }
  world = std::make_unique<World>(renderer);
  Graphics& g = world->graphics;
  if (!world->started || !g.LoadFighterFrames(1, true) || !g.LoadFighterFrames(1, false)) {
    state.SkipWithError("graphics did not start");
    return false;
  }
  state.SetLabel(std::string(platform::RendererName(g.device)) + ", " +
                 std::to_string(platform::BackBufferBitsPerPixel(g.device)) + "-bit back buffer");
  return true;
}

// A whole frame as the game makes it: the drawing, then the present.
void BM_FightFrame(benchmark::State& state) {
  std::unique_ptr<World> world;
  if (!Start(state, world)) return;
  FightScene scene(world->graphics);
  for (auto _ : state) {
    scene.Draw();
    world->graphics.Present();
  }
}
BENCHMARK(BM_FightFrame)
    ->Arg(SOFTWARE_RENDERER)
    ->Arg(DEFAULT_RENDERER)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The present alone: the back buffer scaled to the window and shown.
void BM_Present(benchmark::State& state) {
  std::unique_ptr<World> world;
  if (!Start(state, world)) return;
  FightScene scene(world->graphics);
  scene.Draw();
  for (auto _ : state) world->graphics.Present();
}
BENCHMARK(BM_Present)
    ->Arg(SOFTWARE_RENDERER)
    ->Arg(DEFAULT_RENDERER)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
