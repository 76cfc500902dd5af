/*
 * Implements zarbolt-platform's local-database commands. Each command checks its argument count,
 * parses board names, accounts and scores into typed values, calls one PlatformDatabase operation,
 * and either prints the result or turns a false return into databaseFailure's status 1. Board
 * names go through expectBoard, which accepts a level board or a puzzle board and makes a missing
 * puzzle board on demand. Arguments that do not parse throw UsageError (exit 2); a database that
 * fails or holds a bad value throws DatabaseError (exit 1).
 */
#include "platform_commands.hpp"

#include <iostream>

#include "check_command.hpp"
#include "language/grid.hpp"
#include "language/headless_runner.hpp"
#include "language/level_index.hpp"
#include "online/leaderboard_names.hpp"
#include "online/leaderboard_snapshot.hpp"

namespace {
void expectCount(const Args& args, size_t count, const char* usage) {
  if (args.size() != count) throw UsageError(std::string("usage: zarbolt-platform DB ") + usage);
}

// Gives the player's own account for ordering entries, or 0 when db.setting reports no account. A
// stored value that does not parse is the database's fault, so parseAccount's UsageError is
// rethrown as a DatabaseError, giving exit 1 instead of 2.
uint32_t ownAccount(PlatformDatabase& db) {
  std::string value;
  if (!db.setting("account", value)) return 0;
  try {
    return parseAccount(value);
  } catch (const UsageError&) {
    throw DatabaseError("the database's player account \"" + value + "\" is not an account number");
  }
}
}  // namespace

int databaseFailure(const PlatformDatabase& db, const std::string& what) {
  std::cerr << "zarbolt-platform: the database failed while " << what << ": " << db.problem() << "\n";
  return 1;
}

uint32_t parseAccount(const std::string& text) {
  // Accepts only numbers from 0 to UINT32_MAX, so the cast cannot truncate.
  return static_cast<uint32_t>(parseInteger(text, "account", 0, UINT32_MAX));
}

// A level's board, or a puzzle's (levelIndex -1), which the game makes when it first plays the puzzle.
BoardHandle expectBoard(PlatformDatabase& db, const std::string& name, int& levelIndex) {
  BoardKind kind;
  // levelIndex is reset to -1 first, so a puzzle board reports -1 and only a level board name sets
  // it, through parseLeaderboardName.
  levelIndex = -1;
  if (!parseLeaderboardName(name, levelIndex, kind) && !isPuzzleBoardName(name))
    throw UsageError("\"" + name + "\" is not a board name (level0monsters .. level41moves, puzzle<ID>monsters ..)");
  BoardHandle board = 0;
  bool found = false;
  if (!db.findBoard(name, board, found)) throw DatabaseError("the database failed while finding " + name + ": " + db.problem());
  // A puzzle's board is made when first named, as the game's lookup makes it.
  if (!found && isPuzzleBoardName(name) && (!db.addBoard(name) || !db.findBoard(name, board, found)))
    throw DatabaseError("the database failed while making " + name + ": " + db.problem());
  // Level boards are never made here: a missing one means the database lacks the game's boards.
  if (!found) throw DatabaseError("the database has no board " + name + " (it lacks the game's boards)");
  return board;
}

int boardsCommand(PlatformDatabase& db, const Args& args) {
  expectCount(args, 0, "boards");
  std::vector<std::pair<std::string, int>> boards;
  if (!db.boards(boards)) return databaseFailure(db, "listing the boards");
  for (const auto& [name, count] : boards) std::cout << name << " " << count << "\n";
  return 0;
}

int addCommand(PlatformDatabase& db, const Args& args) {
  const char* usage = "add BOARD ACCOUNT NAME SCORE [BOARD_FILE]";
  // The optional fifth argument is a board file, stored as the entry's details.
  if (args.size() != 4 && args.size() != 5) throw UsageError(std::string("usage: zarbolt-platform DB ") + usage);
  int level = 0;
  BoardHandle board = expectBoard(db, args[0], level);
  StoredEntry entry;
  entry.account = parseAccount(args[1]);
  entry.name = args[2];
  // The score may be any int32, negatives included.
  entry.score = static_cast<int32_t>(parseInteger(args[3], "score", INT32_MIN, INT32_MAX));
  if (args.size() == 5) {
    // A board file is checked against a level's number and world, so only level boards take one;
    // level is -1 for a puzzle board.
    if (level < 0) throw UsageError("a board file is checked against a level; a puzzle's board takes none");
    std::vector<std::string> rows = readBoardFile(args[4]);
    expectBoardFitsLevel(rows, level);
    // The rows are packed with the level's world (dark or light) as the entry's details.
    entry.details = packSolution(boardMonsterTypes(rows), isDarkLevel(level));
  }
  bool changed = false;
  // KeepBest leaves the stored entry in place when it is better or equal, which changed reports as
  // false.
  if (!db.upload(board, entry, UploadMethod::KeepBest, changed)) return databaseFailure(db, "adding the entry");
  std::cout << (changed ? "written" : "kept: the stored score is better or equal") << "\n";
  return 0;
}

