// Key states, the key table and the devices, on the real device layer (SDL virtual
// controllers stand in for attached ones; the keyboard and the focus come from hooks).
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "input/joystick.h"
#include "shell/shell.h"

using namespace platform;

namespace {

// ---- the step rule -------------------------------------------------------------------

TEST(StepKey, EveryStateBothWays) {
  // One step: the state before, whether the control is down, and the state StepKey must return.
  struct Case {
    KeyState before;
    bool down;
    KeyState after;
  };
  // RELEASE ignores a press and moves to OFF only on an up step. A PUSH that is let go goes
  // straight to OFF, with no RELEASE.
  const Case cases[] = {
      {KEY_OFF, true, KEY_PUSH},         {KEY_OFF, false, KEY_OFF},
      {KEY_PUSH, true, KEY_HOLD},        {KEY_PUSH, false, KEY_OFF},
      {KEY_HOLD, true, KEY_HOLD},        {KEY_HOLD, false, KEY_RELEASE},
      {KEY_RELEASE, true, KEY_RELEASE},  {KEY_RELEASE, false, KEY_OFF},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StepKey(c.before, c.down), c.after) << "from " << c.before << " down " << c.down;
  }
}

TEST(StepKey, Sequences) {
  struct Case {
    const char* name;
    std::string downs;  // one character per step: '1' down, '0' up
    std::vector<KeyState> states;
  };
  const Case cases[] = {
      {"hold then release", "11110", {KEY_PUSH, KEY_HOLD, KEY_HOLD, KEY_HOLD, KEY_RELEASE}},
      {"release lasts one step", "1100", {KEY_PUSH, KEY_HOLD, KEY_RELEASE, KEY_OFF}},
      {"one-step press", "100", {KEY_PUSH, KEY_OFF, KEY_OFF}},
      {"press again during release", "1101110",
       {KEY_PUSH, KEY_HOLD, KEY_RELEASE, KEY_RELEASE, KEY_RELEASE, KEY_RELEASE, KEY_OFF}},
      {"fresh press after the off step", "110011",
       {KEY_PUSH, KEY_HOLD, KEY_RELEASE, KEY_OFF, KEY_PUSH, KEY_HOLD}},
  };
  for (const Case& c : cases) {
    std::int32_t state = KEY_OFF;
    std::vector<KeyState> seen;
    // state carries each result into the next step, as a block entry would; it is cast to KeyState
    // only for the comparison.
    for (char d : c.downs) seen.push_back(static_cast<KeyState>(state = StepKey(state, d == '1')));
    EXPECT_EQ(seen, c.states) << c.name;
  }
}

// ---- blocks stepped from buffers -----------------------------------------------------

void PressAll(Input& input, int player) {
  // 0x80 marks a keyboard buffer byte as down. Setting every byte of the player's buffer puts
  // every control of the block down.
  for (auto& b : input.keyboardState[player]) b = 0x80;
}

TEST(InputBlocks, HoldThroughClearKeysIsAFreshPress) {
  Input input;
  input.useKeyboard[0] = input.useKeyboard[1] = true;
  PressAll(input, 0);
  // Two updates with everything down: OFF to PUSH, then PUSH to HOLD.
  input.Update();
  input.Update();
  ASSERT_EQ(input.keys[0][INPUT_UP], KEY_HOLD);
  input.ClearKeys();
  for (int p = 0; p < 2; ++p)
    for (int e = 0; e < INPUT_COUNT; ++e) EXPECT_EQ(input.keys[p][e], KEY_OFF);
  // ClearKeys dropped the HOLD, so the still-down key steps from OFF to PUSH again.
  input.Update();
  EXPECT_EQ(input.keys[0][INPUT_UP], KEY_PUSH);
}

