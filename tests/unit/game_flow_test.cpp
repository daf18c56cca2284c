// The scene machine and the rules of the title, select, fight and result scenes, run
// through Game::Frame with keys pressed on the keyboard the input devices read.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "audio/music_player.h"
#include "audio/sound_player.h"
#include "audio_test_files.h"
#include "fighter/hit_effects.h"
#include "fighter/round_flags.h"
#include "game/game.h"
#include "graphics/graphics.h"
#include "graphics_support.h"
#include "platform/audio.h"
#include "platform/music.h"
#include "replay.h"
#include "shell/random.h"
#include "shell/shell.h"
#include "sprite_recorder.h"

namespace {

// Asks the platform layer whether the buffer the sound player keeps for that sound id is playing,
// so a test can see which sounds a frame started or stopped.
bool Playing(int sound) { return platform::SoundBufferPlaying(g_sound.buffers[sound]); }
// The segment the music performance is playing. Tests compare it with entries of g_music.tunes,
// and with nullptr for silence after the loading update and on the result.
const platform::MusicSegment* Tune() { return platform::PlayingMusicSegment(g_music.performance); }

// Every draw of the game goes to a recorder instead of the screen, each texture slot
// and picture record holding a stand-in of its own: slot n holds FakeTexture(n).
class DrawSpy {
 public:
  // Picture ids for the background and the car picture, so that Of and ExpectDraws can name them
  // like texture slots. They must differ from every slot number, or their draws could not be told
  // apart.
  static constexpr int BACKGROUND = 200;
  static constexpr int CAR_PICTURE = 201;
  // g_graphics.sprite points here for the spy's lifetime, so every sprite draw lands in
  // recorder.draws.
  SpriteRecorder recorder;

  // Each slot gets its own FakeTexture value, so a recorded texture pointer maps back to exactly
  // one slot or picture id.
  DrawSpy() {
    g_graphics.sprite = &recorder;
    for (int slot = 0; slot < TEXTURE_SLOT_COUNT; ++slot) g_graphics.textures[slot] = FakeTexture(slot);
    g_graphics.background.texture = FakeTexture(BACKGROUND);
    g_graphics.carPicture.texture = FakeTexture(CAR_PICTURE);
  }
  // Resets every pointer the constructor set, so later draws never reach this destroyed recorder
  // or these texture values.
  ~DrawSpy() {
    g_graphics.sprite = nullptr;
    for (platform::Texture*& t : g_graphics.textures) t = nullptr;
    g_graphics.background.texture = nullptr;
    g_graphics.carPicture.texture = nullptr;
  }
  // The recorded draws of the given pictures, in drawing order; the others left out.
  std::vector<RecordedDraw> Of(std::initializer_list<int> pictures) const {
    // The outer loop runs over the draws, so the result keeps drawing order. A picture listed
    // twice in `pictures` would push each of its draws twice.
    std::vector<RecordedDraw> picked;
    for (const RecordedDraw& d : recorder.draws)
      for (int p : pictures)
        if (d.texture == FakeTexture(p)) picked.push_back(d);
    return picked;
  }
};

// What a test expects of one draw: the picture, where it lands, its scaling and colour.
struct Expected {
  // A slot number or one of DrawSpy's picture ids, compared through FakeTexture.
  int picture;
  float x, y;
  // The defaults match a draw that set no scaling and a full-alpha white tint.
  platform::Vec2 scaling = {1, 1};
  std::uint32_t colour = 0xFFFFFFFFu;
};
// The sizes are asserted first. On a mismatch ASSERT_EQ returns from this function, so the indexed
// loop below never reads past either vector.
void ExpectDraws(const std::vector<RecordedDraw>& draws, const std::vector<Expected>& expected) {
  ASSERT_EQ(draws.size(), expected.size());
  for (std::size_t i = 0; i < draws.size(); ++i) {
    const RecordedDraw& d = draws[i];
    const Expected& e = expected[i];
    EXPECT_EQ(d.texture, FakeTexture(e.picture)) << "draw " << i;
    // A draw with no translation counts as placed at the origin, and one with no scaling counts as
    // unscaled. An Expected at 0,0 with default scaling therefore matches a draw that set neither.
    platform::Vec2 at = d.translation.value_or(platform::Vec2{});
    platform::Vec2 scaling = d.scaling.value_or(platform::Vec2{1, 1});
    EXPECT_EQ(at.x, e.x) << "draw " << i;
    EXPECT_EQ(at.y, e.y) << "draw " << i;
    EXPECT_EQ(scaling.x, e.scaling.x) << "draw " << i;
    EXPECT_EQ(scaling.y, e.scaling.y) << "draw " << i;
    EXPECT_EQ(d.colour, e.colour) << "draw " << i;
    // No draw these tests check is rotated, so rotation is not part of Expected.
    EXPECT_EQ(d.rotation, 0.0f) << "draw " << i;
  }
}

// The game's logic without its drawing: these rules need many frames.
class GameFlow : public testing::Test {
 protected:
  // With display false the game runs without drawing. DrawnGameFlow passes true to get real frames
  // to read back.
  explicit GameFlow(bool display = false) : run{1, display} {}
  // If the game failed to start, every test of the fixture stops here instead of stepping a dead
  // run.
  void SetUp() override { ASSERT_TRUE(run.started); }

  // Steps until the running transition has ended; returns the frames it took.
  int FinishTransition() {
    // The cap of 100 steps turns a transition that never ends into failing expectations instead of
    // a hang. With no transition running it returns 0. After a start press it returns 65, since
    // the press frame is the first of 66 steps.
    int frames = 0;
    while (g_game.inTransition && frames < 100) {
      run.Step();
      ++frames;
    }
    return frames;
  }
  // Steps until the running transition's next step covers the screen.
  void RunToCover() {
    // Stops on the last closing step, where the shutter sits at 0 and has not begun opening. The
    // next Step is the one that enters the new scene, so a test can seed the random numbers just
    // before that entry's draws.
    for (int frames = 0; frames < 100 && !(g_game.shutterPos == 0 && !g_game.shutterOpening); ++frames)
      run.Step();
  }
  // From the title into the select screen in the given play mode.
  void EnterSelect(PlayMode mode) {
    // Player 1's A on the title starts the closing shutter toward the select.
    run.Tap(0, {INPUT_A});
    // Set while the shutter is still closing, so the select's entry 32 steps later reads this mode
    // rather than the title's.
    g_game.playMode = mode;  // the start press of a build with this mode
    FinishTransition();
    ASSERT_EQ(g_game.scene, SCENE_SELECT);
  }
  // Into the first round of a match between the two characters, not started yet.
  void EnterFight(CharacterId p1, CharacterId p2, PlayMode mode = MODE_VS_CPU) {
    // Setting cursors and decisions directly skips key presses. A single Step then sees both
    // players decided and requests the loading scene.
    EnterSelect(mode);
    g_game.character[0] = p1;
    g_game.character[1] = p2;
    g_game.decided[0] = g_game.decided[1] = true;
    run.Step();  // both decided: to the loading scene
    FinishTransition();
    ASSERT_EQ(g_game.scene, SCENE_LOADING);
    run.Step();  // the loading scene's one update
    FinishTransition();
    ASSERT_EQ(g_game.scene, SCENE_FIGHT);
  }

