#pragma once
// The draws of a puzzle's random cans. The sequence of a seed is the same on
// every machine and with every standard library (SplitMix64 and a draw in a
// range of our own), so every player gets the same instances of a puzzle and
// the same identity for it. Changing either changes every puzzle's cans.

#include <cstdint>

class PuzzleRandom {
 public:
  explicit PuzzleRandom(uint64_t seed) : state_(seed) {}
  uint64_t next();
  // A draw in low..high (low <= high), each value equally likely: draws from
  // the uneven top of the 64-bit range are thrown away.
  int32_t between(int32_t low, int32_t high);

 private:
  uint64_t state_;
};
