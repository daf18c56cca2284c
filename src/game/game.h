#pragma once

// The scenes are not built yet: a frame draws nothing but still goes through the
// frame protocol and shows the back buffer.
class Game {
 public:
  void Init();
  void Frame();
  void Render();
  void Release();
};

extern Game g_game;
