#pragma once
// The game's 25 sound effects, synthesized: short, soft at the attack and all
// at one loudness.

#include <string>
#include <vector>

namespace effects {

// In the order the game loads them.
const std::vector<std::string>& names();

// Mono samples of the named effect; empty for an unknown name.
std::vector<float> render(const std::string& name, int sampleRate);

// Every effect is as loud as kLoudness (RMS of its loudest 50 ms, -11 dBFS)
// unless that would make it peak above kPeak (-3 dBFS); short percussive
// sounds reach the peak first.
constexpr double kPeak = 0.7079;
constexpr double kLoudness = 0.2818;

}  // namespace effects