TEST(InputBlocks, SkipFlagsLeaveBlocksUntouched) {
  struct Case {
    bool skip1, skip2;
  };
  const Case cases[] = {{true, false}, {false, true}, {true, true}, {false, false}};
  // What a computer opponent might have written, unlike anything a step would give.
  const std::int32_t written[INPUT_COUNT] = {KEY_OFF,  KEY_PUSH, KEY_HOLD, KEY_RELEASE,
                                             KEY_HOLD, KEY_OFF,  KEY_PUSH, KEY_RELEASE};
  // The same block stepped with every control down.
  const std::int32_t stepped[INPUT_COUNT] = {KEY_PUSH, KEY_HOLD, KEY_HOLD, KEY_RELEASE,
                                             KEY_HOLD, KEY_PUSH, KEY_HOLD, KEY_RELEASE};
  for (const Case& c : cases) {
    Input input;
    input.useKeyboard[0] = input.useKeyboard[1] = true;
    PressAll(input, 0);
    PressAll(input, 1);
    // Both blocks start from the written values. A skipped player keeps them; the other is stepped
    // from them with every control down.
    for (auto& block : input.keys) std::copy(std::begin(written), std::end(written), block);
    input.Update(c.skip1, c.skip2);
    const bool skip[2] = {c.skip1, c.skip2};
    for (int p = 0; p < 2; ++p)
      for (int e = 0; e < INPUT_COUNT; ++e)
        EXPECT_EQ(input.keys[p][e], skip[p] ? written[e] : stepped[e])
            << "skip " << c.skip1 << c.skip2 << " player " << p << " entry " << e;
  }
}

// ---- the devices ---------------------------------------------------------------------

Uint8 g_keys[SDL_NUM_SCANCODES];
// The answer given by the hooked focus check; tests flip it to make acquiring fail or succeed.
bool g_focus = true;
const std::uint8_t* FakeKeyboard(int* count) {
  *count = SDL_NUM_SCANCODES;
  return g_keys;
}
int g_blinkAfter = -1;  // focus checks still to answer g_focus before one answers "no"
bool FakeFocus(Window*) {
  // Post-decrement: with 1, the first check counts 1 down to 0 and answers g_focus. The second
  // check sees 0, answers no and leaves -1. Every later check answers g_focus again.
  if (g_blinkAfter >= 0 && g_blinkAfter-- == 0) return false;
  return g_focus;
}

// g_input and the controller hand-out are global: each test starts them afresh.
class Devices : public testing::Test {
 protected:
  // Each test gets a fresh joystick subsystem and fresh hooks. g_input and firstJoystickCreated
  // are global and outlive a test, so they are reset, and g_keys starts with no key down.
  void SetUp() override {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
    SetKeyboardSource(FakeKeyboard);
    SetFocusSource(FakeFocus);
    g_running = 1;
    g_input = Input{};
    firstJoystickCreated = false;
    g_focus = true;
    g_blinkAfter = -1;
    for (auto& k : g_keys) k = 0;
  }
  void TearDown() override {
    // g_input's devices are released before the test's own handles are closed and the subsystem is
    // shut down.
    g_input.Release();
    for (SDL_Joystick* j : handles_) SDL_JoystickClose(j);
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    SetKeyboardSource(nullptr);
    SetFocusSource(nullptr);
  }
  // Attaches a controller with four buttons, as if plugged in before start.
  void Attach(int axes = 2) {
    // A virtual game controller with the given number of axes, four buttons and no hats.
    int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, axes, 4, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    // The instance ID is kept rather than the index, because device indices shift when a device is
    // detached.
    instanceIds_.push_back(SDL_JoystickGetDeviceInstanceID(index));
  }
  // Our own handle to the n-th attached controller, to move its axes and buttons.
  SDL_Joystick* Handle(int n) {
    SDL_Joystick* j = SDL_JoystickOpen(DeviceIndex(n));
    // Kept so that TearDown closes it.
    handles_.push_back(j);
    return j;
  }
  int DeviceIndex(int n) {
    // Finds the current index of the n-th controller by its instance ID; returns -1 once that
    // controller is detached.
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
      if (SDL_JoystickGetDeviceInstanceID(i) == instanceIds_[n]) return i;
    return -1;
  }
  bool InitInput() {
    // Init is given the addresses of both useKeyboard flags and sets each one to say whether that
    // player uses the keyboard.
    return g_input.Init(nullptr, window_, &g_input.useKeyboard[0], &g_input.useKeyboard[1]);
  }
  void Frame() {
    g_input.Poll(g_input.useKeyboard[0], g_input.useKeyboard[1]);
    g_input.Update();
  }
  // Any non-null pointer will do, because the focus hook ignores its argument.
  Window* window_ = reinterpret_cast<Window*>(&g_keys);  // never looked into: focus is hooked
  std::vector<SDL_JoystickID> instanceIds_;
  std::vector<SDL_Joystick*> handles_;
};

