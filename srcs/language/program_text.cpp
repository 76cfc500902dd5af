/*
 * Reads and writes the text form of a program: a header naming a level index or a puzzle id, then
 * one line per board row. parseProgramText checks the text alone (header, row count, row length,
 * characters) and puts back the blank rows and trailing blanks that chats cut off. checkProgramFor
 * then checks the text against the ProgramHome it is pasted into: the same level or puzzle, the
 * world's row count, and the palette. Every refusal passes through refuse, which sets the error
 * and empties the rows.
 */
#include "language/program_text.hpp"

#include <algorithm>
#include <cctype>

#include "language/level_index.hpp"

namespace {
constexpr size_t kLightRows = kRows;
constexpr size_t kDarkRows = kRows * kFloors;

// Windows line ends become plain ones; for example "a\n\nb\n" gives three lines, the middle one
// empty.
std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    start = end + 1;
  }
  // A final newline, or a few empty lines after the rows, end nothing.
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

bool isBoardCharacter(char c) { return c == ' ' || valueOfCharacter(c) >= 0; }

// A row may have lost its trailing blanks (chats and forums cut them).
bool isWellFormedRow(const std::string& line) {
  // Empty lines are not rows here, so blank lines alone never make text count as a program.
  if (line.empty() || line.size() > static_cast<size_t>(kColumns)) return false;
  for (char c : line)
    if (!isBoardCharacter(c)) return false;
  return true;
}

// "zarbolt level N" with N a level index; trailing blanks are forgiven.
int headerLevel(std::string line) {
  while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.pop_back();
  const std::string prefix = kProgramHeader;
  if (line.compare(0, prefix.size(), prefix) != 0) return -1;
  std::string number = line.substr(prefix.size());
  // Only one or two digits are accepted, which keeps std::stoi from throwing; "07" reads as 7, and
  // the level must then be a valid index.
  if (number.empty() || number.size() > 2) return -1;
  for (char c : number)
    if (!std::isdigit(static_cast<unsigned char>(c))) return -1;
  int level = std::stoi(number);
  return isValidLevel(level) ? level : -1;
}

// "zarbolt puzzle ID" with ID 16 lowercase hex digits; trailing blanks are forgiven.
std::string headerPuzzle(std::string line) {
  while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.pop_back();
  const std::string prefix = kPuzzleProgramHeader;
  if (line.compare(0, prefix.size(), prefix) != 0) return "";
  std::string id = line.substr(prefix.size());
  if (id.size() != 16 || id.find_first_not_of("0123456789abcdef") != std::string::npos) return "";
  return id;
}

// Any line opening with the header's first word counts as a header attempt, so a malformed one is
// a BadHeader rather than NotAProgram.
bool looksLikeHeader(const std::string& line) { return line.compare(0, 7, "zarbolt") == 0; }

ParsedProgram refuse(ParsedProgram parsed, ProgramTextError error) {
  parsed.problem.error = error;
  parsed.rows.clear();
  return parsed;
}
}  // namespace

ProgramHome ProgramHome::ofLevel(int levelIndex) { return {levelIndex, "", isDarkLevel(levelIndex)}; }

std::string ProgramHome::header() const {
  return level >= 0 ? kProgramHeader + std::to_string(level) : kPuzzleProgramHeader + puzzle;
}

std::string printProgramText(const ProgramHome& home, const std::vector<std::string>& rows) {
  std::string text = home.header() + "\n";
  for (const std::string& row : rows) text += row + "\n";
  return text;
}

std::string printProgramText(int levelIndex, const std::vector<std::string>& rows) {
  return printProgramText(ProgramHome::ofLevel(levelIndex), rows);
}

