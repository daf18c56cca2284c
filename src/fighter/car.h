// The car that crosses the fight stage from time to time. It hits nobody; while it
// moves, the fight sends both boxers back to their own edges.
#pragma once

#include "platform/render.h"

struct NamedTexture;

// What a picture drawn with the shared sprite needs; the derived class sets it all.
class SpriteObject {
 public:
  platform::Sprite** sprite = nullptr;
  platform::Texture** texture = nullptr;
  platform::Vec2 drawPos;
  platform::Vec2 rotationCentre;
};

class Car : public SpriteObject {
 public:
  int width = 0;   // the picture's size as stored in its file
  int height = 0;
  double x = 0.0;  // top-left corner on the screen
  double y = 0.0;
  double dx = 0.0;  // movement per frame
  double dy = 0.0;
  bool moving = false;  // crossing the screen; read by the fight and computer players

  Car(int x, int y, int dx, int dy, NamedTexture* picture);
  // Moves while any part of the picture is right of the screen's left edge.
  void Update();
  void Move();
  // Sends a car that has left the screen off again from the right edge.
  void Restart();
  void Draw();
};
