/*
 * A SQLite file that stands in for the platform's servers: settings, persons, friends,
 * achievements, leaderboards with their entries, and, from schema version 2, published puzzles and
 * their plays. openChecked sorts an opened file into missing, failed, busy, not ours or ready, and
 * brings older files up to the current version. Statement wraps one prepared statement and writes
 * its first failure into the shared failure_, which lastFailure and problem() report. Writes made
 * of several statements run in one transaction. BEGIN IMMEDIATE is used where a read decides the
 * write, so another process cannot write in between.
 */
#include "online/platform_database.hpp"

#include <sqlite3.h>

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

#include "online/achievement_names.hpp"
#include "online/leaderboard_names.hpp"

namespace {
// The extended code is stored; stateOfCode keeps only its low byte.
void recordFailure(sqlite3* db, DatabaseFailure& failure) {
  failure.code = sqlite3_extended_errcode(db);
  failure.message = sqlite3_errmsg(db);
}

// One prepared statement; finalised with the object. Its first failure is
// recorded for the database's problem().
class Statement {
 public:
  // When preparing fails, ok_ stays false and every later bind, row and run does nothing.
  Statement(sqlite3* db, DatabaseFailure& failure, const char* sql) : db_(db), failure_(failure) {
    ok_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) == SQLITE_OK;
    if (!ok_) recordFailure(db_, failure_);
  }
  // Finalising a null statement is harmless in SQLite, so a failed prepare is covered too.
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  Statement& bind(int index, int64_t value) {
    return check(ok_ && sqlite3_bind_int64(stmt_, index, value) == SQLITE_OK);
  }
  Statement& bind(int index, const std::string& text) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the string need not outlive the bind.
    return check(ok_ && sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()),
                                          SQLITE_TRANSIENT) == SQLITE_OK);
  }
  // Each word is stored low byte first, so 0x01020304 becomes the bytes 04 03 02 01.
  Statement& bindWords(int index, const std::vector<int32_t>& words) {
    std::string blob;
    for (int32_t w : words) {
      uint32_t u = static_cast<uint32_t>(w);
      for (int b = 0; b < 4; ++b) blob.push_back(static_cast<char>((u >> (8 * b)) & 0xff));
    }
    return check(ok_ && sqlite3_bind_blob(stmt_, index, blob.data(), static_cast<int>(blob.size()),
                                          SQLITE_TRANSIENT) == SQLITE_OK);
  }
  // True while there is a row; failures end the loop and show in ok().
  bool row() {
    if (!ok_) return false;
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    // SQLITE_DONE is success. Any other code records the failure.
    check(rc == SQLITE_DONE);
    return false;
  }
  bool run() {
    // Steps once only: a statement that returns a row still counts as success.
    row();
    return ok_;
  }
  bool ok() const { return ok_; }
  int64_t integer(int column) { return sqlite3_column_int64(stmt_, column); }
  std::string text(int column) {
    const unsigned char* t = sqlite3_column_text(stmt_, column);
    // A NULL column gives an empty string. The length comes from sqlite3_column_bytes, so embedded
    // zero bytes are kept.
    return t ? std::string(reinterpret_cast<const char*>(t), static_cast<size_t>(sqlite3_column_bytes(stmt_, column)))
             : std::string();
  }
  // Little-endian words; a stray tail shorter than a word is ignored.
  std::vector<int32_t> words(int column) {
    const unsigned char* b = static_cast<const unsigned char*>(sqlite3_column_blob(stmt_, column));
    int size = sqlite3_column_bytes(stmt_, column);
    std::vector<int32_t> out;
    // At most kMaxEntryDetails words are read, whatever the blob holds.
    for (int i = 0; b && i + 4 <= size && out.size() < static_cast<size_t>(kMaxEntryDetails); i += 4)
      out.push_back(static_cast<int32_t>(uint32_t(b[i]) | uint32_t(b[i + 1]) << 8 | uint32_t(b[i + 2]) << 16 |
                                         uint32_t(b[i + 3]) << 24));
    return out;
  }

 private:
  // Only the first failure of a statement is recorded, because later calls pass false while ok_ is
  // already false. failure_ is shared, so the next statement to fail overwrites it.
  Statement& check(bool ok) {
    if (ok_ && !ok) recordFailure(db_, failure_);
    ok_ = ok;
    return *this;
  }

  sqlite3* db_;
  DatabaseFailure& failure_;
  sqlite3_stmt* stmt_ = nullptr;
  bool ok_ = false;
};

