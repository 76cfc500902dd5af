// zarbolt-check robust N BOARD: the level's robustness sets, as after a victory.
#include <iostream>

#include "check_command.hpp"
#include "language/headless_runner.hpp"

namespace {
const char* kUsage = "robust N BOARD";

int robustCommand(const std::vector<std::string>& args) {
  CommandLine line = parseCommandLine(args, {});
  expectPositionals(line, 2, kUsage);
  int level = parseLevelIndex(line.positional[0]);
  std::vector<std::string> rows = readBoardFileFor(line.positional[1], level);
  ArrayMapSource map;
  std::vector<int> types = boardMonsterTypes(rows);
  std::copy(types.begin(), types.end(), map.cells.begin());
  HeadlessRunner runner;
  CheckResult r = runner.checkRobustness(map, level);
  if (r.failed)
    std::cout << "failed=1 inputs=" << formatNumberList(r.failingInputs)
              << " expected=" << formatNumberList(r.failingExpected) << "\n";
  else
    std::cout << "failed=0\n";
  return 0;
}

CommandRegistrar registrar({"robust", kUsage, robustCommand});
}  // namespace