ParsedProgram parseProgramText(const std::string& text) {
  ParsedProgram parsed;
  std::vector<std::string> lines = splitLines(text);
  size_t first = 0;
  if (!lines.empty() && looksLikeHeader(lines[0])) {
    parsed.level = headerLevel(lines[0]);
    if (parsed.level < 0) parsed.puzzle = headerPuzzle(lines[0]);
    if (parsed.level < 0 && parsed.puzzle.empty()) {
      parsed.problem.line = 1;
      return refuse(parsed, ProgramTextError::BadHeader);
    }
    first = 1;
  } else {
    // Without a header, the text must hold at least one well-formed row; otherwise it is not taken
    // for a program at all.
    bool anyRow = false;
    for (const std::string& line : lines) anyRow = anyRow || isWellFormedRow(line);
    if (!anyRow) return refuse(parsed, ProgramTextError::NotAProgram);
  }

  parsed.rows.assign(lines.begin() + static_cast<std::ptrdiff_t>(first), lines.end());
  // With the level named the row count is known: rows missing at the end
  // were blank rows cut off with the blanks.
  if (parsed.level >= 0) {
    const size_t wanted = isDarkLevel(parsed.level) ? kDarkRows : kLightRows;
    // Short rows are padded with empty strings here and widened with blanks in the row loop below.
    if (parsed.rows.size() < wanted) parsed.rows.resize(wanted);
  } else if (!parsed.puzzle.empty()) {
    // A puzzle's world is not in its header: the nearest board size.
    parsed.rows.resize(parsed.rows.size() <= kLightRows ? kLightRows : std::max(parsed.rows.size(), kDarkRows));
  }
  // By here a puzzle program has been padded to kLightRows when it had at most that many rows, and
  // otherwise to at least kDarkRows; a longer text keeps its count and fails the check below.
  parsed.problem.rows = static_cast<int>(parsed.rows.size());
  // Headerless text gets no padding and must match one of the two sizes exactly.
  if (parsed.rows.size() != kLightRows && parsed.rows.size() != kDarkRows)
    return refuse(parsed, ProgramTextError::RowCount);

  for (size_t r = 0; r < parsed.rows.size(); ++r) {
    std::string& row = parsed.rows[r];
    parsed.problem.line = static_cast<int>(r + first + 1);
    if (row.size() > static_cast<size_t>(kColumns)) {
      parsed.problem.length = static_cast<int>(row.size());
      return refuse(parsed, ProgramTextError::RowLength);
    }
    for (size_t c = 0; c < row.size(); ++c) {
      if (isBoardCharacter(row[c])) continue;
      parsed.problem.column = static_cast<int>(c + 1);
      parsed.problem.byte = static_cast<unsigned char>(row[c]);
      return refuse(parsed, ProgramTextError::BadCharacter);
    }
    row.resize(static_cast<size_t>(kColumns), ' ');  // the blanks cut off on the right
  }
  // Drops the line number the loop left behind, so a success carries an empty problem.
  parsed.problem = ProgramTextProblem{};
  return parsed;
}

ParsedProgram checkProgramForLevel(const std::string& text, int levelIndex, const std::vector<std::string>& levelRows,
                                   int32_t unlimitedKinds) {
  return checkProgramFor(text, ProgramHome::ofLevel(levelIndex), levelRows, unlimitedKinds);
}

ParsedProgram checkProgramFor(const std::string& text, const ProgramHome& home, const std::vector<std::string>& levelRows,
                              int32_t unlimitedKinds) {
  ParsedProgram parsed = parseProgramText(text);
  if (!parsed.ok()) return parsed;
  // Headerless text has level -1 and no puzzle, so it passes both identity checks.
  if (parsed.level >= 0 && parsed.level != home.level) {
    parsed.problem.level = parsed.level;
    return refuse(parsed, ProgramTextError::OtherLevel);
  }
  if (!parsed.puzzle.empty() && parsed.puzzle != home.puzzle) return refuse(parsed, ProgramTextError::OtherPuzzle);
  // A puzzle program read as a light board is padded to the dark size when its home is dark; a
  // level program already has its own world's size from its header.
  size_t wanted = home.dark ? kDarkRows : kLightRows;
  // A dark puzzle's program whose lower floors were left blank.
  if (!parsed.puzzle.empty() && parsed.rows.size() < wanted) parsed.rows.resize(wanted, std::string(kColumns, ' '));
  if (parsed.rows.size() != wanted) {
    parsed.problem.rows = static_cast<int>(parsed.rows.size());
    parsed.problem.expected = static_cast<int>(wanted);
    return refuse(parsed, ProgramTextError::WorldSize);
  }
  if (std::optional<PaletteViolation> v = firstPaletteViolation(levelRows, unlimitedKinds, parsed.rows)) {
    parsed.problem.violation = *v;
    // An allowance of 0 means the kind is not offered on that floor at all.
    return refuse(parsed, v->offered == 0 ? ProgramTextError::KindNotOffered : ProgramTextError::TooManyOfKind);
  }
  return parsed;
}

std::vector<int> boardMonsterTypes(const std::vector<std::string>& rows) {
  std::vector<int> types(kCells, 0);
  // Row r lies on floor r / kRows at row r % kRows; cells that no row reaches stay 0.
  for (size_t r = 0; r < rows.size() && r < static_cast<size_t>(kRows * kFloors); ++r)
    for (int c = 0; c < kColumns && c < static_cast<int>(rows[r].size()); ++c)
      types[cellNumber(GridPos{c, static_cast<int>(r % kRows), static_cast<int>(r / kRows)})] =
          monsterTypeOfCharacter(rows[r][c]);
  return types;
}

// For a family of monsters the message lists all its characters; any other kind gives its one
// character, or nothing when it has none.
std::string kindCharacters(MonsterKind kind) {
  switch (kind) {
    case KIND_DIRECTION:
      return "> ^ < v";
    case KIND_MATH:
      return "+ - * /";
    case KIND_IF:
      return "_ |";
    case KIND_MAG:
      return "p g";
    case KIND_FLOOR:
      return "h l";
    case KIND_NB:
      return "0-9";
    default: {
      char c = characterOfKind(kind);
      return c == ' ' || c == 0 ? std::string() : std::string(1, c);
    }
  }
}
