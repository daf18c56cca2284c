// Small sound and tune files that the audio tests write for themselves, and a scratch
// directory that a test works in.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio.h"

namespace audio_test {

using Bytes = std::vector<std::uint8_t>;

inline void Put16(Bytes* b, std::uint32_t v) {
  b->push_back(static_cast<std::uint8_t>(v));
  b->push_back(static_cast<std::uint8_t>(v >> 8));
}

inline void Put32(Bytes* b, std::uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}

inline void PutId(Bytes* b, const char* id) { b->insert(b->end(), id, id + 4); }

inline Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The first `keep` bytes.
inline Bytes Cut(Bytes file, std::size_t keep) {
  file.resize(keep);
  return file;
}

// A chunk whose size field is `size`, or the body's real size when `size` is negative;
// an odd body gets its pad byte.
inline Bytes Chunk(const char* id, const Bytes& body, std::int64_t size = -1) {
  Bytes b;
  PutId(&b, id);
  Put32(&b, size < 0 ? static_cast<std::uint32_t>(body.size()) : static_cast<std::uint32_t>(size));
  b = b + body;
  if (body.size() % 2 != 0) b.push_back(0);
  return b;
}

// The format chunk's body: 16 bytes, or 18 with the extra-size field.
inline Bytes FormatBody(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate,
                        std::uint16_t bits, bool withExtra = false) {
  Bytes b;
  std::uint16_t align = static_cast<std::uint16_t>(channels * bits / 8);
  Put16(&b, tag);
  Put16(&b, channels);
  Put32(&b, rate);
  Put32(&b, rate * align);
  Put16(&b, align);
  Put16(&b, bits);
  if (withExtra) Put16(&b, 0);
  return b;
}

inline Bytes Riff(const char* form, const Bytes& chunks) {
  Bytes body;
  PutId(&body, form);
  return Chunk("RIFF", body + chunks);
}

// 16-bit signed samples, as the data chunk stores them.
inline Bytes Samples16(const std::vector<std::int16_t>& values) {
  Bytes b;
  for (std::int16_t v : values) Put16(&b, static_cast<std::uint16_t>(v));
  return b;
}

// A playable 16-bit stereo wave at the output's own rate, so that the mix holds the
// samples unchanged as value / 32768.
inline Bytes StereoWave(const std::vector<std::int16_t>& interleaved) {
  return Riff("WAVE", Chunk("fmt ", FormatBody(1, 2, 44100, 16)) +
                          Chunk("data", Samples16(interleaved)));
}

// Frames 1..n on the left and -1..-n on the right, times `scale`.
inline std::vector<std::int16_t> Ramp(int frames, int scale) {
  std::vector<std::int16_t> v;
  for (int i = 1; i <= frames; ++i) {
    v.push_back(static_cast<std::int16_t>(i * scale));
    v.push_back(static_cast<std::int16_t>(-i * scale));
  }
  return v;
}

inline void PutVarLen(Bytes* b, std::uint32_t v) {
  Bytes rev;
  rev.push_back(v & 0x7F);
  while ((v >>= 7) != 0) rev.push_back(static_cast<std::uint8_t>(0x80 | (v & 0x7F)));
  b->insert(b->end(), rev.rbegin(), rev.rend());
}

// A one-track Standard MIDI File at 120 beats a minute, 480 ticks a beat (so one tick
// is 1/960 s): one piano note from tick 0 held for `noteTicks` (none when 0), the track
// ending at `endTicks`.
inline Bytes Midi(std::uint32_t noteTicks, std::uint32_t endTicks) {
  Bytes track;
  PutVarLen(&track, 0);
  track = track + Bytes{0xC0, 0x00};
  std::uint32_t at = 0;
  if (noteTicks > 0) {
    PutVarLen(&track, 0);
    track = track + Bytes{0x90, 60, 110};
    PutVarLen(&track, noteTicks);
    track = track + Bytes{0x80, 60, 0};
    at = noteTicks;
  }
  PutVarLen(&track, endTicks > at ? endTicks - at : 0);
  track = track + Bytes{0xFF, 0x2F, 0x00};
  Bytes file;
  PutId(&file, "MThd");
  file = file + Bytes{0, 0, 0, 6, 0, 0, 0, 1, 0x01, 0xE0};
  PutId(&file, "MTrk");
  file = file + Bytes{static_cast<std::uint8_t>(track.size() >> 24),
                      static_cast<std::uint8_t>(track.size() >> 16),
                      static_cast<std::uint8_t>(track.size() >> 8),
                      static_cast<std::uint8_t>(track.size())};
  return file + track;
}

inline void WriteFile(const std::filesystem::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline Bytes ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Sets an environment variable for one test's span and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    const char* old = std::getenv(name);
    had_ = old != nullptr;
    if (had_) old_ = old;
    setenv(name, value, 1);
  }
  ~ScopedEnv() {
    if (had_) {
      setenv(name_.c_str(), old_.c_str(), 1);
    } else {
      unsetenv(name_.c_str());
    }
  }

 private:
  std::string name_;
  std::string old_;
  bool had_ = false;
};

// Holds the device's own pulls while it lives, so that only the test advances the mix.
struct HeldOutput {
  HeldOutput() { platform::HoldAudioOutput(true); }
  ~HeldOutput() { platform::HoldAudioOutput(false); }
};

// A fresh directory that the test runs in, as the game runs in its data directory.
class ScratchDir {
 public:
  ScratchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zendry-audio-XXXXXX").string();
    path_ = mkdtemp(pattern.data()) ? pattern : std::string();
    old_ = std::filesystem::current_path();
    std::filesystem::current_path(path_);
  }
  ~ScratchDir() {
    std::filesystem::current_path(old_);
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
  std::filesystem::path old_;
};

}  // namespace audio_test
