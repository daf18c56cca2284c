#include "game/game.h"

#include "graphics/graphics.h"

void Game::Init() {}

void Game::Frame() { Render(); }

void Game::Render() {
  if (g_graphics.BeginFrame()) {
    g_graphics.EndFrame();
    g_graphics.Present();
  }
}

void Game::Release() {}
