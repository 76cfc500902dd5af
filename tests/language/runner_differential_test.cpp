// The runner against the first one, kept in reference_runner: random boards of
// every level, 'p' writing every value (and floor changes), random inputs and
// expected cans that sometimes match, sometimes stop short and sometimes do not.
// Both must give the same scores, failing cans and final grid, run after run.
#include <gtest/gtest.h>

#include <random>

#include "language/headless_runner.hpp"
#include "language/level_index.hpp"
#include "reference_runner.hpp"

namespace {
constexpr const char* kAnyCell = "0123456789&.>^<v$:?+-*/#_|`pghl";

struct RandomBoards {
  std::mt19937 random{20261213};

  int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }

  // A board of the level: the start cell reads three inputs and writes with 'p',
  // the rest is random: a quarter blank, many turns and outputs so that runs
  // last and send cans.
  std::vector<int> board(int level) {
    bool dark = isDarkLevel(level);
    int start = dark ? cellNumber(GridPos{0, 0, floorIndexOfHeight(startHeightOfLevel(level))}) : 0;
    std::vector<int> types(kCells, monster_type::None);
    for (int cell = 0; cell < (dark ? kCells : kCellsPerFloor); ++cell)
      types[cell] = monsterTypeOfCharacter(randomCell());
    const char* opening = "&&&p";
    for (int i = 0; i < 4; ++i) types[start + i] = monsterTypeOfCharacter(opening[i]);
    return types;
  }

  char randomCell() {
    switch (below(8)) {
      case 0: case 1: return ' ';
      case 2: return '.';
      case 3: case 4: return ">^<v"[below(4)];
      default: return kAnyCell[below(31)];
    }
  }

  // Value, row and column for the opening 'p' (which pops the column first),
  // then cans of every size.
  std::vector<int32_t> inputs(int32_t written) {
    std::vector<int32_t> in = {written, below(3) ? 0 : below(6) - 1, 3 + below(5)};
    int extra = below(12);
    for (int i = 0; i < extra; ++i) {
      switch (below(6)) {
        case 0: in.push_back(below(2) ? INT32_MAX : INT32_MIN); break;
        case 1: in.push_back(below(201) - 100); break;
        default: in.push_back(below(35) - 2); break;
      }
    }
    return in;
  }
};

// The cans the first runner's machine sends, up to limit of them.
std::vector<int32_t> cansSent(const std::vector<int>& types, int level, const std::vector<int32_t>& inputs, size_t limit) {
  bool dark = isDarkLevel(level);
  CharGrid grid;
  grid.fill(' ');
  for (int cell = 0; cell < (dark ? kCells : kCellsPerFloor); ++cell) grid[cell] = characterOfMonsterType(types[cell]);
  reference::Machine machine(grid, inputs, dark);
  machine.pos = GridPos{0, 0, dark ? floorIndexOfHeight(startHeightOfLevel(level)) : 0};
  std::vector<int32_t> sent;
  for (int step = 0; step < kRunStepLimit && sent.size() < limit; ++step) {
    int32_t can = 0;
    reference::Machine::Event event = machine.execute(can);
    if (event == reference::Machine::Event::DivideByZero) break;
    if (event == reference::Machine::Event::Output) sent.push_back(can);
    if (!machine.move()) break;
  }
  return sent;
}

std::string text(const CharGrid& grid) { return std::string(grid.begin(), grid.end()); }

void expectSame(const CheckResult& got, const CheckResult& want) {
  EXPECT_EQ(got.failed, want.failed);
  EXPECT_EQ(got.monstersNb, want.monstersNb);
  EXPECT_EQ(got.tilesNb, want.tilesNb);
  EXPECT_EQ(got.movesNb, want.movesNb);
  EXPECT_EQ(got.failingInputs, want.failingInputs);
  EXPECT_EQ(got.failingExpected, want.failingExpected);
}
}  // namespace

TEST(RunnerAgainstFirstRunner, RandomBoardsOfEveryLevel) {
  RandomBoards boards;
  HeadlessRunner runner;
  reference::HeadlessRunner first;
  int successes = 0, failures = 0;
  for (int level = 0; level < kLevelCount; ++level) {
    for (int32_t written = -2; written <= 32; ++written) {
      for (int variant = 0; variant < 6; ++variant) {
        std::vector<int> types = boards.board(level);
        std::vector<int32_t> inputs = boards.inputs(written);
        std::vector<int32_t> expected = cansSent(types, level, inputs, 1 + boards.below(8));
        switch (variant) {
          case 3: if (!expected.empty()) expected.back() ^= 1; break;  // the last can is wrong
          case 4: expected.push_back(boards.below(10)); break;         // one more than is sent
          case 5: if (boards.below(4) == 0) expected.clear(); break;   // nothing expected at all
          default: break;                                              // every can matches
        }
        SCOPED_TRACE("level " + std::to_string(level) + ", p writes " + std::to_string(written) + ", variant " +
                     std::to_string(variant));
        std::vector<int32_t> packed = packSolution(types, isDarkLevel(level));
        CheckResult got = runner.scoreSolution(packed, level, inputs, expected);
        CheckResult want = first.scoreSolution(packed, level, inputs, expected);
        expectSame(got, want);
        EXPECT_EQ(text(runner.grid()), text(first.grid()));
        (got.failed ? failures : successes) += 1;

        ArrayMapSource map;
        std::copy(types.begin(), types.end(), map.cells.begin());
        expectSame(runner.checkRobustness(map, level), first.checkRobustness(map, level));
        EXPECT_EQ(text(runner.grid()), text(first.grid()));
        if (::testing::Test::HasFailure()) return;  // one board's report is enough
      }
    }
  }
  // The boards must exercise both outcomes for the comparison to mean anything.
  EXPECT_GT(successes, 1000);
  EXPECT_GT(failures, 1000);
}
