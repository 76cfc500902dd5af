#pragma once
// Token buckets kept in PostgreSQL, so that every server on one database
// counts a client's requests together: taking a token is one call of
// take_rate_token() (one round trip, one row locked for its duration) on an
// unlogged table. Buckets in this process's memory come first: what they
// refuse never reaches the database, and while the database cannot be
// reached they alone decide (the limits then count per server).

#include <atomic>
#include <chrono>
#include <string>

#include "server/connection_pool.hpp"
#include "server/rate_limiter.hpp"

class SharedRateLimiter : public RateLimiter {
 public:
  // name keeps this limiter's buckets apart from the others' in the table.
  SharedRateLimiter(ConnectionPool& pool, std::string name, double perSecond, double burst);

  bool allow(const std::string& key, double& retryAfter) override;
  bool allowHere(const std::string& key, double& retryAfter) override { return local_.allow(key, retryAfter); }

 private:
  void pruneNowAndThen();

  ConnectionPool& pool_;
  std::string name_;
  double perSecond_, burst_;
  LocalRateLimiter local_;
  std::atomic<bool> databaseAway_{false};
  std::atomic<long long> lastPrune_{0};
};