TEST_F(Devices, KeyTableThroughTheKeyboardState) {
  struct Case {
    SDL_Scancode key;
    int player;
    int entry;
  };
  // Both the backslash key and the non-US hash key give player 2's D.
  const Case cases[] = {
      {SDL_SCANCODE_W, 0, INPUT_UP},          {SDL_SCANCODE_S, 0, INPUT_DOWN},
      {SDL_SCANCODE_A, 0, INPUT_LEFT},        {SDL_SCANCODE_D, 0, INPUT_RIGHT},
      {SDL_SCANCODE_R, 0, INPUT_A},           {SDL_SCANCODE_T, 0, INPUT_B},
      {SDL_SCANCODE_F, 0, INPUT_C},           {SDL_SCANCODE_G, 0, INPUT_D},
      {SDL_SCANCODE_O, 1, INPUT_UP},          {SDL_SCANCODE_L, 1, INPUT_DOWN},
      {SDL_SCANCODE_K, 1, INPUT_LEFT},        {SDL_SCANCODE_SEMICOLON, 1, INPUT_RIGHT},
      {SDL_SCANCODE_LEFTBRACKET, 1, INPUT_A}, {SDL_SCANCODE_RIGHTBRACKET, 1, INPUT_B},
      {SDL_SCANCODE_APOSTROPHE, 1, INPUT_C},  {SDL_SCANCODE_BACKSLASH, 1, INPUT_D},
      {SDL_SCANCODE_NONUSHASH, 1, INPUT_D},
  };
  // With no controller attached, both players must be on the keyboard.
  ASSERT_TRUE(InitInput());
  ASSERT_TRUE(g_input.useKeyboard[0] && g_input.useKeyboard[1]);
  // Each case starts from cleared blocks and releases its key after the frame, so only the one
  // entry the key maps to is PUSH.
  for (const Case& c : cases) {
    g_input.ClearKeys();
    g_keys[c.key] = 1;
    Frame();
    g_keys[c.key] = 0;
    for (int p = 0; p < 2; ++p)
      for (int e = 0; e < INPUT_COUNT; ++e)
        EXPECT_EQ(g_input.keys[p][e], p == c.player && e == c.entry ? KEY_PUSH : KEY_OFF)
            << SDL_GetScancodeName(c.key) << " player " << p << " entry " << e;
  }
}

TEST_F(Devices, BothLayoutsAtOnceAndOppositeKeysTogether) {
  ASSERT_TRUE(InitInput());
  g_keys[SDL_SCANCODE_W] = g_keys[SDL_SCANCODE_O] = 1;
  // Left and right held together both go down; opposite directions do not cancel.
  g_keys[SDL_SCANCODE_A] = g_keys[SDL_SCANCODE_D] = 1;
  Frame();
  EXPECT_EQ(g_input.keys[0][INPUT_UP], KEY_PUSH);
  EXPECT_EQ(g_input.keys[1][INPUT_UP], KEY_PUSH);
  EXPECT_EQ(g_input.keys[0][INPUT_LEFT], KEY_PUSH);
  EXPECT_EQ(g_input.keys[0][INPUT_RIGHT], KEY_PUSH);
}

class ControllerCount : public Devices, public testing::WithParamInterface<int> {};

