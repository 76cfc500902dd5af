// The server when things break: the database stopping in the middle of an
// upload, and the server itself killed and started again.
#include <chrono>
#include <future>
#include <pqxx/pqxx>

#include "online/leaderboard_names.hpp"
#include "server_fixture.hpp"

namespace {
TEST_F(ServerFixture, TheDatabaseStoppedMidUploadLeavesNothingHalfWritten) {
  Player ada = registerPlayer("ada");
  Solution zero = referenceSolution(0);
  {
    // The history insert, which comes after the entry's, waits long enough
    // for the database to be stopped while the upload's transaction is open.
    pqxx::connection c(conninfo);
    pqxx::work w(c);
    w.exec("CREATE FUNCTION linger() RETURNS trigger AS $$ BEGIN PERFORM pg_sleep(3); RETURN NEW; END $$ "
           "LANGUAGE plpgsql");
    w.exec("CREATE TRIGGER linger BEFORE INSERT ON uploads FOR EACH ROW EXECUTE FUNCTION linger()");
    w.commit();
  }
  std::future<Reply> pending = std::async(std::launch::async, [&] {
    return upload("level0moves", zero.words, zero.verdict.moves, ada.token);
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(800));
  ASSERT_TRUE(cluster().stop());
  Reply r = pending.get();
  EXPECT_EQ(r.status, 503) << r.body.dump();
  EXPECT_NE(r.body.value("error", "").find("nothing was stored"), std::string::npos) << r.body.dump();
  // While the database is away, every request says so.
  EXPECT_EQ(get("/v1/boards/level0moves").status, 503);
  ASSERT_TRUE(cluster().start());
  {
    pqxx::connection c(conninfo);
    pqxx::work w(c);
    EXPECT_EQ(w.exec("SELECT count(*) FROM entries")[0][0].as<int>(), 0);
    EXPECT_EQ(w.exec("SELECT count(*) FROM uploads")[0][0].as<int>(), 0);
    w.exec("DROP TRIGGER linger ON uploads");
    w.commit();
  }
  // The same upload goes through once the database is back.
  Reply again = upload("level0moves", zero.words, zero.verdict.moves, ada.token);
  ASSERT_EQ(again.status, 200) << again.body.dump();
  EXPECT_TRUE(again.body["stored"]);
  EXPECT_EQ(get("/v1/boards/level0moves").body["count"], 1);
}

TEST_F(ServerFixture, EveryAcceptedEntrySurvivesAKilledServer) {
  Solution zero = referenceSolution(0), two = referenceSolution(2);
  std::vector<Player> players;
  for (int i = 0; i < 4; ++i) {
    players.push_back(registerPlayer("p" + std::to_string(i)));
    uploadAll(i % 2 ? 2 : 0, i % 2 ? two : zero, players.back().token);
  }
  int port = server->port();
  server->stop(SIGKILL);
  startServer(port);
  for (const char* board : {"level0monsters", "level0tiles", "level0moves", "level2monsters", "level2tiles", "level2moves"})
    EXPECT_EQ(get(std::string("/v1/boards/") + board).body["count"], 2) << board;
  // The tokens still work.
  EXPECT_EQ(get("/v1/me", players[3].token).body["name"], "p3");
}
}  // namespace
