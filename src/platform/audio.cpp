#include "platform/audio.h"

#include <SDL.h>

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
  bool locked = false;
  Voice voice;
};

namespace {

int g_failLocks = 0;
int g_failLockResult = SOUND_OK;

bool FormatTaken(const PcmFormat& f) {
  if (f.formatTag != 1 || f.channels < 1 || f.channels > 8) return false;
  if (f.samplesPerSec < 1000 || f.samplesPerSec > 384000) return false;
  if (f.bitsPerSample != 8 && f.bitsPerSample != 16 && f.bitsPerSample != 24 &&
      f.bitsPerSample != 32) {
    return false;
  }
  return f.blockAlign == f.channels * f.bitsPerSample / 8;
}

// The raw sample as one of SDL's own formats: 24-bit samples are widened to 32.
std::vector<std::uint8_t> Widened(const PcmFormat& f, const std::vector<std::uint8_t>& raw,
                                  SDL_AudioFormat* sdlFormat) {
  switch (f.bitsPerSample) {
    case 8:
      *sdlFormat = AUDIO_U8;
      return raw;
    case 16:
      *sdlFormat = AUDIO_S16LSB;
      return raw;
    case 32:
      *sdlFormat = AUDIO_S32LSB;
      return raw;
    default: {
      *sdlFormat = AUDIO_S32LSB;
      std::vector<std::uint8_t> wide(raw.size() / 3 * 4);
      for (std::size_t i = 0, o = 0; i + 3 <= raw.size(); i += 3, o += 4) {
        wide[o] = 0;
        wide[o + 1] = raw[i];
        wide[o + 2] = raw[i + 1];
        wide[o + 3] = raw[i + 2];
      }
      return wide;
    }
  }
}

// Converts whole frames of the raw sample to interleaved stereo floats at the output rate.
bool Convert(const PcmFormat& f, const std::vector<std::uint8_t>& raw, std::vector<float>* out) {
  std::size_t whole = raw.size() / f.blockAlign * f.blockAlign;
  std::vector<std::uint8_t> trimmed(raw.begin(), raw.begin() + static_cast<std::ptrdiff_t>(whole));
  SDL_AudioFormat sdlFormat;
  std::vector<std::uint8_t> src = Widened(f, trimmed, &sdlFormat);
  out->clear();
  if (src.empty()) return true;
  SDL_AudioStream* stream = SDL_NewAudioStream(sdlFormat, static_cast<Uint8>(f.channels),
                                               static_cast<int>(f.samplesPerSec), AUDIO_F32SYS,
                                               AUDIO_OUTPUT_CHANNELS, AUDIO_OUTPUT_RATE);
  if (!stream) return false;
  bool ok = SDL_AudioStreamPut(stream, src.data(), static_cast<int>(src.size())) == 0 &&
            SDL_AudioStreamFlush(stream) == 0;
  if (ok) {
    int available = SDL_AudioStreamAvailable(stream);
    out->resize(static_cast<std::size_t>(available) / sizeof(float));
    int got = SDL_AudioStreamGet(stream, out->data(), available);
    ok = got >= 0;
    if (ok) out->resize(static_cast<std::size_t>(got) / sizeof(float) / AUDIO_OUTPUT_CHANNELS *
                        AUDIO_OUTPUT_CHANNELS);
  }
  SDL_FreeAudioStream(stream);
  return ok;
}

}  // namespace

int CreateSoundDevice(const void* deviceId, SoundDevice** device) {
  if (!device) return SOUNDERR_INVALID_PARAM;
  *device = nullptr;
  if (deviceId) return SOUNDERR_INVALID_PARAM;
  if (!AcquireOutput()) return SOUNDERR_NO_DRIVER;
  *device = new SoundDevice;
  return SOUND_OK;
}

int SetCooperativeLevel(SoundDevice* device, Window*, unsigned level) {
  if (!device || level != SOUND_LEVEL_NORMAL) return SOUNDERR_INVALID_PARAM;
  device->cooperative = true;
  return SOUND_OK;
}

void ReleaseSoundDevice(SoundDevice* device) {
  if (!device) return;
  delete device;
  ReleaseOutput();
}

int CreateSoundBuffer(SoundDevice* device, const SoundBufferDesc* desc, SoundBuffer** buffer) {
  if (!buffer) return SOUNDERR_INVALID_PARAM;
  *buffer = nullptr;
  if (!device || !desc || !desc->format || desc->size != sizeof(SoundBufferDesc)) {
    return SOUNDERR_INVALID_PARAM;
  }
  if (desc->bufferBytes < SOUNDBUF_MIN_BYTES || desc->bufferBytes > SOUNDBUF_MAX_BYTES ||
      !FormatTaken(*desc->format)) {
    return SOUNDERR_INVALID_PARAM;
  }
  SoundBuffer* made = new SoundBuffer;
  made->format = *desc->format;
  made->raw.assign(desc->bufferBytes, desc->format->bitsPerSample == 8 ? 0x80 : 0);
  LockOutput();
  AddVoice(&made->voice);
  UnlockOutput();
  *buffer = made;
  return SOUND_OK;
}

int LockSoundBuffer(SoundBuffer* buffer, std::uint32_t offset, std::uint32_t bytes, void** part1,
                    std::uint32_t* bytes1, void** part2, std::uint32_t* bytes2, unsigned) {
  if (part1) *part1 = nullptr;
  if (bytes1) *bytes1 = 0;
  if (part2) *part2 = nullptr;
  if (bytes2) *bytes2 = 0;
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
    if (!part2 || !bytes2) return SOUNDERR_INVALID_PARAM;
    *part2 = buffer->raw.data();
    *bytes2 = bytes - first;
  }
  buffer->locked = true;
  return SOUND_OK;
}

int RestoreSoundBuffer(SoundBuffer* buffer) {
  return buffer ? SOUND_OK : SOUNDERR_INVALID_PARAM;
}

int UnlockSoundBuffer(SoundBuffer* buffer, void*, std::uint32_t, void*, std::uint32_t) {
  if (!buffer || !buffer->locked) return SOUNDERR_INVALID_PARAM;
  buffer->locked = false;
  std::vector<float> frames;
  if (!Convert(buffer->format, buffer->raw, &frames)) return SOUNDERR_GENERIC;
  LockOutput();
  buffer->voice.frames.swap(frames);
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
  RemoveVoice(&buffer->voice);
  UnlockOutput();
  delete buffer;
}

bool SoundBufferPlaying(const SoundBuffer* buffer) {
  if (!buffer) return false;
  LockOutput();
  bool playing = buffer->voice.playing;
  UnlockOutput();
  return playing;
}

void FailNextSoundLocks(int count, int result) {
  g_failLocks = result == SOUND_OK ? 0 : count;
  g_failLockResult = result;
}

}  // namespace platform
