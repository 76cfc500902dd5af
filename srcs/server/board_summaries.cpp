#include "server/board_summaries.hpp"

#include <algorithm>
#include <map>
#include <set>

#include "online/leaderboard_names.hpp"
#include "server/board_store.hpp"
#include "server/summary_json.hpp"

namespace {
struct Stored {
  int count = 0;
  int32_t minScore = 0, maxScore = 0;
  BucketCounts buckets{};
  std::vector<SummaryRow> top;
  bool topFull = false;  // kSummaryTopRows rows: a later row with a higher score cannot join them
};

BucketCounts bucketsFrom(const std::string& text) {
  BucketCounts buckets{};
  std::vector<int32_t> words = parseArrayLiteral(text);
  for (size_t i = 0; i < words.size() && i < buckets.size(); ++i) buckets[i] = words[i];
  return buckets;
}

std::string bucketsText(const BucketCounts& buckets) {
  return arrayLiteral(std::vector<int32_t>(buckets.begin(), buckets.end()));
}

Stored load(pqxx::work& w, int board) {
  Stored s;
  pqxx::result r =
      w.exec_params("SELECT rows, min_score, max_score, buckets, top, top_last FROM board_summaries WHERE board = $1",
                    board);
  if (r.empty()) return s;
  s.count = r[0][0].as<int>();
  if (!r[0][1].is_null()) s.minScore = r[0][1].as<int32_t>();
  if (!r[0][2].is_null()) s.maxScore = r[0][2].as<int32_t>();
  s.buckets = bucketsFrom(r[0][3].as<std::string>());
  s.top = summaryRowsFrom(r[0][4].as<std::string>());
  s.topFull = !r[0][5].is_null();
  return s;
}

void save(pqxx::work& w, int board, const Stored& s) {
  std::string top = summaryRowsJson(s.top).dump();
  bool full = s.top.size() >= static_cast<size_t>(kSummaryTopRows);
  int32_t last = full ? s.top.back().score : 0;
  // Empty boards keep no range.
  w.exec_params(
      "INSERT INTO board_summaries(board, rows, min_score, max_score, buckets, top, top_last) "
      "VALUES($1, $2, CASE WHEN $2 > 0 THEN $3::int END, CASE WHEN $2 > 0 THEN $4::int END, $5::int[], $6, "
      "CASE WHEN $7 THEN $8::int END) "
      "ON CONFLICT(board) DO UPDATE SET rows = excluded.rows, min_score = excluded.min_score, "
      "max_score = excluded.max_score, buckets = excluded.buckets, top = excluded.top, top_last = excluded.top_last",
      board, s.count, s.minScore, s.maxScore, bucketsText(s.buckets), top, full, last);
}

// The range and buckets from the rows per score (as many rows as the board has distinct scores).
void countAgain(pqxx::work& w, int board, Stored& s) {
  s.buckets = BucketCounts{};
  s.count = 0;
  std::vector<std::pair<int32_t, int>> scores;
  for (const auto& row : w.exec_params("SELECT score, rows FROM board_score_counts WHERE board = $1", board)) {
    scores.emplace_back(row[0].as<int32_t>(), row[1].as<int>());
    s.count += scores.back().second;
  }
  if (scores.empty()) return;
  auto [low, high] = std::minmax_element(scores.begin(), scores.end());
  s.minScore = low->first;
  s.maxScore = high->first;
  for (const auto& [score, rows] : scores) s.buckets[static_cast<size_t>(histogramBucket(score, s.minScore, s.maxScore))] += rows;
}

// The first rows from the entries: every row up to the score of the
// kSummaryTopRows-th (ties decided by the names the panels show).
void topAgain(pqxx::work& w, int board, Stored& s) {
  pqxx::result cut = w.exec_params("SELECT score FROM entries WHERE board = $1 ORDER BY score, seq OFFSET $2 LIMIT 1",
                                   board, kSummaryTopRows - 1);
  const char* rowsQuery =
      "SELECT e.account, a.name, e.score FROM entries e JOIN accounts a ON a.id = e.account WHERE e.board = $1 ";
  pqxx::result r = cut.empty() ? w.exec_params(rowsQuery, board)
                               : w.exec_params(std::string(rowsQuery) + "AND e.score <= $2", board, cut[0][0].as<int32_t>());
  std::vector<SummaryRow> rows;
  rows.reserve(r.size());
  for (const auto& row : r)
    rows.push_back(SummaryRow{static_cast<uint32_t>(row[0].as<long long>()), row[1].as<std::string>(),
                              row[2].as<int32_t>(), {}});
  s.top = firstRows(std::move(rows), 0, kDeveloperAccountId);
}

bool amongTop(const Stored& s, uint32_t account) {
  return std::any_of(s.top.begin(), s.top.end(), [&](const SummaryRow& r) { return r.account == account; });
}
}  // namespace

void lockBoardSummary(pqxx::work& w, int board) {
  w.exec_params("SELECT 1 FROM board_summaries WHERE board = $1 FOR UPDATE", board);
}

