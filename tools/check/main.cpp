// zarbolt-check: builds levels, runs boards and inspects the game's data from
// the command line. Exit 0 when the command ran, 2 on bad usage or input.

#include <exception>
#include <iostream>

#include "check_command.hpp"

namespace {
void printUsage() {
  std::cerr << "usage:\n";
  for (const auto& c : checkCommands()) std::cerr << "  zarbolt-check " << c.usage << "\n";
}
}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    printUsage();
    return 2;
  }
  std::string name = argv[1];
  std::vector<std::string> args(argv + 2, argv + argc);
  for (const auto& command : checkCommands()) {
    if (name != command.name) continue;
    try {
      return command.run(args);
    } catch (const UsageError& e) {
      std::cerr << "zarbolt-check " << name << ": " << e.what() << "\n";
      return 2;
    } catch (const std::exception& e) {
      std::cerr << "zarbolt-check " << name << ": " << e.what() << "\n";
      return 2;
    }
  }
  std::cerr << "zarbolt-check: unknown command \"" << name << "\"\n";
  printUsage();
  return 2;
}
