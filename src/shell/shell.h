// The program's entry, its window procedure and the paced frame loop.
#pragma once

#include <cstdint>

#include "platform/window.h"

constexpr int FRAME_INTERVAL_MS = 8;
constexpr int FPS_PERIOD_MS = 1000;

extern platform::Window* g_hWnd;
extern int g_running;
extern int g_fps;
extern int g_frameCount;
extern std::uint32_t g_fpsPeriodStart;
extern bool g_fpsPeriodOpen;
extern std::uint32_t g_lastFrameTick;

// Starts everything, runs the message loop and returns the quit code, or 0 when a
// start-up step fails. Takes no command line.
int WinMain(void* instance, int showCommand);

platform::LResult WndProc(platform::Window* window, unsigned message, std::uintptr_t wParam,
                          std::intptr_t lParam);

// One frame: frame-rate bookkeeping, device read, game frame, then the busy wait.
void RunFrame(bool p1Keyboard, bool p2Keyboard);

// One pass of the message loop: at most one message, then a frame while running.
// Returns true and sets *exitCode when the quit message was taken.
bool MessageLoopPass(int* exitCode);

// Called with each service's name as the destroy path releases it (null: nobody
// listens). Lets a test see the shut-down order.
extern void (*g_releaseObserver)(const char* service);
