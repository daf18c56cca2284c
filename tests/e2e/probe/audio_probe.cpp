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
//   level FROM TO          the mix has headroom within [FROM, TO]: under 0.01 % of its
//                          samples at full scale, where the mixer clamps, and yet an
//                          RMS level of at least 0.05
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
  std::vector<std::complex<double>> roots(n / 2);
  for (std::size_t k = 0; k < n / 2; ++k) {
    roots[k] = std::polar(1.0, 2 * M_PI * static_cast<double>(k) / static_cast<double>(n) *
                                   (inverse ? 1 : -1));
  }
  for (std::size_t len = 2; len <= n; len <<= 1) {
    const std::size_t half = len / 2, stride = n / len;
    for (std::size_t i = 0; i < n; i += len) {
      for (std::size_t k = 0; k < half; ++k) {
        // Plain numbers rather than complex temporaries: a sanitizing build keeps
        // those in memory, which makes a whole match's transform several times slower.
        const double wr = roots[k * stride].real(), wi = roots[k * stride].imag();
        const double ur = a[i + k].real(), ui = a[i + k].imag();
        const double xr = a[i + k + half].real(), xi = a[i + k + half].imag();
        const double vr = xr * wr - xi * wi, vi = xr * wi + xi * wr;
        a[i + k] = {ur + vr, ui + vi};
        a[i + k + half] = {ur - vr, ui - vi};
      }
    }
  }
  if (inverse)
    for (auto& x : a) x /= static_cast<double>(n);
}

struct Found {
  double score = -1;
  double at = 0;     // seconds of the capture where the reference starts
  double share = 0;  // effects: the part of what sounded there that the effect explains
  bool present = false;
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
// the correlation of the two (each with its mean taken off) at the best frame. An
// effect may sound over a tune's beginning (a hit as soon as a round starts): the
// fifth of the frames that match worst is left out.
constexpr double WORST_FRAMES_LEFT_OUT = 0.2;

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
  struct Frame {
    double dot = 0, rNorm = 0, cNorm = 0;
    double Match() const { return rNorm > 0 && cNorm > 0 ? dot / std::sqrt(rNorm * cNorm) : -1; }
  };
  const std::size_t keep = r.size() - static_cast<std::size_t>(WORST_FRAMES_LEFT_OUT * r.size());
  std::vector<Frame> frames(r.size());
  for (std::size_t lag = 0; lag + r.size() <= c.size(); ++lag) {
    double cMean = 0;
    for (std::size_t i = 0; i < r.size(); ++i)
      for (float v : c[lag + i]) cMean += v;
    cMean /= static_cast<double>(r.size() * BINS);
    for (std::size_t i = 0; i < r.size(); ++i) {
      Frame f;
      for (int k = 0; k < BINS; ++k) {
        double rv = r[i][k] - rMean;
        double cv = c[lag + i][k] - cMean;
        f.dot += rv * cv;
        f.rNorm += rv * rv;
        f.cNorm += cv * cv;
      }
      frames[i] = f;
    }
    std::nth_element(frames.begin(), frames.begin() + static_cast<long>(keep), frames.end(),
                     [](const Frame& p, const Frame& q) { return p.Match() > q.Match(); });
    Frame sum;
    for (std::size_t i = 0; i < keep; ++i) {
      sum.dot += frames[i].dot;
      sum.rNorm += frames[i].rNorm;
      sum.cNorm += frames[i].cNorm;
    }
    double score = sum.Match();
    if (score > best.score) {
      best.score = score;
      best.at = static_cast<double>(a + static_cast<long>(lag) * HOP) / RATE;
    }
  }
  return best;
}

