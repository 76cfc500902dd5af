/*
 * Keeps leaderboard data in a PostgreSQL database through libpqxx: accounts and their tokens,
 * boards, entries, friends, achievements and the summaries built on them. Writes run as pool_
 * transactions; reads that carry a Reader go through reads_, and each list-reading lambda clears
 * its output first so a second run of it would not add rows twice. Every change to entries locks
 * the board's summary first, then records the change with noteEntryChange, adjusts the puzzle's
 * solver count and counts a write for the account, all in one transaction. upload() checks the
 * account and runs the caller's verification before it opens that transaction.
 */
#include "server/board_store.hpp"

#include <cstdlib>
#include <stdexcept>

#include "server/board_summaries.hpp"
#include "server/single_board_summary.hpp"
#include "server/token_hash.hpp"


namespace {
// Bound in place of account 0, so a caller without an account is compared against -1 rather than
// 0.
constexpr long long kNoAccount = -1;

EntryRow rowOf(const pqxx::row& r) {
  EntryRow e;
  // Account ids are read as long long and narrowed to the uint32_t the program uses.
  e.account = static_cast<uint32_t>(r[0].as<long long>());
  e.name = r[1].as<std::string>();
  e.score = r[2].as<int32_t>();
  // details is kept as an int array column; its text form, such as {1,2,3}, is parsed back into
  // numbers.
  e.details = parseArrayLiteral(r[3].as<std::string>());
  return e;
}

BoardInfo boardOf(const pqxx::row& r) {
  BoardInfo b;
  b.id = r[0].as<int>();
  b.name = r[1].as<std::string>();
  b.level = r[2].as<int>();
  b.kind = r[3].as<int>();
  b.count = r[4].as<int>();
  b.puzzle = r[5].as<std::string>();
  return b;
}

// Ends in a space with no WHERE, for callers to append their own clause. A board without a summary
// row counts 0 entries, and a board not tied to a puzzle gets an empty puzzle string.
const char* kBoardColumns =
    "SELECT b.id, b.name, b.level, b.kind, coalesce(s.rows, 0), coalesce(b.puzzle, '') FROM boards b "
    "LEFT JOIN board_summaries s ON s.board = b.id ";
// Counts a write of the account, for the reads that must see it (see ReadConnections).
void countWrite(pqxx::work& w, long long account) {
  w.exec_params("UPDATE accounts SET writes = writes + 1 WHERE id = $1", account);
}

// A new row on a puzzle's monsters board is one more player who solved it; a removed one, one fewer.
void countSolvers(pqxx::work& w, int board, int change) {
  // Only boards of kind 0 count; for any other board the subquery yields NULL and no puzzle row
  // matches.
  w.exec_params("UPDATE puzzles SET solvers = solvers + $2 WHERE id = "
                "(SELECT puzzle FROM boards WHERE id = $1 AND kind = 0)",
                board, change);
}

const char* kEntryColumns = "SELECT e.account, a.name, e.score, e.details FROM entries e JOIN accounts a ON a.id = e.account ";
}  // namespace

std::string arrayLiteral(const std::vector<int32_t>& words) {
  std::string out = "{";
  // Example: {3, -1, 7} becomes "{3,-1,7}", and an empty vector becomes "{}".
  for (size_t i = 0; i < words.size(); ++i) out += (i ? "," : "") + std::to_string(words[i]);
  return out + "}";
}

// Reads each run of a minus sign and digits as a number and skips every other character:
// "{3,-1,7}" gives 3, -1, 7.
std::vector<int32_t> parseArrayLiteral(const std::string& text) {
  std::vector<int32_t> words;
  const char* p = text.c_str();
  while (*p) {
    if (*p == '-' || (*p >= '0' && *p <= '9')) {
      char* end = nullptr;
      words.push_back(static_cast<int32_t>(std::strtol(p, &end, 10)));
      p = end;
    } else {
      ++p;
    }
  }
  return words;
}

