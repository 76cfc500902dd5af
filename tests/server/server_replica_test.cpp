// Board reads from a PostgreSQL streaming standby (--read-db): a primary and
// a standby of the test's own, the standby paused, killed and started again.
#include <chrono>
#include <functional>
#include <thread>

#include "server_fixture.hpp"
#include "support/postgres_standby.hpp"

namespace {
class ReplicaFixture : public ServerFixture {
 protected:
  void SetUp() override {
    ServerFixture::SetUp();
    ASSERT_TRUE(primary.ok()) << primary.reason();
    ASSERT_TRUE(primary.createDatabase("boards"));
    standby = std::make_unique<PostgresStandby>(primary);
    ASSERT_TRUE(standby->ok()) << standby->reason();
    conninfo = primary.conninfo("boards");
    startServer(0, {"--read-db", standby->conninfo("boards")});
  }

  // A statement run on the standby directly.
  void onStandby(const std::string& sql) {
    pqxx::connection c(standby->conninfo("boards"));
    pqxx::nontransaction w(c);
    w.exec(sql);
  }
  bool standbyHas(const std::string& query) {
    try {
      pqxx::connection c(standby->conninfo("boards"));
      pqxx::nontransaction w(c);
      return !w.exec(query).empty();
    } catch (const std::exception&) {
      return false;  // not up yet
    }
  }
  // Replay stops: what the primary writes from now on stays off the standby.
  void pauseReplay() { onStandby("SELECT pg_wal_replay_pause()"); }
  void resumeReplay() { onStandby("SELECT pg_wal_replay_resume()"); }

  // Whether the board's entries, as read with the token (none: anonymous), hold the account's row.
  bool shows(const std::string& board, uint32_t account, const std::string& token = "") {
    Reply r = get("/v1/boards/" + board + "/entries", token);
    EXPECT_EQ(r.status, 200) << r.body.dump();
    for (const json& row : r.body.value("entries", json::array()))
      if (row["account"] == account) return true;
    return false;
  }

  static bool eventually(const std::function<bool()>& condition) {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < until) {
      if (condition()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }

  PostgresCluster primary;
  std::unique_ptr<PostgresStandby> standby;
};

TEST_F(ReplicaFixture, BoardReadsComeFromTheReplicaWhileAPlayerSeesTheirOwnWritesAtOnce) {
  Player ada = registerPlayer("ada"), bob = registerPlayer("bob");
  ASSERT_TRUE(eventually([&] { return standbyHas("SELECT 1 FROM accounts WHERE id = " + std::to_string(bob.account)); }));
  pauseReplay();

  Solution s = referenceSolution(0);
  ASSERT_EQ(upload("level0moves", s.words, s.verdict.moves, ada.token).status, 200);
  // The replica has not replayed the upload: the readers it serves do not see it yet...
  EXPECT_FALSE(shows("level0moves", ada.account));
  EXPECT_FALSE(shows("level0moves", ada.account, bob.token));
  // ...but its player does, in every view of the board.
  EXPECT_TRUE(shows("level0moves", ada.account, ada.token));
  EXPECT_EQ(get("/v1/boards/level0moves/entries?request=around", ada.token).body["entries"].size(), 1u);
  EXPECT_EQ(get("/v1/boards/level0moves/entries?request=friends", ada.token).body["entries"].size(), 1u);
  EXPECT_EQ(get("/v1/boards/level0moves", ada.token).body["count"], 1);
  // So does the administrator, who reads the primary.
  EXPECT_TRUE(shows("level0moves", ada.account, adminToken));
  // A token that is not valid reads as nobody's.
  EXPECT_FALSE(shows("level0moves", ada.account, std::string(64, 'f')));

  resumeReplay();
  EXPECT_TRUE(eventually([&] { return shows("level0moves", ada.account); }));
}

TEST_F(ReplicaFixture, ReadsGoOnFromThePrimaryWhileTheReplicaIsDownAndReturnOnceItCaughtUp) {
  Player ada = registerPlayer("ada");
  Solution s = referenceSolution(1);
  ASSERT_TRUE(standby->stop(true));

  // Written while the standby is away, and read at once from the primary.
  ASSERT_EQ(upload("level1moves", s.words, s.verdict.moves, ada.token).status, 200);
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(shows("level1moves", ada.account));
    EXPECT_EQ(get("/v1/boards").status, 200);
  }

  ASSERT_TRUE(standby->start());
  ASSERT_TRUE(eventually([&] {
    return standbyHas("SELECT 1 FROM entries WHERE account = " + std::to_string(ada.account));
  })) << "the standby did not catch up";

  // Reads are back on the replica when what it has not replayed stays unseen,
  // while the row written in its absence shows.
  pauseReplay();
  ASSERT_EQ(upload("level1tiles", s.words, s.verdict.tiles, ada.token).status, 200);
  EXPECT_TRUE(eventually([&] { return !shows("level1tiles", ada.account); })) << "reads did not return to the replica";
  EXPECT_TRUE(shows("level1moves", ada.account));
  resumeReplay();
}

TEST_F(ServerFixture, AReadReplicaThatIsNeverThereLeavesTheReadsToThePrimary) {
  startServer(0, {"--read-db", "host=" + folder.path() + " port=5432 user=zarbolt dbname=none"});
  Player ada = registerPlayer("ada");
  Solution s = referenceSolution(0);
  uploadAll(0, s, ada.token);
  for (const char* path : {"/v1/boards", "/v1/boards/level0tiles", "/v1/boards/level0tiles/entries"}) {
    Reply r = get(path);
    EXPECT_EQ(r.status, 200) << path << " " << r.body.dump();
  }
  EXPECT_EQ(get("/v1/boards/level0tiles/entries").body["entries"].size(), 1u);
  EXPECT_EQ(get("/v1/health").status, 200);
}
}  // namespace
