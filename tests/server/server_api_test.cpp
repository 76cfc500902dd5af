// The leaderboard server through its HTTP interface, on a real PostgreSQL.
#include <pqxx/pqxx>

#include "online/leaderboard_names.hpp"
#include "server/migrations.hpp"
#include "server_fixture.hpp"

namespace {
// Each registration gets its own 64-character token and account, neither of which is the
// developer's. A rename drops surrounding whitespace and turns the tab into one space.
TEST_F(ServerFixture, AccountsGetATokenThatOnlyTheirDigestIsKeptOf) {
  Player ada = registerPlayer("ada");
  ASSERT_EQ(ada.token.size(), 64u);
  Player bob = registerPlayer("bob");
  EXPECT_NE(ada.token, bob.token);
  EXPECT_NE(ada.account, bob.account);
  EXPECT_NE(ada.account, kDeveloperAccountId);

  Reply me = get("/v1/me", ada.token);
  ASSERT_EQ(me.status, 200);
  EXPECT_EQ(me.body["account"], ada.account);
  EXPECT_EQ(me.body["name"], "ada");

  Reply renamed = request("PUT", "/v1/me", ada.token, json{{"name", "  Ada\tLovelace "}}.dump());
  ASSERT_EQ(renamed.status, 200);
  EXPECT_EQ(get("/v1/me", ada.token).body["name"], "Ada Lovelace");

  // The database holds no token, only SHA-256 digests.
  pqxx::connection c(conninfo);
  pqxx::work w(c);
  // Every stored digest is 64 characters, the length of SHA-256 in hex, and equals neither
  // player's token.
  for (const auto& row : w.exec("SELECT token_hash FROM accounts WHERE token_hash IS NOT NULL")) {
    std::string digest = row[0].as<std::string>();
    EXPECT_EQ(digest.size(), 64u);
    EXPECT_NE(digest, ada.token);
    EXPECT_NE(digest, bob.token);
  }
}

TEST_F(ServerFixture, MissingForgedAndMisplacedTokensAreRefused) {
  Player ada = registerPlayer("ada");
  Solution s = referenceSolution(0);
  std::string forged = ada.token;
  // Changing only the first character, to e if it was f and to f otherwise, keeps the token hex
  // and of the right length but makes it differ.
  forged[0] = forged[0] == 'f' ? 'e' : 'f';
  struct Case {
    const char* what;
    std::string method, path, token, body;
    int status;
  } cases[] = {
      {"no token", "POST", "/v1/boards/level0monsters/entries", "",
       json{{"score", 2}, {"details", s.words}}.dump(), 401},
      {"forged token", "POST", "/v1/boards/level0monsters/entries", forged,
       json{{"score", 2}, {"details", s.words}}.dump(), 401},
      {"not hex", "GET", "/v1/me", std::string(64, 'z'), "", 401},
      {"too short", "GET", "/v1/me", "abc", "", 401},
      {"someone else's row", "POST", "/v1/boards/level0monsters/entries", ada.token,
       json{{"score", 2}, {"details", s.words}, {"account", kDeveloperAccountId}}.dump(), 403},
      {"admin command", "DELETE", "/v1/boards/level0monsters/entries/1000", ada.token, "", 403},
      {"admin reset", "POST", "/v1/admin/reset-achievements", ada.token, json{{"account", ada.account}}.dump(), 403},
      {"friends of nobody", "GET", "/v1/boards/level0monsters/entries?request=friends", "", "", 401},
      {"achievements of nobody", "GET", "/v1/achievements", "", "", 401},
  };
  for (const Case& c : cases) {
    Reply r = request(c.method, c.path, c.token, c.body);
    EXPECT_EQ(r.status, c.status) << c.what << ": " << r.body.dump();
    EXPECT_TRUE(r.body.contains("error")) << c.what;
  }
  // None of the refused uploads left a row on the board.
  EXPECT_EQ(get("/v1/boards/level0monsters").body["count"], 0);
}

TEST_F(ServerFixture, BoardsAreTheGamesHundredAndTwentySix) {
  Reply r = get("/v1/boards");
  ASSERT_EQ(r.status, 200);
  std::vector<std::string> names;
  for (const json& b : r.body["boards"]) names.push_back(b["name"]);
  // The board list must match allLeaderboardNames in content and order.
  EXPECT_EQ(names, allLeaderboardNames());
  EXPECT_EQ(get("/v1/boards/level41moves").status, 200);
  EXPECT_EQ(get("/v1/boards/level42moves").status, 404);
  // A board that does not exist gives 404 for its entries as well as for itself.
  EXPECT_EQ(get("/v1/boards/level42moves/entries").status, 404);
}

// Under the default keep-best method an upload is stored only when it beats the account's current
// row, while force-update always writes it. The reply reports whether it was stored, along with
// the server's own re-scoring.
TEST_F(ServerFixture, UploadsAreReScoredAndKeptBestUnlessForced) {
  Player ada = registerPlayer("ada");
  Solution s = referenceSolution(2);
  Reply first = upload("level2moves", s.words, s.verdict.moves, ada.token);
  ASSERT_EQ(first.status, 200) << first.body.dump();
  EXPECT_TRUE(first.body["stored"]);
  EXPECT_EQ(first.body["monsters"], s.verdict.monsters);

  // The same score again: kept; forced: written again.
  EXPECT_FALSE(upload("level2moves", s.words, s.verdict.moves, ada.token).body["stored"]);
  EXPECT_TRUE(upload("level2moves", s.words, s.verdict.moves, ada.token, "force-update").body["stored"]);

  // A worse solution (one more, unused monster) does not replace a better one unless forced.
  std::vector<std::string> rows = {">&v    ", "^.<    ", "      >", "       "};
  // This board for level 2 holds one more monster than the reference solution, and verifySolution
  // still accepts it.
  std::vector<int32_t> worse = packBoard(rows, 2);
  HeadlessRunner runner;
  SolutionVerdict w = verifySolution(runner, 2, worse);
  ASSERT_TRUE(w.accepted) << w.reason;
  ASSERT_EQ(w.monsters, s.verdict.monsters + 1);
  // The reference solution is the first upload to level2monsters, so the reply's stored must be
  // true.
  EXPECT_FALSE(upload("level2monsters", s.words, s.verdict.monsters, ada.token).body.value("stored", false) == false);
  // One more monster scores worse here, so keep-best leaves the better row in place.
  EXPECT_FALSE(upload("level2monsters", worse, w.monsters, ada.token).body["stored"]);
  Reply rows1 = get("/v1/boards/level2monsters/entries");
  ASSERT_EQ(rows1.body["entries"].size(), 1u);
  EXPECT_EQ(rows1.body["entries"][0]["score"], s.verdict.monsters);
  // Forcing replaces the row rather than adding one, so the board still holds a single entry for
  // ada.
  EXPECT_TRUE(upload("level2monsters", worse, w.monsters, ada.token, "force-update").body["stored"]);
  Reply rows2 = get("/v1/boards/level2monsters/entries");
  ASSERT_EQ(rows2.body["entries"].size(), 1u);
  EXPECT_EQ(rows2.body["entries"][0]["score"], w.monsters);
  EXPECT_EQ(rows2.body["entries"][0]["details"].get<std::vector<int32_t>>(), worse);
  // Back to the better one with keep-best.
  EXPECT_TRUE(upload("level2monsters", s.words, s.verdict.monsters, ada.token).body["stored"]);
}

// Each refused upload gets 422 and a one-line reason containing the expected phrase. Neither the
// boards nor the uploads table change, so only the first accepted upload is counted.
TEST_F(ServerFixture, RefusedSolutionsSayWhyAndLeaveTheBoardAsItWas) {
  Player ada = registerPlayer("ada");
  Solution zero = referenceSolution(0), two = referenceSolution(2);
  ASSERT_EQ(upload("level0moves", zero.words, zero.verdict.moves, ada.token).status, 200);

  std::vector<int32_t> badMarker = zero.words;
  badMarker[0] = 0x12345678;
  std::vector<int32_t> notAMonster = zero.words;
  notAMonster[3] = 0x7f;
  std::vector<int32_t> darkSize = zero.words;
  // Fifty words pass the word-count limit, since 51 give 400 in the request test, so this case
  // reaches the size check.
  darkSize.resize(50, 0);
  struct Case {
    const char* what;
    std::string board;
    std::vector<int32_t> words;
    int32_t score;
    std::string reason;
  } cases[] = {
      {"a failing board", "level0moves", packBoard({"&      ", "       ", "       ", "       "}, 0), 1, "fails"},
      {"a false score", "level0moves", zero.words, zero.verdict.moves - 1, "differs from the re-scored"},
      {"a board of another level", "level0moves", two.words, two.verdict.moves, "offers"},
      {"an illegal palette", "level0monsters", packBoard({"&&.    ", "       ", "       ", "       "}, 0), 3,
       "uses 2 In on floor 4F where the level offers 1"},
      {"no marker", "level0moves", badMarker, zero.verdict.moves, "marker"},
      {"a cell that is no monster", "level0moves", notAMonster, zero.verdict.moves, "no monster"},
      {"a dark-world size on a light level", "level0moves", darkSize, zero.verdict.moves, "takes 8"},
  };
  for (const Case& c : cases) {
    Reply r = upload(c.board, c.words, c.score, ada.token, "force-update");
    EXPECT_EQ(r.status, 422) << c.what << ": " << r.body.dump();
    std::string reason = r.body.value("error", "");
    EXPECT_NE(reason.find(c.reason), std::string::npos) << c.what << ": " << reason;
    // The reason must stay on one line.
    EXPECT_EQ(reason.find('\n'), std::string::npos) << c.what;
  }
  Reply rows = get("/v1/boards/level0moves/entries");
  ASSERT_EQ(rows.body["entries"].size(), 1u);
  EXPECT_EQ(rows.body["entries"][0]["details"].get<std::vector<int32_t>>(), zero.words);
  EXPECT_EQ(get("/v1/boards/level0monsters").body["count"], 0);
  pqxx::connection c(conninfo);
  pqxx::work w(c);
  EXPECT_EQ(w.exec("SELECT count(*) FROM uploads")[0][0].as<int>(), 1);
}

// Five players upload the same score, so rank follows the order of upload.
TEST_F(ServerFixture, EntriesComeInRankOrderGlobalAroundAndFriends) {
  Solution s = referenceSolution(0);
  std::vector<Player> players;
  for (const char* name : {"ann", "ben", "cid", "dee", "eve"}) {
    players.push_back(registerPlayer(name));
    ASSERT_EQ(upload("level0tiles", s.words, s.verdict.tiles, players.back().token).status, 200);
  }
  Reply all = get("/v1/boards/level0tiles/entries?request=global&start=1&end=100");
  ASSERT_EQ(all.status, 200);
  ASSERT_EQ(all.body["entries"].size(), 5u);
  // Equal scores: earlier entries first.
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(all.body["entries"][i]["account"], players[i].account);
  EXPECT_EQ(all.body["count"], 5);

  // start and end count from 1 and both are included, so 2 to 3 gives two rows beginning with ben.
  Reply window = get("/v1/boards/level0tiles/entries?start=2&end=3");
  ASSERT_EQ(window.body["entries"].size(), 2u);
  EXPECT_EQ(window.body["entries"][0]["name"], "ben");

  // cid is third, and a range of 1 takes one rank on each side: ben, cid and dee.
  Reply around = get("/v1/boards/level0tiles/entries?request=around&range=1", players[2].token);
  ASSERT_EQ(around.body["entries"].size(), 3u);
  EXPECT_EQ(around.body["entries"][0]["name"], "ben");
  EXPECT_EQ(around.body["entries"][2]["name"], "dee");

  ASSERT_EQ(request("PUT", "/v1/friends", players[0].token, json{{"accounts", {players[3].account, 999999}}}.dump()).status,
            200);
  // Besides dee, the friends board includes ann's own row. The unknown account 999999 adds no row.
  Reply friends = get("/v1/boards/level0tiles/entries?request=friends", players[0].token);
  ASSERT_EQ(friends.body["entries"].size(), 2u);
  EXPECT_EQ(friends.body["entries"][0]["name"], "ann");
  EXPECT_EQ(friends.body["entries"][1]["name"], "dee");
  Reply list = get("/v1/friends", players[0].token);
  ASSERT_EQ(list.body["friends"].size(), 2u);
  EXPECT_EQ(list.body["friends"][0]["name"], "dee");

  // These are refused: a start of 0, a start that is not a number, a negative end, an unknown
  // request and a range that is too wide.
  for (const char* bad : {"?start=0", "?start=x", "?end=-5", "?request=everyone", "?request=around&range=1000"})
    EXPECT_EQ(get(std::string("/v1/boards/level0tiles/entries") + bad, players[0].token).status, 400) << bad;
}

TEST_F(ServerFixture, AchievementsAreStoredPerAccountAndResetByTheAdministrator) {
  Player ada = registerPlayer("ada"), bob = registerPlayer("bob");
  ASSERT_EQ(post("/v1/achievements", json{{"achieved", {"specialIn", "cheater"}}}, ada.token).status, 200);
  // An unknown achievement name is refused with 400.
  EXPECT_EQ(post("/v1/achievements", json{{"achieved", {"noSuchThing"}}}, ada.token).status, 400);
  auto achieved = [&](const Player& p) {
    std::vector<std::string> names;
    Reply r = get("/v1/achievements", p.token);
    for (const json& a : r.body["achievements"])
      if (a["achieved"]) names.push_back(a["name"]);
    return names;
  };
  std::vector<std::string> got = achieved(ada);
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, (std::vector<std::string>{"cheater", "specialIn"}));
  // Achievements are kept per account, so bob has none.
  EXPECT_TRUE(achieved(bob).empty());
  ASSERT_EQ(post("/v1/admin/reset-achievements", json{{"account", ada.account}}, adminToken).status, 200);
  EXPECT_TRUE(achieved(ada).empty());
}

