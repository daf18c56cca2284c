#include "audio/sound_player.h"

bool SoundPlayer::Init(platform::Window*) { return false; }
void SoundPlayer::Release(platform::Window*) {}
