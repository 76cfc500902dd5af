// Reading a puzzle file: which files are puzzles, and for each wrong line an
// error on that line saying what is wrong.
#include <gtest/gtest.h>

#include <algorithm>

#include "puzzle_fixture.hpp"

using namespace puzzle_fixture;

namespace {
// line counts lines of kTriple as written, not of a text that an earlier edit has already changed.
struct Edit {
  int line;
  std::string replacement;  // "" removes the line; "\n" in it adds lines
};

std::string edited(std::vector<Edit> edits) {
  std::sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) { return a.line > b.line; });
  std::string text = kTriple;
  for (const Edit& e : edits) text = withLine(text, e.line, e.replacement);
  return text;
}

// Joins all errors as "line: message" for failure messages.
std::string errorsOf(const PuzzleLoad& load) {
  std::string out;
  for (const PuzzleError& e : load.errors) out += std::to_string(e.line) + ": " + e.message + "\n";
  return out;
}

// Each variant here must load: CRLF line ends, a byte-order mark, comments and blank lines, keys
// in any order with kinds in lowercase and comma-separated, no author and no tests line, and a
// dark world with a start floor.
TEST(PuzzleText, TheFixtureAndItsHarmlessVariantsAreValid) {
  struct Case {
    const char* name;
    std::string text;
  };
  std::string crlf;
  // The CRLF copy turns each "\n" of the fixture into "\r\n".
  for (char c : kTriple) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  const Case cases[] = {
      {"as written", kTriple},
      {"Windows line ends", crlf},
      {"a byte-order mark", "\xEF\xBB\xBF" + kTriple},
      {"comments and blank lines between keys", edited({{3, "; a comment\n\nauthor: Zoe\n; another"}})},
      {"keys in another order, the solution first",
       "zarbolt puzzle 1\nsolution:\n>&::..v\n^    .<\nhelp: Three times.\nboard:\n &  .\n  .  .\n"
       "inputs: 3 x 1..30\nunlimited: dup, direction\nworld: light\ntitle: Triple it\n"},
      {"no author, no tests: line", edited({{7, ""}, {3, ""}})},
      {"a dark world with its start",
       "zarbolt puzzle 1\ntitle: Low\nworld: dark\nstart: -3\nunlimited: Direction\ninputs: 2\nhelp: Hi.\n"
       "board:\n" + std::string(24, '\n') + "&.\nsolution:\n" + std::string(24, '\n') + "&.\n"},
  };
  for (const Case& c : cases) {
    PuzzleLoad load = loadText(c.text);
    EXPECT_TRUE(load.puzzle) << c.name << "\n" << errorsOf(load);
  }
}

TEST(PuzzleText, EachWrongLineGivesAnErrorOnThatLine) {
  struct Case {
    const char* name;
    std::vector<Edit> edits;
    int line;
    const char* says;
  };
  // The title is 41 characters, one beyond the limit of 40. The help is sixty repeats of " wordy",
  // too long for 7 lines of 45 characters.
  const std::string longTitle = "title: " + std::string(41, 'a');
  std::string longHelp = "help:";
  for (int i = 0; i < 60; ++i) longHelp += " wordy";
  const Case cases[] = {
      {"not a puzzle", {{1, "zarbolt level 3"}}, 1, "the first line of a puzzle is"},
      {"a later version", {{1, "zarbolt puzzle 2"}}, 1, "not \"zarbolt puzzle 2\""},
      {"no title", {{2, ""}}, 1, "no title: line"},
      {"no help", {{8, ""}}, 1, "no help: line"},
      {"title twice", {{3, "title: Again"}}, 3, "given twice (first on line 2)"},
      {"a long title", {{2, longTitle}}, 2, "41 characters, more than 40"},
      {"not UTF-8", {{2, "title: caf\xE9"}}, 2, "not UTF-8"},
      {"an empty title once cleaned", {{2, "title: \x01\x02"}}, 2, "title: is empty"},
      {"an unknown key", {{3, "colour: red"}}, 3, "\"colour:\" is not a key"},
      {"a stray line", {{3, "hello there"}}, 3, "not a \"key: value\" line"},
      {"another world", {{4, "world: grey"}}, 4, "light or dark"},
      {"a start in the light world", {{4, "world: light\nstart: 2"}}, 5, "dark world only"},
      {"a start off the floors", {{4, "world: light\nstart: 9"}}, 5, "outside -3..3"},
      {"an unknown kind", {{5, "unlimited: Direction Dupe"}}, 5, "\"Dupe\" is no kind"},
      {"a can too big", {{6, "inputs: 3 x 1..300"}}, 6, "outside -99..99"},
      {"a range downward", {{6, "inputs: 30..1"}}, 6, "runs downward"},
      {"a count of none", {{6, "inputs: 0 x 5"}}, 6, "outside 1..99"},
      {"a count with no item", {{6, "inputs: 3 x"}}, 6, "needs an item"},
      {"a tower too tall", {{6, "inputs: 60 x 1..9, 50 x 2"}}, 6, "110 cans"},
      {"no inputs", {{6, "inputs:"}}, 6, "at least one item"},
      {"too many random tests", {{7, "tests: 33"}}, 7, "outside 0..32"},
      {"a test that is no can", {{7, "test: 5 x"}}, 7, "\"x\" is not a whole number"},
      {"a help page too long", {{8, longHelp}}, 8, "does not fit 7 lines of 45 characters"},
      {"text after board:", {{9, "board: &"}}, 9, "rows go on the lines after"},
      {"a row too long", {{10, " &  .   x"}}, 10, "this one has 9 characters"},
      {"no monster", {{11, "  .  X"}}, 11, "column 6: 'X' is not a monster"},
      {"a fifth row", {{13, "\n  &"}}, 14, "more than 4 rows"},
      {"a kind not offered", {{15, ">&::+.v"}}, 14, "uses 1 Math where the puzzle offers 0"},
      {"more than the board gives", {{16, "^   &.<"}}, 14, "uses 2 In where the puzzle offers 1"},
      {"an empty solution", {{16, ""}, {15, ""}}, 14, "the solution is empty"},
      {"a solution and instances", {{7, "instance: 1 -> 1"}}, 7, "lists no instance: lines"},
      {"outputs: in the shared form",
       {{16, ""}, {15, ""}, {14, "instance: 1 -> 1 1 1\noutputs: 2"}, {7, "tests: 0"}}, 15, "goes with a solution"},
      {"no can sent", {{15, ">&::  v"}, {16, "^     <"}}, 14, "sends no can"},
      {"the step limit", {{15, ">     v"}, {16, "^     <"}}, 14, "runs 50000 steps"},
      {"a division by zero",
       {{5, "unlimited: Direction Dup Math Nb"}, {15, ">&0/..v"}}, 14, "divides by zero"},
      {"a fixed test the solution cannot answer", {{7, "test: 4\ntest: 5\ntests: 0"}, {15, ">&::  v"}, {16, "^     <"}},
       7, "sends no can"},
  };
  // Every error is searched, not only the first, since other errors may come before the one a case
  // expects.
  for (const Case& c : cases) {
    PuzzleLoad load = loadText(edited(c.edits));
    EXPECT_FALSE(load.puzzle) << c.name;
    bool found = false;
    for (const PuzzleError& e : load.errors) found = found || (e.line == c.line && e.message.find(c.says) != std::string::npos);
    EXPECT_TRUE(found) << c.name << ": wanted line " << c.line << " \"" << c.says << "\", got\n" << errorsOf(load);
  }
}

