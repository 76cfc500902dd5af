// Every board's summary as the server keeps it, against what the game makes
// of the whole board: through uploads, forced worse scores, removals and
// renames, for a player with friends, a player without rows, and nobody;
// its tag and 304, its compression, and summaries made for a database that
// had rows before the server kept them.
#include <random>

#include "online/board_summary.hpp"
#include "online/leaderboard_client.hpp"
#include "online/leaderboard_names.hpp"
#include "server/board_store.hpp"
#include "server/board_summaries.hpp"
#include "server/connection_pool.hpp"
#include "server/migrations.hpp"
#include "server/token_hash.hpp"
#include "server_fixture.hpp"

namespace {
// What the panels show of a snapshot: the histogram, the range, the pins, the
// first five rows, and the player's own words for the replays.
void expectSamePanels(const LeaderboardSnapshot& got, const LeaderboardSnapshot& want, const std::string& where) {
  for (int b = 0; b < kHistogramBuckets; ++b) EXPECT_EQ(got.histogram[b], want.histogram[b]) << where << " bucket " << b;
  EXPECT_EQ(got.minScore, want.minScore) << where;
  EXPECT_EQ(got.maxScore, want.maxScore) << where;
  EXPECT_EQ(got.devRow.score, want.devRow.score) << where;
  EXPECT_EQ(got.ownRow.score, want.ownRow.score) << where;
  EXPECT_EQ(got.ownRow.details, want.ownRow.details) << where;
  size_t shown = std::min<size_t>(5, want.rows.size());
  ASSERT_GE(got.rows.size(), shown) << where;
  for (size_t i = 0; i < shown; ++i) {
    EXPECT_EQ(got.rows[i].accountId, want.rows[i].accountId) << where << " row " << i;
    EXPECT_EQ(got.rows[i].name, want.rows[i].name) << where << " row " << i;
    EXPECT_EQ(got.rows[i].score, want.rows[i].score) << where << " row " << i;
  }
}

class BoardSummariesTest : public ServerFixture {
 protected:
  void SetUp() override {
    ServerFixture::SetUp();
    pool = std::make_unique<ConnectionPool>(conninfo, 1);
    store = std::make_unique<BoardStore>(*pool);
  }
  void TearDown() override {
    store.reset();
    pool.reset();
    ServerFixture::TearDown();
  }

  // A token for an account the store made.
  std::string tokenFor(uint32_t account) {
    std::string token = std::string(60, 'c') + std::to_string(account);
    token.resize(64, '0');
    pqxx::connection c(conninfo);
    pqxx::work w(c);
    w.exec_params("UPDATE accounts SET token_hash = $2 WHERE id = $1", static_cast<long long>(account),
                  sha256Hex(token));
    w.commit();
    return token;
  }

  std::vector<BoardSummary> summariesAs(const std::string& token, int port = 0) {
    ServerAddress address;
    EXPECT_TRUE(parseServerAddress("http://127.0.0.1:" + std::to_string(port ? port : server->port()), address));
    LeaderboardClient client(address, ClientTimeouts{});
    client.setToken(token);
    SummariesAnswer answer;
    Answer a = client.summaries("", answer);
    EXPECT_TRUE(a.ok()) << a.reason();
    return answer.boards;
  }

  // The same from the two parts, the shared one and the player's, joined as the game joins them.
  std::vector<BoardSummary> splitSummariesAs(const std::string& token) {
    ServerAddress address;
    EXPECT_TRUE(parseServerAddress("http://127.0.0.1:" + std::to_string(server->port()), address));
    LeaderboardClient client(address, ClientTimeouts{});
    SharedSummariesAnswer shared;
    Answer a = client.sharedSummaries("", shared);
    EXPECT_TRUE(a.ok()) << a.reason();
    PlayerSummariesAnswer mine;
    if (!token.empty()) {
      client.setToken(token);
      Answer b = client.playerSummaries("", mine);
      EXPECT_TRUE(b.ok()) << b.reason();
      EXPECT_EQ(mine.sharedTag, shared.tag);
    }
    return joinSummaries(shared.boards, mine.boards);
  }

