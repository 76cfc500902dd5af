// zarbolt-check robust N|PUZZLE.txt BOARD: the test sets, as after a victory
// (a puzzle's fixed tests, then its random tests).
#include <iostream>

#include "check_command.hpp"
#include "language/headless_runner.hpp"
#include "puzzle_argument.hpp"

namespace {
const char* kUsage = "robust N|PUZZLE.txt BOARD";

int robustCommand(const std::vector<std::string>& args) {
  CommandLine line = parseCommandLine(args, {});
  expectPositionals(line, 2, kUsage);
  LevelArgument level = parseLevelArgument(line.positional[0]);
  std::vector<std::string> rows = readBoardFileForArgument(line.positional[1], level);
  ArrayMapSource map;
  std::vector<int> types = boardMonsterTypes(rows);
  std::copy(types.begin(), types.end(), map.cells.begin());
  HeadlessRunner runner;
  CheckResult r = runner.checkRobustness(map, level.source());
  if (r.failed)
    std::cout << "failed=1 inputs=" << formatNumberList(r.failingInputs)
              << " expected=" << formatNumberList(r.failingExpected) << "\n";
  else
    std::cout << "failed=0\n";
  return 0;
}

CommandRegistrar registrar({"robust", kUsage, robustCommand});
}  // namespace
