#include "audio/music_player.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "audio_test_files.h"
#include "platform/audio.h"

using namespace audio_test;

namespace {

constexpr int kRate = platform::AUDIO_OUTPUT_RATE;

// The loudest sample in the next `frames` frames of the mix.
float Peak(int frames) {
  std::vector<float> out(static_cast<std::size_t>(frames) * platform::AUDIO_OUTPUT_CHANNELS);
  EXPECT_TRUE(platform::MixAudioOutput(out.data(), frames));
  float peak = 0.0f;
  for (float v : out) peak = std::max(peak, std::fabs(v));
  return peak;
}

constexpr float kAudible = 0.01f;

// A cut sound fades out within one block of the synthesizer (64 frames) to spare a
// click; the loudest sample in the 10 ms after that block.
float PeakAfterTheCut() {
  Peak(64);
  return Peak(kRate / 100);
}

// Tune 0 sounds a note for its first 0.25 s of 1 s; tune 1 is silent; the others'
// files are missing.
class MusicTest : public testing::Test {
 protected:
  void SetUp() override {
    WriteFile("title.mid", Midi(240, 960));
    WriteFile("charasel.mid", Midi(0, 960));
    music.Init(nullptr);
  }
  void TearDown() override { music.Release(); }

  HeldOutput held;
  ScratchDir dir;
  MusicPlayer music;
};

}  // namespace

// Windows of 0.1 s: tune 0 sounds in the first of every ten and is quiet in the last four.
TEST_F(MusicTest, ATunePlaysOnPastItsEndFromItsBeginning) {
  music.Play(TUNE_TITLE);
  for (int window = 0; window < 30; ++window) {
    float peak = Peak(kRate / 10);
    if (window % 10 == 0) {
      EXPECT_GT(peak, kAudible) << window;
    } else if (window % 10 >= 6) {
      EXPECT_LT(peak, kAudible) << window;
    }
  }
}

TEST_F(MusicTest, AnIndexPastTheTunesChangesNothing) {
  ASSERT_EQ(music.tunes.size(), 7u);
  music.Play(TUNE_TITLE);
  Peak(kRate / 2);  // into the quiet half: a restart would sound at once
  for (unsigned index : {7u, 8u, 1000u, static_cast<unsigned>(-1)}) {
    music.Play(index);
    EXPECT_EQ(platform::PlayingMusicSegment(music.performance), music.tunes[TUNE_TITLE]) << index;
    EXPECT_LT(Peak(kRate / 100), kAudible) << index;
  }
  Peak(kRate / 2 - 4 * kRate / 100);
  EXPECT_GT(Peak(kRate / 20), kAudible) << "the title tune went on and came round again";
}

TEST_F(MusicTest, PlaySwitchesAtOnceAndRestartsTheSameTune) {
  music.Play(TUNE_TITLE);
  EXPECT_GT(Peak(kRate / 20), kAudible);
  music.Play(TUNE_SELECT);
  EXPECT_EQ(platform::PlayingMusicSegment(music.performance), music.tunes[TUNE_SELECT]);
  EXPECT_LT(PeakAfterTheCut(), kAudible) << "the old tune is cut, not faded";
  music.Play(TUNE_TITLE);
  Peak(kRate / 2);
  music.Play(TUNE_TITLE);
  EXPECT_GT(Peak(kRate / 20), kAudible) << "asked again, the tune starts over";
}

TEST_F(MusicTest, StopSilencesAtOnceAndChangesNothingWhenSilent) {
  music.Stop();
  EXPECT_EQ(platform::PlayingMusicSegment(music.performance), nullptr);
  EXPECT_LT(Peak(kRate / 10), kAudible);
  music.Play(TUNE_TITLE);
  EXPECT_GT(Peak(kRate / 20), kAudible);
  music.Stop();
  EXPECT_EQ(platform::PlayingMusicSegment(music.performance), nullptr);
  EXPECT_LT(PeakAfterTheCut(), kAudible);
  music.Stop();
  EXPECT_LT(Peak(kRate), kAudible);
}

TEST_F(MusicTest, AMissingTuneKeepsItsPlaceAndPlaysAsSilence) {
  ASSERT_EQ(music.tunes.size(), 7u);
  EXPECT_NE(music.tunes[TUNE_TITLE], nullptr);
  for (int t = TUNE_RED; t <= TUNE_PINK; ++t) EXPECT_EQ(music.tunes[t], nullptr) << t;
  music.Play(TUNE_TITLE);
  EXPECT_GT(Peak(kRate / 20), kAudible);
  music.Play(TUNE_PINK);
  EXPECT_EQ(platform::PlayingMusicSegment(music.performance), nullptr);
  EXPECT_LT(PeakAfterTheCut(), kAudible);
  music.Play(TUNE_TITLE);
  EXPECT_GT(Peak(kRate / 20), kAudible);
}