TEST_P(ControllerCount, FirstTwoControllersGoToThePlayers) {
  const int count = GetParam();
  for (int i = 0; i < count; ++i) Attach();
  ASSERT_TRUE(InitInput());
  // Player 1 is on the keyboard only when no controller is attached, and player 2 only when fewer
  // than two are.
  EXPECT_EQ(g_input.useKeyboard[0], count < 1);
  EXPECT_EQ(g_input.useKeyboard[1], count < 2);
  // Only the controllers handed out are open; the enumeration stopped after player 2's.
  for (int i = 0; i < count; ++i)
    EXPECT_EQ(SDL_JoystickFromInstanceID(instanceIds_[i]) != nullptr, i < 2) << "controller " << i;
}
// Runs with zero, one, two and three controllers.
INSTANTIATE_TEST_SUITE_P(Input, ControllerCount, testing::Values(0, 1, 2, 3));

TEST_F(Devices, AxisRangeGoesOnOnlyWhileEachSettingTakesEffect) {
  struct Case {
    const char* name;
    bool p1Keyboard;
    int axisTarget;
    EnumResult result;
  };
  // The cases run in order against one g_input: the second repeats the range that the first one
  // set.
  const Case cases[] = {
      {"first setting", false, 0, ENUM_CONTINUE},
      {"same range again changes nothing", false, 0, ENUM_STOP},
      {"player 1 on the keyboard: nothing applies", true, 0, ENUM_STOP},
      {"player 2 has no device", false, 1, ENUM_STOP},
  };
  Attach();
  // Player 1's device is built by hand on the first controller, without Init, so that the axis
  // callback can be called directly.
  ASSERT_EQ(CreateInputSystem(&g_input.directInput), DEV_OK);
  const DeviceId stick{DEVICE_CONTROLLER, DeviceIndex(0)};
  ASSERT_EQ(CreateDevice(g_input.directInput, stick, &g_input.device[0]), DEV_OK);
  DeviceObject first;
  // Copies out the first axis and stops the enumeration, giving an axis object to pass to the
  // callback.
  auto keepFirst = [](const DeviceObject* object, void* context) {
    *static_cast<DeviceObject*>(context) = *object;
    return ENUM_STOP;
  };
  ASSERT_EQ(EnumAxes(g_input.device[0], keepFirst, &first), DEV_OK);
  for (const Case& c : cases) {
    g_input.useKeyboard[0] = c.p1Keyboard;
    g_input.axisTarget = c.axisTarget;
    // The callback gets a null context; its result says whether the enumeration goes on.
    EXPECT_EQ(EnumAxesCallback(&first, nullptr), c.result) << c.name;
  }
}

// Two controllers: each moves only its own player's block, and player 2's axes are scaled
// like player 1's.
TEST_F(Devices, AxisEndsAreDirectionsAndNothingShortOfThem) {
  struct Case {
    int axis;
    Sint16 raw;
    std::int32_t scaled;
    int entry;  // the entry that goes down, or -1
  };
  // Axes scale to ±1000 and only a full end counts as a direction. −32768 gives −1000 and LEFT,
  // while −32767 gives −999 and nothing. 32767 gives 1000, while 32766 gives 999.
  const Case cases[] = {
      {0, -32768, -1000, INPUT_LEFT}, {0, -32767, -999, -1},  {0, 32767, 1000, INPUT_RIGHT},
      {0, 32766, 999, -1},            {1, -32768, -1000, INPUT_UP}, {1, 32767, 1000, INPUT_DOWN},
      {1, 0, 0, -1},
  };
  Attach();
  Attach();
  ASSERT_TRUE(InitInput());
  // With two controllers neither player is on the keyboard, so only the sticks move the blocks.
  ASSERT_FALSE(g_input.useKeyboard[0] || g_input.useKeyboard[1]);
  SDL_Joystick* sticks[2] = {Handle(0), Handle(1)};
  for (int player = 0; player < 2; ++player) {
    for (const Case& c : cases) {
      g_input.ClearKeys();
      for (SDL_Joystick* stick : sticks) {
        // Both sticks are recentred for each case, so an axis left over from the previous case
        // cannot hold a direction down.
        SDL_JoystickSetVirtualAxis(stick, 0, 0);
        SDL_JoystickSetVirtualAxis(stick, 1, 0);
      }
      SDL_JoystickSetVirtualAxis(sticks[player], c.axis, c.raw);
      Frame();
      const JoyState& state = g_input.joystickState[player];
      EXPECT_EQ(c.axis == 0 ? state.lX : state.lY, c.scaled) << "player " << player << " " << c.raw;
      // Only the moved controller's player has the case's entry down; the other block stays all
      // OFF.
      for (int p = 0; p < 2; ++p)
        for (int e = 0; e < INPUT_COUNT; ++e)
          EXPECT_EQ(g_input.keys[p][e], p == player && e == c.entry ? KEY_PUSH : KEY_OFF)
              << "controller " << player << " raw " << c.raw << " player " << p << " entry " << e;
    }
  }
}

