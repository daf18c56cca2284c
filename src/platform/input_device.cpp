/*
 * Provides keyboard and game-controller devices over SDL. An InputSystem starts the joystick
 * subsystem. CreateDevice makes a keyboard device or opens one controller, and each device then
 * needs SetDataFormat and Acquire before GetDeviceState returns data. GetDeviceState fills a
 * keyboard array from SDL's key state through KEY_PLACES, or a JoyState from the controller's
 * axes, hats and buttons, with axes scaled to the ranges set by SetProperty. A foreground device
 * loses acquisition when its window loses focus, and tests can replace keyboard state and focus
 * with their own sources.
 */
#include "platform/input_device.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>

#include "platform/sdl_window.h"

namespace platform {

namespace {

constexpr int MAX_AXES = 8;  // lX .. lRz, then the two sliders
constexpr int MAX_POVS = 4;
// Buttons past 32 and hats past 4 are not reported.
constexpr int MAX_BUTTONS = 32;
constexpr std::uint32_t OBJECT_AXIS = 0x03;  // low byte of an axis object's type
constexpr std::int32_t DEFAULT_MIN = 0;      // a controller's own range until one is set
constexpr std::int32_t DEFAULT_MAX = 65535;

// The range an axis reading is scaled into; SetProperty replaces it.
struct AxisRange {
  std::int32_t min = DEFAULT_MIN;
  std::int32_t max = DEFAULT_MAX;
};

// When set, replaces SDL's keyboard state; SetKeyboardSource sets it, and null restores SDL.
KeyboardSource g_keyboardSource = nullptr;
// When set, decides focus alone; SetFocusSource sets it.
FocusSource g_focusSource = nullptr;

// Physical key positions (SDL scancodes) and the code each delivers. The codes are those
// of the key in that place on a Japanese keyboard: right of P is @ then [, right of ; is
// : then ] (the backslash key of ANSI boards and the hash key of ISO boards).
struct KeyPlace {
  SDL_Scancode place;
  KeyCode code;
};
// Two places may share a code, as backslash and non-US hash both give DIK_RBRACKET. Keys not
// listed here always read up.
constexpr KeyPlace KEY_PLACES[] = {
    {SDL_SCANCODE_ESCAPE, DIK_ESCAPE},
    {SDL_SCANCODE_1, DIK_1}, {SDL_SCANCODE_2, DIK_2}, {SDL_SCANCODE_3, DIK_3},
    {SDL_SCANCODE_4, DIK_4}, {SDL_SCANCODE_5, DIK_5}, {SDL_SCANCODE_6, DIK_6},
    {SDL_SCANCODE_7, DIK_7}, {SDL_SCANCODE_8, DIK_8}, {SDL_SCANCODE_9, DIK_9},
    {SDL_SCANCODE_0, DIK_0}, {SDL_SCANCODE_MINUS, DIK_MINUS},
    {SDL_SCANCODE_EQUALS, DIK_CIRCUMFLEX}, {SDL_SCANCODE_BACKSPACE, DIK_BACK},
    {SDL_SCANCODE_TAB, DIK_TAB},
    {SDL_SCANCODE_Q, DIK_Q}, {SDL_SCANCODE_W, DIK_W}, {SDL_SCANCODE_E, DIK_E},
    {SDL_SCANCODE_R, DIK_R}, {SDL_SCANCODE_T, DIK_T}, {SDL_SCANCODE_Y, DIK_Y},
    {SDL_SCANCODE_U, DIK_U}, {SDL_SCANCODE_I, DIK_I}, {SDL_SCANCODE_O, DIK_O},
    {SDL_SCANCODE_P, DIK_P}, {SDL_SCANCODE_LEFTBRACKET, DIK_AT},
    {SDL_SCANCODE_RIGHTBRACKET, DIK_LBRACKET}, {SDL_SCANCODE_RETURN, DIK_RETURN},
    {SDL_SCANCODE_LCTRL, DIK_LCONTROL},
    {SDL_SCANCODE_A, DIK_A}, {SDL_SCANCODE_S, DIK_S}, {SDL_SCANCODE_D, DIK_D},
    {SDL_SCANCODE_F, DIK_F}, {SDL_SCANCODE_G, DIK_G}, {SDL_SCANCODE_H, DIK_H},
    {SDL_SCANCODE_J, DIK_J}, {SDL_SCANCODE_K, DIK_K}, {SDL_SCANCODE_L, DIK_L},
    {SDL_SCANCODE_SEMICOLON, DIK_SEMICOLON}, {SDL_SCANCODE_APOSTROPHE, DIK_COLON},
    {SDL_SCANCODE_BACKSLASH, DIK_RBRACKET}, {SDL_SCANCODE_NONUSHASH, DIK_RBRACKET},
    {SDL_SCANCODE_GRAVE, DIK_KANJI}, {SDL_SCANCODE_LSHIFT, DIK_LSHIFT},
    {SDL_SCANCODE_Z, DIK_Z}, {SDL_SCANCODE_X, DIK_X}, {SDL_SCANCODE_C, DIK_C},
    {SDL_SCANCODE_V, DIK_V}, {SDL_SCANCODE_B, DIK_B}, {SDL_SCANCODE_N, DIK_N},
    {SDL_SCANCODE_M, DIK_M}, {SDL_SCANCODE_COMMA, DIK_COMMA},
    {SDL_SCANCODE_PERIOD, DIK_PERIOD}, {SDL_SCANCODE_SLASH, DIK_SLASH},
    {SDL_SCANCODE_RSHIFT, DIK_RSHIFT}, {SDL_SCANCODE_LALT, DIK_LMENU},
    {SDL_SCANCODE_SPACE, DIK_SPACE}, {SDL_SCANCODE_RCTRL, DIK_RCONTROL},
    {SDL_SCANCODE_RALT, DIK_RMENU},
    {SDL_SCANCODE_UP, DIK_UP}, {SDL_SCANCODE_LEFT, DIK_LEFT},
    {SDL_SCANCODE_RIGHT, DIK_RIGHT}, {SDL_SCANCODE_DOWN, DIK_DOWN},
};

// Without a focus source, focus means SDL's keyboard focus is on this window; no window, or video
// not started, means no focus.
bool HasFocus(Window* window) {
  if (g_focusSource) return g_focusSource(window);
  if (!window || !SDL_WasInit(SDL_INIT_VIDEO)) return false;
  SDL_Window* sdl = SdlWindowOf(window);
  return sdl && SDL_GetKeyboardFocus() == sdl;
}

// Maps a raw reading (-32768..32767) onto [min, max] so that only the ends of the raw
// range reach the ends of the set range.
std::int32_t ScaleAxis(Sint16 raw, AxisRange range) {
  // 64-bit arithmetic keeps hi - lo and the products below from overflowing for any 32-bit range.
  std::int64_t lo = range.min, hi = range.max;
  // Negative readings scale over mid - lo by 32768 and positive ones over hi - mid by 32767, so
  // only -32768 and 32767 reach the ends. With 0..65535, mid is 32767, so -32768 gives 0, 0 gives
  // 32767 and 32767 gives 65535.
  std::int64_t mid = lo + (hi - lo) / 2;
  std::int64_t v = raw;
  if (v < 0) return static_cast<std::int32_t>(mid + (mid - lo) * v / 32768);
  return static_cast<std::int32_t>(mid + (hi - mid) * v / 32767);
}

// Hat positions become hundredths of a degree clockwise from up. Centred or unknown gives
// 0xFFFFFFFF, the value GetDeviceState also puts in unused slots.
std::uint32_t PovOf(Uint8 hat) {
  switch (hat) {
    case SDL_HAT_UP: return 0;
    case SDL_HAT_RIGHTUP: return 4500;
    case SDL_HAT_RIGHT: return 9000;
    case SDL_HAT_RIGHTDOWN: return 13500;
    case SDL_HAT_DOWN: return 18000;
    case SDL_HAT_LEFTDOWN: return 22500;
    case SDL_HAT_LEFT: return 27000;
    case SDL_HAT_LEFTUP: return 31500;
    default: return 0xFFFFFFFFu;
  }
}

}  // namespace

struct InputSystem {
  bool controllers = false;  // the joystick subsystem started
};

struct InputDevice {
  DeviceId id;
  SDL_Joystick* joystick = nullptr;
  // Set by SetDataFormat; Acquire and GetDeviceState refuse a device without it.
  bool formatSet = false;
  Window* window = nullptr;
  // The flags from SetCooperativeLevel; only COOP_FOREGROUND changes behaviour.
  unsigned coop = 0;
  // Set by Acquire, and cleared when a read finds focus lost or the controller unplugged.
  bool acquired = false;
  // Indexed in the JoyState axis order used by GetDeviceState.
  AxisRange ranges[MAX_AXES];

