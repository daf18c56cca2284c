#include "input/joystick.h"

bool Input::Init(void*, platform::Window*, bool*, bool*) { return false; }
bool Input::Poll(bool, bool) { return false; }
void Input::Release() {}
