/*
 * Plays background music through the platform music layer: Init creates one performance and one
 * loader, points the loader at the working directory and loads every file of TUNE_FILES in order,
 * so each tune's place in tunes matches its TuneId. Play and Stop act on that shared performance.
 * Release gives back the segments before the loader and the performance they were loaded through.
 */
#include "audio/music_player.h"

#include <filesystem>
#include <system_error>

const char* const TUNE_FILES[TUNE_COUNT] = {
    "title.mid", "charasel.mid", "red.mid", "yellow.mid", "blue.mid", "green.mid", "pink.mid",
};

namespace {

constexpr int PERFORMANCE_CHANNELS = 32;

}  // namespace

void MusicPlayer::Init(platform::Window* window) {
  platform::CreateMusicPerformance(&performance);
  platform::InitMusicAudio(performance, window, PERFORMANCE_CHANNELS);
  platform::CreateMusicLoader(&loader);
  std::error_code error;
  std::filesystem::path directory = std::filesystem::current_path(error);
  // When the working directory cannot be read, no search directory is set and the tunes are still
  // loaded.
  if (!error) platform::SetMusicSearchDirectory(loader, directory.c_str());
  for (const char* file : TUNE_FILES) LoadTune(file);
}

void MusicPlayer::LoadTune(const char* fileName) {
  // The entry is pushed before loading, so a tune that fails still holds its place and the tunes
  // after it keep their TuneId index.
  tunes.push_back(nullptr);
  platform::MusicSegment*& tune = tunes.back();
  // A tune that cannot be loaded stays an empty entry, which Play passes over in silence.
  if (platform::LoadMusicSegment(loader, fileName, &tune) != platform::MUSIC_OK || !tune) return;
  platform::SetStandardMidiFile(tune);
  platform::DownloadMusicSegment(tune, performance);
}

void MusicPlayer::Play(unsigned index) {
  if (index >= tunes.size()) return;
  // The old tune stops before the empty-entry check, so playing a tune that failed to load leaves
  // silence.
  platform::StopMusic(performance);
  platform::MusicSegment* tune = tunes[index];
  if (!tune) return;
  platform::SetMusicSegmentRepeats(tune, platform::MUSIC_REPEAT_INFINITE);
  platform::PlayMusicSegment(performance, tune);
}

void MusicPlayer::Stop() { platform::StopMusic(performance); }

void MusicPlayer::Release() {
  platform::StopMusic(performance);
  for (platform::MusicSegment*& tune : tunes) {
    if (!tune) continue;
    platform::UnloadMusicSegment(tune, performance);
    platform::ReleaseMusicSegment(tune);
    tune = nullptr;
  }
  platform::ReleaseMusicLoader(loader);
  loader = nullptr;
  if (performance) {
    platform::CloseDownMusicPerformance(performance);
    platform::ReleaseMusicPerformance(performance);
    performance = nullptr;
  }
}
