/*
 * Tests SoundPlayer by writing small WAV files, loading them into its slots and checking what
 * platform::MixAudioOutput produces. Each slot's file holds a stereo ramp with its own length and
 * scale, so any frame of the mix can be predicted as the sum of the ramps that should be sounding.
 * The device's own pulls are held, so only Mix advances playback, and consecutive Mix calls
 * continue where the last stopped. Later tests cover load failures and PCM format conversion,
 * using a device made directly and LoadWave instead of Init.
 */
#include "audio/sound_player.h"

#include <gtest/gtest.h>

#include <string>

#include "audio_test_files.h"
#include "platform/audio.h"

using namespace audio_test;

namespace {

// The message expected on stderr once for each slot whose file cannot be opened.
const std::string kOpenFailed = "ファイルオープンに失敗しました";

// Counts overlapping matches, because each search resumes one byte past the previous match.
int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// Each slot's file holds its own ramp: `Length(i)` frames, frame k being
// ((k+1)*Scale(i), -(k+1)*Scale(i)). Slots 14 and 15 share one file.
int Length(int slot) { return 40 + (slot == 15 ? 14 : slot); }
// Slot 15 is mapped to 14, so both write identical files; slot 3, for example, has 43 frames with
// step 40.
int Scale(int slot) { return 10 * ((slot == 15 ? 14 : slot) + 1); }

float Left(int slot, int frame) {
  // Frame k of the left channel is (k+1)*Scale/32768 and is 0 past the ramp's end; slot 0's first
  // frame is 10/32768.
  return frame < Length(slot) ? static_cast<float>((frame + 1) * Scale(slot)) / 32768.0f : 0.0f;
}

void WriteAllSounds() {
  // All files must exist before Init, which loads every slot.
  for (int i = 0; i < SOUND_COUNT; ++i) WriteFile(SOUND_FILES[i], StereoWave(Ramp(Length(i), Scale(i))));
}

std::vector<float> Mix(int frames) {
  // Prefilled with 99 so that any sample the mixer fails to write breaks the comparison.
  std::vector<float> out(static_cast<std::size_t>(frames) * platform::AUDIO_OUTPUT_CHANNELS, 99.0f);
  EXPECT_TRUE(platform::MixAudioOutput(out.data(), frames));
  return out;
}

// What the mix holds at each frame: the sum of the given slots' ramps, each from the
// frame where it stands at the start of the mix.
void ExpectFrames(const std::vector<float>& mixed, std::vector<std::pair<int, int>> slotsAt,
                  const char* what) {
  // Interleaved left/right pairs, so the frame count is half the sample count.
  int frames = static_cast<int>(mixed.size() / 2);
  for (int k = 0; k < frames; ++k) {
    float left = 0.0f;
    // `from` is the ramp frame a slot had reached when this mix started; {SOUND_KO, 3} expects mix
    // frame k to hold ramp frame 3 + k.
    for (auto [slot, from] : slotsAt) left += Left(slot, from + k);
    EXPECT_NEAR(mixed[2 * k], left, 1e-6) << what << " frame " << k;
    EXPECT_NEAR(mixed[2 * k + 1], -left, 1e-6) << what << " frame " << k;
  }
}

// The device's own pulls are held, so only the test advances the mix.
class SoundMixer : public testing::Test {
 protected:
  void SetUp() override {
    WriteAllSounds();
    // Init(nullptr) creates the device and loads all slots; a failure here skips the test body.
    ASSERT_TRUE(player.Init(nullptr));
  }
  void TearDown() override { player.Release(nullptr); }

  // Declared in this order, the held output and scratch directory are set up before the player and
  // destroyed after it.
  HeldOutput held;
  ScratchDir dir;
  SoundPlayer player;
};

}  // namespace

TEST_F(SoundMixer, EverySlotLoadsItsOwnFile) {
  for (int i = 0; i < SOUND_COUNT; ++i) {
    ASSERT_NE(player.buffers[i], nullptr) << i;
    player.Play(i);
    // Two extra frames check that the mix goes silent once the ramp ends.
    ExpectFrames(Mix(Length(i) + 2), {{i, 0}}, SOUND_FILES[i]);
  }
}

