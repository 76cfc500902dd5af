// The headless runner: scoring runs, their limits and the robustness check.
#include <gtest/gtest.h>

#include "language/headless_runner.hpp"
#include "language/level_index.hpp"

namespace {
// Monster types of a board written as rows of 7 characters (4 per floor, top floor first).
std::vector<int> typesOf(const std::vector<std::string>& rows) {
  std::vector<int> types(kCells, 0);
  for (size_t r = 0; r < rows.size(); ++r)
    for (size_t c = 0; c < rows[r].size(); ++c)
      types[cellNumber(GridPos{static_cast<int>(c), static_cast<int>(r % 4), static_cast<int>(r / 4)})] =
          monsterTypeOfCharacter(rows[r][c]);
  return types;
}

// A dark board holding the given rows on one floor and nothing elsewhere.
std::vector<std::string> onFloor(int floorIndex, const std::vector<std::string>& rows) {
  std::vector<std::string> board(28, "       ");
  for (size_t r = 0; r < rows.size(); ++r) board[floorIndex * 4 + r] = rows[r];
  return board;
}

CheckResult score(int level, const std::vector<std::string>& rows, std::vector<int32_t> inputs,
                  std::vector<int32_t> expected) {
  HeadlessRunner runner;
  return runner.scoreSolution(packSolution(typesOf(rows), isDarkLevel(level)), level, inputs, expected);
}

CheckResult robust(int level, const std::vector<std::string>& rows) {
  ArrayMapSource map;
  std::vector<int> types = typesOf(rows);
  std::copy(types.begin(), types.end(), map.cells.begin());
  HeadlessRunner runner;
  return runner.checkRobustness(map, level);
}
}  // namespace

TEST(Runner, ScoresTheShortestProgram) {
  CheckResult r = score(0, {" &.", "", "", ""}, {42}, {42});
  EXPECT_FALSE(r.failed);
  EXPECT_EQ(r.monstersNb, 2);
  EXPECT_EQ(r.tilesNb, 3);  // the start cell counts
  EXPECT_EQ(r.movesNb, 3);  // the final '.' counts
  EXPECT_TRUE(r.failingInputs.empty());
}

TEST(Runner, EndsAtTheLastExpectedCanEvenOnTheEdge) {
  CheckResult r = score(0, {"     &.", "", "", ""}, {5}, {5});
  EXPECT_FALSE(r.failed);
  EXPECT_EQ(r.movesNb, 7);
}

TEST(Runner, CountsEachTileOnceAndEveryMove) {
  // A loop of eight cells sending a 1 each time round.
  CheckResult r = score(0, {">1.v", "^  <", "", ""}, {}, {1, 1, 1});
  EXPECT_FALSE(r.failed);
  EXPECT_EQ(r.tilesNb, 8);
  EXPECT_EQ(r.movesNb, 19);
  EXPECT_EQ(r.monstersNb, 6);
}

TEST(Runner, InputsRunningOutGiveZeros) {
  EXPECT_FALSE(score(0, {"&.&.", "", "", ""}, {7}, {7, 0}).failed);
}

