#pragma once
// What the leaderboard server keeps in PostgreSQL: accounts (tokens only as
// digests), the 126 boards with one entry per account, friends lists and
// achievements. Every statement binds its values.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "online/board_summary.hpp"
#include "server/connection_pool.hpp"
#include "server/read_connections.hpp"

struct Account {
  uint32_t id = 0;
  std::string name;
  // How many writes the account has made: a read for it must see them all.
  long long writes = 0;
};

struct BoardInfo {
  int id = 0;
  std::string name;
  int level = 0;  // -1 on a puzzle's board
  int kind = 0;
  int count = 0;
  std::string puzzle;  // the published puzzle's id; empty on a level's board
};

struct EntryRow {
  uint32_t account = 0;
  std::string name;
  int32_t score = 0;
  std::vector<int32_t> details;
};

// The board went away (its puzzle was removed) while the request ran.
struct BoardGone : std::runtime_error {
  BoardGone() : std::runtime_error("the board was removed") {}
};

enum class EntryScope { Global, Friends, Around };

// The request names an account the server does not have.
struct NoSuchAccount : std::runtime_error {
  explicit NoSuchAccount(uint32_t account) : std::runtime_error("there is no account " + std::to_string(account)) {}
};

class BoardStore {
 public:
  // Writes go to the pool; board reads too, or where `reads` sends them.
  explicit BoardStore(ConnectionPool& pool) : pool_(pool), ownReads_(std::make_unique<ReadConnections>(pool)), reads_(*ownReads_) {}
  BoardStore(ConnectionPool& pool, ReadConnections& reads) : pool_(pool), reads_(reads) {}

  // Ids come from the account sequence, past any id already taken (the
  // developer's, or one the administrator gave a row).
  Account registerAccount(const std::string& name, const std::string& tokenHash);
  std::optional<Account> accountOfToken(const std::string& tokenHash);
  // Whether the token was replaced or revoked (it is refused either way).
  bool tokenRevoked(const std::string& tokenHash);
  // The account's token becomes newHash, as long as it still is oldHash; the
  // old one is refused from then on. False when oldHash is no longer current.
  bool replaceToken(uint32_t account, const std::string& oldHash, const std::string& newHash);
  // The account has no token any more; false when it had none. Throws NoSuchAccount.
  bool revokeToken(uint32_t account);
  void rename(uint32_t account, const std::string& name);

  // Board reads (the list, a board, its entries) may run on a read replica;
  // the reader's own writes are always in what they return.
  // The level boards (a puzzle's are found by name).
  std::vector<BoardInfo> boards(const Reader& reader = {});
  bool readsFromReplica() const { return reads_.hasReplica(); }
  // The primary's connections (the published puzzles keep theirs there too).
  ConnectionPool& pool() { return pool_; }
  std::optional<BoardInfo> board(const std::string& name, const Reader& reader = {});

  // Rows in rank order (score ascending, earlier entries first on ties).
  // Global: ranks first..last (1-based, both included). Friends: the
  // account's and its friends' rows. Around: ranks within `range` of the
  // account's own (nothing when it has no entry).
  std::vector<EntryRow> entries(int board, EntryScope scope, uint32_t account, int first, int last, int range,
                                const Reader& reader = {});

  // Writes the account's entry when it has none, when the score is lower, or
  // always when forced; verify runs before the transaction (the re-score
  // holds no connection and no board) and throws to refuse, and then nothing
  // is written. With a name (the
  // administrator's rows for another player) the account is created or
  // renamed in that transaction; without one it must exist (NoSuchAccount).
  // BoardGone when the board was removed meanwhile. True when the board changed.
  bool upload(int board, uint32_t account, int32_t score, bool force, const std::vector<int32_t>& details,
              const std::function<void()>& verify, const std::optional<std::string>& accountName = std::nullopt);
  bool removeEntry(int board, uint32_t account);
  // Every board's summary as the account sees it (0: without own and friends' rows),
  // read from what each change of a board keeps up to date.
  std::vector<BoardSummary> summaries(uint32_t account, const Reader& reader = {});
  // One board's summary as the account sees it.
  BoardSummary summary(const BoardInfo& board, uint32_t account, const Reader& reader = {});
  // The part every player shares, when its version is not `known` any more
  // (true, with the new version and every board's shared part).
  bool sharedSummaries(long long known, long long& version, std::vector<BoardSummary>& boards,
                       const Reader& reader = {});
  // The account's own part and its tag; the part is read only when `unchanged`
  // says no to the tag (then `boards` holds it and the answer is true).
  bool playerSummaries(uint32_t account, const std::function<bool(const std::string& tag)>& unchanged,
                       std::string& tag, std::vector<BoardSummary>& boards, const Reader& reader = {});
  // One board's shared part as it is now on the primary (nullopt for no level's board).
  std::optional<BoardSummary> boardSharedSummary(int board);

  std::vector<Account> friends(uint32_t account);
  void setFriends(uint32_t account, const std::vector<uint32_t>& friends);

  std::set<std::string> achievements(uint32_t account);
  void storeAchievements(uint32_t account, const std::vector<std::string>& names);
  // Throws NoSuchAccount.
  void resetAchievements(uint32_t account);

  // Accepted uploads of an account recorded in the history (for checks).
  long long uploadCount(uint32_t account);

 private:
  ConnectionPool& pool_;
  std::unique_ptr<ReadConnections> ownReads_;
  ReadConnections& reads_;
};

// int[] as PostgreSQL writes it, and back.
std::string arrayLiteral(const std::vector<int32_t>& words);
std::vector<int32_t> parseArrayLiteral(const std::string& text);
