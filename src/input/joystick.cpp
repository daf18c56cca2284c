/*
 * Turns each player's device into a block of eight key states. Init creates the input system and
 * lets the controller enumeration hand the first one or two controllers to players 1 and 2. It
 * then sets up each player's controller, or the system keyboard for a player who got none, and
 * acquires both devices. Each frame Poll reads the raw device states into joystickState or
 * keyboardState, and Update runs StepKey over every control so the game sees push, hold and
 * release edges. The enumeration callbacks work through g_input and its axisTarget field, which
 * names the controller the axis callback ranges.
 */
#include "input/joystick.h"

#include <source_location>

#include "shell/shell.h"

using namespace platform;

namespace {

constexpr const char* SOURCE = "joystick";
// __LINE__ is taken where the macro is used, so the trace names the call site in Init.
#define TRACE_FAILURE(result, text) TraceInputError(SOURCE, __LINE__, (result), (text))

constexpr std::uint8_t DOWN_BIT = 0x80;
// The axis range EnumAxesCallback sets; JoystickDown counts a direction only at the very end, so
// -1000 reads as up but -999 does not.
constexpr std::int32_t AXIS_END = 1000;

// Each player's keyboard key for INPUT_UP .. INPUT_D.
constexpr std::uint8_t KEY_TABLE[2][INPUT_COUNT] = {
    {DIK_W, DIK_S, DIK_A, DIK_D, DIK_R, DIK_T, DIK_F, DIK_G},
    {DIK_O, DIK_L, DIK_K, DIK_SEMICOLON, DIK_AT, DIK_LBRACKET, DIK_COLON, DIK_RBRACKET},
};

// Entries UP..RIGHT read the stick; A..D read buttons 0..3, each down when its high bit is set.
bool JoystickDown(const JoyState& state, int entry) {
  switch (entry) {
    case INPUT_UP: return state.lY <= -AXIS_END;
    case INPUT_DOWN: return state.lY >= AXIS_END;
    case INPUT_LEFT: return state.lX <= -AXIS_END;
    case INPUT_RIGHT: return state.lX >= AXIS_END;
    default: return (state.rgbButtons[entry - INPUT_A] & DOWN_BIT) != 0;
  }
}

struct JoystickTexts {
  const char* format;
  const char* cooperation;
  const char* axisMode;
};
// Indexed by player 0 or 1; SetUpJoystick traces the text of its failing step.
constexpr JoystickTexts JOYSTICK_TEXTS[2] = {
    {"J1,c_dfDIJoystick形式の設定に失敗", "J1,フォアグラウンド＆排他モードの設定に失敗",
     "J1,軸モードの設定に失敗"},
    {"J2,c_dfDIJoystick形式の設定に失敗", "J2,フォアグラウンド＆排他モードの設定に失敗",
     "J2,軸モードの設定に失敗"},
};

struct KeyboardTexts {
  const char* create;
  const char* format;
  const char* cooperation;
  const char* fallback;  // written by Init after any of the above
};
constexpr KeyboardTexts KEYBOARD_TEXTS[2] = {
    {"K1,DirectInputDevice8オブジェクトの作成に失敗", "K1,c_dfDIKeyboard形式の設定に失敗",
     "K1フォアグラウンド＆排他モードの設定に失敗", "J1,K1,DirectInputDevice8オブジェクトの作成に失敗"},
    {"K2,DirectInputDevice8オブジェクトの作成に失敗", "K2,c_dfDIKeyboard形式の設定に失敗",
     "K2フォアグラウンド＆排他モードの設定に失敗", "J2,K2,DirectInputDevice8オブジェクトの作成に失敗"},
};

}  // namespace

bool firstJoystickCreated = false;

// Worked trace: a control down for three steps and then let go reads PUSH, HOLD, HOLD, RELEASE,
// OFF; a one-step tap reads PUSH and then goes straight to OFF, since RELEASE only follows HOLD.
KeyState StepKey(std::int32_t previous, bool down) {
  if (down) {
    if (previous == KEY_OFF) return KEY_PUSH;
    // A press that follows a release step directly keeps reading KEY_RELEASE.
    if (previous == KEY_RELEASE) return KEY_RELEASE;
    return KEY_HOLD;
  }
  return previous == KEY_HOLD ? KEY_RELEASE : KEY_OFF;
}

