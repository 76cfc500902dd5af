#include "sound_effects.hpp"

#include <algorithm>
#include <cmath>
#include <functional>

#include "synth.hpp"

namespace effects {

namespace {

using synth::kTwoPi;

// A pitched sound: harmonics of a gliding fundamental under a soft envelope.
struct Tone {
  double start = 0;
  double length = 0.2;
  double freq = 440;
  double freqEnd = 0;  // 0: no glide; else an exponential glide over the length
  double attack = 0.006;
  double decay = 0;    // 1/e time of the fall after the attack; 0: held
  std::vector<double> harmonics{1.0};
  std::vector<double> ratios;  // optional inharmonic partials (bells); else 1, 2, 3...
  double vibratoHz = 0, vibratoSemitones = 0;
  double gain = 1;
};

// A band of filtered noise whose centre can glide.
struct Hiss {
  double start = 0;
  double length = 0.1;
  double centre = 1000, centreEnd = 0;
  double q = 1.5;
  double attack = 0.004;
  double decay = 0.05;
  double gain = 1;
  uint64_t seed = 1;
};

class Canvas {
 public:
  Canvas(int rate, double seconds) : rate_(rate), samples_(static_cast<size_t>(seconds * rate), 0.f) {}

  void add(const Tone& t) {
    const size_t first = static_cast<size_t>(t.start * rate_);
    const size_t count = static_cast<size_t>(t.length * rate_);
    std::vector<double> phase(t.harmonics.size(), 0.0);
    const double fade = 0.005 * rate_;
    for (size_t i = 0; i < count && first + i < samples_.size(); ++i) {
      const double time = double(i) / rate_;
      const double progress = double(i) / count;
      double f = t.freqEnd > 0 ? t.freq * std::pow(t.freqEnd / t.freq, progress) : t.freq;
      if (t.vibratoHz > 0) f *= std::pow(2.0, t.vibratoSemitones / 12.0 * std::sin(kTwoPi * t.vibratoHz * time));
      double v = 0;
      for (size_t h = 0; h < t.harmonics.size(); ++h) {
        const double ratio = h < t.ratios.size() ? t.ratios[h] : double(h + 1);
        const double hz = f * ratio;
        phase[h] += kTwoPi * hz / rate_;
        if (hz < 0.45 * rate_) v += t.harmonics[h] * std::sin(phase[h]);
      }
      v *= envelope(time, i, count, t.attack, t.decay, fade) * t.gain;
      samples_[first + i] += static_cast<float>(v);
    }
  }

  void add(const Hiss& h) {
    synth::Random rng(h.seed);
    const size_t first = static_cast<size_t>(h.start * rate_);
    const size_t count = static_cast<size_t>(h.length * rate_);
    double low = 0, band = 0;  // state-variable band-pass
    const double fade = 0.005 * rate_;
    for (size_t i = 0; i < count && first + i < samples_.size(); ++i) {
      const double time = double(i) / rate_;
      const double progress = double(i) / count;
      const double centre = h.centreEnd > 0 ? h.centre * std::pow(h.centreEnd / h.centre, progress) : h.centre;
      const double f = 2.0 * std::sin(kTwoPi * 0.5 * std::min(centre, 0.2 * rate_) / rate_);
      const double high = rng.bipolar() - low - band / h.q;
      band += f * high;
      low += f * band;
      const double v = band * envelope(time, i, count, h.attack, h.decay, fade) * h.gain;
      samples_[first + i] += static_cast<float>(v);
    }
  }

  // Removes DC, softens the very first and last milliseconds, and sets the
  // level: as loud as the common loudness, without peaking above -3 dBFS.
  std::vector<float> finish() {
    double x = 0, y = 0;
    const double a = std::exp(-kTwoPi * 40.0 / rate_);
    for (float& s : samples_) {
      y = a * (y + s - x);
      x = s;
      s = static_cast<float>(y);
    }
    const size_t in = static_cast<size_t>(0.003 * rate_), out = static_cast<size_t>(0.01 * rate_);
    for (size_t i = 0; i < in && i < samples_.size(); ++i) samples_[i] *= float(i) / in;
    for (size_t i = 0; i < out && i < samples_.size(); ++i) samples_[samples_.size() - 1 - i] *= float(i) / out;
    const double top = synth::peak(samples_);
    const double loudness = loudestWindow();
    if (top > 0 && loudness > 0) {
      const double gain = std::min(kPeak / top, kLoudness / loudness);
      for (float& s : samples_) s = static_cast<float>(s * gain);
    }
    return std::move(samples_);
  }