  bool IsKeyboard() const { return id.kind == DEVICE_KEYBOARD; }
  // SDL's axis count clamped to 0..MAX_AXES, so it can index ranges and the state's axis slots; a
  // keyboard has no joystick and gets 0.
  int AxisCount() const {
    int n = joystick ? SDL_JoystickNumAxes(joystick) : 0;
    return n < 0 ? 0 : (n > MAX_AXES ? MAX_AXES : n);
  }
};

// Names for TraceInputError; a value outside the enum gives "unknown".
const char* InputResultName(InputResult result) {
  switch (result) {
    case DEV_OK: return "DEV_OK";
    case DEV_NOEFFECT: return "DEV_NOEFFECT";
    case DEVERR_FAIL: return "DEVERR_FAIL";
    case DEVERR_INVALIDPARAM: return "DEVERR_INVALIDPARAM";
    case DEVERR_NOTFOUND: return "DEVERR_NOTFOUND";
    case DEVERR_NOTACQUIRED: return "DEVERR_NOTACQUIRED";
    case DEVERR_INPUTLOST: return "DEVERR_INPUTLOST";
    case DEVERR_OTHERAPPHASPRIO: return "DEVERR_OTHERAPPHASPRIO";
    case DEVERR_UNPLUGGED: return "DEVERR_UNPLUGGED";
    default: return "unknown";
  }
}

// Always succeeds. A joystick subsystem that will not start only makes controller enumeration fail
// and controller creation report not found.
InputResult CreateInputSystem(InputSystem** out) {
  if (!out) return DEVERR_INVALIDPARAM;
  auto* system = new InputSystem;
  system->controllers = SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0;
  // Controllers are read on demand; their events would only crowd the window's queue.
  if (system->controllers) SDL_JoystickEventState(SDL_IGNORE);
  *out = system;
  return DEV_OK;
}

InputResult EnumGameControllers(InputSystem* system, EnumDevicesCallback callback,
                                void* context) {
  if (!system || !callback) return DEVERR_INVALIDPARAM;
  if (!system->controllers) return DEVERR_FAIL;
  SDL_JoystickUpdate();
  int count = SDL_NumJoysticks();
  for (int i = 0; i < count; ++i) {
    DeviceInstance instance;
    // The id is the kind plus SDL's device index, which CreateDevice passes to SDL_JoystickOpen.
    instance.guidInstance = {DEVICE_CONTROLLER, i};
    if (callback(&instance, context) == ENUM_STOP) break;
  }
  return DEV_OK;
}

// A keyboard needs nothing opened. A controller takes its own reference on the joystick subsystem
// before opening it, and that reference is given back when opening fails or in ReleaseDevice.
InputResult CreateDevice(InputSystem* system, DeviceId id, InputDevice** out) {
  if (!system || !out) return DEVERR_INVALIDPARAM;
  *out = nullptr;
  if (id.kind == DEVICE_KEYBOARD) {
    auto* device = new InputDevice;
    device->id = id;
    *out = device;
    return DEV_OK;
  }
  if (id.kind != DEVICE_CONTROLLER || !system->controllers) return DEVERR_NOTFOUND;
  // Each open controller holds the subsystem, so releasing the system first is safe.
  if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) return DEVERR_FAIL;
  SDL_Joystick* joystick = SDL_JoystickOpen(id.index);
  if (!joystick) {
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    return DEVERR_NOTFOUND;
  }
  auto* device = new InputDevice;
  device->id = id;
  device->joystick = joystick;
  *out = device;
  return DEV_OK;
}

