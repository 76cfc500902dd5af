// A puzzle's instances: the same draws on every machine, the expected cans
// taken from the author's solution, an identity that follows the play only,
// and a shared form that plays exactly as the author's.
#include <gtest/gtest.h>

#include "language/puzzle_random.hpp"
#include "puzzle_fixture.hpp"

using namespace puzzle_fixture;

namespace {
// Loads the text and joins every error as "line: message", so a failed load shows all of them at
// once; on failure it returns a null puzzle, which the callers below must test before use.
std::unique_ptr<Puzzle> valid(const std::string& text) {
  PuzzleLoad load = loadText(text);
  std::string errors;
  for (const PuzzleError& e : load.errors) errors += std::to_string(e.line) + ": " + e.message + "\n";
  EXPECT_TRUE(load.puzzle) << errors;
  return std::move(load.puzzle);
}

// A light puzzle with the given recipe, extra lines and solution rows.
std::string lightPuzzle(const std::string& inputs, const std::string& extra, const std::string& solution) {
  // The board is empty and the kinds offered are In Out Direction Dup Math Nb. extra goes right
  // before "help:", so any extra key must end with its own "\n".
  return "zarbolt puzzle 1\ntitle: T\nworld: light\nunlimited: In Out Direction Dup Math Nb\ninputs: " + inputs +
         "\n" + extra + "help: H\nboard:\nsolution:\n" + solution;
}

// Pins exact values: raw draws of seed 1, then drawInputs on recipes of {count, low, high} items.
// {3, 1, 30} draws three cans in 1..30, and {2, 5, 5} can only give 5, 5 after the -38 drawn from
// -99..99.
TEST(PuzzleRandom, TheDrawsArePinned) {
  // Any change of the generator changes every puzzle's cans and identity.
  PuzzleRandom random(1);
  EXPECT_EQ(random.next(), 0x910a2dec89025cc1ull);
  EXPECT_EQ(random.next(), 0xbeeb8da1658eec67ull);
  EXPECT_EQ(drawInputs({{3, 1, 30}}, 1), (std::vector<int32_t>{6, 20, 1}));
  EXPECT_EQ(drawInputs({{3, 1, 30}}, 2), (std::vector<int32_t>{11, 27, 22}));
  EXPECT_EQ(drawInputs({{1, -99, 99}, {2, 5, 5}}, 7), (std::vector<int32_t>{-38, 5, 5}));
}

// Over 2000 draws with seed 42, between(-3, 3) must stay inside both ends, which count as part of
// the range, and must hit each end at least once.
TEST(PuzzleRandom, ADrawStaysInItsRangeAndReachesBothEnds) {
  PuzzleRandom random(42);
  bool low = false, high = false;
  for (int i = 0; i < 2000; ++i) {
    int32_t v = random.between(-3, 3);
    ASSERT_GE(v, -3);
    ASSERT_LE(v, 3);
    low = low || v == -3;
    high = high || v == 3;
  }
  EXPECT_TRUE(low && high);
}

// Instance 0 is the scoring instance, drawn with kScoringSeed; the other kSharedRandomInstances
// follow it. Two separate loads must agree on every inputs and expected list.
TEST(PuzzleInstances, TheSameSeedGivesTheSameInstancesEveryTime) {
  auto a = valid(kTriple), b = valid(kTriple);
  ASSERT_EQ(a->instances().size(), 1u + kSharedRandomInstances);
  EXPECT_EQ(a->instances()[0].inputs, drawInputs({{3, 1, 30}}, kScoringSeed));
  for (size_t i = 0; i < a->instances().size(); ++i) {
    EXPECT_EQ(a->instances()[i].inputs, b->instances()[i].inputs) << i;
    EXPECT_EQ(a->instances()[i].expected, b->instances()[i].expected) << i;
  }
  // The scoring level takes its inputs from instance 0 and its title and rows from the puzzle.
  LevelDefinition scoring;
  a->buildScoringLevel(scoring);
  EXPECT_EQ(scoring.inputs, a->instances()[0].inputs);
  EXPECT_EQ(scoring.title, "Triple it");
  EXPECT_EQ(scoring.rows, a->rows());
}

// The expected cans are what the author's solution sends on the scoring inputs 6 20 1. For
// example, "&.&." reads 6 and 20 and then walks off the grid, so only two cans are expected. With
// outputs: 5, the loop keeps reading the empty tower's 0 until five cans are sent. With outputs:
// 2, it is cut after 6 20.
TEST(PuzzleInstances, TheExpectedCansAreWhatTheSolutionSends) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<int32_t> expected;  // on the scoring instance, 6 20 1 for 3 x 1..30
  };
  const Case cases[] = {
      {"three times each, until the tower is empty", kTriple, {6, 6, 6, 20, 20, 20, 1, 1, 1}},
      {"until the cursor walks off the grid", lightPuzzle("3 x 1..30", "", "&.&."), {6, 20}},
      {"the echo loop stops at the empty tower", lightPuzzle("3 x 1..30", "", ">&.v\n^  <"), {6, 20, 1}},
      {"with outputs: it may read the 0 of the empty tower",
       lightPuzzle("3 x 1..30", "outputs: 5\n", ">&.v\n^  <"), {6, 20, 1, 0, 0}},
      {"outputs: cuts what is sent", lightPuzzle("3 x 1..30", "outputs: 2\n", ">&.v\n^  <"), {6, 20}},
  };
  // A failed load has already been reported inside valid, so the case is skipped rather than
  // dereferencing a null puzzle.
  for (const Case& c : cases) {
    auto puzzle = valid(c.text);
    if (!puzzle) continue;
    EXPECT_EQ(puzzle->instances()[0].expected, c.expected) << c.name;
    EXPECT_TRUE(puzzle->solutionVerdict().accepted) << c.name << ": " << puzzle->solutionVerdict().reason;
  }
  // With outputs: the solution must send that many before it stops.
  PuzzleLoad short_ = loadText(lightPuzzle("3 x 1..30", "outputs: 3\n", "&.&."));
  ASSERT_FALSE(short_.errors.empty());
  EXPECT_NE(short_.errors[0].message.find("stops before it sends the cans of outputs:"), std::string::npos);
}