  // Declared before run, so the held output is built before the game starts and destroyed after
  // it.
  audio_test::HeldOutput held;  // sounds stay "playing" until something stops them
  replay::GameRun run;
};

// The game drawn on the offscreen renderer, for what only the real drawing shows.
class DrawnGameFlow : public GameFlow {
 protected:
  DrawnGameFlow() : GameFlow(true) {}
  // One frame drawn by `draw` alone, read back.
  testpics::Pixels DrawnBy(void (Game::*draw)()) {
    EXPECT_TRUE(g_graphics.BeginFrame());
    (g_game.*draw)();
    g_graphics.EndFrame();
    return platform::ReadBackBuffer(g_graphics.device);
  }
};

// ---- the scene machine ---------------------------------------------------------------

TEST_F(GameFlow, TransitionCoversInItsThirtyThirdFrameAndEndsInItsSixtySixth) {
  // Five idle title updates, so the count of 6 checked below shows exactly one more update, that
  // of the press frame.
  run.Run(5);
  ASSERT_EQ(g_game.titleIdleFrames, 5);
  run.controls.Set(0, {INPUT_A});
  // Held from before the press to after the shutter opens, to show when the title and the select
  // read input.
  run.controls.Set(1, {INPUT_RIGHT});  // held through the whole transition
  run.Step();
  run.controls.Set(0, {INPUT_A}, false);
  // The frame of the start press is the transition's first step.
  ASSERT_TRUE(g_game.inTransition);
  // The shutter starts open at 320 and closes 10 a step: 310 after this first step, 0 after the
  // 32nd.
  EXPECT_EQ(g_game.shutterPos, 310);
  // Looped now so the scene change below can be seen to stop it.
  g_sound.PlayLoop(SOUND_CAR);
  for (int frame = 2; frame <= 32; ++frame) {
    run.Step();
    ASSERT_EQ(g_game.scene, SCENE_TITLE) << frame;
    // Staying at 6 shows the title's update does not run while the shutter closes.
    EXPECT_EQ(g_game.titleIdleFrames, 6) << "the title's update ran in frame " << frame;
  }
  EXPECT_EQ(g_game.shutterPos, 0);
  EXPECT_TRUE(Playing(SOUND_CAR));
  // Input is not stepped while closing either, so player 2's Right keeps the state the title's
  // last update gave it.
  EXPECT_EQ(g_input.keys[1][INPUT_RIGHT], KEY_PUSH);  // as last stepped by the title
  run.Step();  // 33: covered
  EXPECT_EQ(g_game.scene, SCENE_SELECT);
  EXPECT_TRUE(g_game.shutterOpening);
  EXPECT_EQ(g_game.shutterPos, 0);
  // Entering the new scene stops every sound and clears every key of both players.
  EXPECT_FALSE(Playing(SOUND_CAR));
  for (const auto& block : g_input.keys)
    for (int k : block) EXPECT_EQ(k, KEY_OFF);
  // Opening takes another 32 steps of 10 from 0 back to 320, so the shutter is still moving
  // through step 65 and is open in step 66.
  for (int frame = 34; frame <= 65; ++frame) {
    run.Step();
    ASSERT_TRUE(g_game.inTransition) << frame;
  }
  // Player 2's cursor is still on its starting character, though Right has been held all along.
  EXPECT_EQ(g_game.character[1], CHAR_PINK) << "the select's update ran under the shutter";
  run.Step();  // 66: open
  EXPECT_FALSE(g_game.inTransition);
  EXPECT_EQ(g_game.shutterPos, 320);
  // The held key counts as newly pressed in the select's first update.
  run.Step();
  EXPECT_EQ(g_input.keys[1][INPUT_RIGHT], KEY_PUSH);
  EXPECT_EQ(g_game.character[1], CHAR_RED);
}

TEST_F(GameFlow, FirstRequestWins) {
  EnterSelect(MODE_VERSUS);
  // A second request while one is running is ignored. Neither call steps the game, so the shutter
  // is still at its open 320.
  g_game.StartTransition(SCENE_LOADING);
  g_game.StartTransition(SCENE_TITLE);
  EXPECT_EQ(g_game.nextScene, SCENE_LOADING);
  EXPECT_EQ(g_game.shutterPos, 320);
  FinishTransition();
  EXPECT_EQ(g_game.scene, SCENE_LOADING);
}

TEST_F(GameFlow, BackAndBothDecidedInOneFrameGoToTheTitle) {
  EnterSelect(MODE_VERSUS);
  // Player 1 is already decided. In the next frame player 1's C asks to go back while player 2's A
  // completes both decisions.
  run.Tap(0, {INPUT_A});
  ASSERT_TRUE(g_game.decided[0]);
  run.controls.Set(0, {INPUT_C});
  run.controls.Set(1, {INPUT_A});
  run.Step();
  EXPECT_TRUE(g_game.decided[1]);
  // Both requests came in one update, and the transition goes to the title.
  EXPECT_EQ(g_game.nextScene, SCENE_TITLE);
}

TEST_F(GameFlow, ShutterLayoutsAlternate) {
  // Each finished transition flips the layout; closing and opening use opposite ones.
  SpriteRecorder recorder;
  // g_game.sprite holds the address of a sprite pointer, so pointing it at a local pointer sends
  // DrawTransition's draws to this recorder only.
  platform::Sprite* sprite = &recorder;
  g_game.sprite = &sprite;
  // Panel i is told apart by FakeTexture(i).
  for (int i = 0; i < 4; ++i) g_graphics.textures[TEX_SHUTTER_1 + i] = FakeTexture(i);
  struct Case {
    bool vertical, opening, sideways;
  };
  // A sideways layout comes when exactly one of vertical and opening is set.
  const Case cases[] = {
      {false, false, false}, {false, true, true}, {true, false, true}, {true, true, false}};
  for (const Case& c : cases) {
    g_game.shutterVertical = c.vertical;
    g_game.shutterOpening = c.opening;
    g_game.shutterPos = 100;
    recorder.draws.clear();
    g_game.DrawTransition();
    ASSERT_EQ(recorder.draws.size(), 4u);
    // At position 100 each panel sits 100 off its closed place. Sideways panels go to x -100 and
    // 320+100=420; up-down panels go to y -100 and 240+100=340.
    const float sideways[4][2] = {{-100, 0}, {420, 0}, {-100, 240}, {420, 240}};
    const float upDown[4][2] = {{0, -100}, {320, -100}, {0, 340}, {320, 340}};
    for (int i = 0; i < 4; ++i) {
      const RecordedDraw& d = recorder.draws[i];
      EXPECT_EQ(d.texture, FakeTexture(i));
      ASSERT_TRUE(d.scaling && d.translation);
      EXPECT_EQ(d.scaling->x, FULL_SCREEN_SCALING.x);
      EXPECT_EQ(d.scaling->y, FULL_SCREEN_SCALING.y);
      const float* at = c.sideways ? sideways[i] : upDown[i];
      EXPECT_EQ(d.translation->x, at[0]) << c.vertical << c.opening << " panel " << i;
      EXPECT_EQ(d.translation->y, at[1]) << c.vertical << c.opening << " panel " << i;
      EXPECT_EQ(d.colour, 0xFFFFFFFFu);
    }
  }
  // Restores the shared graphics and the game's own sprite pointer before the transitions below.
  for (int i = 0; i < 4; ++i) g_graphics.textures[TEX_SHUTTER_1 + i] = nullptr;
  g_game.sprite = &g_graphics.sprite;

  // And the flag flips once per transition, starting from false.
  g_game.shutterVertical = false;
  std::vector<bool> seen;
  // Three full transitions, each started directly, need no player input.
  for (Scene target : {SCENE_RESULT, SCENE_TITLE, SCENE_RESULT}) {
    g_game.StartTransition(target);
    FinishTransition();
    seen.push_back(g_game.shutterVertical);
  }
  EXPECT_EQ(seen, (std::vector<bool>{true, false, true}));
}

// ---- the title -----------------------------------------------------------------------

TEST_F(GameFlow, PromptShowsFiftyOneUpdatesAndHidesFiftyOne) {
  // The prompt starts visible and flips every 51 updates: at 51, 102 and 153 within 160 updates.
  std::vector<int> toggles;
  bool visible = g_game.promptVisible;
  EXPECT_TRUE(visible);
  for (int update = 1; update <= 160; ++update) {
    run.Step();
    if (g_game.promptVisible != visible) toggles.push_back(update);
    visible = g_game.promptVisible;
  }
  EXPECT_EQ(toggles, (std::vector<int>{51, 102, 153}));
}

TEST_F(GameFlow, IdleTitleStartsTheDemonstrationInItsThousandAndFirstUpdate) {
  // 1000 idle updates start nothing. The 1001st update starts the demonstration.
  for (int update = 1; update <= 1000; ++update) {
    run.Step();
    ASSERT_FALSE(g_game.inTransition) << update;
  }
  run.Step();
  EXPECT_TRUE(g_game.inTransition);
  EXPECT_EQ(g_game.nextScene, SCENE_LOADING);
  EXPECT_EQ(g_game.playMode, MODE_DEMO);
  EXPECT_TRUE(g_game.isComputer[0] && g_game.isComputer[1]);
  EXPECT_TRUE(g_game.demo);
  FinishTransition();
  // The loading scene's single update chooses the demonstration's characters and builds computer
  // fighters for both players.
  run.Step();  // the loading update picks two different characters
  EXPECT_NE(g_game.character[0], g_game.character[1]);
  ASSERT_NE(g_game.PlayerFighter(0), nullptr);
  EXPECT_TRUE(g_game.PlayerFighter(0)->isComputer);
  EXPECT_TRUE(g_game.PlayerFighter(1)->isComputer);
}

TEST_F(GameFlow, StartPressInTheIdleTimeoutsUpdateGoesToTheSelect) {
  // The next update would be the timed-out one.
  run.Run(1000);
  run.controls.Set(1, {INPUT_C});  // player 2's C starts as well
  // The start press takes precedence over the timeout in the same update: the transition goes to
  // the select in the title's play mode, not to the demonstration's loading.
  run.Step();
  EXPECT_EQ(g_game.nextScene, SCENE_SELECT);
  EXPECT_EQ(g_game.playMode, g_titlePlayMode);
}

TEST_F(GameFlow, TitleEntryRestartsTheIdleCount) {
  EnterSelect(MODE_VERSUS);
  // Player 1's C on the select goes back to the title.
  run.Tap(0, {INPUT_C});
  FinishTransition();
  ASSERT_EQ(g_game.scene, SCENE_TITLE);
  EXPECT_TRUE(g_game.demo);
  // Entering the title restarts the idle count, so it takes another 1000 idle updates before the
  // 1001st starts the demonstration again.
  EXPECT_EQ(g_game.titleIdleFrames, 0);
  run.Run(1000);
  EXPECT_FALSE(g_game.inTransition);
  run.Step();
  EXPECT_EQ(g_game.nextScene, SCENE_LOADING);
}

TEST_F(GameFlow, DButtonDoesNotStart) {
  // Neither player's D starts the game from the title.
  run.Tap(0, {INPUT_D});
  run.Tap(1, {INPUT_D});
  EXPECT_FALSE(g_game.inTransition);
}

TEST_F(GameFlow, TitleDrawsItsPromptOnlyWhileVisible) {
  DrawSpy spy;
  g_game.promptVisible = true;
  g_game.DrawTitle();
  // The title picture is scaled over the full screen, and the prompt is drawn at 192,308 at its
  // own size.
  ExpectDraws(spy.recorder.draws,
              {{TEX_TITLE, 0, 0, FULL_SCREEN_SCALING}, {TEX_TITLE_PROMPT, 192, 308}});
  spy.recorder.draws.clear();
  g_game.promptVisible = false;
  g_game.DrawTitle();
  ExpectDraws(spy.recorder.draws, {{TEX_TITLE, 0, 0, FULL_SCREEN_SCALING}});
}

// ---- the select screen ---------------------------------------------------------------

TEST_F(GameFlow, CursorsWrapAndLeftWins) {
  EnterSelect(MODE_VERSUS);
  struct Case {
    int player;
    std::vector<int> keys;
    CharacterId from, to;
  };
  // Cursor order is red, yellow, blue, green, pink, and it wraps at both ends. Player 1 starts on
  // red, player 2 on pink. With Left and Right held together, Left wins.
  const Case cases[] = {
      {0, {INPUT_LEFT}, CHAR_RED, CHAR_PINK},
      {0, {INPUT_RIGHT}, CHAR_PINK, CHAR_RED},
      {0, {INPUT_RIGHT}, CHAR_RED, CHAR_YELLOW},
      {0, {INPUT_RIGHT}, CHAR_YELLOW, CHAR_BLUE},
      {0, {INPUT_RIGHT}, CHAR_BLUE, CHAR_GREEN},
      {1, {INPUT_RIGHT}, CHAR_PINK, CHAR_RED},
      {1, {INPUT_LEFT, INPUT_RIGHT}, CHAR_RED, CHAR_PINK},
      {1, {INPUT_LEFT}, CHAR_PINK, CHAR_GREEN},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(g_game.character[c.player], c.from);
    for (int k : c.keys) run.controls.Set(c.player, {k});
    // The press step plays the cursor sound. The character is checked after the release step
    // below.
    run.Step();
    EXPECT_TRUE(Playing(SOUND_CURSOR_MOVE));
    // Sounds stay playing until stopped, so each case must stop them or the next case's sound
    // check would pass on this one's sound.
    g_sound.StopAll();
    run.controls.ReleaseAll(c.player);
    run.Step();
    EXPECT_EQ(g_game.character[c.player], c.to) << "player " << c.player + 1;
  }
}

TEST_F(GameFlow, VersusPlayersDecideInEitherOrder) {
  EnterSelect(MODE_VERSUS);
  EXPECT_FALSE(g_game.isComputer[0] || g_game.isComputer[1]);
  // In versus, either player may decide first with A or B.
  run.Tap(1, {INPUT_B});
  EXPECT_TRUE(g_game.decided[1]);
  // Once decided, a player's cursor ignores Left.
  run.Tap(1, {INPUT_LEFT});  // a decided cursor stays
  EXPECT_EQ(g_game.character[1], CHAR_PINK);
  EXPECT_FALSE(g_game.inTransition);
  run.Tap(0, {INPUT_A});
  EXPECT_EQ(g_game.nextScene, SCENE_LOADING);
}

TEST_F(GameFlow, VsCpuPlayerOnePicksForTheComputerAfterItself) {
  EnterSelect(MODE_VS_CPU);
  EXPECT_FALSE(g_game.isComputer[0]);
  EXPECT_TRUE(g_game.isComputer[1]);
  // Player 2's own keys do nothing here.
  run.Tap(1, {INPUT_A});
  run.Tap(1, {INPUT_LEFT});
  EXPECT_FALSE(g_game.decided[1]);
  EXPECT_EQ(g_game.character[1], CHAR_PINK);
  // Player 1's first A decides only player 1.
  run.Tap(0, {INPUT_A});
  EXPECT_TRUE(g_game.decided[0]);
  EXPECT_FALSE(g_game.decided[1]);
  EXPECT_TRUE(Playing(SOUND_CURSOR_DECIDE));
  // Stopped so the silence checked after the next move is this move's own.
  g_sound.StopAll();
  // Then Left moves player 2's cursor, without the cursor sound.
  run.Tap(0, {INPUT_LEFT});
  EXPECT_EQ(g_game.character[0], CHAR_RED);
  EXPECT_EQ(g_game.character[1], CHAR_GREEN);
  EXPECT_FALSE(Playing(SOUND_CURSOR_MOVE));
  // The next A decides player 2 and starts the loading.
  run.controls.Set(0, {INPUT_A});
  run.Step();
  EXPECT_TRUE(g_game.decided[1]);
  EXPECT_EQ(g_game.nextScene, SCENE_LOADING);
  FinishTransition();
  run.Step();
  ASSERT_NE(g_game.PlayerFighter(1), nullptr);
  EXPECT_TRUE(g_game.PlayerFighter(1)->isComputer);
  EXPECT_FALSE(g_game.PlayerFighter(0)->isComputer);
  EXPECT_EQ(g_game.character[1], CHAR_GREEN);
  // One green fighter is built, for the computer side.
  EXPECT_EQ(g_game.greenFighters.size(), 1u);
}

TEST_F(GameFlow, BackToTheTitleClearsTheSelectOnTheWayIn) {
  EnterSelect(MODE_VERSUS);
  // Player 1 moves to yellow and decides, then player 2 backs out, so the checks below can see the
  // select reset on entry.
  run.Tap(0, {INPUT_RIGHT});
  run.Tap(0, {INPUT_A});
  run.Tap(1, {INPUT_C});
  EXPECT_EQ(g_game.nextScene, SCENE_TITLE);
  FinishTransition();
  EXPECT_EQ(g_game.scene, SCENE_TITLE);
  EnterSelect(MODE_VERSUS);
  // Every select entry resets the cursors to red and pink and clears both decisions and the
  // demonstration flag.
  EXPECT_EQ(g_game.character[0], CHAR_RED);
  EXPECT_EQ(g_game.character[1], CHAR_PINK);
  EXPECT_FALSE(g_game.decided[0] || g_game.decided[1]);
  EXPECT_FALSE(g_game.demo);
}

TEST_F(GameFlow, SelectDrawsPortraitsChartsIconAndCursorsGreyOnceDecided) {
  struct Case {
    CharacterId character[2];
    bool decided[2];
    std::vector<Expected> draws;
  };
  // A full-alpha mid-grey tint marks a decided player's cursor; an undecided cursor is drawn
  // untinted.
  constexpr std::uint32_t GREY = 0xFF808080u;
  // Player 1's portrait is drawn at 40,90 with its chart at -40,350, and player 2's at 360,90 and
  // 410,350. Cursor x follows the cursor order: red 170, yellow 229, blue 288, green 347, pink
  // 405. Player 2's cursor is drawn last.
  const Case cases[] = {
      {{CHAR_YELLOW, CHAR_GREEN},
       {true, false},
       {{TEX_SELECT, 0, 0, FULL_SCREEN_SCALING},
        {TEX_SELECT_YELLOW, 40, 90},
        {TEX_POINTS_YELLOW, -40, 350},
        {TEX_SELECT_GREEN, 360, 90},
        {TEX_POINTS_GREEN, 410, 350},
        {TEX_SELECT_ICON, 64, 370},
        {TEX_CURSOR_1, 229, 338, {1, 1}, GREY},
        {TEX_CURSOR_2, 347, 338}}},
      {{CHAR_PINK, CHAR_RED},
       {false, true},
       {{TEX_SELECT, 0, 0, FULL_SCREEN_SCALING},
        {TEX_SELECT_PINK, 40, 90},
        {TEX_POINTS_PINK, -40, 350},
        {TEX_SELECT_RED, 360, 90},
        {TEX_POINTS_RED, 410, 350},
        {TEX_SELECT_ICON, 64, 370},
        {TEX_CURSOR_1, 405, 338},
        {TEX_CURSOR_2, 170, 338, {1, 1}, GREY}}},
      // Both on blue: player 2's cursor over player 1's.
      {{CHAR_BLUE, CHAR_BLUE},
       {false, false},
       {{TEX_SELECT, 0, 0, FULL_SCREEN_SCALING},
        {TEX_SELECT_BLUE, 40, 90},
        {TEX_POINTS_BLUE, -40, 350},
        {TEX_SELECT_BLUE, 360, 90},
        {TEX_POINTS_BLUE, 410, 350},
        {TEX_SELECT_ICON, 64, 370},
        {TEX_CURSOR_1, 288, 338},
        {TEX_CURSOR_2, 288, 338}}},
  };
  DrawSpy spy;
  for (const Case& c : cases) {
    for (int p = 0; p < 2; ++p) {
      g_game.character[p] = c.character[p];
      g_game.decided[p] = c.decided[p];
    }
    spy.recorder.draws.clear();
    g_game.DrawSelect();
    SCOPED_TRACE(testing::Message() << "characters " << c.character[0] << ", " << c.character[1]);
    ExpectDraws(spy.recorder.draws, c.draws);
  }
}

// ---- the fight -----------------------------------------------------------------------

TEST_F(GameFlow, MusicChangesAtTheScenesThatCallForIt) {
  EnterSelect(MODE_VS_CPU);
  EXPECT_EQ(Tune(), g_music.tunes[TUNE_SELECT]);
  // Player 1 stays on red, so player 2's blue decides which tune the fight starts.
  g_game.character[1] = CHAR_BLUE;
  g_game.decided[0] = g_game.decided[1] = true;
  run.Step();
  FinishTransition();
  ASSERT_EQ(g_game.scene, SCENE_LOADING);
  // The select's tune goes on through the loading picture until the loading update stops it.
  EXPECT_EQ(Tune(), g_music.tunes[TUNE_SELECT]) << "goes on over the loading picture";
  run.Step();  // the loading update
  EXPECT_EQ(Tune(), nullptr);
  FinishTransition();
  ASSERT_EQ(g_game.scene, SCENE_FIGHT);
  EXPECT_EQ(Tune(), g_music.tunes[TUNE_BLUE]);
  // Every fight entry starts the tune of player 2's character.
  const std::pair<CharacterId, TuneId> tunes[] = {{CHAR_RED, TUNE_RED},
                                                  {CHAR_YELLOW, TUNE_YELLOW},
                                                  {CHAR_GREEN, TUNE_GREEN},
                                                  {CHAR_PINK, TUNE_PINK},
                                                  {CHAR_BLUE, TUNE_BLUE}};
  // Each fight entry here comes straight through StartTransition, without a loading scene in
  // between.
  for (auto [character, tune] : tunes) {
    g_game.character[1] = character;
    g_game.StartTransition(SCENE_FIGHT);
    FinishTransition();
    EXPECT_EQ(Tune(), g_music.tunes[tune]) << "character " << character;
  }
  // The result: the win sound after every effect was stopped, and silence.
  g_sound.PlayLoop(SOUND_CAR);
  g_game.StartTransition(SCENE_RESULT);
  FinishTransition();
  EXPECT_EQ(Tune(), nullptr);
  EXPECT_TRUE(Playing(SOUND_WIN));
  EXPECT_FALSE(Playing(SOUND_CAR));
  g_game.StartTransition(SCENE_TITLE);
  FinishTransition();
  EXPECT_EQ(Tune(), g_music.tunes[TUNE_TITLE]);
}

TEST_F(GameFlow, SceneEntriesDrawTheirRandomNumbersInOrder) {
  // 1001 idle title updates start the demonstration's transition to the loading scene.
  run.Run(1001);  // the idle title: a demonstration
  ASSERT_EQ(g_game.nextScene, SCENE_LOADING);
  RunToCover();
  // The number is drawn from seed 11, then the seed is restored, so the game's own draw in the
  // entry step gets the same number. With 11 possible values, the loading picture is Random(11).
  replay::Seed(11);
  int picture = Random(11);
  replay::Seed(11);
  run.Step();
  ASSERT_EQ(g_game.scene, SCENE_LOADING);
  EXPECT_EQ(g_game.loadingPicture, picture);

  FinishTransition();
  // Two characters: the first draw for player 1, then draws until one differs.
  replay::Seed(3);
  std::vector<int> draws;
  for (int i = 0; i < 20; ++i) draws.push_back(Random(5));
  std::size_t second = 1;
  while (second < draws.size() && draws[second] == draws[0]) ++second;
  // With seed 3, some draw within the twenty must differ, or the expectation below would be
  // meaningless.
  ASSERT_LT(second, draws.size());
  replay::Seed(3);
  run.Step();
  EXPECT_EQ(g_game.character[0], DEMO_CHARACTERS[draws[0]]);
  EXPECT_EQ(g_game.character[1], DEMO_CHARACTERS[draws[second]]);

  RunToCover();
  replay::Seed(13);
  // The declarators are initialised in order, so the draws come car, meat, pot as in the fight
  // entry. The car timer falls in 1500..2499 and the other two in 400..799.
  int car = Random(1000) + 1500, meat = Random(400) + 400, pot = Random(400) + 400;
  replay::Seed(13);
  run.Step();
  ASSERT_EQ(g_game.scene, SCENE_FIGHT);
  EXPECT_EQ(g_game.carTimer, car);
  EXPECT_EQ(g_game.meatTimer, meat);
  EXPECT_EQ(g_game.potTimer, pot);
}

TEST_F(GameFlow, RunOutItemTimersDropTheMeatThenThePotFromAboveTheScreen) {
  EnterFight(CHAR_RED, CHAR_YELLOW, MODE_VERSUS);
  // The round goes live in the 81st fight update, and item timers only run on a live round.
  run.Run(81);
  ASSERT_TRUE(g_roundStarted);
  // Both timers at 0, so both items fire in the next update.
  g_game.meatTimer = 0;
  g_game.potTimer = 0;
  replay::Seed(5);
  // The order matches the game's draws: meat x in 0..575, the meat's next timer, pot x in 0..511,
  // the pot's next timer.
  int meatX = Random(576), meatNext = Random(400) + 400;
  int potX = Random(512), potNext = Random(400) + 400;
  replay::Seed(5);
  run.Step();
  const std::vector<AttackBox*>& items = g_game.stageItems->boxes;
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0], &g_game.meatBox);
  EXPECT_EQ(items[1], &g_game.potBox);
  EXPECT_EQ(g_game.meatBox.kind, BOX_MEAT);
  EXPECT_EQ(g_game.potBox.kind, BOX_POT);
  // Fired at y -512 falling 5 a frame, and moved once in the same update.
  EXPECT_NEAR(g_game.meatBox.x, meatX, 0.01);
  EXPECT_NEAR(g_game.potBox.x, potX, 0.01);
  // Fired at -512 and moved 5 in the same update: -512 + 5 = -507.
  EXPECT_NEAR(g_game.meatBox.y, -507, 0.01);
  EXPECT_NEAR(g_game.potBox.y, -507, 0.01);
  EXPECT_TRUE(g_game.potBox.facing);
  EXPECT_EQ(g_game.meatTimer, meatNext);
  EXPECT_EQ(g_game.potTimer, potNext);
  EXPECT_TRUE(Playing(SOUND_FALL_MEAT));
  EXPECT_TRUE(Playing(SOUND_FALL_POT));
}

