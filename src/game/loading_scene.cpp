// The loading scene builds a match: the demonstration's random characters, both
// fighters' frames and the fighters themselves, wired to each other and to the game.
#include "audio/music_player.h"
#include "game/game.h"
#include "graphics/graphics.h"
#include "shell/random.h"

namespace {

// Builds a fighter of class F at the back of its vector.
template <class F>
void Append(std::vector<F>& fighters, bool isPlayer1, bool isComputer) {
  fighters.emplace_back(isPlayer1, isComputer);
}

}  // namespace

void Game::UpdateLoading() {
  if (demo) {
    character[0] = DEMO_CHARACTERS[Random(5)];
    do {
      character[1] = DEMO_CHARACTERS[Random(5)];
    } while (character[1] == character[0]);
  }
  g_music.Stop();
  CreateFighters();
  StartTransition(SCENE_FIGHT);
}

void Game::DrawLoading() {
  DrawPicture(texLoading[loadingPicture], &FULL_SCREEN_SCALING, 0, 0);
}

void Game::CreateFighters() {
  g_graphics.ReleaseFighterFrames();
  loadError = false;
  if (!g_graphics.LoadFighterFrames(character[0], true)) loadError = true;
  if (!g_graphics.LoadFighterFrames(character[1], false)) loadError = true;

  for (int p = 0; p < 2; ++p) {
    bool isPlayer1 = p == 0;
    switch (character[p]) {
      case CHAR_RED: Append(redFighters, isPlayer1, isComputer[p]); break;
      case CHAR_BLUE: Append(blueFighters, isPlayer1, isComputer[p]); break;
      case CHAR_GREEN: Append(greenFighters, isPlayer1, isComputer[p]); break;
      case CHAR_YELLOW: Append(yellowFighters, isPlayer1, isComputer[p]); break;
      case CHAR_PINK: Append(pinkFighters, isPlayer1, isComputer[p]); break;
    }
  }

  // Only now, after both appends: a second append into one vector moves its first
  // element.
  OpponentView* views[2] = {&viewOfP1, &viewOfP2};
  for (int p = 0; p < 2; ++p) {
    Fighter* f = PlayerFighter(p);
    if (!f) continue;
    fighterBoxes[p] = &f->boxes;
    roundsLost[p] = &f->roundsLost;
    down[p] = &f->down;
    *views[p] = {&f->x, &f->state, &f->substate};
    f->carMoving = &car->moving;
  }
}

void Game::ClearFighters() {
  redFighters.clear();
  yellowFighters.clear();
  blueFighters.clear();
  pinkFighters.clear();
  greenFighters.clear();
}
