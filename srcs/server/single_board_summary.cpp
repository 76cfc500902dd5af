/*
 * Builds the summary of one board as one account sees it. Global figures come from its
 * `board_summaries` row. The developer's entry, the account's own entry and its friends' entries
 * come from one query over `entries` joined to `accounts`. `boardSummaryJson` renders a board
 * through the same `summariesJson` used for many boards and keeps only the first one.
 */
#include "server/single_board_summary.hpp"

#include <nlohmann/json.hpp>
#include <set>

#include "online/leaderboard_names.hpp"
#include "server/board_store.hpp"
#include "server/summary_json.hpp"

BoardSummary readBoardSummary(pqxx::work& w, int board, const std::string& name, uint32_t account) {
  BoardSummary b;
  b.id = static_cast<uint64_t>(board);
  b.name = name;
  pqxx::result s =
      w.exec_params("SELECT rows, min_score, max_score, buckets, top FROM board_summaries WHERE board = $1", board);
  // With no summary row, the global figures keep their defaults.
  if (!s.empty()) {
    b.global.count = s[0][0].as<int>();
    // Min and max are read only when the board has rows.
    if (b.global.count > 0) {
      b.global.minScore = s[0][1].as<int32_t>();
      b.global.maxScore = s[0][2].as<int32_t>();
    }
    std::vector<int32_t> buckets = parseArrayLiteral(s[0][3].as<std::string>());
    // Copies only as many buckets as both the stored array and `global.buckets` hold. Extra ones
    // on either side are ignored.
    for (size_t i = 0; i < buckets.size() && i < b.global.buckets.size(); ++i) b.global.buckets[i] = buckets[i];
    b.global.top = summaryRowsFrom(s[0][4].as<std::string>());
  }
  // The developer's row, the account's own and its friends', through the board's key.
  std::set<uint32_t> circleAccounts;
  // An account of 0 has no circle, so only the developer's entry is fetched.
  if (account) {
    circleAccounts.insert(account);
    for (const auto& row :
         w.exec_params("SELECT friend FROM friends WHERE account = $1", static_cast<long long>(account)))
      circleAccounts.insert(static_cast<uint32_t>(row[0].as<long long>()));
  }
  // A PostgreSQL array literal. For developer id D, account 7 and friend 9, it reads "{D,7,9}". A
  // repeated id matches the same rows once.
  std::string wanted = "{" + std::to_string(kDeveloperAccountId);
  for (uint32_t a : circleAccounts) wanted += "," + std::to_string(a);
  wanted += "}";
  std::vector<SummaryRow> circle;
  for (const auto& row :
       w.exec_params("SELECT e.account, a.name, e.score, e.details FROM entries e JOIN accounts a ON a.id = e.account "
                     "WHERE e.board = $1 AND e.account = ANY($2::bigint[])",
                     board, wanted)) {
    SummaryRow r{static_cast<uint32_t>(row[0].as<long long>()), row[1].as<std::string>(), row[2].as<int32_t>(), {}};
    if (r.account == kDeveloperAccountId) b.global.developer = r;
    // The developer's row goes into the friends' list only when the developer is the account
    // itself or one of its friends.
    if (circleAccounts.count(r.account)) circle.push_back(r);
    if (account && r.account == account) {
      // Score details are parsed only for the account's own row.
      r.details = parseArrayLiteral(row[3].as<std::string>());
      b.own = std::move(r);
    }
  }
  b.friends = summarizeRows(circle, account, kDeveloperAccountId);
  return b;
}

std::string boardSummaryJson(uint32_t account, const BoardSummary& board) {
  nlohmann::json all = nlohmann::json::parse(summariesJson(account, {board}));
  return all["boards"][0].dump();
}
