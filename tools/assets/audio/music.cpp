#include "music.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace music {

const std::vector<Theme>& themes() {
  // Floors from the ground up (1F..4F) get higher and livelier; below ground
  // (B1F..B3F) deeper and slower. Each floor has its own key.
  static const std::vector<Theme> all = {
      {"mainMenu", 72, 84, 24, 0, 101, false, false},  // C major
      {"floor1", 65, 96, 24, 1, 211, false, false},    // F, town square
      {"floor2", 67, 100, 24, 2, 307, false, false},   // G, meadow
      {"floor3", 69, 104, 32, 4, 401, false, true},    // A, orchard
      {"floor4", 74, 108, 32, 5, 503, false, false},   // D, sky
      {"floor5", 63, 88, 24, 3, 607, true, false},     // E flat, cellar
      {"floor6", 60, 80, 24, 6, 709, true, true},      // C, crystal cave
      {"floor7", 57, 76, 24, 0, 811, true, false},     // A, magma depths
  };
  return all;
}

double lengthSeconds(const Theme& theme) { return theme.bars * 4 * 60.0 / theme.bpm; }

namespace {

const int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};
const int kMinor[7] = {0, 2, 3, 5, 7, 8, 10};

int floorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// Scale degree (0 = tonic, 7 = tonic an octave up) to a MIDI note.
int degreeToMidi(int root, int degree, bool minor) {
  const int octave = floorDiv(degree, 7);
  const int index = degree - 7 * octave;
  return root + 12 * octave + (minor ? kMinor : kMajor)[index];
}

using Progression = std::array<int, 8>;  // chord roots per bar, as scale degrees

// Main progressions; each ends on a chord that leads back to its first bar.
const Progression kMain[] = {
    {0, 5, 3, 4, 0, 5, 1, 4}, {0, 3, 5, 4, 0, 3, 4, 4}, {0, 2, 3, 0, 5, 3, 1, 4}, {5, 3, 0, 4, 5, 3, 0, 4},
    {0, 4, 5, 3, 0, 4, 3, 4}, {0, 1, 3, 0, 5, 1, 4, 4}, {3, 4, 0, 5, 3, 4, 0, 0},
};
// Contrast sections, same index: they start away from the tonic and end on the dominant.
const Progression kContrast[] = {
    {3, 4, 2, 5, 3, 1, 4, 4}, {5, 2, 3, 0, 5, 3, 1, 4}, {3, 0, 4, 5, 3, 0, 1, 4}, {3, 4, 0, 5, 1, 3, 4, 4},
    {5, 3, 4, 0, 5, 3, 1, 4}, {3, 4, 5, 0, 3, 1, 4, 4}, {5, 4, 3, 0, 5, 1, 4, 4},
};

// One bar's rhythms, in eighth notes.
const std::vector<std::vector<int>> kRhythms = {
    {2, 2, 2, 2}, {3, 1, 2, 2}, {2, 1, 1, 4}, {4, 2, 2}, {2, 2, 4}, {1, 1, 2, 2, 2}, {3, 1, 4}, {2, 2, 3, 1},
};

struct MelodyNote {
  double beat;   // from the start of the track
  double beats;  // length
  int degree;
};

struct Motif {
  std::vector<int> rhythm;  // two bars of eighths
  std::vector<int> steps;   // scale steps from the previous note
  std::vector<bool> rest;
};

Motif makeMotif(synth::Random& rng) {
  Motif m;
  for (int bar = 0; bar < 2; ++bar) {
    const auto& r = kRhythms[rng.below(static_cast<int>(kRhythms.size()))];
    m.rhythm.insert(m.rhythm.end(), r.begin(), r.end());
  }
  static const int kSteps[] = {-2, -1, -1, 0, 1, 1, 2, 1, -1, 3, -3};
  const int n = static_cast<int>(m.rhythm.size());
  for (int i = 0; i < n; ++i) {
    int step = kSteps[rng.below(9 + (i == n / 2 ? 2 : 0))];  // an occasional leap mid-motif
    if (i < n / 2 && step < 0 && rng.uniform() < 0.4) step = -step;  // rise, then fall
    if (i >= n / 2 && step > 0 && rng.uniform() < 0.4) step = -step;
    m.steps.push_back(step);
    m.rest.push_back(i > 0 && i + 1 < n && rng.uniform() < 0.12);
  }
  return m;
}

