// The fight scene's picture: stage, ring holes, fighters, car, items and projectiles,
// the head-up display, the dim and sparks, and the round captions over everything.
#include <cstdio>

#include "fighter/hit_effects.h"
#include "fighter/round_flags.h"
#include "game/game.h"
#include "graphics/graphics.h"
#include "shell/shell.h"

namespace {

// A caption for the head-up display: the text and its red, green and blue colour.
struct HudName {
  const char* name;
  std::uint8_t r, g, b;
};

// Pink and any unknown id both fall to the default entry.
HudName NameOf(int character) {
  switch (character) {
    case CHAR_RED: return {"レージュ", 255, 0, 0};
    case CHAR_BLUE: return {"デヴォクス・Ｐ", 0, 0, 255};
    case CHAR_GREEN: return {"クック・ジェフ", 0, 255, 0};
    case CHAR_YELLOW: return {"アジャカン", 255, 255, 0};
    default: return {"フォックピクス", 255, 127, 127};
  }
}

// Shrinks the gauge picture horizontally to 0.625 of its width and keeps its height.
constexpr platform::Vec2 GAUGE_SCALING{0.625f, 1.0f};
// Each hole has a back half drawn before the fighters at this height and a front half drawn after
// them at the next, so the fighters appear between the two.
constexpr float HOLE_BACK_Y = 371;
constexpr float HOLE_FRONT_Y = 435;
constexpr float HOLE_RIGHT_X = 576;
constexpr float READY_Y = 112;
constexpr float FIGHT_Y = 176;

// White with alpha in the top byte; the modulo keeps an alpha of 256 or more from spilling past
// eight bits.
std::uint32_t CaptionColour(int alpha) {
  return platform::Argb(static_cast<std::uint8_t>(alpha % 256), 255, 255, 255);
}

}  // namespace

void Game::DrawStage() {
  DrawPicture(texBackground, &FULL_SCREEN_SCALING, 0, 0);
  DrawPicture(texGauge, &GAUGE_SCALING, 0, 0);
}

void Game::DrawFight() {
  // When fighter frames failed to load, "error" replaces the frame rate in the corner.
  char fpsText[16];
  if (loadError) {
    std::snprintf(fpsText, sizeof fpsText, "error");
  } else {
    std::snprintf(fpsText, sizeof fpsText, "%2d", g_fps);
  }

  DrawStage();
  if (ringHole[0]) DrawPicture(texHoleLeft[0], nullptr, 0, HOLE_BACK_Y);
  if (ringHole[1]) DrawPicture(texHoleRight[0], nullptr, HOLE_RIGHT_X, HOLE_BACK_Y);

  ForEachFighter([](auto& f) { f.Draw(); });
  HudName names[2];
  char percentText[2][16];
  for (int p = 0; p < 2; ++p) {
    names[p] = NameOf(character[p]);
    Fighter* f = PlayerFighter(p);
    // With no fighter built yet, the display shows 0%.
    std::snprintf(percentText[p], sizeof percentText[p], "%3d%%", f ? f->hp : 0);
  }

  if (ringHole[0]) DrawPicture(texHoleLeft[1], nullptr, 0, HOLE_FRONT_Y);
  if (ringHole[1]) DrawPicture(texHoleRight[1], nullptr, HOLE_RIGHT_X, HOLE_FRONT_Y);
  car->Draw();
  stageItems->Draw();
  fighterBoxes[1]->Draw();
  fighterBoxes[0]->Draw();

  g_graphics.DrawTextFullScreen(fpsText, FONT_LARGE);
  for (int p = 0; p < 2; ++p) {
    g_graphics.DrawTextInRectColour(names[p].name, FONT_SMALL, &nameRect[p], names[p].r,
                                    names[p].g, names[p].b);
  }
  g_graphics.DrawTextInRect(percentText[1], FONT_MEDIUM, &percentRect[1]);
  g_graphics.DrawTextInRect(percentText[0], FONT_MEDIUM, &percentRect[0]);
  g_effects.Draw();

  // Each caption is a left and a right half sliding toward each other.
  float left = static_cast<float>(captionX - 256);
  // The halves mirror about the middle: at captionX -256, left is -512 and right 640, both off
  // screen; at 320 both are 64.
  float right = static_cast<float>(384 - captionX);
  if (!g_roundStarted) {
    for (int i = 0; i < 2; ++i) {
      DrawPicture(texReady[i], nullptr, i == 0 ? left : right, READY_Y, CaptionColour(readyAlpha));
    }
    // FIGHT only appears once READY has faded to 32 or less.
    if (readyAlpha <= 32) {
      for (int i = 0; i < 2; ++i) {
        DrawPicture(texFight[i], nullptr, i == 0 ? left : right, FIGHT_Y,
                    CaptionColour(fightAlpha));
      }
    }
  }
  if (g_knockout) {
    // KO is drawn in the default opaque white at the same sliding positions.
    for (int i = 0; i < 2; ++i) DrawPicture(texKo[i], nullptr, i == 0 ? left : right, FIGHT_Y);
  }
}
