// For the layer's own graphics and input pieces: the SDL window behind a Window.
#pragma once

#include <SDL.h>

#include "platform/window.h"

namespace platform {

SDL_Window* SdlWindowOf(Window* window);
// SDL's video subsystem is started once by whichever piece needs it first.
bool EnsureSdlVideo();

}  // namespace platform
