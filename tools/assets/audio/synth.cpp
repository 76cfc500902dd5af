/*
 * Renders music and effects by additive synthesis: named functions build instrument partial sets,
 * addNote mixes one note into a stereo buffer, and the looped filters and reverb then rewrite the
 * whole buffer as if it repeated forever. A note is drawn either from one precomputed waveform
 * table, when every partial is held and harmonic, or from a rotating phasor per partial with its
 * own decay. The looped passes replace the buffer with new vectors, so notes are added first and
 * the passes run on the finished mix. peak and rms measure a sample vector for levelling.
 */
#include "synth.hpp"

#include <algorithm>
#include <cmath>

namespace synth {

// MIDI 69 maps to 440 Hz and each 12 steps doubles it: 81 gives 880 Hz, 57 gives 220 Hz.
double midiToHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

uint64_t Random::next() {
  state_ ^= state_ >> 12;
  state_ ^= state_ << 25;
  state_ ^= state_ >> 27;
  return state_ * 0x2545F4914F6CDD1Dull;
}

// Shifting out 11 bits keeps the top 53, which a double holds exactly; dividing by 2^53 puts the
// result in [0, 1).
double Random::uniform() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }

// Partial n has gain 1/n^1.3 and decay 1.3/(1+0.7(n-1)): n=1 rings 1.3 s, n=8 only about 0.22 s,
// so the tone darkens as it fades.
Instrument pluck() {
  Instrument i;
  for (int n = 1; n <= 8; ++n)
    i.partials.push_back({double(n), 1.0 / std::pow(n, 1.3), 1.3 / (1.0 + 0.7 * (n - 1))});
  i.attack = 0.004;
  i.release = 0.12;
  return i;
}

Instrument mallet() {
  Instrument i;
  i.partials = {{1.0, 1.0, 0.55}, {3.93, 0.22, 0.09}, {9.2, 0.06, 0.03}};
  i.attack = 0.004;
  i.release = 0.1;
  return i;
}

Instrument bell() {
  Instrument i;
  i.partials = {{1.0, 1.0, 0.9}, {2.76, 0.3, 0.35}, {5.4, 0.14, 0.14}, {8.93, 0.06, 0.07}};
  i.attack = 0.004;
  i.release = 0.25;
  return i;
}

Instrument vibes() {
  Instrument i;
  i.partials = {{1.0, 1.0, 2.2}, {2.0, 0.08, 1.0}, {4.0, 0.1, 0.35}};
  i.attack = 0.012;
  i.release = 0.35;
  i.detuneCents = 4;
  return i;
}

Instrument softBass() {
  Instrument i;
  i.partials = {{1.0, 1.0, 1.2}, {2.0, 0.35, 0.5}, {3.0, 0.12, 0.25}, {4.0, 0.05, 0.15}};
  i.attack = 0.008;
  i.release = 0.12;
  return i;
}

// Pad partials have decay 0 and whole-number ratios, so addNote can render them from the waveform
// table.
Instrument padWarm() {
  Instrument i;
  for (int n = 1; n <= 4; ++n) i.partials.push_back({double(n), 1.0 / std::pow(n, 1.6), 0.0});
  i.attack = 0.8;
  i.release = 0.8;
  i.detuneCents = 7;
  return i;
}

Instrument padBass() {
  Instrument i;
  i.partials = {{1.0, 1.0, 0.0}, {2.0, 0.3, 0.0}};
  i.attack = 0.6;
  i.release = 0.8;
  return i;
}

Instrument padAir() {
  Instrument i;
  i.partials = {{1.0, 1.0, 0.0}, {2.0, 0.25, 0.0}, {3.0, 0.08, 0.0}};
  i.attack = 1.0;
  i.release = 0.7;
  i.detuneCents = 5;
  return i;
}

