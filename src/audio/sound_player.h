#pragma once

#include "platform/window.h"

// Placeholder: no audio device is opened yet.
class SoundPlayer {
 public:
  bool Init(platform::Window* window);
  void Release(platform::Window* window);
};

extern SoundPlayer g_sound;
