#pragma once
// The local platform service's storage: one SQLite file holding the player's
// account and persona, the game language, friends, achievements and the
// leaderboards with their entries. Every statement binds its values.
// Each call returns false when the database fails (an I/O failure for callers).

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "online/platform.hpp"

struct sqlite3;

struct StoredEntry {
  uint32_t account = 0;
  std::string name;
  int32_t score = 0;
  std::vector<int32_t> details;
};

class PlatformDatabase {
 public:
  // Opens an existing database of ours; null when it is missing, unreadable or
  // lacks our tables. With create, a missing file is created (empty, see createSchema).
  static std::unique_ptr<PlatformDatabase> open(const std::string& path, bool create);
  ~PlatformDatabase();
  PlatformDatabase(const PlatformDatabase&) = delete;
  PlatformDatabase& operator=(const PlatformDatabase&) = delete;

  // Creates what is missing: the tables, the 126 boards, every achievement
  // (not achieved) and the default player (account 1, "Player", online, english).
  bool createSchema();
  bool hasSchema();

  bool setting(const std::string& key, std::string& value);
  bool setSetting(const std::string& key, const std::string& value);

  bool setPersonName(uint32_t account, const std::string& name);
  // False when the account has no name here (or on failure).
  bool personName(uint32_t account, std::string& name);
  bool setFriends(const std::vector<uint32_t>& accounts);

  bool achievements(std::vector<std::pair<std::string, bool>>& states);
  bool storeAchievement(const std::string& name, bool achieved);
  bool resetAchievements();

  bool findBoard(const std::string& name, BoardHandle& board, bool& found);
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

 private:
  explicit PlatformDatabase(sqlite3* db) : db_(db) {}
  bool exec(const char* sql);
  bool readEntries(const char* sql, BoardHandle board, int64_t self, std::vector<StoredEntry>& out);

  sqlite3* db_;
};