  // RMS of the loudest 50 ms: how loud a short sound is heard.
  double loudestWindow() const {
    const size_t window = static_cast<size_t>(0.05 * rate_);
    double loudest = 0;
    for (size_t start = 0; start < samples_.size(); start += window / 4) {
      double sum = 0;
      for (size_t i = start; i < std::min(samples_.size(), start + window); ++i) sum += double(samples_[i]) * samples_[i];
      loudest = std::max(loudest, std::sqrt(sum / window));
    }
    return loudest;
  }

 private:
  double envelope(double time, size_t i, size_t count, double attack, double decay, double fade) const {
    double e = time < attack ? 0.5 - 0.5 * std::cos(kTwoPi * 0.5 * time / attack) : 1.0;
    if (decay > 0 && time > attack) e *= std::exp(-(time - attack) / decay);
    const double left = double(count - i);
    if (left < fade) e *= left / fade;
    return e;
  }

  int rate_;
  std::vector<float> samples_;
};

const std::vector<double> kRound{1.0, 0.3, 0.1};
const std::vector<double> kHollow{1.0, 0.0, 0.25, 0.0, 0.08};  // soft square: odd harmonics
const std::vector<double> kVoice{1.0, 0.7, 0.45, 0.25, 0.12, 0.06};
const std::vector<double> kBellGains{1.0, 0.45, 0.25, 0.1};
const std::vector<double> kBellRatios{1.0, 2.0, 3.01, 4.2};
const std::vector<double> kWoodGains{1.0, 0.3, 0.08};
const std::vector<double> kWoodRatios{1.0, 3.93, 9.2};

Tone tone(double start, double length, double freq, double freqEnd, double decay, std::vector<double> harmonics,
          double gain = 1) {
  Tone t;
  t.start = start;
  t.length = length;
  t.freq = freq;
  t.freqEnd = freqEnd;
  t.decay = decay;
  t.harmonics = std::move(harmonics);
  t.gain = gain;
  return t;
}

Tone chime(double start, double length, double freq, double decay, double gain = 1) {
  Tone t = tone(start, length, freq, 0, decay, kBellGains, gain);
  t.ratios = kBellRatios;
  t.attack = 0.004;
  return t;
}

Tone wood(double start, double length, double freq, double decay, double gain = 1) {
  Tone t = tone(start, length, freq, 0, decay, kWoodGains, gain);
  t.ratios = kWoodRatios;
  t.attack = 0.005;
  return t;
}

Hiss hiss(double start, double length, double centre, double centreEnd, double decay, double gain, uint64_t seed,
          double q = 1.5) {
  Hiss h;
  h.start = start;
  h.length = length;
  h.centre = centre;
  h.centreEnd = centreEnd;
  h.decay = decay;
  h.gain = gain;
  h.seed = seed;
  h.q = q;
  return h;
}

using Recipe = std::function<void(Canvas&)>;

struct Effect {
  const char* name;
  double seconds;
  Recipe recipe;
};

const std::vector<Effect>& table() {
  static const std::vector<Effect> all = {
      // A can flies in or out: a quick upward whoop that lands on a soft pop.
      {"in-out", 0.25,
       [](Canvas& c) {
         c.add(tone(0, 0.16, 420, 880, 0.09, kRound));
         c.add(tone(0.09, 0.14, 1000, 1250, 0.04, {1.0}, 0.5));
       }},
      // The jumper swallows the cursor: a low, round gulp in two swallows.
      {"jump-eat", 0.32,
       [](Canvas& c) {
         Tone g = tone(0, 0.16, 340, 140, 0.09, kRound);
         g.attack = 0.01;
         c.add(g);
         Tone g2 = tone(0.12, 0.2, 260, 95, 0.08, kRound, 0.8);
         g2.attack = 0.012;
         c.add(g2);
       }},
      // ...and spits it out: a springy boing upwards with a puff of air.
      {"jump-spit", 0.45,
       [](Canvas& c) {
         Tone b = tone(0, 0.45, 170, 720, 0.17, kRound);
         b.vibratoHz = 16;
         b.vibratoSemitones = 0.9;
         b.attack = 0.01;
         c.add(b);
         c.add(hiss(0, 0.08, 2200, 1200, 0.025, 0.35, 11));
       }},
      // The two heads open their arms: a rising shimmer.
      {"dup-spread", 0.4,
       [](Canvas& c) {
         c.add(hiss(0, 0.4, 700, 4200, 0.25, 0.25, 21, 4));
         Tone t = tone(0, 0.4, 520, 1040, 0.2, kRound, 0.6);
         t.attack = 0.04;
         t.vibratoHz = 9;
         t.vibratoSemitones = 0.3;
         c.add(t);
       }},
      // A clap that makes the copy: two soft hand claps.
      {"dup-clap", 0.22,
       [](Canvas& c) {
         c.add(hiss(0, 0.09, 1300, 900, 0.03, 0.8, 31, 1.2));
         c.add(hiss(0.075, 0.14, 1400, 1000, 0.04, 1.0, 32, 1.2));
         c.add(tone(0.075, 0.1, 190, 120, 0.035, {1.0}, 0.5));
       }},
      // The copy appears: two sparkling chimes.
      {"dup-reveal", 0.55,
       [](Canvas& c) {
         c.add(chime(0, 0.4, 1568, 0.14));
         c.add(chime(0.09, 0.45, 2093, 0.16, 0.9));
       }},
      // The If monster eats the can: a short gulp.
      {"if-eat", 0.2,
       [](Canvas& c) {
         Tone g = tone(0, 0.18, 460, 190, 0.07, kRound);
         g.attack = 0.008;
         c.add(g);
       }},
      // ...and shows its answer: a bright two-note "ta-da" upwards.
      {"if-show", 0.32,
       [](Canvas& c) {
         c.add(tone(0, 0.13, 660, 0, 0.07, kHollow, 0.8));
         c.add(tone(0.1, 0.22, 880, 0, 0.1, kHollow));
       }},
      // A bubble bursts.
      {"pop", 0.1,
       [](Canvas& c) {
         Tone b = tone(0, 0.07, 380, 1500, 0.025, {1.0, 0.2});
         b.attack = 0.005;
         c.add(b);
         c.add(hiss(0.045, 0.03, 3200, 0, 0.008, 0.25, 41));
       }},
      // A friendly "arf": a short, growly, falling voice.
      {"pop-bark", 0.28,
       [](Canvas& c) {
         Tone v = tone(0, 0.2, 360, 210, 0.09, kVoice);
         v.attack = 0.012;
         v.vibratoHz = 32;
         v.vibratoSemitones = 0.4;
         c.add(v);
         c.add(hiss(0, 0.12, 900, 600, 0.05, 0.25, 51, 2));
       }},
      // Two cans become one: bloop, bloop, then a chord lands.
      {"math", 0.55,
       [](Canvas& c) {
         c.add(tone(0, 0.1, 500, 600, 0.05, kRound, 0.7));
         c.add(tone(0.08, 0.1, 640, 760, 0.05, kRound, 0.7));
         c.add(chime(0.17, 0.38, 784, 0.13, 0.8));
         c.add(chime(0.17, 0.38, 988, 0.13, 0.6));
       }},
      // The number monster takes a can in: a pluck that dips.
      {"nb-take", 0.18,
       [](Canvas& c) { c.add(tone(0, 0.17, 900, 520, 0.06, kRound)); }},
      // ...and gives one out: a pluck that rises, with a small ding.
      {"nb-give", 0.26,
       [](Canvas& c) {
         c.add(tone(0, 0.15, 520, 900, 0.06, kRound));
         c.add(chime(0.09, 0.17, 1319, 0.06, 0.4));
       }},
      // Two cans change places: a swoosh under alternating blips.
      {"swap", 0.34,
       [](Canvas& c) {
         c.add(hiss(0, 0.32, 900, 2600, 0.15, 0.35, 61, 3));
         const double notes[4] = {740, 523, 740, 523};
         for (int k = 0; k < 4; ++k) c.add(tone(k * 0.065, 0.09, notes[k], 0, 0.04, kRound, 0.7));
       }},
      // Comparing two cans: a thinking "boop-beep".
      {"comp", 0.28,
       [](Canvas& c) {
         c.add(tone(0, 0.1, 520, 0, 0.05, kHollow, 0.9));
         c.add(tone(0.11, 0.16, 780, 0, 0.06, kHollow));
       }},
      // The magnet hums: a wobbling "vwoom".
      {"mag", 0.55,
       [](Canvas& c) {
         Tone m = tone(0, 0.55, 110, 220, 0.25, {1.0, 0.6, 0.4, 0.25, 0.15});
         m.attack = 0.03;
         m.vibratoHz = 9;
         m.vibratoSemitones = 1.0;
         c.add(m);
         Tone s = tone(0.05, 0.45, 1760, 1760, 0.15, {1.0}, 0.15);
         s.vibratoHz = 9;
         s.vibratoSemitones = 0.5;
         c.add(s);
       }},
      // A portal opens in the floor: a rising, swirling sweep.
      {"floor-open", 0.75,
       [](Canvas& c) {
         Tone t = tone(0, 0.75, 200, 820, 0.22, kRound, 0.8);
         t.attack = 0.22;  // swells open, then fades
         t.vibratoHz = 7;
         t.vibratoSemitones = 0.5;
         c.add(t);
         Hiss h = hiss(0, 0.75, 500, 3200, 0.22, 0.35, 71, 3);
         h.attack = 0.25;
         c.add(h);
       }},
      // ...and closes: the same sweep falling, ending on a soft thump.
      {"floor-close", 0.6,
       [](Canvas& c) {
         Tone t = tone(0, 0.5, 820, 200, 0.3, kRound, 0.8);
         t.attack = 0.03;
         t.vibratoHz = 7;
         t.vibratoSemitones = 0.5;
         c.add(t);
         c.add(hiss(0, 0.45, 3200, 500, 0.25, 0.3, 81, 3));
         c.add(tone(0.42, 0.18, 110, 70, 0.05, {1.0, 0.3}, 0.9));
       }},
      // The tower hands out a can: a woody knock.
      {"tower", 0.3,
       [](Canvas& c) {
         c.add(wood(0, 0.3, 392, 0.08));
         c.add(tone(0, 0.12, 196, 150, 0.04, {1.0}, 0.5));
       }},
      // A can lands on or leaves the stack: a lighter wooden clack.
      {"stack", 0.18,
       [](Canvas& c) {
         c.add(wood(0, 0.18, 587, 0.05));
         c.add(hiss(0, 0.02, 2500, 0, 0.006, 0.2, 91));
       }},
      // The eater gets the right can: a bright rising arpeggio.
      {"final-happy", 0.75,
       [](Canvas& c) {
         const double notes[4] = {523.25, 659.25, 783.99, 1046.5};
         for (int k = 0; k < 4; ++k) c.add(chime(k * 0.075, 0.75 - k * 0.075, notes[k], k == 3 ? 0.2 : 0.12));
       }},
      // ...or the wrong one: a low "uh-oh", two notes falling.
      {"final-unhappy", 0.62,
       [](Canvas& c) {
         Tone uh = tone(0, 0.2, 330, 320, 0.15, kVoice, 0.9);
         uh.attack = 0.02;
         c.add(uh);
         Tone oh = tone(0.22, 0.4, 262, 235, 0.2, kVoice);
         oh.attack = 0.025;
         oh.vibratoHz = 5;
         oh.vibratoSemitones = 0.2;
         c.add(oh);
       }},
      // Hovering a button: a tiny soft blip.
      {"button", 0.06,
       [](Canvas& c) {
         Tone b = tone(0, 0.06, 1150, 1450, 0.02, {1.0, 0.1});
         b.attack = 0.008;
         c.add(b);
       }},
      // A monster thrown away: a crumple and a whoop downwards.
      {"trash", 0.4,
       [](Canvas& c) {
         for (int k = 0; k < 5; ++k) c.add(hiss(k * 0.045, 0.06, 2600 + 400 * (k % 3), 0, 0.015, 0.45, 100 + k, 2));
         c.add(tone(0.05, 0.35, 620, 140, 0.14, kRound, 0.8));
       }},
      // Holding the reset button: a winding-up rise that lasts the three
      // seconds of the hold (the game stops it when the hold ends).
      {"reset", 3.0,
       [](Canvas& c) {
         Tone t = tone(0, 3.0, 140, 620, 0, {1.0, 0.4, 0.2}, 0.8);
         t.attack = 1.5;  // grows with the button
         t.vibratoHz = 11;
         t.vibratoSemitones = 0.35;
         c.add(t);
         Hiss h = hiss(0, 3.0, 300, 2400, 0, 0.2, 111, 2);
         h.attack = 0.6;
         c.add(h);
       }},
  };
  return all;
}

}  // namespace

const std::vector<std::string>& names() {
  static const std::vector<std::string> all = [] {
    std::vector<std::string> n;
    for (const Effect& e : table()) n.push_back(e.name);
    return n;
  }();
  return all;
}

std::vector<float> render(const std::string& name, int sampleRate) {
  for (const Effect& e : table()) {
    if (name != e.name) continue;
    Canvas canvas(sampleRate, e.seconds);
    e.recipe(canvas);
    return canvas.finish();
  }
  return {};
}

}  // namespace effects