Account BoardStore::registerAccount(const std::string& name, const std::string& tokenHash) {
  Account account;
  pool_.transact([&](pqxx::work& w) {
    // An id the sequence gives may already be taken: the developer's, or one
    // the administrator wrote rows for. Taking the next one never fails the
    // registration; a refused insert leaves the transaction usable.
    for (int attempt = 0; attempt < 100000; ++attempt) {
      // ON CONFLICT DO NOTHING makes a taken id return no row instead of raising, and each attempt
      // draws a new value from the sequence.
      pqxx::result r = w.exec_params(
          "INSERT INTO accounts(id, name, token_hash) VALUES(nextval('account_ids'), $1, $2) "
          "ON CONFLICT(id) DO NOTHING RETURNING id",
          name, tokenHash);
      if (!r.empty()) {
        account = Account{static_cast<uint32_t>(r[0][0].as<long long>()), name};
        return;
      }
    }
    // Thrown from inside the transaction lambda after 100000 taken ids in a row.
    throw std::runtime_error("no free account id");
  });
  return account;
}

std::optional<Account> BoardStore::accountOfToken(const std::string& tokenHash) {
  std::optional<Account> account;
  // Every request with a token asks: one statement, one round trip. Tried
  // again once on a fresh connection, as a transaction would be.
  auto lookUp = [&](pqxx::nontransaction& w) {
    // writes is read as well: the count that countWrite, rename and upload raise.
    pqxx::result r = w.exec_params("SELECT id, name, writes FROM accounts WHERE token_hash = $1", tokenHash);
    if (!r.empty())
      account = Account{static_cast<uint32_t>(r[0][0].as<long long>()), r[0][1].as<std::string>(),
                        r[0][2].as<long long>()};
  };
  try {
    // DatabaseUnavailable gets exactly one more attempt; a second failure reaches the caller.
    pool_.autocommit(lookUp);
  } catch (const DatabaseUnavailable&) {
    pool_.autocommit(lookUp);
  }
  return account;
}

bool BoardStore::tokenRevoked(const std::string& tokenHash) {
  bool revoked = false;
  pool_.transact([&](pqxx::work& w) {
    revoked = !w.exec_params("SELECT 1 FROM revoked_tokens WHERE token_hash = $1", tokenHash).empty();
  });
  return revoked;
}

bool BoardStore::replaceToken(uint32_t account, const std::string& oldHash, const std::string& newHash) {
  bool replaced = false;
  pool_.transact([&](pqxx::work& w) {
    // Two replacements with the same token: the first wins, the second finds it gone.
    replaced = w.exec_params("UPDATE accounts SET token_hash = $3 WHERE id = $1 AND token_hash = $2",
                             static_cast<long long>(account), oldHash, newHash)
                   .affected_rows() == 1;
    // The old hash enters revoked_tokens only when this call made the swap; ON CONFLICT keeps a
    // hash revoked earlier from failing the insert.
    if (replaced)
      w.exec_params("INSERT INTO revoked_tokens(token_hash, account) VALUES($1, $2) ON CONFLICT DO NOTHING", oldHash,
                    static_cast<long long>(account));
  });
  return replaced;
}

bool BoardStore::revokeToken(uint32_t account) {
  bool revoked = false;
  pool_.transact([&](pqxx::work& w) {
    // FOR UPDATE locks the account row until this transaction ends, so a concurrent token change
    // on it waits.
    pqxx::result r =
        w.exec_params("SELECT token_hash FROM accounts WHERE id = $1 FOR UPDATE", static_cast<long long>(account));
    // An unknown id raises NoSuchAccount; a known account that already has no token gives false.
    if (r.empty()) throw NoSuchAccount(account);
    revoked = !r[0][0].is_null();
    if (!revoked) return;
    w.exec_params("UPDATE accounts SET token_hash = NULL WHERE id = $1", static_cast<long long>(account));
    w.exec_params("INSERT INTO revoked_tokens(token_hash, account) VALUES($1, $2) ON CONFLICT DO NOTHING",
                  r[0][0].as<std::string>(), static_cast<long long>(account));
  });
  return revoked;
}

