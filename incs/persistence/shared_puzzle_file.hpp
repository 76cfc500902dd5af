#pragma once
// A puzzle downloaded from the platform, kept in the player's puzzles folder
// so that it is in the local list and plays offline from then on.

#include <memory>
#include <string>

#include "language/puzzle.hpp"

struct SharedPuzzleKept {
  // Null when the text cannot be played or is not the puzzle asked for.
  std::shared_ptr<const Puzzle> puzzle;
  // The file that holds it now (written, or one of the player's with the same
  // puzzle); empty when none could be written.
  std::string path;
  bool written = false;
  // Why it cannot be played, or why it could not be written (it still plays).
  std::string problem;
};

// Checks the downloaded text and writes it whole as "<id>.txt" in folder.
// A file of that name that holds another puzzle (or none) stays as it is:
// the next free "<id>-2.txt", "<id>-3.txt"... is used instead. A file that
// already holds the same puzzle is kept, never replaced: it may be the
// author's own form with its solution.
SharedPuzzleKept keepSharedPuzzle(const std::string& folder, const std::string& id, const std::string& text,
                                  HeadlessRunner& runner);