TEST_F(SoundMixer, RestartBeginsTheEffectAgainFromItsFirstFrame) {
  for (bool loop : {false, true}) {
    auto start = [&] { loop ? player.PlayLoop(SOUND_CAR) : player.Play(SOUND_CAR); };
    start();
    ExpectFrames(Mix(7), {{SOUND_CAR, 0}}, "first start");
    start();
    // Expecting frame 0 again, not frame 7, shows that a second start rewinds the slot.
    ExpectFrames(Mix(5), {{SOUND_CAR, 0}}, loop ? "loop restarted" : "play restarted");
    player.Stop(SOUND_CAR);
  }
}

TEST_F(SoundMixer, DifferentEffectsSoundTogether) {
  player.Play(SOUND_HIT_LIGHT);
  player.Play(SOUND_HIT_HEAVY);
  // The two ramps are summed frame by frame; once both have ended, neither buffer still plays.
  ExpectFrames(Mix(Length(SOUND_HIT_HEAVY) + 3), {{SOUND_HIT_LIGHT, 0}, {SOUND_HIT_HEAVY, 0}}, "both");
  EXPECT_FALSE(platform::SoundBufferPlaying(player.buffers[SOUND_HIT_LIGHT]));
  EXPECT_FALSE(platform::SoundBufferPlaying(player.buffers[SOUND_HIT_HEAVY]));
}

TEST_F(SoundMixer, ALoopWrapsToItsStartAndAOneShotEnds) {
  const int len = Length(SOUND_DIZZY);
  player.PlayLoop(SOUND_DIZZY);
  player.Play(SOUND_WIN);
  ExpectFrames(Mix(len), {{SOUND_DIZZY, 0}, {SOUND_WIN, 0}}, "first pass");
  // In the second pass the loop has wrapped to frame 0, while the one-shot starts past its length
  // and so contributes 0.
  ExpectFrames(Mix(len), {{SOUND_DIZZY, 0}, {SOUND_WIN, len}}, "second pass");
  ExpectFrames(Mix(3), {{SOUND_DIZZY, 0}}, "third pass");
  EXPECT_TRUE(platform::SoundBufferPlaying(player.buffers[SOUND_DIZZY]));
  EXPECT_FALSE(platform::SoundBufferPlaying(player.buffers[SOUND_WIN]));
}

TEST_F(SoundMixer, FallingPotAndMeatLoopTogetherAndStopApart) {
  player.PlayLoop(SOUND_FALL_POT);
  player.PlayLoop(SOUND_FALL_MEAT);
  ExpectFrames(Mix(5), {{SOUND_FALL_POT, 0}, {SOUND_FALL_MEAT, 0}}, "both falling");
  player.Stop(SOUND_FALL_POT);
  // The remaining loop carries on from frame 5, where the first mix left it.
  ExpectFrames(Mix(5), {{SOUND_FALL_MEAT, 5}}, "meat alone");
  EXPECT_FALSE(platform::SoundBufferPlaying(player.buffers[SOUND_FALL_POT]));
  EXPECT_TRUE(platform::SoundBufferPlaying(player.buffers[SOUND_FALL_MEAT]));
}

TEST_F(SoundMixer, StopOfASilentSlotChangesNothing) {
  player.Play(SOUND_KO);
  ExpectFrames(Mix(3), {{SOUND_KO, 0}}, "before");
  player.Stop(SOUND_MEAT);
  player.Stop(SOUND_MEAT);
  // Stopping a silent slot twice leaves the playing slot at frame 3, undisturbed.
  ExpectFrames(Mix(3), {{SOUND_KO, 3}}, "after stopping a silent slot");
  player.Stop(SOUND_KO);
  player.Stop(SOUND_KO);
  ExpectFrames(Mix(3), {}, "stopped");
  player.Play(SOUND_KO);
  ExpectFrames(Mix(3), {{SOUND_KO, 0}}, "played again from the start");
}

