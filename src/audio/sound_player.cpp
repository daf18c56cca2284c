/*
 * Keeps one sound buffer per effect slot, all made on one sound device. Init clears the slots,
 * opens the device and sets its cooperative level, then LoadAll reads each file of SOUND_FILES
 * through ReadWave into a buffer sized to its samples. Play, PlayLoop and Stop find their buffer
 * through Slot, which gives null for an out-of-range index or an unloaded slot, and null is then
 * ignored.
 */
#include "audio/sound_player.h"

#include <cstring>

#include "audio/wave_file.h"
#include "platform/riff_reader.h"

// Slots 14 and 15 read the same file into two buffers, so that a falling pot and a
// falling meat start and stop apart.
const char* const SOUND_FILES[SOUND_COUNT] = {
    "cursorlsel.wav", "coursolen.wav", "jabh.wav", "jab.wav",     "sth.wav", "st.wav",
    "meat.wav",       "flower.wav",    "rocket.wav", "hatudou.wav", "pat.wav", "kati.wav",
    "piyo.wav",       "end.wav",       "rakka.wav", "rakka.wav",
};

namespace {

// A slot that was never loaded holds no buffer: calls on it do nothing.
platform::SoundBuffer* Slot(SoundPlayer* player, int index) {
  if (index < 0 || index >= SOUND_COUNT) return nullptr;
  return player->buffers[index];
}

// Stop, rewind, play: an effect that is still sounding starts over.
void Restart(platform::SoundBuffer* buffer, unsigned flags) {
  if (!buffer) return;
  platform::StopSoundBuffer(buffer);
  // Rewinding after the stop makes the play begin at byte 0 rather than where the effect was
  // halted.
  platform::SetSoundBufferPosition(buffer, 0);
  platform::PlaySoundBuffer(buffer, 0, 0, flags);
}

}  // namespace

bool SoundPlayer::Init(platform::Window* window) {
  // Slots are cleared first, so a failed device start leaves only null buffers for Slot and
  // Release.
  for (platform::SoundBuffer*& buffer : buffers) buffer = nullptr;
  if (platform::CreateSoundDevice(nullptr, &directSound) != platform::SOUND_OK) return false;
  if (platform::SetCooperativeLevel(directSound, window, platform::SOUND_LEVEL_NORMAL) !=
      platform::SOUND_OK) {
    return false;
  }
  LoadAll();
  return true;
}

void SoundPlayer::LoadAll() {
  for (int i = 0; i < SOUND_COUNT; ++i) LoadWave(i, SOUND_FILES[i]);
}

bool SoundPlayer::LoadWave(int index, const char* fileName) {
  if (index < 0 || index >= SOUND_COUNT) return false;
  platform::RiffReader file;
  if (!file.OpenFile(fileName)) {
    // No caption of its own: the box carries the system's default one.
    platform::MessageBox(nullptr, "ファイルオープンに失敗しました", nullptr, platform::MESSAGEBOX_PLAIN);
    return false;
  }
  WaveData wave;
  bool read = ReadWave(file, &wave);
  file.Close();
  if (!read) return false;

  platform::PcmFormat format;
  // The tag is set to PCM outright; the channel, rate and block fields come from the file.
  format.formatTag = WAVE_FORMAT_PCM;
  format.channels = wave.format.channels;
  format.samplesPerSec = wave.format.samplesPerSec;
  format.avgBytesPerSec = wave.format.avgBytesPerSec;
  format.blockAlign = wave.format.blockAlign;
  format.bitsPerSample = wave.format.bitsPerSample;

  platform::SoundBufferDesc desc;
  desc.size = sizeof desc;
  desc.flags = platform::SOUNDBUF_CTRL_FREQUENCY | platform::SOUNDBUF_CTRL_PAN |
               platform::SOUNDBUF_CTRL_VOLUME;
  // The buffer is exactly as long as the sample data: one second of 22050 Hz 16-bit mono, 44100
  // bytes, gives a 44100-byte buffer.
  desc.bufferBytes = static_cast<std::uint32_t>(wave.samples.size());
  desc.reserved = 0;
  desc.format = &format;
  desc.algorithm3d = nullptr;
  // A slot loaded twice gives its old buffer back first.
  if (buffers[index]) {
    platform::ReleaseSoundBuffer(buffers[index]);
    buffers[index] = nullptr;
  }
  // The slot is set to null on failure, so it reads as unloaded whatever the call left there.
  if (platform::CreateSoundBuffer(directSound, &desc, &buffers[index]) != platform::SOUND_OK) {
    buffers[index] = nullptr;
    return false;
  }

  void* part1 = nullptr;
  void* part2 = nullptr;
  std::uint32_t bytes1 = 0;
  std::uint32_t bytes2 = 0;
  int locked = platform::LockSoundBuffer(buffers[index], 0, desc.bufferBytes, &part1, &bytes1,
                                         &part2, &bytes2, 0);
  // A lost buffer is restored once and locked again; a second failure is caught by the check
  // below.
  if (locked == platform::SOUNDERR_BUFFER_LOST) {
    platform::RestoreSoundBuffer(buffers[index]);
    locked = platform::LockSoundBuffer(buffers[index], 0, desc.bufferBytes, &part1, &bytes1,
                                       &part2, &bytes2, 0);
  }
  // Nothing is copied through a failed lock; a slot without its sample stays empty.
  if (locked != platform::SOUND_OK) {
    platform::ReleaseSoundBuffer(buffers[index]);
    buffers[index] = nullptr;
    return false;
  }
  const std::size_t total = wave.samples.size();
  // The lock may return the region in two parts. The copy fills part1 first, then puts the rest in
  // part2, each clipped to the smaller of its size and the bytes left: for 1000 sample bytes with
  // bytes1 600 and bytes2 400, 600 go to part1 and 400 to part2.
  std::size_t first = bytes1 < total ? bytes1 : total;
  std::memcpy(part1, wave.samples.data(), first);
  if (part2 && first < total) {
    std::size_t second = bytes2 < total - first ? bytes2 : total - first;
    std::memcpy(part2, wave.samples.data() + first, second);
  }
  platform::UnlockSoundBuffer(buffers[index], part1, bytes1, part2, bytes2);
  return true;
}

void SoundPlayer::Play(int index) { Restart(Slot(this, index), 0); }

void SoundPlayer::PlayLoop(int index) { Restart(Slot(this, index), platform::SOUND_PLAY_LOOPING); }

void SoundPlayer::Stop(int index) {
  platform::SoundBuffer* buffer = Slot(this, index);
  if (buffer) platform::StopSoundBuffer(buffer);
}

void SoundPlayer::StopAll() {
  for (int i = 0; i < SOUND_COUNT; ++i) Stop(i);
}

void SoundPlayer::Release(platform::Window*) {
  for (platform::SoundBuffer*& buffer : buffers) {
    if (buffer) {
      platform::ReleaseSoundBuffer(buffer);
      buffer = nullptr;
    }
  }
  if (directSound) {
    platform::ReleaseSoundDevice(directSound);
    directSound = nullptr;
  }
}
