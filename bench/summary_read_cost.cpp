// What a game start costs the server and the network, before and after the
// boards' summaries, on 127.0.0.1 with a PostgreSQL cluster of its own:
//   summary_read_cost [players [requests]]      (5000 and 200 by default)
// The boards are filled with `players` accounts, each with a row on about
// six boards in ten (scores spread over 200 values) and the developer's row
// on every board; the player measured has 20 friends. Then:
// 1. GET /v1/summaries for that player: latency percentiles and bytes, whole
//    and gzip-compressed, and the same with the tag (a 304).
// 2. What the game asked before, once: the board list, then each non-empty
//    board's friends' rows and whole board (pages of 10 000 rows).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "percentile.hpp"
#include "online/leaderboard_names.hpp"
#include "server/board_summaries.hpp"
#include "server/migrations.hpp"
#include "server/token_hash.hpp"
#include "support/postgres_cluster.hpp"
#include "support/server_process.hpp"

namespace {
using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}
}  // namespace

int main(int argc, char** argv) {
  const int players = argc > 1 ? std::atoi(argv[1]) : 5000;
  const int requests = argc > 2 ? std::atoi(argv[2]) : 200;
  PostgresCluster cluster;
  if (!cluster.ok() || !cluster.createDatabase("bench")) {
    std::fprintf(stderr, "summary_read_cost: no PostgreSQL cluster: %s\n", cluster.reason().c_str());
    return 1;
  }
  const std::string conninfo = cluster.conninfo("bench");
  const std::string token(64, 'e');
  auto filling = Clock::now();
  {
    pqxx::connection c(conninfo);
    migrate(c);
    pqxx::work w(c);
    w.exec_params("INSERT INTO accounts(id, name) SELECT 100000 + g, 'player' || g FROM generate_series(1, $1) g",
                  players);
    w.exec_params(
        "INSERT INTO entries(board, account, score, details, seq) "
        "SELECT b.id, 100000 + g, 5 + abs(hashtext(b.id || ':' || g)) % 200, array_fill(305419896, ARRAY[8]), "
        "nextval('entry_seq') FROM boards b, generate_series(1, $1) g WHERE abs(hashtext(g || '/' || b.id)) % 10 < 6",
        players);
    w.exec_params("INSERT INTO entries(board, account, score, details, seq) "
                  "SELECT id, $1, 40, array_fill(305419896, ARRAY[8]), nextval('entry_seq') FROM boards",
                  static_cast<long long>(kDeveloperAccountId));
    w.exec("INSERT INTO friends(account, friend) SELECT 100001, 100001 + g FROM generate_series(1, 20) g");
    w.exec_params("UPDATE accounts SET token_hash = $1 WHERE id = 100001", sha256Hex(token));
    // Rows put in directly: their summaries are made as an upgrade makes them.
    for (const auto& row : w.exec("SELECT id FROM boards ORDER BY id")) rebuildBoardSummary(w, row[0].as<int>());
    w.commit();
    pqxx::work stats(c);
    stats.exec("ANALYZE");
    stats.commit();
  }
  std::printf("%d players, %.1f s to fill the boards\n", players, millisecondsSince(filling) / 1000);

  ServerProcess server(ZARBOLT_BINARY_DIR "/zarbolt-server", conninfo, 0,
                       {"--rate-limits", "local", "--address-rate", "1000000", "--address-burst", "1000000"});
  if (server.url().empty()) {
    std::fprintf(stderr, "summary_read_cost: the server did not start\n");
    return 1;
  }
  httplib::Client client("127.0.0.1", server.port());
  client.set_keep_alive(true);
  client.set_tcp_nodelay(true);
  client.set_read_timeout(60, 0);
  client.set_decompress(false);
  const httplib::Headers asPlayer = {{"Authorization", "Bearer " + token}, {"Accept-Encoding", "gzip"}};

  // 1. The summaries, whole and then with their tag.
  std::string tag;
  size_t compressed = 0;
  std::vector<double> whole, unchanged;
  for (int i = 0; i < requests; ++i) {
    auto start = Clock::now();
    auto r = client.Get("/v1/summaries", asPlayer);
    whole.push_back(millisecondsSince(start));
    if (!r || r->status != 200) return std::fprintf(stderr, "summary_read_cost: the summaries failed\n"), 1;
    tag = r->get_header_value("ETag");
    compressed = r->body.size();
  }
  httplib::Headers withTag = asPlayer;
  withTag.emplace("If-None-Match", tag);
  for (int i = 0; i < requests; ++i) {
    auto start = Clock::now();
    auto r = client.Get("/v1/summaries", withTag);
    unchanged.push_back(millisecondsSince(start));
    if (!r || r->status != 304) return std::fprintf(stderr, "summary_read_cost: no 304\n"), 1;
  }
  httplib::Client plain("127.0.0.1", server.port());
  auto full = plain.Get("/v1/summaries", {{"Authorization", "Bearer " + token}});
  std::printf("summaries 200: p50 %.2f ms  p99 %.2f ms  %zu bytes gzip (%zu whole)\n", percentile(whole, 0.5),
              percentile(whole, 0.99), compressed, full ? full->body.size() : 0);
  std::printf("summaries 304: p50 %.2f ms  p99 %.2f ms\n", percentile(unchanged, 0.5), percentile(unchanged, 0.99));

  // 2. The boards as the game downloaded them before, once.
  httplib::Client old("127.0.0.1", server.port());
  old.set_keep_alive(true);
  old.set_tcp_nodelay(true);
  old.set_read_timeout(60, 0);
  const httplib::Headers oldHeaders = {{"Authorization", "Bearer " + token}};
  size_t bytes = 0, sent = 0;
  auto start = Clock::now();
  auto list = old.Get("/v1/boards", oldHeaders);
  ++sent;
  if (!list || list->status != 200) return std::fprintf(stderr, "summary_read_cost: no board list\n"), 1;
  bytes += list->body.size();
  const nlohmann::json boards = nlohmann::json::parse(list->body);
  for (const auto& b : boards["boards"]) {
    int count = b["count"].get<int>();
    if (count < 1) continue;
    std::string name = b["name"].get<std::string>();
    auto friends = old.Get(("/v1/boards/" + name + "/entries?request=friends").c_str(), oldHeaders);
    ++sent;
    bytes += friends ? friends->body.size() : 0;
    for (int first = 1; first <= count; first += 10000) {
      std::string path = "/v1/boards/" + name + "/entries?request=global&start=" + std::to_string(first) +
                         "&end=" + std::to_string(std::min(count, first + 9999));
      auto page = old.Get(path.c_str(), oldHeaders);
      ++sent;
      bytes += page ? page->body.size() : 0;
    }
  }
  std::printf("before: %zu requests, %.1f MB, %.0f ms\n", sent, static_cast<double>(bytes) / 1e6,
              millisecondsSince(start));
  return 0;
}
