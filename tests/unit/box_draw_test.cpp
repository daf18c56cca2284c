/*
 * Checks how the attack-box list draws each kind of box. Sprite draws go into a SpriteRecorder,
 * and each texture slot holds its own fake texture, so the drawn picture is identified by its
 * pointer. The table test sets up one box at a time and compares the single recorded draw's
 * texture, position and mirroring. The second test runs the list's Update for 44 steps to check
 * the warning blink for an item held above the screen.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "fighter/attack_box.h"
#include "graphics/graphics.h"
#include "sprite_recorder.h"

namespace {

// The list binds the graphics object's slots; each slot gets its own stand-in picture.
class BoxDrawTest : public testing::Test {
 protected:
  SpriteRecorder recorder;

  void SetUp() override {
    // Every draw in these tests lands in the recorder; TearDown resets the pointer so it does not
    // outlive this fixture's recorder.
    g_graphics.sprite = &recorder;
    // Slots outside the list below stay null, so a draw that picked any other slot fails the
    // pointer comparison against Slot(c.slot).
    for (int i = 0; i < TEXTURE_SLOT_COUNT; ++i) g_graphics.textures[i] = nullptr;
    for (int slot : {TEX_CAR, TEX_ROCKETHAND_1, TEX_ROCKETHAND_2, TEX_ROCKETHAND_3,
                     TEX_ROCKETHAND_4, TEX_POT, TEX_MEAT, TEX_WARNING}) {
      g_graphics.textures[slot] = Slot(slot);
    }
  }
  void TearDown() override {
    g_graphics.sprite = nullptr;
    for (int i = 0; i < TEXTURE_SLOT_COUNT; ++i) g_graphics.textures[i] = nullptr;
  }
  // This is the same helper SetUp stores with, so expectations compare against the exact pointer
  // held in the slot.
  static platform::Texture* Slot(int slot) { return FakeTexture(slot); }
};

TEST_F(BoxDrawTest, EachKindIsDrawnWithItsPictureAndPlacement) {
  struct Case {
    const char* name;
    int kind;
    double x, y, height;
    bool facing, blinkOn;
    int animFrame;
    int slot;  // -1: nothing drawn
    platform::Vec2 at;
    std::optional<platform::Vec2> scaling;
  };
  // Worked numbers from the rows: a pot is drawn 30 left and 3 above its box, and meat 11 left and
  // 11 above. Once the box is above the screen, the warning sits on the top edge at x − 128 (200 →
  // 72). A pot at y −40 with height 40 still draws itself. Mirroring shifts the rocket by 44 (100
  // → 144) and the car by 512 (−100 → 412), with a −1 x scale. animFrame picks the rocket hand:
  // frame 3 gives the fourth picture.
  const Case cases[] = {
      {"pot on screen", BOX_POT, 200, 100, 40, false, true, 0, TEX_POT, {170, 97}, {}},
      {"pot touching the top", BOX_POT, 200, -40, 40, false, true, 0, TEX_POT, {170, -43}, {}},
      {"pot above, blink on", BOX_POT, 200, -50, 40, false, true, 0, TEX_WARNING, {72, 0}, {}},
      {"pot above, blink off", BOX_POT, 200, -50, 40, false, false, 0, -1, {}, {}},
      {"meat on screen", BOX_MEAT, 300, 200, 40, false, false, 0, TEX_MEAT, {289, 189}, {}},
      {"meat above, blink on", BOX_MEAT, 300, -41, 40, false, true, 0, TEX_WARNING, {172, 0}, {}},
      {"rocket mirrored", BOX_ROCKET, 100, 150, 30, true, true, 1, TEX_ROCKETHAND_2,
       {144, 90}, platform::Vec2{-1, 1}},
      {"rocket", BOX_ROCKET, 100, 150, 30, false, true, 0, TEX_ROCKETHAND_1, {90, 90},
       platform::Vec2{1, 1}},
      {"powered rocket", BOX_ROCKET_POWERED, 100.5, 150, 30, false, true, 3, TEX_ROCKETHAND_4,
       {90.5, 90}, platform::Vec2{1, 1}},
      {"car mirrored", BOX_CAR, -100, 300, 100, true, true, 0, TEX_CAR, {412, 172},
       platform::Vec2{-1, 1}},
      {"car", BOX_CAR, -100, 300, 100, false, true, 0, TEX_CAR, {-100, 172},
       platform::Vec2{1, 1}},
      {"attached", BOX_ATTACHED, 100, 100, 40, false, true, 0, -1, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared per row so each case sees only its own draws.
    recorder.draws.clear();
    AttackBoxList list;
    AttackBox box;
    // The box is attached by pointer, so the fields set after this line are what Draw reads.
    list.AddAttached(&box);
    box.kind = c.kind;
    box.x = c.x;
    box.y = c.y;
    box.width = 30;
    box.height = c.height;
    box.facing = c.facing;
    box.blinkOn = c.blinkOn;
    box.animFrame = c.animFrame;
    list.Draw();
    if (c.slot < 0) {
      EXPECT_TRUE(recorder.draws.empty());
      continue;
    }
    // For every row with a picture, exactly one draw is made: either the picture or the warning.
    ASSERT_EQ(recorder.draws.size(), 1u);
    const RecordedDraw& d = recorder.draws[0];
    EXPECT_EQ(d.texture, Slot(c.slot));
    EXPECT_FALSE(d.hasSource);
    EXPECT_FALSE(d.rotationCentre.has_value());
    EXPECT_EQ(d.rotation, 0.0f);
    EXPECT_EQ(d.colour, 0xFFFFFFFFu);
    ASSERT_TRUE(d.translation.has_value());
    // Exact float comparison: the powered rocket's 100.5 → 90.5 shows positions are not rounded.
    EXPECT_EQ(d.translation->x, c.at.x);
    EXPECT_EQ(d.translation->y, c.at.y);
    ASSERT_EQ(d.scaling.has_value(), c.scaling.has_value());
    if (c.scaling) {
      EXPECT_EQ(d.scaling->x, c.scaling->x);
      EXPECT_EQ(d.scaling->y, c.scaling->y);
    }
  }
}

TEST_F(BoxDrawTest, FallingItemWarningBlinksEveryElevenSteps) {
  AttackBoxList items;
  AttackBox pot, rocket;
  pot.width = 40;
  pot.height = 40;
  rocket.width = 30;
  // With 0 as the third argument the pot stays at y −100, so every step exercises the warning
  // rather than the pot.
  items.Fire(300, -100, 0, 90, BOX_POT, &pot, false);  // hovers above the screen
  // The rocket is drawn on every step, so the loop below has to pick the warning out from among
  // other draws.
  items.Fire(100, 200, 0, 0, BOX_ROCKET, &rocket, false);
  std::vector<bool> warned;
  for (int step = 0; step < 44; ++step) {
    // Step 0 draws the state straight after Fire, so blinkOn starts on.
    if (step > 0) items.Update();
    recorder.draws.clear();
    items.Draw();
    bool shown = false;
    for (const RecordedDraw& d : recorder.draws) {
      if (d.texture == Slot(TEX_WARNING)) {
        shown = true;
        EXPECT_EQ(d.translation->x, 172.0f);
        EXPECT_EQ(d.translation->y, 0.0f);
      }
    }
    warned.push_back(shown);
  }
  std::vector<bool> expected;
  // On for steps 0–10, off for 11–21, on for 22–32, off for 33–43.
  for (int i = 0; i < 44; ++i) expected.push_back((i / 11) % 2 == 0);
  EXPECT_EQ(warned, expected);

  pot.y = -39;  // one pixel row on screen: the pot itself, whatever the blink
  for (bool blink : {true, false}) {
    pot.blinkOn = blink;
    recorder.draws.clear();
    items.Draw();
    // Two draws, pot and rocket, whatever the blink; the pot, fired first, is the first draw.
    ASSERT_EQ(recorder.draws.size(), 2u);
    EXPECT_EQ(recorder.draws[0].texture, Slot(TEX_POT));
  }
}

}  // namespace
