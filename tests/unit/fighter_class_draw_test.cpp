// What a boxer class hands to the sprite: its frame, mirrored for player 1, and its
// stock icons toward the middle of the screen, greyed with it while the counter
// window is open.
#include <gtest/gtest.h>

#include "fighters/red_fighter.h"
#include "fighters/yellow_fighter.h"
#include "graphics_support.h"
#include "replay.h"
#include "sprite_recorder.h"

namespace {

struct IconCase {
  bool player1;
  int stock;
  std::vector<platform::Vec2> icons;
};

TEST(FighterClassDraw, StockIconsStandWhereEachSideShowsThem) {
  const IconCase cases[] = {
      {true, 2, {{145, 23}, {197, 23}}},
      {false, 2, {{431, 23}, {379, 23}}},
      {true, 1, {{145, 23}}},
      {false, 0, {}},
  };
  for (const IconCase& c : cases) {
    SpriteRecorder recorder;
    platform::Sprite* sprite = &recorder;
    RedFighter f(c.player1, false);
    f.sprite = &sprite;
    f.stock = c.stock;
    f.Draw();
    ASSERT_EQ(recorder.draws.size(), 1 + c.icons.size());
    for (std::size_t i = 0; i < c.icons.size(); ++i) {
      const RecordedDraw& icon = recorder.draws[1 + i];
      EXPECT_EQ(icon.texture, g_graphics.textures[TEX_MEAT]);
      EXPECT_FALSE(icon.scaling.has_value());
      EXPECT_EQ(icon.rotation, 0.0f);
      ASSERT_TRUE(icon.translation.has_value());
      EXPECT_EQ(icon.translation->x, c.icons[i].x);
      EXPECT_EQ(icon.translation->y, c.icons[i].y);
    }
  }
}

TEST(FighterClassDraw, TheCounterWindowGreysTheFrameAndTheIcons) {
  SpriteRecorder recorder;
  platform::Sprite* sprite = &recorder;
  replay::Duel<YellowFighter, RedFighter> duel;
  duel.p1.sprite = &sprite;
  duel.p1.stock = 1;
  duel.p1.counterWindow = true;
  duel.p1.counterFrames = 0;
  duel.Step();
  duel.p1.Draw();
  ASSERT_EQ(recorder.draws.size(), 2u);
  for (const RecordedDraw& d : recorder.draws) EXPECT_EQ(d.colour, 0xFFC0C0C0u);
}

// On the real renderer a mirrored player 1 covers the same columns as player 2 drawn
// as it is, and shows the picture's right half on its left.
TEST(FighterClassDraw, BothSidesCoverTheirFramesColumns) {
  testpics::StartedGraphics g;
  ASSERT_TRUE(g.started);
  testpics::Pixels halves(256 * 256);
  for (int i = 0; i < 256 * 256; ++i) halves[i] = (i % 256) < 128 ? 0xFFFF0000 : 0xFF00FF00;
  platform::Texture* picture = g.Make(256, 256, halves);
  for (bool player1 : {true, false}) {
    RedFighter f(player1, false);
    f.sprite = &g.graphics.sprite;
    platform::Texture* stand[2] = {picture, picture};
    f.framesStand[0] = &stand[player1 ? 0 : 1];
    f.x = 150;
    ASSERT_TRUE(g.graphics.BeginFrame());
    g.Fill(0xFF000000);
    f.Draw();
    g.graphics.EndFrame();
    const testpics::Pixels screen = g.Screen();
    const std::uint32_t left = player1 ? 0xFF00FF00 : 0xFFFF0000;
    const std::uint32_t right = player1 ? 0xFFFF0000 : 0xFF00FF00;
    EXPECT_TRUE(testpics::Near(testpics::At(screen, 145, 300), 0xFF000000)) << player1;
    EXPECT_TRUE(testpics::Near(testpics::At(screen, 160, 300), left)) << player1;
    EXPECT_TRUE(testpics::Near(testpics::At(screen, 395, 300), right)) << player1;
    EXPECT_TRUE(testpics::Near(testpics::At(screen, 410, 300), 0xFF000000)) << player1;
  }
}

}  // namespace
