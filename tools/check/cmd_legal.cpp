// zarbolt-check legal N BOARD: whether the board uses only what the level's
// palette offers, floor by floor.
#include <iostream>

#include "check_command.hpp"
#include "language/level_catalogue.hpp"
#include "language/palette_rule.hpp"

namespace {
const char* kUsage = "legal N BOARD";

int legalCommand(const std::vector<std::string>& args) {
  CommandLine line = parseCommandLine(args, {});
  expectPositionals(line, 2, kUsage);
  int level = parseLevelIndex(line.positional[0]);
  std::vector<std::string> rows = readBoardFileFor(line.positional[1], level);
  LevelDefinition def;
  LevelCatalogue::buildLevel(level, def);
  // The level's palette rows and unlimited kinds are compared with the board floor by floor. Only
  // the first violation found is reported.
  std::optional<PaletteViolation> violation = firstPaletteViolation(def.rows, def.unlimitedKinds, rows);
  if (!violation) {
    std::cout << "legal=1\n";
    return 0;
  }
  // The floor is printed by name: the violation's floor index is first turned into a height.
  std::cout << "legal=0 kind=" << kindName(violation->kind) << " floor=" << floorName(heightOfFloorIndex(violation->floor))
            << " used=" << violation->used << " offered=" << violation->offered << "\n";
  // An illegal board still exits 0. Non-zero statuses are kept for usage errors, and the verdict
  // is carried by legal=0 or legal=1.
  return 0;
}

CommandRegistrar registrar({"legal", kUsage, legalCommand});
}  // namespace
