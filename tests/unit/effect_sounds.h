// Every sound-effect slot loaded with one short sample on the real output (the dummy
// driver), the mix held still so that a test can ask which effects are sounding.
#pragma once

#include <vector>

#include "audio/sound_player.h"
#include "audio_test_files.h"
#include "platform/audio.h"

class EffectSounds {
 public:
  EffectSounds() {
    audio_test::WriteFile("blip.wav", audio_test::StereoWave(audio_test::Ramp(64, 100)));
    platform::HoldAudioOutput(true);
    platform::CreateSoundDevice(nullptr, &g_sound.directSound);
    for (int i = 0; i < SOUND_COUNT; ++i) g_sound.LoadWave(i, "blip.wav");
  }
  ~EffectSounds() {
    g_sound.Release(nullptr);
    platform::HoldAudioOutput(false);
  }

  bool Loaded() const { return g_sound.buffers[SOUND_COUNT - 1] != nullptr; }

  // The effects sounding now, in SoundId order.
  std::vector<int> Sounding() const {
    std::vector<int> ids;
    for (int i = 0; i < SOUND_COUNT; ++i) {
      if (platform::SoundBufferPlaying(g_sound.buffers[i])) ids.push_back(i);
    }
    return ids;
  }

  // Mixes past the end of the sample: what sounds after that is looping.
  std::vector<int> Looping() const {
    float out[2 * 256];
    platform::MixAudioOutput(out, 256);
    return Sounding();
  }

  void StopAll() { g_sound.StopAll(); }

 private:
  audio_test::ScratchDir dir_;
};
