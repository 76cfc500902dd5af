// Running programs in a level: the animated run reaches the same end and the
// same counts as the headless runner, and every kind of error halts the run.
#include <gtest/gtest.h>

#include "language/headless_runner.hpp"
#include "language/level_catalogue.hpp"
#include "level_test_support.hpp"
#include "localization/translation_table.hpp"
#include "play/achievements.hpp"
#include "play/monster_cursor.hpp"
#include "play/monster_final.hpp"
#include "play/monster_stack.hpp"
#include "play/monster_tower.hpp"

namespace {
constexpr int64_t kStep = 16667;

// Runs the loop's update steps until the run halts (or a generous limit).
bool runUntilHalted(Game& game, LevelScene& scene, int maxSteps = 400000) {
  for (int i = 0; i < maxSteps; ++i) {
    game.update(kStep);
    if (scene.halted) return true;
  }
  return false;
}

std::vector<int32_t> packedBoard(LevelScene& scene) {
  std::vector<int> types(kCells, 0);
  for (int f = 0; f < kFloors; ++f)
    for (int r = 0; r < kRows; ++r)
      for (int c = 0; c < kColumns; ++c)
        types[static_cast<size_t>(cellNumber({c, r, f}))] = monsterTypeOfCharacter(scene.board().programGrid[f][r][c]);
  return packSolution(types, scene.isDark);
}
}  // namespace

class RunMatchesHeadless : public testing::TestWithParam<int> {};

TEST_P(RunMatchesHeadless, SameVictoryAndCounts) {
  int level = GetParam();
  std::vector<std::string> rows = readSolutionRows(level);
  if (rows.empty()) GTEST_SKIP() << "no reference solution";
  LevelFixture f;
  std::srand(7);
  storeProgram(f.game, level, rows);
  LevelScene& scene = f.enter(level);
  HeadlessRunner runner;
  CheckResult expected =
      runner.scoreSolution(packedBoard(scene), level, scene.definition.inputs, scene.definition.expected);
  ASSERT_FALSE(expected.failed);

  scene.setSpeedLevel(2);
  scene.launch();
  ASSERT_TRUE(runUntilHalted(f.game, scene));
  EXPECT_EQ(scene.final().errorText, "");
  EXPECT_EQ(f.game.state, SCENE_VICTORY);
  EXPECT_EQ(scene.movesCount, expected.movesNb);
  EXPECT_EQ(scene.tilesCount, expected.tilesNb);
  EXPECT_EQ(scene.monstersCount, expected.monstersNb);
  // The victory keeps them: the slot's scores and the level's best scores.
  const SaveFile::Level& entry = f.game.saveData().level(level);
  const auto& slot = entry.slot(entry.lastslot()).scores();
  EXPECT_EQ(slot.monstersnb(), expected.monstersNb);
  EXPECT_EQ(slot.tilesnb(), expected.tilesNb);
  EXPECT_EQ(slot.movesnb(), expected.movesNb);
  EXPECT_EQ(entry.bestscores().monstersnb(), expected.monstersNb);
  EXPECT_EQ(entry.bestscores().tilesnb(), expected.tilesNb);
  EXPECT_EQ(entry.bestscores().movesnb(), expected.movesNb);
  EXPECT_TRUE(entry.isfinished());
}

// Every level's reference solution.
INSTANTIATE_TEST_SUITE_P(ReferenceBoards, RunMatchesHeadless, testing::Range(0, kLevelCount));

struct ErrorCase {
  const char* name;
  int level;
  std::vector<std::string> rows;  // four per floor, floor index 0 first
  const char* errorKey;
  int startHeight = 0;               // dark levels: the floor the cursor starts on
  std::vector<int32_t> expected{};   // when set, this instance's expected cans
};

class RunErrors : public testing::TestWithParam<ErrorCase> {};

// Every message of the eater ends its run: exactly that message, and the run
// halted until launch stops it.
TEST_P(RunErrors, HaltWithTheEatersMessage) {
  const ErrorCase& c = GetParam();
  LevelFixture f;
  storeProgram(f.game, c.level, c.rows);
  if (c.level % 2 == 1) f.game.saveData().mutable_level(c.level)->set_startfloor(c.startHeight);
  LevelScene& scene = f.enter(c.level);
  if (!c.expected.empty()) {
    scene.definition.expected = c.expected;
    scene.stop();
  }
  scene.setSpeedLevel(2);
  scene.launch();
  ASSERT_TRUE(runUntilHalted(f.game, scene));
  const std::string message = translate(c.errorKey);
  if (std::string(c.errorKey) == "errorCheat")
    EXPECT_EQ(scene.final().errorText.rfind(message, 0), 0u) << scene.final().errorText;
  else
    EXPECT_EQ(scene.final().errorText, message);
  EXPECT_NE(f.game.state, SCENE_VICTORY);
  EXPECT_TRUE(scene.running);
  EXPECT_TRUE(scene.stepping);
  // The speech shows it.
  EXPECT_TRUE(scene.final().speech->isVisible());
}

namespace {
std::vector<std::string> darkRows(int floorIndex, const std::vector<std::string>& floorRows) {
  std::vector<std::string> rows(28, "       ");
  for (size_t r = 0; r < floorRows.size(); ++r) rows[static_cast<size_t>(floorIndex * 4) + r] = floorRows[r];
  return rows;
}
}  // namespace