EnumResult EnumJoysticksCallback(const DeviceInstance* instance, void*) {
  // The first controller that is created and passes the capability query goes to player 1; each
  // later one goes to player 2, and one that fails leaves its slot null so the next controller may
  // take it.
  int player = firstJoystickCreated ? 1 : 0;
  Input& input = g_input;
  InputDevice*& slot = input.device[player];
  if (InputFailed(CreateDevice(input.directInput, instance->guidInstance, &slot)) || !slot) {
    slot = nullptr;
    return ENUM_CONTINUE;
  }
  // The size field is filled before the query, which reads it.
  input.joystickCaps[player].size = sizeof(DeviceCaps);
  if (InputFailed(GetCapabilities(slot, &input.joystickCaps[player]))) {
    ReleaseDevice(slot);
    slot = nullptr;
    return ENUM_CONTINUE;
  }
  firstJoystickCreated = true;
  // Enumeration stops once player 2 has a controller and otherwise keeps looking.
  return input.device[1] ? ENUM_STOP : ENUM_CONTINUE;
}

EnumResult EnumAxesCallback(const DeviceObject* object, void*) {
  Input& input = g_input;
  PropRange range;
  // Ranged per axis object by its id, clamping each axis to the -1000..1000 that JoystickDown
  // compares against.
  range.header = {sizeof(PropRange), sizeof(PropHeader), object->type, PROP_HOW_BYID};
  range.min = -AXIS_END;
  range.max = AXIS_END;
  InputResult result = DEVERR_FAIL;
  bool applied = false;
  // Only the controller named by axisTarget is ranged, and only for a player not on the keyboard.
  if (!input.useKeyboard[0] && input.axisTarget == 0) {
    result = SetProperty(input.device[0], PROP_RANGE, &range.header);
    applied = true;
    if (InputFailed(result)) return ENUM_STOP;
  }
  if (!input.useKeyboard[1] && input.axisTarget == 1) {
    result = SetProperty(input.device[1], PROP_RANGE, &range.header);
    applied = true;
    if (InputFailed(result)) return ENUM_STOP;
  }
  // Enumeration goes on only when this axis was ranged and the last set returned exactly DEV_OK;
  // in every other case it stops.
  return applied && result == DEV_OK ? ENUM_CONTINUE : ENUM_STOP;
}

namespace {

// Keeps a set-up step's result; when it failed, traces the text with the line of the
// step's own call.
bool Succeeded(Input& input, InputResult result, const char* text,
               std::source_location call = std::source_location::current()) {
  // Kept even on success, so Init's fallback trace reports the last step's result.
  input.lastResult = result;
  if (!InputFailed(result)) return true;
  TraceInputError(SOURCE, static_cast<int>(call.line()), result, text);
  return false;
}

// Sets up a player's controller after the enumeration took it; false after tracing.
bool SetUpJoystick(Input& input, int player, Window* window) {
  const JoystickTexts& texts = JOYSTICK_TEXTS[player];
  InputDevice* device = input.device[player];
  PropDword mode;
  mode.header = {sizeof(PropDword), sizeof(PropHeader), 0, PROP_HOW_DEVICE};
  mode.data = AXISMODE_ABS;
  // && stops at the first failing step, so later steps are not attempted and only that step's text
  // is traced; both axis steps share one text.
  return Succeeded(input, SetDataFormat(device, FORMAT_JOYSTICK), texts.format) &&
         Succeeded(input, SetCooperativeLevel(device, window, COOP_EXCLUSIVE | COOP_FOREGROUND),
                   texts.cooperation) &&
         Succeeded(input, EnumAxes(device, EnumAxesCallback, nullptr), texts.axisMode) &&
         Succeeded(input, SetProperty(device, PROP_AXISMODE, &mode.header), texts.axisMode);
}

// A creation that leaves no device failed, whatever its result says.
InputResult CreateKeyboardDevice(Input& input, InputDevice** device) {
  *device = nullptr;
  // device was nulled just before, so a creation that writes nothing is caught below.
  InputResult result = CreateDevice(input.directInput, SYSTEM_KEYBOARD, device);
  return !*device && !InputFailed(result) ? DEVERR_FAIL : result;
}

// Sets up a player's device on the system keyboard; false after tracing.
bool SetUpKeyboard(Input& input, int player, Window* window) {
  const KeyboardTexts& texts = KEYBOARD_TEXTS[player];
  InputDevice*& device = input.device[player];
  // device is a reference into input.device, so a keyboard created here stays stored for the
  // player even when a later step fails.
  return Succeeded(input, CreateKeyboardDevice(input, &device), texts.create) &&
         Succeeded(input, SetDataFormat(device, FORMAT_KEYBOARD), texts.format) &&
         Succeeded(input, SetCooperativeLevel(device, window, COOP_NONEXCLUSIVE | COOP_FOREGROUND),
                   texts.cooperation);
}

}  // namespace

