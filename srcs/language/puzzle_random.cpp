/*
 * A seeded generator: next adds a fixed step to its state and scrambles the sum with shifts, xors
 * and multiplications, and between maps draws onto low..high with equal odds.
 */
#include "language/puzzle_random.hpp"

uint64_t PuzzleRandom::next() {
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

int32_t PuzzleRandom::between(int32_t low, int32_t high) {
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(high) - low) + 1;
  // 2^64 mod span: the draws below it would favour the small values.
  const uint64_t uneven = (0 - span) % span;
  uint64_t draw = next();
  while (draw < uneven) draw = next();
  return static_cast<int32_t>(low + static_cast<int64_t>(draw % span));
}
