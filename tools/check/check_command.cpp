#include "check_command.hpp"

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <sstream>

#include "language/grid.hpp"
#include "language/level_index.hpp"
#include "language/program_text.hpp"
#include "persistence/regular_file.hpp"

std::vector<CheckCommand>& checkCommands() {
  static std::vector<CheckCommand> commands;
  return commands;
}

CommandLine parseCommandLine(const std::vector<std::string>& args, const std::vector<std::string>& optionNames) {
  CommandLine line;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a.rfind("--", 0) == 0) {
      std::string name = a.substr(2);
      bool known = false;
      for (const auto& n : optionNames) known = known || n == name;
      if (!known) throw UsageError("unknown option " + a);
      if (i + 1 >= args.size()) throw UsageError("option " + a + " needs a value");
      line.options[name] = args[++i];
    } else {
      line.positional.push_back(a);
    }
  }
  return line;
}

void expectPositionals(const CommandLine& line, size_t count, const char* usage) {
  if (line.positional.size() != count) throw UsageError(std::string("usage: zarbolt-check ") + usage);
}

int64_t parseInteger(const std::string& text, const std::string& what, int64_t min, int64_t max) {
  if (text.empty()) throw UsageError(what + " is empty");
  char* end = nullptr;
  errno = 0;
  long long v = std::strtoll(text.c_str(), &end, 10);
  if (*end != '\0' || errno == ERANGE || text.find_first_of(" \t") != std::string::npos)
    throw UsageError(what + " is not a number: \"" + text + "\"");
  if (v < min || v > max)
    throw UsageError(what + " " + text + " is outside " + std::to_string(min) + ".." + std::to_string(max));
  return v;
}

int parseLevelIndex(const std::string& text) {
  return static_cast<int>(parseInteger(text, "level", 0, kLevelCount - 1));
}

std::vector<int32_t> parseNumberList(const std::string& text, const std::string& what) {
  std::vector<int32_t> values;
  if (text.empty()) return values;
  std::string item;
  std::stringstream in(text);
  size_t position = 0;
  while (std::getline(in, item, ',')) {
    ++position;
    values.push_back(static_cast<int32_t>(
        parseInteger(item, what + " item " + std::to_string(position), INT32_MIN, INT32_MAX)));
  }
  if (text.back() == ',') throw UsageError(what + " ends with a comma");
  return values;
}

std::string formatNumberList(const std::vector<int32_t>& values) {
  std::string out;
  for (size_t i = 0; i < values.size(); ++i) {
    if (i) out += ',';
    out += std::to_string(values[i]);
  }
  return out;
}

void seedFromOption(const CommandLine& line) {
  if (line.has("seed"))
    std::srand(static_cast<unsigned>(parseInteger(line.options.at("seed"), "seed", 0, UINT32_MAX)));
  else
    std::srand(static_cast<unsigned>(std::time(nullptr)));
}

namespace {
ParsedProgram readProgramFile(const std::string& path) {
  // A dark board is 28 lines of 7 cells and a level line: a few hundred bytes.
  // The limit leaves room for CRLF ends and trailing blank lines, and stops
  // /dev/zero and the like.
  constexpr size_t kMaxBoardFileBytes = 4096;
  std::string bytes;
  FileRead read = readRegularFile(path, kMaxBoardFileBytes, bytes);
  if (!read) throw UsageError("cannot read board file " + path + ": " + read.problem);
  ParsedProgram parsed = parseProgramText(bytes);
  const ProgramTextProblem& p = parsed.problem;
  const std::string line = path + ": line " + std::to_string(p.line);
  switch (p.error) {
    case ProgramTextError::None:
      return parsed;
    case ProgramTextError::NotAProgram:
      throw UsageError(path + ": not a board: no \"zarbolt level N\" line and no row of up to 7 board characters");
    case ProgramTextError::BadHeader:
      throw UsageError(line + " is not \"zarbolt level N\" with N in 0..41");
    case ProgramTextError::RowCount:
      throw UsageError(path + ": a board has 4 or 28 lines, this one has " + std::to_string(p.rows));
    case ProgramTextError::RowLength:
      throw UsageError(line + " has " + std::to_string(p.length) + " characters, more than 7");
    case ProgramTextError::BadCharacter: {
      char ch = static_cast<char>(p.byte);
      std::string shown = (ch >= 32 && ch < 127) ? std::string("'") + ch + "'" : "byte " + std::to_string(p.byte);
      throw UsageError(line + ", column " + std::to_string(p.column) + ": " + shown + " is not an instruction");
    }
    default:
      throw UsageError(path + ": not a board");
  }
}
}  // namespace

std::vector<std::string> readBoardFile(const std::string& path) { return readProgramFile(path).rows; }

std::vector<std::string> readBoardFileFor(const std::string& path, int levelIndex) {
  ParsedProgram parsed = readProgramFile(path);
  if (parsed.level >= 0 && parsed.level != levelIndex)
    throw UsageError(path + " is a program for level " + std::to_string(parsed.level) + ", not level " +
                     std::to_string(levelIndex));
  expectBoardFitsLevel(parsed.rows, levelIndex);
  return parsed.rows;
}

std::vector<std::string> readBoardFileForPuzzle(const std::string& path, bool dark) {
  ParsedProgram parsed = readProgramFile(path);
  if (parsed.level >= 0)
    throw UsageError(path + " is a program for level " + std::to_string(parsed.level) + ", not for a puzzle");
  size_t wanted = dark ? kRows * kFloors : kRows;
  if (parsed.rows.size() != wanted)
    throw UsageError(std::string("the puzzle is in the ") + (dark ? "dark" : "light") + " world: its board has " +
                     std::to_string(wanted) + " lines, not " + std::to_string(parsed.rows.size()));
  return parsed.rows;
}

std::vector<int> boardMonsterTypes(const std::vector<std::string>& rows) {
  std::vector<int> types(kCells, 0);
  for (size_t r = 0; r < rows.size() && r < static_cast<size_t>(kRows * kFloors); ++r)
    for (int c = 0; c < kColumns && c < static_cast<int>(rows[r].size()); ++c)
      types[cellNumber(GridPos{c, static_cast<int>(r % kRows), static_cast<int>(r / kRows)})] =
          monsterTypeOfCharacter(rows[r][c]);
  return types;
}

void expectBoardFitsLevel(const std::vector<std::string>& rows, int levelIndex) {
  size_t wanted = isDarkLevel(levelIndex) ? kRows * kFloors : kRows;
  if (rows.size() != wanted)
    throw UsageError("level " + std::to_string(levelIndex) + " is a " + (isDarkLevel(levelIndex) ? "dark" : "light") +
                     " level: its board has " + std::to_string(wanted) + " lines, not " +
                     std::to_string(rows.size()));
}