TEST_F(GameFlow, DimPausesFightersTimersAndCarButNotCaptionsItemsOrTheRoundEnd) {
  EnterFight(CHAR_RED, CHAR_YELLOW, MODE_VERSUS);
  // Five intro updates, so the READY caption is sliding while the dim runs below.
  run.Run(5);  // READY slides in
  Fighter* p1 = g_game.PlayerFighter(0);
  auto fighterClock = [&] { return std::vector<int>{p1->tick, p1->phase, p1->frame}; };
  // A pot falling from -512 at 5 a step, so item motion can be checked during the dim.
  g_game.stageItems->Fire(100, -512, 5, 90, BOX_POT, &g_game.potBox, true);
  // Restarted so the car would move if the dim did not hold it.
  g_game.car->Restart();
  g_effects.StartDim(320, 240);
  while (g_effects.dimActive) {
    std::vector<int> clock = fighterClock();
    int timers[3] = {g_game.carTimer, g_game.meatTimer, g_game.potTimer};
    double carX = g_game.car->x, potY = g_game.potBox.y;
    std::vector<int> captions = {g_game.captionX, g_game.readyAlpha, g_game.fightAlpha};
    run.Step();
    ASSERT_EQ(fighterClock(), clock);
    EXPECT_EQ(g_game.carTimer, timers[0]);
    EXPECT_EQ(g_game.meatTimer, timers[1]);
    EXPECT_EQ(g_game.potTimer, timers[2]);
    EXPECT_EQ(g_game.car->x, carX);
    EXPECT_NEAR(g_game.potBox.y, potY + 5, 0.01);
    // At least one of the caption position and the two alphas changes each step, since the
    // captions keep animating under the dim.
    EXPECT_NE((std::vector<int>{g_game.captionX, g_game.readyAlpha, g_game.fightAlpha}), captions);
  }
  std::vector<int> clock = fighterClock();
  run.Step();
  EXPECT_NE(fighterClock(), clock) << "the fight goes on once the dim has ended";

  // A round can end while the screen is dimmed.
  g_effects.StartDim(320, 240);
  *g_game.down[1] = true;
  g_game.captionX = 320;
  g_knockout = true;
  run.Step();
  ASSERT_TRUE(g_effects.dimActive);
  EXPECT_TRUE(g_game.inTransition);
  EXPECT_EQ(g_game.nextScene, SCENE_FIGHT);
}

