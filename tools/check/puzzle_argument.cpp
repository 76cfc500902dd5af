#include "puzzle_argument.hpp"

#include "check_command.hpp"
#include "language/catalogue_level.hpp"
#include "language/program_text.hpp"
#include "persistence/regular_file.hpp"

bool isPuzzleArgument(const std::string& argument) {
  const std::string suffix = ".txt";
  return argument.size() > suffix.size() && argument.compare(argument.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::string puzzleErrorLines(const std::string& path, const std::vector<PuzzleError>& errors) {
  std::string out;
  for (const PuzzleError& e : errors) out += path + ":" + std::to_string(e.line) + ": " + e.message + "\n";
  return out;
}

std::unique_ptr<Puzzle> readPuzzleFile(const std::string& path) {
  std::string bytes;
  FileRead read = readRegularFile(path, kMaxPuzzleFileBytes, bytes);
  if (!read) throw UsageError("cannot read puzzle file " + path + ": " + read.problem);
  HeadlessRunner runner;
  PuzzleLoad load = loadPuzzle(bytes, runner);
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
  if (!argument.puzzle) return readBoardFileFor(path, argument.level);
  std::vector<std::string> rows = readBoardFile(path);
  size_t wanted = argument.puzzle->dark() ? kRows * kFloors : kRows;
  if (rows.size() != wanted)
    throw UsageError(std::string("the puzzle is in the ") + (argument.puzzle->dark() ? "dark" : "light") +
                     " world: its board has " + std::to_string(wanted) + " lines, not " + std::to_string(rows.size()));
  return rows;
}
