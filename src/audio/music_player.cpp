#include "audio/music_player.h"

const char* const TUNE_FILES[TUNE_COUNT] = {
    "title.mid", "charasel.mid", "red.mid", "yellow.mid", "blue.mid", "green.mid", "pink.mid",
};

void MusicPlayer::Init(platform::Window*) {}
void MusicPlayer::LoadTune(const char*) {}
void MusicPlayer::Play(unsigned) {}
void MusicPlayer::Stop() {}
void MusicPlayer::Release() {}
