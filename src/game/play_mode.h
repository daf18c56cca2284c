#pragma once

enum PlayMode { MODE_VERSUS = 0, MODE_VS_CPU = 1, MODE_DEMO = 2 };

// The play mode a start press on the title selects; each executable defines it.
extern const PlayMode g_titlePlayMode;
