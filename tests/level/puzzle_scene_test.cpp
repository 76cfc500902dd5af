// A puzzle played in the level scene: its programs live under its identity in
// the save, copy and paste name it, its author's program wins the animated
// run with the headless runner's counts, and the victory is the puzzle's.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "language/headless_runner.hpp"
#include "language/program_refusal.hpp"
#include "level_test_support.hpp"
#include "persistence/puzzle_files.hpp"
#include "play/monster_final.hpp"

namespace {
constexpr int64_t kStep = 16667;

// Paths are taken from the source tree, not the build folder, so the sample files are read where
// they are kept.
std::string sourceFile(const std::string& relative) { return std::string(ZARBOLT_SOURCE_DIR) + "/" + relative; }

// Loads a sample with a fresh headless runner. On failure it records a test failure listing the
// file's errors but still returns the empty pointer, so each caller must ASSERT on the result
// before using it.
std::shared_ptr<const Puzzle> samplePuzzle(const std::string& name) {
  HeadlessRunner runner;
  PuzzleFile file = loadPuzzleFile(sourceFile("data/puzzles/" + name + ".txt"), runner);
  EXPECT_TRUE(file.puzzle) << name << ": " << puzzleErrorLines(file.path, file.errors);
  return file.puzzle;
}

// The rows under "solution:" in the author's form of a sample.
std::vector<std::string> authorSolution(const std::string& name) {
  // A missing file or one with no "solution:" line yields no rows.
  std::ifstream in(sourceFile("data/puzzles/src/" + name + ".txt"));
  std::vector<std::string> rows;
  std::string line;
  bool inSolution = false;
  while (std::getline(in, line)) {
    // The check comes before the flag is set, so the "solution:" line itself is never kept. After
    // it, lines starting with ';' are skipped, while empty lines are kept, because a blank row is
    // part of the board. For example, "solution:", ">&.", "; note", "" gives {">&.", ""}, trimmed
    // below to {">&."}.
    if (inSolution && (line.empty() || line[0] != ';')) rows.push_back(line);
    if (line == "solution:") inSolution = true;
  }
  while (!rows.empty() && rows.back().empty()) rows.pop_back();
  return rows;
}

// Builds the pasted form: the header line, then one line per row, each ending in a newline.
std::string programText(const std::string& header, const std::vector<std::string>& rows) {
  std::string text = header + "\n";
  for (const std::string& r : rows) text += r + "\n";
  return text;
}

// Hides LevelFixture::enter with a version that enters a puzzle instead of a numbered level. The
// cast is dereferenced unchecked, so the scene must be a LevelScene.
struct PuzzleScene : LevelFixture {
  LevelScene& enter(const std::shared_ptr<const Puzzle>& puzzle) {
    game.enterPuzzle(puzzle);
    return *dynamic_cast<LevelScene*>(game.levelScene.get());
  }
};

TEST(PuzzleSceneTest, ProgramsLiveUnderThePuzzlesIdentityAndPasteNamesIt) {
  PuzzleScene f;
  std::shared_ptr<const Puzzle> puzzle = samplePuzzle("double-take");
  ASSERT_TRUE(puzzle);
  // The level entries are captured serialized, so the check after the paste proves that the puzzle
  // wrote nothing into any level's save.
  const std::string levelsBefore = [&] {
    std::string s;
    for (const auto& level : f.game.saveData().level()) s += level.SerializeAsString();
    return s;
  }();
  LevelScene& scene = f.enter(puzzle);
  // A puzzle's scene reports level -1, not a level index.
  EXPECT_EQ(scene.level(), -1);
  EXPECT_EQ(scene.definition.title, puzzle->title());
  // The first run plays the scoring instance, the one the boards measure.
  EXPECT_EQ(scene.definition.inputs, puzzle->instances().front().inputs);

  // Four rows of seven columns, the size of a light board.
  const std::vector<std::string> rows = {">&:.:+v", "^    .<", "       ", "       "};
  ASSERT_TRUE(scene.pasteText(programText("zarbolt puzzle " + puzzle->id(), rows)));
  EXPECT_EQ(scene.board().programRows(), rows);
  ASSERT_EQ(f.game.saveData().puzzle_size(), 1);
  const SaveFile::PuzzleProgress& kept = f.game.saveData().puzzle(0);
  EXPECT_EQ(kept.id(), puzzle->id());
  ASSERT_GT(kept.progress().slot_size(), 0);
  // The slot marked as last used stores the pasted board, with the In monster in its second cell,
  // so the paste reached the puzzle's save entry.
  EXPECT_EQ(kept.progress().slot(kept.progress().lastslot()).map().monster(1),
            SaveFile::Level::Slot::Map::MN_SAV_IN);
  std::string levelsAfter;
  for (const auto& level : f.game.saveData().level()) levelsAfter += level.SerializeAsString();
  EXPECT_EQ(levelsAfter, levelsBefore);

  struct Refused {
    const char* what;
    std::string text;
    std::string said;
  };
  // Each case must be refused with a remark, leave the pasted board as it is, and produce exactly
  // this wording: one from a level, one with another puzzle's id, and one with 28 rows where this
  // puzzle takes 4.
  const Refused refused[] = {
      {"a level's program", programText("zarbolt level 0", rows), "That program is for level A, LIGHT WORLD!"},
      {"another puzzle's", programText("zarbolt puzzle 0123456789abcdef", rows), "That program is for another puzzle!"},
      {"a dark board", programText("zarbolt puzzle " + puzzle->id(), std::vector<std::string>(28, "       ")),
       "This level needs 4 rows, not 28!"},
  };
  const ProgramHome home = scene.played().programHome();
  EXPECT_EQ(printProgramText(home, rows), programText("zarbolt puzzle " + puzzle->id(), rows));
  for (const Refused& r : refused) {
    EXPECT_FALSE(scene.pasteText(r.text)) << r.what;
    EXPECT_TRUE(scene.final().isRemarking()) << r.what;
    EXPECT_EQ(scene.board().programRows(), rows) << r.what;
    // Parsing again with the scene's row count and unlimited kinds recovers the problem behind the
    // refusal, so its text can be compared.
    ParsedProgram parsed = checkProgramFor(r.text, home, scene.definition.rows, scene.definition.unlimitedKinds);
    EXPECT_EQ(refusalText(parsed.problem, home), r.said) << r.what;
  }
}

class SamplePuzzleRun : public testing::TestWithParam<const char*> {};

TEST_P(SamplePuzzleRun, TheAuthorsProgramWinsWithTheHeadlessCountsAndThePuzzleKeepsTheVictory) {
  const std::string name = GetParam();
  PuzzleScene f;
  std::shared_ptr<const Puzzle> puzzle = samplePuzzle(name);
  ASSERT_TRUE(puzzle);
  LevelScene& scene = f.enter(puzzle);
  EXPECT_EQ(scene.isDark, puzzle->dark());
  std::vector<std::string> solution = authorSolution(name);
  // The author's form leaves out trailing blank rows; resize restores them as empty strings, 28
  // for a dark puzzle and 4 for a light one.
  solution.resize(puzzle->dark() ? 28 : 4);  // the blank rows at the end were left out
  const std::string text = programText("zarbolt puzzle " + puzzle->id(), solution);
  ASSERT_TRUE(scene.pasteText(text))
      << refusalText(checkProgramFor(text, scene.played().programHome(), scene.definition.rows,
                                     scene.definition.unlimitedKinds)
                         .problem,
                     scene.played().programHome());

  HeadlessRunner runner;
  // The headless score of the same packed board is the reference the animated run must match move
  // for move.
  CheckResult expected = runner.scoreSolution(packRows(scene.board().programRows(), puzzle->dark()), *puzzle,
                                              scene.definition.inputs, scene.definition.expected);
  ASSERT_FALSE(expected.failed);
  scene.setSpeedLevel(2);
  scene.launch();
  // The frame count caps a run that never halts, so the test fails instead of hanging.
  for (int i = 0; i < 400000 && !scene.halted; ++i) f.game.update(kStep);
  ASSERT_TRUE(scene.halted);
  EXPECT_EQ(scene.final().errorText, "");
  EXPECT_EQ(f.game.state, SCENE_VICTORY);
  EXPECT_EQ(scene.movesCount, expected.movesNb);
  EXPECT_EQ(scene.tilesCount, expected.tilesNb);
  EXPECT_EQ(scene.monstersCount, expected.monstersNb);

  const SaveFile::Level* progress = findPuzzleProgress(f.game.saveData(), puzzle->id());
  ASSERT_NE(progress, nullptr);
  EXPECT_TRUE(progress->isfinished());
  EXPECT_EQ(progress->bestscores().monstersnb(), expected.monstersNb);
  EXPECT_EQ(progress->bestscores().tilesnb(), expected.tilesNb);
  EXPECT_EQ(progress->bestscores().movesnb(), expected.movesNb);
  // No level of the game is finished or opened by it.
  for (int i = 0; i < f.game.saveData().level_size(); ++i) {
    EXPECT_FALSE(f.game.saveData().level(i).isfinished()) << i;
    EXPECT_EQ(f.game.saveData().level(i).isunlocked(), i == 0) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Samples, SamplePuzzleRun,
                         testing::Values("backwards", "basket-totals", "digit-soup", "double-take", "lift-off",
                                         "mirror", "piggy-bank", "sunny-side", "two-by-two", "zigzag"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           // Dashes become underscores because gtest parameter names may hold only
                           // letters, digits and underscores.
                           std::string n = info.param;
                           for (char& c : n)
                             if (c == '-') c = '_';
                           return n;
                         });
}  // namespace
