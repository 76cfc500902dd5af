#pragma once
// The arithmetic of a score panel: buckets of the pins, their heights and
// sideways shifts, the labels that show, and the shortened names.

#include <cstdint>
#include <string>
#include <vector>

// 1000 and below in decimal, above as thousands with "K" (1500 -> "1K").
std::string panelScoreLabel(int32_t n);

// The histogram bucket (0..15) of a score, rounded to five decimals first.
int pinBucket(int32_t score, int32_t minScore, int32_t maxScore);
// The bucket used for the range labels (no rounding).
int labelBucket(int32_t score, int32_t minScore, int32_t maxScore);

// Where a pin for score a stands when the scores b and c (-1: none) also have pins.
struct PinPlace {
  int heightLevel = 7;  // the pin is heightLevel / 7 of the histogram high
  int shift = 0;        // pixels to the left
};
PinPlace pinPlace(int32_t a, int32_t b, int32_t c, int level, int32_t minScore, int32_t maxScore);

// The range labels show only where the pins leave room for them.
bool showsMinimumLabel(int devBucket, int ownBucket);
bool showsMaximumLabel(int devBucket, int ownBucket);

// A name that runs past the limit is cut after the last character that
// starts at or before it; leftEdges are the characters' left edges.
// Returns the number of characters kept, or -1 when the name fits.
int fitNameLength(const std::vector<float>& leftEdges, float limit);
