// The verdict on a packed solution that uploads get: every reference solution
// passes, on the same scoring instance every time.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "language/grid.hpp"
#include "language/level_catalogue.hpp"
#include "language/level_index.hpp"
#include "language/solution_verdict.hpp"

namespace {
std::vector<int32_t> referenceWords(int level) {
  char name[64];
  std::snprintf(name, sizeof name, "%s/data/solutions/level-%02d.txt", ZARBOLT_SOURCE_DIR, level);
  std::ifstream in(name);
  std::vector<int> types(kCells, 0);
  std::string line;
  for (int row = 0; std::getline(in, line) && row < kRows * kFloors; ++row)
    for (int c = 0; c < kColumns && c < static_cast<int>(line.size()); ++c)
      types[static_cast<size_t>(row * kColumns + c)] = monsterTypeOfCharacter(line[static_cast<size_t>(c)]);
  return packSolution(types, isDarkLevel(level));
}

TEST(SolutionVerdict, EveryReferenceSolutionIsAccepted) {
  HeadlessRunner runner;
  for (int level = 0; level < kLevelCount; ++level) {
    SolutionVerdict v = verifySolution(runner, level, referenceWords(level));
    EXPECT_TRUE(v.accepted) << "level " << level << ": " << v.reason;
    EXPECT_GT(v.monsters, 0) << level;
  }
}

TEST(SolutionVerdict, TheScoringInstanceIsTheSameEveryTimeAndLeavesTheGameRandom) {
  std::srand(77);
  LevelDefinition a, b;
  buildScoringLevel(26, a);
  int afterSeeded = std::rand();
  buildScoringLevel(26, b);
  EXPECT_EQ(a.inputs, b.inputs);
  EXPECT_EQ(a.expected, b.expected);
  // It is the instance of the fixed seed, and the game's own draws do not go
  // on from that seed (every victory would then repeat the same inputs).
  std::srand(kScoringSeed);
  LevelDefinition fixed;
  LevelCatalogue::buildLevel(26, fixed);
  EXPECT_EQ(fixed.inputs, a.inputs);
  EXPECT_NE(afterSeeded, std::rand());
}
}  // namespace
