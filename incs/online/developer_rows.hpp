#pragma once
// The developer's rows on the 126 leaderboards, made from the reference
// solutions (level-00.txt .. level-41.txt in a folder, data/solutions in the
// source tree), each scored by the headless runner on the level's scoring
// instance, the one every upload is measured on. zarbolt-platform's seed-dev
// and the game's first start both write them.

#include <cstdint>
#include <string>
#include <vector>

#include "online/platform_database.hpp"

// A reference solution packed and scored, ready to be the developer's rows.
struct ReferenceSolution {
  int level = 0;
  std::vector<int32_t> details;
  int32_t monsters = 0, tiles = 0, moves = 0;
};

// A level left without a reference solution, and why.
struct SkippedSolution {
  int level = 0;
  std::string reason;   // "no reference solution DIR/level-07.txt", "... fails on a fresh instance"
  bool failed = false;  // a file there that is no good (a missing file is not a failure)
};

struct ReferenceSolutions {
  std::vector<ReferenceSolution> solutions;
  std::vector<SkippedSolution> skipped;
};

std::string referenceSolutionPath(const std::string& folder, int level);

// The folder's reference solutions, scored on each level's scoring instance,
// or on a fresh instance when seeded (rand() seeded by the caller).
ReferenceSolutions loadReferenceSolutions(const std::string& folder, bool seeded);

// Names the developer and writes its three rows per solution, forced: the
// solution as it stands now replaces an older row. False when the database
// fails, with what in words ("writing the developer's row on level3tiles").
bool seedDeveloperRows(PlatformDatabase& db, const std::vector<ReferenceSolution>& solutions, std::string& what);