// For each lag from 0 to `lags`: the sums over i of x1[lag + i] * r1[i] and of
// x2[lag + i] * r2[i]. Every signal is real, so one complex transform carries two: the
// first of each pair as the real part, the second as the imaginary part.
void CorrelateTwo(const std::vector<double>& x1, const std::vector<double>& r1,
                  const std::vector<double>& x2, const std::vector<double>& r2, long lags,
                  std::vector<double>* out1, std::vector<double>* out2) {
  std::size_t n = 1;
  while (n < std::max(x1.size(), x2.size()) + std::max(r1.size(), r2.size())) n <<= 1;
  std::vector<std::complex<double>> x(n), r(n), c(n);
  for (std::size_t i = 0; i < x1.size(); ++i) x[i].real(x1[i]);
  for (std::size_t i = 0; i < x2.size(); ++i) x[i].imag(x2[i]);
  for (std::size_t i = 0; i < r1.size(); ++i) r[i].real(r1[i]);
  for (std::size_t i = 0; i < r2.size(); ++i) r[i].imag(r2[i]);
  Fft(x, false);
  Fft(r, false);
  const std::complex<double> i1(0, 1);
  for (std::size_t k = 0; k < n; ++k) {
    // The transforms of the real and the imaginary parts, from the symmetry of a real
    // signal's transform.
    std::complex<double> xm = std::conj(x[(n - k) % n]), rm = std::conj(r[(n - k) % n]);
    std::complex<double> fx1 = 0.5 * (x[k] + xm), fx2 = -0.5 * i1 * (x[k] - xm);
    std::complex<double> fr1 = 0.5 * (r[k] + rm), fr2 = -0.5 * i1 * (r[k] - rm);
    c[k] = fx1 * std::conj(fr1) + i1 * fx2 * std::conj(fr2);
  }
  Fft(c, true);
  out1->resize(static_cast<std::size_t>(lags) + 1);
  out2->resize(static_cast<std::size_t>(lags) + 1);
  for (long lag = 0; lag <= lags; ++lag) {
    (*out1)[lag] = c[lag].real();
    (*out2)[lag] = c[lag].imag();
  }
}

// Where a sound effect starts within [from, to]. An effect is its sample mixed in as it
// is, from its first sample, so where it sounds, the capture holds the rendering at
// gain 1 plus whatever else plays; taking the rendering away there removes just its
// own energy. The score is twice that gain less one: about 1 where the effect sounds.
//
// Where loud sounds together went past full scale, the mix clamped them and the
// capture no longer holds their sum. Those samples are left out, and so are those near
// them: a sample beside a clamped one often stayed inside full scale only because the
// effect and the rest had opposite signs there, and keeping it would pull the gain
// down. A place counts only where a tenth of the rendering's energy is left.
//
// Over the whole rendering, a loud sound beside the effect (a falling item's whistle
// over a knockout) moves the gain by chance, either way. So the gain is taken part by
// part, each 10 ms part that is wholly kept having its own, and the median of those,
// weighted by each part's energy, is the place's gain: the effect's own parts agree
// on 1 even where some are drowned. That is worked out at the places where the gain of
// the whole rendering peaks near 1; of the places that score about 1, the one where
// taking the effect away leaves the least of what sounded there is where it starts.
constexpr double EFFECT_TOLERANCE = 0.25;
constexpr double CANDIDATE_TOLERANCE = 0.75;
constexpr long CLAMP_REACH = RATE / 100;
constexpr long PART = RATE / 100;
constexpr double LEAST_KEPT = 0.1;

// The median gain of the rendering's wholly kept parts at `lag`, weighted by energy;
// false when those parts hold less than LEAST_KEPT of the rendering's energy.
bool PartGain(const std::vector<double>& signal, const std::vector<double>& kept,
              const std::vector<double>& r, long lag, double total, double* gain) {
  const long length = static_cast<long>(r.size());
  std::vector<std::pair<double, double>> parts;  // gain and energy
  double weight = 0;
  for (long p = 0; p < length; p += PART) {
    double dot = 0, energy = 0;
    bool whole = true;
    for (long i = p; i < std::min(length, p + PART) && whole; ++i) {
      whole = kept[lag + i] > 0;
      dot += signal[lag + i] * r[i];
      energy += r[i] * r[i];
    }
    if (!whole || energy <= 0) continue;
    parts.push_back({dot / energy, energy});
    weight += energy;
  }
  if (weight < LEAST_KEPT * total) return false;
  std::sort(parts.begin(), parts.end());
  double below = 0;
  for (const auto& [g, energy] : parts) {
    below += energy;
    if (below >= weight / 2) {
      *gain = g;
      break;
    }
  }
  return true;
}