TEST_F(ServerFixture, TheAdministratorWritesForOthersAndRemovesRows) {
  Solution s = referenceSolution(0);
  // Only the administrator may name the account an entry is written for. A name may come with it,
  // as in guest below.
  Reply dev = post("/v1/boards/level0moves/entries",
                   json{{"score", s.verdict.moves}, {"details", s.words}, {"account", kDeveloperAccountId},
                        {"method", "force-update"}},
                   adminToken);
  ASSERT_EQ(dev.status, 200) << dev.body.dump();
  Reply other = post("/v1/boards/level0moves/entries",
                     json{{"score", s.verdict.moves}, {"details", s.words}, {"account", 777}, {"name", "guest"}},
                     adminToken);
  ASSERT_EQ(other.status, 200) << other.body.dump();
  Reply rows = get("/v1/boards/level0moves/entries");
  ASSERT_EQ(rows.body["entries"].size(), 2u);
  // Both rows have equal scores, so the developer's earlier row ranks first.
  EXPECT_EQ(rows.body["entries"][0]["name"], kDeveloperName);
  EXPECT_EQ(rows.body["entries"][1]["name"], "guest");
  // Removal is by account id. A second removal finds nothing and reports false.
  EXPECT_EQ(request("DELETE", "/v1/boards/level0moves/entries/777", adminToken).body["removed"], true);
  EXPECT_EQ(request("DELETE", "/v1/boards/level0moves/entries/777", adminToken).body["removed"], false);
  EXPECT_EQ(get("/v1/boards/level0moves").body["count"], 1);
  // The administrator is no player.
  EXPECT_EQ(get("/v1/me", adminToken).status, 403);
}

