// What both benchmark programs share: the renderer a benchmark asks for, and whether an
// X display is there to give the default one.
#pragma once

#include <cstdlib>

enum RendererChoice { SOFTWARE_RENDERER, DEFAULT_RENDERER };

inline bool HaveDisplay() { return std::getenv("DISPLAY") != nullptr; }
