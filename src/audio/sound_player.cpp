#include "audio/sound_player.h"

const char* const SOUND_FILES[SOUND_COUNT] = {
    "cursorlsel.wav", "coursolen.wav", "jabh.wav",  "jab.wav",   "sth.wav",    "st.wav",
    "meat.wav",       "flower.wav",    "rocket.wav", "hatudou.wav", "pat.wav", "kati.wav",
    "piyo.wav",       "end.wav",       "rakka.wav", "rakka.wav",
};

bool SoundPlayer::Init(platform::Window*) { return false; }
void SoundPlayer::LoadAll() {}
bool SoundPlayer::LoadWave(int, const char*) { return false; }
void SoundPlayer::Play(int) {}
void SoundPlayer::PlayLoop(int) {}
void SoundPlayer::Stop(int) {}
void SoundPlayer::StopAll() {}
void SoundPlayer::Release(platform::Window*) {}
