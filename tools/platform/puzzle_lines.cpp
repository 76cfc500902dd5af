/*
 * Formats one published puzzle as a single tab-separated line, with its world written as "light"
 * or "dark".
 */
#include "puzzle_lines.hpp"

std::string puzzleLine(const PublishedPuzzle& puzzle) {
  return puzzle.id + "\t" + puzzle.title + "\t" + puzzle.author + "\t" + (puzzle.dark ? "dark" : "light") + "\t" +
         std::to_string(puzzle.plays) + "\t" + std::to_string(puzzle.solvers);
}
