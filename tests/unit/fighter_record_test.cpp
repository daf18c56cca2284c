// The fighter record's small operations: frame binding, angles, key clearing, and a
// new fighter's start.
#include <gtest/gtest.h>

#include "plain_fighter.h"

namespace {

// Each group holds player 1's frames first and player 2's after them. Player 2's entry k is
// firstSlot + frames + k, so stand entry 0 is TEX_STAND + 3.
TEST(FighterRecord, BindsEachPlayersHalfOfEveryFrameGroup) {
  for (bool player1 : {true, false}) {
    PlainFighter f(player1, false);
    struct Group {
      // Each entry holds the address of a slot in g_graphics.textures, so the fighter draws
      // whatever texture that slot holds.
      platform::Texture** const* entries;
      int frames;
      int firstSlot;
    };
    const Group groups[] = {
        {f.framesStand, 3, TEX_STAND},
        {f.framesWalk, 2, TEX_WALK},
        {f.framesDash, 2, TEX_DASH},
        {f.framesBackdash, 2, TEX_BACKDASH},
        {f.framesSuwe, 2, TEX_SUWE},
        {f.framesDucking, 2, TEX_DUCKING},
        {f.framesDamage, 2, TEX_DAMAGE},
        {f.framesPiyo, 2, TEX_PIYO},
        {f.framesDown, 2, TEX_DOWN},
        {f.framesUejab, 2, TEX_UEJAB},
        {f.framesSitajab, 2, TEX_SITAJAB},
        {f.framesUestraight, 4, TEX_UESTRAIGHT},
        {f.framesSitastraight, 4, TEX_SITASTRAIGHT},
        {f.framesUpper, 4, TEX_UPPER},
        {f.framesSpecialA, 4, TEX_SPECIAL_A},
        {f.framesSpecialB, 4, TEX_SPECIAL_B},
        {f.framesSpecialC, 4, TEX_SPECIAL_C},
        {f.framesSpecialD, 5, TEX_SPECIAL_D},
        {f.framesSpecialE, 11, TEX_SPECIAL_E},
    };
    for (const Group& g : groups) {
      for (int k = 0; k < g.frames; ++k) {
        const int slot = g.firstSlot + (player1 ? 0 : g.frames) + k;
        EXPECT_EQ(g.entries[k], &g_graphics.textures[slot])
            << "player1 " << player1 << " group at " << g.firstSlot << " entry " << k;
      }
    }
    EXPECT_EQ(f.stockIcon, &g_graphics.textures[TEX_MEAT]);
  }
}

// 180 degrees gives 3.14 with a rounding error in the last bit, and -1 gives -3.14 / 180.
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

// Player 2's keys are block 1 of g_input.keys, and block 0 must stay untouched.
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

// Player 2 starts at (384, 224), and one Move adds the speed once: 384 - 2.5 = 381.5 and 224 +
// 1.25 = 225.25.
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
  // The copied list still points at the original's boxes until ResetRound rebuilds it from the
  // copy's own.
  PlainFighter copy = original;
  copy.ResetRound();
  ASSERT_EQ(copy.boxes.boxes.size(), 2u);
  EXPECT_EQ(copy.boxes.boxes[0], &copy.boxUpperBody);
  EXPECT_EQ(copy.boxes.boxes[1], &copy.boxLowerBody);
}

}  // namespace