TEST_F(GameFlow, AfterAKnockoutKeysClearTimersStandAndTheKoCaptionSlidesIn) {
  EnterFight(CHAR_RED, CHAR_YELLOW, MODE_VERSUS);
  run.Run(81);
  // On going live the caption is reset to -260.
  ASSERT_EQ(g_game.captionX, -260);
  // Held keys, to show every key reads as off after a knockout.
  run.controls.Set(0, {INPUT_RIGHT, INPUT_A});
  g_knockout = true;
  int timers[3] = {g_game.carTimer, g_game.meatTimer, g_game.potTimer};
  for (int update = 1; update <= 31; ++update) {
    run.Step();
    // The knockout caption slides 20 a step from -260 and stops at 320. Step 28 puts it at 300 and
    // step 29 at 320, where it stays instead of going on to 340.
    EXPECT_EQ(g_game.captionX, update < 29 ? -260 + 20 * update : 320) << update;
    for (const auto& block : g_input.keys)
      for (int k : block) EXPECT_EQ(k, KEY_OFF) << update;
  }
  EXPECT_EQ(g_game.carTimer, timers[0]);
  EXPECT_EQ(g_game.meatTimer, timers[1]);
  EXPECT_EQ(g_game.potTimer, timers[2]);
}

struct CaptionCase {
  bool roundStarted, knockout;
  int readyAlpha, fightAlpha;
  std::vector<int> pictures;
};
// gtest prints parameters with this, naming each case in failure messages.
void PrintTo(const CaptionCase& c, std::ostream* os) {
  *os << (c.roundStarted ? "live" : "intro") << (c.knockout ? " knockout" : "") << " ready "
      << c.readyAlpha;
}
class Captions : public GameFlow, public testing::WithParamInterface<CaptionCase> {};

