// The players' controls: one input device per player, read once per frame, and the two
// blocks of eight key states the game logic reads.
#pragma once

#include <cstdint>

#include "platform/input_device.h"
#include "platform/window.h"

// The state of one control.
enum KeyState : std::int32_t {
  KEY_OFF = 0,      // up, and was up at the previous step
  KEY_PUSH = 1,     // went down at this step
  KEY_HOLD = 2,     // down for two or more steps
  KEY_RELEASE = 3,  // went up at this step after KEY_HOLD
};

// Indices into one player's block.
enum InputIndex : int {
  INPUT_UP = 0,
  INPUT_DOWN = 1,
  INPUT_LEFT = 2,
  INPUT_RIGHT = 3,
  INPUT_A = 4,
  INPUT_B = 5,
  INPUT_C = 6,
  INPUT_D = 7,
  INPUT_COUNT = 8
};

using PlayerKeys = std::int32_t[INPUT_COUNT];

// The step rule for one control: its next state from its previous state and whether the
// control is down now.
KeyState StepKey(std::int32_t previous, bool down);

// The global input object: devices, their latest state and the key blocks.
class Input {
 public:
  platform::InputSystem* directInput = nullptr;
  platform::InputDevice* device[2] = {nullptr, nullptr};
  platform::DeviceCaps joystickCaps[2] = {};
  PlayerKeys keys[2] = {};
  bool useKeyboard[2] = {false, false};
  int axisTarget = 0;
  platform::InputResult lastResult = platform::DEV_OK;
  platform::JoyState joystickState[2] = {};
  std::uint8_t keyboardState[2][platform::KEYBOARD_STATE_SIZE] = {};

  // Creates both players' devices; true when both have a working device. Sets
  // *p1Keyboard / *p2Keyboard for a player who gets the keyboard.
  bool Init(void* instance, platform::Window* window, bool* p1Keyboard, bool* p2Keyboard);
  bool InitKeyboard1(void* instance, platform::Window* window);
  bool InitKeyboard2(void* instance, platform::Window* window);
  // Reads both devices into the state buffers; false when player 1's device is not acquired.
  bool Poll(bool p1Keyboard, bool p2Keyboard);
  void Release();

  // Steps both blocks from the latest device state.
  void Update();
  // The same, leaving a block untouched when its skip flag is set.
  void Update(bool skipPlayer1, bool skipPlayer2);
  // Sets all sixteen entries to KEY_OFF.
  void ClearKeys();

 private:
  void StepPlayer(int player);
};

extern Input g_input;

// Hand the controllers to player 1 and player 2; kept for the whole run.
extern bool firstJoystickCreated;
platform::EnumResult EnumJoysticksCallback(const platform::DeviceInstance* instance, void* context);
platform::EnumResult EnumAxesCallback(const platform::DeviceObject* object, void* context);
