#include "platform/audio_output.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/audio.h"

namespace platform {

namespace {

struct Output {
  SDL_AudioDeviceID device = 0;
  int users = 0;
  bool held = false;
  std::vector<Voice*> voices;
  MusicSource music = nullptr;
  void* musicUser = nullptr;
};

Output g_output;
bool g_closesAtExit = false;

void MixVoice(Voice* voice, float* out, int frames) {
  const std::size_t total = voice->frames.size() / AUDIO_OUTPUT_CHANNELS;
  int done = 0;
  while (done < frames && voice->playing) {
    if (voice->position >= total) {
      if (voice->looping && total > 0) {
        voice->position = 0;
      } else {
        voice->playing = false;
        break;
      }
    }
    std::size_t run = std::min<std::size_t>(total - voice->position, frames - done);
    const float* src = voice->frames.data() + voice->position * AUDIO_OUTPUT_CHANNELS;
    float* dst = out + static_cast<std::size_t>(done) * AUDIO_OUTPUT_CHANNELS;
    for (std::size_t i = 0; i < run * AUDIO_OUTPUT_CHANNELS; ++i) dst[i] += src[i];
    voice->position += run;
    done += static_cast<int>(run);
  }
  // A one-shot effect that has just reached its end is done at once.
  if (voice->playing && !voice->looping && voice->position >= total) voice->playing = false;
}

// Music first, then every sounding effect added over it; clamped to the float range.
void Mix(float* out, int frames) {
  std::size_t samples = static_cast<std::size_t>(frames) * AUDIO_OUTPUT_CHANNELS;
  if (g_output.music) {
    g_output.music(g_output.musicUser, out, frames);
  } else {
    std::memset(out, 0, samples * sizeof(float));
  }
  for (Voice* voice : g_output.voices) MixVoice(voice, out, frames);
  for (std::size_t i = 0; i < samples; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void SDLCALL Pull(void*, Uint8* stream, int len) {
  int frames = len / static_cast<int>(sizeof(float) * AUDIO_OUTPUT_CHANNELS);
  if (g_output.held) {
    std::memset(stream, 0, static_cast<std::size_t>(len));
    return;
  }
  Mix(reinterpret_cast<float*>(stream), frames);
}

// Closes the device whatever its users still hold; its thread has stopped on return.
void CloseOutput() {
  if (g_output.users == 0) return;
  g_output.users = 0;
  SDL_CloseAudioDevice(g_output.device);
  g_output.device = 0;
  g_output.voices.clear();
  g_output.music = nullptr;
  g_output.musicUser = nullptr;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace

bool AcquireOutput() {
  if (g_output.users > 0) {
    ++g_output.users;
    return true;
  }
  if (!g_closesAtExit) {
    // Whatever the program gave back, the device's thread must stop before the voice
    // list and the music source it reads are destroyed at exit. Registered after
    // g_output was built, so it runs before g_output goes.
    g_closesAtExit = std::atexit(CloseOutput) == 0;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  SDL_AudioSpec want;
  SDL_zero(want);
  want.freq = AUDIO_OUTPUT_RATE;
  want.format = AUDIO_F32SYS;
  want.channels = AUDIO_OUTPUT_CHANNELS;
  want.samples = 1024;
  want.callback = Pull;
  SDL_AudioSpec have;
  // No changes allowed: SDL converts to whatever the hardware takes.
  g_output.device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (g_output.device == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  g_output.users = 1;
  SDL_PauseAudioDevice(g_output.device, 0);
  return true;
}

void ReleaseOutput() {
  if (g_output.users > 1) {
    --g_output.users;
    return;
  }
  CloseOutput();
}

bool OutputOpen() { return g_output.users > 0; }

void LockOutput() {
  if (g_output.device) SDL_LockAudioDevice(g_output.device);
}

void UnlockOutput() {
  if (g_output.device) SDL_UnlockAudioDevice(g_output.device);
}

void AddVoice(Voice* voice) { g_output.voices.push_back(voice); }

void RemoveVoice(Voice* voice) {
  auto& v = g_output.voices;
  v.erase(std::remove(v.begin(), v.end(), voice), v.end());
}

void SetMusicSource(MusicSource source, void* user) {
  g_output.music = source;
  g_output.musicUser = user;
}

void HoldAudioOutput(bool hold) {
  LockOutput();
  g_output.held = hold;
  UnlockOutput();
}

bool MixAudioOutput(float* out, int frames) {
  if (!OutputOpen() || frames <= 0) return false;
  LockOutput();
  Mix(out, frames);
  UnlockOutput();
  return true;
}

}  // namespace platform
