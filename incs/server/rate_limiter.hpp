#pragma once
// Token buckets by key (an address or an account): each key may spend up to
// `burst` requests at once and earns `perSecond` back over time.

#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

class RateLimiter {
 public:
  virtual ~RateLimiter() = default;
  // Takes one token for the key; false (and the seconds to wait) when it has none left.
  virtual bool allow(const std::string& key, double& retryAfter) = 0;
  // The same counted by this server alone, for a request that costs the
  // database nothing (a flood of them costs each server only memory).
  virtual bool allowHere(const std::string& key, double& retryAfter) { return allow(key, retryAfter); }
};

// The buckets in this process's memory: limits that count per server.
class LocalRateLimiter : public RateLimiter {
 public:
  using Clock = std::chrono::steady_clock;
  LocalRateLimiter(double perSecond, double burst) : perSecond_(perSecond), burst_(burst) {}

  bool allow(const std::string& key, double& retryAfter) override { return allow(key, retryAfter, Clock::now()); }
  bool allow(const std::string& key, double& retryAfter, Clock::time_point now);

 private:
  struct Bucket {
    double tokens = 0;
    Clock::time_point updated;
  };
  double perSecond_, burst_;
  std::mutex lock_;
  std::unordered_map<std::string, Bucket> buckets_;
  Clock::time_point lastPrune_{};
};
