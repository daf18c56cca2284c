// Tunes: short Standard MIDI Files (format 0, General MIDI) that loop cleanly: every
// note ends by the last bar line, where the track ends.
#include <algorithm>
#include <cstdio>

#include "assetgen.h"

namespace assetgen {
namespace {

// An eighth note is kTicks / 2 = 240 ticks and a bar is 1920. The header's division field is also
// written from kTicks, so changing it keeps the tempo but rescales every length and time in the
// file.
constexpr int kTicks = 480;  // per quarter note
constexpr int kBar = kTicks * 4;

// One message at an absolute tick. Bytes sorts events by tick and then by order, so when a key
// ends exactly where the same key starts again, its off is sent before the new on and the new note
// is not cut short.
struct Event {
  std::uint32_t tick;
  int order;  // at one tick: controls first, then note-offs, then note-ons
  std::vector<std::uint8_t> bytes;
};

// Notes and settings can be added in any order with absolute ticks. Nothing is laid out until
// Bytes sorts the list and turns the ticks into delta times.
class Track {
 public:
  void Raw(std::uint32_t tick, int order, std::vector<std::uint8_t> bytes) {
    events_.push_back({tick, order, std::move(bytes)});
  }
  void Program(int channel, int program) {
    // Program changes and controls go at tick 0 with order 0, so they sort ahead of any note that
    // starts on the first tick.
    Raw(0, 0, {static_cast<std::uint8_t>(0xC0 | channel), static_cast<std::uint8_t>(program)});
  }
  void Control(int channel, int control, int value) {
    Raw(0, 0,
        {static_cast<std::uint8_t>(0xB0 | channel), static_cast<std::uint8_t>(control),
         static_cast<std::uint8_t>(value)});
  }
  void Note(int channel, std::uint32_t start, std::uint32_t length, int key, int velocity) {
    // A zero-length note would put its off (order 1) ahead of its on (order 2) at the same tick,
    // which would leave it sounding, so such notes are dropped along with keys outside 0..127.
    if (key < 0 || key > 127 || length == 0) return;
    const auto ch = static_cast<std::uint8_t>(channel);
    Raw(start, 2,
        {static_cast<std::uint8_t>(0x90 | ch), static_cast<std::uint8_t>(key),
         static_cast<std::uint8_t>(velocity)});
    Raw(start + length, 1,
        {static_cast<std::uint8_t>(0x80 | ch), static_cast<std::uint8_t>(key), 0});
  }

  // endTick must be at or past every event's tick, or the final unsigned delta wraps. Compose's
  // last note, the held tonic, ends at 4 * 240 + 920 = 1880 ticks into the last bar, before the
  // bar line at 1920.
  std::vector<std::uint8_t> Bytes(std::uint32_t endTick) {
    // The stable sort keeps equal keys in insertion order, so the tempo event stays ahead of the
    // time signature and the programs stay in the order Compose gave them.
    std::stable_sort(events_.begin(), events_.end(), [](const Event& a, const Event& b) {
      return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
    });
    std::vector<std::uint8_t> out;
    std::uint32_t now = 0;
    for (const Event& e : events_) {
      Delta(out, e.tick - now);
      now = e.tick;
      out.insert(out.end(), e.bytes.begin(), e.bytes.end());
    }
    Delta(out, endTick - now);
    // End of track sits at endTick itself, so the loop is exactly the full length even when the
    // last note ends earlier.
    out.insert(out.end(), {0xFF, 0x2F, 0x00});
    return out;
  }

