#pragma once
// Whether a packed solution really wins its level, and its three scores. The
// leaderboard server runs this on every upload and the game on its own
// solution before it uploads, so both measure on the same instance.

#include <cstdint>
#include <string>
#include <vector>

#include "language/headless_runner.hpp"
#include "language/level_definition.hpp"
#include "language/level_source.hpp"

// kScoringSeed and kVerificationInstances: level_source.hpp.

// The instance uploads are scored on.
void buildScoringLevel(int levelIndex, LevelDefinition& definition);

struct SolutionVerdict {
  bool accepted = false;
  std::string reason;  // one line when refused
  int32_t monsters = 0, tiles = 0, moves = 0;
};

// Checks, in this order: the word count of the source's world (8 light, 50
// dark), the marker, every cell a monster, the palette's offer per floor, the
// source's test sets, the scoring instance (which gives the scores) and the
// further instances.
SolutionVerdict verifySolution(HeadlessRunner& runner, const LevelSource& source, const std::vector<int32_t>& words);
// The same for a catalogue level, after checking that there is such a level.
SolutionVerdict verifySolution(HeadlessRunner& runner, int levelIndex, const std::vector<int32_t>& words);

// The cells of a packed solution as board text: 4 rows (light) or 28 (dark).
std::vector<std::string> rowsOfPackedSolution(const std::vector<int32_t>& words, bool dark);
