// The part of loading a sound effect that only reads the file: the RIFF WAVE form, its
// first sub-chunk taken as the PCM format, and the whole "data" chunk.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/riff_reader.h"

struct WaveFormat {
  std::uint16_t formatTag = 0;
  std::uint16_t channels = 0;
  std::uint32_t samplesPerSec = 0;
  std::uint32_t avgBytesPerSec = 0;
  std::uint16_t blockAlign = 0;
  std::uint16_t bitsPerSample = 0;
  std::uint16_t extraSize = 0;  // read with the format, never used
};

constexpr std::uint16_t WAVE_FORMAT_PCM = 1;
// The format is read as 18 bytes, whatever the size of the chunk it starts.
constexpr std::size_t WAVE_FORMAT_READ_SIZE = 18;

struct WaveData {
  WaveFormat format;
  std::vector<std::uint8_t> samples;
};

// Reads an opened file: false, with `wave` unchanged, when it is not a PCM RIFF WAVE
// file whose sample data lie whole inside the file.
bool ReadWave(platform::RiffReader& file, WaveData* wave);
