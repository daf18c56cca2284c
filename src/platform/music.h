// MIDI tunes rendered by a software synthesizer (FluidSynth with a General MIDI
// soundfont) into the one audio output that the sound effects use. A performance plays
// one segment at a time; a loader reads Standard MIDI Files from its search directory
// into segments. Without a soundfont or an audio output the performance stays silent,
// and every call still succeeds where its arguments are sound.
#pragma once

#include <cstdint>

#include "platform/window.h"

namespace platform {

struct MusicPerformance;  // opaque
struct MusicLoader;       // opaque
struct MusicSegment;      // opaque

// Results: 0 is success, anything else a failure.
enum MusicResult : int {
  MUSIC_OK = 0,
  MUSICERR_GENERIC = 1,
  MUSICERR_INVALID_PARAM = 2,
  MUSICERR_NOT_FOUND = 3,     // no such file in the search directory, or it cannot be read
  MUSICERR_BAD_FILE = 4,      // not a Standard MIDI File
};

constexpr std::uint32_t MUSIC_REPEAT_INFINITE = 0xFFFFFFFF;

int CreateMusicPerformance(MusicPerformance** performance);
// Starts the synthesizer with the standard soundfont and joins the audio output.
int InitMusicAudio(MusicPerformance* performance, Window* window, int channels);
// Stops everything the performance plays, at once, without a fade.
int StopMusic(MusicPerformance* performance);
// Stops what plays and starts the segment from its beginning as the only one.
int PlayMusicSegment(MusicPerformance* performance, MusicSegment* segment);
int CloseDownMusicPerformance(MusicPerformance* performance);
void ReleaseMusicPerformance(MusicPerformance* performance);

int CreateMusicLoader(MusicLoader** loader);
int SetMusicSearchDirectory(MusicLoader* loader, const char* directory);
// Reads the whole file now, so that playing touches no file.
int LoadMusicSegment(MusicLoader* loader, const char* fileName, MusicSegment** segment);
void ReleaseMusicLoader(MusicLoader* loader);

// Marks the segment's source as a Standard MIDI File.
int SetStandardMidiFile(MusicSegment* segment);
int DownloadMusicSegment(MusicSegment* segment, MusicPerformance* performance);
int UnloadMusicSegment(MusicSegment* segment, MusicPerformance* performance);
// How often the segment plays again after its first pass; MUSIC_REPEAT_INFINITE: without end.
int SetMusicSegmentRepeats(MusicSegment* segment, std::uint32_t repeats);
void ReleaseMusicSegment(MusicSegment* segment);

// The segment the performance plays now, or null.
const MusicSegment* PlayingMusicSegment(const MusicPerformance* performance);
// True when the performance has a soundfont to sound with.
bool MusicAudible(const MusicPerformance* performance);

// For tests: where the soundfonts are looked for (null: the standard place).
void SetSoundFontDirectory(const char* directory);

}  // namespace platform
