/*
 * Backs the sound device and buffer calls with the shared output from audio_output.h. A buffer
 * keeps its sample as raw bytes in the caller's format. LockSoundBuffer hands out those bytes, and
 * UnlockSoundBuffer converts the whole sample to stereo floats at the output rate and swaps them
 * into the buffer's Voice under the output lock. Play, stop, position and the playing query only
 * touch that Voice's flags and position, also under the lock, because the mix reads them on the
 * device's thread. A buffer's voice joins the output's voice list when the buffer is made and
 * leaves it before the buffer is freed.
 */
#include "platform/audio.h"

#include <cstring>
#include <vector>

#include "platform/audio_output.h"

namespace platform {

struct SoundDevice {
  bool cooperative = false;
};

struct SoundBuffer {
  PcmFormat format;
  std::vector<std::uint8_t> raw;  // the sample as filled through a lock
  // Set by a successful lock and cleared by unlock; a second lock before the unlock is refused.
  bool locked = false;
  // Registered with the output by CreateSoundBuffer; its frames are the converted sample, rebuilt
  // on each unlock.
  Voice voice;
};

namespace {

// How many locks are still to fail, counted down by LockSoundBuffer and set by FailNextSoundLocks.
int g_failLocks = 0;
int g_failLockResult = SOUND_OK;

// Accepts only integer PCM with 1 to 8 channels, 1000 to 384000 frames per second and 8, 16, 24 or
// 32-bit samples. blockAlign must equal one frame's bytes, e.g. stereo 16-bit needs 2*16/8 = 4.
bool FormatTaken(const PcmFormat& f) {
  if (f.formatTag != 1 || f.channels < 1 || f.channels > 8) return false;
  if (f.samplesPerSec < 1000 || f.samplesPerSec > 384000) return false;
  if (f.bitsPerSample != 8 && f.bitsPerSample != 16 && f.bitsPerSample != 24 &&
      f.bitsPerSample != 32) {
    return false;
  }
  return f.blockAlign == f.channels * f.bitsPerSample / 8;
}

// One sample of the raw data as a float in -1..1.
float SampleAt(const std::uint8_t* p, int bits) {
  // Samples are little-endian; 8-bit is unsigned around 128, and the wider sizes are signed.
  switch (bits) {
    case 8:
      // For example, 0 gives -1.0, 128 gives 0 and 255 gives 127/128.
      return (static_cast<int>(p[0]) - 128) / 128.0f;
    case 16:
      return static_cast<std::int16_t>(p[0] | p[1] << 8) / 32768.0f;
    case 24: {
      // The three bytes go to the top of a 32-bit word, so the sample's sign bit lands in bit 31
      // and dividing by 2^31 scales it like a 32-bit sample; bytes 00 00 80 give -1.0.
      std::int32_t v = static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) << 8 |
                                                 static_cast<std::uint32_t>(p[1]) << 16 |
                                                 static_cast<std::uint32_t>(p[2]) << 24);
      return static_cast<float>(v / 2147483648.0);
    }
    // 32-bit, the only other width FormatTaken lets through.
    default: {
      std::int32_t v = static_cast<std::int32_t>(
          static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
          static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24);
      return static_cast<float>(v / 2147483648.0);
    }
  }
}

