#pragma once

// The scenes are not built yet: a frame only draws and shows an empty picture.
class Game {
 public:
  void Init();
  void Frame();
  void Release();
};

extern Game g_game;