TEST_P(Captions, ShowByTheRoundsStateWithTheirAlphas) {
  const CaptionCase& c = GetParam();
  EnterFight(CHAR_GREEN, CHAR_BLUE);
  DrawSpy spy;
  g_roundStarted = c.roundStarted;
  g_knockout = c.knockout;
  g_game.readyAlpha = c.readyAlpha;
  g_game.fightAlpha = c.fightAlpha;
  // The two halves move in opposite directions: the left half at captionX - 256 = -156, the right
  // at 384 - captionX = 284.
  g_game.captionX = 100;  // halves at -156 and 284
  g_game.DrawFight();
  std::vector<Expected> expected;
  for (int picture : c.pictures) {
    bool left = picture == TEX_READY_1 || picture == TEX_FIGHT_1 || picture == TEX_KO_1;
    // READY is drawn on row 112, FIGHT and KO on row 176.
    float y = picture == TEX_READY_1 || picture == TEX_READY_2 ? 112 : 176;
    // READY and FIGHT take their own alphas; KO is always drawn opaque.
    int alpha = picture == TEX_READY_1 || picture == TEX_READY_2   ? c.readyAlpha
                : picture == TEX_FIGHT_1 || picture == TEX_FIGHT_2 ? c.fightAlpha
                                                                   : 255;
    expected.push_back({picture, left ? -156.0f : 284.0f, y, {1, 1},
                        platform::Argb(static_cast<std::uint8_t>(alpha), 255, 255, 255)});
  }
  ExpectDraws(spy.Of({TEX_READY_1, TEX_READY_2, TEX_FIGHT_1, TEX_FIGHT_2, TEX_KO_1, TEX_KO_2}),
              expected);
}

// In these cases the captions follow the round's state rather than excluding one another. In the
// intro READY is drawn even at alpha 0, and FIGHT only when its alpha is above 0. A live round
// shows only KO, and only after a knockout. The intro with a knockout shows all three.
INSTANTIATE_TEST_SUITE_P(
    Cases, Captions,
    testing::Values(CaptionCase{false, false, 255, 0, {TEX_READY_1, TEX_READY_2}},
                    CaptionCase{false, false, 33, 0, {TEX_READY_1, TEX_READY_2}},
                    CaptionCase{false, false, 15, 20,
                                {TEX_READY_1, TEX_READY_2, TEX_FIGHT_1, TEX_FIGHT_2}},
                    CaptionCase{true, false, 0, 255, {}},
                    CaptionCase{true, true, 0, 255, {TEX_KO_1, TEX_KO_2}},
                    CaptionCase{false, true, 0, 255,
                                {TEX_READY_1, TEX_READY_2, TEX_FIGHT_1, TEX_FIGHT_2, TEX_KO_1,
                                 TEX_KO_2}}));