TEST_F(ServerFixture, SqlHostileNamesAreJustNames) {
  // The server is restarted with a registration burst of 20. The default burst allows five per
  // address, and this test registers more than that.
  startServer(0, {"--register-burst", "20"});
  const std::string names[] = {"Robert'); DROP TABLE entries;--", "\" OR 1=1 --", "$1", "名前\x01\x7f", "%s%n\\"};
  Solution s = referenceSolution(0);
  for (const std::string& name : names) {
    Player p = registerPlayer(name);
    ASSERT_EQ(upload("level0monsters", s.words, s.verdict.monsters, p.token).status, 200);
  }
  Reply rows = get("/v1/boards/level0monsters/entries");
  ASSERT_EQ(rows.body["entries"].size(), 5u);
  EXPECT_EQ(rows.body["entries"][0]["name"], names[0]);
  EXPECT_EQ(rows.body["entries"][1]["name"], names[1]);
  // The control characters after 名前 are dropped from the stored name.
  EXPECT_EQ(rows.body["entries"][3]["name"], "名前");
  EXPECT_EQ(rows.body["entries"][4]["name"], names[4]);
  // Broken UTF-8 is no JSON text at all.
  EXPECT_EQ(request("POST", "/v1/accounts", "", "{\"name\": \"\xff\xfe\"}").status, 400);
  // A 2000-character name is refused, while the 1000-character name below is accepted and cut to
  // 128 characters.
  EXPECT_EQ(post("/v1/accounts", json{{"name", std::string(2000, 'x')}}).status, 400);
  EXPECT_EQ(post("/v1/accounts", json{{"name", "   "}}).status, 400);
  // Nobody registers or renames as the developer, nor hides it with invisible characters.
  for (const std::string reserved : {"Dev", " dev ", "D\u200Bev"}) {
    Reply refused = post("/v1/accounts", json{{"name", reserved}});
    EXPECT_EQ(refused.status, 400) << reserved;
    EXPECT_EQ(refused.body["error"], "the name Dev is the developer's") << reserved;
  }
  EXPECT_EQ(request("PUT", "/v1/me", registerPlayer("ada").token, json{{"name", "dEV"}}.dump()).status, 400);
  Reply longName = post("/v1/accounts", json{{"name", std::string(1000, 'x')}});
  ASSERT_EQ(longName.status, 201);
  EXPECT_EQ(longName.body["name"].get<std::string>().size(), 128u);
}

