#pragma once
// zarbolt-platform's commands over an open database. Each throws UsageError
// on bad arguments (exit 2), DatabaseError when the database fails or holds
// something it should not (exit 1), and returns the exit status otherwise.

#include <stdexcept>
#include <string>
#include <vector>

#include "check_command.hpp"
#include "online/developer_rows.hpp"
#include "online/platform_database.hpp"

using Args = std::vector<std::string>;

class DatabaseError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

int boardsCommand(PlatformDatabase& db, const Args& args);
int addCommand(PlatformDatabase& db, const Args& args);
int entriesCommand(PlatformDatabase& db, const Args& args);
int removeCommand(PlatformDatabase& db, const Args& args);
int playerCommand(PlatformDatabase& db, const Args& args);
int personaCommand(PlatformDatabase& db, const Args& args);
int languageCommand(PlatformDatabase& db, const Args& args);
int friendsCommand(PlatformDatabase& db, const Args& args);
int achievementsCommand(PlatformDatabase& db, const Args& args);
int resetAchievementsCommand(PlatformDatabase& db, const Args& args);
int seedDevCommand(PlatformDatabase& db, const Args& args);
int publishCommand(PlatformDatabase& db, const Args& args);
int unpublishCommand(PlatformDatabase& db, const Args& args);
int puzzlesCommand(PlatformDatabase& db, const Args& args);
int fetchCommand(PlatformDatabase& db, const Args& args);

// seed-dev's folder: --solutions DIR, else the solutions beside the tool's
// game data (the build tree's or the installed ones).
std::string solutionsFolderOf(const CommandLine& line);
// The folder's reference solutions (see online/developer_rows.hpp); each one
// skipped is reported on stderr, and one that is there but no good sets status 1.
std::vector<ReferenceSolution> loadReportedSolutions(const std::string& folder, int& status, bool seeded);
// "level N: monsters=.. tiles=.. moves=.." per solution, then the count.
void printSeeded(const std::vector<ReferenceSolution>& solutions);

// A board name of the game; UsageError for any other.
BoardHandle expectBoard(PlatformDatabase& db, const std::string& name, int& levelIndex);
uint32_t parseAccount(const std::string& text);
// Reports a database failure on stderr, with what the database met; status 1.
int databaseFailure(const PlatformDatabase& db, const std::string& what);
