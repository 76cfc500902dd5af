#pragma once
// The local platform service's storage: one SQLite file holding the player's
// account and persona, the game language, friends, achievements, the
// leaderboards with their entries and the published puzzles. Every statement binds its values.
// Each call returns false when the database fails (an I/O failure for callers).

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "online/platform.hpp"
#include "online/puzzle_publication.hpp"

struct sqlite3;

struct StoredEntry {
  uint32_t account = 0;
  std::string name;
  int32_t score = 0;
  std::vector<int32_t> details;
};

// What opening a database found.
enum class DatabaseState {
  Ready,    // ours, with every table
  Missing,  // no file there
  Busy,     // another program holds its lock: nothing could be checked yet
  Damaged,  // not an SQLite file, or a corrupt one
  NotOurs,  // an SQLite file of another program
  Failed,   // anything else (no permission, an I/O error)
};

struct OpenedDatabase;

// The last failure a database call met: SQLite's code and message.
struct DatabaseFailure {
  int code = 0;
  std::string message;
};

class PlatformDatabase {
 public:
  // How long a call waits for another program's lock before it reports Busy.
  // The game's worker does not wait: a locked database plays offline until a
  // later check finds it free, and the calls behind it keep their pace. A tool may wait.
  static constexpr int kGameBusyWaitMilliseconds = 0;
  static constexpr int kToolBusyWaitMilliseconds = 2000;

  // Opens an existing database of ours; null when it is missing, unreadable or
  // lacks our tables. A database of an earlier version is brought up to this
  // one's tables as it opens, keeping everything it holds. With create, a missing file is created (empty, see createSchema).
  static std::unique_ptr<PlatformDatabase> open(const std::string& path, bool create);
  // Opens and tells what was found. The database comes with Ready, and with
  // Busy (its tables are checked by the calls themselves, which fail until the
  // lock is gone). With create, a database holding tables other than ours is NotOurs.
  static OpenedDatabase openChecked(const std::string& path, bool create, int busyWaitMilliseconds);
  ~PlatformDatabase();
  PlatformDatabase(const PlatformDatabase&) = delete;
  PlatformDatabase& operator=(const PlatformDatabase&) = delete;

  // Creates what is missing: the tables, the 126 boards, every achievement
  // (not achieved) and the default player (account 1, "Player", online, english).
  bool createSchema();
  bool hasSchema();
  // Takes the steps from the file's version to this one's, in one transaction;
  // nothing to do (true) when it is there. Opening tries it once; a file that
  // was locked then takes the steps at a later call.
  bool upgrade();
  // For a file nobody else opens yet (one being built under a temporary
  // name): commits keep their journal in memory and skip the syncs. Whoever
  // builds it syncs the finished file once.
  bool writeWithoutSyncing();
  // What the last failing call met, in words ("the database is busy: ...").
  std::string problem() const;
  // The state that the last failing call points to (Busy, Damaged or Failed).
  DatabaseState lastFailure() const;

  bool setting(const std::string& key, std::string& value);
  bool setSetting(const std::string& key, const std::string& value);

  bool setPersonName(uint32_t account, const std::string& name);
  // False when the account has no name here (or on failure).
  bool personName(uint32_t account, std::string& name);
  // Every account's name here.
  bool personNames(std::map<uint32_t, std::string>& names);
  bool setFriends(const std::vector<uint32_t>& accounts);

  bool achievements(std::vector<std::pair<std::string, bool>>& states);
  bool storeAchievement(const std::string& name, bool achieved);
  // Marks the achievements achieved, in one transaction.
  bool storeAchievements(const std::vector<std::string>& names);
  bool resetAchievements();

  bool findBoard(const std::string& name, BoardHandle& board, bool& found);
  // A board of that name, when there is none yet.
  bool addBoard(const std::string& name);
  // (name, entry count) of every board, ascending by name.
  bool boards(std::vector<std::pair<std::string, int>>& nameCounts);
  bool entryCount(BoardHandle board, int& count);
  // The board's entries in rank order: score ascending, earlier entries first on ties.
  bool entries(BoardHandle board, std::vector<StoredEntry>& out);
  // The entries of the friends and of self, in rank order.
  bool friendsEntries(BoardHandle board, uint32_t self, std::vector<StoredEntry>& out);
  // Writes the account's entry when there is none, when the score is lower
  // than the stored one, or always with ForceUpdate; changed tells whether it did.
  bool upload(BoardHandle board, const StoredEntry& entry, UploadMethod method, bool& changed);
  bool removeEntry(BoardHandle board, uint32_t account, bool& removed);

  // Keeps a checked puzzle (see preparePublication) published by account at
  // publishedAt (unix seconds); isNew is false when one of that id was there
  // already, which then stays as it was.
  bool publishPuzzle(const PuzzlePublication& puzzle, uint32_t account, int64_t publishedAt, bool& isNew);
  // How many puzzles the account has published.
  bool publishedCount(uint32_t account, int& count);
  // A page (1-based) of kPublishedPuzzlesPerPage puzzles in the sort's order
  // (then newest first, then by id); pages counts every page. A page past the
  // end is empty.
  bool listPublishedPuzzles(PuzzleSort sort, int page, PuzzlesListed& out);
  // The puzzle's shared form; found false when there is none. A player other
  // than 0 has played it from then on (once per account).
  bool fetchPublishedPuzzle(const std::string& id, uint32_t player, PuzzleFetched& out);
  // Removes the puzzle, its plays and its three boards with their entries, in one transaction.
  bool unpublishPuzzle(const std::string& id, bool& removed);

 private:
  explicit PlatformDatabase(sqlite3* db) : db_(db) {}
  bool exec(const char* sql);
  // Our tables present (all of them, and those of the first version) and others', or false on failure.
  bool countTables(int& ours, int& first, std::vector<std::string>& others);
  bool schemaVersion(int& version);
  bool readEntries(const char* sql, BoardHandle board, int64_t self, std::vector<StoredEntry>& out);

  sqlite3* db_;
  DatabaseFailure failure_;
};

struct OpenedDatabase {
  std::unique_ptr<PlatformDatabase> db;
  DatabaseState state = DatabaseState::Failed;
  std::string problem;  // in words, empty when Ready
};