INSTANTIATE_TEST_SUITE_P(
    Boards, RunErrors,
    testing::Values(ErrorCase{"WalksOffTheRightEdge", 0, {"       ", "       ", "       ", "       "}, "errorStuck"},
                    ErrorCase{"SendsAWrongCan", 0, {"0:+.   ", "       ", "       ", "       "}, "errorWrong"},
                    ErrorCase{"DividesByZero", 0, {"&0/    ", "       ", "       ", "       "}, "errorDivide"},
                    ErrorCase{"FloorAboveTheTop", 0, {"h      ", "       ", "       ", "       "}, "errorAbove"},
                    ErrorCase{"FloorAboveTheTopOfADarkLevel", 1, darkRows(0, {"h      "}), "errorAbove", 3},
                    ErrorCase{"FloorUnderTheBottom", 1, darkRows(6, {"l      "}), "errorUnder", -3},
                    ErrorCase{"RunsOutOfPatience", 0, {">v     ", "^<     ", "       ", "       "}, "errorBigMoves"},
                    // This instance wants exactly what the board sends; the
                    // level's fixed test sets want more.
                    ErrorCase{"OnlyFitsTheseCans", 30, {"1.     ", "       ", "       ", "       "}, "errorCheat", 0, {1}}),
    [](const testing::TestParamInfo<ErrorCase>& info) { return std::string(info.param.name); });

TEST(RunControl, StopRestoresTheBoardAndTheActors) {
  LevelFixture f;
  storeProgram(f.game, 0, {"&:     ", "       ", "       ", "       "});
  LevelScene& scene = f.enter(0);
  scene.setSpeedLevel(2);
  scene.launch();
  for (int i = 0; i < 2000 && scene.stack().count() < 2; ++i) f.game.update(kStep);
  EXPECT_EQ(scene.stack().count(), 2);
  scene.launch();  // pressing launch while running stops
  EXPECT_FALSE(scene.running);
  EXPECT_EQ(scene.stack().count(), 0);
  EXPECT_EQ(scene.tower().nextInput, 0);
  EXPECT_EQ(scene.cursor().currentCell, sf::Vector2i(0, 0));
  EXPECT_TRUE(scene.actionQueue().empty());
  EXPECT_TRUE(scene.canFlights().empty());
}

TEST(RunControl, StepExecutesOneCellAtOnce) {
  LevelFixture f;
  storeProgram(f.game, 0, {"&:$    ", "       ", "       ", "       "});
  LevelScene& scene = f.enter(0);
  int32_t first = scene.tower().nextValue();
  scene.stepOnce();  // an idle level starts and runs the In at once
  for (int i = 0; i < 5 && instantMode; ++i) f.game.update(kStep);
  // The loop runs steps back to back while instantMode is set.
  for (int i = 0; i < 100000 && instantMode; ++i) f.game.update(kStep);
  EXPECT_FALSE(instantMode);
  EXPECT_TRUE(scene.stepping);
  EXPECT_EQ(scene.stack().values(), std::vector<int32_t>{first});
  EXPECT_EQ(scene.cursor().currentCell, sf::Vector2i(1, 0));
  scene.stepOnce();
  for (int i = 0; i < 100000 && instantMode; ++i) f.game.update(kStep);
  EXPECT_EQ(scene.stack().values(), (std::vector<int32_t>{first, first}));
  EXPECT_EQ(scene.cursor().currentCell, sf::Vector2i(2, 0));
}

TEST(RunControl, EmptyStackSendsAnAcceptedZero) {
  LevelFixture f;
  LevelScene& scene = f.enter(0);
  scene.definition.expected = {0, 0};
  storeProgram(f.game, 0, {".    . ", "       ", "       ", "       "});
  scene.board().selectSlot(0);
  scene.stop();
  scene.setSpeedLevel(2);
  scene.launch();
  for (int i = 0; i < 100000 && scene.final().nextExpected < 2 && !scene.halted; ++i) f.game.update(kStep);
  EXPECT_EQ(scene.final().nextExpected, 2);
  EXPECT_EQ(scene.emptyOutputs, 2);
}

TEST(RunControl, CheatTextBreaksTheLineBeforeTheFifthInput) {
  EXPECT_EQ(cheatErrorText("H: ", {1, 2, 3, 4, 5, 6}, "T"), "H: 1, 2, 3, 4, \n5, 6.\nT");
  EXPECT_EQ(cheatErrorText("H: ", {7}, "T"), "H: 7.\nT");
}

TEST(RunControl, ABoardThatOnlyFitsTheseCansFailsTheRobustnessCheck) {
  const int level = 30;  // a level with fixed robustness sets
  ASSERT_FALSE(robustnessSets(level).empty());
  LevelFixture f;
  storeProgram(f.game, level, {"1.     ", "       ", "       ", "       "});
  LevelScene& scene = f.enter(level);
  scene.definition.expected = {1};  // this instance wants exactly what the board sends
  scene.stop();
  scene.setSpeedLevel(2);
  scene.launch();
  ASSERT_TRUE(runUntilHalted(f.game, scene));
  EXPECT_NE(f.game.state, SCENE_VICTORY);
  EXPECT_EQ(scene.final().errorText.rfind(translate("errorCheat"), 0), 0u);
  EXPECT_TRUE(isAchievementUnlocked("cheater"));
  // The next run feeds the failing inputs.
  scene.launch();
  EXPECT_FALSE(scene.running);
  EXPECT_EQ(scene.tower().inputs, robustnessSets(level).front().inputs);
}
