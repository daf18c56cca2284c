#pragma once

#include "platform/window.h"

// Placeholder: no input device is opened yet.
class Input {
 public:
  bool useKeyboard[2] = {false, false};
  bool Init(void* instance, platform::Window* window, bool* p1Keyboard, bool* p2Keyboard);
  bool Poll(bool p1Keyboard, bool p2Keyboard);
  void Release();
};

extern Input g_input;