TEST_F(Devices, ButtonsAreAToDAndThePlayersKeysDoNothing) {
  Attach();
  ASSERT_TRUE(InitInput());
  SDL_Joystick* stick = Handle(0);
  for (int b = 0; b < 4; ++b) {
    g_input.ClearKeys();
    SDL_JoystickSetVirtualButton(stick, b, 1);
    Frame();
    SDL_JoystickSetVirtualButton(stick, b, 0);
    // A pressed button reads 0x80 in the state, as a key does, and button b maps to INPUT_A + b.
    EXPECT_EQ(g_input.joystickState[0].rgbButtons[b], 0x80);
    for (int e = 0; e < INPUT_COUNT; ++e)
      EXPECT_EQ(g_input.keys[0][e], e == INPUT_A + b ? KEY_PUSH : KEY_OFF) << b << " " << e;
  }
  // With a controller in use, player 1's keys W, A and R do nothing, while O still reaches player
  // 2 on the keyboard.
  g_input.ClearKeys();
  for (SDL_Scancode k : {SDL_SCANCODE_W, SDL_SCANCODE_A, SDL_SCANCODE_R, SDL_SCANCODE_O})
    g_keys[k] = 1;
  Frame();
  for (int e = 0; e < INPUT_COUNT; ++e) EXPECT_EQ(g_input.keys[0][e], KEY_OFF) << e;
  EXPECT_EQ(g_input.keys[1][INPUT_UP], KEY_PUSH);  // player 2 is still on the keyboard
}

class AxisCount : public Devices, public testing::WithParamInterface<int> {};

// A controller without an X or Y axis (buttons only, say) holds no direction down.
TEST_P(AxisCount, MissingAxesAreNoDirection) {
  // With zero axes, or only X, Y must read 0; X is checked only when the controller has no axes at
  // all.
  Attach(GetParam());
  ASSERT_TRUE(InitInput());
  Frame();
  EXPECT_EQ(g_input.joystickState[0].lY, 0);
  if (GetParam() == 0) {
    EXPECT_EQ(g_input.joystickState[0].lX, 0);
  }
  for (int e = 0; e < INPUT_COUNT; ++e) EXPECT_EQ(g_input.keys[0][e], KEY_OFF) << e;
  // Buttons still work when axes are missing.
  SDL_JoystickSetVirtualButton(Handle(0), 0, 1);
  Frame();
  EXPECT_EQ(g_input.keys[0][INPUT_A], KEY_PUSH);
}
INSTANTIATE_TEST_SUITE_P(Input, AxisCount, testing::Values(0, 1));