 private:
  // Variable-length quantity: 7 bits per byte, most significant first, with the high bit set on
  // all but the last byte. For example, 240 is stored as 0x70 and then 0x81, and is emitted as
  // 0x81 0x70. Five bytes are enough for any 32-bit value.
  static void Delta(std::vector<std::uint8_t>& out, std::uint32_t value) {
    std::uint8_t buffer[5];
    int n = 0;
    buffer[n++] = value & 0x7F;
    while (value >>= 7) buffer[n++] = static_cast<std::uint8_t>(0x80 | (value & 0x7F));
    while (n > 0) out.push_back(buffer[--n]);
  }
  std::vector<Event> events_;
};

struct Tune {
  const char* file;
  int bpm;
  int root;  // MIDI key of the tonic in the bass octave
  bool minor;
  // The chords are indexed by bar, so every phrase runs through the same four.
  int chords[4];  // scale degrees (0-based) of the four chords of a phrase
  int melodyProgram, bassProgram, padProgram;
  int drumStyle;  // 0 steady rock, 1 light, 2 driving
  std::uint32_t seed;
};

const int kMajor[] = {0, 2, 4, 5, 7, 9, 11};
const int kMinor[] = {0, 2, 3, 5, 7, 8, 10};

// For negative degrees the octave rounds down. For degree -1, oct = -7 / 7 = -1 and idx = 6, which
// in major gives root + 11 one octave lower: the step just under the tonic.
int ScaleKey(const Tune& t, int degree, int octave) {
  const int* scale = t.minor ? kMinor : kMajor;
  int oct = degree >= 0 ? degree / 7 : (degree - 6) / 7;
  int idx = degree - oct * 7;
  return t.root + 12 * (octave + oct) + scale[idx];
}

std::vector<std::uint8_t> Compose(const Tune& t) {
  Track track;
  // tempo and time signature
  const std::uint32_t micro = 60000000u / static_cast<std::uint32_t>(t.bpm);
  // Set tempo: microseconds per quarter note in three big-endian bytes. At 132 bpm, 60000000 / 132
  // = 454545.
  track.Raw(0, 0,
            {0xFF, 0x51, 0x03, static_cast<std::uint8_t>(micro >> 16),
             static_cast<std::uint8_t>(micro >> 8), static_cast<std::uint8_t>(micro)});
  // 4/4 time (the denominator is a power of two, 2 means a quarter), with 24 clocks per click and
  // 8 thirty-seconds per quarter.
  track.Raw(0, 0, {0xFF, 0x58, 0x04, 4, 2, 24, 8});
  track.Program(0, t.melodyProgram);
  track.Program(1, t.bassProgram);
  track.Program(2, t.padProgram);
  // Controller 7 is channel volume and 10 is pan (64 is centre). Channel 9 is the General MIDI
  // drum channel.
  track.Control(0, 7, 100);
  track.Control(1, 7, 105);
  track.Control(2, 7, 70);
  track.Control(9, 7, 90);
  track.Control(0, 10, 64);
  track.Control(2, 10, 40);

  Noise noise(t.seed);
  constexpr int kPhrases = 4;
  // a two-bar motif per phrase pair, varied on repeat, so the tune has a shape
  std::vector<int> motif[2];
  for (auto& m : motif) {
    // Each motif entry is 0..4. On beats, pick % 3 chooses root, third or fifth, and 3 also holds
    // the note. On off-beats, 4 makes a rest.
    for (int i = 0; i < 8; ++i) m.push_back(static_cast<int>(noise.Next() % 5));
  }
  int lastDegree = 0;
  for (int phrase = 0; phrase < kPhrases; ++phrase) {
    for (int bar = 0; bar < 4; ++bar) {
      // Bars count across phrases. Phrase 2, bar 1 is bar 9 and starts at 9 * 1920 = 17280.
      const std::uint32_t barStart = static_cast<std::uint32_t>((phrase * 4 + bar) * kBar);
      const int chord = t.chords[bar];
      // pad: the chord, held for the bar
      for (int k = 0; k < 3; ++k) {
        // The degrees chord, chord + 2 and chord + 4 stack a triad. Ending 10 ticks early leaves a
        // gap before the next bar's chord.
        track.Note(2, barStart, kBar - 10, ScaleKey(t, chord + 2 * k, 4), 62);
      }
      // bass: root on the beats, fifth on the off-beats in the driving style
      for (int beat = 0; beat < 4; ++beat) {
        // In the driving style, beats 2 and 4 take the fifth. Unless the style is light, each beat
        // also has an off-beat root one octave up.
        const int degree = (t.drumStyle == 2 && beat % 2 == 1) ? chord + 4 : chord;
        track.Note(1, barStart + beat * kTicks, kTicks - 40, ScaleKey(t, degree, 0), 96);
        if (t.drumStyle != 1) {
          track.Note(1, barStart + beat * kTicks + kTicks / 2, kTicks / 2 - 30,
                     ScaleKey(t, chord, 1), 80);
        }
      }
      // melody: chord tones on the beats, near the last note, and steps between them
      // on the off-beats; a motif decides the shape so repeats are recognisable
      const std::vector<int>& m = motif[(phrase == 2) ? 1 : 0];
      const bool lastBar = (phrase == kPhrases - 1 && bar == 3);
      for (int step = 0; step < 8; ++step) {
        const std::uint32_t at = barStart + static_cast<std::uint32_t>(step) * (kTicks / 2);
        if (lastBar && step >= 4) {
          // land on the tonic and rest so the loop starts fresh
          if (step == 4) track.Note(0, at, kTicks * 2 - 40, ScaleKey(t, 0, 2), 100);
          continue;
        }
        // The read position shifts by three per bar. In bar 1, step 0 reads m[3].
        const int pick = m[(step + bar * 3) % m.size()];
        int degree;
        if (step % 2 == 0) {
          // The while loops fold the chord tone to within 4 degrees of the last note. With chord
          // 5, pick 2 and last 0, 9 becomes 2.
          degree = chord + (pick % 3) * 2;
          while (degree - lastDegree > 4) degree -= 7;
          while (lastDegree - degree > 4) degree += 7;
        } else {
          if (pick == 4) continue;  // a rest now and then
          degree = lastDegree + ((pick + phrase) % 2 ? 1 : -1);
        }
        // Degrees are kept in -2..9, which keeps the melody within about an octave and a half.
        if (degree < -2) degree += 7;
        if (degree > 9) degree -= 7;
        lastDegree = degree;
        const bool held = step % 2 == 0 && pick == 3 && step < 6;
        const std::uint32_t len = held ? kTicks - 30 : kTicks / 2 - 30;
        track.Note(0, at, len, ScaleKey(t, degree, 2), step % 2 ? 84 : 104);
        // A held note lasts a quarter, so the next off-beat step is skipped instead of overlapping
        // it.
        if (held) ++step;
      }
      // drums (channel 10): kick, snare, hats
      for (int eighth = 0; eighth < 8; ++eighth) {
        const std::uint32_t at = barStart + static_cast<std::uint32_t>(eighth) * (kTicks / 2);
        // General MIDI drum keys: 42 closed hi-hat, 36 bass drum, 38 snare, 37 side stick, 49
        // crash.
        track.Note(9, at, 60, 42, eighth % 2 ? 60 : 80);
        if (eighth == 0 || eighth == 4 || (t.drumStyle == 2 && eighth == 5)) {
          track.Note(9, at, 60, 36, 110);
        }
        if ((eighth == 2 || eighth == 6) && t.drumStyle != 1) track.Note(9, at, 60, 38, 100);
        if (t.drumStyle == 1 && eighth == 6) track.Note(9, at, 60, 37, 90);
      }
      if (bar == 0 && phrase == 0) track.Note(9, barStart, 200, 49, 100);
    }
  }
  // 4 phrases of 4 bars make 16 * 1920 = 30720 ticks.
  const std::uint32_t end = static_cast<std::uint32_t>(kPhrases * 4 * kBar);
  std::vector<std::uint8_t> data = track.Bytes(end);

  // Header chunk: length 6, format 0, one track, division kTicks, then the track chunk tag.
  std::vector<std::uint8_t> file = {'M',
                                    'T',
                                    'h',
                                    'd',
                                    0,
                                    0,
                                    0,
                                    6,
                                    0,
                                    0,
                                    0,
                                    1,
                                    static_cast<std::uint8_t>(kTicks >> 8),
                                    static_cast<std::uint8_t>(kTicks & 0xFF),
                                    'M',
                                    'T',
                                    'r',
                                    'k'};
  const auto size = static_cast<std::uint32_t>(data.size());
  // The track chunk length is written as four big-endian bytes.
  for (int shift = 24; shift >= 0; shift -= 8)
    file.push_back(static_cast<std::uint8_t>(size >> shift));
  file.insert(file.end(), data.begin(), data.end());
  return file;
}

const Tune kTunes[] = {
    // file, bpm, root, minor, chords, melody, bass, pad, drums, seed
    {"title.mid", 132, 36, false, {0, 4, 5, 3}, 61, 33, 48, 0, 101},
    {"charasel.mid", 120, 41, false, {1, 4, 0, 5}, 80, 38, 4, 1, 102},
    {"red.mid", 150, 45, true, {0, 5, 6, 0}, 29, 34, 61, 2, 103},
    {"yellow.mid", 144, 38, false, {0, 3, 4, 3}, 65, 33, 16, 2, 104},
    {"blue.mid", 128, 38, true, {0, 3, 6, 2}, 73, 32, 48, 0, 105},
    {"green.mid", 136, 43, false, {0, 6, 3, 0}, 25, 33, 21, 0, 106},
    {"pink.mid", 126, 46, false, {0, 5, 1, 4}, 11, 38, 88, 1, 107},
};

}  // namespace

void AddMusicJobs(std::vector<Job>& jobs) {
  for (const Tune& tune : kTunes) {
    const Tune* t = &tune;
    // The lambda captures a pointer into the static kTunes array, and the tune is composed only
    // when the job runs.
    jobs.push_back({t->file, [t](const std::string& path) {
                      const std::vector<std::uint8_t> bytes = Compose(*t);
                      FILE* f = std::fopen(path.c_str(), "wb");
                      if (!f) return false;
                      const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
                      // Both the full write and the close must succeed, so an error that only
                      // shows when the file is closed still fails the job.
                      return std::fclose(f) == 0 && ok;
                    }});
  }
}

}  // namespace assetgen
