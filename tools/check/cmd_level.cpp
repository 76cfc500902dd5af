// zarbolt-check level N [--seed S]: one fresh instance of a level.
#include <iostream>

#include "check_command.hpp"
#include "language/level_catalogue.hpp"

namespace {
const char* kUsage = "level N [--seed S]";

int levelCommand(const std::vector<std::string>& args) {
  CommandLine line = parseCommandLine(args, {"seed"});
  expectPositionals(line, 1, kUsage);
  int level = parseLevelIndex(line.positional[0]);
  // Seeding comes before building, so the --seed value or the clock seed is in place when the
  // instance is built.
  seedFromOption(line);
  LevelDefinition def;
  LevelCatalogue::buildLevel(level, def);
  std::cout << "level " << level << "\n";
  std::cout << "unlimited " << def.unlimitedKinds << "\n";
  // Each palette row is printed in double quotes, so any leading or trailing blanks in the row can
  // be seen.
  for (const auto& row : def.rows) std::cout << "row \"" << row << "\"\n";
  std::cout << "inputs " << formatNumberList(def.inputs) << "\n";
  std::cout << "expected " << formatNumberList(def.expected) << "\n";
  return 0;
}

CommandRegistrar registrar({"level", kUsage, levelCommand});
}  // namespace