// The upload body limit lies below 64 KiB, giving 413. Limits on the content, such as 51 detail
// words or a value past 32 bits, give 400.
TEST_F(ServerFixture, OversizedAndMalformedRequestsAreRefused) {
  Player ada = registerPlayer("ada");
  struct Case {
    const char* what;
    std::string body;
    int status;
  } cases[] = {
      {"not JSON", "{\"score\": ", 400},
      {"not an object", "[1, 2, 3]", 400},
      {"no score", json{{"details", {1}}}.dump(), 400},
      {"a text score", json{{"score", "1"}, {"details", {1}}}.dump(), 400},
      {"a score beyond 32 bits", json{{"score", 1LL << 40}, {"details", {1}}}.dump(), 400},
      {"too many words", json{{"score", 1}, {"details", std::vector<int>(51, 0)}}.dump(), 400},
      {"a word beyond 32 bits", json{{"score", 1}, {"details", {1LL << 33}}}.dump(), 400},
      {"a strange method", json{{"score", 1}, {"details", {1}}, {"method", "replace"}}.dump(), 400},
      {"a body over the limit", std::string(64 * 1024, ' '), 413},
  };
  for (const Case& c : cases) {
    Reply r = request("POST", "/v1/boards/level0moves/entries", ada.token, c.body);
    EXPECT_EQ(r.status, c.status) << c.what;
  }
  // A list of 501 friends and a negative account id are both refused.
  EXPECT_EQ(request("PUT", "/v1/friends", ada.token, json{{"accounts", std::vector<int>(501, 5)}}.dump()).status, 400);
  EXPECT_EQ(request("PUT", "/v1/friends", ada.token, json{{"accounts", {-1}}}.dump()).status, 400);
  // A raw request with a huge header is cut off too.
  httplib::Client client("127.0.0.1", server->port());
  httplib::Headers huge{{"X-Filler", std::string(100 * 1024, 'x')}};
  httplib::Result r = client.Get("/v1/boards", huge);
  EXPECT_TRUE(!r || r->status >= 400);
  EXPECT_EQ(get("/v1/boards/level0moves").body["count"], 0);
}

