// The leaderboards against a real local platform database: downloads into
// snapshots (sort, histogram), the upload chain with keep-best and forced
// updates, offline behaviour and failures that keep the previous snapshot.
#include <gtest/gtest.h>

#include <cmath>

#include "language/headless_runner.hpp"
#include "online/leaderboard_manager.hpp"
#include "platform_fixture.hpp"

namespace {
constexpr uint32_t kPlayer = 1;  // the database's default player

// Fixture over a real platform database: tests fill it with addEntry before start, so the first
// finds and downloads already see those rows.
class LeaderboardTest : public PlatformFixture {
 protected:
  void start() {
    services = startServices();
    // The manager holds the services and the runner, so both must outlive it.
    manager = std::make_unique<LeaderboardManager>(*services, runner);
    settle();
  }
  // Enough pumps for finds, downloads and a whole upload chain, each after
  // the worker has done what the one before asked.
  void settle() {
    // The final finishWork after the loop means the requests made by the last step are also done
    // before the test reads the database.
    for (int i = 0; i < 12; ++i) {
      finishWork(*services);
      manager->step(1.0 / 60);
    }
    finishWork(*services);
  }
  // kind picks one of the level's three boards, 0 monsters, 1 tiles, 2 moves, as the board names
  // used with each test show.
  const LeaderboardSnapshot& global(int level, int kind) { return manager->level(level).board(kind).globalSnapshot(); }
  const LeaderboardSnapshot& friends(int level, int kind) {
    return manager->level(level).board(kind).friendsSnapshot();
  }

