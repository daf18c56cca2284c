// Sound effects: sixteen slots, each holding one whole sample read from a WAV file,
// played once or looped by index. One buffer per slot, so a restart cuts the effect
// and starts it over, while different effects mix freely.
#pragma once

#include "platform/audio.h"
#include "platform/window.h"

enum SoundId {
  SOUND_CURSOR_MOVE = 0,
  SOUND_CURSOR_DECIDE = 1,
  SOUND_HIT_LIGHT = 2,
  SOUND_JAB = 3,
  SOUND_HIT_HEAVY = 4,
  SOUND_STRAIGHT = 5,
  SOUND_MEAT = 6,
  SOUND_FLOWER = 7,
  SOUND_ROCKET = 8,
  SOUND_SUPER = 9,
  SOUND_CAR = 10,
  SOUND_WIN = 11,
  SOUND_DIZZY = 12,
  SOUND_KO = 13,
  SOUND_FALL_POT = 14,
  SOUND_FALL_MEAT = 15,
};

constexpr int SOUND_COUNT = 16;

// The file each slot is loaded from, indexed by SoundId.
extern const char* const SOUND_FILES[SOUND_COUNT];

class SoundPlayer {
 public:
  // Opens the audio device and loads every effect; false when there is no device.
  bool Init(platform::Window* window);
  // Loads slots 0 to 15 from their files; a slot that fails stays empty.
  void LoadAll();
  // Reads a PCM RIFF WAVE file into a new buffer in the slot.
  bool LoadWave(int index, const char* fileName);
  // Restarts the slot's effect from its beginning, once or looping.
  void Play(int index);
  void PlayLoop(int index);
  // Stops the effect where it is; the next play rewinds it.
  void Stop(int index);
  void StopAll();
  // Gives back every buffer and the device.
  void Release(platform::Window* window);

  platform::SoundDevice* directSound = nullptr;
  platform::SoundBuffer* buffers[SOUND_COUNT] = {};
};

extern SoundPlayer g_sound;
