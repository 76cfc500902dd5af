// A run taken back: any moment reached by going forward and back again is the
// moment an uninterrupted run reaches, on every reference solution and on
// boards that fail in each way; the run's end agrees with the headless runner.
#include <gtest/gtest.h>

#include <fstream>

#include "language/headless_runner.hpp"
#include "language/level_catalogue.hpp"
#include "language/level_index.hpp"
#include "language/run_history.hpp"

namespace {
std::vector<std::string> solutionRows(int level) {
  char name[32];
  std::snprintf(name, sizeof name, "level-%02d.txt", level);
  std::vector<std::string> rows;
  std::ifstream file(std::string(ZARBOLT_SOURCE_DIR) + "/data/solutions/" + name);
  for (std::string line; std::getline(file, line);) rows.push_back(line);
  return rows;
}

RunStart startOf(const std::vector<std::string>& rows, bool dark, int startHeight, std::vector<int32_t> inputs,
                 std::vector<int32_t> expected) {
  RunStart start;
  start.board = compactBoardOf(gridOfRows(rows));
  start.dark = dark;
  start.startCell = cellNumber({0, 0, dark ? floorIndexOfHeight(startHeight) : 0});
  start.inputs = std::move(inputs);
  start.expected = std::move(expected);
  return start;
}

RunStart levelStart(int level, const std::vector<std::string>& rows) {
  LevelDefinition definition;
  LevelCatalogue::buildSeededLevel(level, kScoringSeed, definition);
  return startOf(rows, isDarkLevel(level), startHeightOfLevel(level), definition.inputs, definition.expected);
}

// The moments to compare: the first few, a spread over the run, its last ones.
std::vector<int> momentsOf(int last) {
  std::vector<int> n = {0, 1, 2, 3, 5, 8};
  for (int i = 1; i < 12; ++i) n.push_back(last * i / 12);
  for (int d = 3; d >= 0; --d) n.push_back(last - d);
  std::vector<int> kept;
  for (int m : n)
    if (m >= 0 && m <= last) kept.push_back(m);
  return kept;
}

// Every moment forward uninterrupted, against n + k forward then k back (one
// cell at a time for small k, one seek for large k), in two histories: one
// with the usual budget and one so small that its copies keep thinning out.
void expectTakingBackIsExact(const RunStart& start) {
  RunHistory straight(start);
  while (straight.stepForward()) {
  }
  ASSERT_TRUE(straight.ended());
  const int last = straight.endMoment();
  std::vector<RunMoment> truth;
  {
    RunHistory forward(start);
    truth.push_back(forward.moment());
    while (forward.stepForward()) truth.push_back(forward.moment());
  }
  for (size_t budget : {RunHistory::kDefaultBudgetBytes, size_t{4096}}) {
    RunHistory history(start, budget);
    for (int n : momentsOf(last)) {
      for (int k : {1, 2, 7, 40, 333, 5000}) {
        if (n + k > last) continue;
        ASSERT_EQ(history.seek(n + k), n + k);
        if (k <= 7) {
          for (int i = 0; i < k; ++i) ASSERT_TRUE(history.stepBack());
        } else {
          ASSERT_EQ(history.seek(n), n);
        }
        ASSERT_EQ(history.position(), n);
        ASSERT_TRUE(history.moment() == truth[static_cast<size_t>(n)]) << "n " << n << ", k " << k;
        // Forward again from there replays the same cells.
        ASSERT_EQ(history.seek(n + k), n + k);
        ASSERT_TRUE(history.moment() == truth[static_cast<size_t>(n + k)]) << "n " << n << ", k " << k;
      }
    }
    EXPECT_EQ(history.end(), straight.end());
    EXPECT_EQ(history.canMoments(), straight.canMoments());
  }
}
}  // namespace

class TakingBackReferenceRuns : public testing::TestWithParam<int> {};

TEST_P(TakingBackReferenceRuns, EveryMomentIsTheUninterruptedOne) {
  const int level = GetParam();
  std::vector<std::string> rows = solutionRows(level);
  if (rows.empty()) GTEST_SKIP() << "no reference solution";
  RunStart start = levelStart(level, rows);
  expectTakingBackIsExact(start);

  // The end is the runner's victory, with its counters.
  RunHistory history(start);
  history.seek(RunStart{}.stepLimit);
  EXPECT_EQ(history.end(), RunEnd::Victory);
  std::vector<int> types(kCells);
  CharGrid cells = gridOfRows(rows);
  for (int i = 0; i < kCells; ++i) types[static_cast<size_t>(i)] = monsterTypeOfCharacter(cells[static_cast<size_t>(i)]);
  HeadlessRunner runner;
  CheckResult scored = runner.scoreSolution(packSolution(types, isDarkLevel(level)), level, start.inputs, start.expected);
  ASSERT_FALSE(scored.failed);
  EXPECT_EQ(history.moment().step, scored.movesNb);
  EXPECT_EQ(history.moment().tiles(), scored.tilesNb);
  EXPECT_EQ(history.canMoments().size(), start.expected.size());
}