  // Members are destroyed in reverse order, so the manager goes before the services and runner it
  // refers to.
  HeadlessRunner runner;
  std::unique_ptr<OnlineServices> services;
  std::unique_ptr<LeaderboardManager> manager;
};

// No bucket may be NaN; only the listed buckets are compared, each to within 0.001.
void expectHistogram(const Histogram& h, const std::vector<std::pair<int, double>>& expected) {
  for (double v : h) EXPECT_FALSE(std::isnan(v));
  for (const auto& [bucket, value] : expected) EXPECT_NEAR(h[static_cast<size_t>(bucket)], value, 1e-3) << bucket;
}

// Scores 3, 3, 4 and 10 give min 3 and max 10; score 4 falls in bucket 2 and the max in bucket 15.
TEST_F(LeaderboardTest, HistogramOfScoresThreeThreeFourTen) {
  addEntry("level4tiles", 11, "ann", 3);
  addEntry("level4tiles", 12, "bob", 3);
  addEntry("level4tiles", 13, "cid", 4);
  addEntry("level4tiles", 14, "dee", 10);
  start();
  const LeaderboardSnapshot& s = global(4, 1);
  EXPECT_EQ(s.rows.size(), 4u);
  EXPECT_EQ(s.minScore, 3);
  EXPECT_EQ(s.maxScore, 10);
  expectHistogram(s.histogram, {{0, 1}, {1, 0.495}, {2, 0.5}, {3, 0.33}, {4, 0.2272}, {14, 0.2224}, {15, 0.5}});
  EXPECT_EQ(bucketOf(4, s.minScore, s.maxScore), 2);
  EXPECT_EQ(bucketOf(10, s.minScore, s.maxScore), 15);
}

// One row at 42 makes min and max equal, and from bucket 1 on the values fall strictly.
TEST_F(LeaderboardTest, HistogramOfASingleRowAndOfAnEmptyDownload) {
  addEntry("level9moves", 77, "zed", 42);
  start();
  const LeaderboardSnapshot& one = global(9, 2);
  EXPECT_EQ(one.minScore, 42);
  EXPECT_EQ(one.maxScore, 42);
  expectHistogram(one.histogram, {{0, 1}, {1, 0.616}, {2, 0.3775}});
  // Compares buckets 1 to 15, each against the next.
  for (int j = 1; j < 15; ++j) EXPECT_GT(one.histogram[j], one.histogram[j + 1]) << j;

  // Zed is no friend and the player has no row: the friends download is empty.
  const LeaderboardSnapshot& none = friends(9, 2);
  EXPECT_TRUE(none.rows.empty());
  // An empty download keeps min 424242 above max -1, and every bucket is zero and none is NaN.
  EXPECT_EQ(none.minScore, 424242);
  EXPECT_EQ(none.maxScore, -1);
  expectHistogram(none.histogram, {});
  for (double v : none.histogram) EXPECT_EQ(v, 0.0);
  // formatScore shortens 424242 to 424K.
  EXPECT_EQ(formatScore(none.minScore), "424K");
}

// Yan at 2 comes first and Aaron at 7 last; among the ties at 5 the player leads, then the
// developer, then names in byte order with the two Als split by account, 20 before 31. Names come
// back with a capital first letter.
TEST_F(LeaderboardTest, EqualScoresListThePlayerThenTheDeveloperThenNamesThenAccounts) {
  addEntry("level0monsters", 30, "bea", 5);
  addEntry("level0monsters", 31, "al", 5);
  addEntry("level0monsters", kDeveloperAccountId, "dev", 5);
  addEntry("level0monsters", 20, "al", 5);
  addEntry("level0monsters", kPlayer, "zoe", 5);
  addEntry("level0monsters", 40, "aaron", 7);
  addEntry("level0monsters", 41, "\xc3\x89mile", 5);  // É sorts after every ASCII letter
  addEntry("level0monsters", 42, "yan", 2);
  // Accounts 30 and 42 are friends: the friends board lists them and the player, in the global
  // board's order.
  ASSERT_TRUE(db->setFriends({30, 42}));
  start();
  std::vector<std::pair<uint32_t, std::string>> order;
  for (const LeaderboardRow& r : global(0, 0).rows) order.emplace_back(r.accountId, r.name);
  const std::vector<std::pair<uint32_t, std::string>> expected = {
      {42, "Yan"}, {kPlayer, "Zoe"}, {kDeveloperAccountId, "Dev"}, {20, "Al"}, {31, "Al"}, {30, "Bea"},
      {41, "\xc3\x89mile"}, {40, "Aaron"}};
  EXPECT_EQ(order, expected);
  EXPECT_EQ(global(0, 0).ownRow.name, "Zoe");
  EXPECT_EQ(global(0, 0).devRow.score, 5);

  std::vector<uint32_t> friendRows;
  for (const LeaderboardRow& r : friends(0, 0).rows) friendRows.push_back(r.accountId);
  EXPECT_EQ(friendRows, (std::vector<uint32_t>{42, kPlayer, 30}));
}

TEST_F(LeaderboardTest, UploadChainKeepsTheBestAndForcesABetterTie) {
  start();
  const std::vector<int32_t> slow = packedTopRow(" &.");  // 2 monsters, 3 tiles, 3 moves
  const std::vector<int32_t> quick = packedTopRow("&.");  // 2, 2, 2
  // The first upload creates one row on each of the three boards, each holding the whole solution
  // as details.
  manager->submitScores(0, slow);
  settle();
  for (const char* board : {"level0monsters", "level0tiles", "level0moves"}) {
    auto rows = entriesOf(board);
    ASSERT_EQ(rows.size(), 1u) << board;
    EXPECT_EQ(rows[0].account, kPlayer);
    EXPECT_EQ(rows[0].details, slow);
  }
  EXPECT_EQ(entriesOf("level0monsters")[0].score, 2);
  EXPECT_EQ(entriesOf("level0tiles")[0].score, 3);
  EXPECT_EQ(entriesOf("level0moves")[0].score, 3);
  // The changed boards were downloaded again: the snapshot holds the new row.
  EXPECT_EQ(global(0, 1).ownRow.score, 3);
  // Stage 0 and no pending details mean the chain is over and the level is idle again.
  EXPECT_EQ(manager->level(0).uploadStage(), 0);
  EXPECT_TRUE(manager->level(0).pendingDetails().empty());

  // Same monsters, fewer tiles and moves: the tie on monsters replaces the stored solution.
  manager->submitScores(0, quick);
  // The methods are chosen at submission, before any settle: index 0, monsters, ties at 2 and is
  // forced, while tiles, where 2 beats 3, goes by keep-best.
  EXPECT_EQ(manager->level(0).uploadMethods()[0], UploadMethod::ForceUpdate);
  EXPECT_EQ(manager->level(0).uploadMethods()[1], UploadMethod::KeepBest);
  settle();
  EXPECT_EQ(entriesOf("level0monsters")[0].details, quick);
  EXPECT_EQ(entriesOf("level0tiles")[0].score, 2);
  EXPECT_EQ(entriesOf("level0moves")[0].score, 2);

  // Worse again: keep-best leaves every board as it is, including the monsters tie.
  manager->submitScores(0, slow);
  // The stored solution now wins the tie, so monsters falls back to keep-best and the worse upload
  // changes nothing.
  EXPECT_EQ(manager->level(0).uploadMethods()[0], UploadMethod::KeepBest);
  settle();
  for (const char* board : {"level0monsters", "level0tiles", "level0moves"})
    EXPECT_EQ(entriesOf(board)[0].details, quick) << board;
}

// Quitting right after a victory: the chain's three uploads are written
// before the platform ends, though no frame pumps any more.
TEST_F(LeaderboardTest, QuittingRightAfterAVictoryKeepsItsThreeUploads) {
  start();
  const std::vector<int32_t> quick = packedTopRow("&.");
  manager->submitScores(0, quick);
  // finishUploads drives the chain itself, with no settle; the rows are read only after manager
  // and services are gone, so they were written by then.
  manager->finishUploads(30.0);
  manager.reset();
  services.reset();
  for (const char* board : {"level0monsters", "level0tiles", "level0moves"}) {
    auto rows = entriesOf(board);
    ASSERT_EQ(rows.size(), 1u) << board;
    EXPECT_EQ(rows[0].details, quick) << board;
  }
}

TEST_F(LeaderboardTest, ASolutionThatFailsItsRescoreIsNotUploaded) {
  start();
  manager->submitScores(0, packedTopRow(""));  // an empty board: the cursor walks off
  settle();
  for (const char* board : {"level0monsters", "level0tiles", "level0moves"}) EXPECT_TRUE(entriesOf(board).empty());
}

// A stored tie whose details fail the rescore counts as beaten, so the new upload is forced even
// at an equal score.
TEST_F(LeaderboardTest, AStoredSolutionThatFailsItsRescoreLosesTheTie) {
  addEntry("level0monsters", kPlayer, "Player", 2, packedTopRow(""));
  start();
  ASSERT_EQ(global(0, 0).ownRow.score, 2);
  const std::vector<int32_t> quick = packedTopRow("&.");
  manager->submitScores(0, quick);
  EXPECT_EQ(manager->level(0).uploadMethods()[0], UploadMethod::ForceUpdate);
  settle();
  EXPECT_EQ(entriesOf("level0monsters")[0].details, quick);
}

TEST_F(LeaderboardTest, AStoredRowWithoutASolutionIsReplacedOnATie) {
  // Details {1, 2, 3} are not a packed solution, and a tie against them is forced as well.
  addEntry("level0monsters", kPlayer, "Player", 2, {1, 2, 3});
  start();
  manager->submitScores(0, packedTopRow("&."));
  EXPECT_EQ(manager->level(0).uploadMethods()[0], UploadMethod::ForceUpdate);
}

// With persona offline the board handle stays 0 and the snapshot is empty with min 0 and max 16,
// unlike an empty download's 424242 and -1; a submission never reaches the database.
TEST_F(LeaderboardTest, OfflineNothingIsFoundOrUploaded) {
  addEntry("level0tiles", 5, "eve", 9);
  ASSERT_TRUE(db->setSetting("persona", "offline"));
  start();
  EXPECT_FALSE(services->online());
  EXPECT_EQ(manager->level(0).board(1).boardHandle(), 0u);
  EXPECT_TRUE(global(0, 1).rows.empty());
  EXPECT_EQ(global(0, 1).maxScore, 16);
  EXPECT_EQ(global(0, 1).minScore, 0);
  manager->submitScores(0, packedTopRow("&."));
  settle();
  EXPECT_TRUE(entriesOf("level0monsters").empty());
}

TEST_F(LeaderboardTest, AFailedFindOrDownloadKeepsThePreviousSnapshot) {
  addEntry("level2moves", 5, "eve", 9);
  addEntry("level2moves", 6, "fay", 12);
  start();
  // Board kind 2 of level 2 is level2moves.
  Leaderboard& board = manager->level(2).board(2);
  ASSERT_EQ(board.globalSnapshot().rows.size(), 2u);

  // The find succeeds, then the downloads it starts fail: another program
  // holds the database's lock.
  board.findBoard(board.boardName());
  finishWork(*services);
  {
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    manager->step(0);
    settle();
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
  }
  // The failed downloads leave the snapshot from start in place: two rows with max 12.
  EXPECT_EQ(board.globalSnapshot().rows.size(), 2u);
  EXPECT_EQ(board.globalSnapshot().maxScore, 12);

  // The find itself fails.
  sqlFromOutside("ALTER TABLE boards RENAME TO boards_gone");
  board.findBoard(board.boardName());
  settle();
  EXPECT_EQ(board.globalSnapshot().rows.size(), 2u);

  // An upload that fails ends its chain.
  manager->submitScores(2, packedTopRow("&."));
  settle();
  sqlFromOutside("ALTER TABLE boards_gone RENAME TO boards");
  EXPECT_EQ(entriesOf("level2moves").size(), 2u);
}

// ownRowOf answers only for the selected level: nullptr before any level is selected, and score -1
// on a board of that level where the player has no row.
TEST_F(LeaderboardTest, OwnRowsOfTheSelectedLevelAndBeatingTheDeveloper) {
  addEntry("level3tiles", kPlayer, "me", 4);
  addEntry("level3tiles", kDeveloperAccountId, "dev", 6);
  start();
  EXPECT_EQ(manager->ownRowOf(1), nullptr);
  manager->setSelectedLevel(3);
  ASSERT_NE(manager->ownRowOf(1), nullptr);
  EXPECT_EQ(manager->ownRowOf(1)->score, 4);
  EXPECT_EQ(manager->ownRowOf(0)->score, -1);
  EXPECT_FALSE(manager->allBeatDeveloper());  // the other 125 boards have no row
}

TEST_F(LeaderboardTest, UntrustedRowsNeverBreakAnything) {
  std::string longName(5000, 'x');
  std::vector<int32_t> garbage(kMaxEntryDetails);
  // kMaxEntryDetails values, each a different multiple of one fixed constant wrapped to int32; the
  // first is then replaced by the packed-solution marker so the details are read as a solution.
  for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<int32_t>(0x9e3779b9u * (i + 1));
  garbage[0] = static_cast<int32_t>(kPackedSolutionMarker);
  // The explicit length 9 takes exactly the nine bytes of the literal, ending on a lone 0xc3.
  addEntry("level5moves", kPlayer, std::string("\x01\n\xff\xfe\tbad\xc3", 9), 7, garbage);
  addEntry("level5moves", 91, longName, -2000000000);
  addEntry("level5moves", 92, "", 2000000000);
  start();
  const LeaderboardSnapshot& s = global(5, 2);
  ASSERT_EQ(s.rows.size(), 3u);
  // Control bytes become spaces and invalid bytes question marks: \x01, \n and \t give spaces,
  // while \xff, \xfe and the trailing \xc3 give ?.
  EXPECT_EQ(s.ownRow.name, "  ?? bad?");
  // rows[0] is the lowest score, -2000000000, whose 5000-byte name must be cut to kMaxNameBytes.
  EXPECT_LE(s.rows[0].name.size(), kMaxNameBytes);
  // Extreme min and max scores must not produce infinities or NaN in any bucket.
  for (double v : s.histogram) EXPECT_TRUE(std::isfinite(v));
  // The details read as a board: bytes outside the monster types are blanks.
  std::vector<int32_t> details(s.ownRow.details.begin(), s.ownRow.details.end());
  CheckResult r = runner.scoreSolution(details, 5, {1, 2}, {1, 2});
  EXPECT_TRUE(r.failed);
  // The chain runs on a solution that fails its rescore; the test only needs this to finish
  // without harm.
  manager->submitScores(5, details);
  settle();
}

// Invisible and direction-control characters are dropped while visible letters of any script stay;
// a name made only of invisible characters comes back empty.
TEST(UntrustedNames, InvisibleAndDirectionCharactersAreDropped) {
  struct Case {
    const char* what;
    std::string name;
    std::string cleaned;
  } cases[] = {
      {"a right-to-left override", "Zoe\u202Etxt.exe", "Zoetxt.exe"},
      {"zero-width characters", "D\u200Be\u200Dv\uFEFF", "Dev"},
      {"an isolate and a mark", "\u2067Ada\u2069\u200F", "Ada"},
      {"a soft hyphen and a tag", "Bo\u00ADb\U000E0041", "Bob"},
      {"letters of every script stay", "名前 Zoë Ѐ", "名前 Zoë Ѐ"},
      {"nothing but invisible", "\u200B\u200C", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(cleanUntrustedName(c.name), c.cleaned) << c.what;
}
}  // namespace
