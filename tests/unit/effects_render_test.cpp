// The dim, a spark and a stage car through the real device on the headless renderer.
#include <gtest/gtest.h>

#include "fighter/attack_box.h"
#include "fighter/hit_effects.h"
#include "graphics_support.h"

using testpics::At;
using testpics::Near;
using testpics::StartedGraphics;

namespace {

TEST(EffectsRender, DimDarkensTheScreenAndSparksAndCarsLandWhereDrawn) {
  StartedGraphics g;
  ASSERT_TRUE(g.started);
  // The drawers bind the global graphics object's slots.
  g_graphics.sprite = g.graphics.sprite;
  g_graphics.textures[TEX_BLACK] = g.MakeSolid(1024, 512, 0xFF000000);
  g_graphics.textures[TEX_EFFECT_1] = g.MakeSolid(8, 8, 0xFFFF0000);
  g_graphics.textures[TEX_CAR] = g.MakeSolid(512, 128, 0xFF0000FF);

  HitEffects effects;
  effects.Init();
  effects.StartDim(200, 200);
  for (int update = 0; update < 13; ++update) effects.Update();
  AttackBoxList list;
  AttackBox car;
  list.Fire(-400, 400, 0, 0, BOX_CAR, &car, true);

  ASSERT_TRUE(g.graphics.BeginFrame());
  g.Fill(0xFFFFFFFF);
  list.Draw();
  effects.Draw();
  g.graphics.EndFrame();
  testpics::Pixels s = g.Screen();

  // White under black at alpha 130 keeps 125/255 of its light.
  EXPECT_TRUE(Near(At(s, 600, 10), 0xFF7D7D7D)) << std::hex << At(s, 600, 10);
  // The spark's top-left corner is 64 up and left of its centre; red at alpha 193 over grey.
  EXPECT_TRUE(Near(At(s, 138, 138), 0xFFDF1E1E)) << std::hex << At(s, 138, 138);
  EXPECT_TRUE(Near(At(s, 134, 138), 0xFF7D7D7D));
  // The mirrored car covers x .. x + 512 from 128 above its box: columns 0..111 here.
  EXPECT_TRUE(Near(At(s, 5, 300), 0xFF00007D)) << std::hex << At(s, 5, 300);
  EXPECT_TRUE(Near(At(s, 110, 300), 0xFF00007D));
  EXPECT_TRUE(Near(At(s, 114, 300), 0xFF7D7D7D));
  EXPECT_TRUE(Near(At(s, 50, 270), 0xFF7D7D7D));

  g_graphics.sprite = nullptr;
  for (int slot : {TEX_BLACK, TEX_EFFECT_1, TEX_CAR}) g_graphics.textures[slot] = nullptr;
}

}  // namespace
