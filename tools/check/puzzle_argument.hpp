#pragma once
// Where a command takes a level number it also takes a puzzle file: an
// argument ending in ".txt" names a puzzle (puzzle.hpp), anything else a
// level. A level and a puzzle then answer as level sources alike.

#include <memory>
#include <string>
#include <vector>

#include "language/level_source.hpp"
#include "language/puzzle.hpp"
#include "persistence/puzzle_files.hpp"

bool isPuzzleArgument(const std::string& argument);

// The file read and checked: the puzzle, or its errors; a UsageError when it
// cannot be read.
PuzzleLoad loadPuzzleFile(const std::string& path);
// The puzzle of a file, or a UsageError listing its errors ("FILE:LINE: ...").
std::unique_ptr<Puzzle> readPuzzleFile(const std::string& path);

// The level or the puzzle an argument names.
struct LevelArgument {
  int level = -1;                  // the level's index, -1 for a puzzle
  std::unique_ptr<Puzzle> puzzle;  // null for a level
  std::unique_ptr<LevelSource> catalogue;
  const LevelSource& source() const { return puzzle ? static_cast<const LevelSource&>(*puzzle) : *catalogue; }
};
LevelArgument parseLevelArgument(const std::string& argument);

// A board file for that level or puzzle: the level line, when there is one,
// names this level (a puzzle takes none), and the rows fit its world.
std::vector<std::string> readBoardFileForArgument(const std::string& path, const LevelArgument& argument);
