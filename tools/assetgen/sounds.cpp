// Sound effects: short synthesised sounds, 16-bit mono PCM WAVE.
#include <sndfile.h>

#include <algorithm>
#include <cmath>

#include "assetgen.h"

namespace assetgen {
namespace {

constexpr int kRate = 22050;

using Samples = std::vector<double>;

Samples Silence(double seconds) { return Samples(static_cast<size_t>(seconds * kRate), 0.0); }

double Env(double t, double attack, double decay) {
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / decay);
}

// A tone whose frequency glides from f0 to f1, added into `out` from `start`.
void Tone(Samples& out, double start, double length, double f0, double f1, double gain,
          double attack, double decay, int shape = 0) {
  double phase = 0;
  const size_t first = static_cast<size_t>(start * kRate);
  const size_t count = static_cast<size_t>(length * kRate);
  for (size_t i = 0; i < count && first + i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double f = f0 + (f1 - f0) * (t / length);
    phase += 2 * M_PI * f / kRate;
    double v = std::sin(phase);
    if (shape == 1) v = v >= 0 ? 0.6 : -0.6;                             // square
    if (shape == 2) v = 2.0 * std::fmod(phase / (2 * M_PI), 1.0) - 1.0;  // saw
    out[first + i] += v * gain * Env(t, attack, decay);
  }
}

// Noise through a one-pole low-pass (`smooth` near 1 is darker).
void NoiseBurst(Samples& out, double start, double length, double gain, double attack, double decay,
                double smooth, std::uint32_t seed) {
  Noise noise(seed);
  double y = 0;
  const size_t first = static_cast<size_t>(start * kRate);
  const size_t count = static_cast<size_t>(length * kRate);
  for (size_t i = 0; i < count && first + i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    y = smooth * y + (1 - smooth) * noise.Signed();
    out[first + i] += y * gain * Env(t, attack, decay) * (1.0 / (1.0 - smooth * 0.9));
  }
}

// Each effect is scaled so that its peak sits at its own level in dB below full scale.
bool WriteWav(const std::string& path, Samples samples, bool loop, double levelDb) {
  // gentle fade at both ends unless the sound loops (loops are built to meet)
  if (!loop) {
    const size_t fade = std::min<size_t>(samples.size() / 4, kRate / 200);
    for (size_t i = 0; i < fade; ++i) {
      samples[samples.size() - 1 - i] *= static_cast<double>(i) / fade;
    }
  }
  double peak = 0;
  for (double v : samples) peak = std::max(peak, std::fabs(v));
  const double scale = peak > 0 ? std::pow(10.0, levelDb / 20) / peak : 0;
  std::vector<short> pcm(samples.size());
  for (size_t i = 0; i < samples.size(); ++i) {
    pcm[i] = static_cast<short>(std::lround(samples[i] * scale * 32767.0));
  }
  SF_INFO info{};
  info.samplerate = kRate;
  info.channels = 1;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  if (!file) return false;
  const sf_count_t written = sf_write_short(file, pcm.data(), static_cast<sf_count_t>(pcm.size()));
  sf_close(file);
  return written == static_cast<sf_count_t>(pcm.size());
}

// The levels are set for the mix, which adds every sounding effect over the tune and
// clamps the sum at full scale. The tunes peak 10 to 13 dB under full scale and sit
// near -27 dB RMS. The blows lead, at -4.5 to -5.5 dB, so that a hit is heard over the
// tune; a knockout always starts together with a heavy hit, a pot's crash with the
// dizzy loop, and both fighters can land in one frame, so those sums must fit too.
// The other cues sit a little lower, the dense square-wave jingles lowest; the win
// fanfare sounds alone. The loops (the car, a pot and a meat falling, a fighter dizzy)
// can all sound at once for seconds, so they stay far down, near the tune and well
// under the blows, leaving the blows their room above them.
struct Effect {
  const char* file;
  bool loop;
  double levelDb;  // the peak, against full scale
  std::function<Samples()> make;
};

const std::vector<Effect>& Effects() {
  static const std::vector<Effect> effects = {
      {"cursorlsel.wav", false, -12,
       [] {
         Samples s = Silence(0.08);
         Tone(s, 0, 0.08, 1320, 1320, 0.6, 0.002, 0.03, 1);
         return s;
       }},
      {"coursolen.wav", false, -10,
       [] {
         Samples s = Silence(0.35);
         Tone(s, 0, 0.12, 880, 880, 0.5, 0.002, 0.06, 1);
         Tone(s, 0.08, 0.27, 1760, 1760, 0.5, 0.002, 0.1, 1);
         return s;
       }},
      {"jabh.wav", false, -5.5,
       [] {
         // swung downward: when both fighters land in one frame, this and the heavy
         // hit start together, and their first swings then cancel rather than stack
         Samples s = Silence(0.16);
         NoiseBurst(s, 0, 0.16, -0.8, 0.001, 0.03, 0.5, 11);
         Tone(s, 0, 0.12, 220, 90, -0.8, 0.001, 0.04);
         return s;
       }},
      {"jab.wav", false, -9,
       [] {
         Samples s = Silence(0.14);
         NoiseBurst(s, 0, 0.14, 0.7, 0.04, 0.03, 0.7, 12);
         return s;
       }},
      {"sth.wav", false, -4.5,
       [] {
         Samples s = Silence(0.35);
         NoiseBurst(s, 0, 0.3, 1.0, 0.001, 0.06, 0.75, 13);
         Tone(s, 0, 0.3, 140, 45, 1.0, 0.001, 0.09);
         return s;
       }},
      {"st.wav", false, -9,
       [] {
         Samples s = Silence(0.22);
         NoiseBurst(s, 0, 0.22, 0.8, 0.07, 0.05, 0.8, 14);
         return s;
       }},
      {"meat.wav", false, -11,
       [] {
         Samples s = Silence(0.45);
         const double notes[] = {523.25, 659.25, 783.99, 1046.5};
         for (int i = 0; i < 4; ++i)
           Tone(s, i * 0.07, 0.2, notes[i], notes[i], 0.5, 0.003, 0.08, 1);
         return s;
       }},
      {"flower.wav", false, -5,
       [] {
         Samples s = Silence(0.6);
         NoiseBurst(s, 0, 0.5, 1.0, 0.001, 0.08, 0.4, 15);
         Tone(s, 0, 0.5, 1230, 1200, 0.3, 0.001, 0.15);
         Tone(s, 0, 0.5, 1870, 1850, 0.25, 0.001, 0.12);
         Tone(s, 0.02, 0.4, 160, 60, 0.6, 0.001, 0.08);
         return s;
       }},
      {"rocket.wav", false, -6,
       [] {
         Samples s = Silence(0.6);
         NoiseBurst(s, 0, 0.6, 0.7, 0.05, 0.3, 0.6, 16);
         Tone(s, 0, 0.6, 200, 900, 0.5, 0.05, 0.3, 2);
         return s;
       }},
      {"hatudou.wav", false, -6,
       [] {
         Samples s = Silence(0.9);
         Tone(s, 0, 0.5, 300, 1200, 0.5, 0.02, 0.4, 2);
         for (double f : {523.25, 659.25, 783.99}) Tone(s, 0.35, 0.55, f, f, 0.35, 0.01, 0.25, 1);
         NoiseBurst(s, 0.35, 0.4, 0.4, 0.001, 0.1, 0.3, 17);
         return s;
       }},
      {"pat.wav", true, -15,
       [] {
         // an engine that loops: whole cycles of every partial in one second
         Samples s = Silence(1.0);
         for (size_t i = 0; i < s.size(); ++i) {
           const double t = static_cast<double>(i) / kRate;
           const double chug = 0.6 + 0.4 * std::sin(2 * M_PI * 12 * t);
           s[i] = chug * (0.6 * std::sin(2 * M_PI * 60 * t) + 0.3 * std::sin(2 * M_PI * 120 * t) +
                          0.15 * std::sin(2 * M_PI * 181 * t));
         }
         return s;
       }},
      {"kati.wav", false, -4,
       [] {
         Samples s = Silence(1.5);
         const double notes[] = {523.25, 523.25, 523.25, 698.46, 880.0};
         const double at[] = {0, 0.12, 0.24, 0.36, 0.66};
         const double len[] = {0.1, 0.1, 0.1, 0.3, 0.8};
         for (int i = 0; i < 5; ++i) {
           Tone(s, at[i], len[i], notes[i], notes[i], 0.45, 0.005, len[i] * 0.8, 2);
           Tone(s, at[i], len[i], notes[i] * 1.5, notes[i] * 1.5, 0.2, 0.005, len[i] * 0.8, 1);
         }
         return s;
       }},
      {"piyo.wav", true, -17,
       [] {
         // two chirps a loop, each ending in silence so the loop meets cleanly
         Samples s = Silence(0.6);
         Tone(s, 0.0, 0.12, 2400, 3000, 0.6, 0.005, 0.05);
         Tone(s, 0.3, 0.12, 2000, 2600, 0.6, 0.005, 0.05);
         return s;
       }},
      {"end.wav", false, -9,
       [] {
         Samples s = Silence(1.6);
         NoiseBurst(s, 0, 0.6, 1.0, 0.001, 0.12, 0.85, 18);
         Tone(s, 0, 0.6, 90, 30, 1.0, 0.001, 0.2);
         for (double f : {880.0, 1318.5, 2217.0}) Tone(s, 0.25, 1.35, f, f, 0.3, 0.001, 0.4);
         return s;
       }},
      {"rakka.wav", true, -19,
       [] {
         // a falling whistle, one glide a loop, silent at both ends of the loop
         Samples s = Silence(0.8);
         Tone(s, 0.02, 0.74, 1800, 900, 0.5, 0.05, 10.0);
         for (size_t i = 0; i < s.size(); ++i) {
           const double t = static_cast<double>(i) / kRate;
           s[i] *= std::sin(M_PI * std::min(1.0, t / 0.8));
         }
         return s;
       }},
  };
  return effects;
}

}  // namespace

void AddSoundJobs(std::vector<Job>& jobs) {
  for (const Effect& effect : Effects()) {
    const Effect* e = &effect;
    jobs.push_back({e->file, [e](const std::string& path) {
                      return WriteWav(path, e->make(), e->loop, e->levelDb);
                    }});
  }
}

}  // namespace assetgen
