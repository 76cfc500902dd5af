/*
 * Turns leaderboard summary rows into what the panels show. summarizeRows computes the row count,
 * score range, histogram buckets and developer row, plus the first rows in panel order found by
 * firstRows. snapshotFromSummary fills a LeaderboardSnapshot from such a part and the viewer's own
 * row.
 */
#include "online/board_summary.hpp"

#include <algorithm>
#include <numeric>

namespace {
LeaderboardRow shownRow(const SummaryRow& row) {
  LeaderboardRow shown;
  shown.accountId = row.account;
  shown.name = displayName(row.name);
  shown.score = row.score;
  // Details are copied up to the smaller of the two sizes, and any remaining shown details keep
  // their defaults.
  std::copy_n(row.details.begin(), std::min(row.details.size(), shown.details.size()), shown.details.begin());
  return shown;
}
}  // namespace

// Rows are taken by value because the chosen ones are moved out into the result.
std::vector<SummaryRow> firstRows(std::vector<SummaryRow> rows, uint32_t viewer, uint32_t developerAccount) {
  // Sorted as the panels sort them, on the names they show.
  std::vector<LeaderboardRow> shown;
  shown.reserve(rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    LeaderboardRow row;
    row.accountId = rows[i].account;
    row.name = displayName(rows[i].name);
    row.score = rows[i].score;
    // After sortRows, details[0] leads each shown row back to its source row.
    row.details[0] = static_cast<int32_t>(i);  // where the row came from
    shown.push_back(std::move(row));
  }
  sortRows(shown, viewer, developerAccount);
  std::vector<SummaryRow> first;
  // At most kSummaryTopRows rows are kept.
  for (size_t i = 0; i < shown.size() && first.size() < static_cast<size_t>(kSummaryTopRows); ++i)
    first.push_back(std::move(rows[static_cast<size_t>(shown[i].details[0])]));
  return first;
}

SummaryPart summarizeRows(const std::vector<SummaryRow>& rows, uint32_t viewer, uint32_t developerAccount) {
  SummaryPart part;
  part.count = static_cast<int>(rows.size());
  // An empty input leaves the range, buckets and developer at their defaults.
  if (rows.empty()) return part;
  auto [low, high] = std::minmax_element(rows.begin(), rows.end(),
                                         [](const SummaryRow& a, const SummaryRow& b) { return a.score < b.score; });
  part.minScore = low->score;
  part.maxScore = high->score;
  for (const SummaryRow& row : rows) {
    // The bucket index comes from each score's place between the minimum and maximum just found.
    ++part.buckets[static_cast<size_t>(histogramBucket(row.score, part.minScore, part.maxScore))];
    if (row.account == developerAccount) part.developer = SummaryRow{row.account, row.name, row.score, {}};
  }
  std::vector<SummaryRow> plain;
  plain.reserve(rows.size());
  // The copies drop details, so the top rows carry none.
  for (const SummaryRow& row : rows) plain.push_back(SummaryRow{row.account, row.name, row.score, {}});
  part.top = firstRows(std::move(plain), viewer, developerAccount);
  return part;
}

void snapshotFromSummary(const SummaryPart& part, const std::optional<SummaryRow>& own, LeaderboardSnapshot& snapshot,
                         uint32_t ownAccount, uint32_t developerAccount) {
  snapshot.rows.clear();
  for (const SummaryRow& row : part.top)
    if (!own || row.account != own->account) snapshot.rows.push_back(shownRow(row));
  if (own) snapshot.rows.push_back(shownRow(*own));
  sortRows(snapshot.rows, ownAccount, developerAccount);
  // As a download of no row leaves them: a range no score is in, and a flat histogram.
  snapshot.minScore = part.count > 0 ? part.minScore : 424242;
  snapshot.maxScore = part.count > 0 ? part.maxScore : -1;
  snapshot.histogram = shapeHistogram(part.buckets);
  snapshot.devRow = part.developer ? shownRow(*part.developer) : LeaderboardRow{};
  snapshot.ownRow = own ? shownRow(*own) : LeaderboardRow{};
}