// Every CREATE uses IF NOT EXISTS, so running the schema again leaves existing tables alone. seq
// in entries orders uploads across all boards.
const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS persons(account INTEGER PRIMARY KEY, name TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS friends(account INTEGER PRIMARY KEY);
CREATE TABLE IF NOT EXISTS achievements(name TEXT PRIMARY KEY, achieved INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS boards(id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE);
CREATE TABLE IF NOT EXISTS entries(
  board INTEGER NOT NULL REFERENCES boards(id),
  account INTEGER NOT NULL,
  name TEXT NOT NULL,
  score INTEGER NOT NULL,
  details BLOB NOT NULL,
  seq INTEGER NOT NULL,
  PRIMARY KEY(board, account));
)sql";

// The published puzzles: what the first version of the file lacks, added by
// the step to version 2 when such a file is opened (nothing else changes).
const char* kPuzzleSchema = R"sql(
CREATE TABLE IF NOT EXISTS published_puzzles(
  id TEXT PRIMARY KEY,
  title TEXT NOT NULL,
  author TEXT NOT NULL,
  dark INTEGER NOT NULL,
  account INTEGER NOT NULL,
  published INTEGER NOT NULL,
  text TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS puzzle_plays(
  puzzle TEXT NOT NULL,
  account INTEGER NOT NULL,
  PRIMARY KEY(puzzle, account));
)sql";
constexpr int kSchemaVersion = 2;

// Every table of ours; the first kFirstTableCount make a database ours, the
// others come with the version steps.
const char* kTables[] = {"settings", "persons", "friends", "achievements", "boards", "entries",
                         "published_puzzles", "puzzle_plays"};
constexpr int kTableCount = sizeof kTables / sizeof kTables[0];
// A file with all six first tables counts as ours even before it has the puzzle tables.
constexpr int kFirstTableCount = 6;

DatabaseState stateOfCode(int code) {
  // The low byte of an extended code is its primary result code.
  switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return DatabaseState::Busy;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
      return DatabaseState::Damaged;
    default:
      return DatabaseState::Failed;
  }
}
}  // namespace

std::unique_ptr<PlatformDatabase> PlatformDatabase::open(const std::string& path, bool create) {
  OpenedDatabase opened = openChecked(path, create, kGameBusyWaitMilliseconds);
  // Anything but Ready, a busy file included, gives null here.
  if (opened.state != DatabaseState::Ready) return nullptr;
  return std::move(opened.db);
}

OpenedDatabase PlatformDatabase::openChecked(const std::string& path, bool create, int busyWaitMilliseconds) {
  OpenedDatabase out;
  struct stat info;
  // Without create, a missing file is reported as Missing. Any other stat error is left for
  // sqlite3_open_v2 to report.
  if (!create && ::stat(path.c_str(), &info) != 0 && errno == ENOENT) {
    out.state = DatabaseState::Missing;
    out.problem = "there is no database at " + path;
    return out;
  }
  sqlite3* db = nullptr;
  int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
  if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
    out.state = DatabaseState::Failed;
    out.problem = std::string("it cannot be opened: ") + (db ? sqlite3_errmsg(db) : "out of memory");
    sqlite3_close(db);
    return out;
  }
  // Lock waits last up to this long before a call fails as busy.
  sqlite3_busy_timeout(db, busyWaitMilliseconds);
  std::unique_ptr<PlatformDatabase> database(new PlatformDatabase(db));
  int ours = 0, first = 0;
  std::vector<std::string> others;
  if (!database->countTables(ours, first, others)) {
    out.state = database->lastFailure();
    out.problem = database->problem();
    // A locked database is ours as far as we know: its calls fail until the lock goes.
    if (out.state == DatabaseState::Busy) out.db = std::move(database);
    return out;
  }
  // When creating, any foreign table refuses the file. When opening, all six first tables must be
  // there. A new empty file has no tables at all, so it passes with create.
  if (create ? !others.empty() : first != kFirstTableCount) {
    out.state = DatabaseState::NotOurs;
    out.problem = others.empty() ? "it lacks the platform's tables"
                                 : "it holds tables of another program (" + others.front() +
                                       (others.size() > 1 ? ", ...)" : ")");
    return out;
  }
  // A file of an earlier version takes up the newer tables now; a fresh one
  // gets them from createSchema. A file that cannot take them (read-only, or
  // locked) still serves everything else: only the puzzle calls fail.
  if (!create || ours > 0) database->upgrade();
  out.state = DatabaseState::Ready;
  out.db = std::move(database);
  return out;
}

