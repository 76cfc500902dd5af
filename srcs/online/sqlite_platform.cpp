/*
 * Implements the game's Platform on a SQLite database. init opens the file, reads the account,
 * persona and language settings, and starts a task worker; later database work runs as tasks on
 * that worker. Each call's task fills a shared result, and its deliver step, queued to run once
 * the task is done, stores what the game reads later: board counts, downloaded rows, names and
 * achievement states. shutdown lets queued tasks finish before it drops the worker, the runner and
 * the database, and the destructor calls it.
 */
#include "online/sqlite_platform.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <utility>

#include "online/leaderboard_names.hpp"
#include "online/local_publishing.hpp"

SqlitePlatform::SqlitePlatform(std::string databasePath, int busyWaitMilliseconds)
    : path_(std::move(databasePath)), busyWaitMilliseconds_(busyWaitMilliseconds) {}

SqlitePlatform::~SqlitePlatform() { shutdown(); }

bool SqlitePlatform::init() {
  // A database locked now is still the platform: the persona reads offline
  // and the calls fail (I/O failures) until a later check finds it free.
  OpenedDatabase opened = PlatformDatabase::openChecked(path_, false, busyWaitMilliseconds_);
  if (!opened.db) {
    // The file stays as it is: the player may want what it holds.
    if (opened.state == DatabaseState::Missing)
      std::fprintf(stderr, "%s: playing offline: %s\n", program_invocation_short_name, opened.problem.c_str());
    else
      std::fprintf(stderr, "%s: playing offline: %s: %s (the file is left as it is)\n", program_invocation_short_name,
                   path_.c_str(), opened.problem.c_str());
    return false;
  }
  db_ = std::move(opened.db);
  // These settings are read synchronously before the worker exists, so the first personaState
  // answer reflects the file at start.
  readSettings(*db_);
  // Methods that queue work report failure (0 or false) until this worker exists.
  worker_ = std::make_unique<TaskWorker>();
  return true;
}

void SqlitePlatform::shutdown() {
  // The uploads and achievements already asked for are written before the end.
  if (worker_) worker_->finish();
  // The worker goes before db_, so no task can run against a released database.
  worker_.reset();
  runner_.reset();
  db_.reset();
  downloads_.clear();
}

void SqlitePlatform::waitForWorker() {
  if (worker_) worker_->waitUntilIdle();
}

void SqlitePlatform::readSettings(PlatformDatabase& db) {
  std::string account, persona, language;
  bool ok = db.setting("account", account) && db.setting("persona", persona);
  if (ok) account_ = static_cast<uint32_t>(std::strtoul(account.c_str(), nullptr, 10));
  // A missing account or persona setting, or any persona other than "online", means offline.
  online_ = ok && persona == "online";
  if (db.setting("language", language)) {
    std::lock_guard<std::mutex> hold(languageLock_);
    language_ = language;
  }
}

uint32_t SqlitePlatform::storedAccount(PlatformDatabase& db) {
  std::string value;
  // When the setting cannot be read, the last known account is kept.
  if (db.setting("account", value)) account_ = static_cast<uint32_t>(std::strtoul(value.c_str(), nullptr, 10));
  return account_.load();
}

UserId SqlitePlatform::userId() { return userIdOfAccount(account_.load()); }

PersonaState SqlitePlatform::personaState() {
  if (!worker_) return PersonaState::Offline;
  // The answer is what the last read found; every check also has the
  // settings read again, for the next check.
  PersonaState answer = online_.load() ? PersonaState::Online : PersonaState::Offline;
  // exchange allows one queued reread at a time; checks made while one is pending only return the
  // cached answer.
  if (!settingsPending_.exchange(true))
    worker_->submit([this] {
      readSettings(*db_);
      settingsPending_ = false;
    });
  return answer;
}

std::string SqlitePlatform::currentGameLanguage() {
  std::lock_guard<std::mutex> hold(languageLock_);
  return language_;
}

