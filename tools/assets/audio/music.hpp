#pragma once
// The game's music, composed by code: one theme per floor and one for the menus.
// A floor's light, dark and victory arrangements share tempo, length and
// harmony, so the game can switch between them in step.

#include <cstdint>
#include <string>
#include <vector>

#include "synth.hpp"

namespace music {

enum class Arrangement { Light, Dark, Victory };

struct Theme {
  std::string name;     // file name stem: "mainMenu", "floor1", ...
  int melodyRoot;       // MIDI note of the melody's tonic
  double bpm;
  int bars;             // a multiple of 8
  int progression;      // index into the chord progression table
  uint64_t seed;        // the melody's motifs
  bool underground;     // darker timbres and more room
  bool malletLead;      // the light melody on mallets over a plucked arpeggio, not the other way round
};

// mainMenu, then floor1 (1F) to floor7 (B3F).
const std::vector<Theme>& themes();

double lengthSeconds(const Theme& theme);

// Renders one arrangement of a theme as a seamless loop.
synth::Stereo renderTrack(const Theme& theme, Arrangement arrangement, int sampleRate);

}  // namespace music
