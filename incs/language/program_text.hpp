#pragma once
// A program as text, the form players copy out of the game, paste back in and
// give to zarbolt-check: an optional first line "zarbolt level N" (N the level
// index), then the board rows (4 for a light level, 28 for a dark level from
// the top floor down), 7 characters each, blanks as spaces. Chats and forums
// cut trailing blanks: a shorter row is read as padded with blanks and, when
// the first line names the level, rows missing at the end as blank rows.

#include <optional>
#include <string>
#include <vector>

#include "language/grid.hpp"
#include "language/palette_rule.hpp"

// The header line's words before the level index.
constexpr const char* kProgramHeader = "zarbolt level ";
// A puzzle's programs name it by its identity: "zarbolt puzzle 0123456789abcdef".
constexpr const char* kPuzzleProgramHeader = "zarbolt puzzle ";

// Why a text is not a program, or not one this level accepts.
enum class ProgramTextError {
  None,
  NotAProgram,     // neither a header nor a single board row
  BadHeader,       // the first line starts like a header but is not "zarbolt level N"
  RowCount,        // not 4 or 28 rows (rows, expected 4 or 28)
  RowLength,       // line has more than 7 characters (line, length)
  BadCharacter,    // a character outside the alphabet (line, column, byte)
  OtherLevel,      // the header names another level (level)
  OtherPuzzle,     // the header names a puzzle, not this level or puzzle
  WorldSize,       // 4 rows for a dark level or 28 for a light one (rows, expected)
  KindNotOffered,  // the level does not offer the kind on that floor (kind, floor)
  TooManyOfKind,   // more of the kind than the level offers there (kind, floor, used, offered)
};

struct ProgramTextProblem {
  ProgramTextError error = ProgramTextError::None;
  int line = 0;      // 1-based line of the text (the header is line 1)
  int column = 0;    // 1-based
  int length = 0;    // characters of a row of the wrong length
  unsigned char byte = 0;
  int rows = 0;      // rows found
  int expected = 0;  // rows the level has, or 0 when only "4 or 28" applies
  int level = -1;    // the level the header names
  PaletteViolation violation;
};

struct ParsedProgram {
  int level = -1;      // from the header, -1 without one
  std::string puzzle;  // the puzzle's identity the header names, empty without one
  std::vector<std::string> rows;
  ProgramTextProblem problem;
  bool ok() const { return problem.error == ProgramTextError::None; }
};

// What a program is pasted into: one of the game's levels (level >= 0) or
// the puzzle of this identity.
struct ProgramHome {
  int level = -1;
  std::string puzzle;
  bool dark = false;
  static ProgramHome ofLevel(int levelIndex);
  static ProgramHome ofPuzzle(const std::string& id, bool dark) { return {-1, id, dark}; }
  // The first line of its programs as text, without the line end.
  std::string header() const;
};

// The text of a program: the header, then one line per row, each ending "\n".
std::string printProgramText(int levelIndex, const std::vector<std::string>& rows);
std::string printProgramText(const ProgramHome& home, const std::vector<std::string>& rows);

// Reads the rows of a text, each padded to 7 characters. Windows line ends
// and a missing final newline are fine; blank lines after the last row are
// ignored (and stand for the blank rows a named level still has). The first fault found, in
// reading order, is the problem; a text with no header and no well-formed row
// is NotAProgram rather than a fault of its first line.
ParsedProgram parseProgramText(const std::string& text);

// The whole check of a paste into a level: the text is a program, for this
// level (when it names one), of this level's size, and within what the
// palette offers floor by floor.
ParsedProgram checkProgramForLevel(const std::string& text, int levelIndex, const std::vector<std::string>& levelRows,
                                   int32_t unlimitedKinds);
ParsedProgram checkProgramFor(const std::string& text, const ProgramHome& home, const std::vector<std::string>& levelRows,
                              int32_t unlimitedKinds);

// The board's monster types in cell-number order (196 cells; unused floors empty).
std::vector<int> boardMonsterTypes(const std::vector<std::string>& rows);

// The characters a kind is written with, as the refusals name it: "&", "> ^ < v", "0-9".
std::string kindCharacters(MonsterKind kind);
