// The whole game's costs, each beside the baseline or goal it is judged by, in one run:
//   - one fight frame's update alone (both fighters, boxes, hit tests, effects, car,
//     items) against the goal of 20 us;
//   - one fight frame drawn and presented through the game, and the same pictures drawn
//     as one SDL_RenderGeometry quad each with nothing else and presented the same way,
//     on the software renderer and the default one a player gets (GL under X);
//   - the present alone, for a 640x480 window and a 1920x1080 letterboxed one;
//   - start-up to the first title frame (every picture, effect and tune loaded) against
//     0.5 s;
//   - a match's loading (both fighters' frames) against 100 ms and beside a straight
//     libpng decode of the same files.
// bench/run.sh runs it on an X server of 1024x768 (without DISPLAY only the software
// renderer runs, headless).
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <png.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "bench_common.h"
#include "game/game.h"
#include "game/play_mode.h"
#include "graphics/graphics.h"
#include "replay.h"
#include "sprite_recorder.h"

extern const PlayMode g_titlePlayMode = MODE_VERSUS;

namespace {

bool PickRenderer(benchmark::State& state) {
  auto renderer = static_cast<RendererChoice>(state.range(0));
  if (renderer == DEFAULT_RENDERER && !HaveDisplay()) {
    state.SkipWithError("the default renderer needs an X display");
    return false;
  }
  if (renderer == SOFTWARE_RENDERER) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  } else {
    SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
  }
  return true;
}

// The game's window (the harness makes it 640x480; the game's covers the screen): the
// newest one, since every run makes its own and numbers keep counting up.
SDL_Window* GameWindow() {
  SDL_Window* found = nullptr;
  for (Uint32 id = 1; id < 65536; ++id) {
    SDL_Window* w = SDL_GetWindowFromID(id);
    if (w && std::string(SDL_GetWindowTitle(w)) == "zendry") found = w;
  }
  return found;
}

bool SizeWindow(int width, int height) {
  SDL_Window* w = GameWindow();
  if (!w) return false;
  SDL_SetWindowSize(w, width, height);
  SDL_PumpEvents();
  return true;
}

// Left alone on its title, the game starts a demonstration between two computer
// boxers; runs until one is in its fight, not in a transition.
bool IntoDemoFight(replay::GameRun& run) {
  return run.RunUntil([] { return g_game.scene == SCENE_FIGHT && !g_game.inTransition; }, 20000);
}

void BM_FightUpdate(benchmark::State& state) {
  replay::GameRun run(3, false);
  if (!run.started || !IntoDemoFight(run)) return state.SkipWithError("no demonstration fight");
  for (auto _ : state) {
    g_game.UpdateFight();
    if (g_game.inTransition || g_game.scene != SCENE_FIGHT) {
      state.PauseTiming();
      IntoDemoFight(run);
      state.ResumeTiming();
    }
  }
  state.counters["goal_us"] = 20;
}
BENCHMARK(BM_FightUpdate)->Unit(benchmark::kMicrosecond);

// A demonstration fight on the chosen renderer, its window the size of the screen.
struct DrawnFight {
  std::unique_ptr<replay::GameRun> run;
  bool ok = false;
  explicit DrawnFight(benchmark::State& state) {
    if (!PickRenderer(state)) return;
    run = std::make_unique<replay::GameRun>(3, true);
    if (!run->started) { state.SkipWithError("the game did not start"); return; }
    if (!SizeWindow(platform::ScreenWidth(), platform::ScreenHeight())) {
      state.SkipWithError("no game window");
      return;
    }
    run->drawEvery = 1000000;  // the way in is not drawn
    if (!IntoDemoFight(*run)) { state.SkipWithError("no demonstration fight"); return; }
    run->Run(200);  // into the round, the boxers moving
    if (g_game.scene != SCENE_FIGHT) { state.SkipWithError("the fight ended early"); return; }
    run->drawEvery = 1;
    state.SetLabel(std::string(platform::RendererName(g_graphics.device)) + " " +
                   std::to_string(platform::ScreenWidth()) + "x" + std::to_string(platform::ScreenHeight()));
    ok = true;
  }
};

