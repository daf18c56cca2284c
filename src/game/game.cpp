#include "game/game.h"

void Game::Init() {}
void Game::Frame() {}
void Game::Release() {}
