/*
 * Checks that the falling loop sounds for pot and meat stop when the stage item list drops that
 * item. It uses the real sound player, with every sound file written as a short stereo ramp.
 * Output is held still, so a loop stays playing until something stops it. Sounding asks the
 * platform buffer directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/sound_player.h"
#include "audio_test_files.h"
#include "fighter/attack_box.h"
#include "platform/audio.h"

using namespace audio_test;

namespace {

// The falling sounds loop on the real sound player; a sweep of the stage items stops
// them.
class FallingSoundTest : public testing::Test {
 public:
  ScratchDir dir;
  AttackBoxList items;
  AttackBox pot, meat, car;

  void SetUp() override {
    // Holding output keeps the mixer from advancing, so only an explicit stop changes a buffer's
    // playing state.
    platform::HoldAudioOutput(true);
    // Every sound file is written into the scratch directory before Init, whose success is
    // asserted.
    for (int i = 0; i < SOUND_COUNT; ++i) WriteFile(SOUND_FILES[i], StereoWave(Ramp(64, 10)));
    ASSERT_TRUE(g_sound.Init(nullptr));
    for (AttackBox* b : {&pot, &meat, &car}) {
      b->width = 40;
      b->height = 40;
    }
  }
  void TearDown() override { g_sound.Release(nullptr); }

  void StartFalling() {
    g_sound.PlayLoop(SOUND_FALL_POT);
    g_sound.PlayLoop(SOUND_FALL_MEAT);
  }
  bool Sounding(int id) { return platform::SoundBufferPlaying(g_sound.buffers[id]); }
};

TEST_F(FallingSoundTest, EachSweptItemStopsItsOwnSound) {
  struct Case {
    const char* name;
    void (*act)(FallingSoundTest*);
    bool potAfter, meatAfter;
  };
  const Case cases[] = {
      {"pot removed", [](FallingSoundTest* t) { t->items.Remove(t->pot); }, false, true},
      {"meat removed", [](FallingSoundTest* t) { t->items.Remove(t->meat); }, true, false},
      {"car removed", [](FallingSoundTest* t) { t->items.Remove(t->car); }, true, true},
      {"pot lands", [](FallingSoundTest* t) { t->pot.y = 481; t->items.Update(); }, false, true},
      {"both land",
       [](FallingSoundTest* t) {
         t->pot.y = t->meat.y = 481;
         t->items.Update();
       },
       false, false},
      {"nothing lands", [](FallingSoundTest* t) { t->items.Update(); }, true, true},
      // A fighter's own sweep and Clear are silent.
      {"owner sweep",
       [](FallingSoundTest* t) {
         t->pot.y = t->meat.y = 481;
         t->items.UpdateWithOwner(0, 0);
       },
       true, true},
      {"cleared", [](FallingSoundTest* t) { t->items.Clear(); }, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clear itself is silent; StartFalling then restarts both loops whatever the previous row
    // left.
    items.Clear();
    items.Fire(100, 200, 0, 90, BOX_POT, &pot, false);
    items.Fire(300, 200, 0, 90, BOX_MEAT, &meat, false);
    // The car has no falling sound of its own, so the car row expects both loops still on.
    items.Fire(300, 200, 0, 180, BOX_CAR, &car, false);
    StartFalling();
    c.act(this);
    EXPECT_EQ(Sounding(SOUND_FALL_POT), c.potAfter);
    EXPECT_EQ(Sounding(SOUND_FALL_MEAT), c.meatAfter);
  }
}

TEST_F(FallingSoundTest, EverySweptPotStopsTheSoundAgain) {
  AttackBox second = pot;
  second.offsetX = 1;  // another identity, so removing one leaves the other
  // The expected 27 and 61 fit y rising 3 per update: 400 + 3×27 = 481 is the first past 480, and
  // 300 + 3×60 = 480 is not yet past, so the second pot leaves at 61.
  items.Fire(100, 400, 3, 90, BOX_POT, &pot, false);
  items.Fire(300, 300, 3, 90, BOX_POT, &second, false);
  g_sound.PlayLoop(SOUND_FALL_POT);
  std::vector<int> stoppedAt;
  // After each stop the loop is restarted, so the second pot's exit also shows up as a stop.
  for (int step = 1; step <= 70; ++step) {
    items.Update();
    if (!Sounding(SOUND_FALL_POT)) {
      stoppedAt.push_back(step);
      g_sound.PlayLoop(SOUND_FALL_POT);
    }
  }
  // Each pot leaves at the bottom on the step its y passes 480.
  EXPECT_EQ(stoppedAt, (std::vector<int>{27, 61}));
  // Both pots left the list at the bottom, not only fell silent.
  EXPECT_TRUE(items.boxes.empty());
}

}  // namespace
