// Feeds arbitrary bytes to the WAV reader: it must never read out of bounds, never
// allocate for a size the input cannot back, and accept only what it can account for.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "audio/wave_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  platform::RiffReader reader;
  reader.OpenMemory(data, size);
  WaveData wave;
  if (ReadWave(reader, &wave)) {
    // A sample block is never larger than the input that holds it, besides its headers:
    // the RIFF header (12), the first sub-chunk's header (8) and at least the two bytes
    // of its format tag, and the data chunk's header (8). The 18-byte format read may
    // run on into the data chunk, so it adds nothing.
    if (wave.format.formatTag != WAVE_FORMAT_PCM || wave.samples.size() + 30 > size) std::abort();
  }
  return 0;
}
