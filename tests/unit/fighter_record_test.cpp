// The fighter record's small operations: frame binding, angles, key clearing, and a
// new fighter's start.
#include <gtest/gtest.h>

#include "plain_fighter.h"

namespace {

TEST(FighterRecord, BindsEachPlayersHalfOfTheFrameGroups) {
  struct Case {
    bool player1;
    int specialE0, stand2, upper3, specialD4;
  };
  const Case cases[] = {
      {true, TEX_SPECIAL_E, TEX_STAND + 2, TEX_UPPER + 3, TEX_SPECIAL_D + 4},
      {false, TEX_SPECIAL_E + 11, TEX_STAND + 5, TEX_UPPER + 7, TEX_SPECIAL_D + 9},
  };
  for (const Case& c : cases) {
    PlainFighter f(c.player1, false);
    EXPECT_EQ(f.framesSpecialE[0], &g_graphics.textures[c.specialE0]);
    EXPECT_EQ(f.framesStand[2], &g_graphics.textures[c.stand2]);
    EXPECT_EQ(f.framesUpper[3], &g_graphics.textures[c.upper3]);
    EXPECT_EQ(f.framesSpecialD[4], &g_graphics.textures[c.specialD4]);
    EXPECT_EQ(f.stockIcon, &g_graphics.textures[TEX_MEAT]);
  }
}

TEST(FighterRecord, AnglesTakePiAs314) {
  struct Case {
    int degrees;
    double radians;
  };
  for (const Case& c : {Case{180, 3.1400000000000006}, Case{-1, -0.017444444444444446},
                        Case{0, 0.0}, Case{20, 0.3488888888888889}}) {
    PlainFighter f(true, false);
    f.angleDeg = c.degrees;
    EXPECT_EQ(f.AngleRadians(), c.radians) << c.degrees;
  }
}

TEST(FighterRecord, ClearKeysClearsOnlyItsOwnBlock) {
  PlainFighter p2(false, false);
  for (int i = 0; i < INPUT_COUNT; ++i) {
    g_input.keys[0][i] = KEY_HOLD;
    g_input.keys[1][i] = KEY_PUSH;
  }
  p2.ClearKeys();
  for (int i = 0; i < INPUT_COUNT; ++i) {
    EXPECT_EQ(g_input.keys[0][i], KEY_HOLD);
    EXPECT_EQ(g_input.keys[1][i], KEY_OFF);
  }
}

TEST(FighterRecord, MoveAddsTheSpeed) {
  PlainFighter f(false, false);
  f.vx = -2.5;
  f.vy = 1.25;
  f.Move();
  EXPECT_EQ(f.x, 381.5);
  EXPECT_EQ(f.y, 225.25);
}

TEST(FighterRecord, ANewFighterHasReceivedNothing) {
  Fighter base;
  EXPECT_EQ(base.hitCode, HIT_NONE);
  EXPECT_TRUE(base.boxes.boxes.empty());
  EXPECT_TRUE(base.afterImages.empty());
  // A copy, as the game keeps fighters by value, points at its own boxes once reset.
  PlainFighter original(true, false);
  PlainFighter copy = original;
  copy.ResetRound();
  ASSERT_EQ(copy.boxes.boxes.size(), 2u);
  EXPECT_EQ(copy.boxes.boxes[0], &copy.boxUpperBody);
  EXPECT_EQ(copy.boxes.boxes[1], &copy.boxLowerBody);
}

}  // namespace
