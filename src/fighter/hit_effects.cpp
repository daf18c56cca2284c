#include "fighter/hit_effects.h"

void HitEffects::Init() {}