void BoardStore::rename(uint32_t account, const std::string& name) {
  pool_.transact([&](pqxx::work& w) {
    // IS DISTINCT FROM means a rename to the current name changes nothing, counts no write and
    // skips noteRename.
    if (w.exec_params("UPDATE accounts SET name = $2, writes = writes + 1 WHERE id = $1 AND name IS DISTINCT FROM $2",
                      static_cast<long long>(account), name)
            .affected_rows() > 0)
      noteRename(w, account);
  });
}

std::vector<BoardInfo> BoardStore::boards(const Reader& reader) {
  std::vector<BoardInfo> out;
  reads_.read(reader, [&](pqxx::work& w) {
    out.clear();
    // Boards tied to a puzzle are left out of this list.
    for (const auto& r : w.exec(std::string(kBoardColumns) + "WHERE b.puzzle IS NULL ORDER BY b.name")) out.push_back(boardOf(r));
  });
  return out;
}

std::optional<BoardInfo> BoardStore::board(const std::string& name, const Reader& reader) {
  std::optional<BoardInfo> out;
  reads_.read(reader, [&](pqxx::work& w) {
    // Any board by name, puzzle boards included.
    pqxx::result r = w.exec_params(std::string(kBoardColumns) + "WHERE b.name = $1", name);
    if (!r.empty()) out = boardOf(r[0]);
  });
  return out;
}

std::vector<EntryRow> BoardStore::entries(int board, EntryScope scope, uint32_t account, int first, int last,
                                          int range, const Reader& reader) {
  std::vector<EntryRow> out;
  reads_.read(reader, [&](pqxx::work& w) {
    out.clear();
    pqxx::result r;
    long long self = account ? static_cast<long long>(account) : kNoAccount;
    if (scope == EntryScope::Global) {
      // Ranks are 1-based: first 1 and last 10 give OFFSET 0 LIMIT 10. Equal scores go by seq,
      // which each stored upload renews.
      r = w.exec_params(std::string(kEntryColumns) + "WHERE e.board = $1 ORDER BY e.score, e.seq OFFSET $2 LIMIT $3",
                        board, first - 1, last - first + 1);
    } else if (scope == EntryScope::Friends) {
      // The caller's own entry plus those of the accounts on its friend list, all of them with no
      // paging.
      r = w.exec_params(std::string(kEntryColumns) +
                            "WHERE e.board = $1 AND (e.account = $2 OR e.account IN "
                            "(SELECT friend FROM friends WHERE account = $2)) ORDER BY e.score, e.seq",
                        board, self);
    } else {
      // Ranks the whole board and keeps the rows within range of the caller's rank: own rank 50
      // with range 5 gives ranks 45 to 55. Without an own entry, own is empty and the cross join
      // returns nothing.
      r = w.exec_params(
          "WITH ranked AS (SELECT e.account, a.name, e.score, e.details, "
          "row_number() OVER (ORDER BY e.score, e.seq) AS rank "
          "FROM entries e JOIN accounts a ON a.id = e.account WHERE e.board = $1), "
          "own AS (SELECT rank FROM ranked WHERE account = $2) "
          "SELECT account, name, score, details FROM ranked, own "
          "WHERE ranked.rank BETWEEN own.rank - $3 AND own.rank + $3 ORDER BY ranked.rank",
          board, self, range);
    }
    for (const auto& row : r) out.push_back(rowOf(row));
  });
  return out;
}

