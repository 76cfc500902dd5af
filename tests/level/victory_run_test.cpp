// What a run hands on after it ends: the eater must check the cans of the
// inputs the tower shows after a robustness failure and after keeping on
// editing from the victory screen, and a victory keeps its scores.
#include <gtest/gtest.h>

#include "language/headless_runner.hpp"
#include "language/level_catalogue.hpp"
#include "level_test_support.hpp"
#include "localization/translation_table.hpp"
#include "menus/score_board.hpp"
#include "play/monster_final.hpp"
#include "play/monster_tower.hpp"

namespace {
constexpr int64_t kStep = 16667;

bool runUntilHalted(Game& game, LevelScene& scene, int maxSteps = 400000) {
  for (int i = 0; i < maxSteps; ++i) {
    game.update(kStep);
    if (scene.halted) return true;
  }
  return false;
}

// The level's own rule gives these expected cans for these inputs: the
// reference board run headless on them succeeds.
bool referenceAccepts(int level, const std::vector<int32_t>& inputs, const std::vector<int32_t>& expected) {
  std::vector<std::string> rows = readSolutionRows(level);
  std::vector<int> types(kCells, 0);
  for (int i = 0; i < kCells; ++i) {
    GridPos p = cellPosition(i);
    size_t r = static_cast<size_t>(p.row + kRows * p.floor);
    if (r < rows.size() && p.column < static_cast<int>(rows[r].size()))
      types[static_cast<size_t>(i)] = monsterTypeOfCharacter(rows[r][static_cast<size_t>(p.column)]);
  }
  HeadlessRunner runner;
  return !runner.scoreSolution(packSolution(types, isDarkLevel(level)), level, inputs, expected).failed;
}
}  // namespace

TEST(RunHandOver, KeepEditingGivesTheEaterTheExpectedCansOfTheFreshInputs) {
  const int level = 0;
  LevelFixture f;
  std::srand(11);
  storeProgram(f.game, level, readSolutionRows(level));
  LevelScene& scene = f.enter(level);
  scene.setSpeedLevel(2);
  scene.launch();
  ASSERT_TRUE(runUntilHalted(f.game, scene));
  ASSERT_EQ(f.game.state, SCENE_VICTORY);
  std::vector<int32_t> firstInputs = scene.tower().inputs;

  f.game.closeVictory();  // keep editing: a fresh instance of the level
  scene.launch();         // the halted run stops; the fresh instance is loaded
  ASSERT_FALSE(scene.running);
  ASSERT_NE(scene.tower().inputs, firstInputs);
  EXPECT_EQ(&scene.final().expected, scene.scorePanel()->expected);
  EXPECT_TRUE(referenceAccepts(level, scene.tower().inputs, scene.final().expected));

  // And the level can be won again without leaving it.
  scene.launch();
  ASSERT_TRUE(runUntilHalted(f.game, scene));
  EXPECT_EQ(scene.final().errorText, "");
  EXPECT_EQ(f.game.state, SCENE_VICTORY);
}

TEST(RunHandOver, ARobustnessFailureHandsTheFailingExpectedCansOnWithItsInputs) {
  const int level = 30;
  const RobustnessSet& failing = robustnessSets(level).front();
  LevelFixture f;
  storeProgram(f.game, level, {"1.     ", "       ", "       ", "       "});
  LevelScene& scene = f.enter(level);
  scene.definition.expected = {1};  // this instance wants exactly what the board sends
  scene.stop();
  scene.setSpeedLevel(2);
  scene.launch();
  ASSERT_TRUE(runUntilHalted(f.game, scene));
  ASSERT_EQ(scene.final().errorText.rfind(translate("errorCheat"), 0), 0u);

  for (int run = 0; run < 2; ++run) {  // every later stop loads them again
    scene.launch();
    ASSERT_FALSE(scene.running);
    EXPECT_EQ(scene.tower().inputs, failing.inputs);
    EXPECT_EQ(scene.final().expected, failing.expected);
    ASSERT_NE(scene.scorePanel(), nullptr);
    EXPECT_EQ(*scene.scorePanel()->expected, failing.expected);
    scene.launch();
    ASSERT_TRUE(runUntilHalted(f.game, scene));
  }
}

// A Mag put of 29 or 30 in a light level: the animated run and the runner
// write the same character and end the same way.
struct MagWriteCase {
  const char* name;
  std::vector<std::string> rows;
  std::vector<int32_t> expected;
  sf::Vector2i written;
  bool wins;
};

class LightMagWrite : public testing::TestWithParam<MagWriteCase> {};

TEST_P(LightMagWrite, AnimatedRunAndRunnerAgree) {
  const MagWriteCase& c = GetParam();
  const int level = 0;  // a light level without fixed test sets
  LevelFixture f;
  storeProgram(f.game, level, c.rows);
  LevelScene& scene = f.enter(level);
  scene.definition.expected = c.expected;
  scene.stop();

  std::vector<int> types(kCells, 0);
  for (int i = 0; i < kCellsPerFloor; ++i) {
    GridPos p = cellPosition(i);
    types[static_cast<size_t>(i)] = monsterTypeOfCharacter(scene.board().programGrid[0][p.row][p.column]);
  }
  HeadlessRunner runner;
  CheckResult headless = runner.scoreSolution(packSolution(types, false), level, scene.definition.inputs, c.expected);
  char runnerWrote = runner.grid()[static_cast<size_t>(cellNumber(GridPos{c.written.x, c.written.y, 0}))];

  scene.setSpeedLevel(2);
  scene.launch();
  ASSERT_TRUE(runUntilHalted(f.game, scene));
  EXPECT_EQ(runnerWrote, 'g');
  EXPECT_EQ(scene.board().workCell(c.written.x, c.written.y, 0), runnerWrote);
  EXPECT_EQ(headless.failed, !c.wins);
  EXPECT_EQ(f.game.state == SCENE_VICTORY, c.wins);
  if (c.wins) {
    EXPECT_EQ(scene.movesCount, headless.movesNb);
    EXPECT_EQ(scene.tilesCount, headless.tilesNb);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Values, LightMagWrite,
    testing::Values(
        // 30 written at (6, 1), read back as a get of (0, 0): 5 is sent.
        MagWriteCase{"Thirty", {"56*16pv", "       ", "      .", "       "}, {5}, {6, 1}, true},
        // 29 written at (6, 3), then the cursor walks off the floor.
        MagWriteCase{"TwentyNine", {"83*5+3v", "      6", "      p", "       "}, {8}, {6, 3}, false}),
    [](const testing::TestParamInfo<MagWriteCase>& info) { return std::string(info.param.name); });