// The caller must set caps->size; the struct is then reset and refilled. A keyboard reports its
// state array size as its button count, and a controller's counts are clamped to what
// GetDeviceState fills.
InputResult GetCapabilities(InputDevice* device, DeviceCaps* caps) {
  if (!device || !caps || caps->size != sizeof(DeviceCaps)) return DEVERR_INVALIDPARAM;
  *caps = DeviceCaps{};
  caps->size = sizeof(DeviceCaps);
  caps->flags = 1;  // attached
  if (device->IsKeyboard()) {
    caps->deviceType = DEVICE_KEYBOARD;
    caps->buttons = KEYBOARD_STATE_SIZE;
    return DEV_OK;
  }
  if (!SDL_JoystickGetAttached(device->joystick)) return DEVERR_UNPLUGGED;
  auto clamp = [](int n, int most) {
    return static_cast<std::uint32_t>(n < 0 ? 0 : (n > most ? most : n));
  };
  caps->deviceType = DEVICE_CONTROLLER;
  caps->axes = clamp(SDL_JoystickNumAxes(device->joystick), MAX_AXES);
  caps->buttons = clamp(SDL_JoystickNumButtons(device->joystick), MAX_BUTTONS);
  caps->povs = clamp(SDL_JoystickNumHats(device->joystick), MAX_POVS);
  return DEV_OK;
}

