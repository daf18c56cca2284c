// The director of play: the current scene and the data of all five scenes, the shutter
// transition between them, and what a match is made of (the two fighters, the car and
// the falling stage items).
//
// The members are split over one source file per scene: game.cpp (frame, scene machine
// and shutter), menu_scenes.cpp (title, select, result), loading_scene.cpp (match
// set-up), fight_rules.cpp and fight_display.cpp.
#pragma once

#include <cstdint>
#include <vector>

#include "fighter/attack_box.h"
#include "fighter/car.h"
#include "fighter/fighter.h"
#include "fighters/blue_fighter.h"
#include "fighters/green_fighter.h"
#include "fighters/pink_fighter.h"
#include "fighters/red_fighter.h"
#include "fighters/yellow_fighter.h"
#include "game/play_mode.h"
#include "platform/render.h"

enum Scene : int {
  SCENE_TITLE = 0,
  SCENE_SELECT = 1,
  SCENE_FIGHT = 2,
  SCENE_RESULT = 3,
  SCENE_LOADING = 4,
};

enum CharacterId : int {
  CHAR_RED = 1,
  CHAR_BLUE = 2,
  CHAR_GREEN = 3,
  CHAR_YELLOW = 4,
  CHAR_PINK = 5,
};

// A character's left-to-right place on the select screen, and its index into the
// portraits, point charts and win pictures: red, yellow, blue, green, pink.
constexpr int SELECT_SLOT_COUNT = 5;
inline constexpr CharacterId CHARACTER_AT_SLOT[SELECT_SLOT_COUNT] = {
    CHAR_RED, CHAR_YELLOW, CHAR_BLUE, CHAR_GREEN, CHAR_PINK};
constexpr int SelectSlot(int character) {
  switch (character) {
    case CHAR_RED: return 0;
    case CHAR_YELLOW: return 1;
    case CHAR_BLUE: return 2;
    case CHAR_GREEN: return 3;
    case CHAR_PINK: return 4;
    default: return 0;
  }
}

// The title's idle demonstration picks its two characters from this list.
inline constexpr CharacterId DEMO_CHARACTERS[5] = {CHAR_RED, CHAR_YELLOW, CHAR_PINK,
                                                   CHAR_BLUE, CHAR_GREEN};

// Shutter transition: 10 pixels a frame, from 320 (open) to below 0 (covered) and back.
constexpr int SHUTTER_OPEN = 320;
constexpr int SHUTTER_STEP = 10;

class Game {
 public:
  bool ringHole[2] = {};
  int loadingPicture = 0;
  bool demo = false;
  PlayMode playMode = MODE_VERSUS;
  int titleIdleFrames = 0;
  int captionX = 0;
  int readyAlpha = 0;
  int fightAlpha = 0;
  bool promptVisible = false;
  int promptBlinkFrames = 0;
  bool winnerIsP2 = false;
  platform::Rect nameRect[2];
  platform::Rect percentRect[2];
  int* roundsLost[2] = {};
  bool* down[2] = {};
  bool inTransition = false;
  bool decided[2] = {};
  int shutterPos = 0;
  bool shutterVertical = false;
  bool shutterOpening = false;
  Scene scene = SCENE_TITLE;
  Scene nextScene = SCENE_TITLE;
  int carTimer = 0;
  int potTimer = 0;
  int meatTimer = 0;
  bool loadError = false;
  CharacterId character[2] = {};
  AttackBox potBox;
  AttackBox meatBox;
  AttackBoxList* stageItems = nullptr;

  platform::Texture** texBackground = nullptr;
  platform::Texture** texGauge = nullptr;
  platform::Texture** texTitle = nullptr;
  platform::Texture** texTitlePrompt = nullptr;
  platform::Texture** texSelect = nullptr;
  platform::Texture** texCursor[2] = {};
  platform::Texture** texShutter[4] = {};
  platform::Texture** texLoading[12] = {};
  platform::Texture** texSelectIcon = nullptr;
  platform::Texture** texPortrait[5] = {};
  platform::Texture** texPointsChart[5] = {};
  platform::Texture** texWin[5] = {};
  platform::Texture** texReady[2] = {};
  platform::Texture** texFight[2] = {};
  platform::Texture** texKo[2] = {};
  platform::Texture** texHoleLeft[2] = {};
  platform::Texture** texHoleRight[2] = {};
  platform::Sprite** sprite = nullptr;

  Car* car = nullptr;
  std::vector<YellowFighter> yellowFighters;
  std::vector<BlueFighter> blueFighters;
  std::vector<RedFighter> redFighters;
  std::vector<PinkFighter> pinkFighters;
  std::vector<GreenFighter> greenFighters;
  AttackBoxList* fighterBoxes[2] = {};
  OpponentView viewOfP1;
  OpponentView viewOfP2;
  bool isComputer[2] = {};

  Game();

  void Init();
  void Frame();
  void Render();
  void Release();

  void StartTransition(Scene target);
  void UpdateTransition();
  void DrawTransition();

  void UpdateTitle();
  void DrawTitle();
  void UpdateSelect();
  void DrawSelect();
  void UpdateResult();
  void DrawResult();

  void UpdateLoading();
  void DrawLoading();
  void CreateFighters();
  void ClearFighters();

  void UpdateFight();
  void DrawFight();
  void DrawStage();

  // Player 0's or 1's fighter, seen through its base (null before the match is built).
  Fighter* PlayerFighter(int player);

  // Calls fn with the player's fighter as its own class: player 1's is the front and
  // player 2's the back element of its class's vector. Nothing before the match is built.
  template <class Fn>
  void WithFighter(int player, Fn&& fn) {
    switch (character[player]) {
      case CHAR_RED: PickFighter(redFighters, player, fn); break;
      case CHAR_BLUE: PickFighter(blueFighters, player, fn); break;
      case CHAR_GREEN: PickFighter(greenFighters, player, fn); break;
      case CHAR_YELLOW: PickFighter(yellowFighters, player, fn); break;
      case CHAR_PINK: PickFighter(pinkFighters, player, fn); break;
    }
  }

  // Calls fn on every fighter of the match, walking the vectors red, yellow, blue,
  // pink, green, each front to back: the order of the round reset and of drawing.
  template <class Fn>
  void ForEachFighter(Fn&& fn) {
    for (RedFighter& f : redFighters) fn(f);
    for (YellowFighter& f : yellowFighters) fn(f);
    for (BlueFighter& f : blueFighters) fn(f);
    for (PinkFighter& f : pinkFighters) fn(f);
    for (GreenFighter& f : greenFighters) fn(f);
  }

 private:
  template <class V, class Fn>
  static void PickFighter(V& fighters, int player, Fn& fn) {
    if (!fighters.empty()) fn(player == 0 ? fighters.front() : fighters.back());
  }
  // The work a scene's entry does at full cover, before the scene changes.
  void EnterScene(Scene target);
  // Draws a texture of a slot with the shared sprite.
  void DrawPicture(platform::Texture** slot, const platform::Vec2* scaling, float x, float y,
                   std::uint32_t colour = 0xFFFFFFFFu);
};

extern Game g_game;
