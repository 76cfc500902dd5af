// zarbolt-check puzzle FILE [--share OUT]: checks a puzzle file (either form)
// and prints its identity, or every error with its line; with --share, also
// writes its shared form (instances instead of the solution) to OUT.
#include <iostream>

#include "check_command.hpp"
#include "language/puzzle.hpp"
#include "persistence/atomic_file.hpp"
#include "puzzle_argument.hpp"

namespace {
const char* kUsage = "puzzle FILE [--share OUT]";

int puzzleCommand(const std::vector<std::string>& args) {
  CommandLine line = parseCommandLine(args, {"share"});
  expectPositionals(line, 1, kUsage);
  const std::string path = line.positional[0];
  PuzzleLoad load = loadPuzzleFile(path);
  if (!load.puzzle) {
    std::cout << puzzleErrorLines(path, load.errors);
    return 1;
  }
  const Puzzle& puzzle = *load.puzzle;
  if (line.has("share")) {
    const std::string out = line.options.at("share");
    std::string error;
    if (!writeFileAtomically(out, sharedPuzzleText(puzzle), error)) throw UsageError("cannot write " + out + ": " + error);
  }
  std::cout << "ok id=" << puzzle.id() << " world=" << (puzzle.dark() ? "dark" : "light")
            << " instances=" << puzzle.instances().size() << " solution=";
  if (puzzle.hasSolution()) {
    const SolutionVerdict& v = puzzle.solutionVerdict();
    std::cout << v.monsters << "/" << v.tiles << "/" << v.moves << "\n";
  } else {
    std::cout << "-\n";
  }
  return 0;
}

CommandRegistrar registrar({"puzzle", kUsage, puzzleCommand});
}  // namespace
