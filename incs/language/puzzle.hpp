#pragma once
// A puzzle of a player's own as a level source, built from either form of
// its file (puzzle_text.hpp).
//
// The author's form gives a recipe and a solution; the instances are made
// here: the scoring instance from seed kScoringSeed, one per fixed test, and
// kSharedRandomInstances random ones from the seeds after it. The cans an
// instance expects are those the author's solution sends on its inputs, up
// to the moment it first takes a can from the empty tower or stops in any
// other way; with "outputs: N" they are its first N cans. The shared form
// lists the instances as they were made, so both forms play alike and have
// the same identity.

#include <memory>
#include <string>
#include <vector>

#include "language/headless_runner.hpp"
#include "language/level_source.hpp"
#include "language/puzzle_text.hpp"
#include "language/solution_verdict.hpp"

class Puzzle : public LevelSource {
 public:
  World world() const override { return text_.world; }
  int startHeight() const override { return text_.world == World::Dark ? text_.startHeight : 0; }
  std::string title() const override { return text_.title; }
  // The pages wrapped to the help window's lines.
  std::vector<std::string> help() const override { return wrappedHelp_; }
  std::vector<std::string> rows() const override { return text_.board; }
  int32_t unlimitedKinds() const override { return text_.unlimitedKinds; }
  void buildScoringLevel(LevelDefinition& definition) const override;
  // The fixed tests, then the random tests.
  const std::vector<RobustnessSet>& testSets() const override { return testSets_; }
  // A puzzle's random tests are among its test sets already.
  unsigned furtherInstanceCount() const override { return 0; }
  RobustnessSet furtherInstance(unsigned) const override { return {}; }
  const char* noun() const override { return "puzzle"; }

  const PuzzleText& text() const { return text_; }
  // The scoring instance, one per fixed test, then the random ones.
  const std::vector<RobustnessSet>& instances() const { return instances_; }
  // 16 lowercase hex digits: the start of the SHA-256 digest of what decides
  // the play (world, start, unlimited kinds, board, test counts and every
  // instance), not of the title, author or help.
  const std::string& id() const { return id_; }
  // The author's solution, packed, and its verdict (author's form only).
  bool hasSolution() const { return !text_.solution.empty(); }
  const SolutionVerdict& solutionVerdict() const { return solutionVerdict_; }

 private:
  friend struct PuzzleBuilder;
  PuzzleText text_;
  std::vector<std::string> wrappedHelp_;
  std::vector<RobustnessSet> instances_;
  std::vector<RobustnessSet> testSets_;
  std::string id_;
  SolutionVerdict solutionVerdict_;
};

struct PuzzleLoad {
  std::unique_ptr<Puzzle> puzzle;   // null when there are errors
  std::vector<PuzzleError> errors;  // in line order
};

// Reads a puzzle file's bytes and, for the author's form, runs its solution
// on every instance. runner is only borrowed for the call.
PuzzleLoad loadPuzzle(const std::string& bytes, HeadlessRunner& runner);

// The cans of an instance drawn from a recipe with a seed.
std::vector<int32_t> drawInputs(const std::vector<InputItem>& recipe, uint64_t seed);

// The shared form of a puzzle: its fields without the solution, then every
// instance. The author line names `author` instead when one is given (a
// server names the account that published it).
std::string sharedPuzzleText(const Puzzle& puzzle, const std::string& author = {});

// A board's rows packed as an upload is (packSolution).
std::vector<int32_t> packRows(const std::vector<std::string>& rows, bool dark);