bool isChordTone(int degree, int root) {
  const int d = ((degree - root) % 7 + 7) % 7;
  return d == 0 || d == 2 || d == 4;
}

int snapToChord(int degree, int root, int direction) {
  if (isChordTone(degree, root)) return degree;
  const int first = direction >= 0 ? 1 : -1;
  for (int d = 1; d < 4; ++d) {
    if (isChordTone(degree + first * d, root)) return degree + first * d;
    if (isChordTone(degree - first * d, root)) return degree - first * d;
  }
  return degree;
}

struct Range {
  int low, high;
};

// Places a two-bar motif from `bar`; returns the last degree.
int placeMotif(const Motif& m, int bar, const Progression& chords, int firstBarOfSection, int previous, bool invert,
               Range range, std::vector<MelodyNote>& out) {
  int degree = snapToChord(previous, chords[bar], 0);
  int pos = 0;
  for (size_t k = 0; k < m.rhythm.size(); ++k) {
    const int b = bar + pos / 8, within = pos % 8;
    int step = 0;
    if (k > 0) {
      step = invert ? -m.steps[k] : m.steps[k];
      degree += step;
      if (degree < range.low || degree > range.high) degree -= 2 * step;
    }
    if (within == 0 || within == 4) degree = snapToChord(degree, chords[b], step);
    if (!m.rest[k]) out.push_back({(firstBarOfSection + b) * 4 + within / 2.0, m.rhythm[k] / 2.0, degree});
    pos += m.rhythm[k];
  }
  return degree;
}

// Bars 6 and 7 of a phrase: a short walk onto a chord tone held to the end.
int placeCadence(const Progression& chords, int firstBarOfSection, int previous, synth::Random& rng, Range range,
                 std::vector<MelodyNote>& out) {
  const int target = snapToChord(std::clamp(previous + (rng.uniform() < 0.5 ? -1 : 1), range.low, range.high),
                                 chords[7], 0);
  int degree = snapToChord(previous, chords[6], 0);
  const double base = (firstBarOfSection + 6) * 4.0;
  out.push_back({base, 1.0, degree});
  const int dir = target > degree ? 1 : -1;
  degree += dir;
  out.push_back({base + 1, 1.0, degree});
  out.push_back({base + 2, 2.0, snapToChord(degree + dir, chords[6], dir)});
  out.push_back({base + 4, 3.5, target});
  return target;
}

enum class Section { Main, Reprise, Contrast, Interlude };

struct Plan {
  std::vector<Section> sections;
  std::vector<int> chordRoots;          // per bar
  std::vector<MelodyNote> melody;       // the theme itself
  std::vector<MelodyNote> counterLine;  // long notes where the melody rests
};

