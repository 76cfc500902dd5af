#include "server/shared_rate_limiter.hpp"

#include <cstdio>
#include <utility>

namespace {
// Full buckets carry no information: each server deletes them about once a minute.
constexpr long long kPruneSeconds = 60;

long long steadySeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
}  // namespace

SharedRateLimiter::SharedRateLimiter(ConnectionPool& pool, std::string name, double perSecond, double burst)
    : pool_(pool), name_(std::move(name)), perSecond_(perSecond), burst_(burst), local_(perSecond, burst) {}

bool SharedRateLimiter::allow(const std::string& key, double& retryAfter) {
  // This server's own count is never above the shared one: a client over the
  // limit here is over it everywhere, and a flood costs the database nothing.
  if (!local_.allow(key, retryAfter)) return false;
  try {
    double wait = 0;
    pool_.autocommit([&](pqxx::nontransaction& w) {
      wait = w.exec_params("SELECT take_rate_token($1, $2, $3)", name_ + ":" + key, perSecond_, burst_)[0][0]
                 .as<double>();
    });
    if (databaseAway_.exchange(false))
      std::fprintf(stderr, "zarbolt-server: the %s limits are shared through the database again\n", name_.c_str());
    pruneNowAndThen();
    retryAfter = wait;
    return wait <= 0;
  } catch (const std::exception&) {
    // Refusing everything while the database is away would lock out the
    // requests that need no database; letting everything through would drop
    // the limits. This server's count decides until it is back.
    if (!databaseAway_.exchange(true))
      std::fprintf(stderr, "zarbolt-server: the database is away: the %s limits count per server\n", name_.c_str());
    return true;
  }
}

void SharedRateLimiter::pruneNowAndThen() {
  long long now = steadySeconds(), last = lastPrune_.load();
  if (now - last < kPruneSeconds || !lastPrune_.compare_exchange_strong(last, now)) return;
  try {
    pool_.autocommit([&](pqxx::nontransaction& w) {
      w.exec_params("DELETE FROM rate_buckets WHERE key LIKE $1 AND full_at < clock_timestamp()", name_ + ":%");
    });
  } catch (const std::exception&) {
    // The next prune will do.
  }
}