template <class Result>
PlatformCall SqlitePlatform::submitCall(std::function<void(PlatformDatabase&, Result&)> task,
                                        std::function<CallOutcome(Result&)> deliver) {
  if (!worker_) return 0;
  // The result is shared by the worker task and the deliver step, so it lives until both are done.
  auto result = std::make_shared<Result>();
  TaskWorker::Done done = worker_->submit([this, task, result] { task(*db_, *result); });
  return queueCallWhenReady([done] { return done->load(); }, [deliver, result] { return deliver(*result); });
}

bool SqlitePlatform::requestCurrentStats() {
  if (!worker_) return false;
  struct Stats {
    bool ok = false;
    std::vector<std::pair<std::string, bool>> states;
  };
  auto result = std::make_shared<Stats>();
  TaskWorker::Done done = worker_->submit([this, result] { result->ok = db_->achievements(result->states); });
  queueStatsWhenReady([done] { return done->load(); },
                      [this, result] {
                        if (!result->ok) return StatsReceived{false};
                        // What this run set meanwhile stays set: its store comes after this read.
                        achievements_.load(result->states, true);
                        return StatsReceived{true};
                      });
  return true;
}

bool SqlitePlatform::setAchievement(const std::string& name) { return achievements_.set(name); }

bool SqlitePlatform::getAchievement(const std::string& name, bool& achieved) {
  return achievements_.get(name, achieved);
}

bool SqlitePlatform::storeStats() {
  // Nothing is stored before a load, because the known names come from that load.
  if (!worker_ || !achievements_.loaded()) return false;
  std::vector<std::string> achieved = achievements_.achieved();
  // The names are copied now; anything set after this needs another storeStats.
  worker_->submit([this, achieved] { db_->storeAchievements(achieved); });
  return true;
}

PlatformCall SqlitePlatform::findLeaderboard(const std::string& name) {
  struct Found {
    bool ok = false;
    BoardFound found;
    int count = 0;
  };
  return submitCall<Found>(
      [name](PlatformDatabase& db, Found& r) {
        r.ok = db.findBoard(name, r.found.board, r.found.found);
        // A puzzle's boards are made when the game first looks them up.
        if (r.ok && !r.found.found && isPuzzleBoardName(name))
          r.ok = db.addBoard(name) && db.findBoard(name, r.found.board, r.found.found);
        // The count the game asks for next; a board whose count cannot be read has none to download.
        if (r.ok && r.found.found && !db.entryCount(r.found.board, r.count)) r.count = 0;
      },
      [this](Found& r) {
        // Counts are cached when a found board is delivered, so leaderboardEntryCount gives 0 for
        // a board not yet found.
        if (r.ok && r.found.found) boardCounts_[r.found.board] = r.count;
        // The second value marks failure, here when a database step failed.
        return CallOutcome{r.found, !r.ok};
      });
}

int SqlitePlatform::leaderboardEntryCount(BoardHandle board) {
  auto it = boardCounts_.find(board);
  return it == boardCounts_.end() ? 0 : it->second;
}

PlatformCall SqlitePlatform::downloadLeaderboardEntries(BoardHandle board, EntryRequest request, int start, int end) {
  struct Rows {
    bool ok = false;
    std::vector<StoredEntry> rows;
    std::map<uint32_t, std::string> persons;
  };
  return submitCall<Rows>(
      [this, board, request, start, end](PlatformDatabase& db, Rows& r) {
        // Friends rows use the account read fresh on the worker; requests other than Global keep
        // every row.
        r.ok = request == EntryRequest::Friends ? db.friendsEntries(board, storedAccount(db), r.rows)
                                                : db.entries(board, r.rows);
        if (r.ok && request == EntryRequest::Global) {
          // Ranks start at 1; keep ranks start..end.
          size_t first = static_cast<size_t>(std::max(start, 1) - 1);
          size_t last = end < 1 ? 0 : static_cast<size_t>(end);
          // For example, start 3 and end 5 over 10 rows keep indices 2 to 4. A start below 1
          // counts as 1, an end past the rows is clipped, and an end not above the first index
          // keeps nothing.
          if (first >= r.rows.size() || last <= first)
            r.rows.clear();
          else
            r.rows = std::vector<StoredEntry>(r.rows.begin() + first, r.rows.begin() + std::min(last, r.rows.size()));
        }
        // The names the accounts have here come before the ones their entries were posted under.
        if (r.ok && !db.personNames(r.persons)) r.persons.clear();
      },
      [this, board](Rows& r) {
        EntriesDownloaded result;
        result.board = board;
        if (r.ok) {
          for (const StoredEntry& row : r.rows) {
            auto person = r.persons.find(row.account);
            // names_ keeps the latest name for each account across downloads, and
            // friendPersonaName answers from it.
            names_[row.account] = person != r.persons.end() ? person->second : row.name;
          }
          result.count = static_cast<int>(r.rows.size());
          // Rows stay under their handle until shutdown clears downloads_.
          result.entries = downloads_.add(std::move(r.rows));
        }
        return CallOutcome{result, !r.ok};
      });
}

