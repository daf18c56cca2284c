// The executable's own translation unit: it fixes the play mode a start press on the
// title selects (TITLE_PLAY_MODE, set by the build) and enters the program.
#include "game/play_mode.h"
#include "shell/shell.h"

#ifndef TITLE_PLAY_MODE
#error "TITLE_PLAY_MODE must be set by the build"
#endif

extern const PlayMode g_titlePlayMode = TITLE_PLAY_MODE;

int main() { return WinMain(nullptr, 1); }
