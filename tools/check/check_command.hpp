#pragma once
// zarbolt-check's subcommands and the input parsing they share. A subcommand
// reports bad usage or bad input by throwing UsageError: main prints its one
// line on stderr and exits with status 2.

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "language/program_text.hpp"  // boardMonsterTypes

struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Positional arguments and --name value options of one call.
struct CommandLine {
  std::vector<std::string> positional;
  std::map<std::string, std::string> options;
  bool has(const std::string& name) const { return options.count(name) != 0; }
};

using CommandFunction = int (*)(const std::vector<std::string>& args);

struct CheckCommand {
  const char* name;
  const char* usage;
  CommandFunction run;
};

std::vector<CheckCommand>& checkCommands();

struct CommandRegistrar {
  explicit CommandRegistrar(CheckCommand command) { checkCommands().push_back(command); }
};

// Splits arguments into positionals and the named options (each taking one value).
CommandLine parseCommandLine(const std::vector<std::string>& args, const std::vector<std::string>& optionNames);
void expectPositionals(const CommandLine& line, size_t count, const char* usage);

int64_t parseInteger(const std::string& text, const std::string& what, int64_t min, int64_t max);
int parseLevelIndex(const std::string& text);
// "a,b,c" in decimal; an empty text is an empty list.
std::vector<int32_t> parseNumberList(const std::string& text, const std::string& what);
std::string formatNumberList(const std::vector<int32_t>& values);

// Seeds rand() from --seed, or from the clock without it.
void seedFromOption(const CommandLine& line);

// A board file: 4 or 28 lines of exactly 7 characters, blanks or
// instructions, after an optional "zarbolt level N" line (the text the game
// copies).
std::vector<std::string> readBoardFile(const std::string& path);
// The same for one level: the file's level line, when it has one, names this
// level, and the board has the level's line count.
std::vector<std::string> readBoardFileFor(const std::string& path, int levelIndex);
// The same for a puzzle: a level line is refused, and the board has the
// line count of the puzzle's world.
std::vector<std::string> readBoardFileForPuzzle(const std::string& path, bool dark);
// Checks that the board has the line count of the level's world.
void expectBoardFitsLevel(const std::vector<std::string>& rows, int levelIndex);
