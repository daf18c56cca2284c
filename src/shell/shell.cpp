/*
 * Creates one full-screen window, starts the services, then alternates at most one message with
 * one paced game frame until the quit message arrives. Frames run only while g_running is 1, which
 * WinMain sets after all start-up succeeds and which the destroy path in WndProc clears before
 * posting the quit whose code WinMain returns.
 */
#include "shell/shell.h"

#include "audio/music_player.h"
#include "audio/sound_player.h"
#include "fighter/hit_effects.h"
#include "game/game.h"
#include "graphics/graphics.h"
#include "input/joystick.h"
#include "shell/random.h"

platform::Window* g_hWnd = nullptr;
int g_running = 0;
int g_fps = 0;
int g_frameCount = 0;
std::uint32_t g_fpsPeriodStart = 0;
bool g_fpsPeriodOpen = false;
std::uint32_t g_lastFrameTick = 0;
void (*g_releaseObserver)(const char* service) = nullptr;

namespace {

void Released(const char* service) {
  if (g_releaseObserver) g_releaseObserver(service);
}

}  // namespace

platform::LResult WndProc(platform::Window* window, unsigned message, std::uintptr_t wParam,
                          std::intptr_t lParam) {
  switch (message) {
    // Each release is reported right after it, so an observer sees the order sound, game,
    // graphics, input, music.
    case platform::MSG_DESTROY:
      g_sound.Release(window);
      Released("sound");
      g_game.Release();
      Released("game");
      g_graphics.Release();
      Released("graphics");
      g_input.Release();
      Released("input");
      g_music.Release();
      Released("music");
      g_running = 0;
      platform::PostQuitMessage(0);
      return platform::DefWindowProc(window, message, wParam, lParam);
    case platform::MSG_SETCURSOR:
      platform::SetCursor(nullptr);
      return 1;
    case platform::MSG_KEYDOWN:
      // DestroyWindow sends MSG_DESTROY back into this procedure, so Escape takes the same release
      // path as a close.
      if (wParam == platform::VK_ESCAPE) platform::DestroyWindow(window);
      return 1;
    default:
      return platform::DefWindowProc(window, message, wParam, lParam);
  }
}

void RunFrame(bool p1Keyboard, bool p2Keyboard) {
  // A closed period reopens at the current tick and publishes the previous period's frame count as
  // g_fps.
  if (!g_fpsPeriodOpen) {
    g_fpsPeriodStart = platform::GetTickCount();
    g_fps = g_frameCount;
    g_frameCount = 0;
    g_fpsPeriodOpen = true;
  }
  std::uint32_t now = platform::GetTickCount();
  // The signed difference survives the tick's wrap: a start of 0xFFFFFF00 and a now of 0x00000100
  // give 512 ms, so the period stays open.
  if (static_cast<std::int32_t>(now - g_fpsPeriodStart) > FPS_PERIOD_MS) g_fpsPeriodOpen = false;
  g_frameCount += 1;

  g_input.Poll(p1Keyboard, p2Keyboard);
  g_game.Frame();

  // Busy wait by design: the frame loop alone sets the game's speed.
  std::uint32_t t;
  // Unsigned subtraction also survives the wrap; the frame ends once 8 ms have passed since the
  // tick the last wait ended on.
  do {
    t = platform::GetTickCount();
  } while (static_cast<std::uint32_t>(t - g_lastFrameTick) < FRAME_INTERVAL_MS);
  g_lastFrameTick = t;
}

bool MessageLoopPass(int* exitCode) {
  platform::Msg msg;
  if (platform::PeekMessage(&msg)) {
    // PeekMessage found a waiting message, so GetMessage does not block here; it returns false
    // only for the quit message, whose wParam holds the exit code.
    if (!platform::GetMessage(&msg)) {
      if (exitCode) *exitCode = static_cast<int>(msg.wParam);
      return true;
    }
    platform::DispatchMessage(&msg);
  }
  if (g_running == 1) RunFrame(g_input.useKeyboard[0], g_input.useKeyboard[1]);
  return false;
}

int WinMain(void* instance, int) {
  SeedRandomFromClock();
  g_input.useKeyboard[0] = false;
  g_input.useKeyboard[1] = false;

  platform::RegisterWindowClass("zendry", WndProc);
  g_hWnd = platform::CreateMainWindow("zendry", "zendry", platform::ScreenWidth(),
                                      platform::ScreenHeight());
  if (!g_hWnd) return 0;
  platform::ShowWindow(g_hWnd);

  if (!g_sound.Init(g_hWnd)) {
    platform::MessageBox(g_hWnd, "音", "error", platform::MESSAGEBOX_ERROR);
    g_sound.Release(g_hWnd);
    return 0;
  }
  if (!g_graphics.Init(g_hWnd)) {
    platform::MessageBox(g_hWnd, "絵", "error", platform::MESSAGEBOX_ERROR);
    g_graphics.Release();
    return 0;
  }
  if (!g_input.Init(instance, g_hWnd, &g_input.useKeyboard[0], &g_input.useKeyboard[1])) {
    g_input.Release();
    return 0;
  }
  g_music.Init(g_hWnd);
  g_game.Init();
  g_effects.Init();
  g_running = 1;

  int exitCode = 0;
  while (!MessageLoopPass(&exitCode)) {
  }
  return exitCode;
}