int entriesCommand(PlatformDatabase& db, const Args& args) {
  expectCount(args, 1, "entries BOARD");
  int level = 0;
  BoardHandle board = expectBoard(db, args[0], level);
  std::vector<StoredEntry> stored;
  if (!db.entries(board, stored)) return databaseFailure(db, "reading the entries");
  // The order and the names the game shows.
  std::vector<LeaderboardRow> rows;
  for (const StoredEntry& e : stored) {
    LeaderboardRow row;
    row.accountId = e.account;
    row.score = e.score;
    std::string name = e.name;
    // The entry's own name is the starting value, and personName may replace it with the name the
    // database keeps for the account; its result is not checked.
    db.personName(e.account, name);
    row.name = displayName(name);
    rows.push_back(row);
  }
  // Sorted as the game shows them, with the database's player and the developer account passed for
  // their placing.
  sortRows(rows, ownAccount(db), kDeveloperAccountId);
  for (const LeaderboardRow& r : rows) std::cout << r.accountId << " " << r.score << " " << r.name << "\n";
  return 0;
}

int removeCommand(PlatformDatabase& db, const Args& args) {
  expectCount(args, 2, "remove BOARD ACCOUNT");
  int level = 0;
  BoardHandle board = expectBoard(db, args[0], level);
  bool removed = false;
  if (!db.removeEntry(board, parseAccount(args[1]), removed)) return databaseFailure(db, "removing the entry");
  std::cout << (removed ? "removed" : "no such entry") << "\n";
  return 0;
}

int playerCommand(PlatformDatabase& db, const Args& args) {
  expectCount(args, 2, "player ACCOUNT NAME");
  uint32_t account = parseAccount(args[0]);
  // The account is saved as std::to_string of the parsed number, the form that ownAccount and
  // playerAccount read back.
  if (!db.setSetting("account", std::to_string(account)) || !db.setPersonName(account, args[1]))
    return databaseFailure(db, "setting the player");
  return 0;
}

int personaCommand(PlatformDatabase& db, const Args& args) {
  expectCount(args, 1, "persona online|offline");
  if (args[0] != "online" && args[0] != "offline") throw UsageError("persona is online or offline, not " + args[0]);
  return db.setSetting("persona", args[0]) ? 0 : databaseFailure(db, "setting the persona");
}

int languageCommand(PlatformDatabase& db, const Args& args) {
  expectCount(args, 1, "language NAME");
  // Only an empty name is refused; any other text is stored unchanged.
  if (args[0].empty()) throw UsageError("the language name is empty");
  return db.setSetting("language", args[0]) ? 0 : databaseFailure(db, "setting the language");
}

int friendsCommand(PlatformDatabase& db, const Args& args) {
  std::vector<uint32_t> accounts;
  // Every account is parsed before the database is touched, so one bad account throws before
  // setFriends runs; no arguments at all passes an empty list.
  for (const std::string& a : args) accounts.push_back(parseAccount(a));
  return db.setFriends(accounts) ? 0 : databaseFailure(db, "setting the friends");
}

int achievementsCommand(PlatformDatabase& db, const Args& args) {
  expectCount(args, 0, "achievements");
  std::vector<std::pair<std::string, bool>> states;
  if (!db.achievements(states)) return databaseFailure(db, "reading the achievements");
  for (const auto& [name, achieved] : states) std::cout << name << " " << (achieved ? 1 : 0) << "\n";
  return 0;
}

int resetAchievementsCommand(PlatformDatabase& db, const Args& args) {
  expectCount(args, 0, "reset-achievements");
  return db.resetAchievements() ? 0 : databaseFailure(db, "resetting the achievements");
}
