// The game object itself: start-up and shut-down, the frame, the scene dispatch and
// the shutter transition with the entry work each scene does at full cover.
#include "game/game.h"

#include "audio/music_player.h"
#include "audio/sound_player.h"
#include "fighter/hit_effects.h"
#include "fighter/round_flags.h"
#include "graphics/graphics.h"
#include "input/joystick.h"
#include "shell/random.h"

namespace {

// The tune of each character's fight, by CharacterId.
TuneId FightTune(int character) {
  switch (character) {
    case CHAR_RED: return TUNE_RED;
    case CHAR_BLUE: return TUNE_BLUE;
    case CHAR_GREEN: return TUNE_GREEN;
    case CHAR_YELLOW: return TUNE_YELLOW;
    default: return TUNE_PINK;
  }
}

// A HUD box `width` x `height` at `inset` pixels from the left edge, and its mirror
// about the middle of the screen for player 2.
platform::Rect HudBox(int player, long inset, long top, long width, long height) {
  long left = player == 0 ? inset : SCREEN_WIDTH - inset - width;
  return {left, top, left + width, top + height};
}

}  // namespace

Game::Game() {
  for (int p = 0; p < 2; ++p) {
    nameRect[p] = HudBox(p, 22, 15, 119, 39);
    percentRect[p] = HudBox(p, 47, 47, 105, 40);
  }
  scene = SCENE_TITLE;
  decided[0] = decided[1] = false;
}

void Game::Init() {
  platform::Texture** slots = g_graphics.textures;
  texBackground = &g_graphics.background.texture;
  texGauge = &slots[TEX_GAUGE];
  texTitle = &slots[TEX_TITLE];
  texTitlePrompt = &slots[TEX_TITLE_PROMPT];
  texSelect = &slots[TEX_SELECT];
  texCursor[0] = &slots[TEX_CURSOR_1];
  texCursor[1] = &slots[TEX_CURSOR_2];
  for (int i = 0; i < 4; ++i) texShutter[i] = &slots[TEX_SHUTTER_1 + i];
  for (int i = 0; i < LOADING_PICTURE_COUNT; ++i) texLoading[i] = &slots[TEX_LOADING + i];
  texSelectIcon = &slots[TEX_SELECT_ICON];
  for (int i = 0; i < SELECT_SLOT_COUNT; ++i) {
    texPortrait[i] = &slots[TEX_SELECT_RED + i];
    texPointsChart[i] = &slots[TEX_POINTS_RED + i];
    texWin[i] = &slots[TEX_WIN_RED + i];
  }
  for (int i = 0; i < 2; ++i) {
    texReady[i] = &slots[TEX_READY_1 + i];
    texFight[i] = &slots[TEX_FIGHT_1 + i];
    texKo[i] = &slots[TEX_KO_1 + i];
  }
  texHoleLeft[0] = &slots[TEX_HOLE_LEFT_BACK];
  texHoleLeft[1] = &slots[TEX_HOLE_LEFT_FRONT];
  texHoleRight[0] = &slots[TEX_HOLE_RIGHT_BACK];
  texHoleRight[1] = &slots[TEX_HOLE_RIGHT_FRONT];
  sprite = &g_graphics.sprite;

  promptVisible = true;
  promptBlinkFrames = 0;
  car = new Car(-512, 284, -3, 0, &g_graphics.carPicture);
  character[0] = CHAR_RED;
  character[1] = CHAR_PINK;
  stageItems = new AttackBoxList();
  stageItems->attackBonus = 0;

  potBox = AttackBox{};
  potBox.offsetX = 30.0;
  potBox.offsetY = 3.0;
  potBox.width = 64.0;
  potBox.height = 117.0;
  potBox.damage = 5;
  potBox.hitCode = HIT_DIZZY;
  meatBox = AttackBox{};
  meatBox.offsetX = 11.0;
  meatBox.offsetY = 11.0;
  meatBox.width = 42.0;
  meatBox.height = 42.0;
  meatBox.damage = 0;
  meatBox.hitCode = HIT_MEAT;
  // Zeroed like the rest of the record: the template is not an attached box.
  potBox.kind = meatBox.kind = 0;

  g_effects.dimActive = false;
  inTransition = false;
  shutterVertical = false;
  demo = true;
  playMode = MODE_VERSUS;
}

void Game::Release() {
  delete stageItems;
  stageItems = nullptr;
  delete car;
  car = nullptr;
  ClearFighters();
}