  // The snapshots the game makes of the whole board, as it downloads it today.
  static void wholeBoard(BoardStore& from, int board, uint32_t viewer, LeaderboardSnapshot& global,
                         LeaderboardSnapshot& friends) {
    auto shown = [](const std::vector<EntryRow>& rows) {
      std::vector<LeaderboardRow> out;
      for (const EntryRow& e : rows) {
        LeaderboardRow row;
        row.accountId = e.account;
        row.name = displayName(e.name);
        row.score = e.score;
        std::copy_n(e.details.begin(), std::min(e.details.size(), row.details.size()), row.details.begin());
        out.push_back(std::move(row));
      }
      return out;
    };
    snapshotFromRows(shown(from.entries(board, EntryScope::Global, 0, 1, 1000000, 0)), global, viewer,
                     kDeveloperAccountId);
    if (viewer)
      snapshotFromRows(shown(from.entries(board, EntryScope::Friends, viewer, 0, 0, 0)), friends, viewer,
                       kDeveloperAccountId);
  }

  // The board's summary as the game turns it into snapshots, against the whole board.
  static void expectSummaryOfWholeBoard(BoardStore& from, const std::vector<BoardSummary>& summaries,
                                        const std::string& name, uint32_t viewer, const std::string& where) {
    std::optional<BoardInfo> board = from.board(name);
    ASSERT_TRUE(board);
    auto it = std::find_if(summaries.begin(), summaries.end(), [&](const BoardSummary& s) { return s.name == name; });
    ASSERT_NE(it, summaries.end()) << name;
    EXPECT_EQ(it->global.count, board->count) << where;
    LeaderboardSnapshot wantGlobal(nullptr), wantFriends(nullptr), gotGlobal(nullptr), gotFriends(nullptr);
    wholeBoard(from, board->id, viewer, wantGlobal, wantFriends);
    snapshotFromSummary(it->global, it->own, gotGlobal, viewer, kDeveloperAccountId);
    expectSamePanels(gotGlobal, wantGlobal, where + " global");
    if (!viewer) {
      EXPECT_EQ(it->friends.count, 0) << where;
      EXPECT_FALSE(it->own) << where;
      return;
    }
    snapshotFromSummary(it->friends, it->own, gotFriends, viewer, kDeveloperAccountId);
    expectSamePanels(gotFriends, wantFriends, where + " friends");
  }