// Four wrong lines give exactly four errors, in line order, so an error on one line does not hide
// the later ones.
TEST(PuzzleText, EveryWrongLineIsReportedInLineOrder) {
  PuzzleLoad load = loadText(edited({{2, "title:"}, {4, "world: grey"}, {6, "inputs: 1..500"}, {11, "  .  .X"}}));
  ASSERT_EQ(load.errors.size(), 4u) << errorsOf(load);
  EXPECT_EQ(load.errors[0].line, 2);
  EXPECT_EQ(load.errors[1].line, 4);
  EXPECT_EQ(load.errors[2].line, 6);
  EXPECT_EQ(load.errors[3].line, 11);
}

TEST(PuzzleText, AFileTooLargeIsRefusedWhole) {
  std::string big = kTriple + std::string(kMaxPuzzleFileBytes, ';');
  PuzzleLoad load = loadText(big);
  ASSERT_EQ(load.errors.size(), 1u);
  EXPECT_EQ(load.errors[0].line, 1);
  EXPECT_NE(load.errors[0].message.find("at most 65536"), std::string::npos);
}

// The title loses its tab, its \x01 and \x7F bytes and its trailing blanks, which leaves "Triple
// it". The help wraps at word breaks: the first line stops at "every" (40 characters), because
// adding " single" would make 47, more than 45.
TEST(PuzzleText, TextsAreCleanedAndHelpIsWrappedToTheWindow) {
  PuzzleLoad load = loadText(edited({{2, "title: \tTri\x01ple\x7F it  "},
                                 {8, "help: Send me each can three times over, every single one of them, "
                                     "and do not forget a single can."}}));
  ASSERT_TRUE(load.puzzle) << errorsOf(load);
  EXPECT_EQ(load.puzzle->title(), "Triple it");
  ASSERT_EQ(load.puzzle->help().size(), 1u);
  EXPECT_EQ(load.puzzle->help()[0],
            "Send me each can three times over, every\nsingle one of them, and do not forget a\nsingle can.");
}

// The three kinds of item are "count x low..high", a lone value such as 7 (low = high = 7), and
// "count x value". An uppercase X and a missing blank after a comma are both read. printRecipe
// writes the items back with a lowercase x and ", ".
TEST(PuzzleText, TheRecipeReadsItsThreeKindsOfItem) {
  PuzzleReading reading = readPuzzleText(edited({{6, "inputs: 2 x -5..5, 7, 3 X 40,-1..1"}}));
  ASSERT_TRUE(reading.ok());
  const auto& recipe = reading.puzzle.recipe;
  ASSERT_EQ(recipe.size(), 4u);
  EXPECT_EQ(recipe[0].count, 2);
  EXPECT_EQ(recipe[0].low, -5);
  EXPECT_EQ(recipe[0].high, 5);
  EXPECT_EQ(recipe[1].low, 7);
  EXPECT_EQ(recipe[1].high, 7);
  EXPECT_EQ(recipe[2].count, 3);
  EXPECT_EQ(recipe[2].high, 40);
  EXPECT_EQ(printRecipe(recipe), "2 x -5..5, 7, 3 x 40, -1..1");
}
}  // namespace
