#pragma once
// A small valid puzzle to start from, and helpers to change one of its lines.
#include <string>

#include "language/puzzle.hpp"

namespace puzzle_fixture {
// "Triple it": each can three times over. Lines are numbered in comments.
inline const std::string kTriple =
    "zarbolt puzzle 1\n"            // 1
    "title: Triple it\n"            // 2
    "author: Zoe\n"                 // 3
    "world: light\n"                // 4
    "unlimited: Direction Dup\n"    // 5
    "inputs: 3 x 1..30\n"           // 6
    "tests: 4\n"                    // 7
    "help: Send me each can three times over.\n"  // 8
    "board:\n"                      // 9
    " &  .\n"                       // 10
    "  .  .\n"                      // 11
    "\n"                            // 12
    "\n"                            // 13
    "solution:\n"                   // 14
    ">&::..v\n"                     // 15
    "^    .<\n";                    // 16

// The text with line n (1-based) replaced by the given lines ("" removes it).
inline std::string withLine(const std::string& text, int n, const std::string& replacement) {
  std::string out;
  size_t start = 0;
  for (int line = 1; start < text.size(); ++line) {
    size_t end = text.find('\n', start);
    std::string current = text.substr(start, end - start);
    if (line == n) {
      if (!replacement.empty()) out += replacement + "\n";
    } else {
      out += current + "\n";
    }
    start = end + 1;
  }
  return out;
}

inline PuzzleLoad loadText(const std::string& text) {
  HeadlessRunner runner;
  return loadPuzzle(text, runner);
}
}  // namespace puzzle_fixture