bool PlatformDatabase::schemaVersion(int& version) {
  Statement s(db_, failure_, "PRAGMA user_version");
  if (!s.row()) return false;
  version = static_cast<int>(s.integer(0));
  return true;
}

bool PlatformDatabase::upgrade() {
  int version = 0;
  if (!schemaVersion(version)) return false;
  if (version >= kSchemaVersion) return true;
  // The write lock is taken before the version is read again.
  if (!exec("BEGIN IMMEDIATE")) return false;
  // Another program may have taken the step while we waited for the lock.
  bool ok = schemaVersion(version);
  if (ok && version < kSchemaVersion)
    ok = exec(kPuzzleSchema) && exec(("PRAGMA user_version = " + std::to_string(kSchemaVersion)).c_str());
  // A failed COMMIT also makes the upgrade fail.
  return exec(ok ? "COMMIT" : "ROLLBACK") && ok;
}

PlatformDatabase::~PlatformDatabase() { sqlite3_close(db_); }

bool PlatformDatabase::exec(const char* sql) {
  if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
  recordFailure(db_, failure_);
  return false;
}

bool PlatformDatabase::countTables(int& ours, int& first, std::vector<std::string>& others) {
  ours = first = 0;
  others.clear();
  // sqlite_master lists every table in the file, ours included.
  Statement s(db_, failure_, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name");
  while (s.row()) {
    std::string name = s.text(0);
    auto at = std::find(std::begin(kTables), std::end(kTables), name);
    if (at != std::end(kTables)) {
      ++ours;
      if (at - std::begin(kTables) < kFirstTableCount) ++first;
    } else if (name.rfind("sqlite_", 0) != 0)  // SQLite's own bookkeeping
      others.push_back(name);
  }
  return s.ok();
}

bool PlatformDatabase::hasSchema() {
  int ours = 0, first = 0;
  std::vector<std::string> others;
  // Unlike openChecked, this needs all eight tables, the version-2 ones included.
  return countTables(ours, first, others) && ours == kTableCount;
}

// Reports the last recorded failure, which stays in place after later calls succeed.
DatabaseState PlatformDatabase::lastFailure() const { return stateOfCode(failure_.code); }

std::string PlatformDatabase::problem() const {
  switch (lastFailure()) {
    case DatabaseState::Busy:
      return "the database is busy: another program holds its lock";
    case DatabaseState::Damaged:
      return "the database is damaged (" + failure_.message + ")";
    default:
      return failure_.message.empty() ? std::string("unknown failure") : failure_.message;
  }
}

// The whole schema and its seed rows go in one transaction, so a failure leaves nothing behind.
// The INSERT OR IGNORE rows are not added twice when this runs on a file that already has them.
bool PlatformDatabase::createSchema() {
  if (!exec("BEGIN")) return false;
  bool ok = exec(kSchema) && exec(kPuzzleSchema) &&
            exec(("PRAGMA user_version = " + std::to_string(kSchemaVersion)).c_str());
  for (const std::string& name : allLeaderboardNames()) {
    Statement s(db_, failure_, "INSERT OR IGNORE INTO boards(name) VALUES(?)");
    // After the first failure the later inserts are skipped, and ROLLBACK runs at the end.
    ok = ok && s.bind(1, name).run();
  }
  for (const std::string& name : achievementNames()) {
    Statement s(db_, failure_, "INSERT OR IGNORE INTO achievements(name, achieved) VALUES(?, 0)");
    ok = ok && s.bind(1, name).run();
  }
  // The account 1 set here is the person inserted below as 'Player'. setPersonName replaces that
  // name.
  const std::pair<const char*, const char*> defaults[] = {
      {"account", "1"}, {"persona", "online"}, {"language", "english"}};
  for (const auto& [key, value] : defaults) {
    Statement s(db_, failure_, "INSERT OR IGNORE INTO settings(key, value) VALUES(?, ?)");
    ok = ok && s.bind(1, std::string(key)).bind(2, std::string(value)).run();
  }
  Statement player(db_, failure_, "INSERT OR IGNORE INTO persons(account, name) VALUES(1, 'Player')");
  ok = ok && player.run();
  return exec(ok ? "COMMIT" : "ROLLBACK") && ok;
}

// The journal is kept in memory and nothing is synced. Writes are faster, but a crash in the
// middle can leave the file damaged.
bool PlatformDatabase::writeWithoutSyncing() { return exec("PRAGMA journal_mode = MEMORY; PRAGMA synchronous = OFF"); }

bool PlatformDatabase::setting(const std::string& key, std::string& value) {
  Statement s(db_, failure_, "SELECT value FROM settings WHERE key = ?");
  // Returns false both when the key is absent and when the query fails. value is left untouched in
  // either case.
  s.bind(1, key);
  if (!s.row()) return false;
  value = s.text(0);
  return true;
}

bool PlatformDatabase::setSetting(const std::string& key, const std::string& value) {
  // Inserts the key, or replaces its value when it exists.
  Statement s(db_, failure_, "INSERT INTO settings(key, value) VALUES(?, ?) ON CONFLICT(key) DO UPDATE SET value = excluded.value");
  return s.bind(1, key).bind(2, value).run();
}

bool PlatformDatabase::setPersonName(uint32_t account, const std::string& name) {
  Statement s(db_, failure_,
              "INSERT INTO persons(account, name) VALUES(?, ?) ON CONFLICT(account) DO UPDATE SET name = excluded.name");
  return s.bind(1, account).bind(2, name).run();
}

bool PlatformDatabase::personName(uint32_t account, std::string& name) {
  Statement s(db_, failure_, "SELECT name FROM persons WHERE account = ?");
  s.bind(1, account);
  if (!s.row()) return false;
  name = s.text(0);
  return true;
}

bool PlatformDatabase::personNames(std::map<uint32_t, std::string>& names) {
  names.clear();
  Statement s(db_, failure_, "SELECT account, name FROM persons");
  while (s.row()) names[static_cast<uint32_t>(s.integer(0))] = s.text(1);
  return s.ok();
}

bool PlatformDatabase::setFriends(const std::vector<uint32_t>& accounts) {
  if (!exec("BEGIN")) return false;
  // The whole friend list is replaced. Duplicate accounts in the input are ignored.
  bool ok = exec("DELETE FROM friends");
  for (uint32_t account : accounts) {
    Statement s(db_, failure_, "INSERT OR IGNORE INTO friends(account) VALUES(?)");
    ok = ok && s.bind(1, account).run();
  }
  return exec(ok ? "COMMIT" : "ROLLBACK") && ok;
}

bool PlatformDatabase::achievements(std::vector<std::pair<std::string, bool>>& states) {
  states.clear();
  Statement s(db_, failure_, "SELECT name, achieved FROM achievements ORDER BY name");
  while (s.row()) states.emplace_back(s.text(0), s.integer(1) != 0);
  return s.ok();
}

bool PlatformDatabase::storeAchievement(const std::string& name, bool achieved) {
  Statement s(db_, failure_, "UPDATE achievements SET achieved = ? WHERE name = ?");
  // An unknown name updates no row and still returns true.
  return s.bind(1, achieved ? 1 : 0).bind(2, name).run();
}

bool PlatformDatabase::storeAchievements(const std::vector<std::string>& names) {
  // Either all the named achievements are stored, or none are.
  if (!exec("BEGIN IMMEDIATE")) return false;
  bool ok = true;
  for (const std::string& name : names) ok = ok && storeAchievement(name, true);
  return exec(ok ? "COMMIT" : "ROLLBACK") && ok;
}

bool PlatformDatabase::resetAchievements() { return exec("UPDATE achievements SET achieved = 0"); }

bool PlatformDatabase::findBoard(const std::string& name, BoardHandle& board, bool& found) {
  Statement s(db_, failure_, "SELECT id FROM boards WHERE name = ?");
  s.bind(1, name);
  // found is false and board is 0 both when there is no such board and when the query fails; the
  // return value tells the two apart.
  found = s.row();
  board = found ? static_cast<BoardHandle>(s.integer(0)) : 0;
  return s.ok();
}

bool PlatformDatabase::addBoard(const std::string& name) {
  Statement s(db_, failure_, "INSERT OR IGNORE INTO boards(name) VALUES(?)");
  s.bind(1, name);
  // A name that already exists is ignored, and that still counts as success.
  s.run();
  return s.ok();
}

bool PlatformDatabase::boards(std::vector<std::pair<std::string, int>>& nameCounts) {
  nameCounts.clear();
  Statement s(db_, failure_,
              "SELECT b.name, (SELECT count(*) FROM entries e WHERE e.board = b.id) FROM boards b ORDER BY b.name");
  while (s.row()) nameCounts.emplace_back(s.text(0), static_cast<int>(s.integer(1)));
  return s.ok();
}

bool PlatformDatabase::entryCount(BoardHandle board, int& count) {
  Statement s(db_, failure_, "SELECT count(*) FROM entries WHERE board = ?");
  s.bind(1, static_cast<int64_t>(board));
  if (!s.row()) return false;
  count = static_cast<int>(s.integer(0));
  return true;
}

bool PlatformDatabase::readEntries(const char* sql, BoardHandle board, int64_t self, std::vector<StoredEntry>& out) {
  out.clear();
  Statement s(db_, failure_, sql);
  s.bind(1, static_cast<int64_t>(board));
  // A negative self means the query has no second parameter.
  if (self >= 0) s.bind(2, self);
  while (s.row()) {
    StoredEntry e;
    e.account = static_cast<uint32_t>(s.integer(0));
    e.name = s.text(1);
    e.score = static_cast<int32_t>(s.integer(2));
    e.details = s.words(3);
    out.push_back(std::move(e));
  }
  return s.ok();
}

bool PlatformDatabase::entries(BoardHandle board, std::vector<StoredEntry>& out) {
  // Equal scores come out in upload order, earliest first.
  return readEntries("SELECT account, name, score, details FROM entries WHERE board = ? ORDER BY score, seq", board, -1,
                     out);
}

bool PlatformDatabase::friendsEntries(BoardHandle board, uint32_t self, std::vector<StoredEntry>& out) {
  // Returns the player's own entry together with those of every account in friends.
  return readEntries(
      "SELECT account, name, score, details FROM entries WHERE board = ? AND "
      "(account = ? OR account IN (SELECT account FROM friends)) ORDER BY score, seq",
      board, self, out);
}

bool PlatformDatabase::upload(BoardHandle board, const StoredEntry& entry, UploadMethod method, bool& changed) {
  changed = false;
  // Locks for writing before the stored score is read, so another process cannot upload in
  // between.
  if (!exec("BEGIN IMMEDIATE")) return false;
  bool exists = false, ok = false;
  int64_t stored = 0;
  {
    Statement current(db_, failure_, "SELECT score FROM entries WHERE board = ? AND account = ?");
    current.bind(1, static_cast<int64_t>(board)).bind(2, entry.account);
    exists = current.row();
    if (exists) stored = current.integer(0);
    ok = current.ok();
  }
  // Lower is better on every board.
  bool write = ok && (!exists || method == UploadMethod::ForceUpdate || entry.score < stored);
  if (write) {
    // Details are cut to kMaxEntryDetails words, the same limit words() reads back.
    std::vector<int32_t> details(entry.details.begin(),
                                 entry.details.begin() + std::min<size_t>(entry.details.size(), kMaxEntryDetails));
    Statement s(db_, failure_,
                "INSERT INTO entries(board, account, name, score, details, seq) "
                "VALUES(?, ?, ?, ?, ?, (SELECT coalesce(max(seq), 0) + 1 FROM entries)) "
                "ON CONFLICT(board, account) DO UPDATE SET name = excluded.name, score = excluded.score, "
                "details = excluded.details, seq = excluded.seq");
    ok = s.bind(1, static_cast<int64_t>(board))
             .bind(2, entry.account)
             .bind(3, entry.name)
             .bind(4, entry.score)
             .bindWords(5, details)
             .run();
    changed = ok;
  }
  // A failed COMMIT also clears changed, so callers never see a change that was rolled back.
  if (!exec(ok ? "COMMIT" : "ROLLBACK") || !ok) {
    changed = false;
    return false;
  }
  return true;
}

bool PlatformDatabase::removeEntry(BoardHandle board, uint32_t account, bool& removed) {
  Statement s(db_, failure_, "DELETE FROM entries WHERE board = ? AND account = ?");
  bool ok = s.bind(1, static_cast<int64_t>(board)).bind(2, account).run();
  // sqlite3_changes counts the rows of the last statement, here the DELETE.
  removed = ok && sqlite3_changes(db_) > 0;
  return ok;
}

bool PlatformDatabase::publishPuzzle(const PuzzlePublication& puzzle, uint32_t account, int64_t publishedAt,
                                     bool& isNew) {
  isNew = false;
  // The first publication stands: its author and time are the ones listed.
  Statement s(db_, failure_,
              "INSERT OR IGNORE INTO published_puzzles(id, title, author, dark, account, published, text) "
              "VALUES(?, ?, ?, ?, ?, ?, ?)");
  bool ok = s.bind(1, puzzle.id)
                .bind(2, puzzle.title)
                .bind(3, puzzle.author)
                .bind(4, puzzle.dark ? 1 : 0)
                .bind(5, account)
                .bind(6, publishedAt)
                .bind(7, puzzle.sharedText)
                .run();
  // INSERT OR IGNORE changes no row for an id that is already published, so isNew is false then.
  isNew = ok && sqlite3_changes(db_) > 0;
  return ok;
}

bool PlatformDatabase::publishedCount(uint32_t account, int& count) {
  Statement s(db_, failure_, "SELECT count(*) FROM published_puzzles WHERE account = ?");
  s.bind(1, account);
  if (!s.row()) return false;
  count = static_cast<int>(s.integer(0));
  return true;
}

namespace {
// A listed puzzle's columns, with its plays and its solvers (rows on its monsters board).
const char* kPuzzleColumns =
    "SELECT p.id, p.title, p.author, p.dark, "
    "(SELECT count(*) FROM puzzle_plays pp WHERE pp.puzzle = p.id) AS plays, "
    "(SELECT count(*) FROM entries e JOIN boards b ON e.board = b.id "
    " WHERE b.name = 'puzzle' || p.id || 'monsters') AS solvers, "
    "p.published, p.text FROM published_puzzles p ";

// Reads columns 0 to 5 only. The caller reads the text in column 7 when it needs it.
template <class Row>
PublishedPuzzle readPuzzle(Row& s) {
  PublishedPuzzle p;
  p.id = s.text(0);
  p.title = s.text(1);
  p.author = s.text(2);
  p.dark = s.integer(3) != 0;
  p.plays = static_cast<int>(s.integer(4));
  p.solvers = static_cast<int>(s.integer(5));
  return p;
}
}  // namespace

bool PlatformDatabase::listPublishedPuzzles(PuzzleSort sort, int page, PuzzlesListed& out) {
  out = PuzzlesListed{};
  out.page = page;
  {
    Statement count(db_, failure_, "SELECT count(*) FROM published_puzzles");
    if (!count.row()) return false;
    int64_t total = count.integer(0);
    // Rounds up: 25 puzzles at 10 per page gives (25 + 9) / 10 = 3 pages. An empty table gives 0.
    out.pages = static_cast<int>((total + kPublishedPuzzlesPerPage - 1) / kPublishedPuzzlesPerPage);
  }
  // A page below 1 returns only the page count.
  if (page < 1) return true;
  // Ties fall back to newest first and then to id, so every page has a fixed order.
  const char* order = sort == PuzzleSort::Plays    ? "ORDER BY plays DESC, p.published DESC, p.id "
                      : sort == PuzzleSort::Solved ? "ORDER BY solvers DESC, p.published DESC, p.id "
                                                   : "ORDER BY p.published DESC, p.id ";
  std::string sql = std::string(kPuzzleColumns) + order + "LIMIT ? OFFSET ?";
  Statement s(db_, failure_, sql.c_str());
  s.bind(1, kPublishedPuzzlesPerPage).bind(2, static_cast<int64_t>(page - 1) * kPublishedPuzzlesPerPage);
  while (s.row()) out.puzzles.push_back(readPuzzle(s));
  return s.ok();
}

bool PlatformDatabase::fetchPublishedPuzzle(const std::string& id, uint32_t player, PuzzleFetched& out) {
  out = PuzzleFetched{};
  // A play is counted once per account, and only when the puzzle exists, because the id is
  // selected from published_puzzles.
  if (player != 0) {
    Statement play(db_, failure_,
                   "INSERT OR IGNORE INTO puzzle_plays(puzzle, account) "
                   "SELECT id, ? FROM published_puzzles WHERE id = ?");
    if (!play.bind(1, player).bind(2, id).run()) return false;
  }
  std::string sql = std::string(kPuzzleColumns) + "WHERE p.id = ?";
  Statement s(db_, failure_, sql.c_str());
  s.bind(1, id);
  out.found = s.row();
  if (out.found) {
    out.puzzle = readPuzzle(s);
    // Column 7 of kPuzzleColumns holds the puzzle text.
    out.text = s.text(7);
  }
  return s.ok();
}

bool PlatformDatabase::unpublishPuzzle(const std::string& id, bool& removed) {
  removed = false;
  // The write lock is taken before the delete, so the puzzle and its boards go together.
  if (!exec("BEGIN IMMEDIATE")) return false;
  Statement puzzle(db_, failure_, "DELETE FROM published_puzzles WHERE id = ?");
  bool ok = puzzle.bind(1, id).run();
  removed = ok && sqlite3_changes(db_) > 0;
  // Its plays and boards are deleted only when a puzzle row was actually removed. An unknown id
  // returns true with removed false.
  if (ok && removed) {
    // Its plays and its three boards go with it, the boards' entries first.
    const std::string names[] = {"puzzle" + id + "monsters", "puzzle" + id + "tiles", "puzzle" + id + "moves"};
    Statement plays(db_, failure_, "DELETE FROM puzzle_plays WHERE puzzle = ?");
    // Entries are deleted while their boards still exist, because the entries are found through
    // the boards' ids.
    Statement entries(db_, failure_,
                      "DELETE FROM entries WHERE board IN (SELECT id FROM boards WHERE name IN (?, ?, ?))");
    Statement boards(db_, failure_, "DELETE FROM boards WHERE name IN (?, ?, ?)");
    ok = plays.bind(1, id).run() && entries.bind(1, names[0]).bind(2, names[1]).bind(3, names[2]).run() &&
         boards.bind(1, names[0]).bind(2, names[1]).bind(3, names[2]).run();
  }
  // A failed COMMIT clears removed as well.
  if (!exec(ok ? "COMMIT" : "ROLLBACK") || !ok) {
    removed = false;
    return false;
  }
  return true;
}
