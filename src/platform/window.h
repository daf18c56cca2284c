// The window, message queue, cursor, message box and tick count the shell runs on.
// Shaped after what the shell needs: one full-screen window whose procedure receives
// messages taken one at a time from a queue, and a millisecond tick that wraps at 2^32.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

using Tick = std::uint32_t;
using LResult = std::intptr_t;

// Messages the window procedure can receive. Only these reach the game's side.
enum Message : unsigned {
  MSG_NONE = 0,
  MSG_DESTROY,    // the window is being destroyed; sent, never queued
  MSG_CLOSE,      // the user or the system asked the window to close
  MSG_SETCURSOR,  // the pointer moved over the window
  MSG_KEYDOWN,    // wParam: the key's virtual code (VK_ESCAPE for Escape)
  MSG_ACTIVATE,   // wParam: 1 the window gained the keyboard focus, 0 it lost it
  MSG_QUIT,       // posted by PostQuitMessage; wParam: the exit code
  MSG_USER = 0x400
};

constexpr unsigned VK_ESCAPE = 27;

struct Window;  // opaque: the layer's own window record

using WindowProc = LResult (*)(Window* window, unsigned message, std::uintptr_t wParam,
                               std::intptr_t lParam);

struct Msg {
  Window* window = nullptr;
  unsigned message = MSG_NONE;
  std::uintptr_t wParam = 0;
  std::intptr_t lParam = 0;
};

// Registers the class name that the created window carries (its X11 class) and the
// procedure its messages go to.
void RegisterWindowClass(const char* className, WindowProc proc);

// The desktop's size in pixels, or 0 when no display could be opened.
int ScreenWidth();
int ScreenHeight();

// Creates the one borderless full-screen window, hidden until shown; null when it cannot
// be made. Only a real display serves: the headless video drivers are used only when
// asked for by name (SDL_VIDEODRIVER).
Window* CreateMainWindow(const char* className, const char* title, int width, int height);
void ShowWindow(Window* window);

// True when a message is waiting. First moves what the system holds into the queue,
// pointer moves merged into one pending message.
bool PeekMessage(Msg* msg);
// Takes the next message, waiting for one if needed; false for MSG_QUIT.
bool GetMessage(Msg* msg);
LResult DispatchMessage(const Msg* msg);
// Default handling: MSG_CLOSE destroys the window; everything else returns 0.
LResult DefWindowProc(Window* window, unsigned message, std::uintptr_t wParam, std::intptr_t lParam);
// Appends a message to the queue, as the system would.
void PostMessage(Window* window, unsigned message, std::uintptr_t wParam, std::intptr_t lParam);
void PostQuitMessage(int exitCode);
// Sends MSG_DESTROY to the window's procedure, then closes the window.
void DestroyWindow(Window* window);
// Messages waiting in the queue (not counting events the system still holds).
std::size_t QueuedMessageCount();
// Drops every queued message and the registered class; for a fresh start in tests.
void ResetMessageQueue();

// A null cursor hides the pointer over the window.
void SetCursor(const void* cursor);
bool CursorVisible();

// Shows a modal box with an OK button, marked as an error or plain; a null caption
// reads "Error", as the system's own boxes do. Where no display can show it, writes
// "caption: text" to standard error instead.
enum MessageBoxKind { MESSAGEBOX_PLAIN, MESSAGEBOX_ERROR };
void MessageBox(Window* window, const char* text, const char* caption, MessageBoxKind kind);

// Milliseconds from an arbitrary start, wrapping at 2^32.
Tick GetTickCount();
// Replaces the tick source (tests); null restores the system clock.
using TickSource = Tick (*)();
void SetTickSource(TickSource source);

}  // namespace platform