TEST_F(Devices, UnpluggedControllerNeitherCrashesNorSilencesTheOtherPlayer) {
  Attach();
  ASSERT_TRUE(InitInput());
  SDL_Joystick* stick = Handle(0);
  SDL_JoystickSetVirtualButton(stick, 0, 1);
  Frame();
  ASSERT_EQ(g_input.keys[0][INPUT_A], KEY_PUSH);
  // The test's handle is closed and forgotten so that TearDown does not close it again; then the
  // controller is detached while g_input still holds its device.
  SDL_JoystickClose(stick);
  handles_.clear();
  ASSERT_EQ(SDL_JoystickDetachVirtual(DeviceIndex(0)), 0) << SDL_GetError();
  g_keys[SDL_SCANCODE_O] = 1;
  for (int frame = 0; frame < 3; ++frame) {
    // Poll keeps succeeding after player 1's controller is gone.
    EXPECT_TRUE(g_input.Poll(g_input.useKeyboard[0], g_input.useKeyboard[1]));
    EXPECT_EQ(g_input.lastResult, DEV_OK);  // player 2's read
    g_input.Update();
  }
  // Player 1's A drops to OFF, while player 2's O, held through three frames, has reached HOLD.
  EXPECT_EQ(g_input.keys[0][INPUT_A], KEY_OFF);
  EXPECT_EQ(g_input.keys[1][INPUT_UP], KEY_HOLD);
}

// Starts in the background, gets the focus, loses it mid-play and gets it back.
TEST_F(Devices, FocusLossAndReturn) {
  g_focus = false;  // the first acquire fails
  // Init succeeds even though the keyboard could not be acquired.
  ASSERT_TRUE(InitInput());
  g_keys[SDL_SCANCODE_W] = g_keys[SDL_SCANCODE_O] = 1;
  g_input.keyboardState[1][DIK_L] = 0x80;  // last frame's contents
  // Player 1's read fails as not acquired, and the poll stops before player 2's read, so player
  // 2's buffer keeps last frame's L.
  EXPECT_FALSE(g_input.Poll(true, true));
  EXPECT_EQ(g_input.lastResult, DEVERR_NOTACQUIRED);
  EXPECT_EQ(g_input.keyboardState[1][DIK_L], 0x80);  // player 2 not read
  EXPECT_EQ(g_input.keyboardState[1][DIK_O], 0);

  for (int round = 0; round < 2; ++round) {
    g_focus = true;
    EXPECT_FALSE(g_input.Poll(true, true)) << round;  // both devices are asked again here
    EXPECT_TRUE(g_input.Poll(true, true)) << round;
    EXPECT_EQ(g_input.lastResult, DEV_OK);
    EXPECT_EQ(g_input.keyboardState[0][DIK_W], 0x80);
    EXPECT_EQ(g_input.keyboardState[1][DIK_O], 0x80);

    g_focus = false;
    // Lost input on both devices: each is asked again (in vain) and reads as all up.
    EXPECT_TRUE(g_input.Poll(true, true));
    EXPECT_EQ(g_input.lastResult, DEVERR_INPUTLOST);
    EXPECT_EQ(g_input.keyboardState[0][DIK_W], 0);
    EXPECT_EQ(g_input.keyboardState[1][DIK_O], 0);
    // After a lost read the next poll fails. Once focus returns, the round repeats: one failing
    // poll, then a good one.
    EXPECT_FALSE(g_input.Poll(true, true));
  }
}

TEST_F(Devices, LostInputIsAcquiredAgainInTheSamePoll) {
  ASSERT_TRUE(InitInput());
  g_keys[SDL_SCANCODE_W] = g_keys[SDL_SCANCODE_O] = 1;
  const std::uint8_t down[2] = {DIK_W, DIK_O};
  // The focus is away for one read only: player 1's is the first check of a poll, player
  // 2's the second when player 1's read went well.
  for (int player = 0; player < 2; ++player) {
    // A value of 0 makes player 1's check answer no. A value of 1 lets player 1's check pass and
    // makes player 2's fail.
    g_blinkAfter = player;
    EXPECT_TRUE(g_input.Poll(true, true)) << player;
    // The blinked player's buffer reads all up while the other player's key is still down, and the
    // poll as a whole succeeds.
    EXPECT_EQ(g_input.keyboardState[player][down[player]], 0) << player;
    EXPECT_EQ(g_input.keyboardState[1 - player][down[1 - player]], 0x80) << player;
    // The next poll reads the key as down again.
    EXPECT_TRUE(g_input.Poll(true, true)) << player;
    EXPECT_EQ(g_input.keyboardState[player][down[player]], 0x80) << player;
  }
}

