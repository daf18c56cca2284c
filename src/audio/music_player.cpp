#include "audio/music_player.h"

void MusicPlayer::Init(platform::Window*) {}
void MusicPlayer::Release() {}