Found SearchWave(const Signal& capture, const std::vector<bool>& clamped, const Signal& ref,
                 double from, double to) {
  Found best;
  long a = std::max(0L, static_cast<long>(from * RATE));
  long b = std::min(static_cast<long>(capture.size()) - static_cast<long>(ref.size()),
                    static_cast<long>(to * RATE));
  if (b < a || ref.empty()) return best;
  const long span = b - a + static_cast<long>(ref.size());
  std::vector<long> clampedBefore(span + 1, 0);
  for (long i = 0; i < span; ++i) clampedBefore[i + 1] = clampedBefore[i] + clamped[a + i];
  std::vector<double> kept(span), signal(span);
  std::vector<double> sums(span + 1, 0.0);  // running sums of the kept capture's energy
  for (long i = 0; i < span; ++i) {
    long lo = std::max(0L, i - CLAMP_REACH), hi = std::min(span, i + CLAMP_REACH + 1);
    kept[i] = clampedBefore[hi] == clampedBefore[lo] ? 1.0 : 0.0;
    signal[i] = kept[i] * capture[a + i];
    sums[i + 1] = sums[i] + signal[i] * signal[i];
  }
  std::vector<double> r(ref.begin(), ref.end()), rr(ref.size());
  double total = 0;
  for (std::size_t i = 0; i < r.size(); ++i) total += rr[i] = r[i] * r[i];
  if (total <= 0) return best;
  std::vector<double> dots, energies;  // energies: the rendering's, where kept
  CorrelateTwo(signal, r, kept, rr, b - a, &dots, &energies);
  const long length = static_cast<long>(ref.size());
  Found whole;  // told when no place was looked at part by part: the nearest score of all
  bool looked = false;
  for (long lag = 0; lag <= b - a; ++lag) {
    if (energies[lag] < LEAST_KEPT * total) continue;
    double around = sums[lag + length] - sums[lag];
    double share = around > 0 ? (2 * dots[lag] - energies[lag]) / around : 0;
    double at = static_cast<double>(a + lag) / RATE;
    double wholeScore = 2 * dots[lag] / energies[lag] - 1;
    if (std::fabs(wholeScore - 1) < std::fabs(whole.score - 1)) whole = {wholeScore, at, share};
    bool peak = (lag == 0 || dots[lag] >= dots[lag - 1]) &&
                (lag == b - a || dots[lag] >= dots[lag + 1]);
    if (!peak || std::fabs(wholeScore - 1) > CANDIDATE_TOLERANCE) continue;
    double gain = 0;
    if (!PartGain(signal, kept, r, lag, total, &gain)) continue;
    looked = true;
    double score = 2 * gain - 1;
    if (std::fabs(score - 1) <= EFFECT_TOLERANCE) {
      if (!best.present || share > best.share) best = {score, at, share, true};
    } else if (!best.present && std::fabs(score - 1) < std::fabs(best.score - 1)) {
      best = {score, at, share, false};  // without a place about 1: the nearest
    }
  }
  return looked ? best : whole;
}

// Where the sum of the sounds went past full scale, the mixer clamped it: those samples
// are what clipped. Both channels' samples count.
constexpr double MOST_AT_FULL_SCALE = 0.0001;
constexpr double LEAST_RMS = 0.05;

struct Level {
  std::size_t samples = 0;
  std::size_t atFullScale = 0;
  double peak = 0;
  double rms = 0;
};

