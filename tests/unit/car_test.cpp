/*
 * Checks the car's size taken from its picture file, its movement off screen and back, and its
 * draw call. Each test writes a real PNG of the wanted size and builds a Car at x −512, y 284 with
 * dx −3. Draws go into a SpriteRecorder, and TearDown deletes the file.
 */
#include "fighter/car.h"

#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "graphics/graphics.h"
#include "sprite_recorder.h"

namespace {

// The car reads its size from the picture file, so each test writes one.
std::string WritePicture(int width, int height) {
  // The process id and the size in the name keep parallel runs and different sizes from sharing
  // one file.
  std::string path = testing::TempDir() + "car_" + std::to_string(getpid()) + "_" +
                     std::to_string(width) + "x" + std::to_string(height) + ".png";
  // RGBA takes 4 bytes per pixel; the size_t cast keeps the product out of int arithmetic.
  std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 4, 200);
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = width;
  image.height = height;
  image.format = PNG_FORMAT_RGBA;
  // A zero return from png_image_write_to_file is a failure; a row stride of 0 lets libpng use the
  // packed row width.
  EXPECT_NE(png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), 0, nullptr), 0);
  return path;
}

class CarTest : public testing::Test {
 protected:
  SpriteRecorder recorder;
  NamedTexture picture;

  void SetUp() override { g_graphics.sprite = &recorder; }
  void TearDown() override {
    g_graphics.sprite = nullptr;
    if (!picture.fileName.empty()) unlink(picture.fileName.c_str());
  }
  Car Make(int width, int height) {
    picture.fileName = WritePicture(width, height);
    // The car draws whatever texture the picture holds; the file only supplies its size.
    picture.texture = FakeTexture(1);
    return Car(-512, 284, -3, 0, &picture);
  }
};

TEST_F(CarTest, TakesItsSizeFromThePictureFile) {
  // 513 × 127 are odd so that the halving shows integer division: 256 and 63.
  Car car = Make(513, 127);
  EXPECT_EQ(car.width, 513);
  EXPECT_EQ(car.height, 127);
  EXPECT_EQ(car.y, 284);
  EXPECT_EQ(car.dx, -3);
  EXPECT_EQ(car.dy, 0);
  EXPECT_FALSE(car.moving);
  EXPECT_EQ(car.rotationCentre.x, 256.0f);  // halves in whole pixels
  EXPECT_EQ(car.rotationCentre.y, 63.0f);
}

TEST_F(CarTest, MovesWhileAnyColumnIsOnScreen) {
  Car car = Make(512, 128);
  car.x = -512;
  car.Update();  // parked: width + x is exactly 0
  EXPECT_FALSE(car.moving);
  EXPECT_EQ(car.x, -512);

  car.Restart();
  // Restart sends the car back to x 640 because it had fully left (x + width = 0).
  EXPECT_EQ(car.x, 640);
  EXPECT_EQ(car.y, 284);
  // One Update moves it by dx: 640 − 3 = 637.
  car.Update();
  EXPECT_TRUE(car.moving);
  EXPECT_EQ(car.x, 637);

  car.x = -506;
  std::vector<double> xs;
  std::vector<bool> moving;
  for (int frame = 0; frame < 4; ++frame) {
    car.Update();
    xs.push_back(car.x);
    moving.push_back(car.moving);
  }
  // From −506, the steps to −509 and −512 still move, because columns were on screen before each
  // step (6, then 3). At −512 nothing is left, so x stays and moving turns false.
  EXPECT_EQ(xs, (std::vector<double>{-509, -512, -512, -512}));
  EXPECT_EQ(moving, (std::vector<bool>{true, true, false, false}));
}

TEST_F(CarTest, RestartOnlySendsOffACarThatHasLeft) {
  struct Case {
    double x;
    double after;
  };
  // With width 512, only x ≤ −512, where no column remains on screen, is sent to 640; −511 and
  // cars on screen keep their x.
  const Case cases[] = {{-512, 640}, {-600, 640}, {-511, -511}, {100, 100}, {637, 637}};
  for (const Case& c : cases) {
    Car car = Make(512, 128);
    car.x = c.x;
    car.Restart();
    EXPECT_EQ(car.x, c.after) << c.x;
  }
}

TEST_F(CarTest, DrawsItsPictureAtItsPosition) {
  Car car = Make(512, 128);
  car.x = 123.5;
  car.Draw();
  ASSERT_EQ(recorder.draws.size(), 1u);
  const RecordedDraw& d = recorder.draws[0];
  EXPECT_EQ(d.texture, FakeTexture(1));
  EXPECT_FALSE(d.hasSource);
  EXPECT_FALSE(d.scaling.has_value());
  EXPECT_EQ(d.rotationCentre->x, 256.0f);
  // 64 here against 63 in the odd-height test: 128 / 2.
  EXPECT_EQ(d.rotationCentre->y, 64.0f);
  EXPECT_EQ(d.rotation, 0.0f);
  EXPECT_EQ(d.translation->x, 123.5f);
  EXPECT_EQ(d.translation->y, 284.0f);
  EXPECT_EQ(d.colour, 0xFFFFFFFFu);
  // The slot is read at each draw: a texture loaded later is the one drawn.
  picture.texture = FakeTexture(2);
  car.Draw();
  EXPECT_EQ(recorder.draws[1].texture, FakeTexture(2));
}

}  // namespace