namespace {

// A sine partial computed by rotating a phasor: no sin() per sample.
struct Oscillator {
  double c, s;    // phasor
  double cw, sw;  // rotation per sample
  double amp;     // current amplitude
  double fall;    // amplitude factor per sample
};

// A held harmonic tone read from one period of its waveform: pads sound for
// whole tracks, and one table read is cheaper than a phasor per partial.
struct TableVoice {
  double phase;  // in table entries
  double step;
  double gain;
};

constexpr int kTableSize = 4096;

// A note qualifies only if each partial is held, has an integer ratio and stays below 0.45 of the
// rate with 1% margin; an empty list does not. At 32000 Hz, padWarm's fourth partial limits f0 to
// about 3564 Hz.
bool isHeldHarmonic(const Instrument& ins, double f0, double rate) {
  for (const Partial& p : ins.partials)
    if (p.decay > 0 || p.ratio != std::floor(p.ratio) || f0 * p.ratio * 1.01 >= 0.45 * rate) return false;
  return !ins.partials.empty();
}

}  // namespace

void addNote(Stereo& out, const Instrument& ins, const Note& note, bool wrap) {
  const double rate = out.sampleRate;
  const double f0 = midiToHz(note.midi);
  const long frames = static_cast<long>(out.frames());

  std::vector<Oscillator> oscs;
  double longestDecay = 0;
  bool sustained = false;
  auto addOsc = [&](double hz, double gain, double decay) {
    // Partials at or above 0.45 of the rate are skipped rather than rendered.
    if (hz >= 0.45 * rate) return;
    const double w = kTwoPi * hz / rate;
    // The per-sample factor makes the amplitude fall by 1/e after decay seconds; decay 0 keeps it
    // constant.
    const double fall = decay > 0 ? std::exp(-1.0 / (decay * rate)) : 1.0;
    oscs.push_back({1.0, 0.0, std::cos(w), std::sin(w), gain, fall});
  };
  std::vector<float> table;
  std::vector<TableVoice> voices;
  if (isHeldHarmonic(ins, f0, rate)) {
    sustained = true;
    // One extra entry lets interpolation read table[at + 1] when at is the last index; for integer
    // ratios it equals entry 0.
    table.resize(kTableSize + 1);
    for (int k = 0; k <= kTableSize; ++k) {
      double v = 0;
      for (const Partial& p : ins.partials) v += p.gain * std::sin(kTwoPi * p.ratio * k / kTableSize);
      table[k] = static_cast<float>(v);
    }
    // Table entries advanced per sample: 440 Hz at 32000 Hz gives 440/32000*4096 = 56.32.
    const double step = f0 / rate * kTableSize;
    if (ins.detuneCents > 0) {
      // d = 2^(cents/1200); 7 cents gives about 1.004, one copy sharp and one flat, each at half
      // gain.
      const double d = std::pow(2.0, ins.detuneCents / 1200.0);
      voices.push_back({0.0, step * d, 0.5});
      voices.push_back({0.0, step / d, 0.5});
    } else {
      voices.push_back({0.0, step, 1.0});
    }
  }
  for (const Partial& p : ins.partials) {
    // With a table built, the oscillator loop does nothing; sustained was already set above.
    if (!table.empty()) break;
    if (p.decay > 0)
      longestDecay = std::max(longestDecay, p.decay);
    else
      sustained = true;
    if (ins.detuneCents > 0) {
      const double d = std::pow(2.0, ins.detuneCents / 1200.0);
      addOsc(f0 * p.ratio * d, p.gain * 0.5, p.decay);
      addOsc(f0 * p.ratio / d, p.gain * 0.5, p.decay);
    } else {
      addOsc(f0 * p.ratio, p.gain, p.decay);
    }
  }
  // Start each phasor at phase 0 of a sine (s = 0), so the note starts from silence.
  // Stop at about -40 dB; the mix around it hides the rest, and a short fade hides the cut.
  double tail = note.length + 4.6 * ins.release;
  // Decaying sounds end once their longest partial has faded, however long the note is held:
  // mallet lasts 0.004 + 4.6*0.55 = 2.534 s.
  if (!sustained) tail = std::min(tail, ins.attack + 4.6 * longestDecay);
  const long count = static_cast<long>(tail * rate);
  // At least one sample, so the attack ramp never divides by zero.
  const long attackSamples = std::max(1L, static_cast<long>(ins.attack * rate));
  const long releaseStart = static_cast<long>(note.length * rate);
  const double releaseFall = std::exp(-1.0 / (ins.release * rate));
  // Equal-power pan: pan -1 gives angle 0 (left 1, right 0); pan 0 gives pi/4, both sides about
  // 0.707.
  const double angle = (std::clamp(note.pan, -1.0, 1.0) + 1.0) * kTwoPi / 8.0;
  const double gainL = std::cos(angle) * note.velocity, gainR = std::sin(angle) * note.velocity;

  long idx = std::lround(note.start * rate);
  // Wrapping maps any start, including negative ones, into [0, frames).
  if (wrap) {
    idx %= frames;
    if (idx < 0) idx += frames;
  }
  const long fadeSamples = static_cast<long>(0.005 * rate);
  double release = 1.0;
  for (long i = 0; i < count; ++i) {
    // Drop partials that have died away (below -80 dB); bright partials fade fast.
    if ((i & 255) == 255)
      oscs.erase(std::remove_if(oscs.begin(), oscs.end(), [](const Oscillator& o) { return o.amp < 1e-4; }),
                 oscs.end());
    double sum = 0;
    for (Oscillator& o : oscs) {
      sum += o.s * o.amp;
      // Rotating the phasor by the per-sample angle advances the sine without calling sin; the
      // pair keeps unit length.
      const double c = o.c * o.cw - o.s * o.sw;
      o.s = o.s * o.cw + o.c * o.sw;
      o.c = c;
      o.amp *= o.fall;
    }
    for (TableVoice& tv : voices) {
      // Linear interpolation between neighbouring entries; subtracting kTableSize keeps phase
      // below the last index.
      const int at = static_cast<int>(tv.phase);
      const double frac = tv.phase - at;
      sum += tv.gain * (table[at] + (table[at + 1] - table[at]) * frac);
      tv.phase += tv.step;
      if (tv.phase >= kTableSize) tv.phase -= kTableSize;
    }
    // The release factor is read before it is updated, so the first released sample is still at
    // full level.
    double env = release;
    if (i < attackSamples) env *= 0.5 - 0.5 * std::cos(kTwoPi * 0.5 * double(i) / attackSamples);
    if (i >= releaseStart) release *= releaseFall;
    // Fade the last 5 ms so a cut tail cannot click.
    const long left = count - i;
    if (left < fadeSamples) env *= double(left) / fadeSamples;
    const double v = sum * env;
    // Without wrap a note running past the end stops here; a negative idx still advances but
    // writes nothing.
    if (idx >= frames) break;  // only without wrap
    if (idx >= 0) {
      out.left[idx] += static_cast<float>(v * gainL);
      out.right[idx] += static_cast<float>(v * gainR);
    }
    // With wrap, the tail continues from the buffer's first frame, which makes a looping piece
    // seamless.
    if (++idx == frames && wrap) idx = 0;
  }
}

