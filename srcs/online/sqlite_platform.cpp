#include "online/sqlite_platform.hpp"

#include <algorithm>
#include <cstdlib>
#include <utility>

SqlitePlatform::SqlitePlatform(std::string databasePath) : path_(std::move(databasePath)) {}

SqlitePlatform::~SqlitePlatform() = default;

bool SqlitePlatform::init() {
  // Every call runs on the game's thread between two frames: none waits for
  // another program's lock. A database locked now is still the platform; its
  // calls fail (offline, an I/O failure) until a later check finds it free.
  OpenedDatabase opened = PlatformDatabase::openChecked(path_, false, PlatformDatabase::kGameBusyWaitMilliseconds);
  db_ = std::move(opened.db);
  return db_ != nullptr;
}

void SqlitePlatform::shutdown() {
  downloads_.clear();
  db_.reset();
}

uint32_t SqlitePlatform::accountId() {
  std::string value;
  if (!db_ || !db_->setting("account", value)) return 0;
  return static_cast<uint32_t>(std::strtoul(value.c_str(), nullptr, 10));
}

UserId SqlitePlatform::userId() { return userIdOfAccount(accountId()); }

PersonaState SqlitePlatform::personaState() {
  std::string value;
  if (!db_ || !db_->setting("persona", value)) return PersonaState::Offline;
  return value == "online" ? PersonaState::Online : PersonaState::Offline;
}

std::string SqlitePlatform::currentGameLanguage() {
  std::string value;
  if (!db_ || !db_->setting("language", value)) return "english";
  return value;
}

bool SqlitePlatform::requestCurrentStats() {
  if (!db_) return false;
  queueStatsReceived([this] {
    std::vector<std::pair<std::string, bool>> states;
    if (!db_ || !db_->achievements(states)) return StatsReceived{false};
    achievements_.load(states, false);
    return StatsReceived{true};
  });
  return true;
}

bool SqlitePlatform::setAchievement(const std::string& name) { return achievements_.set(name); }

bool SqlitePlatform::getAchievement(const std::string& name, bool& achieved) {
  return achievements_.get(name, achieved);
}

bool SqlitePlatform::storeStats() {
  if (!db_ || !achievements_.loaded()) return false;
  bool ok = true;
  for (const std::string& name : achievements_.achieved()) ok = db_->storeAchievement(name, true) && ok;
  return ok;
}

PlatformCall SqlitePlatform::findLeaderboard(const std::string& name) {
  if (!db_) return 0;
  return queueCall([this, name] {
    BoardFound found;
    bool ok = db_ && db_->findBoard(name, found.board, found.found);
    return CallOutcome{found, !ok};
  });
}

int SqlitePlatform::leaderboardEntryCount(BoardHandle board) {
  int count = 0;
  if (!db_ || !db_->entryCount(board, count)) return 0;
  return count;
}

PlatformCall SqlitePlatform::downloadLeaderboardEntries(BoardHandle board, EntryRequest request, int start, int end) {
  if (!db_) return 0;
  return queueCall([this, board, request, start, end] {
    std::vector<StoredEntry> rows;
    bool ok = db_ && (request == EntryRequest::Friends ? db_->friendsEntries(board, accountId(), rows)
                                                       : db_->entries(board, rows));
    if (ok && request == EntryRequest::Global) {
      // Ranks start at 1; keep ranks start..end.
      size_t first = static_cast<size_t>(std::max(start, 1) - 1);
      size_t last = end < 1 ? 0 : static_cast<size_t>(end);
      if (first >= rows.size() || last <= first)
        rows.clear();
      else
        rows = std::vector<StoredEntry>(rows.begin() + first, rows.begin() + std::min(last, rows.size()));
    }
    EntriesDownloaded result;
    result.board = board;
    if (ok) {
      result.count = static_cast<int>(rows.size());
      result.entries = downloads_.add(std::move(rows));
    }
    return CallOutcome{result, !ok};
  });
}

bool SqlitePlatform::downloadedLeaderboardEntry(EntriesHandle entries, int index, DownloadedEntry& entry,
                                                int32_t* details, int maxDetails) {
  return downloads_.entry(entries, index, entry, details, maxDetails);
}

PlatformCall SqlitePlatform::uploadLeaderboardScore(BoardHandle board, UploadMethod method, int32_t score,
                                                    const int32_t* details, int detailCount) {
  if (!db_) return 0;
  StoredEntry entry;
  entry.account = accountId();
  entry.score = score;
  if (details && detailCount > 0) entry.details.assign(details, details + std::min(detailCount, kMaxEntryDetails));
  return queueCall([this, board, method, entry]() mutable {
    ScoreUploaded result;
    result.board = board;
    result.score = entry.score;
    if (!db_ || !db_->personName(entry.account, entry.name)) entry.name.clear();
    bool ok = db_ && db_->upload(board, entry, method, result.scoreChanged);
    result.success = ok;
    return CallOutcome{result, !ok};
  });
}

bool SqlitePlatform::requestUserInformation(UserId, bool) { return false; }

std::string SqlitePlatform::friendPersonaName(UserId user) {
  std::string name;
  if (db_ && db_->personName(accountIdOf(user), name)) return name;
  // Entries carry the name they were posted under.
  return downloads_.nameOf(accountIdOf(user));
}

void SqlitePlatform::beginPump() { downloads_.clear(); }