Level Measure(const float* stereo, std::size_t frames, double from, double to) {
  Level level;
  std::size_t a = std::min(frames, static_cast<std::size_t>(std::max(0.0, from) * RATE));
  std::size_t b = std::min(frames, static_cast<std::size_t>(std::max(0.0, to) * RATE));
  double sum = 0;
  for (std::size_t i = 2 * a; i < 2 * b; ++i) {
    double v = std::fabs(stereo[i]);
    level.atFullScale += v >= 1.0;
    level.peak = std::max(level.peak, v);
    sum += v * v;
  }
  level.samples = 2 * (b - a);
  if (level.samples > 0) level.rms = std::sqrt(sum / static_cast<double>(level.samples));
  return level;
}

const std::map<std::string, int> TUNES = {{"title", TUNE_TITLE}, {"select", TUNE_SELECT},
                                          {"red", TUNE_RED},     {"yellow", TUNE_YELLOW},
                                          {"blue", TUNE_BLUE},   {"green", TUNE_GREEN},
                                          {"pink", TUNE_PINK}};

const std::map<std::string, int> EFFECTS = {
    {"cursor_move", SOUND_CURSOR_MOVE}, {"cursor_decide", SOUND_CURSOR_DECIDE},
    {"hit_light", SOUND_HIT_LIGHT},     {"jab", SOUND_JAB},
    {"hit_heavy", SOUND_HIT_HEAVY},     {"straight", SOUND_STRAIGHT},
    {"meat", SOUND_MEAT},               {"flower", SOUND_FLOWER},
    {"rocket", SOUND_ROCKET},           {"super", SOUND_SUPER},
    {"car", SOUND_CAR},                 {"win", SOUND_WIN},
    {"dizzy", SOUND_DIZZY},             {"ko", SOUND_KO},
    {"fall_pot", SOUND_FALL_POT},       {"fall_meat", SOUND_FALL_MEAT}};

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
  std::vector<bool> clamped(frames);
  const float* stereo = reinterpret_cast<const float*>(bytes.data());
  for (std::size_t i = 0; i < frames; ++i) {
    capture[i] = 0.5f * (stereo[2 * i] + stereo[2 * i + 1]);
    clamped[i] = std::fabs(stereo[2 * i]) >= 1.0f || std::fabs(stereo[2 * i + 1]) >= 1.0f;
  }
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
  constexpr double SKIP = 0.1;   // a tune's rendering from here on is looked for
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
    bool named = kind != "quiet" && kind != "level";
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
    } else if (kind == "level") {
      Level level = Measure(stereo, frames, from, to);
      double share = level.samples > 0 ? static_cast<double>(level.atFullScale) /
                                             static_cast<double>(level.samples)
                                       : 0;
      ok = to * RATE <= capture.size() && share < MOST_AT_FULL_SCALE && level.rms >= LEAST_RMS;
      std::printf("level %.2f-%.2f: %zu of %zu samples (%.4f %%) at full scale, peak %.3f, "
                  "RMS %.3f %s\n",
                  from, to, level.atFullScale, level.samples, 100 * share, level.peak, level.rms,
                  ok ? "ok" : "FAIL");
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
      // A tune's spectra match near 1 where it plays and far less elsewhere; it is
      // looked for from a little after its start. An effect is looked for whole: its
      // loud start is what tells it from other sounds.
      double skip = tune ? SKIP : 0;
      ref.erase(ref.begin(), ref.begin() + static_cast<long>(skip * RATE));
      Found f = tune ? SearchSpectra(capture, ref, from + skip, to + skip)
                     : SearchWave(capture, clamped, ref, from + skip, to + skip);
      bool present = tune ? f.score > 0.9 : f.present;
      ok = kind == "noeffect" || kind == "notune" ? !present : present;
      if (present) foundAt[name] = f.at - skip;
      std::printf("%s %s %.2f-%.2f: %s %.3f at %.2f", kind.c_str(), name.c_str(), from, to,
                  present ? "found" : "best", f.score, f.at - skip);
      if (!tune) std::printf(" (share %.2f)", f.share);
      std::printf(" %s\n", ok ? "ok" : "FAIL");
    }
    if (!ok) ++failures;
  }
  music.Release();
  sound.Release(nullptr);
  return failures == 0 ? 0 : 1;
}
