// What a published puzzle becomes: checked by running its solution, kept
// without the solution, authored by the account that published it, and
// never carrying characters that hide or turn text around.
#include <gtest/gtest.h>

#include "language/puzzle.hpp"
#include "online/puzzle_publication.hpp"
#include "support/double_take_puzzle.hpp"

namespace {
// The author form of the double-take puzzle, used by every test in this file.
const std::string kDouble = doubleTakeAuthorForm();

// Replaces the first occurrence of from. from must be present: a missing one makes find return
// npos, and replace then throws out_of_range.
std::string withLine(std::string text, const std::string& from, const std::string& to) {
  return text.replace(text.find(from), from.size(), to);
}

TEST(PuzzlePublication, KeepsTheSharedFormUnderTheAccountsName) {
  HeadlessRunner runner;
  PuzzleLoad original = loadPuzzle(kDouble, runner);
  ASSERT_TRUE(original.puzzle) << (original.errors.empty() ? "" : original.errors[0].message);

  // Under a new author the id must still equal the loaded puzzle's id, the solution is dropped,
  // and the form's own author line is replaced.
  PuzzlePublication p = preparePublication(kDouble, "Quentin", runner);
  ASSERT_TRUE(p.ok) << p.reason;
  EXPECT_EQ(p.id, original.puzzle->id());
  EXPECT_EQ(p.title, "Double take");
  EXPECT_EQ(p.author, "Quentin");
  EXPECT_FALSE(p.dark);
  EXPECT_EQ(p.sharedText.find("solution:"), std::string::npos);
  EXPECT_NE(p.sharedText.find("\nauthor: Quentin\n"), std::string::npos);
  EXPECT_EQ(p.sharedText.find("Zoe"), std::string::npos);
  // Loading the shared form again gives the same id and the same number of instances.
  PuzzleLoad back = loadPuzzle(p.sharedText, runner);
  ASSERT_TRUE(back.puzzle);
  EXPECT_EQ(back.puzzle->id(), p.id);
  EXPECT_EQ(back.puzzle->instances().size(), original.puzzle->instances().size());
}

TEST(PuzzlePublication, DropsHidingCharactersAndBoundsTheAuthor) {
  HeadlessRunner runner;
  // A right-to-left override and a zero-width space in the title, a word joiner in the help.
  std::string hostile = withLine(kDouble, "title: Double take", "title: \u202eDouble\u200b take");
  hostile = withLine(hostile, "help: For each", "help: \u2060For each");
  // Sixty a's followed by an override: the override is dropped and the name is cut to
  // kMaxAuthorCharacters.
  PuzzlePublication p = preparePublication(hostile, std::string(60, 'a') + "\u202e", runner);
  ASSERT_TRUE(p.ok) << p.reason;
  EXPECT_EQ(p.title, "Double take");
  EXPECT_EQ(p.author, std::string(kMaxAuthorCharacters, 'a'));
  EXPECT_EQ(p.sharedText.find("\u202e"), std::string::npos);
  EXPECT_EQ(p.sharedText.find("\u2060"), std::string::npos);
  // Fixing the title keeps the puzzle the same one.
  EXPECT_EQ(p.id, preparePublication(kDouble, "Quentin", runner).id);
}

TEST(PuzzlePublication, RefusesWithTheReason) {
  HeadlessRunner runner;
  const std::string shared = preparePublication(kDouble, "Quentin", runner).sharedText;
  struct Case {
    const char* what;
    std::string text;
    const char* reason;
  };
  const Case cases[] = {
      {"a shared form", shared, "the author's form"},
      {"too large", kDouble + "; " + std::string(kMaxPublishedPuzzleBytes, 'x') + "\n", "more than"},
      {"a title of hiding characters only", withLine(kDouble, "title: Double take", "title: \u200b\u202e"),
       "line 2: title: is empty"},
      {"a solution that sends nothing", withLine(kDouble, ">&:.:+v\n^    .<\n", "\n"), "line "},
      {"not a puzzle", "hello\n", "line 1:"},
  };
  for (const Case& c : cases) {
    PuzzlePublication p = preparePublication(c.text, "Quentin", runner);
    EXPECT_FALSE(p.ok) << c.what;
    EXPECT_NE(p.reason.find(c.reason), std::string::npos) << c.what << ": " << p.reason;
    // A refusal leaves no shared text.
    EXPECT_TRUE(p.sharedText.empty()) << c.what;
  }
}

TEST(PuzzlePublication, SortWords) {
  for (PuzzleSort s : {PuzzleSort::New, PuzzleSort::Plays, PuzzleSort::Solved}) {
    PuzzleSort back = PuzzleSort::New;
    // Each sort's word must parse back to that same sort.
    ASSERT_TRUE(parsePuzzleSort(puzzleSortWord(s), back));
    EXPECT_EQ(back, s);
  }
  PuzzleSort unused;
  // An unknown word is refused.
  EXPECT_FALSE(parsePuzzleSort("best", unused));
}
}  // namespace
