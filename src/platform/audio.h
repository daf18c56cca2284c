// Sound buffers on the one audio output: a device object, and one buffer per effect
// holding a whole PCM sample, with play, looped play, stop and rewind. Each buffer's
// sample is converted to the output's own format when it is unlocked after filling, so
// playing is only a change of a voice's position and flags, with no allocation.
#pragma once

#include <cstdint>

#include "platform/window.h"

namespace platform {

struct SoundDevice;  // opaque
struct SoundBuffer;  // opaque

// Results: 0 is success, anything else a failure.
enum SoundResult : int {
  SOUND_OK = 0,
  SOUNDERR_GENERIC = 1,
  SOUNDERR_NO_DRIVER = 2,      // no audio output can be opened
  SOUNDERR_INVALID_PARAM = 3,  // a description, format or range the layer cannot take
  SOUNDERR_BUFFER_LOST = 4,    // the buffer must be restored before it can be locked
};

constexpr unsigned SOUND_LEVEL_NORMAL = 1;

constexpr std::uint32_t SOUNDBUF_CTRL_FREQUENCY = 0x20;
constexpr std::uint32_t SOUNDBUF_CTRL_PAN = 0x40;
constexpr std::uint32_t SOUNDBUF_CTRL_VOLUME = 0x80;

constexpr unsigned SOUND_PLAY_LOOPING = 1;

// A buffer holds at least this many bytes and at most the second number.
constexpr std::uint32_t SOUNDBUF_MIN_BYTES = 4;
constexpr std::uint32_t SOUNDBUF_MAX_BYTES = 0x0FFFFFFF;

struct PcmFormat {
  std::uint16_t formatTag = 0;  // 1: PCM, the only one taken
  std::uint16_t channels = 0;
  std::uint32_t samplesPerSec = 0;
  std::uint32_t avgBytesPerSec = 0;
  std::uint16_t blockAlign = 0;
  std::uint16_t bitsPerSample = 0;  // 8 (unsigned), 16, 24 or 32 (signed)
  std::uint16_t extraSize = 0;
};

struct SoundBufferDesc {
  std::uint32_t size = 0;  // sizeof the description as the caller knows it
  std::uint32_t flags = 0;
  std::uint32_t bufferBytes = 0;
  std::uint32_t reserved = 0;
  const PcmFormat* format = nullptr;
  const void* algorithm3d = nullptr;
};

// Opens the shared audio output; `deviceId` null means the default device.
int CreateSoundDevice(const void* deviceId, SoundDevice** device);
int SetCooperativeLevel(SoundDevice* device, Window* window, unsigned level);
int CreateSoundBuffer(SoundDevice* device, const SoundBufferDesc* desc, SoundBuffer** buffer);
void ReleaseSoundDevice(SoundDevice* device);

// Gives the raw bytes from `offset` for filling; the second region is used only when a
// lock wraps round the buffer's end.
int LockSoundBuffer(SoundBuffer* buffer, std::uint32_t offset, std::uint32_t bytes, void** part1,
                    std::uint32_t* bytes1, void** part2, std::uint32_t* bytes2, unsigned flags);
int RestoreSoundBuffer(SoundBuffer* buffer);
// Ends a lock; the sample as filled is converted to the output's format here.
int UnlockSoundBuffer(SoundBuffer* buffer, void* part1, std::uint32_t bytes1, void* part2,
                      std::uint32_t bytes2);
int StopSoundBuffer(SoundBuffer* buffer);
// The play position in bytes of the buffer's own format.
int SetSoundBufferPosition(SoundBuffer* buffer, std::uint32_t position);
int PlaySoundBuffer(SoundBuffer* buffer, std::uint32_t reserved, std::uint32_t priority,
                    unsigned flags);
void ReleaseSoundBuffer(SoundBuffer* buffer);

// True while the buffer is sounding.
bool SoundBufferPlaying(const SoundBuffer* buffer);

// For tests: the next `count` locks fail with `result` (0 turns this off).
void FailNextSoundLocks(int count, int result);

// The output's format: interleaved stereo 32-bit float frames at this rate.
constexpr int AUDIO_OUTPUT_RATE = 44100;
constexpr int AUDIO_OUTPUT_CHANNELS = 2;

// For tests: holds the device's own pulls (true) so that MixAudioOutput alone advances
// the mix, frame by frame, as the device would.
void HoldAudioOutput(bool hold);
// Mixes the next `frames` frames of music and effects into `out`; false when no output
// is open.
bool MixAudioOutput(float* out, int frames);

}  // namespace platform