// The input source's own lines, to see which call a trace line names.
std::vector<std::string> JoystickSource() {
  std::vector<std::string> lines;
  // ZENDRY_SOURCE_DIR is a string literal joined to the path at compile time. If the file cannot
  // be opened the vector stays empty, and the test's assertion on it fails.
  std::FILE* f = std::fopen(ZENDRY_SOURCE_DIR "/src/input/joystick.cpp", "r");
  if (!f) return lines;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, f)) lines.emplace_back(buffer);
  std::fclose(f);
  return lines;
}

TEST_F(Devices, FailedStartUpTracesItsTexts) {
  // Each trace carries the line of the call that failed: the line shows that call.
  struct Trace {
    std::string text;
    std::string call;
  };
  struct Case {
    int controllers;
    bool keyboard2Only;
    std::vector<Trace> lines;
  };
  // The keyboard cooperation trace is the same for either keyboard apart from its K1 or K2 prefix.
  const Trace keyboardCooperation{"フォアグラウンド＆排他モードの設定に失敗",
                                  "SetCooperativeLevel(device, window, COOP_NONEXCLUSIVE"};
  // With no controller, player 1's keyboard line is followed by a second line traced where
  // KEYBOARD_TEXTS[player].fallback is used. With one controller, a single line names the
  // exclusive level. InitKeyboard2 alone traces with the K2 prefix.
  const Case cases[] = {
      {0, false,
       {{"K1" + keyboardCooperation.text, keyboardCooperation.call},
        {"J1,K1,DirectInputDevice8オブジェクトの作成に失敗", "KEYBOARD_TEXTS[player].fallback"}}},
      {1, false,
       {{"J1,フォアグラウンド＆排他モードの設定に失敗",
         "SetCooperativeLevel(device, window, COOP_EXCLUSIVE"}}},
      {0, true, {{"K2" + keyboardCooperation.text, keyboardCooperation.call}}},
  };
  const std::vector<std::string> source = JoystickSource();
  ASSERT_FALSE(source.empty());
  for (const Case& c : cases) {
    // The cases share one fixture run, so g_input and firstJoystickCreated are reset here as well
    // as in SetUp.
    g_input = Input{};
    firstJoystickCreated = false;
    for (int i = 0; i < c.controllers; ++i) Attach();
    // Everything traced to stderr during start-up is captured.
    testing::internal::CaptureStderr();
    // No window: the foreground cooperative level cannot be set.
    bool ok;
    if (c.keyboard2Only) {
      // InitKeyboard2 is called on its own here, so the input system is created first.
      ASSERT_EQ(CreateInputSystem(&g_input.directInput), DEV_OK);
      ok = g_input.InitKeyboard2(nullptr, nullptr);
    } else {
      ok = g_input.Init(nullptr, nullptr, &g_input.useKeyboard[0], &g_input.useKeyboard[1]);
    }
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(ok);
    std::vector<std::string> lines;
    // Splits the capture on newlines. Any text after the last newline is dropped, so each trace
    // must end in one.
    for (std::size_t at = 0, end; (end = err.find('\n', at)) != std::string::npos; at = end + 1)
      lines.push_back(err.substr(at, end - at));
    ASSERT_EQ(lines.size(), c.lines.size()) << err;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const Trace& want = c.lines[i];
      // rfind from position 0 can only match at the start, so this checks the prefix.
      EXPECT_EQ(lines[i].rfind("joystick(", 0), 0u) << lines[i];
      EXPECT_NE(lines[i].find("DEVERR_INVALIDPARAM (0x80070057) "), std::string::npos) << lines[i];
      // The line must end with the expected text.
      EXPECT_EQ(lines[i].substr(lines[i].size() - want.text.size()), want.text);
      // 9 is the length of "joystick(", so the number parsed there is the traced source line.
      std::size_t line = std::strtoul(lines[i].c_str() + 9, nullptr, 10);
      ASSERT_GE(line, 1u) << lines[i];
      ASSERT_LE(line, source.size()) << lines[i];
      // The named source line must contain the text of the call that failed.
      EXPECT_NE(source[line - 1].find(want.call), std::string::npos)
          << lines[i] << " names the line: " << source[line - 1];
    }
    // Released and detached so the next case starts with no controllers. The IDs are cleared so
    // that its Attach calls number from 0 again.
    g_input.Release();
    for (int i = 0; i < c.controllers; ++i) SDL_JoystickDetachVirtual(DeviceIndex(i));
    instanceIds_.clear();
  }
}

