#pragma once
// A small additive synthesizer: instruments are sets of partials with their own
// decays; notes are mixed into a stereo buffer that can wrap around its end,
// so a piece rendered into it loops without a seam.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace synth {

constexpr double kTwoPi = 6.283185307179586;

double midiToHz(double midi);

// Deterministic noise and choices (xorshift64*), so every run gives the same sound.
class Random {
 public:
  explicit Random(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
  uint64_t next();
  double uniform();                     // [0, 1)
  double bipolar() { return uniform() * 2.0 - 1.0; }
  int below(int n) { return static_cast<int>(next() % static_cast<uint64_t>(n)); }

 private:
  uint64_t state_;
};

struct Partial {
  double ratio;  // frequency / fundamental
  double gain;
  double decay;  // seconds for the partial to fall by 1/e while the note is held; 0 = sustained
};

struct Instrument {
  std::vector<Partial> partials;
  double attack = 0.005;   // seconds of the rise to full level
  double release = 0.08;   // seconds (1/e) of the fade after the note's end
  double detuneCents = 0;  // > 0: a second, detuned copy of every partial (chorus)
};

// Timbres used by the music.
Instrument pluck();      // nylon-like plucked string
Instrument mallet();     // soft marimba
Instrument bell();       // glockenspiel-like, bright
Instrument vibes();      // mellow bell with a long ring
Instrument softBass();   // round plucked bass
Instrument padWarm();    // slow, detuned, sustained
Instrument padBass();    // a held, round low note
Instrument padAir();     // very soft high pad

struct Stereo {
  int sampleRate = 32000;
  std::vector<float> left, right;
  Stereo(int rate, std::size_t frames) : sampleRate(rate), left(frames, 0.f), right(frames, 0.f) {}
  std::size_t frames() const { return left.size(); }
};

struct Note {
  double start = 0;     // seconds
  double length = 0;    // seconds the note is held
  double midi = 60;
  double velocity = 1;  // linear gain
  double pan = 0;       // -1 left .. 1 right
};

// Adds the note to the buffer. With wrap set, samples past the end continue at its start.
void addNote(Stereo& out, const Instrument& instrument, const Note& note, bool wrap);

// A plain stereo room reverb, run over the buffer as if it looped forever.
void loopedReverb(Stereo& buffer, double wet, double roomSize, double damping);

// Removes DC and rumble (below ~30 Hz), as if the buffer looped forever.
void loopedHighPass(Stereo& buffer);

// Gentle one-pole low-pass (cutoff in Hz), as if the buffer looped forever.
void loopedLowPass(Stereo& buffer, double cutoffHz);

double peak(const std::vector<float>& samples);
double rms(const std::vector<float>& samples);

}  // namespace synth