InputResult SetDataFormat(InputDevice* device, DataFormat format) {
  if (!device || device->acquired) return DEVERR_INVALIDPARAM;
  // The keyboard format is taken only by keyboards and any other format only by controllers; a
  // format cannot change while the device is acquired.
  if ((format == FORMAT_KEYBOARD) != device->IsKeyboard()) return DEVERR_INVALIDPARAM;
  device->formatSet = true;
  return DEV_OK;
}

// Exactly one of exclusive or non-exclusive and one of foreground or background must be given.
// Foreground needs a window because focus is checked against it; e.g.
// COOP_NONEXCLUSIVE|COOP_FOREGROUND with a window is accepted.
InputResult SetCooperativeLevel(InputDevice* device, Window* window, unsigned flags) {
  if (!device) return DEVERR_INVALIDPARAM;
  bool exclusive = flags & COOP_EXCLUSIVE, nonExclusive = flags & COOP_NONEXCLUSIVE;
  bool foreground = flags & COOP_FOREGROUND, background = flags & COOP_BACKGROUND;
  if (exclusive == nonExclusive || foreground == background) return DEVERR_INVALIDPARAM;
  if (foreground && !window) return DEVERR_INVALIDPARAM;
  device->window = window;
  device->coop = flags;
  return DEV_OK;
}

InputResult EnumAxes(InputDevice* device, EnumObjectsCallback callback, void* context) {
  if (!device || !callback) return DEVERR_INVALIDPARAM;
  for (int i = 0; i < device->AxisCount(); ++i) {
    DeviceObject object;
    // The axis index sits in the byte above OBJECT_AXIS, e.g. axis 2 is 0x203; SetProperty decodes
    // the same layout.
    object.type = OBJECT_AXIS | (static_cast<std::uint32_t>(i) << 8);
    if (callback(&object, context) == ENUM_STOP) break;
  }
  return DEV_OK;
}

// Absolute axis mode is accepted and changes nothing. A range applies to one axis by id, or to
// every axis when set for the whole device.
InputResult SetProperty(InputDevice* device, Property property, const PropHeader* header) {
  if (!device || !header || header->headerSize != sizeof(PropHeader)) return DEVERR_INVALIDPARAM;
  if (property == PROP_AXISMODE) {
    if (header->size != sizeof(PropDword) || header->how != PROP_HOW_DEVICE || header->object != 0)
      return DEVERR_INVALIDPARAM;
    const auto* prop = reinterpret_cast<const PropDword*>(header);
    return prop->data == AXISMODE_ABS ? DEV_OK : DEVERR_INVALIDPARAM;
  }
  if (property != PROP_RANGE || header->size != sizeof(PropRange)) return DEVERR_INVALIDPARAM;
  const auto* prop = reinterpret_cast<const PropRange*>(header);
  // An empty or inverted range is refused.
  if (prop->min >= prop->max) return DEVERR_INVALIDPARAM;
  int first = 0, last = device->AxisCount() - 1;
  if (header->how == PROP_HOW_BYID) {
    int index = static_cast<int>(header->object >> 8);
    // The low byte must mark an axis and the index must exist; object 0x503 on a four-axis
    // controller is not found.
    if ((header->object & 0xFF) != OBJECT_AXIS || index > last) return DEVERR_NOTFOUND;
    first = last = index;
  } else if (header->how != PROP_HOW_DEVICE || header->object != 0) {
    return DEVERR_INVALIDPARAM;
  }
  // Reached with first 0 and last -1 when a device-wide range is set on a device with no axes,
  // such as a keyboard.
  if (first > last) return DEVERR_NOTFOUND;
  bool changed = false;
  for (int i = first; i <= last; ++i) {
    AxisRange& range = device->ranges[i];
    changed = changed || range.min != prop->min || range.max != prop->max;
    range = {prop->min, prop->max};
  }
  // DEV_NOEFFECT means every axis it targeted already had this range.
  return changed ? DEV_OK : DEV_NOEFFECT;
}

// The unplugged and focus checks run before the already-acquired test, so an acquired device still
// reports either problem here.
InputResult Acquire(InputDevice* device) {
  if (!device || !device->formatSet) return DEVERR_INVALIDPARAM;
  if (device->joystick && !SDL_JoystickGetAttached(device->joystick)) return DEVERR_UNPLUGGED;
  if ((device->coop & COOP_FOREGROUND) && !HasFocus(device->window)) return DEVERR_OTHERAPPHASPRIO;
  if (device->acquired) return DEV_NOEFFECT;
  device->acquired = true;
  return DEV_OK;
}

