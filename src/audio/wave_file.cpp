/*
 * Reads a RIFF WAVE file through the platform RIFF reader. It finds the WAVE form and takes its
 * first sub-chunk as the format, decoding 18 bytes of it as little-endian fields. It rejects
 * anything but PCM, then finds the "data" chunk and reads it whole. `wave` is written only after
 * every step has succeeded.
 */
#include "audio/wave_file.h"

namespace {

// Little-endian: the first byte is the low one, so the bytes 0x01 0x00 give 1.
std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }
std::uint32_t U32(const std::uint8_t* p) {
  // Two little-endian halves, the low half first: the bytes 01 00 00 00 give 1.
  return static_cast<std::uint32_t>(U16(p)) | static_cast<std::uint32_t>(U16(p + 2)) << 16;
}

}  // namespace

bool ReadWave(platform::RiffReader& file, WaveData* wave) {
  platform::RiffChunk riff;
  riff.formType = platform::MakeFourCC('W', 'A', 'V', 'E');
  if (!file.Descend(&riff, nullptr, platform::RIFF_FIND_RIFF)) return false;

  // The first sub-chunk is the format, whatever its id says.
  platform::RiffChunk format;
  if (!file.Descend(&format, &riff, platform::RIFF_DESCEND_HERE)) return false;
  std::uint8_t raw[WAVE_FORMAT_READ_SIZE];
  // A short read fails the whole load, even when the chunk itself is shorter than 18 bytes.
  if (file.Read(raw, sizeof raw) != sizeof raw) return false;
  WaveFormat read;
  read.formatTag = U16(raw);
  read.channels = U16(raw + 2);
  read.samplesPerSec = U32(raw + 4);
  read.avgBytesPerSec = U32(raw + 8);
  read.blockAlign = U16(raw + 12);
  read.bitsPerSample = U16(raw + 14);
  read.extraSize = U16(raw + 16);
  if (read.formatTag != WAVE_FORMAT_PCM) return false;
  // The format chunk is left before the data chunk is searched for within the form.
  if (!file.Ascend(format)) return false;

  platform::RiffChunk data;
  data.id = platform::MakeFourCC('d', 'a', 't', 'a');
  // The search refuses a data chunk larger than the file, so the size below is real.
  if (!file.Descend(&data, &riff, platform::RIFF_FIND_CHUNK)) return false;
  std::vector<std::uint8_t> samples(data.size);
  if (file.Read(samples.data(), samples.size()) != samples.size()) return false;

  // This is the only write to `wave`, so every earlier `return false` leaves it as the caller
  // passed it.
  wave->format = read;
  wave->samples = std::move(samples);
  return true;
}
