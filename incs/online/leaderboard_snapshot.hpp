#pragma once
// One download of a leaderboard turned into what the score panels show: the
// rows in display order, the developer's and the player's rows, the score
// range and a 16-bucket histogram.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "online/platform.hpp"

constexpr int kHistogramBuckets = 16;
using Histogram = std::array<double, kHistogramBuckets>;
using BucketCounts = std::array<int, kHistogramBuckets>;

struct LeaderboardRow {
  uint32_t accountId = 0;
  std::string name;
  int32_t score = -1;
  // The packed solution when the first word is the marker; zeros past what the entry carried.
  std::array<int32_t, kMaxEntryDetails> details{};
};

struct LeaderboardSnapshot {
  explicit LeaderboardSnapshot(CallSlot<EntriesDownloaded>::Handler onDownloaded)
      : downloadSlot(std::move(onDownloaded)) {}

  CallSlot<EntriesDownloaded> downloadSlot;
  std::vector<LeaderboardRow> rows;
  LeaderboardRow devRow;
  LeaderboardRow ownRow;
  Histogram histogram{};
  int32_t maxScore = 16;
  int32_t minScore = 0;
};

// A name from another player made harmless: control characters and broken
// UTF-8 become blanks or "?", invisible and text-direction characters are
// dropped, very long names are cut at a character boundary.
std::string cleanUntrustedName(const std::string& name);
// Text from another player with its invisible and text-direction characters
// dropped; everything else, broken UTF-8 included, is left as it is.
std::string withoutInvisibleCharacters(const std::string& text);
// The cleaned name as the game shows it: a first letter a..z is upper-cased.
std::string displayName(const std::string& platformName);
constexpr size_t kMaxNameBytes = 128;

// Score ascending; on equal scores the player's own row, then the developer's,
// then by name (code-point order), then by account id.
void sortRows(std::vector<LeaderboardRow>& rows, uint32_t ownAccount, uint32_t developerAccount);

// Counts per bucket over the score range, scaled so that the fullest bucket
// is 1 (all zeros when there is no row), then every empty bucket filled.
Histogram buildHistogram(const std::vector<LeaderboardRow>& rows, int32_t minScore, int32_t maxScore);
// The bucket a row of that score is counted in.
int histogramBucket(int32_t score, int32_t minScore, int32_t maxScore);
// The histogram of rows counted per bucket: scaled and filled as above.
Histogram shapeHistogram(const BucketCounts& counts);
// 0.66 times the straight line between the nearest non-empty neighbours.
void fillEmptyBucket(Histogram& histogram, int j);
// The bucket of a pin's score, rounded to five decimals before the cut.
int bucketOf(int32_t score, int32_t minScore, int32_t maxScore);
// "12K" above 1000, else the number.
std::string formatScore(int32_t n);

// The snapshot of a whole set of rows (names as shown): range, developer's and
// own rows, display order and histogram.
void snapshotFromRows(std::vector<LeaderboardRow> rows, LeaderboardSnapshot& snapshot, uint32_t ownAccount,
                      uint32_t developerAccount);
// Reads a finished download into the snapshot (the platform holds the entries
// while the result is handled).
void processDownload(Platform& platform, const EntriesDownloaded& result, LeaderboardSnapshot& snapshot,
                     uint32_t ownAccount, uint32_t developerAccount);