bool BoardStore::upload(int board, uint32_t account, int32_t score, bool force, const std::vector<int32_t>& details,
                        const std::function<void()>& verify, const std::optional<std::string>& accountName) {
  bool stored = false;
  const long long id = static_cast<long long>(account);
  // A missing account is said before the re-score spends its time.
  if (!accountName) {
    bool exists = false;
    pool_.autocommit([&](pqxx::nontransaction& w) {
      exists = !w.exec_params("SELECT 1 FROM accounts WHERE id = $1", id).empty();
    });
    if (!exists) throw NoSuchAccount(account);
  }
  // The re-score holds neither a connection nor the board: nothing is
  // written before the verdict, so a refusal leaves no trace.
  verify();
  pool_.transact([&](pqxx::work& w) {
    stored = false;
    // The upsert returns a row when the account is new or its name changed, so noteRename runs for
    // a first insertion too.
    if (accountName &&
        !w.exec_params("INSERT INTO accounts(id, name) VALUES($1, $2) ON CONFLICT(id) DO UPDATE SET name = excluded.name, "
                       "writes = accounts.writes + 1 "
                       "WHERE accounts.name IS DISTINCT FROM excluded.name RETURNING id",
                       id, *accountName)
             .empty())
      noteRename(w, account);
    // The board's changes take turns from here: its summary follows each of them.
    lockBoardSummary(w, board);
    // A puzzle's board may have been removed since the request found it.
    if (w.exec_params("SELECT 1 FROM boards WHERE id = $1", board).empty()) throw BoardGone();
    // The previous score is read before the upsert, for noteEntryChange and to tell a new solver
    // from an improvement.
    pqxx::result old = w.exec_params("SELECT score FROM entries WHERE board = $1 AND account = $2", board, id);
    std::optional<int32_t> before;
    if (!old.empty()) before = old[0][0].as<int32_t>();
    pqxx::result r = w.exec_params(
        "INSERT INTO entries(board, account, score, details, seq) VALUES($1, $2, $3, $4::int[], nextval('entry_seq')) "
        "ON CONFLICT(board, account) DO UPDATE SET score = excluded.score, details = excluded.details, "
        "seq = excluded.seq WHERE $5 OR excluded.score < entries.score RETURNING seq",
        board, id, score, arrayLiteral(details), force);
    // No row back means the old entry was kept: nothing is logged and stored stays false.
    if (r.empty()) return;
    noteEntryChange(w, board, account, before, score);
    // Only a first entry adds a solver, not an improvement.
    if (!before) countSolvers(w, board, 1);
    w.exec_params("INSERT INTO uploads(board, account, score, forced) VALUES($1, $2, $3, $4)", board, id, score, force);
    countWrite(w, id);
    stored = true;
  });
  return stored;
}

bool BoardStore::removeEntry(int board, uint32_t account) {
  bool removed = false;
  pool_.transact([&](pqxx::work& w) {
    lockBoardSummary(w, board);
    pqxx::result r = w.exec_params("DELETE FROM entries WHERE board = $1 AND account = $2 RETURNING score", board,
                                   static_cast<long long>(account));
    removed = !r.empty();
    if (removed) {
      // The removed score goes in as the old value, with nothing as the new one.
      noteEntryChange(w, board, account, r[0][0].as<int32_t>(), std::nullopt);
      // Always -1 here, since a row was removed; boards of other kinds change no puzzle.
      countSolvers(w, board, -1);
      countWrite(w, static_cast<long long>(account));
    }
  });
  return removed;
}

std::vector<Account> BoardStore::friends(uint32_t account) {
  std::vector<Account> out;
  pool_.transact([&](pqxx::work& w) {
    pqxx::result r = w.exec_params(
        "SELECT f.friend, coalesce(a.name, '') FROM friends f LEFT JOIN accounts a ON a.id = f.friend "
        "WHERE f.account = $1 ORDER BY f.friend",
        static_cast<long long>(account));
    // A friend without an account row comes back with an empty name; rows are in order of friend
    // id.
    for (const auto& row : r) out.push_back(Account{static_cast<uint32_t>(row[0].as<long long>()), row[1].as<std::string>()});
  });
  return out;
}

void BoardStore::setFriends(uint32_t account, const std::vector<uint32_t>& friends) {
  pool_.transact([&](pqxx::work& w) {
    // Replaces the whole list: an empty vector clears it and still counts a write, and repeated
    // ids in friends are ignored by ON CONFLICT.
    w.exec_params("DELETE FROM friends WHERE account = $1", static_cast<long long>(account));
    for (uint32_t f : friends)
      w.exec_params("INSERT INTO friends(account, friend) VALUES($1, $2) ON CONFLICT DO NOTHING",
                    static_cast<long long>(account), static_cast<long long>(f));
    countWrite(w, static_cast<long long>(account));
  });
}

