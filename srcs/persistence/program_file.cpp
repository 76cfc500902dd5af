/*
 * Loads a board text file and turns parser failures into one-line messages that name the file and,
 * where known, the line and column. readProgramFile caps the read, passes the bytes to
 * parseProgramText, and keeps the level and rows only when no problem was reported.
 * boardSizeProblem separately checks a row count against the level's light or dark kind.
 */
#include "persistence/program_file.hpp"

#include "language/level_index.hpp"
#include "language/program_text.hpp"
#include "persistence/regular_file.hpp"

namespace {
std::string problemOf(const std::string& path, const ProgramTextProblem& p) {
  // Built up front, though only the per-line cases use it.
  const std::string line = path + ": line " + std::to_string(p.line);
  switch (p.error) {
    case ProgramTextError::None:
      return std::string();
    case ProgramTextError::NotAProgram:
      return path + ": not a board: no \"zarbolt level N\" line and no row of up to 7 board characters";
    case ProgramTextError::BadHeader:
      return line + " is not \"zarbolt level N\" with N in 0..41";
    case ProgramTextError::RowCount:
      return path + ": a board has 4 or 28 lines, this one has " + std::to_string(p.rows);
    case ProgramTextError::RowLength:
      return line + " has " + std::to_string(p.length) + " characters, more than 7";
    case ProgramTextError::BadCharacter: {
      char ch = static_cast<char>(p.byte);
      // Printable ASCII is shown quoted, e.g. 'x'. Anything else is shown by number, including
      // bytes at or above 128, which are negative as a signed char.
      std::string shown = (ch >= 32 && ch < 127) ? std::string("'") + ch + "'" : "byte " + std::to_string(p.byte);
      return line + ", column " + std::to_string(p.column) + ": " + shown + " is not an instruction";
    }
    default:
      return path + ": not a board";
  }
}
}  // namespace

ProgramFile readProgramFile(const std::string& path) {
  // A dark board is 28 lines of 7 cells and a level line: a few hundred bytes.
  // The limit leaves room for CRLF ends and trailing blank lines, and stops
  // /dev/zero and the like.
  constexpr size_t kMaxBoardFileBytes = 4096;
  ProgramFile file;
  std::string bytes;
  FileRead read = readRegularFile(path, kMaxBoardFileBytes, bytes);
  if (!read) {
    file.problem = "cannot read board file " + path + ": " + read.problem;
    return file;
  }
  ParsedProgram parsed = parseProgramText(bytes);
  file.problem = problemOf(path, parsed.problem);
  // Level and rows are copied only when ok() holds after the problem text is set; otherwise the
  // returned file carries just the message.
  if (file.ok()) {
    file.level = parsed.level;
    file.rows = std::move(parsed.rows);
  }
  return file;
}

std::string boardSizeProblem(const std::vector<std::string>& rows, int levelIndex) {
  // A light level wants kRows lines and a dark one wants kRows times kFloors. A dark level given
  // kRows lines gets a message naming both counts.
  size_t wanted = isDarkLevel(levelIndex) ? kRows * kFloors : kRows;
  if (rows.size() == wanted) return std::string();
  return "level " + std::to_string(levelIndex) + " is a " + (isDarkLevel(levelIndex) ? "dark" : "light") +
         " level: its board has " + std::to_string(wanted) + " lines, not " + std::to_string(rows.size());
}