Plan compose(const Theme& theme) {
  Plan plan;
  plan.sections = theme.bars >= 32
                      ? std::vector<Section>{Section::Main, Section::Reprise, Section::Contrast, Section::Interlude}
                      : std::vector<Section>{Section::Main, Section::Contrast, Section::Reprise};
  synth::Random rng(theme.seed);
  const Motif a = makeMotif(rng), b = makeMotif(rng), c = makeMotif(rng), d = makeMotif(rng);
  const Progression& mainChords = kMain[theme.progression];
  const Progression& contrastChords = kContrast[theme.progression];
  int previous = 4;
  for (size_t s = 0; s < plan.sections.size(); ++s) {
    const Section section = plan.sections[s];
    const Progression& chords = section == Section::Contrast ? contrastChords : mainChords;
    const int first = static_cast<int>(s) * 8;
    for (int bar = 0; bar < 8; ++bar) plan.chordRoots.push_back(chords[bar]);
    switch (section) {
      case Section::Main:
      case Section::Reprise: {
        const bool vary = section == Section::Reprise;
        const Range range{-1, 9};
        previous = placeMotif(a, 0, chords, first, previous, false, range, plan.melody);
        previous = placeMotif(b, 2, chords, first, previous, vary, range, plan.melody);
        previous = placeMotif(a, 4, chords, first, previous + (vary ? 2 : 0), false, range, plan.melody);
        previous = placeCadence(chords, first, previous, rng, range, plan.melody);
        break;
      }
      case Section::Contrast: {
        const Range range{-3, 6};
        previous = placeMotif(c, 0, chords, first, previous - 2, false, range, plan.melody);
        previous = placeMotif(d, 2, chords, first, previous, false, range, plan.melody);
        previous = placeMotif(c, 4, chords, first, previous, true, range, plan.melody);
        previous = placeCadence(chords, first, previous, rng, range, plan.melody);
        break;
      }
      case Section::Interlude:
        // The melody rests; a slow line of chord thirds and fifths keeps it moving.
        for (int bar = 0; bar < 8; ++bar) {
          const int root = chords[bar];
          const int third = (root + 2) % 7, fifth = (root + 4) % 7;
          plan.counterLine.push_back({(first + bar) * 4.0, 2.0, third});
          plan.counterLine.push_back({(first + bar) * 4.0 + 2, 2.0, fifth});
        }
        break;
    }
  }
  return plan;
}

class Arranger {
 public:
  Arranger(const Theme& theme, Arrangement arrangement, int sampleRate)
      : theme_(theme),
        arrangement_(arrangement),
        minor_(arrangement == Arrangement::Dark),
        beat_(60.0 / theme.bpm),
        out_(sampleRate, static_cast<size_t>(std::llround(lengthSeconds(theme) * sampleRate))),
        rng_(theme.seed * 31 + static_cast<uint64_t>(arrangement)) {
    // Bass between C2 and A2: deep enough to carry, high enough for small speakers.
    bassRoot_ = theme.melodyRoot - 24;
    if (bassRoot_ > 45) bassRoot_ -= 12;
    if (bassRoot_ < 36) bassRoot_ += 12;
  }

  synth::Stereo render() {
    const Plan plan = compose(theme_);
    switch (arrangement_) {
      case Arrangement::Light: light(plan); break;
      case Arrangement::Dark: dark(plan); break;
      case Arrangement::Victory: victory(plan); break;
    }
    finish();
    return std::move(out_);
  }

 private:
  int midi(int degree, int root) const { return degreeToMidi(root, degree, minor_); }

  // Plays a note at a beat, with a few milliseconds of human timing.
  void play(const synth::Instrument& ins, double beat, double beats, int midiNote, double velocity, double pan) {
    synth::Note n;
    n.start = beat * beat_ + rng_.bipolar() * 0.004;
    n.length = beats * beat_;
    n.midi = midiNote;
    n.velocity = velocity * (1.0 + rng_.bipolar() * 0.06);
    n.pan = pan;
    synth::addNote(out_, ins, n, true);
  }

  void melodyNotes(const std::vector<MelodyNote>& notes, const synth::Instrument& ins, int octaveDegrees,
                   double velocity, double pan) {
    for (const MelodyNote& m : notes)
      play(ins, m.beat, m.beats, midi(m.degree + octaveDegrees, theme_.melodyRoot), velocity, pan);
  }