void noteEntryChange(pqxx::work& w, int board, uint32_t account, std::optional<int32_t> before,
                     std::optional<int32_t> after) {
  if (before == after) return;
  Stored s = load(w, board);
  if (before) {
    w.exec_params("UPDATE board_score_counts SET rows = rows - 1 WHERE board = $1 AND score = $2", board, *before);
    w.exec_params("DELETE FROM board_score_counts WHERE board = $1 AND score = $2 AND rows <= 0", board, *before);
  }
  if (after)
    w.exec_params("INSERT INTO board_score_counts(board, score, rows) VALUES($1, $2, 1) "
                  "ON CONFLICT(board, score) DO UPDATE SET rows = board_score_counts.rows + 1",
                  board, *after);
  const int count = s.count - (before ? 1 : 0) + (after ? 1 : 0);
  pqxx::result range = w.exec_params("SELECT min(score), max(score) FROM board_score_counts WHERE board = $1", board);
  bool sameRange = s.count > 0 && count > 0 && !range[0][0].is_null() && range[0][0].as<int32_t>() == s.minScore &&
                   range[0][1].as<int32_t>() == s.maxScore;
  if (sameRange) {
    // The buckets' bounds stay: the row moves from one bucket to another.
    if (before) --s.buckets[static_cast<size_t>(histogramBucket(*before, s.minScore, s.maxScore))];
    if (after) ++s.buckets[static_cast<size_t>(histogramBucket(*after, s.minScore, s.maxScore))];
    s.count = count;
  } else {
    countAgain(w, board, s);
  }
  // Only a row that stands, or comes to stand, among the first ones changes them.
  if (!s.topFull || amongTop(s, account) || (after && *after <= s.top.back().score)) topAgain(w, board, s);
  save(w, board, s);
}

void noteRename(pqxx::work& w, uint32_t account) {
  // Every summary the account has a row on is held (in board order, as every
  // transaction takes them), then those whose first rows it may join are made again.
  pqxx::result r = w.exec_params(
      "SELECT s.board, e.score, s.top_last FROM board_summaries s JOIN entries e ON e.board = s.board "
      "WHERE e.account = $1 ORDER BY s.board FOR UPDATE OF s",
      static_cast<long long>(account));
  for (const auto& row : r) {
    if (!row[2].is_null() && row[1].as<int32_t>() > row[2].as<int32_t>()) continue;
    int board = row[0].as<int>();
    Stored s = load(w, board);
    topAgain(w, board, s);
    save(w, board, s);
  }
}

void rebuildBoardSummary(pqxx::work& w, int board) {
  w.exec_params("DELETE FROM board_score_counts WHERE board = $1", board);
  w.exec_params("INSERT INTO board_score_counts(board, score, rows) "
                "SELECT board, score, count(*) FROM entries WHERE board = $1 GROUP BY board, score",
                board);
  Stored s;
  countAgain(w, board, s);
  topAgain(w, board, s);
  save(w, board, s);
}

namespace {
// Only the levels' boards are summarised; a puzzle's boards are read one by one.
const char* kLevelBoardsOnly = "b.name LIKE 'level%'";

SummaryRow rowFrom(const pqxx::row& row, int first) {
  return SummaryRow{static_cast<uint32_t>(row[first].as<long long>()), row[first + 1].as<std::string>(),
                    row[first + 2].as<int32_t>(), {}};
}
}  // namespace

long long sharedSummariesVersion(pqxx::work& w) {
  // Each board's count of changes only grows, under the board's lock: their
  // sum moves with every change that commits, whichever order they commit in.
  // The developer's writes cover a new name on a board where it is not among the first rows.
  pqxx::result r = w.exec_params(
      std::string("SELECT coalesce(sum(s.changes), 0) + coalesce((SELECT writes FROM accounts WHERE id = $1), 0) "
                  "FROM board_summaries s JOIN boards b ON b.id = s.board WHERE ") +
          kLevelBoardsOnly,
      static_cast<long long>(kDeveloperAccountId));
  return r[0][0].as<long long>();
}

namespace {
// A board's shared part from the columns id, name, rows, min_score,
// max_score, buckets, top and changes, in that order.
BoardSummary sharedPartOf(const pqxx::row& row) {
  BoardSummary b;
  b.id = row[0].as<uint64_t>();
  b.name = row[1].as<std::string>();
  b.global.count = row[2].as<int>();
  if (b.global.count > 0) {
    b.global.minScore = row[3].as<int32_t>();
    b.global.maxScore = row[4].as<int32_t>();
  }
  b.global.buckets = bucketsFrom(row[5].as<std::string>());
  b.global.top = summaryRowsFrom(row[6].as<std::string>());
  b.version = row[7].as<long long>();
  return b;
}
}  // namespace

