// The screen dim that marks a super move (the fight stands still while it runs) and
// the small three-picture sparks.
#pragma once

#include <vector>

#include "platform/render.h"

class Spark {
 public:
  bool dead = false;
  unsigned char alpha = 193;
  unsigned char r = 255;
  unsigned char g = 255;
  unsigned char b = 255;
  int x = 0;  // top-left corner of the picture: the centre given minus 64
  int y = 0;
  int frame = 0;  // picture 0..2
  int tick = 0;   // steps on the current picture

  Spark(int x, int y);
  Spark(int x, int y, unsigned char r, unsigned char g, unsigned char b);
  // Three steps per picture; the ninth step ends the spark.
  void Step();
};

class HitEffects {
 public:
  bool dimActive = false;   // the fight logic pauses while set
  bool sparksRun = false;   // false while the dim fades in
  int holdFrames = 0;
  bool fadingIn = false;
  bool fadingOut = false;
  int dimAlpha = 0;         // 0..130
  platform::Vec2 drawPos;
  platform::Texture** texEffect[3] = {};
  platform::Texture** texBlack = nullptr;
  platform::Sprite** sprite = nullptr;
  std::vector<Spark> sparks;  // oldest first

  void Init();
  void Update();
  void Draw();
  void StartDim(int x, int y);
  void AddSpark(int x, int y);
  void AddSpark(int x, int y, unsigned char r, unsigned char g, unsigned char b);
};

extern HitEffects g_effects;
