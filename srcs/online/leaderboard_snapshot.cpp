/*
 * Turns downloaded leaderboard entries into a LeaderboardSnapshot. Each platform name is made
 * displayable: malformed UTF-8 becomes '?', control bytes become spaces, invisible and directional
 * characters are dropped, and the result is cut at kMaxNameBytes. The rows are sorted by score,
 * with the own and developer rows first among equal scores. Row counts per score bucket are
 * normalised to the largest one, and empty buckets are filled from their neighbours.
 * processDownload is the entry point and calls snapshotFromRows, which calls sortRows and then
 * buildHistogram.
 */
#include "online/leaderboard_snapshot.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>

namespace {
// Length of the UTF-8 character starting at text[i], or 0 when it is malformed.
size_t utf8Length(const std::string& text, size_t i) {
  unsigned char c = static_cast<unsigned char>(text[i]);
  // The lead byte sets the length: 0xxxxxxx gives 1, 110xxxxx gives 2, 1110xxxx gives 3 and
  // 11110xxx gives 4. Every following byte must look like 10xxxxxx, and the sequence must fit
  // inside the text.
  size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xe ? 3 : (c >> 3) == 0x1e ? 4 : 0;
  if (length == 0 || i + length > text.size()) return 0;
  for (size_t k = 1; k < length; ++k)
    if ((static_cast<unsigned char>(text[i + k]) & 0xc0) != 0x80) return 0;
  return length;
}

uint32_t codePointOf(const std::string& text, size_t i, size_t length) {
  // Indexed by length, the mask keeps the payload bits of the lead byte. For the bytes E2 80 8B
  // this gives 0x02, then 0x80, then 0x200B.
  static const unsigned char kLeadMask[] = {0, 0x7f, 0x1f, 0x0f, 0x07};
  uint32_t point = static_cast<unsigned char>(text[i]) & kLeadMask[length];
  for (size_t k = 1; k < length; ++k) point = (point << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3f);
  return point;
}

// Characters that show nothing or turn the text around them: a name made of
// them could pass for another player's, or reverse the row it stands in.
bool invisibleOrDirectional(uint32_t point) {
  return point == 0x00ad ||                       // soft hyphen
         point == 0x034f ||                       // combining grapheme joiner
         point == 0x061c ||                       // Arabic letter mark
         point == 0x115f || point == 0x1160 ||    // Hangul fillers
         point == 0x180e ||                       // Mongolian vowel separator
         (point >= 0x200b && point <= 0x200f) ||  // zero-width spaces and joiners, directional marks
         (point >= 0x202a && point <= 0x202e) ||  // directional embeddings and overrides
         (point >= 0x2060 && point <= 0x206f) ||  // word joiner, invisible operators, directional isolates
         point == 0x3164 || point == 0xffa0 ||    // Hangul fillers
         point == 0xfeff ||                       // zero-width no-break space
         (point >= 0xfff9 && point <= 0xfffb) ||  // interlinear annotations
         (point >= 0xe0000 && point <= 0xe007f);  // tags
}
}  // namespace

std::string cleanUntrustedName(const std::string& platformName) {
  std::string name;
  for (size_t i = 0; i < platformName.size();) {
    size_t length = utf8Length(platformName, i);
    std::string piece;
    // A malformed byte uses up one byte, so decoding starts again at the next byte.
    if (length == 0) {
      piece = "?";
      length = 1;
    } else if (length == 1 && (static_cast<unsigned char>(platformName[i]) < 0x20 || platformName[i] == 0x7f)) {
      piece = " ";
    } else if (length > 1 && invisibleOrDirectional(codePointOf(platformName, i, length))) {
      piece.clear();
    } else {
      piece = platformName.substr(i, length);
    }
    // Stops at the first piece that would overflow. A multi-byte character is never split, and the
    // name never goes past kMaxNameBytes.
    if (name.size() + piece.size() > kMaxNameBytes) break;
    name += piece;
    i += length;
  }
  return name;
}

std::string withoutInvisibleCharacters(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    size_t length = utf8Length(text, i);
    // Unlike cleanUntrustedName, a malformed byte is kept as it is here, not replaced.
    if (length == 0) length = 1;  // left for the reader to refuse
    else if (length > 1 && invisibleOrDirectional(codePointOf(text, i, length))) {
      i += length;
      continue;
    }
    out.append(text, i, length);
    i += length;
  }
  return out;
}

std::string displayName(const std::string& platformName) {
  std::string name = cleanUntrustedName(platformName);
  // Only an ASCII lowercase first byte is raised. A name starting with a multi-byte character is
  // left as it is.
  if (!name.empty() && name[0] >= 'a' && name[0] <= 'z') name[0] = static_cast<char>(std::toupper(name[0]));
  return name;
}

void sortRows(std::vector<LeaderboardRow>& rows, uint32_t ownAccount, uint32_t developerAccount) {
  // Among equal scores, our own row comes first (0), then the developer's (1), then everyone else
  // (2).
  auto rank = [&](const LeaderboardRow& r) { return r.accountId == ownAccount ? 0 : r.accountId == developerAccount ? 1 : 2; };
  std::stable_sort(rows.begin(), rows.end(), [&](const LeaderboardRow& a, const LeaderboardRow& b) {
    if (a.score != b.score) return a.score < b.score;
    if (rank(a) != rank(b)) return rank(a) < rank(b);
    if (a.name != b.name) return a.name < b.name;  // bytes of UTF-8 compare in code-point order
    // Account id is the last tie-break, so the order is fully decided and does not depend on input
    // order.
    return a.accountId < b.accountId;
  });
}

