// Input devices: the system keyboard and attached game controllers, read as immediate
// state. Shaped after what the game's input code needs: a result code per call whose
// failures are negative, devices created from an enumeration, a 256-byte keyboard state
// indexed by the key codes below, and an 80-byte joystick state.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/window.h"

namespace platform {

using InputResult = std::int32_t;

constexpr InputResult DEV_OK = 0;
constexpr InputResult DEV_NOEFFECT = 1;  // success, but the call changed nothing
constexpr InputResult DEVERR_FAIL = static_cast<InputResult>(0x80004005u);
constexpr InputResult DEVERR_INVALIDPARAM = static_cast<InputResult>(0x80070057u);
constexpr InputResult DEVERR_NOTFOUND = static_cast<InputResult>(0x80070002u);
constexpr InputResult DEVERR_NOTACQUIRED = static_cast<InputResult>(0x8007000Cu);
constexpr InputResult DEVERR_INPUTLOST = static_cast<InputResult>(0x8007001Eu);
constexpr InputResult DEVERR_OTHERAPPHASPRIO = static_cast<InputResult>(0x80070005u);
constexpr InputResult DEVERR_UNPLUGGED = static_cast<InputResult>(0x80040209u);

inline bool InputFailed(InputResult result) { return result < 0; }
// The result's name for trace lines ("DEVERR_FAIL", ...; "unknown" for others).
const char* InputResultName(InputResult result);

// Key codes of the 256-byte keyboard state, named after the keys of a Japanese keyboard
// they sit on. The layer fills them by physical position, so each code has the same
// place on any layout.
enum KeyCode : std::uint8_t {
  DIK_ESCAPE = 0x01,
  DIK_1 = 0x02, DIK_2 = 0x03, DIK_3 = 0x04, DIK_4 = 0x05, DIK_5 = 0x06,
  DIK_6 = 0x07, DIK_7 = 0x08, DIK_8 = 0x09, DIK_9 = 0x0A, DIK_0 = 0x0B,
  DIK_MINUS = 0x0C, DIK_BACK = 0x0E, DIK_TAB = 0x0F,
  DIK_Q = 0x10, DIK_W = 0x11, DIK_E = 0x12, DIK_R = 0x13, DIK_T = 0x14,
  DIK_Y = 0x15, DIK_U = 0x16, DIK_I = 0x17, DIK_O = 0x18, DIK_P = 0x19,
  DIK_LBRACKET = 0x1A, DIK_RBRACKET = 0x1B, DIK_RETURN = 0x1C, DIK_LCONTROL = 0x1D,
  DIK_A = 0x1E, DIK_S = 0x1F, DIK_D = 0x20, DIK_F = 0x21, DIK_G = 0x22,
  DIK_H = 0x23, DIK_J = 0x24, DIK_K = 0x25, DIK_L = 0x26, DIK_SEMICOLON = 0x27,
  DIK_LSHIFT = 0x2A,
  DIK_Z = 0x2C, DIK_X = 0x2D, DIK_C = 0x2E, DIK_V = 0x2F, DIK_B = 0x30,
  DIK_N = 0x31, DIK_M = 0x32, DIK_COMMA = 0x33, DIK_PERIOD = 0x34, DIK_SLASH = 0x35,
  DIK_RSHIFT = 0x36, DIK_LMENU = 0x38, DIK_SPACE = 0x39,
  DIK_CIRCUMFLEX = 0x90, DIK_AT = 0x91, DIK_COLON = 0x92, DIK_KANJI = 0x94,
  DIK_RCONTROL = 0x9D, DIK_RMENU = 0xB8,
  DIK_UP = 0xC8, DIK_LEFT = 0xCB, DIK_RIGHT = 0xCD, DIK_DOWN = 0xD0,
};

struct InputSystem;  // opaque: the layer's device registry
struct InputDevice;  // opaque: one keyboard or controller device

// Names a device to create: the system keyboard, or a controller by its place in the
// enumeration that offered it.
struct DeviceId {
  int kind = 0;   // DEVICE_KEYBOARD or DEVICE_CONTROLLER
  int index = 0;  // the controller's enumeration index
};
constexpr int DEVICE_KEYBOARD = 1;
constexpr int DEVICE_CONTROLLER = 2;
constexpr DeviceId SYSTEM_KEYBOARD{DEVICE_KEYBOARD, 0};

struct DeviceInstance {
  DeviceId guidInstance;
};

// Capabilities; `size` must be sizeof(DeviceCaps) (44) before the query.
struct DeviceCaps {
  std::uint32_t size = 0;
  std::uint32_t flags = 0;
  std::uint32_t deviceType = 0;
  std::uint32_t axes = 0;
  std::uint32_t buttons = 0;
  std::uint32_t povs = 0;
  std::uint32_t reserved[5] = {};
};
static_assert(sizeof(DeviceCaps) == 44);

// One object (axis) of a device; `type` names it in property calls.
struct DeviceObject {
  std::uint32_t type = 0;
};

// Immediate controller state. Axes are in the range set per axis (0 for an axis the
// controller lacks); buttons read 0x80 down.
struct JoyState {
  std::int32_t lX, lY, lZ;
  std::int32_t lRx, lRy, lRz;
  std::int32_t rglSlider[2];
  std::uint32_t rgdwPOV[4];  // hundredths of a degree clockwise from up; 0xFFFFFFFF centred
  std::uint8_t rgbButtons[32];
};
static_assert(sizeof(JoyState) == 80);

constexpr std::size_t KEYBOARD_STATE_SIZE = 256;

enum EnumResult : int { ENUM_STOP = 0, ENUM_CONTINUE = 1 };
using EnumDevicesCallback = EnumResult (*)(const DeviceInstance* instance, void* context);
using EnumObjectsCallback = EnumResult (*)(const DeviceObject* object, void* context);

enum DataFormat { FORMAT_JOYSTICK, FORMAT_KEYBOARD };

enum CoopFlags : unsigned {
  COOP_EXCLUSIVE = 1,
  COOP_NONEXCLUSIVE = 2,
  COOP_FOREGROUND = 4,
  COOP_BACKGROUND = 8,
};

// Property blocks, each starting with a header that gives its own size.
struct PropHeader {
  std::uint32_t size = 0;
  std::uint32_t headerSize = 0;
  std::uint32_t object = 0;  // the object's type, or 0 for the device
  std::uint32_t how = 0;     // PROP_HOW_DEVICE or PROP_HOW_BYID
};
constexpr std::uint32_t PROP_HOW_DEVICE = 0;
constexpr std::uint32_t PROP_HOW_BYID = 2;

struct PropRange {
  PropHeader header;
  std::int32_t min = 0;
  std::int32_t max = 0;
};
struct PropDword {
  PropHeader header;
  std::uint32_t data = 0;
};
static_assert(sizeof(PropRange) == 24 && sizeof(PropDword) == 20 && sizeof(PropHeader) == 16);

enum Property { PROP_RANGE, PROP_AXISMODE };
constexpr std::uint32_t AXISMODE_ABS = 0;

InputResult CreateInputSystem(InputSystem** out);
// Offers each attached controller in turn until the callback stops.
InputResult EnumGameControllers(InputSystem* system, EnumDevicesCallback callback, void* context);
InputResult CreateDevice(InputSystem* system, DeviceId id, InputDevice** out);
InputResult GetCapabilities(InputDevice* device, DeviceCaps* caps);
InputResult SetDataFormat(InputDevice* device, DataFormat format);
InputResult SetCooperativeLevel(InputDevice* device, Window* window, unsigned flags);
// Offers each axis of the device until the callback stops.
InputResult EnumAxes(InputDevice* device, EnumObjectsCallback callback, void* context);
InputResult SetProperty(InputDevice* device, Property property, const PropHeader* header);
// Fails while a foreground device's window lacks the keyboard focus, or when unplugged.
InputResult Acquire(InputDevice* device);
// Reads immediate state: KEYBOARD_STATE_SIZE bytes for a keyboard, sizeof(JoyState) for a
// controller. A device whose window lost the focus reports DEVERR_INPUTLOST once and
// DEVERR_NOTACQUIRED after; an unplugged controller reports DEVERR_INPUTLOST every time.
// A failed read leaves the buffer all released and centred.
InputResult GetDeviceState(InputDevice* device, std::size_t size, void* data);
void ReleaseDevice(InputDevice* device);
void ReleaseInputSystem(InputSystem* system);

// Writes one line for a failed call to standard error.
void TraceInputError(const char* file, int line, InputResult result, const char* text);

// Test hooks. Replaces where the keyboard's key-down table (indexed by the layer's
// physical key positions, as SDL scancodes) comes from; null restores the system's.
using KeyboardSource = const std::uint8_t* (*)(int* count);
void SetKeyboardSource(KeyboardSource source);
// Replaces the test of whether a window has the keyboard focus; null restores the system's.
using FocusSource = bool (*)(Window* window);
void SetFocusSource(FocusSource source);

}  // namespace platform