TEST_F(Devices, ReleaseClearsEverythingAndPollAfterItIsHarmless) {
  Attach();
  ASSERT_TRUE(InitInput());
  // Release must null the input system and both devices and close the controller that Init opened.
  g_input.Release();
  EXPECT_EQ(g_input.directInput, nullptr);
  EXPECT_EQ(g_input.device[0], nullptr);
  EXPECT_EQ(g_input.device[1], nullptr);
  EXPECT_EQ(SDL_JoystickFromInstanceID(instanceIds_[0]), nullptr);
  // A poll and a second Release after release must not crash.
  g_input.Poll(false, true);
  g_input.Release();
}

// Opens the real window in the X server named by ZENDRY_E2E_DISPLAY, starts the devices
// before the window has the focus (as the game does) and runs frames on each message until
// a real press of W reaches player 1's INPUT_UP. Driven by the end-to-end script, which
// reads the lines this writes.
TEST(InputE2E, RealKeyPressReachesPlayerOne) {
  const char* display = std::getenv("ZENDRY_E2E_DISPLAY");
  // Skipped unless the end-to-end script names a display.
  if (!display) GTEST_SKIP() << "needs an X server";
  setenv("DISPLAY", display, 1);
  // Forces the X11 video driver on the chosen display.
  setenv("SDL_VIDEODRIVER", "x11", 1);
  RegisterWindowClass("zendry-input-check", DefWindowProc);
  Window* window = CreateMainWindow("zendry-input-check", "zendry-input-check", 320, 240);
  ASSERT_NE(window, nullptr) << SDL_GetError();
  ShowWindow(window);
  g_running = 1;
  // The devices start before the window has focus, and player 1 must end up on the keyboard.
  ASSERT_TRUE(g_input.Init(nullptr, window, &g_input.useKeyboard[0], &g_input.useKeyboard[1]));
  ASSERT_TRUE(g_input.useKeyboard[0]);
  auto say = [](const char* line) {
    // Flushed at once so that the driving script sees each line as soon as it is written.
    std::printf("%s\n", line);
    std::fflush(stdout);
  };
  say("ready");
  Msg msg;
  // A termination signal arrives as MSG_CLOSE.
  while (g_input.keys[0][INPUT_UP] == KEY_OFF && GetMessage(&msg) && msg.message != MSG_CLOSE) {
    // Each message drives one poll and one update, so the loop ends on the first frame where W
    // reaches player 1 as PUSH.
    g_input.Poll(g_input.useKeyboard[0], g_input.useKeyboard[1]);
    g_input.Update();
    // An activation message with wParam 1 means the window gained the focus.
    if (msg.message == MSG_ACTIVATE && msg.wParam == 1) say("focused");
  }
  EXPECT_EQ(g_input.keys[0][INPUT_UP], KEY_PUSH);
  // W belongs to player 1 only.
  EXPECT_EQ(g_input.keys[1][INPUT_UP], KEY_OFF);
  g_input.Release();
  DestroyWindow(window);
}

}  // namespace