namespace {

// Each scene's update and draw, by Scene.
struct SceneFunctions {
  void (*update)(Game&);
  void (*draw)(Game&);
};
constexpr SceneFunctions SCENES[] = {
    {[](Game& g) { g.UpdateTitle(); }, [](Game& g) { g.DrawTitle(); }},
    {[](Game& g) { g.UpdateSelect(); }, [](Game& g) { g.DrawSelect(); }},
    {[](Game& g) { g.UpdateFight(); }, [](Game& g) { g.DrawFight(); }},
    {[](Game& g) { g.UpdateResult(); }, [](Game& g) { g.DrawResult(); }},
    {[](Game& g) { g.UpdateLoading(); }, [](Game& g) { g.DrawLoading(); }},
};

}  // namespace

void Game::Frame() {
  if (!inTransition) SCENES[scene].update(*this);
  // Tested again: the update may just have started a transition, whose first step
  // belongs to this same frame.
  if (inTransition) UpdateTransition();
  Render();
}

void Game::Render() {
  // Without a started device there is nothing to draw on (a frame run before start-up).
  if (!g_graphics.BeginFrame()) return;
  SCENES[scene].draw(*this);
  if (inTransition) DrawTransition();
  g_graphics.EndFrame();
  g_graphics.Present();
}

void Game::StartTransition(Scene target) {
  if (inTransition) return;  // the first request wins
  inTransition = true;
  nextScene = target;
  shutterPos = SHUTTER_OPEN;
  shutterOpening = false;
}

void Game::UpdateTransition() {
  shutterPos += shutterOpening ? SHUTTER_STEP : -SHUTTER_STEP;
  if (!shutterOpening && shutterPos < 0) {
    g_sound.StopAll();
    g_input.ClearKeys();
    shutterPos = 0;
    shutterOpening = true;
    EnterScene(nextScene);
    scene = nextScene;
  } else if (shutterOpening && shutterPos > SHUTTER_OPEN) {
    shutterPos = SHUTTER_OPEN;
    inTransition = false;
    Toggle(&shutterVertical);
  }
}

void Game::EnterScene(Scene target) {
  switch (target) {
    case SCENE_TITLE:
      titleIdleFrames = 0;
      demo = true;
      g_music.Play(TUNE_TITLE);
      break;
    case SCENE_SELECT:
      g_music.Play(TUNE_SELECT);
      isComputer[0] = playMode != MODE_VERSUS && playMode != MODE_VS_CPU;
      isComputer[1] = playMode != MODE_VERSUS;
      SeedRandomFromClock();
      demo = false;
      character[0] = CHAR_RED;
      character[1] = CHAR_PINK;
      ClearFighters();
      decided[0] = decided[1] = false;
      break;
    case SCENE_FIGHT:
      g_music.Play(FightTune(character[1]));
      carTimer = Random(1000) + 1500;
      meatTimer = Random(400) + 400;
      potTimer = Random(400) + 400;
      car->x = -512.0;
      car->moving = false;
      g_knockout = false;
      ForEachFighter([](auto& f) { f.ResetRound(); });
      stageItems->Clear();
      captionX = -256;
      readyAlpha = 255;
      fightAlpha = 0;
      g_roundStarted = false;
      for (int p = 0; p < 2; ++p) ringHole[p] = *roundsLost[p] > 0;
      break;
    case SCENE_RESULT:
      g_sound.Play(SOUND_WIN);
      g_music.Stop();
      break;
    case SCENE_LOADING:
      loadingPicture = Random(11);
      break;
  }
}

void Game::DrawTransition() {
  // Closing uses one layout and opening the other; which one closes alternates.
  bool sideways = shutterOpening ? !shutterVertical : shutterVertical;
  float s = static_cast<float>(shutterPos);
  const platform::Vec2 sidewaysAt[4] = {{-s, 0}, {320 + s, 0}, {-s, 240}, {320 + s, 240}};
  const platform::Vec2 upDownAt[4] = {{0, -s}, {320, -s}, {0, 240 + s}, {320, 240 + s}};
  for (int i = 0; i < 4; ++i) {
    const platform::Vec2& at = sideways ? sidewaysAt[i] : upDownAt[i];
    DrawPicture(texShutter[i], &FULL_SCREEN_SCALING, at.x, at.y);
  }
}

void Game::DrawPicture(platform::Texture** slot, const platform::Vec2* scaling, float x, float y,
                       std::uint32_t colour) {
  platform::Vec2 translation{x, y};
  (*sprite)->Draw(*slot, nullptr, scaling, nullptr, 0.0f, &translation, colour);
}

Fighter* Game::PlayerFighter(int player) {
  Fighter* fighter = nullptr;
  WithFighter(player, [&](Fighter& f) { fighter = &f; });
  return fighter;
}
