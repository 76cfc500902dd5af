#pragma once
// The game's 25 sound effects, synthesized: short, soft at the attack and all
// peaking at the same level.

#include <string>
#include <vector>

namespace effects {

// In the order the game loads them.
const std::vector<std::string>& names();

// Mono samples of the named effect; empty for an unknown name.
std::vector<float> render(const std::string& name, int sampleRate);

// The level every effect peaks at (-3 dBFS).
constexpr double kPeak = 0.7079;

}  // namespace effects
