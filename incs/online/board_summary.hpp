#pragma once
// What the score panels show of a board, made where its rows are (a server
// keeps it up to date with every upload) so that a game need not download the
// whole board: the row count, the score range, the rows per histogram bucket,
// the first rows, the developer's row, and for one player their own row and
// their friends' part. A snapshot made from it shows what the whole board
// would: the same histogram, range, pins and first five rows.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "online/leaderboard_snapshot.hpp"

// The first rows kept: five are listed, and one more stands in for the
// player's own row when it is among them.
constexpr int kSummaryTopRows = 6;

struct SummaryRow {
  uint32_t account = 0;
  std::string name;  // as stored; the game shows displayName(name)
  int32_t score = 0;
  std::vector<int32_t> details;  // the player's own row only
};

// A set of rows summarised: a whole board, or a player's and their friends' rows on it.
struct SummaryPart {
  int count = 0;
  int32_t minScore = 0, maxScore = 0;  // meaningful when count > 0
  BucketCounts buckets{};
  // The first rows in the order the viewer sees them (without a viewer: the
  // developer first on equal scores), at most kSummaryTopRows.
  std::vector<SummaryRow> top;
  std::optional<SummaryRow> developer;
};

struct BoardSummary {
  std::string name;
  uint64_t id = 0;
  SummaryPart global;
  SummaryPart friends;  // the player's own row and their friends'
  std::optional<SummaryRow> own;
  // How many times the server changed the board's shared part: of two copies,
  // the higher one is the newer.
  long long version = 0;
};

// Summarises rows as seen by viewer (0: nobody's own row comes first).
SummaryPart summarizeRows(const std::vector<SummaryRow>& rows, uint32_t viewer, uint32_t developerAccount);
// The first rows of a part again, with the viewer's own row put among them;
// on equal scores the viewer's row comes first, then the developer's.
std::vector<SummaryRow> firstRows(std::vector<SummaryRow> rows, uint32_t viewer, uint32_t developerAccount);

// A snapshot as a download of the part's rows would make it. own: the
// player's row, which every part of their summary holds when they have one.
void snapshotFromSummary(const SummaryPart& part, const std::optional<SummaryRow>& own, LeaderboardSnapshot& snapshot,
                         uint32_t ownAccount, uint32_t developerAccount);
