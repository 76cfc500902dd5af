/*
 * Turns leaderboard scores into display rules: short score labels, one of 16 histogram buckets for
 * a score, where a score pin stands and how far it shifts when pins crowd, whether the end labels
 * may show, and where a long name must be cut. The two bucket functions share `rangeOf`, and
 * `pinPlace` calls `pinBucket` for each of the three scores it compares.
 */
#include "menus/score_panel_rules.hpp"

#include <algorithm>
#include <cmath>

std::string panelScoreLabel(int32_t n) {
  // Only values above 1000 are shortened, and integer division truncates: 1000 prints "1000", 1500
  // prints "1K" and 25999 prints "25K".
  if (n > 1000) return std::to_string(n / 1000) + "K";
  return std::to_string(n);
}

namespace {
double rangeOf(int32_t minScore, int32_t maxScore) {
  // Clamped to at least 1, so equal or reversed bounds never divide by zero.
  return std::max(1.0, static_cast<double>(maxScore) - static_cast<double>(minScore));
}
}  // namespace

int pinBucket(int32_t score, int32_t minScore, int32_t maxScore) {
  double range = rangeOf(minScore, maxScore);
  // Rounding to five decimals before truncating lets a product such as 2.9999999 from float error
  // land in bucket 3. With min 0 and max 160, score 20 gives 20*16/160 = 2, so bucket 2. The
  // maximum score gives 16, which is capped to 15.
  double scaled = std::round(100000.0 * (static_cast<double>(score) - minScore) * 16.0 / range) / 100000.0;
  return static_cast<int>(std::min(15.0, scaled));
}

int labelBucket(int32_t score, int32_t minScore, int32_t maxScore) {
  double scale = 16.0 / rangeOf(minScore, maxScore);
  // Same scale as `pinBucket` but without the rounding step. The cast truncates toward zero, so a
  // score a little below the minimum still gives 0.
  return static_cast<int>(std::min(15.0, (static_cast<double>(score) - minScore) * scale));
}

PinPlace pinPlace(int32_t a, int32_t b, int32_t c, int level, int32_t minScore, int32_t maxScore) {
  PinPlace place;
  const int bucketA = pinBucket(a, minScore, maxScore);
  // -1 marks an absent score. Its distance of 100000 never matches any of the tests below.
  auto distance = [&](int32_t o) { return o == -1 ? 100000 : bucketA - pinBucket(o, minScore, maxScore); };
  for (int32_t o : {b, c}) {
    int d = distance(o);
    // For each other score, the pin drops one level if that score is one or two buckets lower, or
    // in the same bucket and smaller.
    if ((d > 0 && d <= 2) || (d == 0 && o < a))
      place.heightLevel -= 1;
    else if (d == 0 && o == a)
      place.heightLevel = std::max(place.heightLevel - 1, level);
  }
  const bool withB = distance(b) == 0, withC = distance(c) == 0;
  // True only when `a` is strictly greater than both other scores.
  const bool largestOfThree = (a > b && b > c) || (a > c && c > b);
  // When all three share a bucket, the largest is shifted 12. A score sharing a bucket with a
  // larger one is shifted 6.
  if (withB && withC && largestOfThree)
    place.shift = 12;
  else if ((withB && a < b) || (withC && a < c))
    place.shift = 6;
  return place;
}

// An end label is hidden when either pin sits in an edge bucket: 0 for the minimum, 14 or 15 for
// the maximum.
bool showsMinimumLabel(int devBucket, int ownBucket) { return devBucket != 0 && ownBucket != 0; }
bool showsMaximumLabel(int devBucket, int ownBucket) { return devBucket < 14 && ownBucket < 14; }

int fitNameLength(const std::vector<float>& leftEdges, float limit) {
  // -1 means no cut is needed: the list is empty, or the last character starts within the limit.
  if (leftEdges.empty() || leftEdges.back() <= limit) return -1;
  int keep = 0;
  // `keep` is one past the last character whose left edge is within the limit. With edges
  // {0,10,20,30} and limit 25, keep is 3.
  for (int i = 0; i < static_cast<int>(leftEdges.size()); ++i)
    if (leftEdges[i] <= limit) keep = i + 1;
  return keep;
}