  // Calls `hold(first bar, bars, chord root)` once for every run of bars on the same chord.
  template <class Hold>
  static void forEachChord(const Plan& plan, Hold&& hold) {
    const size_t bars = plan.chordRoots.size();
    for (size_t bar = 0; bar < bars;) {
      size_t end = bar + 1;
      while (end < bars && plan.chordRoots[end] == plan.chordRoots[bar]) ++end;
      hold(bar, end - bar, plan.chordRoots[bar]);
      bar = end;
    }
  }

  void airPad(const Plan& plan, double velocity) {
    const synth::Instrument pad = synth::padAir();
    forEachChord(plan, [&](size_t bar, size_t bars, int r) {
      const double pans[3] = {-0.5, 0.0, 0.5};
      for (int k = 0; k < 3; ++k)
        play(pad, bar * 4.0, bars * 4.0, midi(r + 2 * k - 7, theme_.melodyRoot), velocity, pans[k]);
    });
  }

  void arpeggio(const Plan& plan, const synth::Instrument& ins, const int (&pattern)[8], double velocity) {
    const int shift = -7;
    for (size_t bar = 0; bar < plan.chordRoots.size(); ++bar) {
      const int r = plan.chordRoots[bar];
      // In the contrast section the arpeggio breathes in quarter notes.
      const bool quarters = plan.sections[bar / 8] == Section::Contrast;
      for (int e = 0; e < 8; ++e) {
        if (quarters && e % 2 == 1) continue;
        const double v = velocity * (e % 2 == 0 ? 1.0 : 0.7) * (e == 0 ? 1.15 : 1.0);
        play(ins, bar * 4.0 + e * 0.5, 0.5, midi(r + pattern[e] + shift, theme_.melodyRoot), v, -0.35);
      }
    }
  }

  void light(const Plan& plan) {
    if (theme_.malletLead) {
      melodyNotes(plan.melody, synth::mallet(), 0, 0.6, 0.15);
    } else {
      melodyNotes(plan.melody, synth::pluck(), 0, 0.55, 0.15);
    }
    melodyNotes(plan.counterLine, synth::vibes(), 0, 0.35, 0.2);
    static const int kPattern[8] = {0, 4, 2, 4, 7, 4, 2, 4};
    if (theme_.malletLead) {
      arpeggio(plan, synth::pluck(), kPattern, 0.16);
    } else {
      arpeggio(plan, synth::mallet(), kPattern, 0.2);
    }
    const synth::Instrument bass = synth::softBass();
    for (size_t bar = 0; bar < plan.chordRoots.size(); ++bar) {
      const int r = plan.chordRoots[bar];
      play(bass, bar * 4.0, 1.8, midi(r, bassRoot_), 0.55, 0.0);
      play(bass, bar * 4.0 + 2, 1.8, midi(r + 4 - (r + 4 >= 7 ? 7 : 0), bassRoot_), 0.45, 0.0);
    }
    airPad(plan, 0.05);
  }

  void dark(const Plan& plan) {
    // The theme's strong notes only, held long on a mellow bell.
    std::vector<MelodyNote> slow;
    for (const MelodyNote& m : plan.melody) {
      const double inBar = std::fmod(m.beat, 4.0);
      if (inBar != 0.0 && inBar != 2.0) continue;
      slow.push_back({m.beat, 2.0, m.degree});
    }
    melodyNotes(slow, synth::vibes(), theme_.underground ? -7 : 0, 0.5, 0.15);
    melodyNotes(plan.counterLine, synth::vibes(), -7, 0.35, -0.2);

    // Warm pads that hold each chord for as long as it lasts.
    const synth::Instrument pad = synth::padWarm();
    const synth::Instrument bassPad = synth::padBass();
    forEachChord(plan, [&](size_t bar, size_t bars, int r) {
      const double pans[4] = {-0.6, -0.2, 0.2, 0.6};
      const int voices[4] = {r - 7, r - 5, r - 3, r};
      for (int k = 0; k < 4; ++k) play(pad, bar * 4.0, bars * 4.0, midi(voices[k], theme_.melodyRoot), 0.075, pans[k]);
      play(bassPad, bar * 4.0, bars * 4.0, midi(r, bassRoot_), 0.15, 0.0);
    });
    const size_t bars = plan.chordRoots.size();
    // A soft plucked bass and two quiet chord tones per bar keep the pulse.
    const synth::Instrument bass = synth::softBass();
    const synth::Instrument pl = synth::pluck();
    for (size_t bar = 0; bar < bars; ++bar) {
      const int r = plan.chordRoots[bar];
      play(bass, bar * 4.0, 3.5, midi(r, bassRoot_), 0.35, 0.0);
      play(pl, bar * 4.0 + 1, 1.0, midi(r + 4 - 7, theme_.melodyRoot), 0.13, -0.4);
      play(pl, bar * 4.0 + 3, 1.0, midi(r + 2, theme_.melodyRoot), 0.11, 0.4);
    }
  }

