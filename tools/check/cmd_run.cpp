// zarbolt-check run N BOARD [--inputs ... --expected ...] [--seed S]: one scored run.
#include <iostream>

#include "check_command.hpp"
#include "language/headless_runner.hpp"
#include "language/level_catalogue.hpp"
#include "language/level_index.hpp"

namespace {
const char* kUsage = "run N BOARD [--inputs a,b,... --expected x,y,...] [--seed S]";

int runCommand(const std::vector<std::string>& args) {
  CommandLine line = parseCommandLine(args, {"inputs", "expected", "seed"});
  expectPositionals(line, 2, kUsage);
  int level = parseLevelIndex(line.positional[0]);
  std::vector<std::string> rows = readBoardFileFor(line.positional[1], level);
  if (line.has("inputs") != line.has("expected"))
    throw UsageError("--inputs and --expected go together");

  std::vector<int32_t> inputs, expected;
  if (line.has("inputs")) {
    inputs = parseNumberList(line.options.at("inputs"), "inputs");
    expected = parseNumberList(line.options.at("expected"), "expected");
  } else {
    seedFromOption(line);
    LevelDefinition def;
    LevelCatalogue::buildLevel(level, def);
    inputs = def.inputs;
    expected = def.expected;
  }
  HeadlessRunner runner;
  CheckResult r = runner.scoreSolution(packSolution(boardMonsterTypes(rows), isDarkLevel(level)), level, inputs,
                                       expected);
  std::cout << "failed=" << (r.failed ? 1 : 0) << " monsters=" << r.monstersNb << " tiles=" << r.tilesNb
            << " moves=" << r.movesNb << "\n";
  return 0;
}

CommandRegistrar registrar({"run", kUsage, runCommand});
}  // namespace