TEST(Runner, Failures) {
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    std::vector<int32_t> expected;
  };
  const std::vector<Case> cases = {
      {"walks off the board without sending", {"", "", "", ""}, {1}},
      {"closed loop hits the step limit", {"v<", ">^", "", ""}, {1}},
      {"wrong can", {"2.", "", "", ""}, {1}},
      {"division by zero", {"10/.", "", "", ""}, {0}},
      {"walks off after a right can", {"1.", "", "", ""}, {1, 1}},
      {"no floor above 4F", {"h", "", "", ""}, {1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CheckResult r = score(0, c.rows, {9, 8}, c.expected);
    EXPECT_TRUE(r.failed);
    EXPECT_EQ(r.failingInputs, (std::vector<int32_t>{9, 8}));
    EXPECT_EQ(r.failingExpected, c.expected);
    EXPECT_EQ(r.tilesNb, 0);
    EXPECT_EQ(r.movesNb, 0);
  }
}

TEST(Runner, SuccessAfterFailureClearsTheFailingCans) {
  HeadlessRunner runner;
  auto packed = packSolution(typesOf({"&.", "", "", ""}), false);
  EXPECT_TRUE(runner.scoreSolution(packed, 0, {3}, {4}).failed);
  EXPECT_EQ(runner.result().failingInputs, std::vector<int32_t>{3});
  CheckResult ok = runner.scoreSolution(packed, 0, {3}, {3});
  EXPECT_FALSE(ok.failed);
  EXPECT_TRUE(ok.failingInputs.empty());
  EXPECT_TRUE(ok.failingExpected.empty());
  CheckResult again = runner.scoreSolution(packed, 0, {6}, {5});
  EXPECT_EQ(again.failingInputs, std::vector<int32_t>{6});
  EXPECT_EQ(again.failingExpected, std::vector<int32_t>{5});
}

TEST(Runner, MonstersCountTheBoardAsLoaded) {
  // 'p' writes a '9' at (3, 3) during the run; the count stays at the loaded 7.
  CheckResult r = score(0, {"9331p1.", "", "", ""}, {}, {1});
  EXPECT_FALSE(r.failed);
  EXPECT_EQ(r.monstersNb, 7);
}

TEST(Runner, DarkLevelsStartOnTheirStartFloor) {
  struct Case {
    int level;
    int startFloor;
  };
  for (Case c : {Case{37, 6}, Case{19, 0}, Case{1, 3}, Case{25, 4}}) {
    SCOPED_TRACE(c.level);
    EXPECT_FALSE(score(c.level, onFloor(c.startFloor, {"&."}), {4}, {4}).failed);
    EXPECT_TRUE(score(c.level, onFloor((c.startFloor + 1) % 7, {"&."}), {4}, {4}).failed);
  }
}

TEST(Runner, FloorMovesCarryTheCursorToTheSameCell) {
  // Level 1 starts on 1F (index 3): go down to B1F and send there.
  std::vector<std::string> board = onFloor(3, {"&l"});
  board[4 * 4 + 0] = " .     ";
  CheckResult r = score(1, board, {8}, {8});
  EXPECT_FALSE(r.failed);
  EXPECT_EQ(r.tilesNb, 3);
  EXPECT_EQ(r.movesNb, 3);
}

TEST(Runner, LightLevelsReadOtherFloorsAsEmpty) {
  HeadlessRunner runner;
  // A dark run fills the lower floors of the runner's grid...
  std::vector<std::string> dark(28, "1111111");
  runner.scoreSolution(packSolution(typesOf(dark), true), 1, {}, {1});
  // ...and a light run clears them, so a loaded 'l' (a packed solution may hold one)
  // can only lead to empty floors.
  runner.scoreSolution(packSolution(typesOf({"1.", "", "", ""}), false), 0, {}, {1});
  for (int cell = kCellsPerFloor; cell < kCells; ++cell) EXPECT_EQ(runner.grid()[cell], ' ') << cell;
}

TEST(Runner, MagPutOfAFloorChangeActsAsAMagGetInALightLevel) {
  // The 'p' writes the input's character at (5, 0), which the cursor reaches two
  // steps later. As a 'g' on an empty stack it reads (0, 0), the '&' (10), which
  // the '.' sends; as 'h' / 'l' it takes the cursor to the same cell of the floor
  // above or below (one more move), where a '.' sends the empty stack's 0.
  struct Case {
    int level;
    int32_t value;
    int32_t sent;
    int32_t moves;
    char written;
  };
  const Case cases[] = {{0, 29, 10, 7, 'g'}, {0, 30, 10, 7, 'g'}, {1, 29, 0, 8, 'h'}, {1, 30, 0, 8, 'l'}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + " writes " + std::to_string(c.value));
    std::vector<std::string> board = {"&05p  .", "", "", ""};
    int startFloor = 0;
    if (isDarkLevel(c.level)) {
      startFloor = floorIndexOfHeight(startHeightOfLevel(c.level));
      board = onFloor(startFloor, {"&05p  ."});
      board[(startFloor - 1) * 4] = board[(startFloor + 1) * 4] = "      .";
    }
    HeadlessRunner runner;
    CheckResult r = runner.scoreSolution(packSolution(typesOf(board), isDarkLevel(c.level)), c.level, {c.value}, {c.sent});
    EXPECT_FALSE(r.failed);
    EXPECT_EQ(r.movesNb, c.moves);
    EXPECT_EQ(runner.grid()[cellNumber(GridPos{5, 0, startFloor})], c.written);
  }
}

