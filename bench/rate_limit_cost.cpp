// What sharing the rate limits through PostgreSQL costs a request, on
// 127.0.0.1 with a PostgreSQL cluster of its own:
//   rate_limit_cost [calls [threads]]      (20000 and 8 by default)
// 1. One limiter check, in this process: the buckets in memory against one
//    call of take_rate_token() in the database, for one client (one hot row)
//    and for many (a row each), on one thread and on `threads` at once.
// 2. Whole requests: two zarbolt-server on one database, clients sending
//    board reads to both in turn, with shared limits and with local ones.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>
#include <vector>

#include <httplib.h>

#include "percentile.hpp"
#include "server/connection_pool.hpp"
#include "server/migrations.hpp"
#include "server/shared_rate_limiter.hpp"
#include "support/postgres_cluster.hpp"
#include "support/server_process.hpp"

namespace {
using Clock = std::chrono::steady_clock;

// Runs call(thread, i) `calls` times spread over the threads; prints the
// latency percentiles in microseconds and the calls per second.
void measure(const char* what, int calls, int threads, const std::function<bool(int, int)>& call) {
  std::vector<std::vector<double>> latencies(threads);
  std::atomic<long> failed{0};
  auto start = Clock::now();
  std::vector<std::thread> workers;
  for (int t = 0; t < threads; ++t)
    workers.emplace_back([&, t] {
      for (int i = t; i < calls; i += threads) {
        auto before = Clock::now();
        if (!call(t, i)) ++failed;
        latencies[t].push_back(std::chrono::duration<double, std::micro>(Clock::now() - before).count());
      }
    });
  for (std::thread& w : workers) w.join();
  double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  std::vector<double> all;
  for (auto& l : latencies) all.insert(all.end(), l.begin(), l.end());
  std::printf("%-58s %2d thr  p50 %8.1f us  p99 %8.1f us  %9.0f /s%s\n", what, threads, percentile(all, 0.5),
              percentile(all, 0.99), calls / seconds, failed ? "  (some failed)" : "");
}
}  // namespace

int main(int argc, char** argv) {
  int calls = argc > 1 ? std::atoi(argv[1]) : 20000;
  int threads = argc > 2 ? std::atoi(argv[2]) : 8;
  PostgresCluster cluster;
  if (!cluster.ok() || !cluster.createDatabase("bench")) {
    std::fprintf(stderr, "rate_limit_cost: no PostgreSQL cluster: %s\n", cluster.reason().c_str());
    return 1;
  }
  std::string conninfo = cluster.conninfo("bench");
  {
    pqxx::connection c(conninfo);
    migrate(c);
  }

  // Generous limits: the bench measures the check, not refusals.
  const double rate = 1e6, burst = 1e6;
  ConnectionPool pool(conninfo, static_cast<size_t>(threads));
  LocalRateLimiter local(rate, burst);
  SharedRateLimiter shared(pool, "bench", rate, burst);
  double wait = 0;
  for (int n : {1, threads}) {
    measure("one check, memory, one client", calls, n, [&](int, int) { return local.allow("198.51.100.7", wait); });
    measure("one check, memory, a client per call", calls, n,
            [&](int, int i) { return local.allow("c" + std::to_string(i), wait); });
    measure("one check, database, one client", calls, n, [&](int, int) { return shared.allow("198.51.100.7", wait); });
    measure("one check, database, a client per call", calls, n,
            [&](int, int i) { return shared.allow("c" + std::to_string(i), wait); });
  }

  for (const char* mode : {"local", "shared"}) {
    std::vector<std::string> options{"--address-rate", "1000000", "--address-burst", "1000000",
                                     "--rate-limits",  mode,      "--trusted-proxy", "127.0.0.1"};
    ServerProcess a(ZARBOLT_BINARY_DIR "/zarbolt-server", conninfo, 0, options);
    ServerProcess b(ZARBOLT_BINARY_DIR "/zarbolt-server", conninfo, 0, options);
    if (a.url().empty() || b.url().empty()) {
      std::fprintf(stderr, "rate_limit_cost: a server did not start\n");
      return 1;
    }
    std::vector<std::unique_ptr<httplib::Client>> clients;
    for (int t = 0; t < threads; ++t) {
      clients.push_back(std::make_unique<httplib::Client>("127.0.0.1", t % 2 ? b.port() : a.port()));
      clients.back()->set_keep_alive(true);
      clients.back()->set_tcp_nodelay(true);
    }
    // Every client thread as one address (one bucket row for all), or as an
    // address of its own, as the servers' proxy would say.
    for (bool ownAddress : {false, true}) {
      std::string what = std::string("a board read, two servers, ") + mode + " limits, " +
                         (ownAddress ? "an address per client" : "one address");
      measure(what.c_str(), calls / 4, threads, [&](int t, int) {
        httplib::Headers headers;
        if (ownAddress) headers.emplace("X-Forwarded-For", "198.51.100." + std::to_string(t + 1));
        httplib::Result r = clients[t]->Get("/v1/boards/level0moves", headers);
        return r && r->status == 200;
      });
    }
  }
  return 0;
}
