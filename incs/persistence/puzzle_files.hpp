#pragma once
// Puzzle files on disk: one read and checked, and the lists the Puzzles world
// shows (the player's own folder, then the samples installed with the game).

#include <memory>
#include <string>
#include <vector>

#include "language/puzzle.hpp"

struct PuzzleFile {
  std::string path;
  std::string fileName;
  std::shared_ptr<const Puzzle> puzzle;  // null when the file cannot be played
  // Each error with its line (0 when the file could not be read at all).
  std::vector<PuzzleError> errors;
};

// A folder lists at most this many files; more would only slow the menu.
constexpr size_t kMaxListedPuzzles = 500;

PuzzleFile loadPuzzleFile(const std::string& path, HeadlessRunner& runner);
// The ".txt" files of each folder in name order, the folders one after the
// other; a missing folder lists nothing. A puzzle found twice (the same
// identity) is listed once, where it was found first.
std::vector<PuzzleFile> loadPuzzleFolders(const std::vector<std::string>& folders, HeadlessRunner& runner);
// "FILE:LINE: message" lines, one per error ("FILE: message" for the file as a whole).
std::string puzzleErrorLines(const std::string& path, const std::vector<PuzzleError>& errors);
