/*
 * Turns a command's level-or-puzzle argument into something the runner can use. A name ending in
 * ".txt" is read with a size cap and checked as a puzzle; any other name is parsed as a level
 * index, with a catalogue level made beside it. A puzzle with errors becomes a UsageError listing
 * every error, so commands only ever receive a loaded puzzle. Board files are then checked against
 * the puzzle's world or against the level.
 */
#include "puzzle_argument.hpp"

#include "check_command.hpp"
#include "language/catalogue_level.hpp"
#include "persistence/regular_file.hpp"

bool isPuzzleArgument(const std::string& argument) {
  const std::string suffix = ".txt";
  // The name must be longer than the suffix, so ".txt" on its own is taken as a level, not a
  // puzzle.
  return argument.size() > suffix.size() && argument.compare(argument.size() - suffix.size(), suffix.size(), suffix) == 0;
}

PuzzleLoad loadPuzzleFile(const std::string& path) {
  std::string bytes;
  FileRead read = readRegularFile(path, kMaxPuzzleFileBytes, bytes);
  if (!read) throw UsageError("cannot read puzzle file " + path + ": " + read.problem);
  HeadlessRunner runner;
  return loadPuzzle(bytes, runner);
}

std::unique_ptr<Puzzle> readPuzzleFile(const std::string& path) {
  PuzzleLoad load = loadPuzzleFile(path);
  if (!load.puzzle) {
    std::string lines = puzzleErrorLines(path, load.errors);
    lines.pop_back();
    throw UsageError("the puzzle has errors:\n" + lines);
  }
  return std::move(load.puzzle);
}

LevelArgument parseLevelArgument(const std::string& argument) {
  LevelArgument parsed;
  if (isPuzzleArgument(argument)) {
    parsed.puzzle = readPuzzleFile(argument);
  } else {
    parsed.level = parseLevelIndex(argument);
    parsed.catalogue = std::make_unique<CatalogueLevel>(parsed.level);
  }
  return parsed;
}

std::vector<std::string> readBoardFileForArgument(const std::string& path, const LevelArgument& argument) {
  return argument.puzzle ? readBoardFileForPuzzle(path, argument.puzzle->dark()) : readBoardFileFor(path, argument.level);
}