TEST_F(SoundMixer, StopAllSilencesEverySlot) {
  for (int i = 0; i < SOUND_COUNT; ++i) player.PlayLoop(i);
  player.StopAll();
  ExpectFrames(Mix(4), {}, "after StopAll");
  for (int i = 0; i < SOUND_COUNT; ++i) EXPECT_FALSE(platform::SoundBufferPlaying(player.buffers[i]));
}

TEST(SoundPlayer, UnopenableFilesAreReportedOncePerSlotAndOthersLoad) {
  ScratchDir dir;
  HeldOutput held;
  WriteAllSounds();
  // With this file gone, two slots cannot open their file; the other three bad files below open
  // but are unusable.
  std::filesystem::remove("rakka.wav");
  // Files that open but are not usable stay silent without a message.
  WriteFile("jab.wav", Riff("WAVE", Chunk("fmt ", FormatBody(2, 2, 44100, 16)) + Chunk("data", {0, 0, 0, 0})));
  // A declared data size far beyond the file.
  WriteFile("st.wav", Riff("WAVE", Chunk("fmt ", FormatBody(1, 2, 44100, 16)) + Chunk("data", {}, 0xFFFFFF00)));
  WriteFile("meat.wav", Cut(StereoWave(Ramp(8, 1)), 37));

  SoundPlayer player;
  testing::internal::CaptureStderr();
  ASSERT_TRUE(player.Init(nullptr));
  std::string messages = testing::internal::GetCapturedStderr();
  EXPECT_EQ(Count(messages, kOpenFailed), 2) << messages;

  for (int i = 0; i < SOUND_COUNT; ++i) {
    bool empty = i == SOUND_JAB || i == SOUND_STRAIGHT || i == SOUND_MEAT || i == SOUND_FALL_POT ||
                 i == SOUND_FALL_MEAT;
    EXPECT_EQ(player.buffers[i] == nullptr, empty) << i;
  }
  // Every call on an empty slot (or past the table) does nothing.
  for (int i : {int{SOUND_JAB}, int{SOUND_FALL_POT}, int{SOUND_FALL_MEAT}, -1, SOUND_COUNT}) {
    // -1 and SOUND_COUNT lie outside the table, so these calls must do nothing.
    player.Play(i);
    player.PlayLoop(i);
  }
  player.Stop(SOUND_FALL_POT);
  player.StopAll();
  ExpectFrames(Mix(8), {}, "empty slots");
  player.Release(nullptr);
  // Release leaves every slot empty, so this Play must be a no-op.
  player.Play(SOUND_CAR);  // after release every slot is empty
  EXPECT_EQ(player.directSound, nullptr);
}

TEST(SoundPlayer, ALoadCopiesNothingThroughAFailedLock) {
  // One lost-buffer lock failure is restored and retried successfully; two in a row, or any other
  // error, make LoadWave fail with the slot left empty.
  const struct {
    int failures;
    int result;
    bool loads;
  } cases[] = {
      {1, platform::SOUNDERR_BUFFER_LOST, true},  // restored and locked again
      {2, platform::SOUNDERR_BUFFER_LOST, false},
      {1, platform::SOUNDERR_GENERIC, false},
      {1, platform::SOUNDERR_INVALID_PARAM, false},
  };
  ScratchDir dir;
  HeldOutput held;
  WriteFile("one.wav", StereoWave(Ramp(Length(0), Scale(0))));
  SoundPlayer player;
  // A device created without Init, so no slot files are loaded and only slot 0 is filled below.
  platform::CreateSoundDevice(nullptr, &player.directSound);
  ASSERT_NE(player.directSound, nullptr);
  for (const auto& c : cases) {
    platform::FailNextSoundLocks(c.failures, c.result);
    EXPECT_EQ(player.LoadWave(0, "one.wav"), c.loads) << c.failures << " x " << c.result;
    // Clearing the injected failures keeps Play and the mix below unaffected.
    platform::FailNextSoundLocks(0, platform::SOUND_OK);
    EXPECT_EQ(player.buffers[0] != nullptr, c.loads);
    player.Play(0);
    ExpectFrames(Mix(Length(0)), c.loads ? std::vector<std::pair<int, int>>{{0, 0}}
                                         : std::vector<std::pair<int, int>>{},
                 "after the load");
  }
  player.Release(nullptr);
}

