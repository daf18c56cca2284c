#pragma once

#include "platform/window.h"

// Placeholder: the drawing service is not built yet, so its start-up creates nothing
// and says so.
class Graphics {
 public:
  bool Init(platform::Window* window);
  void Release();
};

extern Graphics g_graphics;
