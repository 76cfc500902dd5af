#pragma once
// A board file that a player or a tool names (the reference solutions, a
// board given to zarbolt-check or zarbolt-platform): the program text of
// language/program_text.hpp in a regular file of at most a few kilobytes.

#include <string>
#include <vector>

struct ProgramFile {
  int level = -1;  // from the "zarbolt level N" line, -1 without one
  std::vector<std::string> rows;
  // Why the file is no board, in one line naming the file; empty when it is one.
  std::string problem;
  bool ok() const { return problem.empty(); }
};

ProgramFile readProgramFile(const std::string& path);

// Why the board does not have the line count of the level's world; empty when it has.
std::string boardSizeProblem(const std::vector<std::string>& rows, int levelIndex);
