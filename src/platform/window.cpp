#include "platform/window.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>

#include "platform/sdl_window.h"

namespace platform {

struct Window {
  SDL_Window* sdl = nullptr;
};

namespace {

std::string g_className;
WindowProc g_proc = nullptr;
std::deque<Msg> g_queue;
Window g_window;
bool g_windowExists = false;
bool g_cursorVisible = true;
TickSource g_tickSource = nullptr;

// Turns one SDL event into a window message; false for events the window ignores.
bool Translate(const SDL_Event& e, Msg* out) {
  Window* w = g_windowExists ? &g_window : nullptr;
  switch (e.type) {
    case SDL_QUIT:
      *out = {w, MSG_CLOSE, 0, 0};
      return w != nullptr;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          *out = {w, MSG_CLOSE, 0, 0};
          return w != nullptr;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          *out = {w, MSG_ACTIVATE, 1, 0};
          return w != nullptr;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          *out = {w, MSG_ACTIVATE, 0, 0};
          return w != nullptr;
        case SDL_WINDOWEVENT_ENTER:
          *out = {w, MSG_SETCURSOR, 0, 0};
          return w != nullptr;
        default:
          return false;
      }
    case SDL_MOUSEMOTION:
      *out = {w, MSG_SETCURSOR, 0, 0};
      return w != nullptr;
    case SDL_KEYDOWN: {
      SDL_Keycode k = e.key.keysym.sym;
      std::uintptr_t vk = k == SDLK_ESCAPE ? VK_ESCAPE : static_cast<std::uintptr_t>(k & 0xFFFF);
      *out = {w, MSG_KEYDOWN, vk, 0};
      return w != nullptr;
    }
    default:
      return false;
  }
}

bool MovePending() {
  for (const Msg& m : g_queue) {
    if (m.message == MSG_SETCURSOR) return true;
  }
  return false;
}

// Moves every event the system holds into the queue. Pointer moves merge into one
// pending message, as the system's own queue merges them, so that a key pressed after a
// flood of moves waits behind one message at most.
void TakeSystemEvents() {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
  SDL_PumpEvents();
  SDL_Event e;
  while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
    Msg m;
    if (!Translate(e, &m)) continue;
    if (m.message == MSG_SETCURSOR && MovePending()) continue;
    g_queue.push_back(m);
  }
}

// The video drivers that show nothing: taken only when asked for by name.
bool DrawsNowhere(const char* driver) {
  return std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0 ||
         std::strcmp(driver, "evdev") == 0;
}

// The renderer made on the window later is the default one unless another is asked
// for; the default draws through GL where the video driver has it.
bool RendererWantsGl() {
  const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  return !asked || !*asked || std::strcmp(asked, "opengl") == 0;
}

}  // namespace

bool EnsureSdlVideo() {
  if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
  if (!g_className.empty()) {
    // X11 takes the window's class from here.
    setenv("SDL_VIDEO_X11_WMCLASS", g_className.c_str(), 0);
    SDL_SetHint(SDL_HINT_APP_NAME, g_className.c_str());
  }
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  if (!asked || !*asked) {
    // Without a display SDL would fall back to a driver that shows nothing, and the game
    // would run where nobody sees it: only the drivers of a real screen are tried.
    std::string drivers;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
      const char* driver = SDL_GetVideoDriver(i);
      if (!driver || DrawsNowhere(driver)) continue;
      if (!drivers.empty()) drivers += ',';
      drivers += driver;
    }
    if (drivers.empty()) return false;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
  }
  return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

SDL_Window* SdlWindowOf(Window* window) { return window ? window->sdl : nullptr; }

void RegisterWindowClass(const char* className, WindowProc proc) {
  g_className = className ? className : "";
  g_proc = proc;
}

int ScreenWidth() {
  SDL_DisplayMode mode;
  if (!EnsureSdlVideo() || SDL_GetDesktopDisplayMode(0, &mode) != 0) return 0;
  return mode.w;
}

int ScreenHeight() {
  SDL_DisplayMode mode;
  if (!EnsureSdlVideo() || SDL_GetDesktopDisplayMode(0, &mode) != 0) return 0;
  return mode.h;
}

