/*
 * Stores a shared puzzle text in a folder once the text parses and carries the expected id. It
 * tries id.txt, then id-2.txt, up to id-20.txt. A name already holding the same puzzle is reused
 * without writing, one holding anything else is skipped, and the first free name gets the text
 * written atomically. The result carries the puzzle, the path, whether the file was newly written,
 * or a problem line.
 */
#include "persistence/shared_puzzle_file.hpp"

#include <sys/stat.h>

#include "persistence/atomic_file.hpp"
#include "persistence/puzzle_files.hpp"

namespace {
// Names tried before giving up on a folder full of clashing files.
constexpr int kMaxNameTries = 20;
}  // namespace

SharedPuzzleKept keepSharedPuzzle(const std::string& folder, const std::string& id, const std::string& text,
                                  HeadlessRunner& runner) {
  SharedPuzzleKept kept;
  PuzzleLoad load = loadPuzzle(text, runner);
  if (!load.puzzle) {
    const PuzzleError& first = load.errors.front();
    // Only the first error is reported, prefixed with its line when it has one.
    kept.problem = first.line > 0 ? "line " + std::to_string(first.line) + ": " + first.message : first.message;
    return kept;
  }
  if (load.puzzle->id() != id) {
    kept.problem = "the text is another puzzle (" + load.puzzle->id() + ")";
    return kept;
  }
  kept.puzzle = std::move(load.puzzle);

  ::mkdir(folder.c_str(), 0700);
  for (int n = 1; n <= kMaxNameTries; ++n) {
    const std::string path = folder + "/" + id + (n == 1 ? "" : "-" + std::to_string(n)) + ".txt";
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0) {
      PuzzleFile there = loadPuzzleFile(path, runner);
      if (there.puzzle && there.puzzle->id() == id) {
        kept.path = path;
        return kept;
      }
      continue;  // the player's file with something else in it
    }
    std::string problem;
    if (writeFileAtomically(path, text, problem)) {
      kept.path = path;
      kept.written = true;
    } else {
      kept.problem = problem;
    }
    return kept;
  }
  kept.problem = "no free file name for it in " + folder;
  return kept;
}
