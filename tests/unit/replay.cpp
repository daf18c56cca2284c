// The whole-game part of the replay harness: the real services, the real input path.
#include "replay.h"

#include <SDL.h>
#include <unistd.h>

#include <climits>

#include "audio/music_player.h"
#include "audio/sound_player.h"
#include "fighter/round_flags.h"
#include "fighters/blue_fighter.h"
#include "fighters/green_fighter.h"
#include "fighters/pink_fighter.h"
#include "fighters/red_fighter.h"
#include "fighters/yellow_fighter.h"
#include "game/game.h"
#include "graphics/graphics.h"
#include "picture_making.h"
#include "platform/input_device.h"
#include "shell/random.h"
#include "shell/shell.h"

namespace replay {
namespace {

// The keys of the key table, by player and control.
constexpr SDL_Scancode KEY_OF[2][INPUT_COUNT] = {
    {SDL_SCANCODE_W, SDL_SCANCODE_S, SDL_SCANCODE_A, SDL_SCANCODE_D, SDL_SCANCODE_R,
     SDL_SCANCODE_T, SDL_SCANCODE_F, SDL_SCANCODE_G},
    {SDL_SCANCODE_O, SDL_SCANCODE_L, SDL_SCANCODE_K, SDL_SCANCODE_SEMICOLON,
     SDL_SCANCODE_LEFTBRACKET, SDL_SCANCODE_RIGHTBRACKET, SDL_SCANCODE_APOSTROPHE,
     SDL_SCANCODE_BACKSLASH},
};

// Key states indexed by scancode that the input layer reads in place of the real keyboard; Step
// writes 1 or 0 for each key of the key table before polling.
Uint8 g_keyboard[SDL_NUM_SCANCODES];
const std::uint8_t* Keyboard(int* count) {
  *count = SDL_NUM_SCANCODES;
  return g_keyboard;
}
bool AlwaysFocused(platform::Window*) { return true; }
std::time_t StillClock() { return 1000000; }

}  // namespace

GameRun::GameRun(unsigned seed, bool display, const char* dataDir) {
  char cwd[PATH_MAX];
  if (getcwd(cwd, sizeof cwd)) previousDir_ = cwd;
  // With no data directory to enter, the constructor stops here and `started` stays false.
  if (chdir(dataDir ? dataDir : ZENDRY_DATA_DIR) != 0) return;
  // Clears keys left held by an earlier run in the same process.
  for (Uint8& k : g_keyboard) k = 0;
  platform::SetKeyboardSource(Keyboard);
  platform::SetFocusSource(AlwaysFocused);
  // The select entry reseeds from this clock; a fixed time keeps one seed giving one run.
  g_seedClock = StillClock;
  Seed(seed);

  // A second run in one process starts from the same fresh objects as the first.
  g_sound = SoundPlayer{};
  g_graphics = Graphics{};
  g_input = Input{};
  g_music = MusicPlayer{};
  g_game = Game{};
  g_effects = HitEffects{};
  firstJoystickCreated = false;
  g_knockout = false;
  g_roundStarted = false;
  // The computer's held directions live per class for the whole run.
  ForgetHeldDirections<RedFighter>();
  ForgetHeldDirections<BlueFighter>();
  ForgetHeldDirections<GreenFighter>();
  ForgetHeldDirections<YellowFighter>();
  ForgetHeldDirections<PinkFighter>();

  // Services start in the shell's order; the first one that fails leaves `started` false, and the
  // destructor still releases whatever was set up.
  window_ = testpics::OpenWindow();
  if (!window_ || !g_sound.Init(window_) || (display && !g_graphics.Init(window_)) ||
      !g_input.Init(nullptr, window_, &g_input.useKeyboard[0], &g_input.useKeyboard[1])) {
    return;
  }
  g_music.Init(window_);
  g_game.Init();
  g_effects.Init();
  g_running = 1;
  started = true;
}

GameRun::~GameRun() {
  // Releases in the same order the shell's destroy path uses: sound, game, graphics, input, music.
  g_sound.Release(window_);
  g_game.Release();
  g_graphics.Release();
  g_input.Release();
  g_music.Release();
  g_running = 0;
  platform::SetKeyboardSource(nullptr);
  platform::SetFocusSource(nullptr);
  g_seedClock = nullptr;
  platform::ResetMessageQueue();
  // Returns to the directory saved at construction; if that fails the path is dropped rather than
  // retried.
  if (!previousDir_.empty() && chdir(previousDir_.c_str()) != 0) previousDir_.clear();
}

void GameRun::Step() {
  for (int p = 0; p < 2; ++p)
    for (int c = 0; c < INPUT_COUNT; ++c) g_keyboard[KEY_OF[p][c]] = controls.down[p][c] ? 1 : 0;
  // Poll reads the keys just written into g_keyboard, so controls take effect in the same step.
  g_input.Poll(g_input.useKeyboard[0], g_input.useKeyboard[1]);
  // A frame not drawn finds no graphics system to begin a frame with; the device stays,
  // so a match's frames still load.
  platform::GraphicsSystem* system = g_graphics.d3d;
  // Frames are counted from 0, so with drawEvery 4 frames 0, 4, 8 and so on are drawn and the rest
  // only update.
  bool drawn = drawEvery <= 1 || frame % drawEvery == 0;
  // Without a graphics system, Frame runs the game's logic but begins no frame to draw.
  if (!drawn) g_graphics.d3d = nullptr;
  g_game.Frame();
  // Restored before the next step or Release needs it.
  g_graphics.d3d = system;
  ++frame;
}

void GameRun::Run(int frames) {
  for (int i = 0; i < frames; ++i) Step();
}

bool GameRun::RunUntil(const std::function<bool()>& done, int limit) {
  for (int i = 0; i < limit; ++i) {
    Step();
    if (done()) return true;
  }
  return false;
}

// Takes two steps, so `frame` advances by 2.
void GameRun::Tap(int player, std::initializer_list<int> keys) {
  controls.Set(player, keys);
  Step();
  controls.Set(player, keys, false);
  Step();
}

TraceRow GameRun::Row() const {
  TraceRow r;
  r.frame = frame;
  r.scene = g_game.scene;
  for (int p = 0; p < 2; ++p) {
    const Fighter* f = g_game.PlayerFighter(p);
    // Before the match is built there is no fighter, and that player's fields stay zero.
    if (!f) continue;
    r.state[p] = f->state;
    r.substate[p] = f->substate;
    r.x[p] = f->x;
    r.y[p] = f->y;
    r.hp[p] = f->hp;
    r.stock[p] = f->stock;
  }
  return r;
}

}  // namespace replay
