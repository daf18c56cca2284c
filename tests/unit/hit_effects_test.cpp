/*
 * Checks the hit effects by pointing the global graphics at a sprite recorder and giving each
 * effect texture slot its own fake texture, then stepping HitEffects with Update and mapping each
 * recorded draw back to a spark picture or the dim. The tests pin down several behaviours. The
 * dim's alpha ramps up, holds and ramps down. A dim's spark sits 64 pixels left of and above the
 * given point. A spark runs eight pictured steps. A dim restarted mid-run continues from its
 * current alpha. Sparks ending in the same update are all removed.
 */
#include "fighter/hit_effects.h"

#include <gtest/gtest.h>

#include <vector>

#include "graphics/graphics.h"
#include "sprite_recorder.h"

namespace {

class HitEffectsTest : public testing::Test {
 protected:
  SpriteRecorder recorder;
  HitEffects effects;

  // Each slot gets a distinct fake texture, so that Drawn can tell which slot a recorded draw
  // used.
  void SetUp() override {
    g_graphics.sprite = &recorder;
    for (int slot : {TEX_EFFECT_1, TEX_EFFECT_2, TEX_EFFECT_3, TEX_BLACK}) {
      g_graphics.textures[slot] = FakeTexture(slot);
    }
    effects.Init();
  }
  // The recorder is a fixture member, so the global pointer is cleared before the fixture goes
  // away and leaves it dangling.
  void TearDown() override {
    g_graphics.sprite = nullptr;
    for (int slot : {TEX_EFFECT_1, TEX_EFFECT_2, TEX_EFFECT_3, TEX_BLACK}) {
      g_graphics.textures[slot] = nullptr;
    }
  }