void BM_FightFrameDrawn(benchmark::State& state) {
  DrawnFight fight(state);
  if (!fight.ok) return;
  for (int i = 0; i < 10; ++i) g_game.Render();  // textures uploaded, caches warm
  for (auto _ : state) g_game.Render();
}
BENCHMARK(BM_FightFrameDrawn)->Arg(SOFTWARE_RENDERER)->Arg(DEFAULT_RENDERER)->UseRealTime()->Unit(benchmark::kMicrosecond);

// The baseline: the pictures of that same frame, each one SDL_RenderGeometry quad with
// the same transform, colour and blending into a 640x480 target, presented letterboxed.
void BM_FightFrameQuads(benchmark::State& state) {
  DrawnFight fight(state);
  if (!fight.ok) return;
  SpriteRecorder recorder;
  platform::Sprite* sprite = g_graphics.sprite;
  g_graphics.sprite = &recorder;
  g_game.Render();
  g_graphics.sprite = sprite;

  SDL_Window* window = GameWindow();
  SDL_Renderer* renderer = window ? SDL_GetRenderer(window) : nullptr;
  if (!renderer) return state.SkipWithError("no game window to draw in");
  SDL_Texture* target = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 640, 480);
  struct Quad {
    SDL_Texture* texture;
    SDL_Vertex v[4];
  };
  std::vector<Quad> quads;
  for (const RecordedDraw& d : recorder.draws) {
    if (!d.texture) continue;
    int w = platform::TextureWidth(d.texture), h = platform::TextureHeight(d.texture);
    std::vector<Uint32> pixels(static_cast<std::size_t>(w) * h, 0x80FFFFFFu);
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    SDL_UpdateTexture(t, nullptr, pixels.data(), w * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    Quad q{t, {}};
    platform::Vec2 s = d.scaling.value_or(platform::Vec2{1, 1}), c = d.rotationCentre.value_or(platform::Vec2{}),
                   tr = d.translation.value_or(platform::Vec2{});
    const float corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i) {
      float dx = s.x * corners[i][0] * w - c.x, dy = s.y * corners[i][1] * h - c.y;
      q.v[i].position = {tr.x + c.x + dx * std::cos(d.rotation) + dy * std::sin(d.rotation),
                         tr.y + c.y - dx * std::sin(d.rotation) + dy * std::cos(d.rotation)};
      q.v[i].color = {static_cast<Uint8>(d.colour >> 16), static_cast<Uint8>(d.colour >> 8),
                      static_cast<Uint8>(d.colour), static_cast<Uint8>(d.colour >> 24)};
      q.v[i].tex_coord = {corners[i][0], corners[i][1]};
    }
    quads.push_back(q);
  }
  static const int indices[6] = {0, 1, 2, 0, 2, 3};
  auto frame = [&] {
    SDL_SetRenderTarget(renderer, target);
    for (const Quad& q : quads) SDL_RenderGeometry(renderer, q.texture, q.v, 4, indices, 6);
    SDL_SetRenderTarget(renderer, nullptr);
    int ww, wh;
    SDL_GetRendererOutputSize(renderer, &ww, &wh);
    int w = std::min(ww, wh * 4 / 3), h = w * 3 / 4;
    SDL_Rect to{(ww - w) / 2, (wh - h) / 2, w, h};
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, target, nullptr, &to);
    SDL_RenderPresent(renderer);
  };
  for (int i = 0; i < 10; ++i) frame();  // textures uploaded, caches warm
  for (auto _ : state) frame();
  state.counters["quads"] = static_cast<double>(quads.size());
  for (const Quad& q : quads) SDL_DestroyTexture(q.texture);
  SDL_DestroyTexture(target);
}
BENCHMARK(BM_FightFrameQuads)->Arg(SOFTWARE_RENDERER)->Arg(DEFAULT_RENDERER)->UseRealTime()->Unit(benchmark::kMicrosecond);

