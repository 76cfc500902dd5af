#pragma once
// A small deterministic random source for placing decorations: the same seed
// gives the same picture on every machine (no std:: distributions, whose
// results differ between library versions).

#include <cstdint>

class Scatter {
 public:
  explicit Scatter(std::uint32_t seed) : state_(seed * 2654435761u + 12345u) {}
  std::uint32_t next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  // Uniform in [lo, hi).
  double range(double lo, double hi) { return lo + (hi - lo) * (next() % 1000000u) / 1000000.0; }
  bool chance(double p) { return range(0, 1) < p; }

 private:
  std::uint32_t state_;
};
