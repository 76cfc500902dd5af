// zarbolt-check run N|PUZZLE.txt BOARD [--inputs ... --expected ...] [--seed S]:
// one scored run. A level's cans come from the seed (the clock without one);
// a puzzle's from its instance of that seed (1, the scoring one, without one).
#include <iostream>

#include "check_command.hpp"
#include "language/headless_runner.hpp"
#include "language/level_catalogue.hpp"
#include "language/level_index.hpp"
#include "puzzle_argument.hpp"

namespace {
const char* kUsage = "run N|PUZZLE.txt BOARD [--inputs a,b,... --expected x,y,...] [--seed S]";

RobustnessSet puzzleInstance(const Puzzle& puzzle, const CommandLine& line) {
  // Seed 1 is the scoring instance; seeds 2, 3, ... the random ones, which
  // follow the fixed tests in the list.
  const size_t fixed = puzzle.text().fixedTests.size();
  const size_t random = puzzle.instances().size() - 1 - fixed;
  size_t seed = line.has("seed") ? static_cast<size_t>(parseInteger(line.options.at("seed"), "seed", 1, 1 + random))
                                 : kScoringSeed;
  return seed == kScoringSeed ? puzzle.instances()[0] : puzzle.instances()[fixed + seed - 1];
}

int runCommand(const std::vector<std::string>& args) {
  CommandLine line = parseCommandLine(args, {"inputs", "expected", "seed"});
  expectPositionals(line, 2, kUsage);
  LevelArgument level = parseLevelArgument(line.positional[0]);
  std::vector<std::string> rows = readBoardFileForArgument(line.positional[1], level);
  if (line.has("inputs") != line.has("expected"))
    throw UsageError("--inputs and --expected go together");

  std::vector<int32_t> inputs, expected;
  if (line.has("inputs")) {
    inputs = parseNumberList(line.options.at("inputs"), "inputs");
    expected = parseNumberList(line.options.at("expected"), "expected");
  } else if (level.puzzle) {
    RobustnessSet instance = puzzleInstance(*level.puzzle, line);
    inputs = instance.inputs;
    expected = instance.expected;
  } else {
    seedFromOption(line);
    LevelDefinition def;
    LevelCatalogue::buildLevel(level.level, def);
    inputs = def.inputs;
    expected = def.expected;
  }
  HeadlessRunner runner;
  const LevelSource& source = level.source();
  CheckResult r = runner.scoreSolution(packSolution(boardMonsterTypes(rows), source.dark()), source, inputs, expected);
  std::cout << "failed=" << (r.failed ? 1 : 0) << " monsters=" << r.monstersNb << " tiles=" << r.tilesNb
            << " moves=" << r.movesNb << "\n";
  return 0;
}

CommandRegistrar registrar({"run", kUsage, runCommand});
}  // namespace
