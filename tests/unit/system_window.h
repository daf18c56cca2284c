// The X window behind the layer's window, to tell whether it is still the same one.
#pragma once

#include "platform/window.h"

// 0 when the window is not on an X server.
unsigned long SystemWindowOf(platform::Window* window);
