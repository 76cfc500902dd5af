// The game's HTTP backend against a real server: registration and the token
// file, downloads equal to the SQLite backend's on the same rows, the upload
// chain, and a server that is down, slow or back again.
#include <sys/stat.h>

#include <chrono>
#include <cmath>
#include <future>
#include <thread>

#include "language/headless_runner.hpp"
#include "online/http_platform.hpp"
#include "online/leaderboard_manager.hpp"
#include "online/leaderboard_names.hpp"
#include "online/platform_database.hpp"
#include "online/sqlite_platform.hpp"
#include "online/token_file.hpp"
#include "server/board_store.hpp"
#include "server/connection_pool.hpp"
#include "server/token_hash.hpp"
#include "server_fixture.hpp"
#include "support/tool_runner.hpp"

namespace {
using Clock = std::chrono::steady_clock;

class HttpPlatformTest : public ServerFixture {
 protected:
  std::unique_ptr<HttpPlatform> platformFor(const std::string& url, ClientTimeouts timeouts = {}) {
    return std::make_unique<HttpPlatform>(url, folder.file(kTokenFileName), timeouts);
  }
  void startGame(const std::string& url, ClientTimeouts timeouts = {}) {
    auto platform = platformFor(url, timeouts);
    http = platform.get();
    services = std::make_unique<OnlineServices>(std::move(platform));
    manager = std::make_unique<LeaderboardManager>(*services, runner);
  }
  // Steps the game (1/60 s a step) until the condition holds; false after 15 s of waiting.
  bool stepUntil(const std::function<bool()>& condition, double stepSeconds = 1.0 / 60) {
    auto limit = Clock::now() + std::chrono::seconds(15);
    while (Clock::now() < limit) {
      manager->step(stepSeconds);
      if (condition()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
  }
  // Every request answered and every result handed out.
  bool settle() {
    int quiet = 0;
    return stepUntil([&] { return (http->backlog() == 0 ? ++quiet : (quiet = 0)) > 3; });
  }
  const LeaderboardSnapshot& global(int level, int kind) { return manager->level(level).board(kind).globalSnapshot(); }
  const LeaderboardSnapshot& friends(int level, int kind) {
    return manager->level(level).board(kind).friendsSnapshot();
  }
  void TearDown() override {
    manager.reset();
    services.reset();
    ServerFixture::TearDown();
  }

  HeadlessRunner runner;
  HttpPlatform* http = nullptr;
  std::unique_ptr<OnlineServices> services;
  std::unique_ptr<LeaderboardManager> manager;
};

TEST_F(HttpPlatformTest, AFirstStartRegistersAndKeepsTheTokenForThePlayerOnly) {
  startGame(server->url());
  ASSERT_TRUE(services->platformAvailable());
  ASSERT_TRUE(settle());
  EXPECT_TRUE(services->online());
  ServerToken token;
  ASSERT_TRUE(readServerToken(folder.file(kTokenFileName), server->url(), token));
  EXPECT_NE(token.account, 0u);
  struct stat info {};
  ASSERT_EQ(stat(folder.file(kTokenFileName).c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_EQ(get("/v1/me", token.token).body["account"], token.account);
  // The account id reaches the game at the next online check.
  services->checkPersona();
  EXPECT_EQ(localAccountId, token.account);
  ASSERT_TRUE(stepUntil([&] { return services->statsReady(); }));

  // A second start uses the same account.
  manager.reset();
  services.reset();
  startGame(server->url());
  ASSERT_TRUE(settle());
  EXPECT_EQ(localAccountId, token.account);
  ServerToken again;
  ASSERT_TRUE(readServerToken(folder.file(kTokenFileName), server->url(), again));
  EXPECT_EQ(again.token, token.token);
}

// The same rows in a SQLite platform database and on the server give the same snapshots.
TEST_F(HttpPlatformTest, SnapshotsEqualTheSqliteBackendsOnTheSameRows) {
  TempFolder local;
  auto db = PlatformDatabase::open(local.file("platform.db"), true);
  ASSERT_TRUE(db && db->createSchema());
  constexpr uint32_t kMe = 4242;
  ASSERT_TRUE(db->setSetting("account", std::to_string(kMe)));
  ASSERT_TRUE(db->setFriends({11, 13}));
  // The server's rows go in through its store, whose transactions keep the boards' summaries.
  ConnectionPool pool(conninfo, 1);
  BoardStore store(pool);
  {
    struct Row {
      const char* board;
      uint32_t account;
      const char* name;
      int score;
    } rows[] = {
        {"level4tiles", 11, "ann", 3},  {"level4tiles", 12, "bob", 3},  {"level4tiles", 13, "cid", 4},
        {"level4tiles", 14, "dee", 10}, {"level4tiles", kMe, "me", 3},  {"level4tiles", kDeveloperAccountId, "Dev", 3},
        {"level4tiles", 15, "Ann", 3},  {"level7moves", 16, "solo", 42}, {"level9monsters", 11, "ann", 1000},
        {"level9monsters", 12, "bob", 5}, {"level9monsters", kMe, "me", 77}, {"level9monsters", 14, "dee", 1000},
    };
    for (const Row& r : rows) {
      std::vector<int32_t> details = {static_cast<int32_t>(kPackedSolutionMarker), static_cast<int32_t>(r.account)};
      StoredEntry e{r.account, r.name, r.score, details};
      bool changed = false;
      BoardHandle board = 0;
      bool found = false;
      ASSERT_TRUE(db->findBoard(r.board, board, found) && found);
      ASSERT_TRUE(db->upload(board, e, UploadMethod::ForceUpdate, changed));
      ASSERT_TRUE(db->setPersonName(r.account, r.name));
      std::optional<BoardInfo> onServer = store.board(r.board);
      ASSERT_TRUE(onServer);
      store.upload(onServer->id, r.account, r.score, true, details, [] {}, std::string(r.name));
    }
    // The player of this test is account kMe, with the same friends.
    pqxx::connection c(conninfo);
    pqxx::work w(c);
    std::string token = std::string(64, 'b');
    w.exec_params("UPDATE accounts SET token_hash = $2 WHERE id = $1", static_cast<long long>(kMe), sha256Hex(token));
    w.exec_params("INSERT INTO friends(account, friend) VALUES($1, 11), ($1, 13)", static_cast<long long>(kMe));
    w.commit();
    std::string why;
    ASSERT_TRUE(writeServerToken(folder.file(kTokenFileName), server->url(), ServerToken{kMe, token}, why)) << why;
  }

  // The local service's snapshots first.
  auto localPlatform = std::make_unique<SqlitePlatform>(local.file("platform.db"));
  SqlitePlatform& localWorker = *localPlatform;
  OnlineServices localServices(std::move(localPlatform));
  LeaderboardManager localManager(localServices, runner);
  for (int i = 0; i < 12; ++i) {
    localWorker.waitForWorker();  // each pump hands out what the database's worker has done
    localManager.step(1.0 / 60);
  }
  startGame(server->url());
  ASSERT_TRUE(settle());
  ASSERT_EQ(localAccountId, kMe);
  for (auto [level, kind] : {std::pair{4, 1}, std::pair{7, 2}, std::pair{9, 0}, std::pair{0, 0}}) {
    for (bool isGlobal : {true, false}) {
      const Leaderboard& lb = localManager.level(level).board(kind);
      const LeaderboardSnapshot& want = isGlobal ? lb.globalSnapshot() : lb.friendsSnapshot();
      const LeaderboardSnapshot& got = isGlobal ? global(level, kind) : friends(level, kind);
      std::string where = leaderboardName(level, static_cast<BoardKind>(kind)) + (isGlobal ? " global" : " friends");
      // The panels list the first five rows; the player's replays read their own row's words.
      for (size_t i = 0; i < std::max(got.rows.size(), want.rows.size()) && i < 5; ++i) {
        ASSERT_LT(i, got.rows.size()) << where;
        ASSERT_LT(i, want.rows.size()) << where;
        EXPECT_EQ(got.rows[i].accountId, want.rows[i].accountId) << where << " row " << i;
        EXPECT_EQ(got.rows[i].name, want.rows[i].name) << where << " row " << i;
        EXPECT_EQ(got.rows[i].score, want.rows[i].score) << where << " row " << i;
      }
      EXPECT_EQ(got.ownRow.details, want.ownRow.details) << where;
      EXPECT_EQ(got.minScore, want.minScore) << where;
      EXPECT_EQ(got.maxScore, want.maxScore) << where;
      EXPECT_EQ(got.devRow.score, want.devRow.score) << where;
      EXPECT_EQ(got.ownRow.score, want.ownRow.score) << where;
      for (int b = 0; b < kHistogramBuckets; ++b) EXPECT_DOUBLE_EQ(got.histogram[b], want.histogram[b]) << where << b;
    }
  }
  EXPECT_EQ(http->leaderboardEntryCount(manager->level(4).board(1).boardHandle()), 7);
  EXPECT_EQ(friends(4, 1).rows.size(), 3u);
}

TEST_F(HttpPlatformTest, AVictoryUploadsToTheThreeBoardsAndTheRowsComeBack) {
  Solution zero = referenceSolution(0);
  startGame(server->url());
  ASSERT_TRUE(settle());
  services->checkPersona();
  uint32_t me = localAccountId;
  ASSERT_NE(me, 0u);
  manager->setSelectedLevel(0);
  manager->submitScores(0, zero.words);
  ASSERT_TRUE(settle());
  Reply rows = get("/v1/boards/level0moves/entries");
  ASSERT_EQ(rows.body["entries"].size(), 1u);
  EXPECT_EQ(rows.body["entries"][0]["account"], me);
  EXPECT_EQ(rows.body["entries"][0]["score"], zero.verdict.moves);
  // Each changed board was downloaded again: the player's rows are there.
  for (int k = 0; k < 3; ++k) {
    ASSERT_NE(manager->ownRowOf(k), nullptr);
    EXPECT_EQ(static_cast<uint32_t>(manager->ownRowOf(k)->details[0]), kPackedSolutionMarker) << k;
  }
  EXPECT_EQ(manager->ownRowOf(2)->score, zero.verdict.moves);
  pqxx::connection c(conninfo);
  pqxx::work w(c);
  EXPECT_EQ(w.exec_params("SELECT count(*) FROM uploads WHERE account = $1", static_cast<long long>(me))[0][0].as<int>(),
            3);
}

TEST_F(HttpPlatformTest, AServerDownAtStartFillsThePanelsOnceItIsBack) {
  Solution zero = referenceSolution(0);
  Reply dev = post("/v1/boards/level0moves/entries",
                   json{{"score", zero.verdict.moves}, {"details", zero.words}, {"account", kDeveloperAccountId}},
                   adminToken);
  ASSERT_EQ(dev.status, 200);
  int port = server->port();
  std::string url = server->url();
  server->stop();

  startGame(url, ClientTimeouts{500, 1000});
  // The 5-second check finds the server gone: offline, nothing shown.
  ASSERT_TRUE(stepUntil([&] { return !services->online(); }, 5.1));
  EXPECT_TRUE(global(0, 2).rows.empty());

  startServer(port);
  ASSERT_TRUE(stepUntil([&] { return services->online(); }, 5.1));
  ASSERT_TRUE(settle());
  ASSERT_EQ(global(0, 2).rows.size(), 1u);
  EXPECT_EQ(global(0, 2).devRow.score, zero.verdict.moves);
}

TEST_F(HttpPlatformTest, AServerGoneMidGameKeepsThePanelsAndComesBack) {
  Solution zero = referenceSolution(0);
  Player other = registerPlayer("other");
  uploadAll(0, zero, other.token);
  int port = server->port();
  startGame(server->url(), ClientTimeouts{500, 1000});
  ASSERT_TRUE(settle());
  ASSERT_EQ(global(0, 0).rows.size(), 1u);

  server->stop(SIGKILL);
  ASSERT_TRUE(stepUntil([&] { return !services->online(); }, 5.1));
  // An upload while the server is away fails without harm.
  manager->submitScores(0, zero.words);
  for (int i = 0; i < 30; ++i) manager->step(1.0 / 60);
  // What was downloaded before is still there for the panels.
  ASSERT_EQ(global(0, 0).rows.size(), 1u);
  EXPECT_EQ(global(0, 0).rows[0].name, "Other");

  startServer(port);
  ASSERT_TRUE(stepUntil([&] { return services->online(); }, 5.1));
  EXPECT_EQ(global(0, 0).rows.size(), 1u);
}

TEST_F(HttpPlatformTest, ATokenReplacedWhileTheGameRunsIsTakenUpAndARevokedOneStartsAfresh) {
  Solution zero = referenceSolution(0);
  startGame(server->url());
  ASSERT_TRUE(settle());
  services->checkPersona();
  uint32_t me = localAccountId;
  ASSERT_NE(me, 0u);
  std::string tokenFile = folder.file(kTokenFileName);

  // The player replaces the token with the tool while the game runs.
  ToolResult replaced = runTool(ZARBOLT_BINARY_DIR "/zarbolt-platform", {server->url(), "--token", tokenFile, "replace-token"});
  ASSERT_EQ(replaced.status, 0) << replaced.err;
  ServerToken fresh;
  ASSERT_TRUE(readServerToken(tokenFile, server->url(), fresh));
  // The next check takes the new token up: the same account, whose victories go through.
  services->checkPersona();
  ASSERT_TRUE(settle());
  services->checkPersona();
  EXPECT_EQ(localAccountId, me);
  manager->setSelectedLevel(0);
  manager->submitScores(0, zero.words);
  ASSERT_TRUE(settle());
  Reply rows = get("/v1/boards/level0moves/entries");
  ASSERT_EQ(rows.body["entries"].size(), 1u);
  EXPECT_EQ(rows.body["entries"][0]["account"], me);
  ServerToken kept;
  ASSERT_TRUE(readServerToken(tokenFile, server->url(), kept));
  EXPECT_EQ(kept.token, fresh.token);

  // Revoked by the administrator: the game registers a new account at its next check.
  ASSERT_EQ(post("/v1/admin/revoke-token", json{{"account", me}}, adminToken).body["revoked"], true);
  services->checkPersona();
  ASSERT_TRUE(settle());
  services->checkPersona();
  ServerToken renewed;
  ASSERT_TRUE(readServerToken(tokenFile, server->url(), renewed));
  EXPECT_NE(renewed.account, me);
  EXPECT_EQ(localAccountId, renewed.account);
  EXPECT_EQ(get("/v1/me", renewed.token).status, 200);
}

// A server that holds every request: the game's steps go on while it does,
// and the check turns offline once the requests time out.
TEST_F(HttpPlatformTest, ASlowServerNeverHoldsTheGameUp) {
  httplib::Server slow;
  std::atomic<int> held{0};
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  slow.Get(".*", [&](const httplib::Request&, httplib::Response& res) {
    ++held;
    released.wait_for(std::chrono::seconds(5));
    res.status = 503;
  });
  slow.Post(".*", [&](const httplib::Request&, httplib::Response& res) {
    ++held;
    released.wait_for(std::chrono::seconds(5));
    res.status = 503;
  });
  int port = slow.bind_to_any_port("127.0.0.1");
  std::thread serving([&] { slow.listen_after_bind(); });

  startGame("http://127.0.0.1:" + std::to_string(port), ClientTimeouts{500, 2000});
  // Steps run while the server sits on a request.
  int steps = 0;
  ASSERT_TRUE(stepUntil([&] { return ++steps > 30 && held > 0 && http->backlog() > 0; }));
  ASSERT_TRUE(stepUntil([&] { return !services->online(); }, 5.1));
  EXPECT_TRUE(global(0, 0).rows.empty());
  release.set_value();
  manager.reset();
  services.reset();
  slow.stop();
  serving.join();
}
}  // namespace