  // The picture index of every spark drawn, or -1 for the dim.
  std::vector<int> Drawn() {
    // Only the draws made by this Draw call are decoded.
    recorder.draws.clear();
    effects.Draw();
    std::vector<int> pictures;
    for (const RecordedDraw& d : recorder.draws) {
      // -2 marks a draw with any other texture, so an unexpected draw still shows up in the
      // result.
      int picture = -2;
      for (int i = 0; i < 3; ++i) {
        if (d.texture == FakeTexture(TEX_EFFECT_1 + i)) picture = i;
      }
      if (d.texture == FakeTexture(TEX_BLACK)) picture = -1;
      pictures.push_back(picture);
    }
    return pictures;
  }
};

TEST_F(HitEffectsTest, DimPeaksAt130AndPausesTheFight36Frames) {
  effects.StartDim(320, 240);
  std::vector<int> alphas;
  std::vector<bool> active;
  // 38 updates: 13 fading in by 10, 11 held at 130, 13 fading out by 10 down to 0, and one more at
  // 0.
  for (int update = 0; update < 38; ++update) {
    effects.Update();
    alphas.push_back(effects.dimAlpha);
    active.push_back(effects.dimActive);
  }
  std::vector<int> expected;
  for (int a = 10; a <= 130; a += 10) expected.push_back(a);  // 13 updates in
  for (int i = 0; i < 11; ++i) expected.push_back(130);       // 11 held
  for (int a = 120; a >= 0; a -= 10) expected.push_back(a);   // 13 out
  expected.push_back(0);
  EXPECT_EQ(alphas, expected);
  // The fight frames after the dim's own skip while it is active: 36 of them.
  std::vector<bool> expectedActive(36, true);
  expectedActive.push_back(false);
  expectedActive.push_back(false);
  EXPECT_EQ(active, expectedActive);
  EXPECT_TRUE(effects.fadingOut);  // stays until the next dim
}

TEST_F(HitEffectsTest, DimIsDrawnBlackWithItsAlphaUnderTheSparks) {
  effects.StartDim(100, 50);
  for (int update = 0; update < 16; ++update) effects.Update();  // third update of the hold
  // The dim is drawn first, then the spark it started, which shows picture 1 on the third update
  // of the hold.
  EXPECT_EQ(Drawn(), (std::vector<int>{-1, 1}));
  const RecordedDraw& dim = recorder.draws[0];
  EXPECT_EQ(dim.colour, 0x82FFFFFFu);  // 130
  EXPECT_FALSE(dim.translation.has_value());
  EXPECT_FALSE(dim.scaling.has_value());
  const RecordedDraw& spark = recorder.draws[1];
  EXPECT_EQ(spark.colour, 0xC1FFFFFFu);  // white, alpha 193
  // The spark is placed 64 left of and above the dim point: 100 − 64 = 36 and 50 − 64 = −14.
  EXPECT_EQ(spark.translation->x, 36.0f);
  EXPECT_EQ(spark.translation->y, -14.0f);
  EXPECT_FALSE(spark.scaling.has_value());
  EXPECT_FALSE(spark.rotationCentre.has_value());
}

TEST_F(HitEffectsTest, SparkIsDrawnAfterEachOfItsEightSteps) {
  // The last three arguments come back as the colour bytes 0x0A, 0x14 and 0x1E of 0xC10A141E,
  // under the same alpha 193 as a dim's spark.
  effects.AddSpark(100, 50, 10, 20, 30);
  std::vector<int> pictures;
  for (int step = 0; step < 9; ++step) {
    effects.Update();
    std::vector<int> drawn = Drawn();
    pictures.push_back(drawn.empty() ? -9 : drawn[0]);
    if (!drawn.empty()) {
      EXPECT_EQ(recorder.draws[0].colour, 0xC10A141Eu);
    }
  }
  // Eight updates show pictures 0, 0, 1, 1, 1, 2, 2, 2; the ninth update removes the spark.
  EXPECT_EQ(pictures, (std::vector<int>{0, 0, 1, 1, 1, 2, 2, 2, -9}));
  EXPECT_TRUE(effects.sparks.empty());
}

TEST_F(HitEffectsTest, SparkOfADimWaitsForTheHold) {
  effects.StartDim(100, 50);
  std::vector<int> pictures;
  for (int update = 0; update < 22; ++update) {
    effects.Update();
    std::vector<int> drawn = Drawn();
    // With two draws, index 1 is the spark under the dim; -9 marks an update after the spark was
    // gone.
    pictures.push_back(drawn.size() == 2 ? drawn[1] : -9);
  }
  std::vector<int> expected(13, 0);  // fading in: the spark stands still
  for (int p : {0, 0, 1, 1, 1, 2, 2, 2, -9}) expected.push_back(p);
  EXPECT_EQ(pictures, expected);
}

TEST_F(HitEffectsTest, DimRestartedWhileRunningFadesInFromItsAlpha) {
  struct Case {
    int updatesBefore;  // of the first dim
    int sparksAfter;
    std::vector<int> alphas;  // after each update of the second dim
  };
  const Case cases[] = {
      // During the hold, at 130: one more step in overshoots to 140, then a new hold.
      {16, 2, {140, 140, 140, 140, 140, 140, 140, 140, 140, 140, 140, 140, 130}},
      // During the fade-out, at 70: back up from there.
      {30, 1, {80, 90, 100, 110, 120, 130, 130}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.updatesBefore);
    HitEffects fx;
    fx.Init();
    fx.StartDim(100, 50);
    for (int update = 0; update < c.updatesBefore; ++update) fx.Update();
    fx.StartDim(300, 60);
    // After 16 updates the first dim's spark is still running, so there are two sparks. After 30
    // updates it has used its eight steps, so only the new spark is left.
    ASSERT_EQ(fx.sparks.size(), static_cast<size_t>(c.sparksAfter));
    // The newest spark belongs to the restarted dim: 300 − 64 = 236.
    EXPECT_EQ(fx.sparks.back().x, 236);
    std::vector<int> alphas;
    for (size_t i = 0; i < c.alphas.size(); ++i) {
      fx.Update();
      alphas.push_back(fx.dimAlpha);
    }
    EXPECT_EQ(alphas, c.alphas);
  }
}

TEST_F(HitEffectsTest, SparksDyingTogetherLeaveTogether) {
  effects.AddSpark(10, 10);
  effects.AddSpark(20, 20);
  effects.Update();
  effects.AddSpark(30, 30);
  // The first two sparks get nine updates and leave in the same one. The third spark, added after
  // one update, gets eight and stays: 30 − 64 = −34.
  for (int step = 0; step < 8; ++step) effects.Update();
  ASSERT_EQ(effects.sparks.size(), 1u);
  EXPECT_EQ(effects.sparks[0].x, -34);
}

}  // namespace
