#pragma once
// zarbolt-platform's commands over an open database. Each throws UsageError
// on bad arguments (exit 2), DatabaseError when the database fails or holds
// something it should not (exit 1), and returns the exit status otherwise.

#include <stdexcept>
#include <string>
#include <vector>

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

// A reference solution packed and scored, ready to be the developer's rows.
struct ReferenceSolution {
  int level = 0;
  std::vector<int32_t> details;
  int32_t monsters = 0, tiles = 0, moves = 0;
};
// The reference solutions of the folder (level-00.txt ..), scored on the
// scoring instance, or on a fresh one when rand() was seeded by the caller;
// missing or failing ones are reported on stderr (failing ones set status 1).
std::vector<ReferenceSolution> loadReferenceSolutions(const std::string& folder, int& status, bool seeded);

// A board name of the game; UsageError for any other.
BoardHandle expectBoard(PlatformDatabase& db, const std::string& name, int& levelIndex);
uint32_t parseAccount(const std::string& text);
// Reports a database failure on stderr, with what the database met; status 1.
int databaseFailure(const PlatformDatabase& db, const std::string& what);
