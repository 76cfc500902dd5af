/*
 * Shared helpers for the check subcommands: a registry that CommandRegistrar objects fill,
 * argument splitting, strict number parsing, seeding, and board-file reading. Every helper reports
 * bad input by throwing UsageError instead of returning a status.
 */
#include "check_command.hpp"

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <sstream>

#include "language/level_index.hpp"
#include "persistence/program_file.hpp"

// Construct-on-first-use lets registrars in other files push their commands during static
// initialisation, whatever order those files are initialised in.
std::vector<CheckCommand>& checkCommands() {
  static std::vector<CheckCommand> commands;
  return commands;
}

CommandLine parseCommandLine(const std::vector<std::string>& args, const std::vector<std::string>& optionNames) {
  CommandLine line;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Every recognised --name takes the next argument as its value, even one that starts with
    // "--". A repeated option keeps its last value.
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
  // strtoll skips leading whitespace, so the blank check is what rejects " 5". The end check
  // rejects "12x", and ERANGE rejects overflow. A leading sign is accepted. The min..max range
  // includes both ends.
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
  // An empty item such as the middle of "1,,2" fails in parseInteger as empty. Items are counted
  // from 1 in the error text.
  while (std::getline(in, item, ',')) {
    ++position;
    values.push_back(static_cast<int32_t>(
        parseInteger(item, what + " item " + std::to_string(position), INT32_MIN, INT32_MAX)));
  }
  // getline returns no empty field after a final comma, so "1,2," would otherwise quietly parse as
  // [1, 2].
  if (text.back() == ',') throw UsageError(what + " ends with a comma");
  return values;
}

// Writes the text parseNumberList reads. An empty list gives an empty string.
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
ProgramFile readOrRefuse(const std::string& path) {
  ProgramFile file = readProgramFile(path);
  // A file that cannot be read becomes a usage error carrying the reader's own message.
  if (!file.ok()) throw UsageError(file.problem);
  return file;
}
}  // namespace

std::vector<std::string> readBoardFile(const std::string& path) { return readOrRefuse(path).rows; }

std::vector<std::string> readBoardFileFor(const std::string& path, int levelIndex) {
  ProgramFile parsed = readOrRefuse(path);
  // A negative level means the file named none, so any level accepts it.
  if (parsed.level >= 0 && parsed.level != levelIndex)
    throw UsageError(path + " is a program for level " + std::to_string(parsed.level) + ", not level " +
                     std::to_string(levelIndex));
  expectBoardFitsLevel(parsed.rows, levelIndex);
  return parsed.rows;
}

std::vector<std::string> readBoardFileForPuzzle(const std::string& path, bool dark) {
  ProgramFile parsed = readOrRefuse(path);
  if (parsed.level >= 0)
    throw UsageError(path + " is a program for level " + std::to_string(parsed.level) + ", not for a puzzle");
  // A dark puzzle's board stacks kFloors floors of kRows lines each.
  size_t wanted = dark ? kRows * kFloors : kRows;
  if (parsed.rows.size() != wanted)
    throw UsageError(std::string("the puzzle is in the ") + (dark ? "dark" : "light") + " world: its board has " +
                     std::to_string(wanted) + " lines, not " + std::to_string(parsed.rows.size()));
  return parsed.rows;
}

void expectBoardFitsLevel(const std::vector<std::string>& rows, int levelIndex) {
  std::string problem = boardSizeProblem(rows, levelIndex);
  if (!problem.empty()) throw UsageError(problem);
}