TEST(SoundPlayer, InitFailsWithoutAnAudioDevice) {
  // An unknown driver makes device creation fail, and the zero message count shows that no file
  // loads were attempted.
  ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
  ScratchDir dir;
  SoundPlayer player;
  testing::internal::CaptureStderr();
  EXPECT_FALSE(player.Init(nullptr));
  std::string messages = testing::internal::GetCapturedStderr();
  EXPECT_EQ(player.directSound, nullptr);
  EXPECT_EQ(Count(messages, kOpenFailed), 0) << "nothing is loaded without a device";
  // Release and Play must be harmless on a player whose Init failed.
  player.Release(nullptr);
  player.Play(SOUND_CAR);
}

// Whatever the file's PCM layout, the buffer is converted once at load to the output's
// stereo float frames at its rate.
TEST(SoundPlayer, ConvertsEveryPcmLayoutToTheOutputFormatAtLoad) {
  // Each layout encodes 0.5 (0.25 in the last case): 16384/32768; unsigned 8-bit 0xC0 =
  // (192-128)/128; 24-bit 0x400000 and 32-bit 0x40000000 are half of full scale. The 2000 samples
  // at 22050 form 1000 stereo frames, which become 2000 at 44100.
  const struct {
    const char* name;
    std::uint16_t channels;
    std::uint32_t rate;
    std::uint16_t bits;
    Bytes data;
    float first;  // left of the first frame
    int frames;   // frames at the output's rate
  } cases[] = {
      {"16-bit mono", 1, 44100, 16, Samples16({16384, 16384, 16384, 16384}), 0.5f, 4},
      {"8-bit mono", 1, 44100, 8, {0xC0, 0xC0, 0xC0, 0xC0}, 0.5f, 4},
      {"24-bit stereo", 2, 44100, 24, {0, 0, 0x40, 0, 0, 0xC0}, 0.5f, 1},
      {"32-bit stereo", 2, 44100, 32, {0, 0, 0, 0x40, 0, 0, 0, 0xC0}, 0.5f, 1},
      {"16-bit stereo at 22050", 2, 22050, 16, Samples16(std::vector<std::int16_t>(2000, 8192)), 0.25f, 2000},
  };
  ScratchDir dir;
  HeldOutput held;
  SoundPlayer player;
  platform::CreateSoundDevice(nullptr, &player.directSound);
  for (const auto& c : cases) {
    WriteFile("x.wav", Riff("WAVE", Chunk("fmt ", FormatBody(1, c.channels, c.rate, c.bits)) + Chunk("data", c.data)));
    ASSERT_TRUE(player.LoadWave(0, "x.wav")) << c.name;
    player.Play(0);
    // Mixing twice the expected length plus 8 lets the count show where the sound stops.
    std::vector<float> mixed = Mix(c.frames * 2 + 8);
    int sounding = 0;
    for (std::size_t k = 0; k < mixed.size() / 2; ++k) sounding += mixed[2 * k] != 0.0f;
    // Index frames/2*2 is the left sample of the middle frame; for 4 frames this is index 4, which
    // is frame 2.
    EXPECT_NEAR(mixed[c.frames / 2 * 2], c.first, 0.01) << c.name;
    // The tolerance of frames/50 + 2 (42 for 2000 frames) allows for edge frames that resampling
    // may add or drop.
    EXPECT_NEAR(sounding, c.frames, c.frames / 50 + 2) << c.name;
  }
  player.Release(nullptr);
}