// Converts the whole frames of the raw sample to interleaved stereo floats at the
// output's rate: mono goes to both sides, more than two channels keep the front pair,
// and another rate is resampled by straight-line interpolation.
void Convert(const PcmFormat& f, const std::vector<std::uint8_t>& raw, std::vector<float>* out) {
  // Trailing bytes short of a whole frame are dropped.
  const std::size_t frames = raw.size() / f.blockAlign;
  const int bytes = f.bitsPerSample / 8;
  std::vector<float> stereo(frames * AUDIO_OUTPUT_CHANNELS);
  for (std::size_t i = 0; i < frames; ++i) {
    const std::uint8_t* frame = raw.data() + i * f.blockAlign;
    stereo[2 * i] = SampleAt(frame, f.bitsPerSample);
    // Channels past the second are skipped because each frame is stepped by blockAlign.
    stereo[2 * i + 1] = f.channels == 1 ? stereo[2 * i] : SampleAt(frame + bytes, f.bitsPerSample);
  }
  // No resampling when the rate already matches; an empty sample also leaves here with an empty
  // output.
  if (f.samplesPerSec == static_cast<std::uint32_t>(AUDIO_OUTPUT_RATE) || frames == 0) {
    out->swap(stereo);
    return;
  }
  // Output frame count, scaled by the rate ratio and rounded down, computed in 64 bits so the
  // product cannot overflow; 22050 frames at 22050 Hz give 22050*44100/22050 = 44100.
  const std::size_t made = static_cast<std::size_t>(
      static_cast<std::uint64_t>(frames) * AUDIO_OUTPUT_RATE / f.samplesPerSec);
  out->assign(made * AUDIO_OUTPUT_CHANNELS, 0.0f);
  // Input frames advanced per output frame, e.g. 0.5 for a 22050 Hz sample.
  const double step = static_cast<double>(f.samplesPerSec) / AUDIO_OUTPUT_RATE;
  for (std::size_t o = 0; o < made; ++o) {
    double at = o * step;
    std::size_t i = static_cast<std::size_t>(at);
    // The last input frame has no next one, so it is held rather than read past the end.
    std::size_t j = i + 1 < frames ? i + 1 : i;
    // The fraction between frames i and j; at step 0.5, output frame 3 sits at 1.5 and mixes
    // frames 1 and 2 equally.
    float t = static_cast<float>(at - static_cast<double>(i));
    for (int c = 0; c < AUDIO_OUTPUT_CHANNELS; ++c) {
      (*out)[2 * o + c] = stereo[2 * i + c] + (stereo[2 * j + c] - stereo[2 * i + c]) * t;
    }
  }
}

}  // namespace

// Only the default device (null id) is taken. Each success holds one reference on the shared
// output, given back by ReleaseSoundDevice.
int CreateSoundDevice(const void* deviceId, SoundDevice** device) {
  if (!device) return SOUNDERR_INVALID_PARAM;
  *device = nullptr;
  if (deviceId) return SOUNDERR_INVALID_PARAM;
  if (!AcquireOutput()) return SOUNDERR_NO_DRIVER;
  *device = new SoundDevice;
  return SOUND_OK;
}

// Only the normal level is accepted; the window is ignored.
int SetCooperativeLevel(SoundDevice* device, Window*, unsigned level) {
  if (!device || level != SOUND_LEVEL_NORMAL) return SOUNDERR_INVALID_PARAM;
  device->cooperative = true;
  return SOUND_OK;
}

// Drops this device's reference; the output closes when the last reference goes.
void ReleaseSoundDevice(SoundDevice* device) {
  if (!device) return;
  delete device;
  ReleaseOutput();
}

int CreateSoundBuffer(SoundDevice* device, const SoundBufferDesc* desc, SoundBuffer** buffer) {
  if (!buffer) return SOUNDERR_INVALID_PARAM;
  *buffer = nullptr;
  // desc->size must equal this layer's own description size.
  if (!device || !desc || !desc->format || desc->size != sizeof(SoundBufferDesc)) {
    return SOUNDERR_INVALID_PARAM;
  }
  if (desc->bufferBytes < SOUNDBUF_MIN_BYTES || desc->bufferBytes > SOUNDBUF_MAX_BYTES ||
      !FormatTaken(*desc->format)) {
    return SOUNDERR_INVALID_PARAM;
  }
  SoundBuffer* made = new SoundBuffer;
  made->format = *desc->format;
  // Starts as silence: 0x80 is the midpoint of unsigned 8-bit, and 0 is the midpoint of the signed
  // widths.
  made->raw.assign(desc->bufferBytes, desc->format->bitsPerSample == 8 ? 0x80 : 0);
  // The mix reads the voice list on the device's thread, so the list changes only under the lock.
  LockOutput();
  AddVoice(&made->voice);
  UnlockOutput();
  *buffer = made;
  return SOUND_OK;
}

