// The three menu-like scenes: the title with its blinking prompt and idle
// demonstration, the character select, and the result picture.
#include "audio/music_player.h"
#include "audio/sound_player.h"
#include "game/game.h"
#include "graphics/graphics.h"
#include "input/joystick.h"
#include "shell/random.h"

namespace {

constexpr int PROMPT_BLINK_FRAMES = 50;
constexpr int TITLE_IDLE_FRAMES = 1000;
// The select cursor's x by select slot (the last one is 405, not 406); y is 338.
constexpr float CURSOR_X[SELECT_SLOT_COUNT] = {170, 229, 288, 347, 405};
constexpr float CURSOR_Y = 338;
constexpr std::uint32_t CURSOR_DECIDED = 0xFF808080u;

bool Pushed(int player, int key) { return g_input.keys[player][key] == KEY_PUSH; }
bool PushedAny(int player, std::initializer_list<int> keys) {
  for (int key : keys)
    if (Pushed(player, key)) return true;
  return false;
}
bool EitherPushedAny(std::initializer_list<int> keys) {
  return PushedAny(0, keys) || PushedAny(1, keys);
}

// Moves a select cursor one place with `player`'s keys, wrapping at both ends; Left
// wins when both are pushed.
void MoveCursor(CharacterId* character, int player) {
  int slot = SelectSlot(*character);
  if (Pushed(player, INPUT_LEFT)) {
    slot = (slot + SELECT_SLOT_COUNT - 1) % SELECT_SLOT_COUNT;
  } else if (Pushed(player, INPUT_RIGHT)) {
    slot = (slot + 1) % SELECT_SLOT_COUNT;
  }
  *character = CHARACTER_AT_SLOT[slot];
}

}  // namespace

void Game::UpdateTitle() {
  // Later title entries start the tune in their entry work; the very first title,
  // where the program starts, has no entry and starts it here.
  static bool titleTunePlayed = false;
  if (!titleTunePlayed) {
    titleTunePlayed = true;
    g_music.Play(TUNE_TITLE);
  }
  g_input.Update();

  bool started = false;
  if (EitherPushedAny({INPUT_A, INPUT_B, INPUT_C})) {
    playMode = g_titlePlayMode;
    StartTransition(SCENE_SELECT);
    started = true;
  }

  promptBlinkFrames += 1;
  if (promptBlinkFrames > PROMPT_BLINK_FRAMES) {
    promptBlinkFrames = 0;
    Toggle(&promptVisible);
  }

  titleIdleFrames += 1;
  if (titleIdleFrames > TITLE_IDLE_FRAMES && !started) {
    ClearFighters();
    isComputer[0] = isComputer[1] = true;
    playMode = MODE_DEMO;
    demo = true;
    StartTransition(SCENE_LOADING);
  }
}

void Game::DrawTitle() {
  DrawPicture(texTitle, &FULL_SCREEN_SCALING, 0, 0);
  if (promptVisible) DrawPicture(texTitlePrompt, nullptr, 192, 308);
}

void Game::UpdateSelect() {
  g_input.Update(isComputer[0], isComputer[1]);

  if (!decided[0] && PushedAny(0, {INPUT_LEFT, INPUT_RIGHT})) g_sound.Play(SOUND_CURSOR_MOVE);
  if (!decided[1] && !isComputer[1] && PushedAny(1, {INPUT_LEFT, INPUT_RIGHT})) {
    g_sound.Play(SOUND_CURSOR_MOVE);
  }

  if (Pushed(0, INPUT_C) || Pushed(1, INPUT_C)) StartTransition(SCENE_TITLE);

  if (!decided[0]) MoveCursor(&character[0], 0);
  if (!decided[1]) {
    if (!isComputer[1]) {
      MoveCursor(&character[1], 1);
    } else if (decided[0]) {
      // Player 1 picks for a computer player 2 once its own pick is made.
      MoveCursor(&character[1], 0);
    }
  }

  // Player 2 first, so that the press which decides player 1 does not also decide a
  // computer player 2.
  if ((PushedAny(1, {INPUT_A, INPUT_B}) && !isComputer[1]) ||
      (PushedAny(0, {INPUT_A, INPUT_B}) && isComputer[1] && decided[0])) {
    g_sound.Play(SOUND_CURSOR_DECIDE);
    decided[1] = true;
  }
  if (PushedAny(0, {INPUT_A, INPUT_B})) {
    decided[0] = true;
    g_sound.Play(SOUND_CURSOR_DECIDE);
  }

  if (decided[0] && decided[1]) StartTransition(SCENE_LOADING);
}

void Game::DrawSelect() {
  const int slot[2] = {SelectSlot(character[0]), SelectSlot(character[1])};
  DrawPicture(texSelect, &FULL_SCREEN_SCALING, 0, 0);
  DrawPicture(texPortrait[slot[0]], nullptr, 40, 90);
  DrawPicture(texPointsChart[slot[0]], nullptr, -40, 350);
  DrawPicture(texPortrait[slot[1]], nullptr, 360, 90);
  DrawPicture(texPointsChart[slot[1]], nullptr, 410, 350);
  DrawPicture(texSelectIcon, nullptr, 64, 370);
  for (int p = 0; p < 2; ++p) {
    DrawPicture(texCursor[p], nullptr, CURSOR_X[slot[p]], CURSOR_Y,
                decided[p] ? CURSOR_DECIDED : 0xFFFFFFFFu);
  }
}

void Game::UpdateResult() {
  g_input.Update();
  if (EitherPushedAny({INPUT_A, INPUT_B})) StartTransition(SCENE_SELECT);
}

void Game::DrawResult() {
  int winner = winnerIsP2 ? character[1] : character[0];
  DrawPicture(texWin[SelectSlot(winner)], &FULL_SCREEN_SCALING, 0, 0);
}
