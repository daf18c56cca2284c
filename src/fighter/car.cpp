/*
 * A car moves by (dx, dy) on each Update while any part of it is right of the screen's left edge.
 * Once it has wholly left, it stands still until Restart puts it back at x = 640. Its width and
 * height are read from the picture's file.
 */
#include "fighter/car.h"

#include "graphics/graphics.h"

Car::Car(int x, int y, int dx, int dy, NamedTexture* picture) {
  // The size comes from the file, not the texture: the on-screen tests use the
  // picture's own width.
  platform::ImageInfo info;
  // If the file info cannot be read, width and height stay 0, and the car stops as soon as x
  // reaches 0.
  if (platform::GetImageInfoFromFile(picture->fileName.c_str(), &info)) {
    width = info.width;
    height = info.height;
  }
  sprite = &g_graphics.sprite;
  texture = &picture->texture;
  this->x = x;
  this->y = y;
  this->dx = dx;
  this->dy = dy;
  // Integer halves: a picture 256 wide turns about x = 128.
  rotationCentre = {static_cast<float>(width / 2), static_cast<float>(height / 2)};
}

void Car::Update() {
  if (width + x > 0) {
    moving = true;
    Move();
  } else {
    moving = false;
  }
}

void Car::Move() {
  x += dx;
  y += dy;
}

void Car::Restart() {
  if (width + x <= 0) x = 640.0;
}

void Car::Draw() {
  drawPos = {static_cast<float>(x), static_cast<float>(y)};
  (*sprite)->Draw(*texture, nullptr, nullptr, &rotationCentre, 0.0f, &drawPos, 0xFFFFFFFFu);
}
