// Rate limits: two servers on one database count a client together (or each
// its own with --rate-limits local), every 429 says when to come back, and
// behind the trusted proxy the key is the address the proxy added.
#include <pqxx/pqxx>

#include "server/leaderboard_api.hpp"
#include "puzzle_fixture.hpp"
#include "server_fixture.hpp"

namespace {
class TwoServers : public ServerFixture {
 protected:
  // Both servers on this test's database with the same options.
  void startBoth(std::vector<std::string> options) {
    startServer(0, options);
    {
      // Each case starts with full buckets, whatever the one before spent.
      pqxx::connection c(conninfo);
      pqxx::work w(c);
      w.exec("DELETE FROM rate_buckets");
      w.commit();
    }
    options.insert(options.end(), {"--admin-token-file", adminTokenFile});
    second = std::make_unique<ServerProcess>(ZARBOLT_BINARY_DIR "/zarbolt-server", conninfo, 0, options);
    ASSERT_FALSE(second->url().empty()) << "the second server did not start";
  }
  void TearDown() override {
    second.reset();
    ServerFixture::TearDown();
  }
  std::unique_ptr<ServerProcess> second;
};

// A refusal says, in its Retry-After header, a whole number of seconds of at least one.
void expectRetryAfter(const Reply& r, const std::string& what) {
  ASSERT_EQ(r.status, 429) << what;
  ASSERT_FALSE(r.retryAfter.empty()) << what << ": a 429 without Retry-After";
  EXPECT_EQ(r.retryAfter.find_first_not_of("0123456789"), std::string::npos) << what << ": " << r.retryAfter;
  EXPECT_GE(std::stoi(r.retryAfter), 1) << what;
}

TEST_F(TwoServers, ShareEveryLimitThroughTheDatabaseUnlessToldToCountLocally) {
  Player ada = registerPlayer("ada");
  struct Limit {
    const char* what;
    std::vector<std::string> options;  // a burst of 3 for this limit, 1 a minute after it
    std::function<Reply(int port, int i)> send;
    int okStatus;
  } limits[] = {
      {"requests per address", {"--address-rate", "0.016", "--address-burst", "3"},
       [&](int port, int) { return requestAt(port, "GET", "/v1/boards/level0moves"); }, 200},
      {"registrations per address", {"--register-burst", "3"},
       [&](int port, int i) {
         return requestAt(port, "POST", "/v1/accounts", "", json{{"name", "bot" + std::to_string(i)}}.dump());
       },
       201},
      {"writes per account", {"--write-rate", "0.016", "--write-burst", "3"},
       [&](int port, int) { return requestAt(port, "PUT", "/v1/friends", ada.token, json{{"accounts", {7}}}.dump()); },
       200},
      // The same puzzle each time: the first publishes it, the next find it published.
      {"publications per account", {"--publish-rate", "0.016", "--publish-burst", "3"},
       [&](int port, int) {
         Reply r = requestAt(port, "POST", "/v1/puzzles", ada.token, json{{"text", authorForm("two-by-two")}}.dump());
         if (r.status == 201) r.status = 200;
         return r;
       },
       200},
  };
  for (const char* mode : {"shared", "local"}) {
    for (const Limit& limit : limits) {
      std::string what = std::string(limit.what) + ", " + mode;
      std::vector<std::string> options = limit.options;
      options.insert(options.end(), {"--rate-limits", mode});
      startBoth(options);
      // The proxy in front sends a client's requests to either server in turn.
      int passed = 0;
      for (int i = 0; i < 8; ++i) {
        Reply r = limit.send(i % 2 ? second->port() : server->port(), i);
        if (r.status == limit.okStatus)
          ++passed;
        else
          expectRetryAfter(r, what);
      }
      // Shared: one burst for the client. Local: one burst on each server.
      EXPECT_EQ(passed, std::string(mode) == "shared" ? 3 : 6) << what;
    }
  }
}

TEST_F(TwoServers, LimitsHoldWhileTheDatabaseIsAwayAndAreSharedAgainAfter) {
  startBoth({"--address-rate", "0.016", "--address-burst", "3"});
  auto read = [&](int port) { return requestAt(port, "GET", "/v1/boards/level0moves").status; };
  ASSERT_EQ(read(server->port()), 200);
  ASSERT_TRUE(cluster().stop());
  // Without the database each server counts for itself: what it cannot serve
  // is a 503, and a client over the limit still gets its 429.
  std::vector<int> statuses;
  for (int i = 0; i < 3; ++i) statuses.push_back(read(server->port()));
  EXPECT_EQ(statuses, (std::vector<int>{503, 503, 429}));
  ASSERT_TRUE(cluster().start());
  // Back on the database's buckets: the first request is still counted there,
  // so the second server, which has seen none, lets two through and not three.
  statuses.clear();
  for (int i = 0; i < 3; ++i) statuses.push_back(read(second->port()));
  EXPECT_EQ(statuses, (std::vector<int>{200, 200, 429}));
}

TEST_F(ServerFixture, BehindTheProxyTheKeyIsTheLastAddressItAdded) {
  startServer(0, {"--trusted-proxy", "127.0.0.1", "--address-rate", "0.016", "--address-burst", "2"});
  auto from = [&](std::vector<std::string> lines) {
    httplib::Headers headers;
    for (const std::string& line : lines) headers.emplace("X-Forwarded-For", line);
    return requestAt(server->port(), "GET", "/v1/boards/level0moves", "", "", headers);
  };
  // The client writes a line of its own, new each time; the proxy appends its line.
  EXPECT_EQ(from({"10.0.0.1", "203.0.113.5"}).status, 200);
  EXPECT_EQ(from({"10.0.0.2", "203.0.113.5"}).status, 200);
  expectRetryAfter(from({"10.0.0.3, 10.0.0.4", "203.0.113.5"}), "a forged first line");
  // Another client of the proxy has its own bucket.
  EXPECT_EQ(from({"203.0.113.5", "198.51.100.7"}).status, 200);
}

TEST(RateLimitAddress, IsTheProxysLastEntryOrThePeer) {
  const std::string proxy = "127.0.0.1";
  struct Case {
    const char* what;
    std::string peer;
    std::vector<std::string> lines;
    std::string trusted, expected;
  } cases[] = {
      {"no trusted proxy", "192.0.2.1", {"10.0.0.1"}, "", "192.0.2.1"},
      {"a peer that is not the proxy", "192.0.2.1", {"10.0.0.1"}, proxy, "192.0.2.1"},
      {"the proxy without the header", proxy, {}, proxy, proxy},
      {"one line", proxy, {"10.0.0.1, 198.51.100.7"}, proxy, "198.51.100.7"},
      {"a line of the proxy's own", proxy, {"10.0.0.1, 10.0.0.2", "198.51.100.7"}, proxy, "198.51.100.7"},
      {"blanks and tabs", proxy, {"10.0.0.1 ,\t198.51.100.7 \t"}, proxy, "198.51.100.7"},
      {"IPv6", proxy, {"10.0.0.1", "2001:db8::7"}, proxy, "2001:db8::7"},
      {"no address last", proxy, {"198.51.100.7", "unknown"}, proxy, proxy},
      {"an empty last entry", proxy, {"198.51.100.7,"}, proxy, proxy},
      {"a port", proxy, {"198.51.100.7:4000"}, proxy, proxy},
  };
  for (const Case& c : cases) EXPECT_EQ(rateLimitAddress(c.peer, c.lines, c.trusted), c.expected) << c.what;
}
}  // namespace
