#pragma once
// The leaderboard server's HTTP interface (JSON under /v1): accounts, boards
// and entries, uploads re-scored before they are stored, friends and
// achievements, published puzzles with boards of their own. Writes need the account's token (Authorization: Bearer);
// the administrator's token may also write for other accounts.

#include <memory>
#include <string>
#include <vector>

#include "server/board_store.hpp"
#include "server/puzzle_cache.hpp"
#include "server/puzzle_store.hpp"
#include "server/rate_limiter.hpp"
#include "server/shared_summaries.hpp"

namespace httplib {
class Server;
}

struct ServerLimits {
  // Every request, per client address.
  double addressPerSecond = 20, addressBurst = 600;
  // New accounts, per client address.
  double registerPerSecond = 1.0 / 60, registerBurst = 5;
  // Writes (uploads, names, friends, achievements), per account.
  double writePerSecond = 2, writeBurst = 60;
  // Puzzles published, per account (each also spends a write).
  double publishPerSecond = 0.1, publishBurst = 5;
};

struct ServerOptions {
  std::string adminTokenDigest;  // empty: no administrator
  // Requests from this address come through a proxy of ours: the client's
  // address is the last one it appended to X-Forwarded-For (over all the
  // header's lines, since a client may send lines of its own).
  std::string trustedProxy;
  ServerLimits limits;
  // How often, at most, the database is asked whether the summaries every
  // player shares changed (they may be this far behind).
  double sharedSummarySeconds = 1;
};

constexpr size_t kMaxRequestBody = 16 * 1024;
constexpr size_t kMaxRawNameBytes = 1024;
constexpr int kMaxRowsPerRequest = 10000;
constexpr int kMaxAroundRange = 100;
constexpr size_t kMaxFriends = 500;

// The address a request's rate limits count: the peer's, or behind the
// trusted proxy the last address in the request's X-Forwarded-For lines
// (the proxy's own when that is no address).
std::string rateLimitAddress(const std::string& peer, const std::vector<std::string>& forwardedLines,
                             const std::string& trustedProxy);

class LeaderboardApi {
 public:
  // With a pool for them, the rate limits are kept in the database and shared
  // with every server on it; without, each server counts its own.
  LeaderboardApi(BoardStore& store, ServerOptions options, ConnectionPool* sharedLimits = nullptr);
  void install(httplib::Server& server);

 private:
  BoardStore& store_;
  ServerOptions options_;
  std::unique_ptr<RateLimiter> perAddress_;
  std::unique_ptr<RateLimiter> registrations_;
  std::unique_ptr<RateLimiter> writes_;
  std::unique_ptr<RateLimiter> publications_;
  PuzzleStore puzzles_;
  // Parsed puzzles for the uploads on their boards.
  PuzzleCache parsedPuzzles_;
  SharedSummaries shared_;
};
