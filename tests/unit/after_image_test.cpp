// The after-image trail: recording, draining and which entries are drawn how.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "plain_fighter.h"
#include "sprite_recorder.h"

namespace {

// Each test gets its own recorder. SetUp routes every sprite draw into it, and TearDown unhooks it
// so that no later test draws into a recorder that no longer exists.
class Trail : public testing::Test {
 protected:
  SpriteRecorder recorder;

  void SetUp() override { g_graphics.sprite = &recorder; }
  void TearDown() override { g_graphics.sprite = nullptr; }

  // One update's recording with the fighter last drawn at x = n.
  static void Record(Fighter& f, int n) {
    // Only x changes between calls, so an entry's recorded x tells which call made it: the n-th
    // call records n.
    f.drawPos = platform::Vec2{static_cast<float>(n), 224};
    f.StepAfterImages();
  }

  std::vector<RecordedDraw> Draw(Fighter& f) {
    // Cleared first, so the result holds only this call's draws.
    recorder.draws.clear();
    f.DrawAfterImages();
    return recorder.draws;
  }
};

// Entries are drawn one for each full five recorded: the oldest, then every fifth one after it,
// with the oldest in the deepest colour. For example, 12 entries give draws at x = 1 and x = 6,
// and four entries give none.
TEST_F(Trail, DrawsEntriesByLengthInDeepeningBlue) {
  struct Expected {
    float x;  // the entry's recorded x, 1 for the oldest
    std::uint32_t colour;
  };
  struct Case {
    int length;
    std::vector<Expected> draws;
  };
  const Case cases[] = {
      {4, {}},
      {5, {{1, 0xFF7F7FFF}}},
      {9, {{1, 0xFF7F7FFF}}},
      {10, {{1, 0xFF3F3FFF}, {6, 0xFF7F7FFF}}},
      {14, {{1, 0xFF3F3FFF}, {6, 0xFF7F7FFF}}},
      {15, {{1, 0xFF0000FF}, {6, 0xFF3F3FFF}, {11, 0xFF7F7FFF}}},
      {16, {{1, 0xFF0000FF}, {6, 0xFF3F3FFF}, {11, 0xFF7F7FFF}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "length " << c.length);
    PlainFighter f(false, false);
    f.StartAfterImages();
    for (int n = 1; n <= c.length; ++n) Record(f, n);
    const std::vector<RecordedDraw> draws = Draw(f);
    ASSERT_EQ(draws.size(), c.draws.size());
    for (std::size_t i = 0; i < draws.size(); ++i) {
      ASSERT_TRUE(draws[i].translation.has_value());
      EXPECT_EQ(draws[i].translation->x, c.draws[i].x);
      EXPECT_EQ(draws[i].colour, c.draws[i].colour);
    }
  }
}

TEST_F(Trail, RecordsWhatWasLastDrawnAndKeepsTheNewestSixteen) {
  PlainFighter f(true, false);
  g_graphics.textures[TEX_STAND] = FakeTexture(1);
  f.StartAfterImages();
  f.angle = 0.5;
  for (int n = 1; n <= 30; ++n) Record(f, n);
  // Thirty recordings leave x = 15 to 30; the fourteen oldest were dropped, one for each recording
  // past sixteen.
  ASSERT_EQ(f.afterImages.size(), 16u);
  EXPECT_EQ(f.afterImages.front().pos.x, 15.0f);
  EXPECT_EQ(f.afterImages.back().pos.x, 30.0f);
  const AfterImage& newest = f.afterImages.back();
  EXPECT_EQ(newest.angle, 0.5);
  EXPECT_EQ(newest.texture, f.currentFrame);
  EXPECT_TRUE(newest.facing);

  const std::vector<RecordedDraw> draws = Draw(f);
  // Sixteen entries give three draws. The first, the oldest, carries the stand texture, the
  // fighter's angle and a rotation centre at x = -110, with no source rectangle.
  ASSERT_EQ(draws.size(), 3u);
  EXPECT_EQ(draws[0].texture, FakeTexture(1));
  EXPECT_EQ(draws[0].rotation, 0.5f);
  EXPECT_EQ(draws[0].rotationCentre->x, -110.0f);
  EXPECT_FALSE(draws[0].hasSource);

  // Switched off, it drains one entry an update; starting again empties it at once.
  f.StopAfterImages();
  std::vector<std::size_t> drawn;
  // Each stopped update drops one entry before the draw. The count is then the entries left
  // divided by five, rounded down: 15 give 3, 14 to 10 give 2, and 9 to 5 give 1.
  for (int n = 0; n < 16; ++n) {
    f.StepAfterImages();
    drawn.push_back(Draw(f).size());
  }
  EXPECT_TRUE(f.afterImages.empty());
  const std::vector<std::size_t> expected = {3, 2, 2, 2, 2, 2, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0};
  EXPECT_EQ(drawn, expected);
  // While stopped, an update records nothing, even into an empty trail.
  for (int n = 1; n <= 8; ++n) Record(f, n);
  EXPECT_EQ(f.afterImages.size(), 0u);
  f.StartAfterImages();
  for (int n = 1; n <= 8; ++n) Record(f, n);
  f.StopAfterImages();
  // A stopped update drains instead of recording: eight entries become seven.
  Record(f, 9);
  ASSERT_EQ(f.afterImages.size(), 7u);
  f.StartAfterImages();
  EXPECT_TRUE(f.afterImages.empty());
}

// An entry is mirrored only when the player-1 flag equals its facing flag. In every case the draw
// leaves the fighter's own scaling.x with its sign flipped.
TEST_F(Trail, MirrorsLikeTheFighterAndLeavesTheScalingSignChanged) {
  struct Case {
    bool player1;
    bool entryFacing;
    float scalingBefore;
    bool mirrored;
    float scalingAfter;
  };
  const Case cases[] = {
      {true, true, 1, true, -1},     // player 1: mirrored
      {false, true, -1, false, 1},   // player 2: drawn as it is
      {true, false, -1, false, 1},   // an entry whose flag differs is not mirrored
      {false, false, 1, true, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "player1 " << c.player1 << " facing " << c.entryFacing);
    PlainFighter f(c.player1, false);
    f.facing = c.entryFacing;
    f.StartAfterImages();
    for (int n = 1; n <= 5; ++n) Record(f, n);
    f.scaling.x = c.scalingBefore;
    const std::vector<RecordedDraw> draws = Draw(f);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].scaling.has_value(), c.mirrored);
    if (c.mirrored) {
      EXPECT_EQ(draws[0].scaling->x, -1.0f);
    }
    EXPECT_EQ(f.scaling.x, c.scalingAfter);
  }
}

}  // namespace
