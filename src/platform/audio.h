// Sound buffers on the one audio output: a device object, and one buffer per effect
// holding a whole PCM sample, with play, looped play, stop and rewind.
#pragma once

namespace platform {

struct SoundDevice;  // opaque
struct SoundBuffer;  // opaque

}  // namespace platform