// recordCans plays a board on inputs {4, 5} and reports why it stopped. With wanted 3, the loop
// stops after 4, 5 and the empty tower's 0, and the end is Enough. A loop with no & never sends a
// can and runs into the step limit.
TEST(PuzzleInstances, TheRecordingStopsForEachReason) {
  struct Case {
    const char* name;
    std::string row;
    size_t wanted;
    RecordingEnd end;
    std::vector<int32_t> cans;
  };
  const Case cases[] = {
      {"the empty tower", ">&.v\n^  <", 0, RecordingEnd::EmptyTower, {4, 5}},
      {"off the grid", "&.", 0, RecordingEnd::OffGrid, {4}},
      {"enough cans", ">&.v\n^  <", 3, RecordingEnd::Enough, {4, 5, 0}},
      {"a division by zero", "&.0/", 0, RecordingEnd::DivideByZero, {4}},
      {"no end", ">  v\n^  <", 0, RecordingEnd::StepLimit, {}},
  };
  auto puzzle = valid(kTriple);
  HeadlessRunner runner;
  for (const Case& c : cases) {
    // The grid starts as kRows rows of kColumns blanks. Each row of the case is written over it
    // from column 0, and the rest stays blank.
    std::vector<std::string> rows(kRows, std::string(kColumns, ' '));
    size_t start = 0;
    // The test is start <= size, not start < size, so the last row is still copied when no newline
    // ends it; that row then ends at the end of the string.
    for (int r = 0; start <= c.row.size() && r < kRows; ++r) {
      size_t end = c.row.find('\n', start);
      if (end == std::string::npos) end = c.row.size();
      rows[static_cast<size_t>(r)].replace(0, end - start, c.row.substr(start, end - start));
      start = end + 1;
    }
    // packRows takes false here for a light board, as in the sample test, where the flag is the
    // puzzle's dark().
    RecordedCans recorded = runner.recordCans(packRows(rows, false), *puzzle, {4, 5}, c.wanted);
    EXPECT_EQ(recorded.end, c.end) << c.name;
    EXPECT_EQ(recorded.cans, c.cans) << c.name;
  }
}

// The identity is 16 lowercase hex digits. Changes that only touch texts, or give a solution with
// the same cans, keep it. Changes to what is played alter it: board, kinds offered, random tests,
// fixed tests or recipe.
TEST(PuzzleIdentity, FollowsThePlayNotTheTexts) {
  const std::string id = valid(kTriple)->id();
  ASSERT_EQ(id.size(), 16u);
  EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
  const std::pair<const char*, std::string> same[] = {
      {"another title", withLine(kTriple, 2, "title: Triple it!")},
      {"another author", withLine(kTriple, 3, "author: Zed")},
      {"more help", withLine(kTriple, 8, "help: Three times.\nhelp: Each can.")},
      {"a comment", withLine(kTriple, 3, "author: Zoe\n; hello")},
      {"another solution with the same cans", withLine(withLine(kTriple, 16, "^.   .<"), 15, ">&:: .v")},
  };
  for (const auto& [name, text] : same) EXPECT_EQ(valid(text)->id(), id) << name;
  const std::pair<const char*, std::string> other[] = {
      {"a monster more on the board", withLine(kTriple, 12, "   $")},
      {"another kind offered", withLine(kTriple, 5, "unlimited: Direction Dup Pop")},
      {"other random tests", withLine(kTriple, 7, "tests: 5")},
      {"a fixed test", withLine(kTriple, 7, "tests: 4\ntest: 9")},
      {"another recipe", withLine(kTriple, 6, "inputs: 3 x 1..31")},
  };
  for (const auto& [name, text] : other) EXPECT_NE(valid(text)->id(), id) << name;
}

