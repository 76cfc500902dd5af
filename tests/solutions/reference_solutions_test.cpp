// Every reference solution in data/solutions is a board a player could build:
// legal for its level's palette, passing the level's robustness sets and
// winning fresh instances of the level. The test only checks the boards.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "language/headless_runner.hpp"
#include "language/level_catalogue.hpp"
#include "language/level_index.hpp"
#include "language/palette_rule.hpp"

namespace {
// The number of random instances, one per seed, that each reference board must win.
constexpr int kSeeds = 300;

// The level is zero-padded to two digits, so level 7 reads data/solutions/level-07.txt.
std::string solutionPath(int level) {
  char name[32];
  std::snprintf(name, sizeof name, "level-%02d.txt", level);
  return std::string(ZARBOLT_SOURCE_DIR) + "/data/solutions/" + name;
}

// The board text, or no rows when the file is missing or unreadable.
std::vector<std::string> readRows(const std::string& path) {
  std::vector<std::string> rows;
  std::ifstream file(path);
  std::string line;
  while (std::getline(file, line)) rows.push_back(line);
  return rows;
}

// Flattens the rows into kCells types, indexed floor*kCellsPerFloor + rowInFloor*kColumns +
// column, where floor is r/kRows. Rows past kRows*kFloors and cells past kColumns are dropped, and
// absent cells stay None.
std::vector<int> monsterTypes(const std::vector<std::string>& rows) {
  std::vector<int> types(kCells, monster_type::None);
  for (size_t r = 0; r < rows.size() && r < static_cast<size_t>(kRows * kFloors); ++r)
    for (int c = 0; c < kColumns && c < static_cast<int>(rows[r].size()); ++c)
      types[(r / kRows) * kCellsPerFloor + (r % kRows) * kColumns + c] = monsterTypeOfCharacter(rows[r][c]);
  return types;
}

class ReferenceSolution : public testing::TestWithParam<int> {
 protected:
  // An ASSERT failing here skips the test body, so every check below may assume the right row
  // count, seven cells per row and only known characters.
  void SetUp() override {
    level_ = GetParam();
    rows_ = readRows(solutionPath(level_));
    ASSERT_FALSE(rows_.empty()) << "every level has a reference solution; none at " << solutionPath(level_);
    ASSERT_EQ(rows_.size(), isDarkLevel(level_) ? 28u : 4u);
    for (size_t r = 0; r < rows_.size(); ++r) {
      ASSERT_EQ(rows_[r].size(), 7u) << "line " << r + 1;
      for (char c : rows_[r]) ASSERT_TRUE(c == ' ' || valueOfCharacter(c) >= 0) << "line " << r + 1 << ": " << c;
    }
    types_ = monsterTypes(rows_);
  }

  int level_ = 0;
  std::vector<std::string> rows_;
  std::vector<int> types_;
};

TEST_P(ReferenceSolution, UsesOnlyWhatThePaletteOffers) {
  LevelDefinition def;
  LevelCatalogue::buildLevel(level_, def);
  std::optional<PaletteViolation> v = firstPaletteViolation(def.rows, def.unlimitedKinds, rows_);
  // gtest evaluates the streamed message only on failure, that is only when v holds a value, so v
  // is never dereferenced while empty.
  EXPECT_FALSE(v.has_value()) << kindName(v->kind) << " on floor index " << v->floor << ": " << v->used << " used, "
                              << v->offered << " offered";
}

TEST_P(ReferenceSolution, PassesTheRobustnessSets) {
  ArrayMapSource map;
  std::copy(types_.begin(), types_.end(), map.cells.begin());
  HeadlessRunner runner;
  CheckResult r = runner.checkRobustness(map, level_);
  EXPECT_FALSE(r.failed) << "fails the set with inputs " << testing::PrintToString(r.failingInputs);
}

TEST_P(ReferenceSolution, WinsFreshInstances) {
  std::vector<int32_t> packed = packSolution(types_, isDarkLevel(level_));
  HeadlessRunner runner;
  // The C generator is reseeded before each level is built, so a level that draws its inputs from
  // rand gives the same instance for the same seed on every run.
  for (int seed = 1; seed <= kSeeds; ++seed) {
    std::srand(static_cast<unsigned>(seed));
    LevelDefinition def;
    LevelCatalogue::buildLevel(level_, def);
    CheckResult r = runner.scoreSolution(packed, level_, def.inputs, def.expected);
    ASSERT_FALSE(r.failed) << "seed " << seed << ", inputs " << testing::PrintToString(def.inputs);
    // A win must take at least one move and use no more tiles than moves.
    ASSERT_GT(r.movesNb, 0);
    ASSERT_LE(r.tilesNb, r.movesNb);
  }
}

// Gives each level's tests a readable name such as level0 rather than a bare index.
INSTANTIATE_TEST_SUITE_P(AllLevels, ReferenceSolution, testing::Range(0, kLevelCount),
                         [](const testing::TestParamInfo<int>& info) { return "level" + std::to_string(info.param); });
}  // namespace
