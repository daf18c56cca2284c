// MIDI tunes rendered by a software synthesizer into the one audio output.
#pragma once

namespace platform {

struct MusicPerformance;  // opaque
struct MusicLoader;       // opaque
struct MusicSegment;      // opaque

}  // namespace platform