TEST_F(GameFlow, FightDrawsStageHolesFightersCarItemsEffectsAndCaptionsInThatOrder) {
  EnterFight(CHAR_RED, CHAR_PINK);
  DrawSpy spy;
  g_game.ringHole[0] = g_game.ringHole[1] = true;
  g_game.car->x = 300;
  // The pot fired at 100,200 is drawn offset to 70,197.
  g_game.stageItems->Fire(100, 200, 5, 90, BOX_POT, &g_game.potBox, true);
  AttackBox hand[2];
  // Each fighter's list gets one rocket hand. A hand fired at x,300 is drawn at x-10,240.
  g_game.fighterBoxes[0]->Fire(100, 300, 0, 0, BOX_ROCKET, &hand[0], false);
  g_game.fighterBoxes[1]->Fire(300, 300, 0, 0, BOX_ROCKET, &hand[1], false);
  // The dim starts at alpha 0, drawn with colour 0x00FFFFFF, and its spark at 320-64, 240-64 =
  // 256,176.
  g_effects.StartDim(320, 240);  // the dim at alpha 0, and a spark
  g_roundStarted = false;
  g_knockout = true;
  g_game.captionX = 300;
  g_game.readyAlpha = 15;
  g_game.fightAlpha = 40;
  g_game.DrawFight();
  // The hands are locals, so they come out of the fighters' lists before leaving scope.
  for (int p = 0; p < 2; ++p) g_game.fighterBoxes[p]->Remove(hand[p]);

  const int BG = DrawSpy::BACKGROUND, CAR = DrawSpy::CAR_PICTURE;
  // The gauge is scaled 0.625 across. Hole parts sit at x 0 and 576, backs on row 371 and fronts
  // on row 435, and the car is drawn at its x on row 284.
  ExpectDraws(spy.Of({BG, TEX_GAUGE, TEX_HOLE_LEFT_BACK, TEX_HOLE_RIGHT_BACK, TEX_HOLE_LEFT_FRONT,
                      TEX_HOLE_RIGHT_FRONT, CAR, TEX_POT, TEX_ROCKETHAND_1, TEX_BLACK,
                      TEX_EFFECT_1, TEX_READY_1, TEX_READY_2, TEX_FIGHT_1, TEX_FIGHT_2, TEX_KO_1,
                      TEX_KO_2}),
              {{BG, 0, 0, FULL_SCREEN_SCALING},
               {TEX_GAUGE, 0, 0, {0.625f, 1.0f}},
               {TEX_HOLE_LEFT_BACK, 0, 371},
               {TEX_HOLE_RIGHT_BACK, 576, 371},
               {TEX_HOLE_LEFT_FRONT, 0, 435},
               {TEX_HOLE_RIGHT_FRONT, 576, 435},
               {CAR, 300, 284},
               {TEX_POT, 70, 197},
               {TEX_ROCKETHAND_1, 290, 240},  // player 2's list before player 1's
               {TEX_ROCKETHAND_1, 90, 240},
               {TEX_BLACK, 0, 0, {1, 1}, 0x00FFFFFFu},
               {TEX_EFFECT_1, 256, 176, {1, 1}, 0xC1FFFFFFu},
               {TEX_READY_1, 44, 112, {1, 1}, 0x0FFFFFFFu},
               {TEX_READY_2, 84, 112, {1, 1}, 0x0FFFFFFFu},
               {TEX_FIGHT_1, 44, 176, {1, 1}, 0x28FFFFFFu},
               {TEX_FIGHT_2, 84, 176, {1, 1}, 0x28FFFFFFu},
               {TEX_KO_1, 44, 176},
               {TEX_KO_2, 84, 176}});

  // The fighters come between the back and the front parts of the ring holes.
  const std::vector<RecordedDraw>& draws = spy.recorder.draws;
  // Returns the first draw of the picture, or draws.size() when it is absent, which makes the
  // EXPECT_GT below fail.
  auto indexOf = [&](int picture) {
    for (std::size_t i = 0; i < draws.size(); ++i)
      if (draws[i].texture == FakeTexture(picture)) return i;
    return draws.size();
  };
  std::size_t fighterDraws = 0;
  for (std::size_t i = 0; i < draws.size(); ++i) {
    // The slots from TEX_STAND up to but not including TEX_HIT count as fighter pictures.
    for (int slot = TEX_STAND; slot < TEX_HIT; ++slot) {
      if (draws[i].texture != FakeTexture(slot)) continue;
      ++fighterDraws;
      EXPECT_GT(i, indexOf(TEX_HOLE_RIGHT_BACK));
      EXPECT_LT(i, indexOf(TEX_HOLE_LEFT_FRONT));
    }
  }
  // At least one draw for each of the two fighters.
  EXPECT_GE(fighterDraws, 2u);
}

struct HudCase {
  CharacterId character[2];
  std::uint32_t colour[2];
};
void PrintTo(const HudCase& c, std::ostream* os) {
  *os << c.character[0] << " against " << c.character[1];
}
class Hud : public DrawnGameFlow, public testing::WithParamInterface<HudCase> {};

TEST_P(Hud, ShowsEachNameInItsColourAndEachPlayersOwnPercent) {
  const HudCase& c = GetParam();
  EnterFight(c.character[0], c.character[1]);
  // 5 and 100 hit points give percent texts of different widths, which the end of the test
  // compares.
  g_game.PlayerFighter(0)->hp = 5;
  g_game.PlayerFighter(1)->hp = 100;
  // What the HUD texts change over the stage alone.
  const testpics::Pixels stage = DrawnBy(&Game::DrawStage);
  const testpics::Pixels fight = DrawnBy(&Game::DrawFight);
  long percentWidth[2] = {};
  for (int p = 0; p < 2; ++p) {
    // Names take the 30-pixel lines from the top of their boxes, the percents the rows
    // below them.
    const platform::Rect& name = g_game.nameRect[p];
    int coloured = 0;
    // Counts pixels in the name's line that DrawFight changed and that are near the name's colour.
    // More than 20 must match.
    for (long y = name.top; y < name.top + 30; ++y)
      for (long x = name.left; x < name.right; ++x) {
        std::uint32_t pixel = testpics::At(fight, static_cast<int>(x), static_cast<int>(y));
        coloured += pixel != testpics::At(stage, static_cast<int>(x), static_cast<int>(y)) &&
                    testpics::Near(pixel, c.colour[p]);
      }
    EXPECT_GT(coloured, 20) << "player " << p + 1;
    const platform::Rect& percent = g_game.percentRect[p];
    // The bounds start crossed, so the first black ink pixel sets both. With no ink at all, right
    // - left is negative and fails the width check.
    long left = percent.right, right = percent.left;
    // Starts 32 rows below the name's top, past its 30-row line, and widens 20 columns each side
    // for text that runs past its box.
    for (long y = name.top + 32; y < percent.bottom; ++y)
      for (long x = percent.left - 20; x < percent.right + 20; ++x) {
        std::uint32_t pixel = testpics::At(fight, static_cast<int>(x), static_cast<int>(y));
        if (pixel != testpics::At(stage, static_cast<int>(x), static_cast<int>(y)) &&
            testpics::Near(pixel, 0xFF000000u)) {
          left = std::min(left, x);
          right = std::max(right, x);
        }
      }
    percentWidth[p] = right - left;
  }
  // "  5%" is narrower than "100%".
  EXPECT_GT(percentWidth[0], 20);
  EXPECT_LT(percentWidth[0] + 10, percentWidth[1]);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Hud,
    testing::Values(HudCase{{CHAR_RED, CHAR_PINK}, {0xFFFF0000u, 0xFFFF7F7Fu}},
                    HudCase{{CHAR_GREEN, CHAR_BLUE}, {0xFF00FF00u, 0xFF0000FFu}},
                    HudCase{{CHAR_YELLOW, CHAR_YELLOW}, {0xFFFFFF00u, 0xFFFFFF00u}}));

// ---- the HUD's legibility over the gauge picture ------------------------------------

