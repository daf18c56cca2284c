#include "input/joystick.h"

KeyState StepKey(std::int32_t previous, bool down) {
  if (down) {
    if (previous == KEY_OFF) return KEY_PUSH;
    if (previous == KEY_RELEASE) return KEY_RELEASE;
    return KEY_HOLD;
  }
  return previous == KEY_HOLD ? KEY_RELEASE : KEY_OFF;
}

bool firstJoystickCreated = false;

bool Input::Init(void*, platform::Window*, bool*, bool*) { return false; }
bool Input::InitKeyboard1(void*, platform::Window*) { return false; }
bool Input::InitKeyboard2(void*, platform::Window*) { return false; }
bool Input::Poll(bool, bool) { return false; }
void Input::Release() {}
void Input::Update() { Update(false, false); }
void Input::Update(bool skipPlayer1, bool skipPlayer2) {
  if (!skipPlayer1) StepPlayer(0);
  if (!skipPlayer2) StepPlayer(1);
}
void Input::ClearKeys() {
  for (auto& block : keys)
    for (auto& key : block) key = KEY_OFF;
}
void Input::StepPlayer(int) {}
platform::EnumResult EnumJoysticksCallback(const platform::DeviceInstance*, void*) {
  return platform::ENUM_STOP;
}
platform::EnumResult EnumAxesCallback(const platform::DeviceObject*, void*) {
  return platform::ENUM_STOP;
}