Window* CreateMainWindow(const char* className, const char* title, int width, int height) {
  if (g_windowExists || g_className != (className ? className : "") || !EnsureSdlVideo()) {
    return nullptr;
  }
  if (width <= 0 || height <= 0) return nullptr;
  const Uint32 flags =
      SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS | SDL_WINDOW_FULLSCREEN_DESKTOP;
  // Made at once with what the renderer will need: a GL renderer on a window without GL
  // would destroy it and make a new one under another id.
  const bool gl = RendererWantsGl();
  SDL_Window* sdl = gl ? SDL_CreateWindow(title, 0, 0, width, height, flags | SDL_WINDOW_OPENGL)
                       : nullptr;
  if (!sdl) {
    sdl = SDL_CreateWindow(title, 0, 0, width, height, flags);
    // No GL here: a renderer that tried it would hide the window and make it again.
    if (sdl && gl) SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  }
  if (!sdl) return nullptr;
  g_window.sdl = sdl;
  g_windowExists = true;
  return &g_window;
}

void ShowWindow(Window* window) {
  if (window && window->sdl) {
    SDL_ShowWindow(window->sdl);
    SDL_RaiseWindow(window->sdl);
  }
}

bool PeekMessage(Msg* msg) {
  TakeSystemEvents();
  if (g_queue.empty()) return false;
  if (msg) *msg = g_queue.front();
  return true;
}

bool GetMessage(Msg* msg) {
  while (g_queue.empty()) {
    TakeSystemEvents();
    if (!g_queue.empty()) break;
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
      // Nothing can arrive from the system: end rather than wait for ever.
      g_queue.push_back({nullptr, MSG_QUIT, 0, 0});
      break;
    }
    SDL_WaitEventTimeout(nullptr, 10);
  }
  Msg m = g_queue.front();
  g_queue.pop_front();
  if (msg) *msg = m;
  return m.message != MSG_QUIT;
}

LResult DispatchMessage(const Msg* msg) {
  if (!msg || !msg->window || !g_proc) return 0;
  return g_proc(msg->window, msg->message, msg->wParam, msg->lParam);
}

LResult DefWindowProc(Window* window, unsigned message, std::uintptr_t, std::intptr_t) {
  if (message == MSG_CLOSE) DestroyWindow(window);
  return 0;
}

void PostMessage(Window* window, unsigned message, std::uintptr_t wParam, std::intptr_t lParam) {
  g_queue.push_back({window, message, wParam, lParam});
}

void PostQuitMessage(int exitCode) {
  g_queue.push_back({nullptr, MSG_QUIT, static_cast<std::uintptr_t>(exitCode), 0});
}

void DestroyWindow(Window* window) {
  if (!window || window != &g_window || !g_windowExists) return;
  if (g_proc) g_proc(window, MSG_DESTROY, 0, 0);
  if (window->sdl) SDL_DestroyWindow(window->sdl);
  window->sdl = nullptr;
  g_windowExists = false;
  // Messages still addressed to the closed window have nowhere to go.
  for (auto& m : g_queue) {
    if (m.window == window) m.window = nullptr;
  }
}

std::size_t QueuedMessageCount() { return g_queue.size(); }

void ResetMessageQueue() {
  g_queue.clear();
  if (g_windowExists && g_window.sdl) SDL_DestroyWindow(g_window.sdl);
  g_window.sdl = nullptr;
  g_windowExists = false;
  g_proc = nullptr;
  g_className.clear();
}

void SetCursor(const void* cursor) {
  bool visible = cursor != nullptr;
  if (visible != g_cursorVisible && SDL_WasInit(SDL_INIT_VIDEO)) {
    SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
  }
  g_cursorVisible = visible;
}

bool CursorVisible() { return g_cursorVisible; }

void MessageBox(Window* window, const char* text, const char* caption, MessageBoxKind kind) {
  SDL_Window* owner = window ? window->sdl : nullptr;
  if (!caption) caption = "Error";
  Uint32 flags = kind == MESSAGEBOX_ERROR ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION;
  if (SDL_ShowSimpleMessageBox(flags, caption, text, owner) != 0) {
    std::fprintf(stderr, "%s: %s\n", caption, text);
  }
}

Tick GetTickCount() {
  if (g_tickSource) return g_tickSource();
  // Milliseconds of the monotonic clock, truncated to 32 bits so that it wraps.
  Uint64 counter = SDL_GetPerformanceCounter();
  Uint64 freq = SDL_GetPerformanceFrequency();
  return static_cast<Tick>((counter / freq) * 1000 + (counter % freq) * 1000 / freq);
}

void SetTickSource(TickSource source) { g_tickSource = source; }

}  // namespace platform
