#include "audio/wave_file.h"

#include <gtest/gtest.h>

#include "audio_test_files.h"

using namespace audio_test;

namespace {

const Bytes kSamples = Samples16({100, -100, 200, -200, 300, -300});
const Bytes kFmt16 = Chunk("fmt ", FormatBody(1, 2, 22050, 16));
const Bytes kFmt18 = Chunk("fmt ", FormatBody(1, 2, 22050, 16, true));
const Bytes kData = Chunk("data", kSamples);

Bytes WithRiffSize(Bytes file, std::uint32_t size) {
  file[4] = static_cast<std::uint8_t>(size);
  file[5] = static_cast<std::uint8_t>(size >> 8);
  file[6] = static_cast<std::uint8_t>(size >> 16);
  file[7] = static_cast<std::uint8_t>(size >> 24);
  return file;
}

bool Read(const Bytes& file, WaveData* wave) {
  platform::RiffReader reader;
  reader.OpenMemory(file.data(), file.size());
  return ReadWave(reader, wave);
}

struct Case {
  const char* name;
  Bytes file;
};

}  // namespace

TEST(ReadWave, TakesPcmWithEitherFormatSizeAndSkipsOtherChunks) {
  const Case cases[] = {
      {"16-byte fmt", Riff("WAVE", kFmt16 + kData)},
      {"18-byte fmt", Riff("WAVE", kFmt18 + kData)},
      {"odd chunk with pad before data", Riff("WAVE", kFmt16 + Chunk("junk", {1, 2, 3}) + kData)},
      {"LIST between fmt and data", Riff("WAVE", kFmt16 + Chunk("LIST", {'I', 'N', 'F', 'O'}) + kData)},
      {"other top-level chunk before the RIFF", Chunk("JUNK", {0, 0}) + Riff("WAVE", kFmt16 + kData)},
      {"RIFF of another form before the WAVE", Riff("AVI ", {}) + Riff("WAVE", kFmt16 + kData)},
      // The format is taken from the first sub-chunk whatever its id.
      {"first sub-chunk not named fmt", Riff("WAVE", Chunk("abcd", FormatBody(1, 2, 22050, 16)) + kData)},
      // The samples come from the first "data" chunk after the format, never the format.
      {"first sub-chunk named data", Riff("WAVE", Chunk("data", FormatBody(1, 2, 22050, 16)) + kData)},
      // A first sub-chunk named like a form still has its format at offset 20: no form
      // type is skipped.
      {"first sub-chunk named LIST", Riff("WAVE", Chunk("LIST", FormatBody(1, 2, 22050, 16)) + kData)},
      {"first sub-chunk named RIFF", Riff("WAVE", Chunk("RIFF", FormatBody(1, 2, 22050, 16)) + kData)},
      // The RIFF size only bounds the search: a form claiming more than the file ends
      // with it, and a data chunk that starts inside the form is taken whole from the file.
      {"RIFF larger than the file", WithRiffSize(Riff("WAVE", kFmt16 + kData), 0xFFFFFFFF)},
      {"data passing the RIFF's end", WithRiffSize(Riff("WAVE", kFmt16 + kData), 4 + 24 + 8 + 2)},
  };
  for (const Case& c : cases) {
    WaveData wave;
    ASSERT_TRUE(Read(c.file, &wave)) << c.name;
    EXPECT_EQ(wave.samples, kSamples) << c.name;
    EXPECT_EQ(wave.format.formatTag, 1) << c.name;
    EXPECT_EQ(wave.format.channels, 2) << c.name;
    EXPECT_EQ(wave.format.samplesPerSec, 22050u) << c.name;
    EXPECT_EQ(wave.format.avgBytesPerSec, 88200u) << c.name;
    EXPECT_EQ(wave.format.blockAlign, 4) << c.name;
    EXPECT_EQ(wave.format.bitsPerSample, 16) << c.name;
  }
}

