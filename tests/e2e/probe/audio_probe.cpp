// Tells what a run of the game played, from the stream that SDL's disk audio driver
// captured (32-bit float stereo at the output rate). It renders each tune's beginning
// and each sound effect through the game's own players and mixer, then looks for each
// one in the capture: a tune by its short-time spectra, an effect by its waveform.
//
//   audio_probe DATA_DIR CAPTURE CHECK...
//
// Checks, times in seconds of the capture:
//   tune NAME FROM TO      tune NAME (title, select, red, yellow, blue, green, pink)
//                          starts within [FROM, TO]
//   effect NAME FROM TO    effect NAME (hit_light, hit_heavy, ko, win, cursor_decide,
//                          ...) starts within [FROM, TO]
//   noeffect NAME FROM TO  effect NAME does not start within [FROM, TO]
//   notune NAME FROM TO    tune NAME does not start within [FROM, TO]
//   quiet FROM TO          nothing louder than a whisper within [FROM, TO]
// A time may also be NAME+SECONDS: that long after where an earlier check found NAME.
// Prints one line per check; exits 0 when all hold.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "audio/music_player.h"
#include "audio/sound_player.h"
#include "platform/audio.h"

namespace {

constexpr int RATE = platform::AUDIO_OUTPUT_RATE;
using Signal = std::vector<float>;  // mono

Signal Mix(int frames) {
  std::vector<float> stereo(static_cast<std::size_t>(frames) * 2);
  platform::MixAudioOutput(stereo.data(), frames);
  Signal mono(frames);
  for (int i = 0; i < frames; ++i) mono[i] = 0.5f * (stereo[2 * i] + stereo[2 * i + 1]);
  return mono;
}

void Fft(std::vector<std::complex<double>>& a, bool inverse) {
  const std::size_t n = a.size();
  for (std::size_t i = 1, j = 0; i < n; ++i) {
    std::size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  for (std::size_t len = 2; len <= n; len <<= 1) {
    double angle = 2 * M_PI / static_cast<double>(len) * (inverse ? 1 : -1);
    std::complex<double> step(std::cos(angle), std::sin(angle));
    for (std::size_t i = 0; i < n; i += len) {
      std::complex<double> w(1);
      for (std::size_t k = 0; k < len / 2; ++k) {
        std::complex<double> u = a[i + k], v = a[i + k + len / 2] * w;
        a[i + k] = u + v;
        a[i + k + len / 2] = u - v;
        w *= step;
      }
    }
  }
  if (inverse)
    for (auto& x : a) x /= static_cast<double>(n);
}

struct Found {
  double score = -1;
  double at = 0;  // seconds of the capture where the reference starts
};

// Short-time log-magnitude spectra: frames of 2048 samples every 1024, in 64 bands
// spaced evenly in pitch from about 40 Hz to 11 kHz. Small shifts of notes against
// each other (the synthesizer starts events on its own block grid) leave these alone,
// unlike the waveform.
constexpr int FRAME = 2048;
constexpr int HOP = 1024;
constexpr int BINS = 64;
using Spectra = std::vector<std::vector<float>>;

Spectra Analyse(const Signal& signal, long from, long to) {
  Spectra out;
  std::vector<std::complex<double>> a(FRAME);
  for (long start = std::max(0L, from); start + FRAME <= to &&
                                        start + FRAME <= static_cast<long>(signal.size());
       start += HOP) {
    for (int i = 0; i < FRAME; ++i) {
      double hann = 0.5 - 0.5 * std::cos(2 * M_PI * i / FRAME);
      a[i] = signal[start + i] * hann;
    }
    Fft(a, false);
    std::vector<float> row(BINS);
    for (int band = 0; band < BINS; ++band) {
      int lo = static_cast<int>(2 * std::pow(256.0, band / double(BINS)));
      int hi = std::max(lo + 1, static_cast<int>(2 * std::pow(256.0, (band + 1) / double(BINS))));
      double sum = 0;
      for (int k = lo; k < hi; ++k) sum += std::abs(a[k]);
      row[band] = static_cast<float>(std::log1p(100 * sum / (hi - lo)));
    }
    out.push_back(std::move(row));
  }
  return out;
}

// Where the reference's spectra best match the capture's, starting within [from, to]:
// the correlation of the two (each with its mean taken off) at the best frame.
Found SearchSpectra(const Signal& capture, const Signal& ref, double from, double to) {
  Found best;
  Spectra r = Analyse(ref, 0, static_cast<long>(ref.size()));
  long a = static_cast<long>(from * RATE);
  long b = static_cast<long>(to * RATE) + static_cast<long>(ref.size());
  Spectra c = Analyse(capture, a, b);
  if (r.empty() || c.size() < r.size()) return best;
  double rMean = 0;
  for (const auto& row : r)
    for (float v : row) rMean += v;
  rMean /= static_cast<double>(r.size() * BINS);
  double rNorm = 0;
  for (const auto& row : r)
    for (float v : row) rNorm += (v - rMean) * (v - rMean);
  for (std::size_t lag = 0; lag + r.size() <= c.size(); ++lag) {
    double cMean = 0;
    for (std::size_t i = 0; i < r.size(); ++i)
      for (float v : c[lag + i]) cMean += v;
    cMean /= static_cast<double>(r.size() * BINS);
    double dot = 0, cNorm = 0;
    for (std::size_t i = 0; i < r.size(); ++i) {
      for (int k = 0; k < BINS; ++k) {
        double cv = c[lag + i][k] - cMean;
        dot += (r[i][k] - rMean) * cv;
        cNorm += cv * cv;
      }
    }
    if (cNorm <= 0 || rNorm <= 0) continue;
    double score = dot / std::sqrt(rNorm * cNorm);
    if (score > best.score) {
      best = {score, static_cast<double>(a + static_cast<long>(lag) * HOP) / RATE};
    }
  }
  return best;
}

// Where a sound effect starts within [from, to]: an effect is a sample mixed in as it
// is, so at its place in the capture subtracting its rendering removes its own energy
// (score 1), whatever else plays. The place is where the two correlate best.
Found SearchWave(const Signal& capture, const Signal& ref, double from, double to) {
  Found best;
  long a = std::max(0L, static_cast<long>(from * RATE));
  long b = std::min(static_cast<long>(capture.size()) - static_cast<long>(ref.size()),
                    static_cast<long>(to * RATE));
  if (b < a || ref.empty()) return best;
  std::size_t span = static_cast<std::size_t>(b - a) + ref.size();
  std::size_t n = 1;
  while (n < span + ref.size()) n <<= 1;
  std::vector<std::complex<double>> x(n), r(n);
  for (std::size_t i = 0; i < span; ++i) x[i] = capture[a + i];
  for (std::size_t i = 0; i < ref.size(); ++i) r[i] = ref[i];
  Fft(x, false);
  Fft(r, false);
  for (std::size_t i = 0; i < n; ++i) x[i] *= std::conj(r[i]);
  Fft(x, true);
  double energy = 0;
  for (float v : ref) energy += static_cast<double>(v) * v;
  if (energy <= 0) return best;
  long bestLag = 0;
  for (long lag = 1; lag <= b - a; ++lag)
    if (x[lag].real() > x[bestLag].real()) bestLag = lag;
  return {2 * x[bestLag].real() / energy - 1, static_cast<double>(a + bestLag) / RATE};
}

const std::map<std::string, int> TUNES = {{"title", TUNE_TITLE}, {"select", TUNE_SELECT},
                                          {"red", TUNE_RED},     {"yellow", TUNE_YELLOW},
                                          {"blue", TUNE_BLUE},   {"green", TUNE_GREEN},
                                          {"pink", TUNE_PINK}};

const std::map<std::string, int> EFFECTS = {
    {"cursor_move", SOUND_CURSOR_MOVE}, {"cursor_decide", SOUND_CURSOR_DECIDE},
    {"hit_light", SOUND_HIT_LIGHT},     {"jab", SOUND_JAB},
    {"hit_heavy", SOUND_HIT_HEAVY},     {"straight", SOUND_STRAIGHT},
    {"win", SOUND_WIN},                 {"dizzy", SOUND_DIZZY},
    {"ko", SOUND_KO}};

int EffectId(const std::string& name) { return EFFECTS.count(name) ? EFFECTS.at(name) : -1; }

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s DATA_DIR CAPTURE CHECK...\n", argv[0]);
    return 2;
  }
  std::ifstream in(argv[2], std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
  std::size_t frames = bytes.size() / (2 * sizeof(float));
  Signal capture(frames);
  const float* stereo = reinterpret_cast<const float*>(bytes.data());
  for (std::size_t i = 0; i < frames; ++i) capture[i] = 0.5f * (stereo[2 * i] + stereo[2 * i + 1]);
  std::printf("capture: %.2f s\n", static_cast<double>(frames) / RATE);

  // The game's own players on a held output: each rendering starts from silence.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  if (chdir(argv[1]) != 0) return 2;
  platform::HoldAudioOutput(true);
  SoundPlayer sound;
  MusicPlayer music;
  if (!sound.Init(nullptr)) {
    std::fprintf(stderr, "no audio output\n");
    return 2;
  }
  music.Init(nullptr);
  constexpr double SKIP = 0.1;   // the rendering from here on is looked for
  constexpr double TUNE_PART = 2.0;

  std::map<std::string, double> foundAt;
  auto time = [&](const char* text) {
    std::string t = text;
    std::size_t plus = t.find('+');
    if (plus == std::string::npos || plus == 0) return std::atof(text);
    std::string name = t.substr(0, plus);
    if (!foundAt.count(name)) {
      std::fprintf(stderr, "%s was not found before\n", name.c_str());
      std::exit(2);
    }
    return foundAt[name] + std::atof(t.c_str() + plus + 1);
  };
  int failures = 0;
  for (int i = 3; i < argc;) {
    std::string kind = argv[i];
    bool named = kind != "quiet";
    if (i + (named ? 4 : 3) > argc) {
      std::fprintf(stderr, "check %s lacks its arguments\n", kind.c_str());
      return 2;
    }
    std::string name = named ? argv[i + 1] : "";
    double from = time(argv[i + (named ? 2 : 1)]);
    double to = time(argv[i + (named ? 3 : 2)]);
    i += named ? 4 : 3;
    bool ok = false;
    if (kind == "quiet") {
      double peak = 0;
      for (long k = static_cast<long>(from * RATE);
           k < static_cast<long>(to * RATE) && k < static_cast<long>(capture.size()); ++k) {
        peak = std::max(peak, static_cast<double>(std::fabs(capture[k])));
      }
      ok = peak < 0.01 && to * RATE <= capture.size();
      std::printf("quiet %.2f-%.2f: peak %.4f %s\n", from, to, peak, ok ? "ok" : "FAIL");
    } else {
      Signal ref;
      bool tune = kind == "tune" || kind == "notune";
      if (tune && TUNES.count(name)) {
        music.Play(TUNES.at(name));
        ref = Mix(static_cast<int>((SKIP + TUNE_PART) * RATE));
        music.Stop();
        Mix(RATE);  // lets the synthesizer fall silent before the next rendering
      } else if (!tune && EffectId(name) >= 0) {
        int id = EffectId(name);
        sound.Play(id);
        while (platform::SoundBufferPlaying(sound.buffers[id]) && ref.size() < 10u * RATE) {
          Signal part = Mix(RATE / 100);
          ref.insert(ref.end(), part.begin(), part.end());
        }
      } else {
        std::fprintf(stderr, "unknown check %s %s\n", kind.c_str(), name.c_str());
        return 2;
      }
      ref.erase(ref.begin(), ref.begin() + static_cast<long>(SKIP * RATE));
      Found f = tune ? SearchSpectra(capture, ref, from + SKIP, to + SKIP)
                     : SearchWave(capture, ref, from + SKIP, to + SKIP);
      // A tune's spectra match near 1 where it plays and far less elsewhere; an
      // effect's rendering explains about all of its energy where it sounds (more when
      // a like sound plays with it: a knockout is also a heavy hit).
      bool present = f.score > (tune ? 0.9 : 0.75);
      ok = kind == "noeffect" || kind == "notune" ? !present : present;
      if (present) foundAt[name] = f.at - SKIP;
      std::printf("%s %s %.2f-%.2f: best %.3f at %.2f %s\n", kind.c_str(), name.c_str(), from,
                  to, f.score, f.at - SKIP, ok ? "ok" : "FAIL");
    }
    if (!ok) ++failures;
  }
  music.Release();
  sound.Release(nullptr);
  return failures == 0 ? 0 : 1;
}