TEST_F(ServerFixture, RegistrationsAndRequestsAreRateLimitedPerAddress) {
  int created = 0, limited = 0;
  for (int i = 0; i < 8; ++i) {
    Reply r = post("/v1/accounts", json{{"name", "bot" + std::to_string(i)}});
    if (r.status == 201) ++created;
    if (r.status == 429) ++limited;
  }
  // The default fixture allows a burst of five registrations per address, so the last three of
  // eight get 429.
  EXPECT_EQ(created, 5);
  EXPECT_EQ(limited, 3);

  // With a burst of 3 and a rate of 0.01, too little refills during six quick requests, so exactly
  // three pass.
  startServer(0, {"--address-rate", "0.01", "--address-burst", "3"});
  int ok = 0, refused = 0;
  for (int i = 0; i < 6; ++i) (get("/v1/boards/level0moves").status == 200 ? ok : refused)++;
  EXPECT_EQ(ok, 3);
  EXPECT_EQ(refused, 3);
}

TEST_F(ServerFixture, MigrationsRunOnceEach) {
  // Restarting on the same database must not apply any migration a second time.
  server->stop();
  startServer();
  pqxx::connection c(conninfo);
  pqxx::work w(c);
  pqxx::result r = w.exec("SELECT number FROM schema_migrations ORDER BY number");
  // schema_migrations holds each migration number once, in the order migrations() lists them, and
  // the boards table still holds 126 rows.
  ASSERT_EQ(r.size(), migrations().size());
  for (size_t i = 0; i < migrations().size(); ++i) EXPECT_EQ(r[i][0].as<int>(), migrations()[i].number);
  EXPECT_EQ(w.exec("SELECT count(*) FROM boards")[0][0].as<int>(), 126);
}
}  // namespace
