#pragma once
// The leaderboard server's HTTP interface (JSON under /v1): accounts, boards
// and entries, uploads re-scored before they are stored, friends and
// achievements. Writes need the account's token (Authorization: Bearer);
// the administrator's token may also write for other accounts.

#include <string>

#include "server/board_store.hpp"
#include "server/rate_limiter.hpp"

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
};

struct ServerOptions {
  std::string adminTokenDigest;  // empty: no administrator
  // Requests from this address come through a proxy of ours: the client's
  // address is the last one it appended to X-Forwarded-For.
  std::string trustedProxy;
  ServerLimits limits;
};

constexpr size_t kMaxRequestBody = 16 * 1024;
constexpr size_t kMaxRawNameBytes = 1024;
constexpr int kMaxRowsPerRequest = 10000;
constexpr int kMaxAroundRange = 100;
constexpr size_t kMaxFriends = 500;

class LeaderboardApi {
 public:
  LeaderboardApi(BoardStore& store, ServerOptions options);
  void install(httplib::Server& server);

 private:
  BoardStore& store_;
  ServerOptions options_;
  RateLimiter perAddress_;
  RateLimiter registrations_;
  RateLimiter writes_;
};
