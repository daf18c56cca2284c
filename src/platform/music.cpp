#include "platform/music.h"

#include <fluidsynth.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/audio.h"
#include "platform/audio_output.h"
#include "platform/file.h"

namespace platform {

struct MusicPerformance {
  fluid_settings_t* settings = nullptr;
  fluid_synth_t* synth = nullptr;
  fluid_player_t* player = nullptr;
  const MusicSegment* playing = nullptr;
  bool attached = false;  // holds a share of the audio output
};

struct MusicLoader {
  std::filesystem::path directory;
};

struct MusicSegment {
  std::vector<std::uint8_t> bytes;
  std::uint32_t repeats = 0;
  bool standardMidi = false;
};

namespace {

std::string g_soundFontDirectory = "/usr/share/sounds/sf2";

// The General MIDI soundfont: the system's chosen default first, then the one the
// project installs.
std::string FindSoundFont() {
  for (const char* name : {"default-GM.sf2", "TimGM6mb.sf2"}) {
    std::filesystem::path path = std::filesystem::path(g_soundFontDirectory) / name;
    std::error_code error;
    if (std::filesystem::is_regular_file(path, error)) return path.string();
  }
  return {};
}

void Render(void* user, float* out, int frames) {
  auto* performance = static_cast<MusicPerformance*>(user);
  if (performance->synth &&
      fluid_synth_write_float(performance->synth, frames, out, 0, AUDIO_OUTPUT_CHANNELS, out, 1,
                              AUDIO_OUTPUT_CHANNELS) == FLUID_OK) {
    return;
  }
  for (int i = 0; i < frames * AUDIO_OUTPUT_CHANNELS; ++i) out[i] = 0.0f;
}

// Ends the current tune and silences every voice and controller at once; the caller
// holds the output lock.
void Halt(MusicPerformance* performance) {
  if (performance->player) {
    fluid_player_stop(performance->player);
    delete_fluid_player(performance->player);
    performance->player = nullptr;
  }
  // The reset must come first: a reset after the cut brings the cut voices back.
  if (performance->synth) {
    fluid_synth_system_reset(performance->synth);
    fluid_synth_all_sounds_off(performance->synth, -1);
  }
  performance->playing = nullptr;
}

std::uint32_t BigEndian(const std::uint8_t* p, int n) {
  std::uint32_t v = 0;
  for (int i = 0; i < n; ++i) v = v << 8 | p[i];
  return v;
}

// A variable-length number of at most four bytes, read from [*at, end).
bool ReadVarLen(const std::uint8_t* end, const std::uint8_t** at, std::uint32_t* value) {
  *value = 0;
  for (int i = 0; i < 4 && *at < end; ++i) {
    std::uint8_t b = *(*at)++;
    *value = *value << 7 | (b & 0x7Fu);
    if (!(b & 0x80)) return true;
  }
  return false;
}

// Every event of a track lies inside it.
bool WellFormedTrack(const std::uint8_t* at, const std::uint8_t* end) {
  std::uint8_t status = 0;
  while (at < end) {
    std::uint32_t length;
    if (!ReadVarLen(end, &at, &length) || at >= end) return false;  // delta time
    if (*at & 0x80) status = *at++;
    if (status == 0xFF) {  // meta event: type, length, data
      if (at >= end) return false;
      ++at;
      if (!ReadVarLen(end, &at, &length) || length > static_cast<std::uint32_t>(end - at)) return false;
      at += length;
      status = 0;
    } else if (status == 0xF0 || status == 0xF7) {  // system exclusive: length, data
      if (!ReadVarLen(end, &at, &length) || length > static_cast<std::uint32_t>(end - at)) return false;
      at += length;
      status = 0;
    } else if (status >= 0x80 && status < 0xF0) {  // channel message, running status allowed
      int data = (status & 0xF0) == 0xC0 || (status & 0xF0) == 0xD0 ? 1 : 2;
      if (end - at < data) return false;
      for (int i = 0; i < data; ++i)
        if (*at++ & 0x80) return false;
    } else {
      return false;  // no status to run on, or a message a file cannot hold
    }
  }
  return true;
}

// A Standard MIDI File whose header and every track lie whole inside the file. The
// synthesizer's player, asked to loop a file it cannot read, would retry it for ever
// inside the mix, so a damaged file is refused here and its tune stays silent.
bool WellFormedMidi(const std::vector<std::uint8_t>& bytes) {
  const std::uint8_t* at = bytes.data();
  const std::uint8_t* end = at + bytes.size();
  if (bytes.size() < 14 || !std::equal(at, at + 4, "MThd")) return false;
  std::uint32_t headerLength = BigEndian(at + 4, 4);
  if (headerLength < 6 || headerLength > bytes.size() - 8) return false;
  std::uint32_t tracks = BigEndian(at + 10, 2);
  at += 8 + headerLength;
  std::uint32_t found = 0;
  while (found < tracks) {
    if (end - at < 8) return false;
    std::uint32_t length = BigEndian(at + 4, 4);
    bool track = std::equal(at, at + 4, "MTrk");
    at += 8;
    if (length > static_cast<std::uint32_t>(end - at)) return false;
    if (track) {
      if (!WellFormedTrack(at, at + length)) return false;
      ++found;
    }
    at += length;
  }
  return tracks > 0;
}

}  // namespace

int CreateMusicPerformance(MusicPerformance** performance) {
  if (!performance) return MUSICERR_INVALID_PARAM;
  *performance = new MusicPerformance;
  return MUSIC_OK;
}

int InitMusicAudio(MusicPerformance* performance, Window*, int channels) {
  if (!performance || channels < 1) return MUSICERR_INVALID_PARAM;
  if (performance->settings) return MUSICERR_GENERIC;
  // Warnings about odd MIDI data would only clutter standard error.
  fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
  fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
  fluid_set_log_function(FLUID_DBG, nullptr, nullptr);
  performance->settings = new_fluid_settings();
  if (!performance->settings) return MUSICERR_GENERIC;
  fluid_settings_setnum(performance->settings, "synth.sample-rate", AUDIO_OUTPUT_RATE);
  // The tunes then peak 10 to 13 dB under full scale, near -27 dB RMS: a bed under
  // the effects, which the mix adds over them, leaving room for both (the
  // synthesizer's own default is quieter still).
  fluid_settings_setnum(performance->settings, "synth.gain", 0.4);
  fluid_settings_setint(performance->settings, "synth.midi-channels", (channels + 15) / 16 * 16);
  // The player's clock is the rendered samples, so it advances only with the mix.
  fluid_settings_setstr(performance->settings, "player.timing-source", "sample");

  std::string soundFont = FindSoundFont();
  if (!soundFont.empty()) {
    performance->synth = new_fluid_synth(performance->settings);
    if (performance->synth && fluid_synth_sfload(performance->synth, soundFont.c_str(), 1) < 0) {
      delete_fluid_synth(performance->synth);
      performance->synth = nullptr;
    }
  }
  // Without an output the music is silent; that is not a failure.
  if (AcquireOutput()) {
    performance->attached = true;
    LockOutput();
    SetMusicSource(Render, performance);
    UnlockOutput();
  }
  return MUSIC_OK;
}

int StopMusic(MusicPerformance* performance) {
  if (!performance) return MUSICERR_INVALID_PARAM;
  LockOutput();
  Halt(performance);
  UnlockOutput();
  return MUSIC_OK;
}

int PlayMusicSegment(MusicPerformance* performance, MusicSegment* segment) {
  if (!performance || !segment) return MUSICERR_INVALID_PARAM;
  LockOutput();
  Halt(performance);
  performance->playing = segment;
  if (performance->synth) {
    performance->player = new_fluid_player(performance->synth);
    if (performance->player) {
      int loops = segment->repeats == MUSIC_REPEAT_INFINITE
                      ? -1
                      : static_cast<int>(std::min<std::uint32_t>(segment->repeats, 0x7FFFFFFE)) + 1;
      fluid_player_set_loop(performance->player, loops);
      if (fluid_player_add_mem(performance->player, segment->bytes.data(), segment->bytes.size()) !=
              FLUID_OK ||
          fluid_player_play(performance->player) != FLUID_OK) {
        delete_fluid_player(performance->player);
        performance->player = nullptr;
      }
    }
  }
  UnlockOutput();
  return MUSIC_OK;
}

int CloseDownMusicPerformance(MusicPerformance* performance) {
  if (!performance) return MUSICERR_INVALID_PARAM;
  LockOutput();
  Halt(performance);
  if (performance->attached) SetMusicSource(nullptr, nullptr);
  UnlockOutput();
  if (performance->attached) {
    ReleaseOutput();
    performance->attached = false;
  }
  if (performance->synth) {
    delete_fluid_synth(performance->synth);
    performance->synth = nullptr;
  }
  if (performance->settings) {
    delete_fluid_settings(performance->settings);
    performance->settings = nullptr;
  }
  return MUSIC_OK;
}

void ReleaseMusicPerformance(MusicPerformance* performance) {
  if (!performance) return;
  CloseDownMusicPerformance(performance);
  delete performance;
}

int CreateMusicLoader(MusicLoader** loader) {
  if (!loader) return MUSICERR_INVALID_PARAM;
  *loader = new MusicLoader;
  return MUSIC_OK;
}

int SetMusicSearchDirectory(MusicLoader* loader, const char* directory) {
  if (!loader || !directory) return MUSICERR_INVALID_PARAM;
  loader->directory = directory;
  return MUSIC_OK;
}

int LoadMusicSegment(MusicLoader* loader, const char* fileName, MusicSegment** segment) {
  if (!segment) return MUSICERR_INVALID_PARAM;
  *segment = nullptr;
  if (!loader || !fileName) return MUSICERR_INVALID_PARAM;
  std::filesystem::path path = loader->directory / fileName;
  std::vector<std::uint8_t> bytes;
  if (!ReadWholeFile(path.c_str(), &bytes)) return MUSICERR_NOT_FOUND;
  if (!WellFormedMidi(bytes)) return MUSICERR_BAD_FILE;
  *segment = new MusicSegment;
  (*segment)->bytes = std::move(bytes);
  return MUSIC_OK;
}

void ReleaseMusicLoader(MusicLoader* loader) { delete loader; }

int SetStandardMidiFile(MusicSegment* segment) {
  if (!segment) return MUSICERR_INVALID_PARAM;
  segment->standardMidi = true;
  return MUSIC_OK;
}

// The whole soundfont is loaded with the synthesizer, so there is nothing to send.
int DownloadMusicSegment(MusicSegment* segment, MusicPerformance* performance) {
  return segment && performance ? MUSIC_OK : MUSICERR_INVALID_PARAM;
}

int UnloadMusicSegment(MusicSegment* segment, MusicPerformance* performance) {
  if (!segment || !performance) return MUSICERR_INVALID_PARAM;
  if (performance->playing == segment) StopMusic(performance);
  return MUSIC_OK;
}

int SetMusicSegmentRepeats(MusicSegment* segment, std::uint32_t repeats) {
  if (!segment) return MUSICERR_INVALID_PARAM;
  segment->repeats = repeats;
  return MUSIC_OK;
}

void ReleaseMusicSegment(MusicSegment* segment) { delete segment; }

const MusicSegment* PlayingMusicSegment(const MusicPerformance* performance) {
  return performance ? performance->playing : nullptr;
}

bool MusicAudible(const MusicPerformance* performance) {
  return performance && performance->synth && performance->attached;
}

void SetSoundFontDirectory(const char* directory) {
  g_soundFontDirectory = directory ? directory : "/usr/share/sounds/sf2";
}

}  // namespace platform
