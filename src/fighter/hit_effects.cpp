/*
 * Runs the super-move screen dim and the hit sparks. StartDim sets the dim fading in and adds a
 * white spark. Update takes the dim through fade in, hold and fade out, and steps and removes
 * sparks only while they run. Draw puts the black overlay under the sparks.
 */
#include "fighter/hit_effects.h"

#include <cstdint>

#include "graphics/graphics.h"

Spark::Spark(int x, int y) : Spark(x, y, 255, 255, 255) {}

Spark::Spark(int x, int y, unsigned char r, unsigned char g, unsigned char b)
    : r(r), g(g), b(b), x(x - 64), y(y - 64) {}

void Spark::Step() {
  tick += 1;
  if (tick > 2) {
    tick = 0;
    frame += 1;
  }
  // Frame stays a valid index into texEffect once the spark is done.
  if (frame >= 3) {
    frame = 2;
    dead = true;
  }
}

void HitEffects::Init() {
  dimAlpha = 0;
  dimActive = false;
  sparksRun = true;
  for (int i = 0; i < 3; ++i) texEffect[i] = &g_graphics.textures[TEX_EFFECT_1 + i];
  texBlack = &g_graphics.textures[TEX_BLACK];
  sprite = &g_graphics.sprite;
}

void HitEffects::Update() {
  if (dimActive) {
    // Fading in freezes the sparks while alpha climbs by 10 a step; from 0 it stops at 130 after
    // 13 steps.
    if (fadingIn && !fadingOut) {
      sparksRun = false;
      dimAlpha += 10;
      if (dimAlpha >= 128) fadingIn = false;
    } else if (fadingOut && !fadingIn) {
      dimAlpha -= 10;
      if (dimAlpha <= 0) {
        dimAlpha = 0;
        dimActive = false;
        holdFrames = 0;
      }
    } else {
      sparksRun = true;
      holdFrames += 1;
      if (holdFrames > 10) fadingOut = true;
    }
  }
  if (sparksRun) {
    for (Spark& s : sparks) s.Step();
    std::erase_if(sparks, [](const Spark& s) { return s.dead; });
  }
}

void HitEffects::Draw() {
  if (dimActive) {
    std::uint32_t colour = platform::Argb(static_cast<std::uint8_t>(dimAlpha & 0xFF), 255, 255, 255);
    (*sprite)->Draw(*texBlack, nullptr, nullptr, nullptr, 0.0f, nullptr, colour);
  }
  for (const Spark& s : sparks) {
    drawPos = {static_cast<float>(s.x), static_cast<float>(s.y)};
    std::uint32_t colour = platform::Argb(s.alpha, s.r, s.g, s.b);
    (*sprite)->Draw(*texEffect[s.frame], nullptr, nullptr, nullptr, 0.0f, &drawPos, colour);
  }
}

void HitEffects::StartDim(int x, int y) {
  // dimAlpha stays: a dim started during another fades in from where it is.
  dimActive = true;
  // A new dim restarts the hold and cancels a fade out.
  holdFrames = 0;
  fadingIn = true;
  fadingOut = false;
  AddSpark(x, y);
}

void HitEffects::AddSpark(int x, int y) { sparks.emplace_back(x, y); }

void HitEffects::AddSpark(int x, int y, unsigned char r, unsigned char g, unsigned char b) {
  sparks.emplace_back(x, y, r, g, b);
}