  void victory(const Plan& plan) {
    melodyNotes(plan.melody, synth::bell(), 7, 0.42, 0.25);
    melodyNotes(plan.melody, synth::pluck(), 0, 0.3, -0.1);
    melodyNotes(plan.counterLine, synth::bell(), 7, 0.3, 0.25);
    static const int kPattern[8] = {0, 2, 4, 7, 4, 2, 4, 7};
    arpeggio(plan, synth::mallet(), kPattern, 0.22);
    const synth::Instrument bass = synth::softBass();
    const synth::Instrument sparkle = synth::bell();
    for (size_t bar = 0; bar < plan.chordRoots.size(); ++bar) {
      const int r = plan.chordRoots[bar];
      play(bass, bar * 4.0, 1.4, midi(r, bassRoot_), 0.5, 0.0);
      play(bass, bar * 4.0 + 1.5, 0.5, midi(r + 7, bassRoot_), 0.3, 0.0);
      play(bass, bar * 4.0 + 2, 1.4, midi(r + 4 - (r + 4 >= 7 ? 7 : 0), bassRoot_), 0.42, 0.0);
      play(bass, bar * 4.0 + 3.5, 0.5, midi(r + 7, bassRoot_), 0.3, 0.0);
      if (bar % 2 == 1)  // a little run up the chord at the end of every second bar
        for (int k = 0; k < 4; ++k)
          play(sparkle, bar * 4.0 + 3.0 + k * 0.25, 0.25, midi(r + 7 + 2 * k, theme_.melodyRoot), 0.12, 0.45);
    }
    airPad(plan, 0.05);
  }

  void finish() {
    synth::loopedHighPass(out_);
    synth::loopedLowPass(out_, theme_.underground ? 5000.0 : 8000.0);
    const double wet = arrangement_ == Arrangement::Dark ? 0.5 : 0.32;
    synth::loopedReverb(out_, theme_.underground ? wet + 0.1 : wet, theme_.underground ? 0.8 : 0.65, 0.5);
    // Every track at the same loudness, with headroom.
    const double level = std::sqrt((synth::rms(out_.left) * synth::rms(out_.left) +
                                    synth::rms(out_.right) * synth::rms(out_.right)) / 2);
    double gain = level > 0 ? 0.12 / level : 1.0;
    const double top = std::max(synth::peak(out_.left), synth::peak(out_.right)) * gain;
    if (top > 0.85) gain *= 0.85 / top;
    for (float& v : out_.left) v = static_cast<float>(v * gain);
    for (float& v : out_.right) v = static_cast<float>(v * gain);
  }

  const Theme& theme_;
  Arrangement arrangement_;
  bool minor_;
  double beat_;
  synth::Stereo out_;
  synth::Random rng_;
  int bassRoot_;
};

}  // namespace

synth::Stereo renderTrack(const Theme& theme, Arrangement arrangement, int sampleRate) {
  return Arranger(theme, arrangement, sampleRate).render();
}

}  // namespace music
