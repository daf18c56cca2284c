#pragma once

// Placeholder until the effects exist.
class HitEffects {
 public:
  void Init();
};

extern HitEffects g_effects;
