#pragma once
// Whether a packed solution really wins its level, and its three scores. The
// leaderboard server runs this on every upload and the game on its own
// solution before it uploads, so both measure on the same instance.

#include <cstdint>
#include <string>
#include <vector>

#include "language/headless_runner.hpp"
#include "language/level_definition.hpp"

// Every upload is scored on the level's instance of this seed: the same
// inputs for every player, so equal solutions get equal scores.
constexpr unsigned kScoringSeed = 1;
// A solution must also pass the instances of the seeds after it, so that a
// board that only knows the scoring inputs by heart is refused.
constexpr unsigned kVerificationInstances = 8;

// The instance uploads are scored on.
void buildScoringLevel(int levelIndex, LevelDefinition& definition);

struct SolutionVerdict {
  bool accepted = false;
  std::string reason;  // one line when refused
  int32_t monsters = 0, tiles = 0, moves = 0;
};

// Checks, in this order: the word count of the level's world (8 light, 50
// dark), the marker, every cell a monster, the palette's offer per floor, the
// level's robustness sets, the scoring instance (which gives the scores) and
// the further verification instances.
SolutionVerdict verifySolution(HeadlessRunner& runner, int levelIndex, const std::vector<int32_t>& words);

// The cells of a packed solution as board text: 4 rows (light) or 28 (dark).
std::vector<std::string> rowsOfPackedSolution(const std::vector<int32_t>& words, bool dark);