std::set<std::string> BoardStore::achievements(uint32_t account) {
  std::set<std::string> out;
  pool_.transact([&](pqxx::work& w) {
    for (const auto& row : w.exec_params("SELECT name FROM achievements WHERE account = $1", static_cast<long long>(account)))
      out.insert(row[0].as<std::string>());
  });
  return out;
}

void BoardStore::storeAchievements(uint32_t account, const std::vector<std::string>& names) {
  pool_.transact([&](pqxx::work& w) {
    // Adds only: names already stored stay, and duplicates are ignored.
    for (const std::string& name : names)
      w.exec_params("INSERT INTO achievements(account, name) VALUES($1, $2) ON CONFLICT DO NOTHING",
                    static_cast<long long>(account), name);
  });
}

void BoardStore::resetAchievements(uint32_t account) {
  pool_.transact([&](pqxx::work& w) {
    // An unknown account raises NoSuchAccount rather than deleting nothing in silence.
    if (w.exec_params("SELECT 1 FROM accounts WHERE id = $1", static_cast<long long>(account)).empty())
      throw NoSuchAccount(account);
    w.exec_params("DELETE FROM achievements WHERE account = $1", static_cast<long long>(account));
  });
}

std::vector<BoardSummary> BoardStore::summaries(uint32_t account, const Reader& reader) {
  std::vector<BoardSummary> out;
  reads_.read(reader, [&](pqxx::work& w) { out = readSummaries(w, account); });
  return out;
}

BoardSummary BoardStore::summary(const BoardInfo& board, uint32_t account, const Reader& reader) {
  BoardSummary out;
  reads_.read(reader, [&](pqxx::work& w) { out = readBoardSummary(w, board.id, board.name, account); });
  return out;
}

bool BoardStore::sharedSummaries(long long known, long long& version, std::vector<BoardSummary>& boards,
                                 const Reader& reader) {
  bool changed = false;
  reads_.read(reader, [&](pqxx::work& w) {
    // The version first: what follows is at least as new as it says.
    version = sharedSummariesVersion(w);
    // Any difference from known counts, not only a newer version; when they match, boards comes
    // back empty.
    changed = version != known;
    boards = changed ? readSharedSummaries(w) : std::vector<BoardSummary>{};
  });
  return changed;
}

bool BoardStore::playerSummaries(uint32_t account, const std::function<bool(const std::string& tag)>& unchanged,
                                 std::string& tag, std::vector<BoardSummary>& boards, const Reader& reader) {
  bool read = false;
  // Statements each on its own: the tag is read first, so the part is never older than it.
  reads_.readStatements(reader, [&](pqxx::nontransaction& w) {
    // The tag is "m" plus the first 24 hex digits of the SHA-256 of playerSummariesTag's result,
    // in quotes; the caller's unchanged decides whether the summaries are read at all.
    tag = "\"m" + sha256Hex(playerSummariesTag(w, account)).substr(0, 24) + "\"";
    read = !unchanged(tag);
    boards = read ? readPlayerSummaries(w, account) : std::vector<BoardSummary>{};
  });
  return read;
}

std::optional<BoardSummary> BoardStore::boardSharedSummary(int board) {
  std::optional<BoardSummary> out;
  // A pool_ transaction with no Reader, unlike the other summary reads.
  pool_.transact([&](pqxx::work& w) { out = readBoardSharedSummary(w, board); });
  return out;
}

long long BoardStore::uploadCount(uint32_t account) {
  long long count = 0;
  pool_.transact([&](pqxx::work& w) {
    // count(*) always returns one row, 0 for an account with no uploads.
    count = w.exec_params("SELECT count(*) FROM uploads WHERE account = $1", static_cast<long long>(account))[0][0]
                .as<long long>();
  });
  return count;
}