TEST(ReadWave, RejectsMalformedFilesWithoutTouchingTheResult) {
  const Bytes good = Riff("WAVE", kFmt16 + kData);
  const Case cases[] = {
      {"empty file", {}},
      {"LIST before fmt", Riff("WAVE", Chunk("LIST", {'I', 'N', 'F', 'O'}) + kFmt16 + kData)},
      // Its form type "IN.." is the format tag, even when a PCM format follows it.
      {"LIST before fmt holding a format after its form type",
       Riff("WAVE", Chunk("LIST", Bytes{'I', 'N', 'F', 'O'} + FormatBody(1, 2, 22050, 16)) + kFmt16 + kData)},
      {"format tag 2", Riff("WAVE", Chunk("fmt ", FormatBody(2, 2, 22050, 16)) + kData)},
      {"no data chunk", Riff("WAVE", kFmt16 + Chunk("fact", {0, 0, 0, 0}))},
      {"data chunk cut short", Cut(good, good.size() - 2)},
      {"data chunk cut short, RIFF size fitting the file",
       WithRiffSize(Cut(good, good.size() - 2), static_cast<std::uint32_t>(good.size() - 10))},
      {"huge data size", Riff("WAVE", kFmt16 + Chunk("data", kSamples, 0xFFFFFFF0))},
      {"data size one past the file", Riff("WAVE", kFmt16 + Chunk("data", kSamples, 13))},
      // 36 bytes: the 18-byte format read runs out of file.
      {"shorter than 38 bytes", Riff("WAVE", kFmt16)},
      {"37 bytes", Cut(Riff("WAVE", kFmt16 + kData), 37)},
      {"no WAVE form", Riff("AVI ", kFmt16 + kData)},
      {"not a RIFF file", Chunk("RIFX", Bytes{'W', 'A', 'V', 'E'} + kFmt16 + kData)},
      {"RIFF larger than a file cut short", WithRiffSize(Cut(good, good.size() - 2), 0xFFFFFFFF)},
      {"data header past the RIFF's end", WithRiffSize(good, 4 + 24)},
      {"fmt size past the file", Riff("WAVE", Chunk("fmt ", FormatBody(1, 2, 22050, 16), 4000) + kData)},
      {"RIFF too small for its form type", WithRiffSize(Cut(good, 11), 3)},
  };
  for (const Case& c : cases) {
    WaveData wave;
    wave.samples = {7};
    EXPECT_FALSE(Read(c.file, &wave)) << c.name;
    EXPECT_EQ(wave.samples, Bytes{7}) << c.name;
    EXPECT_EQ(wave.format.formatTag, 0) << c.name;
  }
}

TEST(RiffReader, ReadsPastAChunkEndButNeverPastTheFile) {
  const Bytes file = Riff("WAVE", kFmt16 + Bytes{9, 9});
  platform::RiffReader reader;
  reader.OpenMemory(file.data(), file.size());
  platform::RiffChunk riff;
  riff.formType = platform::MakeFourCC('W', 'A', 'V', 'E');
  ASSERT_TRUE(reader.Descend(&riff, nullptr, platform::RIFF_FIND_RIFF));
  platform::RiffChunk fmt;
  ASSERT_TRUE(reader.Descend(&fmt, &riff, platform::RIFF_DESCEND_HERE));
  EXPECT_EQ(fmt.size, 16u);
  std::uint8_t out[40] = {};
  EXPECT_EQ(reader.Read(out, sizeof out), 18u);
  EXPECT_EQ(out[16], 9);
  EXPECT_EQ(reader.Read(out, 1), 0u);
}

TEST(RiffReader, OpenFileFailsForAMissingFileAndReadsARealOne) {
  ScratchDir dir;
  platform::RiffReader reader;
  EXPECT_FALSE(reader.OpenFile("absent.wav"));
  const Bytes file = Riff("WAVE", kFmt16 + kData);
  WriteFile("present.wav", file);
  ASSERT_TRUE(reader.OpenFile("present.wav"));
  EXPECT_EQ(reader.Size(), file.size());
  WaveData wave;
  EXPECT_TRUE(ReadWave(reader, &wave));
  EXPECT_EQ(wave.samples, kSamples);
}

// The size check sits in the descent, so a reader never learns a size that the file
// cannot back and never allocates for it; the RIFF form's own size only bounds where
// the search looks.
TEST(RiffReader, DescentRefusesAChunkLargerThanTheFile) {
  const struct {
    std::uint32_t declared;
    std::uint32_t riffSize;
    bool taken;
  } cases[] = {
      {12, 24, true},         {13, 24, false}, {0x7FFFFFFF, 24, false}, {0xFFFFFFFF, 24, false},
      {12, 0xFFFFFFFF, true}, {12, 12, true},  {13, 0xFFFFFFFF, false}, {12, 11, false},
  };
  for (const auto& c : cases) {
    const Bytes file = WithRiffSize(Riff("WAVE", Chunk("data", kSamples, c.declared)), c.riffSize);
    platform::RiffReader reader;
    reader.OpenMemory(file.data(), file.size());
    platform::RiffChunk riff;
    riff.formType = platform::MakeFourCC('W', 'A', 'V', 'E');
    ASSERT_TRUE(reader.Descend(&riff, nullptr, platform::RIFF_FIND_RIFF)) << c.riffSize;
    EXPECT_LE(riff.dataOffset + riff.size, file.size()) << "a form ends with the file";
    platform::RiffChunk data;
    data.id = platform::MakeFourCC('d', 'a', 't', 'a');
    EXPECT_EQ(reader.Descend(&data, &riff, platform::RIFF_FIND_CHUNK), c.taken)
        << c.declared << " in RIFF " << c.riffSize;
  }
}