namespace {

class Comb {
 public:
  explicit Comb(size_t n) : buf_(n, 0.f) {}
  // A feedback delay line with a one-pole low-pass in the loop; damp 0 leaves the feedback
  // unfiltered, larger values dull each repeat.
  float process(float in, float feedback, float damp) {
    const float out = buf_[pos_];
    store_ = out * (1.f - damp) + store_ * damp;
    buf_[pos_] = in + store_ * feedback;
    if (++pos_ == buf_.size()) pos_ = 0;
    return out;
  }

 private:
  std::vector<float> buf_;
  size_t pos_ = 0;
  float store_ = 0;
};

class AllPass {
 public:
  explicit AllPass(size_t n) : buf_(n, 0.f) {}
  float process(float in) {
    const float b = buf_[pos_];
    buf_[pos_] = in + b * 0.5f;
    if (++pos_ == buf_.size()) pos_ = 0;
    // Returns the delayed sample minus the input while feeding back half the delayed value.
    return b - in;
  }

 private:
  std::vector<float> buf_;
  size_t pos_ = 0;
};

// Runs a stateful per-frame process over the buffer as if it looped: the last
// seconds are run first to warm the state up, so the start continues the end.
template <class Process>
void looped(Stereo& buffer, double warmUpSeconds, Process&& process) {
  const size_t n = buffer.frames();
  // The warm-up is clamped to the buffer length; its outputs are overwritten by the second pass,
  // only the filter state carries over.
  const size_t warmUp = std::min(n, static_cast<size_t>(warmUpSeconds * buffer.sampleRate));
  std::vector<float> outL(n), outR(n);
  for (size_t i = n - warmUp; i < n; ++i) process(buffer.left[i], buffer.right[i], outL[i], outR[i]);
  for (size_t i = 0; i < n; ++i) process(buffer.left[i], buffer.right[i], outL[i], outR[i]);
  buffer.left.swap(outL);
  buffer.right.swap(outR);
}

}  // namespace