bool Input::InitKeyboard1(void*, Window* window) { return SetUpKeyboard(*this, 0, window); }
bool Input::InitKeyboard2(void*, Window* window) { return SetUpKeyboard(*this, 1, window); }

bool Input::Init(void* instance, Window* window, bool* p1Keyboard, bool* p2Keyboard) {
  // The device fields are reset first, so a failed Init leaves only what it created for Release.
  axisTarget = 0;
  directInput = nullptr;
  device[0] = device[1] = nullptr;
  lastResult = CreateInputSystem(&directInput);
  if (InputFailed(lastResult)) {
    TRACE_FAILURE(lastResult, "DirectInput8オブジェクトの作成に失敗");
    return false;
  }
  // Its result matters below: a failed enumeration sends both players to the keyboard.
  lastResult = EnumGameControllers(directInput, EnumJoysticksCallback, nullptr);

  bool* keyboardFlags[2] = {p1Keyboard, p2Keyboard};
  for (int player = 0; player < 2; ++player) {
    if (InputFailed(lastResult) || !device[player]) {
      bool ok = player == 0 ? InitKeyboard1(instance, window) : InitKeyboard2(instance, window);
      if (!ok) {
        // lastResult here is the failing keyboard step's result, kept by Succeeded.
        TRACE_FAILURE(lastResult, KEYBOARD_TEXTS[player].fallback);
        return false;
      }
      *keyboardFlags[player] = true;
    } else {
      if (!SetUpJoystick(*this, player, window)) return false;
      // Player 2's controller set-up then runs EnumAxesCallback with axisTarget 1, so it ranges
      // device[1].
      if (player == 0) axisTarget = 1;
    }
  }
  Acquire(device[0]);
  Acquire(device[1]);
  return true;
}

namespace {

InputResult ReadDevice(Input& input, int player, bool keyboard) {
  if (keyboard) {
    return GetDeviceState(input.device[player], KEYBOARD_STATE_SIZE, input.keyboardState[player]);
  }
  return GetDeviceState(input.device[player], sizeof(JoyState), &input.joystickState[player]);
}

}  // namespace

bool Input::Poll(bool p1Keyboard, bool p2Keyboard) {
  lastResult = ReadDevice(*this, 0, p1Keyboard);
  // If player 1's device is not acquired, player 2's device is not read in this call and the
  // caller gets false.
  if (lastResult == DEVERR_NOTACQUIRED) {
    // Asking both devices again lets them come back once the window has the focus
    // (player 2's is not read in this frame, so it would not be asked otherwise).
    if (g_running) {
      Acquire(device[0]);
      Acquire(device[1]);
    }
    return false;
  }
  // A lost device is asked again, but the call goes on and player 2 is still read.
  if (g_running && lastResult == DEVERR_INPUTLOST) Acquire(device[0]);
  lastResult = ReadDevice(*this, 1, p2Keyboard);
  // Player 2's failures never change the return value.
  if (g_running && (lastResult == DEVERR_INPUTLOST || lastResult == DEVERR_NOTACQUIRED)) {
    Acquire(device[1]);
  }
  return true;
}

void Input::Release() {
  if (directInput) {
    ReleaseInputSystem(directInput);
    directInput = nullptr;
  }
  // Each pointer is nulled after release, so a second Release finds nothing to free.
  for (auto*& d : device) {
    if (d) {
      ReleaseDevice(d);
      d = nullptr;
    }
  }
}

void Input::Update() { Update(false, false); }

void Input::Update(bool skipPlayer1, bool skipPlayer2) {
  // UpdateSelect passes isComputer here, so a computer player's block is not stepped from its
  // device.
  if (!skipPlayer1) StepPlayer(0);
  if (!skipPlayer2) StepPlayer(1);
}

void Input::ClearKeys() {
  for (auto& block : keys)
    for (auto& key : block) key = KEY_OFF;
}

void Input::StepPlayer(int player) {
  for (int entry = 0; entry < INPUT_COUNT; ++entry) {
    // Keyboard players look up each entry's scan code in KEY_TABLE and test its high bit;
    // controller players go through JoystickDown. useKeyboard, not the flags passed to Poll, picks
    // the buffer read here.
    bool down = useKeyboard[player]
                    ? (keyboardState[player][KEY_TABLE[player][entry]] & DOWN_BIT) != 0
                    : JoystickDown(joystickState[player], entry);
    keys[player][entry] = StepKey(keys[player][entry], down);
  }
}
