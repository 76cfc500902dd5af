/*
 * Turns a puzzle file into a playable Puzzle and writes a Puzzle's shared form. loadPuzzle reads
 * the text and drives a PuzzleBuilder, and start stores what was read. For an author's file,
 * makeInstances runs the solution on the scoring inputs, on each fixed test and on
 * kSharedRandomInstances random draws, and records the expected cans; a shared file brings its
 * instances along. finish, reached only when there is no error so far, wraps the help, slices the
 * test sets, derives the id and verifies the solution.
 */
#include "language/puzzle.hpp"

#include <openssl/sha.h>

#include <algorithm>

#include "language/grid.hpp"
#include "language/program_text.hpp"
#include "language/puzzle_random.hpp"

namespace {
std::string listOf(const std::vector<int32_t>& cans) {
  std::string out;
  for (size_t i = 0; i < cans.size(); ++i) out += (i ? " " : "") + std::to_string(cans[i]);
  return out;
}

std::string instanceText(const RobustnessSet& set) {
  std::string inputs = listOf(set.inputs);
  // With no inputs the text is "-> 9 21", otherwise "3 7 -> 9 21", the form readInstance reads.
  return inputs + (inputs.empty() ? "-> " : " -> ") + listOf(set.expected);
}

// What decides the play, one fact a line, in a fixed order.
std::string identityText(const Puzzle& puzzle) {
  const PuzzleText& p = puzzle.text();
  // Title, author and help are not written here, so editing them keeps the id; changing any line
  // written here, this first one included, changes every id.
  std::string text = "zarbolt puzzle identity 1\n";
  text += std::string("world ") + (p.world == World::Dark ? "dark" : "light") + "\n";
  text += "start " + std::to_string(puzzle.startHeight()) + "\n";
  text += "unlimited " + std::to_string(p.unlimitedKinds) + "\n";
  for (const std::string& row : p.board) text += "row " + row + "\n";
  text += "random tests " + std::to_string(p.randomTests) + "\n";
  // Only the number of fixed tests goes in here: their cans reach the id through the instance
  // lines.
  text += "fixed tests " + std::to_string(p.fixedTests.size()) + "\n";
  for (const RobustnessSet& set : puzzle.instances()) text += "instance " + instanceText(set) + "\n";
  return text;
}

std::string shortDigest(const std::string& text) {
  unsigned char digest[SHA256_DIGEST_LENGTH];
  // The id is the first 8 bytes of the SHA-256 digest as 16 lowercase hex digits, the form a
  // puzzle program header accepts.
  SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest);
  static const char* hex = "0123456789abcdef";
  std::string out;
  for (int i = 0; i < 8; ++i) {
    out += hex[digest[i] >> 4];
    out += hex[digest[i] & 15];
  }
  return out;
}

// Null when the recording can serve as an answer; otherwise the end of a sentence that starts with
// "the solution".
const char* whyNoAnswer(const RecordedCans& recorded, int outputs) {
  if (recorded.end == RecordingEnd::DivideByZero) return "divides by zero";
  if (recorded.end == RecordingEnd::StepLimit)
    return outputs ? "runs 50000 steps before it sends its cans" : "runs 50000 steps without taking a can from the empty tower or stopping";
  if (outputs && static_cast<int>(recorded.cans.size()) < outputs) return "stops before it sends the cans of outputs:";
  if (recorded.cans.empty()) return "sends no can";
  return nullptr;
}
}  // namespace

// Holds the Puzzle being built and the load's error list; loadPuzzle calls start, then
// makeInstances only for a file with a solution, then finish only when no error was recorded.
struct PuzzleBuilder {
  Puzzle& puzzle;
  std::vector<PuzzleError>& errors;

  // The shared form's instances are the file's.
  void start(PuzzleText text) {
    puzzle.text_ = std::move(text);
    // With a solution, the instances stay empty until makeInstances records them.
    if (!puzzle.hasSolution()) puzzle.instances_ = puzzle.text_.instances;
  }

  // The instances of the author's form, from its recipe and solution.
  void makeInstances(HeadlessRunner& runner) {
    const PuzzleText& p = puzzle.text_;
    std::vector<int32_t> packed = packRows(p.solution, p.world == World::Dark);
    struct Planned {
      std::vector<int32_t> inputs;
      int line;
      std::string name;
    };
    std::vector<Planned> planned;
    // The order fixes the layout finish relies on: instance 0 scores, the next ones follow the
    // test: lines, and the random ones come last. The random inputs are drawn with seeds
    // kScoringSeed + 1 and up, so each load draws the same inputs.
    planned.push_back({drawInputs(p.recipe, kScoringSeed), p.solutionLine, "the scoring instance"});
    for (size_t i = 0; i < p.fixedTests.size(); ++i) planned.push_back({p.fixedTests[i], p.fixedTestLines[i], "this test"});
    for (int k = 1; k <= kSharedRandomInstances; ++k)
      planned.push_back({drawInputs(p.recipe, kScoringSeed + static_cast<unsigned>(k)), p.solutionLine,
                         "random instance " + std::to_string(k)});
    for (const Planned& plan : planned) {
      RecordedCans recorded = runner.recordCans(packed, puzzle, plan.inputs, static_cast<size_t>(p.outputs));
      if (const char* why = whyNoAnswer(recorded, p.outputs)) {
        errors.push_back({plan.line, "on " + plan.name + " (inputs " + listOf(plan.inputs) + ") the solution " + why});
        // A failed plan adds no instance; its error keeps finish from running on the short list.
        continue;
      }
      if (static_cast<int>(recorded.cans.size()) > kMaxExpectedCans) {
        errors.push_back({plan.line, "on " + plan.name + " the solution sends " + std::to_string(recorded.cans.size()) +
                                         " cans; an instance wants at most " + std::to_string(kMaxExpectedCans)});
        continue;
      }
      puzzle.instances_.push_back({plan.inputs, recorded.cans});
    }
  }

