// Load on the leaderboard server, on 127.0.0.1 only: starts its own
// PostgreSQL cluster and zarbolt-server, then simulated players each win a
// level (three uploads of a reference solution, keep-best or forced, as the
// game sends them) and read boards (the whole global board and the friends'
// rows), without pause, for the given time:
//   server_load [seconds [players]]      (60 and 50 by default)
// Prints requests per second, latency percentiles, and checks that every
// upload the server accepted is stored exactly once: one history row per
// accepted upload, one entry per board and account, holding the accepted score.
// The per-address limits are raised (every player shares 127.0.0.1) and so is
// the per-account write limit, to measure what the machine can do.
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

#include "check_command.hpp"
#include "language/level_index.hpp"
#include "language/solution_verdict.hpp"
#include "online/leaderboard_client.hpp"
#include "online/leaderboard_names.hpp"
#include "support/postgres_cluster.hpp"
#include "support/server_process.hpp"

namespace {
using Clock = std::chrono::steady_clock;

struct Solution {
  int level;
  std::vector<int32_t> words;
  int32_t scores[3];
};

struct PlayerLog {
  uint32_t account = 0;
  std::vector<double> latencies;  // milliseconds
  std::vector<double> uploadLatencies, readLatencies;
  long failures = 0;
  long acceptedUploads = 0;
  // (board, account) -> the score of the last accepted upload
  std::map<std::string, int32_t> stored;
};

std::vector<Solution> loadSolutions(int levels) {
  std::vector<Solution> out;
  HeadlessRunner runner;
  for (int level = 0; level < levels; ++level) {
    char name[64];
    std::snprintf(name, sizeof name, "%s/data/solutions/level-%02d.txt", ZARBOLT_SOURCE_DIR, level);
    Solution s{level, packSolution(boardMonsterTypes(readBoardFile(name)), isDarkLevel(level)), {}};
    SolutionVerdict v = verifySolution(runner, level, s.words);
    if (!v.accepted) continue;
    s.scores[0] = v.monsters;
    s.scores[1] = v.tiles;
    s.scores[2] = v.moves;
    out.push_back(s);
  }
  return out;
}

double percentile(std::vector<double>& v, double p) {
  if (v.empty()) return 0;
  size_t k = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())));
  std::nth_element(v.begin(), v.begin() + static_cast<long>(k), v.end());
  return v[k];
}
}  // namespace