bool SqlitePlatform::downloadedLeaderboardEntry(EntriesHandle entries, int index, DownloadedEntry& entry,
                                                int32_t* details, int maxDetails) {
  return downloads_.entry(entries, index, entry, details, maxDetails);
}

PlatformCall SqlitePlatform::uploadLeaderboardScore(BoardHandle board, UploadMethod method, int32_t score,
                                                    const int32_t* details, int detailCount) {
  StoredEntry entry;
  entry.score = score;
  // Details are copied here, before the task runs, and capped at kMaxEntryDetails; a null pointer
  // or a count of zero or less gives none.
  if (details && detailCount > 0) entry.details.assign(details, details + std::min(detailCount, kMaxEntryDetails));
  return submitCall<ScoreUploaded>(
      [this, board, method, entry](PlatformDatabase& db, ScoreUploaded& r) mutable {
        r.board = board;
        r.score = entry.score;
        // The account and its name are taken on the worker at upload time; a name that cannot be
        // read is left empty.
        entry.account = storedAccount(db);
        if (!db.personName(entry.account, entry.name)) entry.name.clear();
        r.success = db.upload(board, entry, method, r.scoreChanged);
      },
      [](ScoreUploaded& r) { return CallOutcome{r, !r.success}; });
}

// User information is never fetched, so names come only from downloaded rows.
bool SqlitePlatform::requestUserInformation(UserId, bool) { return false; }

std::string SqlitePlatform::friendPersonaName(UserId user) {
  auto it = names_.find(accountIdOf(user));
  return it == names_.end() ? std::string() : it->second;
}

PlatformCall SqlitePlatform::listPublishedPuzzles(PuzzleSort sort, int page) {
  struct Listed {
    bool ok = false;
    PuzzlesListed list;
  };
  return submitCall<Listed>(
      [sort, page](PlatformDatabase& db, Listed& r) {
        // Each puzzle call first runs upgrade on the database, and its failure fails the call.
        r.ok = db.upgrade() && db.listPublishedPuzzles(sort, page, r.list);
      },
      [](Listed& r) { return CallOutcome{r.list, !r.ok}; });
}

PlatformCall SqlitePlatform::fetchPublishedPuzzle(const std::string& id) {
  struct Fetched {
    bool ok = false;
    PuzzleFetched puzzle;
  };
  return submitCall<Fetched>(
      [this, id](PlatformDatabase& db, Fetched& r) {
        r.ok = db.upgrade() && db.fetchPublishedPuzzle(id, storedAccount(db), r.puzzle);
      },
      [](Fetched& r) { return CallOutcome{r.puzzle, !r.ok}; });
}

PlatformCall SqlitePlatform::publishPuzzle(const std::string& authorForm) {
  struct Published {
    bool failed = false;
    PuzzlePublished result;
  };
  return submitCall<Published>(
      [this, authorForm](PlatformDatabase& db, Published& r) {
        // The runner is made on the worker the first time, reused by later publishes, and released
        // in shutdown after the worker stops.
        if (!runner_) runner_ = std::make_unique<HeadlessRunner>();
        if (!db.upgrade()) {
          r.failed = true;
          // The reason carries the database's problem text, so the caller can see why publishing
          // failed.
          r.result.reason = db.problem();
          return;
        }
        // The current time in seconds is passed as the publish time.
        r.result = publishLocally(db, authorForm, *runner_, static_cast<int64_t>(std::time(nullptr)), r.failed);
      },
      [](Published& r) { return CallOutcome{r.result, r.failed}; });
}