// Relative luminance and contrast ratio by the WCAG formula.
double Luminance(std::uint32_t argb) {
  // Converts one 8-bit sRGB channel to linear light. Values up to 0.04045 take the straight part
  // of the curve.
  auto linear = [](std::uint32_t channel) {
    double c = static_cast<double>(channel & 0xFF) / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  // Each shift moves one channel into the low byte, and linear masks it: red, green, blue weighted
  // 0.2126, 0.7152, 0.0722. White gives 1 and black 0.
  return 0.2126 * linear(argb >> 16) + 0.7152 * linear(argb >> 8) + 0.0722 * linear(argb);
}
double Contrast(std::uint32_t a, std::uint32_t b) {
  double la = Luminance(a), lb = Luminance(b);
  // Always 1 or more: white on black is (1 + 0.05) / (0 + 0.05) = 21:1.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// One HUD text as drawn over the stage: the pixels it changed inside `search`, and the
// plate under `box` grown to take in every one of those pixels.
struct PlateReading {
  platform::Rect area;  // the plate measured
  int inked = 0;        // pixels the text changed
  double worst = 0;     // the lowest contrast of the text's colour against the plate there
  bool plain = true;    // the plate is one colour all over the area
};
PlateReading ReadPlate(const testpics::Pixels& stage, const testpics::Pixels& fight,
                       const platform::Rect& box, const platform::Rect& search,
                       std::uint32_t colour) {
  // The area starts as `box` and grows to take in every inked pixel found in `search`.
  PlateReading r{box};
  platform::Rect& a = r.area;
  for (long y = search.top; y < search.bottom; ++y)
    for (long x = std::max(0L, search.left); x < std::min<long>(SCREEN_WIDTH, search.right); ++x) {
      const int px = static_cast<int>(x), py = static_cast<int>(y);
      // A pixel counts as ink only where the full frame differs from the stage drawn alone.
      if (testpics::At(fight, px, py) == testpics::At(stage, px, py)) continue;
      ++r.inked;
      // Right and bottom are exclusive, hence x + 1 and y + 1.
      a = {std::min(a.left, x), std::min(a.top, y), std::max(a.right, x + 1),
           std::max(a.bottom, y + 1)};
    }
  // The stage's pixel at the area's top left is the reference for `plain` and the starting
  // contrast. Contrast is measured against the stage, the plate without the text on it.
  const std::uint32_t first = testpics::At(stage, static_cast<int>(a.left), static_cast<int>(a.top));
  r.worst = Contrast(colour, first);
  for (long y = a.top; y < a.bottom; ++y)
    for (long x = a.left; x < a.right; ++x) {
      const std::uint32_t plate = testpics::At(stage, static_cast<int>(x), static_cast<int>(y));
      r.worst = std::min(r.worst, Contrast(colour, plate));
      r.plain = r.plain && testpics::Near(plate, first);
    }
  return r;
}
// A text's line in a box: `height` rows from the box's top, `reach` columns either side
// of its middle (centred texts run past their boxes).
platform::Rect LineOf(const platform::Rect& box, long height, long reach) {
  // For a box from x 100 to 300, height 30 and reach 110: middle 200, so columns 90 to 310 and the
  // top 30 rows.
  const long middle = (box.left + box.right) / 2;
  return {middle - reach, box.top, middle + reach, box.top + height};
}
std::ostream& operator<<(std::ostream& os, const PlateReading& r) {
  return os << "plate (" << r.area.left << ", " << r.area.top << ")-(" << r.area.right << ", "
            << r.area.bottom << "), " << r.inked << " pixels inked, contrast " << r.worst << ":1";
}

struct NameLook {
  std::uint32_t colour;
  double needed;  // pure blue can reach no more than 2.44:1 against any plate
};
NameLook NameLookOf(CharacterId c) {
  switch (c) {
    case CHAR_RED: return {0xFFFF0000u, 3.0};
    // Blue is held to 2:1 where the other colours need 3:1.
    case CHAR_BLUE: return {0xFF0000FFu, 2.0};
    case CHAR_GREEN: return {0xFF00FF00u, 3.0};
    case CHAR_YELLOW: return {0xFFFFFF00u, 3.0};
    // Pink, the one character not listed, takes this colour, the same as its HUD case above.
    default: return {0xFFFF7F7Fu, 3.0};
  }
}

class HudLegibility : public DrawnGameFlow,
                      public testing::WithParamInterface<std::pair<CharacterId, CharacterId>> {};

TEST_P(HudLegibility, NamesPercentsAndFrameRateStandOnPlatesTheyReadAgainst) {
  const CharacterId characters[2] = {GetParam().first, GetParam().second};
  EnterFight(characters[0], characters[1]);
  g_game.PlayerFighter(0)->hp = 100;  // the widest percents
  g_game.PlayerFighter(1)->hp = 100;
  // 125 gives the widest figure at the frame pace, so the plate check covers all its digits.
  g_fps = 125;  // the widest figure at the frame pace
  const testpics::Pixels stage = DrawnBy(&Game::DrawStage);
  const testpics::Pixels fight = DrawnBy(&Game::DrawFight);

  for (int p = 0; p < 2; ++p) {
    // A name's line is 30 rows; 110 columns either side of its box's middle hold the
    // longest name and stay clear of the frame rate.
    const NameLook look = NameLookOf(characters[p]);
    platform::Rect nameLine = LineOf(g_game.nameRect[p], 30, 110);
    platform::Rect nameBox = g_game.nameRect[p];
    // Cut at the line's bottom, so the plate measured never reaches into the hit points' box.
    nameBox.bottom = nameLine.bottom;  // below its line the hit points' box begins
    const PlateReading name = ReadPlate(stage, fight, nameBox, nameLine, look.colour);
    EXPECT_GT(name.inked, 150) << "player " << p + 1 << " name: " << name;
    EXPECT_GE(name.worst, look.needed) << "player " << p + 1 << " name: " << name;
    // Percents are black on a 50-row line, 60 columns either side of their box's middle, and need
    // 7:1.
    const PlateReading percent = ReadPlate(stage, fight, g_game.percentRect[p],
                                           LineOf(g_game.percentRect[p], 50, 60), 0xFF000000u);
    EXPECT_GT(percent.inked, 150) << "player " << p + 1 << " percent: " << percent;
    EXPECT_GE(percent.worst, 7.0) << "player " << p + 1 << " percent: " << percent;
  }
  // The figure's 72-pixel line is centred at the top; its digits stand in this box.
  const PlateReading fps =
      ReadPlate(stage, fight, {250, 4, 390, 68}, {220, 0, 420, 72}, 0xFF000000u);
  EXPECT_GT(fps.inked, 300) << "frame rate: " << fps;
  EXPECT_GE(fps.worst, 7.0) << "frame rate: " << fps;
  EXPECT_TRUE(fps.plain) << "frame rate: " << fps;
}

// Each character once on each side.
INSTANTIATE_TEST_SUITE_P(
    EachCharacterOnEachSide, HudLegibility,
    testing::Values(std::pair{CHAR_RED, CHAR_YELLOW}, std::pair{CHAR_YELLOW, CHAR_BLUE},
                    std::pair{CHAR_BLUE, CHAR_GREEN}, std::pair{CHAR_GREEN, CHAR_PINK},
                    std::pair{CHAR_PINK, CHAR_RED}));

TEST_F(GameFlow, ResultAndLoadingDrawTheirPictureFullScreen) {
  DrawSpy spy;
  g_game.character[0] = CHAR_BLUE;
  g_game.character[1] = CHAR_PINK;
  // The result shows the winner's picture: player 1's blue when winnerIsP2 is false, player 2's
  // pink when it is true.
  g_game.winnerIsP2 = false;
  g_game.DrawResult();
  g_game.winnerIsP2 = true;
  g_game.DrawResult();
  // Loading pictures are consecutive slots from TEX_LOADING, so picture 10 is slot TEX_LOADING +
  // 10.
  g_game.loadingPicture = 10;
  g_game.DrawLoading();
  ExpectDraws(spy.recorder.draws, {{TEX_WIN_BLUE, 0, 0, FULL_SCREEN_SCALING},
                                   {TEX_WIN_PINK, 0, 0, FULL_SCREEN_SCALING},
                                   {TEX_LOADING + 10, 0, 0, FULL_SCREEN_SCALING}});
}

TEST_F(GameFlow, MirrorMatchKeepsEachPlayersOwnFighter) {
  EnterFight(CHAR_BLUE, CHAR_BLUE);
  // Both players on blue build two blue fighters. Every view, box list, round count and down flag
  // must point into the right one of them.
  ASSERT_EQ(g_game.blueFighters.size(), 2u);
  BlueFighter& p1 = g_game.blueFighters.front();
  BlueFighter& p2 = g_game.blueFighters.back();
  EXPECT_TRUE(p1.isPlayer1);
  EXPECT_FALSE(p2.isPlayer1);
  EXPECT_EQ(g_game.viewOfP1.x, &p1.x);
  EXPECT_EQ(g_game.viewOfP1.state, &p1.state);
  EXPECT_EQ(g_game.viewOfP1.substate, &p1.substate);
  EXPECT_EQ(g_game.viewOfP2.x, &p2.x);
  EXPECT_EQ(g_game.viewOfP2.substate, &p2.substate);
  EXPECT_EQ(g_game.fighterBoxes[0], &p1.boxes);
  EXPECT_EQ(g_game.fighterBoxes[1], &p2.boxes);
  EXPECT_EQ(g_game.roundsLost[1], &p2.roundsLost);
  EXPECT_EQ(g_game.down[0], &p1.down);
  EXPECT_EQ(p2.carMoving, &g_game.car->moving);
  // Each fighter's box list holds its own boxes after the round reset.
  EXPECT_EQ(p1.boxes.boxes[0], &p1.boxUpperBody);
  EXPECT_EQ(p2.boxes.boxes[0], &p2.boxUpperBody);
}

TEST_F(GameFlow, RoundGoesLiveInTheEightyFirstFightUpdate) {
  EnterFight(CHAR_RED, CHAR_YELLOW);
  // Held through the intro, to show keys read as off until the round goes live.
  run.controls.Set(0, {INPUT_RIGHT});
  for (int update = 1; update <= 80; ++update) {
    run.Step();
    ASSERT_FALSE(g_roundStarted) << update;
    EXPECT_EQ(g_input.keys[0][INPUT_RIGHT], KEY_OFF) << update;
    // Snapshots of the intro's caption and alpha animation at three fixed updates.
    if (update == 29) {
      EXPECT_EQ(g_game.captionX, 324);
    }
    if (update == 41) {
      EXPECT_EQ(g_game.readyAlpha, 15);
      EXPECT_EQ(g_game.fightAlpha, 20);
    }
    if (update == 53) {
      EXPECT_EQ(g_game.captionX, 300);
    }
  }
  // The 81st update goes live and resets the caption to -260. Right was cleared every intro
  // update, so it now reads as a push.
  run.Step();
  EXPECT_TRUE(g_roundStarted);
  EXPECT_EQ(g_game.captionX, -260);
  EXPECT_EQ(g_input.keys[0][INPUT_RIGHT], KEY_PUSH);
}

TEST_F(GameFlow, CarSendsBothBackToTheirEdges) {
  EnterFight(CHAR_RED, CHAR_YELLOW, MODE_VERSUS);
  // With 100 on the timer, the 81 updates below leave 19.
  g_game.carTimer = 100;
  run.controls.Set(0, {INPUT_RIGHT});
  run.Run(81);
  ASSERT_TRUE(g_roundStarted);
  // 81 counted updates left 19; the 20th counts to 0 and the 21st below it.
  run.Run(19);
  EXPECT_EQ(g_game.carTimer, 0);
  EXPECT_FALSE(g_game.car->moving);
  // The timer has gone below 0: the car starts, forces player 1 Left and player 2 Right as pushes,
  // and redraws its timer at 1500 or more.
  run.Step();
  EXPECT_TRUE(g_game.car->moving);
  EXPECT_EQ(g_input.keys[0][INPUT_LEFT], KEY_PUSH);
  EXPECT_EQ(g_input.keys[1][INPUT_RIGHT], KEY_PUSH);
  EXPECT_EQ(g_input.keys[0][INPUT_RIGHT], KEY_HOLD);  // stepped as held
  EXPECT_GE(g_game.carTimer, 1500);
  EXPECT_TRUE(Playing(SOUND_CAR));
  int timers[3] = {g_game.carTimer, g_game.meatTimer, g_game.potTimer};
  // While the car runs, only the forced keys are held and all three item timers stand still.
  run.Step();
  for (int p = 0; p < 2; ++p)
    for (int k = 0; k < INPUT_COUNT; ++k) {
      int expected = (p == 0 && k == INPUT_LEFT) || (p == 1 && k == INPUT_RIGHT) ? KEY_HOLD : KEY_OFF;
      EXPECT_EQ(g_input.keys[p][k], expected) << p << " " << k;
    }
  EXPECT_EQ(g_game.carTimer, timers[0]);
  EXPECT_EQ(g_game.meatTimer, timers[1]);
  EXPECT_EQ(g_game.potTimer, timers[2]);
  // Once the car is gone its sound stops.
  ASSERT_TRUE(run.RunUntil([] { return !g_game.car->moving; }, 1000));
  run.Step();
  EXPECT_FALSE(Playing(SOUND_CAR));
}

struct MatchEndCase {
  int lost[2];
  bool demo;
  Scene next;
  bool winnerIsP2;
};
void PrintTo(const MatchEndCase& c, std::ostream* os) {
  *os << "lost " << c.lost[0] << ":" << c.lost[1] << (c.demo ? " demo" : "");
}

class MatchEnd : public GameFlow, public testing::WithParamInterface<MatchEndCase> {};

TEST_P(MatchEnd, RoundEndsWhenAFighterIsDownAndTheCaptionStands) {
  const MatchEndCase& c = GetParam();
  EnterFight(CHAR_GREEN, CHAR_PINK);
  g_game.demo = c.demo;
  run.Run(81);
  for (int p = 0; p < 2; ++p) *g_game.roundsLost[p] = c.lost[p];
  *g_game.down[c.lost[1] > c.lost[0] ? 1 : 0] = true;
  // The round ends only once the caption stands. The first step puts it at 300 with no transition;
  // the second puts it at 320, and the transition starts.
  g_game.captionX = 280;  // still sliding in: 300, then 320
  g_knockout = true;
  run.Step();
  EXPECT_FALSE(g_game.inTransition);
  run.Step();
  ASSERT_TRUE(g_game.inTransition);
  EXPECT_EQ(g_game.nextScene, c.next);
  if (c.next == SCENE_RESULT) {
    EXPECT_EQ(g_game.winnerIsP2, c.winnerIsP2);
  }
  FinishTransition();
  if (c.next == SCENE_FIGHT) {
    // The next round of the same match: reset fighters, the ring hole of a loser.
    EXPECT_EQ(g_game.PlayerFighter(0)->hp, 100);
    EXPECT_FALSE(g_knockout);
    // The next round opens a ring hole for each player who has lost any round.
    EXPECT_EQ(g_game.ringHole[0], c.lost[0] > 0);
    EXPECT_EQ(g_game.ringHole[1], c.lost[1] > 0);
  }
}

// Two lost rounds end the match, and the other player wins; on 2:2 player 1 wins. Fewer go to
// another round. In the demonstration any round end returns to the title.
INSTANTIATE_TEST_SUITE_P(
    Cases, MatchEnd,
    testing::Values(MatchEndCase{{2, 2}, false, SCENE_RESULT, false},  // a tie: player 1
                    MatchEndCase{{1, 2}, false, SCENE_RESULT, false},
                    MatchEndCase{{2, 1}, false, SCENE_RESULT, true},
                    MatchEndCase{{2, 0}, false, SCENE_RESULT, true},
                    MatchEndCase{{1, 1}, false, SCENE_FIGHT, false},
                    MatchEndCase{{0, 1}, false, SCENE_FIGHT, false},
                    MatchEndCase{{1, 0}, true, SCENE_TITLE, false}));

TEST_F(GameFlow, DemonstrationEndsOnPlayerOnesAOrBOnly) {
  // Through the demonstration's loading and into its fight, played 10 updates before the keys.
  run.Run(1001);
  FinishTransition();
  run.Step();
  FinishTransition();
  ASSERT_EQ(g_game.scene, SCENE_FIGHT);
  ASSERT_TRUE(g_game.demo);
  run.Run(10);
  // Player 2's A and B do not end the demonstration; player 1's B does.
  run.Tap(1, {INPUT_A});
  run.Tap(1, {INPUT_B});
  EXPECT_FALSE(g_game.inTransition);
  run.Tap(0, {INPUT_B});
  EXPECT_TRUE(g_game.inTransition);
  EXPECT_EQ(g_game.nextScene, SCENE_TITLE);
}

TEST_F(GameFlow, ResultLeavesForTheSelectOnEitherPlayersAOrB) {
  // Runs once per player, each time entering the result directly.
  for (int player : {0, 1}) {
    g_game.StartTransition(SCENE_RESULT);
    FinishTransition();
    ASSERT_EQ(g_game.scene, SCENE_RESULT);
    // C does nothing on the result; A for player 1 or B for player 2 goes to the select.
    run.Tap(player, {INPUT_C});
    EXPECT_FALSE(g_game.inTransition);
    run.Tap(player, {player == 0 ? INPUT_A : INPUT_B});
    EXPECT_EQ(g_game.nextScene, SCENE_SELECT);
    FinishTransition();
  }
}

}  // namespace
