// Background music: seven MIDI tunes loaded at start-up, played one at a time, each
// repeating without end until another starts or the music stops.
#pragma once

#include <vector>

#include "platform/music.h"
#include "platform/window.h"

enum TuneId {
  TUNE_TITLE = 0,
  TUNE_SELECT = 1,
  TUNE_RED = 2,
  TUNE_YELLOW = 3,
  TUNE_BLUE = 4,
  TUNE_GREEN = 5,
  TUNE_PINK = 6,
};

constexpr int TUNE_COUNT = 7;

// The file each tune is loaded from, indexed by TuneId.
extern const char* const TUNE_FILES[TUNE_COUNT];

class MusicPlayer {
 public:
  // Starts the synthesizer and loads the seven tunes; music never stops start-up.
  void Init(platform::Window* window);
  // Appends one tune; a file that cannot be loaded leaves an empty entry.
  void LoadTune(const char* fileName);
  // Stops all music and plays the tune, looping forever; an index past the loaded
  // tunes does nothing.
  void Play(unsigned index);
  // Stops all music at once.
  void Stop();
  // Stops the music and gives back every tune, the loader and the performance.
  void Release();

  std::vector<platform::MusicSegment*> tunes;
  platform::MusicPerformance* performance = nullptr;
  platform::MusicLoader* loader = nullptr;
};

extern MusicPlayer g_music;