int main(int argc, char** argv) {
  double seconds = argc > 1 ? std::atof(argv[1]) : 60;
  int players = argc > 2 ? std::atoi(argv[2]) : 50;
  PostgresCluster cluster;
  if (!cluster.ok()) {
    std::fprintf(stderr, "server_load: %s\n", cluster.reason().c_str());
    return 1;
  }
  cluster.createDatabase("load");
  ServerProcess server(ZARBOLT_BINARY_DIR "/zarbolt-server", cluster.conninfo("load"), 0,
                       {"--address-rate", "1000000", "--address-burst", "1000000", "--register-burst", "1000",
                        "--write-rate", "1000000", "--write-burst", "1000000",
                        // Every simulated player connects from 127.0.0.1.
                        "--address-connections", "100000", "--max-connections", "100000"});
  if (server.url().empty()) {
    std::fprintf(stderr, "server_load: the server did not start\n");
    return 1;
  }
  // Light and dark levels alike: the first twelve.
  std::vector<Solution> solutions = loadSolutions(12);
  ServerAddress address;
  parseServerAddress(server.url(), address);

  std::vector<PlayerLog> logs(static_cast<size_t>(players));
  std::atomic<bool> go{false};
  Clock::time_point end;
  std::vector<std::thread> threads;
  for (int p = 0; p < players; ++p) {
    threads.emplace_back([&, p] {
      PlayerLog& log = logs[static_cast<size_t>(p)];
      LeaderboardClient client(address, ClientTimeouts{5000, 30000});
      RegisteredAccount account;
      if (!client.registerAccount("player" + std::to_string(p), account).ok()) return;
      log.account = account.account;
      client.setToken(account.token);
      std::mt19937 random(static_cast<unsigned>(p) * 7919u + 1);
      while (!go) std::this_thread::yield();
      auto timed = [&](std::vector<double>& kind, auto request) {
        auto t0 = Clock::now();
        Answer a = request();
        double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        log.latencies.push_back(ms);
        kind.push_back(ms);
        if (!a.ok()) ++log.failures;
        return a;
      };
      while (Clock::now() < end) {
        const Solution& s = solutions[random() % solutions.size()];
        bool force = random() % 2 == 0;
        // A victory: the three boards in turn, as the game uploads them.
        for (int k = 0; k < kBoardKinds; ++k) {
          std::string board = leaderboardName(s.level, static_cast<BoardKind>(k));
          UploadAnswer up;
          Answer a = timed(log.uploadLatencies, [&] { return client.upload(board, s.scores[k], force, s.words, up); });
          if (a.ok() && up.stored) {
            ++log.acceptedUploads;
            log.stored[board] = s.scores[k];
          }
        }
        // Then the panels: a few boards, whole, and the friends' rows.
        for (int r = 0; r < 3; ++r) {
          std::string board = leaderboardName(solutions[random() % solutions.size()].level,
                                              static_cast<BoardKind>(random() % 3));
          std::vector<StoredEntry> rows;
          timed(log.readLatencies, [&] { return client.entries(board, r == 2 ? "friends" : "global", 1, 100000, rows); });
        }
      }
    });
  }
  auto start = Clock::now();
  end = start + std::chrono::milliseconds(static_cast<long>(seconds * 1000));
  go = true;
  for (std::thread& t : threads) t.join();
  double elapsed = std::chrono::duration<double>(Clock::now() - start).count();

  std::vector<double> all, uploads, reads;
  long failures = 0, accepted = 0;
  for (PlayerLog& log : logs) {
    all.insert(all.end(), log.latencies.begin(), log.latencies.end());
    uploads.insert(uploads.end(), log.uploadLatencies.begin(), log.uploadLatencies.end());
    reads.insert(reads.end(), log.readLatencies.begin(), log.readLatencies.end());
    failures += log.failures;
    accepted += log.acceptedUploads;
  }
  size_t requests = all.size();
  std::printf("players %d, %.1f s, %zu requests, %.0f requests/s, %ld failed\n", players, elapsed, requests,
              static_cast<double>(requests) / elapsed, failures);
  std::printf("latency ms: p50 %.2f  p90 %.2f  p99 %.2f  max %.2f\n", percentile(all, 0.50), percentile(all, 0.90),
              percentile(all, 0.99), percentile(all, 1.0));
  std::printf("uploads %zu: p50 %.2f  p99 %.2f ms; reads %zu: p50 %.2f  p99 %.2f ms\n", uploads.size(),
              percentile(uploads, 0.5), percentile(uploads, 0.99), reads.size(), percentile(reads, 0.5),
              percentile(reads, 0.99));

  // Exactly once: the history holds one row per accepted upload, and each
  // board holds one entry per account with the accepted score.
  pqxx::connection c(cluster.conninfo("load"));
  pqxx::work w(c);
  long history = w.exec("SELECT count(*) FROM uploads")[0][0].as<long>();
  long duplicates = w.exec("SELECT count(*) FROM (SELECT board, account FROM entries GROUP BY board, account "
                           "HAVING count(*) > 1) d")[0][0].as<long>();
  long mismatched = 0, expectedEntries = 0;
  for (const PlayerLog& log : logs)
    for (const auto& [board, score] : log.stored) {
      ++expectedEntries;
      pqxx::result r = w.exec_params(
          "SELECT e.score FROM entries e JOIN boards b ON b.id = e.board WHERE b.name = $1 AND e.account = $2", board,
          static_cast<long long>(log.account));
      if (r.size() != 1 || r[0][0].as<int>() != score) ++mismatched;
    }
  long entries = w.exec("SELECT count(*) FROM entries")[0][0].as<long>();
  std::printf("accepted uploads %ld, history rows %ld, entries %ld (expected %ld), duplicates %ld, mismatched %ld\n",
              accepted, history, entries, expectedEntries, duplicates, mismatched);
  bool exactlyOnce = history == accepted && entries == expectedEntries && duplicates == 0 && mismatched == 0;
  std::printf("every accepted upload stored exactly once: %s\n", exactlyOnce ? "yes" : "NO");
  return exactlyOnce ? 0 : 1;
}
