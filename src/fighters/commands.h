// Command detector pieces that several boxer classes share.
#pragma once

#include "fighter/fighter.h"
#include "input/joystick.h"

// Counts one more call of a command's window; true once it has passed `last` calls.
inline bool WindowRunsOut(int& window, int last) { return ++window > last; }

// The keys of a lunge-shaped command: Down, then `direction`, then `button`, the button
// within the 25-call window that the Down opens (the arming call counts). A push of any
// of `cancel` clears the command before anything else is tested, a push of
// `cancelDirection` before the direction is tested.
struct LungeCommandKeys {
  int cancel[3];
  int cancelDirection;
  int direction;
  int button;
};

// One call of a lunge-shaped detector over the command's own fields; `reset` is the
// command's own reset. True when the command completes in this call: the caller then
// starts its move.
template <class Reset>
bool DetectLungeCommand(const Fighter& f, bool& armed, bool& ready, int& window,
                        const LungeCommandKeys& k, Reset reset) {
  const auto pushed = [&f](int control) { return f.keys[control] == KEY_PUSH; };
  if (pushed(k.cancel[0]) || pushed(k.cancel[1]) || pushed(k.cancel[2])) reset();
  if (!armed && (f.state == STATE_STAND || f.state == STATE_WALK) && pushed(INPUT_DOWN)) {
    armed = true;
  }
  if (armed && WindowRunsOut(window, 25)) reset();
  if (pushed(k.cancelDirection)) reset();
  if (armed && pushed(k.direction)) ready = true;
  return ready && pushed(k.button);
}