// Finds the nearest non-zero bucket on each side, falling back to the first and last buckets. It
// takes the straight line between them at j and keeps 0.66 of it. Example: bucket 2 is 1.0 and
// bucket 5 is 0.4, so j=3 gives 1.0 + (0.4 - 1.0) * 1/3 = 0.8, stored as 0.528. An empty first
// bucket is its own left end, so its value comes out as 0.
void fillEmptyBucket(Histogram& histogram, int j) {
  int a = 0, b = kHistogramBuckets - 1;
  for (int i = j - 1; i >= 0; --i)
    if (histogram[i] != 0) {
      a = i;
      break;
    }
  for (int i = j + 1; i < kHistogramBuckets; ++i)
    if (histogram[i] != 0) {
      b = i;
      break;
    }
  double line = b == a ? histogram[a] : histogram[a] + (histogram[b] - histogram[a]) * (j - a) / (b - a);
  histogram[j] = 0.66 * line;
}

int histogramBucket(int32_t score, int32_t minScore, int32_t maxScore) {
  // The range is at least 1, so when every score is equal there is no division by zero and all
  // rows fall into bucket 0. The maximum score lands at position kHistogramBuckets and is clamped
  // to 15.
  double range = std::max(1.0, static_cast<double>(maxScore) - static_cast<double>(minScore));
  double width = range / kHistogramBuckets;
  double position = (static_cast<double>(score) - minScore) / width;
  return static_cast<int>(std::min(15.0, std::max(0.0, position)));
}

Histogram shapeHistogram(const BucketCounts& counts) {
  Histogram histogram{};
  for (int j = 0; j < kHistogramBuckets; ++j) histogram[j] = counts[j];
  // Scaled so the fullest bucket is 1.0.
  double largest = *std::max_element(histogram.begin(), histogram.end());
  // With no row every bucket stays 0 (dividing would fill them with NaN).
  if (largest > 0)
    for (double& value : histogram) value /= largest;
  // Buckets are filled left to right, so a bucket filled here becomes the left neighbour of the
  // next empty one.
  for (int j = 0; j < kHistogramBuckets; ++j)
    if (histogram[j] == 0) fillEmptyBucket(histogram, j);
  return histogram;
}

Histogram buildHistogram(const std::vector<LeaderboardRow>& rows, int32_t minScore, int32_t maxScore) {
  BucketCounts counts{};
  for (const LeaderboardRow& row : rows) ++counts[histogramBucket(row.score, minScore, maxScore)];
  return shapeHistogram(counts);
}

int bucketOf(int32_t score, int32_t minScore, int32_t maxScore) {
  double range = std::max(1.0, static_cast<double>(maxScore) - static_cast<double>(minScore));
  // The value is rounded to five decimals before it is cut to an integer, so a score that sits on
  // a bucket edge, give or take floating-point error, counts in the upper bucket. Unlike
  // histogramBucket there is no lower clamp: a score below minScore gives a negative bucket.
  double scaled = std::round(100000.0 * (static_cast<double>(score) - minScore) * kHistogramBuckets / range) / 100000.0;
  return static_cast<int>(std::min(15.0, scaled));
}

// Thousands are cut, not rounded: 1500 shows as "1K", while 1000 is shown in full.
std::string formatScore(int32_t n) { return n > 1000 ? std::to_string(n / 1000) + "K" : std::to_string(n); }

void snapshotFromRows(std::vector<LeaderboardRow> rows, LeaderboardSnapshot& snapshot, uint32_t ownAccount,
                      uint32_t developerAccount) {
  snapshot.rows = std::move(rows);
  // These start values stay when there are no rows. ownRow and devRow are only written when a
  // matching row is present; otherwise they keep what the snapshot held before.
  snapshot.maxScore = -1;
  snapshot.minScore = 424242;
  for (const LeaderboardRow& row : snapshot.rows) {
    snapshot.minScore = std::min(snapshot.minScore, row.score);
    snapshot.maxScore = std::max(snapshot.maxScore, row.score);
    if (row.accountId == developerAccount) snapshot.devRow = row;
    if (row.accountId == ownAccount) snapshot.ownRow = row;
  }
  // The minimum and maximum are taken before sorting. The histogram uses them as its score range.
  sortRows(snapshot.rows, ownAccount, developerAccount);
  snapshot.histogram = buildHistogram(snapshot.rows, snapshot.minScore, snapshot.maxScore);
}

void processDownload(Platform& platform, const EntriesDownloaded& result, LeaderboardSnapshot& snapshot,
                     uint32_t ownAccount, uint32_t developerAccount) {
  std::vector<LeaderboardRow> rows;
  for (int i = 0; i < result.count; ++i) {
    LeaderboardRow row;
    DownloadedEntry entry;
    // An entry the platform cannot read is skipped. Its details are written straight into
    // row.details, up to kMaxEntryDetails words.
    if (!platform.downloadedLeaderboardEntry(result.entries, i, entry, row.details.data(), kMaxEntryDetails)) continue;
    row.accountId = accountIdOf(entry.user);
    platform.requestUserInformation(entry.user, true);
    // The name goes through displayName, so it is cleaned and capitalised before it is stored.
    row.name = displayName(platform.friendPersonaName(entry.user));
    row.score = entry.score;
    rows.push_back(std::move(row));
  }
  snapshotFromRows(std::move(rows), snapshot, ownAccount, developerAccount);
}