// bytes may not exceed the buffer, and a range running past the end wraps; with size 100, offset
// 80 and bytes 30, the call gives 20 bytes at 80 and 10 at 0.
int LockSoundBuffer(SoundBuffer* buffer, std::uint32_t offset, std::uint32_t bytes, void** part1,
                    std::uint32_t* bytes1, void** part2, std::uint32_t* bytes2, unsigned) {
  // Outputs are cleared first, so every failure leaves them null and zero.
  if (part1) *part1 = nullptr;
  if (bytes1) *bytes1 = 0;
  if (part2) *part2 = nullptr;
  if (bytes2) *bytes2 = 0;
  // An injected failure comes before every other check, even the one for a null buffer.
  if (g_failLocks > 0) {
    --g_failLocks;
    return g_failLockResult;
  }
  if (!buffer || !part1 || !bytes1 || buffer->locked) return SOUNDERR_INVALID_PARAM;
  const std::uint32_t size = static_cast<std::uint32_t>(buffer->raw.size());
  if (offset >= size || bytes == 0 || bytes > size) return SOUNDERR_INVALID_PARAM;
  std::uint32_t first = bytes <= size - offset ? bytes : size - offset;
  *part1 = buffer->raw.data() + offset;
  *bytes1 = first;
  if (first < bytes) {
    // A wrapping lock needs the second region's pointers; without them nothing is locked.
    if (!part2 || !bytes2) return SOUNDERR_INVALID_PARAM;
    *part2 = buffer->raw.data();
    *bytes2 = bytes - first;
  }
  buffer->locked = true;
  return SOUND_OK;
}

// Nothing in this file marks a buffer lost, so restoring only checks the pointer.
int RestoreSoundBuffer(SoundBuffer* buffer) {
  return buffer ? SOUND_OK : SOUNDERR_INVALID_PARAM;
}

// The region arguments are ignored: the whole raw sample is converted, whatever was written.
int UnlockSoundBuffer(SoundBuffer* buffer, void*, std::uint32_t, void*, std::uint32_t) {
  if (!buffer || !buffer->locked) return SOUNDERR_INVALID_PARAM;
  buffer->locked = false;
  std::vector<float> frames;
  // Conversion runs before the output lock is taken, so the mix thread is not held up while it
  // allocates.
  Convert(buffer->format, buffer->raw, &frames);
  LockOutput();
  buffer->voice.frames.swap(frames);
  // Rewinds and stops the voice, so a buffer refilled while sounding must be played again.
  buffer->voice.position = 0;
  buffer->voice.playing = false;
  UnlockOutput();
  return SOUND_OK;  // the old frames are freed here, outside the mix
}

int StopSoundBuffer(SoundBuffer* buffer) {
  if (!buffer) return SOUNDERR_INVALID_PARAM;
  LockOutput();
  buffer->voice.playing = false;
  UnlockOutput();
  return SOUND_OK;
}

// position counts bytes of the buffer's own format and must lie inside it. It is rounded down to a
// frame and mapped to the output rate; byte 4000 of 16-bit mono at 22050 Hz is frame 2000, which
// becomes 2000*44100/22050 = 4000.
int SetSoundBufferPosition(SoundBuffer* buffer, std::uint32_t position) {
  if (!buffer || position >= buffer->raw.size()) return SOUNDERR_INVALID_PARAM;
  const PcmFormat& f = buffer->format;
  std::uint64_t frame = position / f.blockAlign;
  std::uint64_t converted = frame * AUDIO_OUTPUT_RATE / f.samplesPerSec;
  LockOutput();
  buffer->voice.position = static_cast<std::size_t>(converted);
  UnlockOutput();
  return SOUND_OK;
}

// Continues from the voice's position. A buffer never unlocked has no frames and stays silent.
int PlaySoundBuffer(SoundBuffer* buffer, std::uint32_t reserved, std::uint32_t, unsigned flags) {
  if (!buffer || reserved != 0) return SOUNDERR_INVALID_PARAM;
  LockOutput();
  buffer->voice.looping = (flags & SOUND_PLAY_LOOPING) != 0;
  buffer->voice.playing = !buffer->voice.frames.empty();
  UnlockOutput();
  return SOUND_OK;
}

void ReleaseSoundBuffer(SoundBuffer* buffer) {
  if (!buffer) return;
  LockOutput();
  // The voice leaves the mix before the buffer holding it is freed, so the device thread never
  // reads a freed voice.
  RemoveVoice(&buffer->voice);
  UnlockOutput();
  delete buffer;
}

bool SoundBufferPlaying(const SoundBuffer* buffer) {
  if (!buffer) return false;
  // Read under the lock because the mix clears the flag on the device thread when a one-shot
  // sample ends.
  LockOutput();
  bool playing = buffer->voice.playing;
  UnlockOutput();
  return playing;
}

void FailNextSoundLocks(int count, int result) {
  // A SOUND_OK result turns injection off, whatever the count.
  g_failLocks = result == SOUND_OK ? 0 : count;
  g_failLockResult = result;
}

}  // namespace platform
