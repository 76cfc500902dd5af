#pragma once
// The p-th share (0 to 1) of a list of timings, as the timing programs report them.
#include <algorithm>
#include <vector>

inline double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  size_t k = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())));
  std::nth_element(v.begin(), v.begin() + static_cast<long>(k), v.end());
  return v[k];
}