// The author's form has two fixed tests and four random ones. Its shared text drops the solution,
// yet it keeps the identity, texts, rows and kinds. Its test sets are the 2 fixed ones and then
// the 4 random ones; the first holds inputs 9 8 and expects each of them three times.
TEST(PuzzleSharedForm, PlaysAndNamesThePuzzleAsTheAuthorsForm) {
  auto author = valid(withLine(kTriple, 7, "tests: 4\ntest: 9 8\ntest: -5"));
  const std::string sharedText = sharedPuzzleText(*author);
  EXPECT_EQ(sharedText.find("solution:"), std::string::npos);
  auto shared = valid(sharedText);
  ASSERT_TRUE(author && shared);
  EXPECT_FALSE(shared->hasSolution());
  EXPECT_EQ(shared->id(), author->id());
  EXPECT_EQ(shared->title(), author->title());
  EXPECT_EQ(shared->help(), author->help());
  EXPECT_EQ(shared->rows(), author->rows());
  EXPECT_EQ(shared->unlimitedKinds(), author->unlimitedKinds());
  ASSERT_EQ(shared->testSets().size(), 2u + 4u);
  EXPECT_EQ(shared->testSets()[0].inputs, (std::vector<int32_t>{9, 8}));
  EXPECT_EQ(shared->testSets()[0].expected, (std::vector<int32_t>{9, 9, 9, 8, 8, 8}));
  EXPECT_EQ(sharedPuzzleText(*shared), sharedText);  // sharing again changes nothing

  // Each board is judged by both forms, which must agree on acceptance, reason and moves. This
  // holds for the author's board, for one that sends each can twice, for one using a monster the
  // board lacks, and for one that answers the first can only.
  const std::vector<std::vector<std::string>> boards = {
      {">&::..v", "^    .<", "", ""},  // the author's
      {">&:..v", "^   .<", "", ""},     // twice only
      {">&::..v", "^    <", "", ""},     // uses a monster the board does not give
      {"&:::...", "", "", ""},           // the first can only
  };
  HeadlessRunner runner;
  for (const auto& rows : boards) {
    std::vector<int32_t> words = packRows(rows, false);
    SolutionVerdict a = verifySolution(runner, *author, words), s = verifySolution(runner, *shared, words);
    EXPECT_EQ(a.accepted, s.accepted) << rows[0];
    EXPECT_EQ(a.reason, s.reason) << rows[0];
    EXPECT_EQ(a.moves, s.moves) << rows[0];
  }
  EXPECT_TRUE(verifySolution(runner, *shared, packRows(boards[0], false)).accepted);
  // The board that sends only the first can must fail, with a reason that names test set 1.
  EXPECT_NE(verifySolution(runner, *shared, packRows(boards[3], false)).reason.find("test set 1"), std::string::npos);
}

// The shared text lists instance: lines, and each must hold the cans its tests give. A changed
// fixed test, or too few lines for the tests, must refuse the whole load.
TEST(PuzzleSharedForm, RefusesInstancesThatDoNotMatchItsTests) {
  auto author = valid(withLine(kTriple, 7, "tests: 2\ntest: 9 8"));
  std::string text = sharedPuzzleText(*author);
  // The second instance is the test's: change its inputs.
  size_t first = text.find("instance: ");
  // The search starts past the first match, so it finds the next instance: line.
  size_t second = text.find("instance: ", first + 1);
  // The new line replaces only the second instance line, up to and including its newline; the rest
  // of the text is kept.
  std::string changed = text.substr(0, second) + "instance: 9 7 -> 9 9 9 7 7 7\n" +
                        text.substr(text.find('\n', second) + 1);
  PuzzleLoad load = loadText(changed);
  ASSERT_FALSE(load.puzzle);
  EXPECT_NE(load.errors[0].message.find("should hold the cans of the test: on line"), std::string::npos);
  // Too few instances for its tests.
  std::string cut = text.substr(0, text.find("instance: ", second + 1));
  load = loadText(cut);
  ASSERT_FALSE(load.puzzle);
  EXPECT_NE(load.errors[0].message.find("it needs at least 4"), std::string::npos) << load.errors[0].message;
}
}  // namespace
