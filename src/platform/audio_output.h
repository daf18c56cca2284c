// For the layer's own sound and music pieces: the one SDL audio device they share.
// Everything here that touches mixing state must run between LockOutput and
// UnlockOutput, or inside the mix itself.
#pragma once

#include <cstddef>
#include <vector>

namespace platform {

// One effect's sample in the output's format and its play state.
struct Voice {
  std::vector<float> frames;  // interleaved stereo
  std::size_t position = 0;   // in frames
  bool playing = false;
  bool looping = false;
};

// Renders `frames` frames of music into `out` (overwriting it).
using MusicSource = void (*)(void* user, float* out, int frames);

// Opens the device on the first acquire and closes it on the last release, or at the
// latest when the process ends; false when no device can be opened.
bool AcquireOutput();
void ReleaseOutput();
bool OutputOpen();

void LockOutput();
void UnlockOutput();

// Voices and the music source, changed under the lock.
void AddVoice(Voice* voice);
void RemoveVoice(Voice* voice);
void SetMusicSource(MusicSource source, void* user);

}  // namespace platform