std::vector<BoardSummary> readSharedSummaries(pqxx::work& w) {
  std::vector<BoardSummary> boards;
  std::map<int, size_t> at;
  for (const auto& row : w.exec(std::string("SELECT b.id, b.name, s.rows, s.min_score, s.max_score, s.buckets, s.top, "
                                            "s.changes FROM boards b JOIN board_summaries s ON s.board = b.id WHERE ") +
                                kLevelBoardsOnly + " ORDER BY b.name")) {
    BoardSummary b = sharedPartOf(row);
    at[static_cast<int>(b.id)] = boards.size();
    boards.push_back(std::move(b));
  }
  for (const auto& row : w.exec_params("SELECT e.board, e.account, a.name, e.score FROM entries e "
                                       "JOIN accounts a ON a.id = e.account WHERE e.account = $1",
                                       static_cast<long long>(kDeveloperAccountId))) {
    auto it = at.find(row[0].as<int>());
    if (it != at.end()) boards[it->second].global.developer = rowFrom(row, 1);
  }
  return boards;
}

std::optional<BoardSummary> readBoardSharedSummary(pqxx::work& w, int board) {
  pqxx::result r = w.exec_params(
      std::string("SELECT b.id, b.name, s.rows, s.min_score, s.max_score, s.buckets, s.top, s.changes, "
                  "d.account, a.name, d.score FROM boards b JOIN board_summaries s ON s.board = b.id "
                  "LEFT JOIN entries d ON d.board = b.id AND d.account = $2 LEFT JOIN accounts a ON a.id = d.account "
                  "WHERE b.id = $1 AND ") +
          kLevelBoardsOnly,
      board, static_cast<long long>(kDeveloperAccountId));
  if (r.empty()) return std::nullopt;
  const pqxx::row row = r[0];
  BoardSummary b = sharedPartOf(row);
  if (!row[8].is_null()) b.global.developer = rowFrom(row, 8);
  return b;
}

std::string playerSummariesTag(pqxx::transaction_base& w, uint32_t account) {
  // The player's part changes only with a write of theirs or of a friend
  // (an upload that changed a board, a new name, a removal, a friends list),
  // and each counts in accounts.writes: the tag is those counts, read through
  // the primary keys, never through the entries.
  pqxx::result r = w.exec_params(
      // Each account by its key: a join would let the planner read the whole accounts table.
      "SELECT id, writes FROM accounts WHERE id = $1 "
      "UNION ALL SELECT f.friend, coalesce((SELECT a.writes FROM accounts a WHERE a.id = f.friend), -1) "
      "FROM friends f WHERE f.account = $1 ORDER BY 1",
      static_cast<long long>(account));
  std::string counts = std::to_string(account);
  for (const auto& row : r) counts += " " + row[0].as<std::string>() + ":" + row[1].as<std::string>();
  return counts;
}

std::vector<BoardSummary> readPlayerSummaries(pqxx::transaction_base& w, uint32_t account) {
  std::vector<BoardSummary> boards;
  if (!account) return boards;
  // The account's own rows and its friends', through the index by account.
  std::set<uint32_t> circleAccounts{account};
  for (const auto& row : w.exec_params("SELECT friend FROM friends WHERE account = $1", static_cast<long long>(account)))
    circleAccounts.insert(static_cast<uint32_t>(row[0].as<long long>()));
  std::string wanted = "{";
  for (uint32_t a : circleAccounts) wanted += (wanted.size() > 1 ? "," : "") + std::to_string(a);
  wanted += "}";
  std::map<int, BoardSummary> byBoard;
  std::map<int, std::vector<SummaryRow>> circle;  // the rows a friends' request would give
  for (const auto& row : w.exec_params(
           std::string("SELECT e.board, e.account, (SELECT a.name FROM accounts a WHERE a.id = e.account), e.score, "
                       "CASE WHEN e.account = $2 THEN e.details END "
                       "FROM entries e JOIN boards b ON b.id = e.board WHERE e.account = ANY($1::bigint[]) AND ") +
               kLevelBoardsOnly,
           wanted, static_cast<long long>(account))) {
    int board = row[0].as<int>();
    SummaryRow r = rowFrom(row, 1);
    circle[board].push_back(r);
    if (r.account == account) {
      r.details = parseArrayLiteral(row[4].as<std::string>());
      byBoard[board].own = std::move(r);
    }
  }
  for (auto& [board, rows] : circle) {
    BoardSummary& b = byBoard[board];
    b.id = static_cast<uint64_t>(board);
    b.friends = summarizeRows(rows, account, kDeveloperAccountId);
    boards.push_back(std::move(b));
  }
  return boards;
}

std::vector<BoardSummary> joinSummaries(std::vector<BoardSummary> shared, const std::vector<BoardSummary>& player) {
  std::map<uint64_t, const BoardSummary*> mine;
  for (const BoardSummary& b : player) mine[b.id] = &b;
  for (BoardSummary& b : shared) {
    auto it = mine.find(b.id);
    if (it == mine.end()) continue;
    b.friends = it->second->friends;
    b.own = it->second->own;
  }
  return shared;
}

std::vector<BoardSummary> readSummaries(pqxx::work& w, uint32_t account) {
  return joinSummaries(readSharedSummaries(w), readPlayerSummaries(w, account));
}