// The present alone, the window at the size given (1920x1080 is letterboxed).
void BM_Present(benchmark::State& state) {
  DrawnFight fight(state);
  if (!fight.ok) return;
  if (!SizeWindow(static_cast<int>(state.range(1)), static_cast<int>(state.range(2)))) {
    return state.SkipWithError("no game window");
  }
  g_game.Render();
  for (auto _ : state) g_graphics.Present();
  state.SetLabel(std::string(platform::RendererName(g_graphics.device)) + " " +
                 std::to_string(state.range(1)) + "x" + std::to_string(state.range(2)));
}
BENCHMARK(BM_Present)
    ->Args({SOFTWARE_RENDERER, 640, 480})
    ->Args({SOFTWARE_RENDERER, 1920, 1080})
    ->Args({DEFAULT_RENDERER, 640, 480})
    ->Args({DEFAULT_RENDERER, 1920, 1080})
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

// Every service started as the program starts them, and the first title frame shown.
void BM_StartUpToFirstTitleFrame(benchmark::State& state) {
  if (!PickRenderer(state)) return;
  std::optional<replay::GameRun> run;
  for (auto _ : state) {
    run.emplace(1, true);
    if (!run->started) return state.SkipWithError("the game did not start");
    run->Step();
    state.PauseTiming();  // the shut-down is not part of it
    run.reset();
    state.ResumeTiming();
  }
  state.counters["goal_ms"] = 500;
}
BENCHMARK(BM_StartUpToFirstTitleFrame)->Arg(SOFTWARE_RENDERER)->Arg(DEFAULT_RENDERER)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The frame files of a character, as the data lists them.
std::vector<std::string> FrameFiles(const std::string& colour) {
  std::vector<std::string> files;
  std::ifstream manifest(ZENDRY_SOURCE_DIR "/tools/assetgen/manifest.tsv");
  std::string line;
  while (std::getline(manifest, line)) {
    std::istringstream fields(line);
    std::string name, kind;
    std::getline(fields, name, '\t');
    std::getline(fields, kind, '\t');
    if (kind == "frame" && name.rfind(colour + "_", 0) == 0) files.push_back(name);
  }
  return files;
}

// Red against yellow: the two largest sets of frames.
void BM_MatchLoading(benchmark::State& state) {
  if (!PickRenderer(state)) return;
  replay::GameRun run(1, true);
  if (!run.started) return state.SkipWithError("the game did not start");
  for (auto _ : state) {
    g_graphics.ReleaseFighterFrames();
    bool ok = g_graphics.LoadFighterFrames(CHAR_RED, true) & g_graphics.LoadFighterFrames(CHAR_YELLOW, false);
    if (!ok) state.SkipWithError("a frame did not load");
  }
  state.SetLabel(platform::RendererName(g_graphics.device));
  state.counters["goal_ms"] = 100;
}
BENCHMARK(BM_MatchLoading)->Arg(SOFTWARE_RENDERER)->Arg(DEFAULT_RENDERER)->UseRealTime()->Unit(benchmark::kMillisecond);

// The baseline: the same characters' frame files decoded straight with libpng, each
// file once (the match loads red's eleven reused pictures a second time).
void BM_MatchLoadingLibpngBaseline(benchmark::State& state) {
  std::vector<std::vector<char>> files;
  for (const char* colour : {"red", "yellow"}) {
    for (const std::string& name : FrameFiles(colour)) {
      std::ifstream in(std::string(ZENDRY_DATA_DIR) + "/" + name, std::ios::binary);
      files.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
  }
  std::vector<std::uint8_t> pixels;
  for (auto _ : state) {
    for (const std::vector<char>& f : files) {
      png_image image{};
      image.version = PNG_IMAGE_VERSION;
      if (!png_image_begin_read_from_memory(&image, f.data(), f.size())) continue;
      image.format = PNG_FORMAT_BGRA;
      pixels.resize(PNG_IMAGE_SIZE(image));
      png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr);
      benchmark::DoNotOptimize(pixels.data());
    }
  }
  state.counters["files"] = static_cast<double>(files.size());
}
BENCHMARK(BM_MatchLoadingLibpngBaseline)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