  void finish(HeadlessRunner& runner) {
    const PuzzleText& p = puzzle.text_;
    for (const std::string& page : p.help) {
      std::string wrapped;
      wrapHelpPage(page, wrapped);
      puzzle.wrappedHelp_.push_back(wrapped);
    }
    const size_t fixed = p.fixedTests.size();
    // Skips the scoring instance: with 2 fixed tests and 3 random tests, the sets are instances 1
    // to 5. The list must hold 1 + fixed + randomTests entries, which checkWhole demands of a
    // shared file.
    puzzle.testSets_.assign(puzzle.instances_.begin() + 1,
                            puzzle.instances_.begin() + 1 + static_cast<long>(fixed) + p.randomTests);
    // Comes after the instances are complete, since the identity text lists them.
    puzzle.id_ = shortDigest(identityText(puzzle));
    if (puzzle.hasSolution()) {
      puzzle.solutionVerdict_ = verifySolution(runner, puzzle, packRows(p.solution, p.world == World::Dark));
      if (!puzzle.solutionVerdict_.accepted)
        errors.push_back({p.solutionLine, "the solution does not win its own puzzle: " + puzzle.solutionVerdict_.reason});
    }
  }
};

void Puzzle::buildScoringLevel(LevelDefinition& definition) const {
  definition.title = text_.title;
  definition.rows = text_.board;
  definition.unlimitedKinds = text_.unlimitedKinds;
  definition.help = wrappedHelp_;
  // Instance 0 is the scoring one; with no instances, the level gets no cans.
  definition.inputs = instances_.empty() ? std::vector<int32_t>{} : instances_[0].inputs;
  definition.expected = instances_.empty() ? std::vector<int32_t>{} : instances_[0].expected;
}

// The same recipe and seed always give the same cans, drawn item by item in recipe order.
std::vector<int32_t> drawInputs(const std::vector<InputItem>& recipe, uint64_t seed) {
  PuzzleRandom random(seed);
  std::vector<int32_t> cans;
  for (const InputItem& item : recipe)
    for (int i = 0; i < item.count; ++i) cans.push_back(random.between(item.low, item.high));
  return cans;
}

std::vector<int32_t> packRows(const std::vector<std::string>& rows, bool dark) {
  return packSolution(boardMonsterTypes(rows), dark);
}

PuzzleLoad loadPuzzle(const std::string& bytes, HeadlessRunner& runner) {
  PuzzleLoad load;
  PuzzleReading reading = readPuzzleText(bytes);
  if (!reading.ok()) {
    load.errors = std::move(reading.errors);
    return load;
  }
  auto puzzle = std::make_unique<Puzzle>();
  PuzzleBuilder builder{*puzzle, load.errors};
  builder.start(std::move(reading.puzzle));
  if (puzzle->hasSolution()) builder.makeInstances(runner);
  if (load.errors.empty()) builder.finish(runner);
  // Stable, so errors on one line keep the order in which they were found.
  std::stable_sort(load.errors.begin(), load.errors.end(),
                   [](const PuzzleError& a, const PuzzleError& b) { return a.line < b.line; });
  // Otherwise the half-built Puzzle is destroyed on return.
  if (load.errors.empty()) load.puzzle = std::move(puzzle);
  return load;
}

std::string sharedPuzzleText(const Puzzle& puzzle, const std::string& author) {
  const PuzzleText& p = puzzle.text();
  std::string out = std::string(kPuzzleHeader) + "\n";
  out += "; The shared form: the instances instead of the solution (zarbolt-check puzzle FILE --share OUT).\n";
  out += "title: " + p.title + "\n";
  if (!author.empty())
    out += "author: " + author + "\n";
  else if (!p.author.empty())
    out += "author: " + p.author + "\n";
  out += std::string("world: ") + (p.world == World::Dark ? "dark" : "light") + "\n";
  // start: is written only for a dark world, since the reader refuses it in a light one; outputs:
  // is never written, as the reader allows it only with a solution.
  if (p.world == World::Dark) out += "start: " + std::to_string(p.startHeight) + "\n";
  out += "unlimited: " + printKindNames(p.unlimitedKinds) + "\n";
  if (!p.recipe.empty()) out += "inputs: " + printRecipe(p.recipe) + "\n";
  out += "tests: " + std::to_string(p.randomTests) + "\n";
  for (const auto& test : p.fixedTests) out += "test: " + listOf(test) + "\n";
  for (const std::string& page : p.help) out += "help: " + page + "\n";
  // Blanks at the ends of rows and blank rows at the end: the reader puts them back.
  std::vector<std::string> rows = p.board;
  for (std::string& row : rows)
    while (!row.empty() && row.back() == ' ') row.pop_back();
  while (!rows.empty() && rows.back().empty()) rows.pop_back();
  out += "board:\n";
  for (const std::string& row : rows) out += row + "\n";
  for (const RobustnessSet& set : puzzle.instances()) out += "instance: " + instanceText(set) + "\n";
  return out;
}