INSTANTIATE_TEST_SUITE_P(Levels, TakingBackReferenceRuns, testing::Range(0, kLevelCount));

struct FailingBoard {
  const char* name;
  std::vector<std::string> rows;
  bool dark;
  std::vector<int32_t> inputs, expected;
  RunEnd end;
};

class TakingBackFailingRuns : public testing::TestWithParam<FailingBoard> {};

TEST_P(TakingBackFailingRuns, EveryMomentIsTheUninterruptedOneAndTheEndIsKept) {
  const FailingBoard& b = GetParam();
  RunStart start = startOf(b.rows, b.dark, 0, b.inputs, b.expected);
  // Every moment of the uninterrupted run is kept to compare with: a shorter limit.
  start.stepLimit = 3000;
  expectTakingBackIsExact(start);
  RunHistory history(start);
  history.seek(start.stepLimit);
  EXPECT_EQ(history.end(), b.end);
}

namespace {
std::vector<std::string> dark(int floorIndex, const std::vector<std::string>& floorRows) {
  std::vector<std::string> rows(28, "       ");
  for (size_t r = 0; r < floorRows.size(); ++r) rows[static_cast<size_t>(floorIndex * 4) + r] = floorRows[r];
  return rows;
}
}  // namespace

INSTANTIATE_TEST_SUITE_P(
    Boards, TakingBackFailingRuns,
    testing::Values(
        FailingBoard{"WalksOffTheEdge", {"&:+$   "}, false, {3}, {1}, RunEnd::OffGrid},
        FailingBoard{"SendsAWrongCan", {"&&+.   "}, false, {1, 2}, {4}, RunEnd::WrongCan},
        FailingBoard{"DividesByZero", {"&0/    "}, false, {5}, {1}, RunEnd::DivideByZero},
        FailingBoard{"FindsNoFloorInTheLight", {"1h     "}, false, {}, {1}, RunEnd::FloorMissing},
        FailingBoard{"ClimbsAboveTheTopFloor", dark(0, {"1h     "}), true, {}, {1}, RunEnd::OffGrid},
        // The Mag writes over the board it runs, round after round, and the
        // loop never sends a can.
        FailingBoard{"RewritesItsOwnLoop", {">&:04pv", "^     <"}, false, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {99},
                     RunEnd::StepLimit},
        // Sends its cans right, then from the empty stack where a 0 is wanted.
        FailingBoard{"SendsFromAnEmptyStack", {"&..1.  "}, false, {7}, {7, 0, 0, 2}, RunEnd::WrongCan},
        // Never sends anything and piles cans up to the step limit.
        FailingBoard{"PilesUpToTheStepLimit", {">1v", "^2<"}, false, {}, {5}, RunEnd::StepLimit}),
    [](const testing::TestParamInfo<FailingBoard>& info) { return std::string(info.param.name); });

TEST(RunHistory, CopiesStayWithinTheirBudgetOnTheLongestRun) {
  // A loop that piles up two cans a step for the whole step limit: the copies
  // hold ever longer stacks.
  RunStart start = startOf({">1v", "^2<"}, false, 0, {}, {5});
  const size_t budget = 1u << 20;
  RunHistory history(start, budget);
  history.seek(start.stepLimit);
  EXPECT_EQ(history.position(), start.stepLimit);
  EXPECT_LE(history.snapshotBytes(), budget);
  EXPECT_GT(history.snapshotInterval(), RunHistory::kFirstInterval);
  // Still exact after the thinning.
  RunHistory straight(start);
  straight.seek(12345);
  history.seek(12345);
  EXPECT_TRUE(history.moment() == straight.moment());
}

TEST(RunHistory, CountsTheEmptyOutsTheEaterTakesForZeros) {
  RunHistory history(startOf({"&..1.  "}, false, 0, {7}, {7, 0, 0, 2}));
  history.seek(3);  // the In, the Out of the 7, the Out of the empty stack
  EXPECT_EQ(history.moment().cansAccepted, 2);
  EXPECT_EQ(history.moment().emptyOutputs, 1);
  EXPECT_EQ(history.canMoments(), (std::vector<int32_t>{2, 3}));
}
