#pragma once

#include "platform/window.h"

// Placeholder: no tune is loaded yet.
class MusicPlayer {
 public:
  void Init(platform::Window* window);
  void Release();
};

extern MusicPlayer g_music;
