// Kept apart from the test sources: the X11 headers behind SDL_syswm.h define names
// that clash with the test framework's.
#include "system_window.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include "platform/sdl_window.h"

unsigned long SystemWindowOf(platform::Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(platform::SdlWindowOf(window), &info) || info.subsystem != SDL_SYSWM_X11) {
    return 0;
  }
  return info.info.x11.window;
}
