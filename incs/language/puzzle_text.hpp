#pragma once
// A puzzle a player wrote, as text. The first line is "zarbolt puzzle 1";
// then, in any order, "key: value" lines, comments (a line starting with ';')
// and two blocks of rows, each after a line of its own:
//
//   title: Triple it            author: Zoe (optional)
//   world: light | dark         start: H (dark only, -3..3, default 0)
//   unlimited: Direction Dup    the kinds offered without limit
//   inputs: 3 x 1..30           the recipe of every instance's cans
//   tests: 8                    random instances a winner must pass (0..32)
//   test: 5 0 7                 a fixed set a winner must pass (any number)
//   outputs: 3                  how many cans the solution's run sends
//   help: One page of help.     one line a page, wrapped by the reader
//   board:                      the given monsters, which are also the
//   ...                         supply of every limited kind (4 or 28 rows)
//   solution:                   the author's program, rows as the board
//
// That is the author's form. The shared form has no solution and no
// outputs; it lists the instances instead, "instance: 3 7 -> 9 21", the
// scoring instance first, then one per fixed test, then the random ones.
// This file reads the lines into their fields and reports every line that
// is wrong; puzzle.hpp makes a playable puzzle of them.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "language/level_index.hpp"
#include "language/level_source.hpp"

constexpr const char* kPuzzleHeader = "zarbolt puzzle 1";
constexpr size_t kMaxPuzzleFileBytes = 64 * 1024;
constexpr int kMaxTitleCharacters = 40;
constexpr int kMaxAuthorCharacters = 40;
constexpr int kMaxHelpPages = 8;
// A help page as the game shows it: lines of about this many characters.
constexpr int kHelpLineCharacters = 45;
constexpr int kHelpPageLines = 7;
// Cans hold -99..99: the machine's arithmetic keeps the remainder by 100.
constexpr int32_t kMaxCan = 99;
constexpr int kMaxInputCans = 99;      // in the tower of one instance
constexpr int kMaxExpectedCans = 200;  // wanted by the eater in one instance
constexpr int kMaxRandomTests = 32;
constexpr int kDefaultRandomTests = 8;
constexpr int kMaxFixedTests = 32;
// The shared form lists this many random instances after the fixed tests.
constexpr int kSharedRandomInstances = 32;
constexpr int kMaxInstances = 1 + kMaxFixedTests + 2 * kSharedRandomInstances;

// One item of an inputs recipe: count cans, each drawn in low..high.
struct InputItem {
  int count = 1;
  int32_t low = 0;
  int32_t high = 0;
};

struct PuzzleError {
  int line = 0;  // 1-based
  std::string message;
};

struct PuzzleText {
  std::string title;
  std::string author;
  World world = World::Light;
  int startHeight = 0;
  int32_t unlimitedKinds = 0;  // MonsterKind mask
  std::vector<InputItem> recipe;
  int randomTests = kDefaultRandomTests;
  std::vector<std::vector<int32_t>> fixedTests;
  int outputs = 0;                // 0: as many cans as the solution sends
  std::vector<std::string> help;  // one cleaned text a page, as written
  std::vector<std::string> board;     // 4 or 28 rows of 7 characters
  std::vector<std::string> solution;  // the same, empty in the shared form
  std::vector<RobustnessSet> instances;  // the shared form's

  // Where things were, for the errors found once the puzzle is run.
  int inputsLine = 0;
  int solutionLine = 0;
  std::vector<int> fixedTestLines;

  bool shared() const { return solution.empty(); }
};

struct PuzzleReading {
  PuzzleText puzzle;
  std::vector<PuzzleError> errors;  // in line order
  bool ok() const { return errors.empty(); }
};

PuzzleReading readPuzzleText(const std::string& bytes);

// A help page broken into lines of at most kHelpLineCharacters characters
// (joined with '\n'); false when a word is longer than a line or the page
// needs more than kHelpPageLines lines.
bool wrapHelpPage(const std::string& text, std::string& wrapped);

// "3 x 1..30, 5, -4..4": the recipe as the shared form writes it.
std::string printRecipe(const std::vector<InputItem>& recipe);
// "Direction Dup Math": the unlimited kinds by name, in palette order.
std::string printKindNames(int32_t kinds);
