#include "server/rate_limiter.hpp"

#include <algorithm>

bool LocalRateLimiter::allow(const std::string& key, double& retryAfter, Clock::time_point now) {
  std::lock_guard<std::mutex> hold(lock_);
  // Full buckets carry no information: forget them now and then, so a flood
  // of new keys cannot grow the table without end.
  if (now - lastPrune_ > std::chrono::seconds(60) || buckets_.size() > 100000) {
    for (auto it = buckets_.begin(); it != buckets_.end();) {
      double seconds = std::chrono::duration<double>(now - it->second.updated).count();
      if (it->second.tokens + seconds * perSecond_ >= burst_)
        it = buckets_.erase(it);
      else
        ++it;
    }
    lastPrune_ = now;
  }
  auto [it, fresh] = buckets_.try_emplace(key);
  Bucket& b = it->second;
  if (fresh) {
    b.tokens = burst_;
  } else {
    double seconds = std::chrono::duration<double>(now - b.updated).count();
    b.tokens = std::min(burst_, b.tokens + std::max(0.0, seconds) * perSecond_);
  }
  b.updated = now;
  if (b.tokens >= 1) {
    b.tokens -= 1;
    retryAfter = 0;
    return true;
  }
  retryAfter = perSecond_ > 0 ? (1 - b.tokens) / perSecond_ : 60;
  return false;
}