TEST(Runner, ShortOrOddPackedSolutionsReadAsBlank) {
  HeadlessRunner runner;
  std::vector<int32_t> tooShort = {static_cast<int32_t>(kPackedSolutionMarker)};
  CheckResult r = runner.scoreSolution(tooShort, 1, {1}, {1});
  EXPECT_TRUE(r.failed);
  EXPECT_EQ(r.monstersNb, 0);
  // Bytes that are no monster type read as blanks.
  std::vector<int32_t> junk(50, -1);
  EXPECT_EQ(runner.scoreSolution(junk, 1, {1}, {1}).monstersNb, 0);
}

TEST(Packing, FourCellsAWordLeastSignificantFirst) {
  std::vector<int> types(kCells, 0);
  types[0] = 1;
  types[1] = 2;
  types[3] = 31;
  types[27] = 14;
  auto light = packSolution(types, false);
  ASSERT_EQ(light.size(), 8u);
  EXPECT_EQ(static_cast<uint32_t>(light[0]), 0x8badf00du);
  EXPECT_EQ(static_cast<uint32_t>(light[1]), 0x1F000201u);
  EXPECT_EQ(static_cast<uint32_t>(light[7]), 0x0E000000u);
  EXPECT_EQ(packSolution(types, true).size(), 50u);
}

TEST(Robustness, LevelsWithoutSetsAlwaysPass) {
  for (int level = 0; level < kLevelCount; ++level) {
    if (!robustnessSets(level).empty()) continue;
    EXPECT_FALSE(robust(level, std::vector<std::string>(28, "")).failed) << level;
  }
  EXPECT_EQ(robustnessSets(39).size(), 11u);
  EXPECT_EQ(robustnessSets(22).size(), 3u);
  EXPECT_TRUE(robustnessSets(-1).empty());
  EXPECT_TRUE(robustnessSets(42).empty());
}

TEST(Robustness, AnEmptyBoardFailsTheFirstSet) {
  for (int level = 0; level < kLevelCount; ++level) {
    const auto& sets = robustnessSets(level);
    if (sets.empty()) continue;
    SCOPED_TRACE(level);
    CheckResult r = robust(level, std::vector<std::string>(28, ""));
    EXPECT_TRUE(r.failed);
    EXPECT_EQ(r.failingInputs, sets[0].inputs);
    EXPECT_EQ(r.failingExpected, sets[0].expected);
  }
}

TEST(Robustness, ReportsExactlyTheSetThatFails) {
  struct Case {
    int level;
    std::vector<std::string> rows;
    size_t failingSet;
  };
  const Case cases[] = {
      {22, {"2.", "", "", ""}, 1},              // a constant 2 passes {99, 55, 0}
      {32, {"&&.", "", "", ""}, 1},             // the second can is the larger only at first
      {39, onFloor(6, {"&."}), 2},              // echoing the input works for 0 and 1, not for 4
      {40, {"&.&.", "", "", ""}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    CheckResult r = robust(c.level, c.rows);
    const RobustnessSet& set = robustnessSets(c.level)[c.failingSet];
    EXPECT_TRUE(r.failed);
    EXPECT_EQ(r.failingInputs, set.inputs);
    EXPECT_EQ(r.failingExpected, set.expected);
  }
}