// A file cut short (a track running past its end), or whose last event is cut, is left
// out like a missing one: the player would otherwise retry it for ever inside the mix.
TEST(MusicPlayer, ADamagedTuneIsLeftOutAndItsSceneIsSilent) {
  HeldOutput held;
  ScratchDir dir;
  Bytes whole = Midi(240, 960);
  Bytes lastEventCut = whole;
  lastEventCut.pop_back();
  lastEventCut[21] -= 1;  // the track's length (low byte) agrees with what is left
  WriteFile("title.mid", Bytes(whole.begin(), whole.begin() + whole.size() / 2));
  WriteFile("charasel.mid", lastEventCut);
  WriteFile("red.mid", whole);
  MusicPlayer music;
  music.Init(nullptr);
  ASSERT_EQ(music.tunes.size(), 7u);
  ASSERT_EQ(music.tunes[TUNE_TITLE], nullptr);
  ASSERT_EQ(music.tunes[TUNE_SELECT], nullptr);
  ASSERT_NE(music.tunes[TUNE_RED], nullptr);
  music.Play(TUNE_TITLE);
  EXPECT_LT(Peak(kRate / 4), kAudible);
  music.Play(TUNE_RED);
  EXPECT_GT(Peak(kRate / 20), kAudible);
  music.Release();
}

TEST_F(MusicTest, ReleaseGivesBackEveryTuneAndMayRunTwice) {
  music.Play(TUNE_TITLE);
  music.Release();
  EXPECT_EQ(music.performance, nullptr);
  EXPECT_EQ(music.loader, nullptr);
  ASSERT_EQ(music.tunes.size(), 7u);
  for (platform::MusicSegment* tune : music.tunes) EXPECT_EQ(tune, nullptr);
}

TEST(MusicPlayer, WithoutASoundfontOrADeviceTheGameRunsSilent) {
  ScratchDir dir;
  WriteFile("title.mid", Midi(240, 960));
  for (bool device : {true, false}) {
    ScopedEnv driver("SDL_AUDIODRIVER", device ? "dummy" : "no-such-driver");
    platform::SetSoundFontDirectory(device ? dir.path().c_str() : nullptr);
    HeldOutput held;
    MusicPlayer music;
    music.Init(nullptr);
    ASSERT_EQ(music.tunes.size(), 7u);
    EXPECT_FALSE(platform::MusicAudible(music.performance));
    music.Play(TUNE_TITLE);
    EXPECT_EQ(platform::PlayingMusicSegment(music.performance), music.tunes[TUNE_TITLE]);
    std::vector<float> out(2 * 4410, 1.0f);
    EXPECT_EQ(platform::MixAudioOutput(out.data(), 4410), device);
    if (device) {
      for (float v : out) ASSERT_EQ(v, 0.0f);
    }
    music.Stop();
    music.Release();
  }
  platform::SetSoundFontDirectory(nullptr);
}

// The real device path: the disk driver writes what the device plays to a file.
TEST(MusicPlayer, PlayingTheTitleTuneWritesSoundToTheDevice) {
  ScratchDir dir;
  WriteFile("title.mid", Midi(960, 1920));
  const std::string out = (dir.path() / "out.raw").string();
  ScopedEnv driver("SDL_AUDIODRIVER", "disk");
  ScopedEnv file("SDL_DISKAUDIOFILE", out.c_str());
  ScopedEnv delay("SDL_DISKAUDIODELAY", "0");
  MusicPlayer music;
  music.Init(nullptr);
  music.Play(TUNE_TITLE);
  // Half a second of float stereo; the device thread runs unpaced, so this comes soon.
  const std::uintmax_t wanted = kRate / 2 * 2 * sizeof(float);
  std::error_code error;
  // Not a measure of speed: only a bound, so that a device that never writes fails.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while ((std::filesystem::file_size(out, error) < wanted || error) &&
         std::chrono::steady_clock::now() < giveUp) {
    std::this_thread::yield();
  }
  music.Release();

  Bytes raw = ReadFile(out);
  ASSERT_GE(raw.size(), wanted);
  std::vector<float> samples(wanted / sizeof(float));
  std::memcpy(samples.data(), raw.data(), wanted);
  float peak = 0.0f;
  for (float v : samples) peak = std::max(peak, std::fabs(v));
  EXPECT_GT(peak, kAudible);
}