  std::unique_ptr<ConnectionPool> pool;
  std::unique_ptr<BoardStore> store;
};

// Random changes to three boards, each followed by the summaries of every
// viewer against the whole boards. Scores crowd a narrow range, so that
// most of them tie and the names the panels show decide the first rows;
// now and then one far outside moves the range and so every bucket's bounds.
TEST_F(BoardSummariesTest, SummariesShowWhatTheWholeBoardsShowThroughEveryChange) {
  // Every step reads both ways for three viewers: more than one address's burst.
  startServer(0, {"--address-burst", "5000"});
  const std::vector<std::string> boards = {"level1monsters", "level2tiles", "level3moves"};
  const std::vector<std::string> names = {"ann", "Ann", "bob", "Bob", "\xc3\xa9mile", "Zed", "zoe", "cid",
                                          "dee", "eve", "fay", "gus", "al", "Al"};
  std::vector<uint32_t> accounts;
  for (uint32_t a = 2001; a < 2001 + names.size(); ++a) accounts.push_back(a);
  accounts.push_back(kDeveloperAccountId);
  // The viewer with friends (the developer among them) and one with no friends.
  const uint32_t withFriends = 2001, alone = 2009;
  for (size_t i = 0; i + 1 < accounts.size(); ++i) {
    std::optional<BoardInfo> board = store->board(boards[0]);
    store->upload(board->id, accounts[i], 50, false, {1, 2, static_cast<int32_t>(i)}, [] {}, names[i]);
    store->removeEntry(board->id, accounts[i]);
  }
  store->setFriends(withFriends, {2002, 2005, 2013, kDeveloperAccountId});
  const std::vector<std::pair<uint32_t, std::string>> viewers = {
      {withFriends, tokenFor(withFriends)}, {alone, tokenFor(alone)}, {0, ""}};

  std::mt19937 random(24);
  auto pick = [&](size_t n) { return static_cast<size_t>(random() % n); };
  for (int step = 0; step < 90; ++step) {
    const std::string& boardName = boards[pick(boards.size())];
    int board = store->board(boardName)->id;
    uint32_t account = accounts[pick(accounts.size())];
    std::string what;
    size_t kind = pick(10);
    if (kind < 6) {
      int32_t score = pick(8) == 0 ? static_cast<int32_t>(pick(2) ? 1 : 900) : static_cast<int32_t>(40 + pick(6));
      bool force = pick(3) == 0;
      store->upload(board, account, score, force, {7, static_cast<int32_t>(step)}, [] {});
      what = (force ? "forced " : "upload ") + std::to_string(score);
    } else if (kind < 8) {
      store->removeEntry(board, account);
      what = "removal";
    } else if (account != kDeveloperAccountId) {
      store->rename(account, names[pick(names.size())]);
      what = "rename";
    }
    for (const auto& [viewer, token] : viewers) {
      for (bool split : {false, true}) {
        std::vector<BoardSummary> summaries = split ? splitSummariesAs(token) : summariesAs(token);
        for (const std::string& name : boards)
          expectSummaryOfWholeBoard(*store, summaries, name, viewer,
                                    "step " + std::to_string(step) + " (" + what + " on " + boardName + " by " +
                                        std::to_string(account) + ") " + name + " seen by " +
                                        std::to_string(viewer) + (split ? " in two parts" : " in one answer"));
      }
    }
    if (HasFailure()) return;
  }
}

// Six rows share the score of the last first row: a seventh on that score, or
// a rename, joins the first rows when its shown name comes earlier.
TEST_F(BoardSummariesTest, TiesWithTheLastFirstRowAreDecidedByTheShownNames) {
  int board = store->board("level8tiles")->id;
  const char* names[] = {"bea", "cal", "dot", "eli", "fox", "gil"};
  for (uint32_t i = 0; i < 6; ++i) store->upload(board, 4001 + i, 10, false, {1}, [] {}, std::string(names[i]));
  store->upload(board, 4010, 10, false, {1}, [] {}, std::string("zed"));
  store->upload(board, 4011, 12, false, {1}, [] {}, std::string("amy"));
  auto check = [&](const std::string& where) {
    expectSummaryOfWholeBoard(*store, summariesAs(""), "level8tiles", 0, where);
  };
  check("seven on one score");
  store->upload(board, 4011, 10, false, {1}, [] {});
  check("amy's better score ties the last first row");
  store->rename(4010, "abe");
  check("zed renamed abe");
  store->removeEntry(board, 4001);
  check("bea removed");
  std::vector<BoardSummary> summaries = summariesAs("");
  auto it = std::find_if(summaries.begin(), summaries.end(), [](const BoardSummary& s) { return s.name == "level8tiles"; });
  ASSERT_NE(it, summaries.end());
  ASSERT_GE(it->global.top.size(), 2u);
  EXPECT_EQ(it->global.top[0].name, "abe");
  EXPECT_EQ(it->global.top[1].name, "amy");
}

TEST_F(BoardSummariesTest, AnUnchangedSummaryCostsA304AndAnswersComeCompressed) {
  Player player = registerPlayer("pat");
  httplib::Client client("127.0.0.1", server->port());
  client.set_decompress(false);
  httplib::Headers asPlayer = {{"Authorization", "Bearer " + player.token}, {"Accept-Encoding", "gzip"}};
  auto first = client.Get("/v1/summaries", asPlayer);
  ASSERT_TRUE(first);
  ASSERT_EQ(first->status, 200);
  EXPECT_EQ(first->get_header_value("Content-Encoding"), "gzip");
  ASSERT_GE(first->body.size(), 2u);
  EXPECT_EQ(static_cast<unsigned char>(first->body[0]), 0x1f);
  std::string tag = first->get_header_value("ETag");
  ASSERT_FALSE(tag.empty());

  // The same tag again, alone or in a list: nothing to carry.
  for (const std::string& match : {tag, "\"elsewhere\", " + tag, "W/" + tag}) {
    httplib::Headers again = asPlayer;
    again.emplace("If-None-Match", match);
    auto unchanged = client.Get("/v1/summaries", again);
    ASSERT_TRUE(unchanged);
    EXPECT_EQ(unchanged->status, 304) << match;
    EXPECT_TRUE(unchanged->body.empty()) << match;
  }

  // Another viewer sees other rows, hence another tag; a change of a board gives a new one.
  auto anonymous = client.Get("/v1/summaries", {{"Accept-Encoding", "gzip"}});
  ASSERT_TRUE(anonymous);
  EXPECT_NE(anonymous->get_header_value("ETag"), tag);
  uploadAll(0, referenceSolution(0), player.token);
  httplib::Headers stale = asPlayer;
  stale.emplace("If-None-Match", tag);
  auto changed = client.Get("/v1/summaries", stale);
  ASSERT_TRUE(changed);
  EXPECT_EQ(changed->status, 200);
  EXPECT_NE(changed->get_header_value("ETag"), tag);
}

// The player's part is tagged by the write counts of the player and their
// friends, the shared part by the boards' counts of changes: each change
// moves the tags of the parts it changes, and only those.
TEST_F(BoardSummariesTest, EachPartsTagMovesWithWhatChangesThatPart) {
  Player pat = registerPlayer("pat"), kim = registerPlayer("kim"), lou = registerPlayer("lou");
  auto put = [&](const std::string& path, const json& body, const std::string& token) {
    return request("PUT", path, token, body.dump());
  };
  ASSERT_EQ(put("/v1/friends", json{{"accounts", {kim.account}}}, pat.token).status, 200);
  const Solution solution = referenceSolution(0);
  httplib::Client client("127.0.0.1", server->port());
  client.set_decompress(false);
  auto tags = [&] {
    auto shared = client.Get("/v1/summaries/shared", {{"Accept-Encoding", "gzip"}});
    auto mine = client.Get("/v1/summaries/mine", {{"Authorization", "Bearer " + pat.token}});
    EXPECT_TRUE(shared && mine);
    if (!shared || !mine) return std::pair<std::string, std::string>();
    EXPECT_EQ(shared->status, 200);
    EXPECT_EQ(mine->status, 200);
    // The player's answer says where the shared part stands, for a check of one request.
    EXPECT_EQ(mine->get_header_value("X-Shared-Summaries-Tag"), shared->get_header_value("ETag"));
    return std::pair{shared->get_header_value("ETag"), mine->get_header_value("ETag")};
  };
  struct Case {
    const char* what;
    std::function<void()> change;
    bool sharedMoves, mineMoves;
  };
  const std::vector<Case> cases = {
      {"a stranger's upload", [&] { uploadAll(0, solution, lou.token); }, true, false},
      {"the player's upload", [&] { uploadAll(0, solution, pat.token, "force-update"); }, true, true},
      {"a friend's upload", [&] { uploadAll(0, solution, kim.token); }, true, true},
      {"a friend's new name", [&] { ASSERT_EQ(put("/v1/me", json{{"name", "kit"}}, kim.token).status, 200); },
       true, true},
      {"the player's friends list", [&] {
         ASSERT_EQ(put("/v1/friends", json{{"accounts", {kim.account, lou.account}}}, pat.token).status, 200);
       }, false, true},
      {"an upload that stores nothing", [&] { upload(leaderboardName(0, BoardKind::Tiles), solution.words,
                                                     solution.verdict.tiles, lou.token); }, false, false},
      {"the developer's row", [&] {
         json row{{"account", kDeveloperAccountId}, {"score", solution.verdict.monsters},
                  {"method", "force-update"}, {"details", solution.words}};
         ASSERT_EQ(request("POST", "/v1/boards/" + leaderboardName(0, BoardKind::Monsters) + "/entries", adminToken,
                           row.dump()).status, 200);
       },
       true, false},
  };
  auto [shared, mine] = tags();
  for (const Case& c : cases) {
    c.change();
    auto [sharedNow, mineNow] = tags();
    EXPECT_EQ(sharedNow != shared, c.sharedMoves) << c.what;
    EXPECT_EQ(mineNow != mine, c.mineMoves) << c.what;
    // The tag held is still the one to send: unchanged parts cost a 304.
    auto sharedAgain = client.Get("/v1/summaries/shared", {{"If-None-Match", sharedNow}});
    auto mineAgain = client.Get("/v1/summaries/mine", {{"Authorization", "Bearer " + pat.token}, {"If-None-Match", mineNow}});
    ASSERT_TRUE(sharedAgain && mineAgain);
    EXPECT_EQ(sharedAgain->status, 304) << c.what;
    EXPECT_EQ(mineAgain->status, 304) << c.what;
    shared = sharedNow;
    mine = mineNow;
  }
}

// The shared part comes compressed once, and reads the same as without compression;
// the player's part needs a player's token.
TEST_F(BoardSummariesTest, TheSharedPartComesCompressedAndThePlayersPartNeedsAPlayer) {
  httplib::Client client("127.0.0.1", server->port());
  client.set_decompress(false);
  auto packed = client.Get("/v1/summaries/shared", {{"Accept-Encoding", "gzip"}});
  auto plain = client.Get("/v1/summaries/shared");
  ASSERT_TRUE(packed && plain);
  ASSERT_EQ(packed->status, 200);
  EXPECT_EQ(packed->get_header_value("Content-Encoding"), "gzip");
  EXPECT_EQ(plain->get_header_value("Content-Encoding"), "");
  httplib::Client unpacking("127.0.0.1", server->port());
  auto unpacked = unpacking.Get("/v1/summaries/shared", {{"Accept-Encoding", "gzip"}});
  ASSERT_TRUE(unpacked);
  EXPECT_EQ(unpacked->body, plain->body);
  json boards = json::parse(plain->body, nullptr, false);
  ASSERT_TRUE(boards.is_object());
  EXPECT_EQ(boards["boards"].size(), static_cast<size_t>(kLevelCount * kBoardKinds));

  EXPECT_EQ(get("/v1/summaries/mine").status, 401);
  EXPECT_EQ(get("/v1/summaries/mine", adminToken).status, 403);
}

// A board that is no level's (a puzzle's) is in neither part, whoever has rows on it.
TEST_F(BoardSummariesTest, OnlyTheLevelsBoardsAreSummarised) {
  Player pat = registerPlayer("pat");
  {
    pqxx::connection c(conninfo);
    pqxx::work w(c);
    int board = w.exec("INSERT INTO boards(name, level, kind) VALUES('puzzle0123456789abcdefmoves', 0, 2) RETURNING id")[0][0]
                    .as<int>();
    w.exec_params("INSERT INTO entries(board, account, score, details, seq) VALUES($1, $2, 5, '{1}', nextval('entry_seq'))",
                  board, static_cast<long long>(pat.account));
    rebuildBoardSummary(w, board);
    w.commit();
  }
  std::vector<BoardSummary> summaries = splitSummariesAs(pat.token);
  EXPECT_EQ(summaries.size(), static_cast<size_t>(kLevelCount * kBoardKinds));
  for (const BoardSummary& b : summaries) EXPECT_EQ(b.name.rfind("level", 0), 0u) << b.name;
  json mine = get("/v1/summaries/mine", pat.token).body;
  EXPECT_TRUE(mine["boards"].empty()) << mine.dump();
}

// A victory's upload brings its board's shared part, newer than the one before.
TEST_F(BoardSummariesTest, AStoredUploadCarriesItsBoardsSharedPart) {
  Player pat = registerPlayer("pat");
  const Solution solution = referenceSolution(2);
  const std::string board = leaderboardName(2, BoardKind::Moves);
  std::vector<BoardSummary> before = splitSummariesAs("");
  Reply stored = upload(board, solution.words, solution.verdict.moves, pat.token);
  ASSERT_EQ(stored.status, 200);
  ASSERT_TRUE(stored.body.contains("summary")) << stored.body.dump();
  const json& summary = stored.body["summary"];
  EXPECT_EQ(summary["name"], board);
  EXPECT_EQ(summary["global"]["count"], 1);
  EXPECT_EQ(summary["global"]["top"][0]["account"], pat.account);
  auto it = std::find_if(before.begin(), before.end(), [&](const BoardSummary& b) { return b.name == board; });
  ASSERT_NE(it, before.end());
  EXPECT_GT(summary["version"].get<long long>(), it->version);
  // The same again stores nothing, and carries nothing.
  Reply again = upload(board, solution.words, solution.verdict.moves, pat.token);
  ASSERT_EQ(again.status, 200);
  EXPECT_FALSE(again.body["stored"].get<bool>());
  EXPECT_FALSE(again.body.contains("summary"));
}

// A database with rows from a server that kept no summaries: the upgrade makes
// them from the rows, and the boards' counts come from them.
TEST_F(BoardSummariesTest, AnUpgradedDatabaseSummarisesTheRowsItHad) {
  std::string older = database + "old";
  ASSERT_TRUE(cluster().createDatabase(older));
  std::string olderInfo = cluster().conninfo(older);
  {
    pqxx::connection c(olderInfo);
    {
      pqxx::work w(c);
      w.exec("CREATE TABLE schema_migrations(number int PRIMARY KEY, what text NOT NULL, "
             "applied_at timestamptz NOT NULL DEFAULT now())");
      w.commit();
    }
    for (const Migration& m : migrations()) {
      if (m.number >= 5) break;
      pqxx::work w(c);
      m.apply(w);
      w.exec_params("INSERT INTO schema_migrations(number, what) VALUES($1, $2)", m.number, std::string(m.what));
      w.commit();
    }
    pqxx::work w(c);
    for (uint32_t a = 3001; a <= 3012; ++a)
      w.exec_params("INSERT INTO accounts(id, name) VALUES($1, $2)", static_cast<long long>(a),
                    (a % 2 ? "p" : "P") + std::to_string(a % 4));
    for (uint32_t a = 3001; a <= 3012; ++a)
      for (const char* board : {"level5monsters", "level6moves"})
        w.exec_params("INSERT INTO entries(board, account, score, details, seq) "
                      "SELECT id, $2, $3, '{1}', nextval('entry_seq') FROM boards WHERE name = $1",
                      std::string(board), static_cast<long long>(a), static_cast<int>(a % 5) * 3);
    w.exec_params("INSERT INTO entries(board, account, score, details, seq) SELECT id, $1, 6, '{1}', "
                  "nextval('entry_seq') FROM boards WHERE name = 'level5monsters'",
                  static_cast<long long>(kDeveloperAccountId));
    w.exec("INSERT INTO friends(account, friend) VALUES(3001, 3004), (3001, 3007)");
    w.commit();
  }
  ServerProcess upgraded(ZARBOLT_BINARY_DIR "/zarbolt-server", olderInfo, 0, {"--admin-token-file", adminTokenFile});
  ASSERT_FALSE(upgraded.url().empty());
  ConnectionPool olderPool(olderInfo, 1);
  BoardStore olderStore(olderPool);
  {
    pqxx::connection c(olderInfo);
    pqxx::work w(c);
    w.exec_params("UPDATE accounts SET token_hash = $1 WHERE id = 3001", sha256Hex(std::string(64, 'd')));
    w.commit();
  }
  std::vector<BoardSummary> summaries = summariesAs(std::string(64, 'd'), upgraded.port());
  for (const char* board : {"level5monsters", "level6moves", "level7tiles"})
    expectSummaryOfWholeBoard(olderStore, summaries, board, 3001, board);
  EXPECT_EQ(olderStore.board("level5monsters")->count, 13);
}
}  // namespace