void loopedReverb(Stereo& buffer, double wet, double roomSize, double damping) {
  // Delay lengths are given for 44100 Hz and scaled: at 32000 Hz, 1116 becomes 809 samples.
  const double scale = buffer.sampleRate / 44100.0;
  const int combLengths[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
  const int allPassLengths[] = {556, 441, 341, 225};
  const int spread = 23;
  std::vector<Comb> combL, combR;
  std::vector<AllPass> apL, apR;
  for (int len : combLengths) {
    combL.emplace_back(static_cast<size_t>(len * scale));
    // Right-channel delays are 23 samples longer so the two sides decorrelate into a wide stereo
    // image.
    combR.emplace_back(static_cast<size_t>((len + spread) * scale));
  }
  for (int len : allPassLengths) {
    apL.emplace_back(static_cast<size_t>(len * scale));
    apR.emplace_back(static_cast<size_t>((len + spread) * scale));
  }
  // roomSize 0..1 maps feedback to 0.7..0.98; damping 0..1 maps to 0..0.4; wet is scaled by 3/8
  // since eight comb outputs are summed.
  const float feedback = static_cast<float>(0.7 + 0.28 * roomSize);
  const float damp = static_cast<float>(damping * 0.4);
  const float wetGain = static_cast<float>(wet * 3.0 / 8.0);
  looped(buffer, 6.0, [&](float inL, float inR, float& outL, float& outR) {
    // The reverb is fed a mono sum, and the dry input passes through unchanged.
    const float in = (inL + inR) * 0.5f;
    float l = 0, r = 0;
    for (size_t k = 0; k < combL.size(); ++k) {
      l += combL[k].process(in, feedback, damp);
      r += combR[k].process(in, feedback, damp);
    }
    for (size_t k = 0; k < apL.size(); ++k) {
      l = apL[k].process(l);
      r = apR[k].process(r);
    }
    outL = inL + l * wetGain;
    outR = inR + r * wetGain;
  });
}

void loopedHighPass(Stereo& buffer) {
  // One-pole DC blocker y = a(y + x - previous x) with its corner near 30 Hz.
  const double a = std::exp(-kTwoPi * 30.0 / buffer.sampleRate);
  double xl = 0, yl = 0, xr = 0, yr = 0;
  looped(buffer, 1.0, [&](float inL, float inR, float& outL, float& outR) {
    yl = a * (yl + inL - xl);
    xl = inL;
    yr = a * (yr + inR - xr);
    xr = inR;
    outL = static_cast<float>(yl);
    outR = static_cast<float>(yr);
  });
}

void loopedLowPass(Stereo& buffer, double cutoffHz) {
  const double a = std::exp(-kTwoPi * cutoffHz / buffer.sampleRate);
  double yl = 0, yr = 0;
  looped(buffer, 0.1, [&](float inL, float inR, float& outL, float& outR) {
    // Each output moves a fraction 1 - a toward the input; a higher cutoff means smaller a and
    // less smoothing.
    yl = inL * (1 - a) + yl * a;
    yr = inR * (1 - a) + yr * a;
    outL = static_cast<float>(yl);
    outR = static_cast<float>(yr);
  });
}

double peak(const std::vector<float>& samples) {
  double p = 0;
  // Largest absolute sample, 0 for an empty vector.
  for (float v : samples) p = std::max(p, double(std::fabs(v)));
  return p;
}

double rms(const std::vector<float>& samples) {
  if (samples.empty()) return 0;
  double sum = 0;
  for (float v : samples) sum += double(v) * v;
  return std::sqrt(sum / samples.size());
}

}  // namespace synth