// size must match the state for the device's kind. Every later failure leaves the state zeroed,
// with controller axes centred and hats at no direction.
InputResult GetDeviceState(InputDevice* device, std::size_t size, void* data) {
  if (!device || !data || !device->formatSet) return DEVERR_INVALIDPARAM;
  std::size_t expected = device->IsKeyboard() ? KEYBOARD_STATE_SIZE : sizeof(JoyState);
  if (size != expected) return DEVERR_INVALIDPARAM;

  if (device->IsKeyboard()) {
    auto* out = static_cast<std::uint8_t*>(data);
    std::memset(out, 0, KEYBOARD_STATE_SIZE);
    // Losing focus drops acquisition, so the caller must call Acquire again, which fails until
    // focus returns.
    if (!device->acquired) return DEVERR_NOTACQUIRED;
    if ((device->coop & COOP_FOREGROUND) && !HasFocus(device->window)) {
      device->acquired = false;
      return DEVERR_INPUTLOST;
    }
    int count = 0;
    // Each code indexes the KEYBOARD_STATE_SIZE array, and 0x80 marks a key down.
    const Uint8* down = g_keyboardSource ? g_keyboardSource(&count) : SDL_GetKeyboardState(&count);
    for (const KeyPlace& k : KEY_PLACES) {
      // k.place < count guards against a source whose array is shorter than the scancode it is
      // asked for.
      if (down && k.place < count && down[k.place]) out[k.code] = 0x80;
    }
    return DEV_OK;
  }

  auto* out = static_cast<JoyState*>(data);
  std::memset(out, 0, sizeof(JoyState));
  std::int32_t* axes[MAX_AXES] = {&out->lX,  &out->lY,  &out->lZ,          &out->lRx,
                                  &out->lRy, &out->lRz, &out->rglSlider[0], &out->rglSlider[1]};
  // Axes the controller lacks read 0, which is no direction whatever the range.
  for (int i = 0; i < device->AxisCount(); ++i) *axes[i] = ScaleAxis(0, device->ranges[i]);
  for (auto& pov : out->rgdwPOV) pov = 0xFFFFFFFFu;

  // Controller events are ignored, so the readings below are refreshed here.
  SDL_JoystickUpdate();
  // An unplugged controller keeps reporting lost input, so a caller that re-acquires on
  // lost input goes on to its other devices.
  if (!SDL_JoystickGetAttached(device->joystick)) {
    device->acquired = false;
    return DEVERR_INPUTLOST;
  }
  // Checked after the attachment test, so an unplugged controller reports lost input even when it
  // was never acquired.
  if (!device->acquired) return DEVERR_NOTACQUIRED;
  if ((device->coop & COOP_FOREGROUND) && !HasFocus(device->window)) {
    device->acquired = false;
    return DEVERR_INPUTLOST;
  }
  for (int i = 0; i < device->AxisCount(); ++i) {
    *axes[i] = ScaleAxis(SDL_JoystickGetAxis(device->joystick, i), device->ranges[i]);
  }
  int hats = SDL_JoystickNumHats(device->joystick);
  for (int i = 0; i < hats && i < MAX_POVS; ++i) {
    out->rgdwPOV[i] = PovOf(SDL_JoystickGetHat(device->joystick, i));
  }
  int buttons = SDL_JoystickNumButtons(device->joystick);
  for (int i = 0; i < buttons && i < MAX_BUTTONS; ++i) {
    out->rgbButtons[i] = SDL_JoystickGetButton(device->joystick, i) ? 0x80 : 0;
  }
  return DEV_OK;
}

// Closing a controller also gives back the subsystem reference CreateDevice took.
void ReleaseDevice(InputDevice* device) {
  if (!device) return;
  if (device->joystick) {
    SDL_JoystickClose(device->joystick);
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
  }
  delete device;
}

// Gives back the reference CreateInputSystem took; controllers still open keep the subsystem
// running.
void ReleaseInputSystem(InputSystem* system) {
  if (!system) return;
  if (system->controllers) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
  delete system;
}

// Writes one line to stderr with the call site, the result's name, its value in hex and the text;
// a null file or text prints as empty.
void TraceInputError(const char* file, int line, InputResult result, const char* text) {
  std::fprintf(stderr, "%s(%d): %s (0x%08X) %s\n", file ? file : "", line, InputResultName(result),
               static_cast<unsigned>(result), text ? text : "");
}

void SetKeyboardSource(KeyboardSource source) { g_keyboardSource = source; }
void SetFocusSource(FocusSource source) { g_focusSource = source; }

}  // namespace platform
