// The sample puzzles: each author's file in data/puzzles/src is valid, its
// shared form in data/puzzles is the one the tool makes of it, both forms
// name and judge the puzzle alike, and the author's solution passes every
// instance.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "puzzle_fixture.hpp"

using namespace puzzle_fixture;

namespace {
const std::filesystem::path kPuzzles = std::filesystem::path(ZARBOLT_SOURCE_DIR) / "data" / "puzzles";

// Reads the whole file as raw bytes.
std::string slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Only regular .txt files, sorted by path, so the two folders' lists pair up by index.
std::vector<std::filesystem::path> filesIn(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.is_regular_file() && entry.path().extension() == ".txt") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

std::string errorsOf(const PuzzleLoad& load) {
  std::string out;
  for (const PuzzleError& e : load.errors) out += std::to_string(e.line) + ": " + e.message + "\n";
  return out;
}

// Equal counts and matching names at each index mean each shared file has an author's file of the
// same name.
TEST(SamplePuzzles, EachSharedFileComesFromAnAuthorsFile) {
  std::vector<std::filesystem::path> shared = filesIn(kPuzzles), sources = filesIn(kPuzzles / "src");
  ASSERT_EQ(shared.size(), sources.size());
  for (size_t i = 0; i < shared.size(); ++i) EXPECT_EQ(shared[i].filename(), sources[i].filename());
}

// For each author's file, the stored shared text must equal the one made now. Both forms must
// accept the solution with the same figures, and every shared instance must pass. Identities and
// titles must be unique across the samples.
TEST(SamplePuzzles, BothFormsAgreeAndTheSolutionPassesEveryInstance) {
  HeadlessRunner runner;
  std::set<std::string> ids, titles;
  int dark = 0;
  for (const auto& source : filesIn(kPuzzles / "src")) {
    SCOPED_TRACE(source.filename().string());
    PuzzleLoad author = loadText(slurp(source));
    ASSERT_TRUE(author.puzzle) << errorsOf(author);
    const std::string sharedText = slurp(kPuzzles / source.filename());
    EXPECT_EQ(sharedText, sharedPuzzleText(*author.puzzle)) << "regenerate it with zarbolt-check puzzle --share";
    PuzzleLoad shared = loadText(sharedText);
    ASSERT_TRUE(shared.puzzle) << errorsOf(shared);

    EXPECT_EQ(shared.puzzle->id(), author.puzzle->id());
    // The solution rows are packed with the puzzle's dark flag, since dark boards have a different
    // number of rows.
    std::vector<int32_t> words = packRows(author.puzzle->text().solution, author.puzzle->dark());
    SolutionVerdict a = verifySolution(runner, *author.puzzle, words);
    SolutionVerdict s = verifySolution(runner, *shared.puzzle, words);
    EXPECT_TRUE(a.accepted) << a.reason;
    EXPECT_TRUE(s.accepted) << s.reason;
    EXPECT_EQ(std::make_tuple(a.monsters, a.tiles, a.moves), std::make_tuple(s.monsters, s.tiles, s.moves));
    for (const RobustnessSet& instance : shared.puzzle->instances())
      EXPECT_FALSE(runner.scoreSolution(words, *shared.puzzle, instance.inputs, instance.expected).failed);

    EXPECT_TRUE(ids.insert(author.puzzle->id()).second);
    EXPECT_TRUE(titles.insert(author.puzzle->title()).second);
    // dark() adds 1 for each dark puzzle and 0 otherwise.
    dark += author.puzzle->dark();
  }
  // At least 10 distinct puzzles, of which at least 4 are dark.
  EXPECT_GE(ids.size(), 10u);
  EXPECT_GE(dark, 4);
}
}  // namespace
