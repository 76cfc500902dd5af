// Published puzzles through the game's HTTP backend against a real server:
// publishing with the server's reasons, the list, a fetch counting a play,
// a server that is down, and a puzzle's boards filling the panels from their
// own summaries.
#include <chrono>
#include <thread>

#include "support/double_take_puzzle.hpp"
#include "language/puzzle.hpp"
#include "online/http_platform.hpp"
#include "online/board_summary.hpp"
#include "online/leaderboard_manager.hpp"
#include "online/online_services.hpp"
#include "online/token_file.hpp"
#include "server_fixture.hpp"

namespace {
using Clock = std::chrono::steady_clock;

// Forwards to doubleTakeAuthorForm with tests defaulting to 4. The first test relies on a form
// under another title keeping the same puzzle id.
std::string authorForm(const std::string& title, int tests = 4) { return doubleTakeAuthorForm(title, tests); }

// Each test drives the game's own online stack against the fixture's server: platform, services
// and leaderboard manager. The manager is stepped by hand here, not by a game loop.
class HttpPuzzles : public ServerFixture {
 protected:
  // The raw HttpPlatform pointer is taken before the unique_ptr moves into OnlineServices, which
  // then owns it, so http stays valid only while services lives. The manager is built last because
  // it is constructed from services.
  void startGame(const std::string& url) {
    auto platform = std::make_unique<HttpPlatform>(url, folder.file(kTokenFileName));
    http = platform.get();
    services = std::make_unique<OnlineServices>(std::move(platform));
    manager = std::make_unique<LeaderboardManager>(*services, runner);
  }
  // Each pass advances the manager by one 60th of a second, tests the condition, then sleeps 2 ms.
  // After 15 s of wall time it returns false, so the caller's assertion fails instead of the test
  // hanging.
  bool stepUntil(const std::function<bool()>& condition) {
    auto limit = Clock::now() + std::chrono::seconds(15);
    while (Clock::now() < limit) {
      manager->step(1.0 / 60);
      if (condition()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
  }
  // Succeeds once the platform's backlog has read zero on four checks in a row, and any nonzero
  // backlog resets the count. For backlogs 0, 0, 1, 0, 0, 0, 0 it succeeds on the seventh check.
  bool settle() {
    int quiet = 0;
    return stepUntil([&] { return (http->backlog() == 0 ? ++quiet : (quiet = 0)) > 3; });
  }
  // Runs one call of the game's platform to its result.
  template <class Result>
  std::pair<Result, bool> call(PlatformCall id) {
    // got starts as a default result flagged as an I/O failure, so a call that never delivers
    // within stepUntil's limit reads as one. The lambda captures locals by reference, which holds
    // because the function waits for delivery before returning.
    std::pair<Result, bool> got{Result{}, true};
    bool delivered = false;
    CallSlot<Result> slot([&](const Result& r, bool io) {
      got = {r, io};
      delivered = true;
    });
    // A zero id is treated as a call that was never issued.
    EXPECT_NE(id, 0u);
    slot.bind(services->platform(), id);
    EXPECT_TRUE(stepUntil([&] { return delivered; }));
    return got;
  }
  std::string gameToken() {
    ServerToken token;
    // Reads the token stored for this server's URL from the same file HttpPlatform was given in
    // startGame.
    EXPECT_TRUE(readServerToken(folder.file(kTokenFileName), server->url(), token));
    return token.token;
  }
  // The manager is reset before services because it was built on them, and both go before the
  // fixture's own teardown.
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

TEST_F(HttpPuzzles, PublishListAndFetchThroughTheGamesPlatform) {
  startGame(server->url());
  // Settling first lets the platform's start-up traffic finish before the calls under test.
  ASSERT_TRUE(settle());
  Platform& platform = services->platform();
  EXPECT_TRUE(platform.sharesPuzzles());

  auto [first, io] = call<PuzzlePublished>(platform.publishPuzzle(authorForm("Double take")));
  EXPECT_FALSE(io);
  ASSERT_TRUE(first.accepted) << first.reason;
  EXPECT_TRUE(first.isNew);
  // The server's id equals the one the local parser derives from the same form.
  EXPECT_EQ(first.id, loadPuzzle(authorForm("Double take"), runner).puzzle->id());
  // Publishing the same puzzle under another title answers with the existing id and isNew false.
  auto [again, io2] = call<PuzzlePublished>(platform.publishPuzzle(authorForm("Retitled")));
  EXPECT_TRUE(again.accepted);
  EXPECT_FALSE(again.isNew);
  EXPECT_EQ(again.id, first.id);

  auto [fetched, fio] = call<PuzzleFetched>(platform.fetchPublishedPuzzle(first.id));
  EXPECT_FALSE(fio);
  ASSERT_TRUE(fetched.found);
  // The fetched text is the shared form: it has no solution line, yet still parses to the same id.
  EXPECT_EQ(fetched.text.find("solution:"), std::string::npos);
  ASSERT_TRUE(loadPuzzle(fetched.text, runner).puzzle);
  EXPECT_EQ(loadPuzzle(fetched.text, runner).puzzle->id(), first.id);

  // Refusals are answers with the server's reasons, not failures.
  const std::string shared = fetched.text;
  struct Refusal {
    const char* name;
    std::string text;
    const char* reason;
  };
  // Each refusal still arrives with io false, because the server answered, and the expected word
  // is looked for inside its reason. Appending kMaxPublishedPuzzleBytes bytes passes the size
  // limit whatever the form's own length.
  const Refusal refusals[] = {
      {"the shared form", shared, "with its solution"},
      {"not a puzzle", "hello\n", "line"},
      {"too large", authorForm("Big") + std::string(kMaxPublishedPuzzleBytes, '#'), "bytes"},
  };
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.name);
    auto [got, rio] = call<PuzzlePublished>(platform.publishPuzzle(r.text));
    EXPECT_FALSE(rio);
    EXPECT_FALSE(got.accepted);
    EXPECT_NE(got.reason.find(r.reason), std::string::npos) << got.reason;
  }

  // An unknown id comes back as found false, not as an I/O failure.
  auto [missing, mio] = call<PuzzleFetched>(platform.fetchPublishedPuzzle("0123456789abcdef"));
  EXPECT_FALSE(mio);
  EXPECT_FALSE(missing.found);

  // Only one puzzle exists, so the first page by plays holds it alone and page 2 by age is empty.
  // Its play count is 1 from the fetch above, since the publishes and refusals added none.
  auto [page, lio] = call<PuzzlesListed>(platform.listPublishedPuzzles(PuzzleSort::Plays, 1));
  EXPECT_FALSE(lio);
  ASSERT_EQ(page.puzzles.size(), 1u);
  EXPECT_EQ(page.puzzles[0].id, first.id);
  EXPECT_EQ(page.puzzles[0].title, "Double take");
  EXPECT_EQ(page.puzzles[0].plays, 1);  // the game's fetch
  EXPECT_FALSE(page.puzzles[0].dark);
  EXPECT_EQ(page.pages, 1);
  auto [past, pio] = call<PuzzlesListed>(platform.listPublishedPuzzles(PuzzleSort::New, 2));
  EXPECT_FALSE(pio);
  EXPECT_TRUE(past.puzzles.empty());
}

TEST_F(HttpPuzzles, AServerDownAnswersEveryCallWithAnIoFailure) {
  startGame(server->url());
  ASSERT_TRUE(settle());
  // The fixture's server is dropped after settling, so every call type below is delivered with its
  // io flag set.
  server.reset();
  Platform& platform = services->platform();
  EXPECT_TRUE(call<PuzzlesListed>(platform.listPublishedPuzzles(PuzzleSort::New, 1)).second);
  EXPECT_TRUE(call<PuzzleFetched>(platform.fetchPublishedPuzzle("0123456789abcdef")).second);
  // A failed publish also reports not accepted, with a nonempty reason.
  auto [published, io] = call<PuzzlePublished>(platform.publishPuzzle(authorForm("Lost")));
  EXPECT_TRUE(io);
  EXPECT_FALSE(published.accepted);
  EXPECT_FALSE(published.reason.empty());
  EXPECT_TRUE(call<BoardFound>(platform.findLeaderboard("puzzle0123456789abcdefmoves")).second);
}

TEST_F(HttpPuzzles, APuzzlesBoardsFillThePanelsFromTheirOwnSummaries) {
  // Another player publishes the puzzle and solves it.
  Player author = registerPlayer("ann");
  // The author publishes through the raw HTTP helper and uploads only monsters and tiles scores,
  // leaving the moves board empty before the game starts.
  Reply published = post("/v1/puzzles", json{{"text", authorForm("Double take")}}, author.token);
  ASSERT_EQ(published.status, 201) << published.body.dump();
  std::string id = published.body["puzzle"];
  std::unique_ptr<Puzzle> puzzle = std::move(loadPuzzle(authorForm("Double take"), runner).puzzle);
  ASSERT_TRUE(puzzle);
  const SolutionVerdict& v = puzzle->solutionVerdict();
  std::vector<int32_t> words = packRows(puzzle->text().solution, false);
  ASSERT_EQ(upload("puzzle" + id + "monsters", words, v.monsters, author.token).status, 200);
  ASSERT_EQ(upload("puzzle" + id + "tiles", words, v.tiles, author.token).status, 200);

  startGame(server->url());
  ASSERT_TRUE(settle());
  // selectPuzzle takes shared ownership, so the parsed puzzle is moved into a shared pointer to
  // const.
  std::shared_ptr<const Puzzle> source = std::move(puzzle);
  manager->selectPuzzle(source, "puzzle" + id);
  ASSERT_TRUE(settle());
  LevelLeaderboard* boards = manager->selected();
  ASSERT_NE(boards, nullptr);
  struct Case {
    int kind;
    int rows;
    int32_t score;
  };
  // The cases take kind 0 as monsters, 1 as tiles and 2 as moves. Each uploaded board has one row
  // and moves has none, and the histogram buckets must add up to that single entry.
  const Case cases[] = {{0, 1, v.monsters}, {1, 1, v.tiles}, {2, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    const LeaderboardSnapshot& global = boards->board(c.kind).globalSnapshot();
    ASSERT_EQ(static_cast<int>(global.rows.size()), c.rows);
    if (c.rows) {
      EXPECT_EQ(global.rows[0].score, c.score);
      EXPECT_EQ(global.rows[0].name, "Ann");
      int counted = 0;
      for (int bucket : global.histogram) counted += bucket;
      EXPECT_EQ(counted, 1);
    }
  }

  // The game wins it: its rows reach the boards, and the panels show them.
  manager->submitSelected(words);
  // After settling, the moves board must show the game's row, with ownRow carrying the verdict's
  // moves score. The raw entries request then finds two rows on monsters, the author's and the
  // game's.
  ASSERT_TRUE(settle());
  ASSERT_TRUE(stepUntil([&] { return boards->board(2).globalSnapshot().rows.size() == 1; }));
  EXPECT_EQ(boards->board(2).globalSnapshot().ownRow.score, v.moves);
  Reply entries = get("/v1/boards/puzzle" + id + "monsters/entries?request=global&start=1&end=10");
  ASSERT_EQ(entries.status, 200);
  EXPECT_EQ(entries.body["entries"].size(), 2u);

  // Looked up again unchanged (a 304), the board keeps its summary.
  BoardHandle tiles = boards->board(1).boardHandle();
  // Finding the tiles board again returns the same handle. Its kept summary still counts both
  // entries and has the caller's own row.
  auto [same, sio] = call<BoardFound>(services->platform().findLeaderboard("puzzle" + id + "tiles"));
  EXPECT_FALSE(sio);
  EXPECT_TRUE(same.found);
  EXPECT_EQ(same.board, tiles);
  const BoardSummary* summary = services->platform().boardSummary(tiles);
  ASSERT_NE(summary, nullptr);
  EXPECT_EQ(summary->global.count, 2);
  ASSERT_TRUE(summary->own);

  // A board of a puzzle nobody published is not found, and not a failure.
  auto [found, io] = call<BoardFound>(services->platform().findLeaderboard("puzzle0123456789abcdefmoves"));
  // With the server up, an unpublished puzzle's board comes back found false with io false. In the
  // server-down test the same name yields io true.
  EXPECT_FALSE(io);
  EXPECT_FALSE(found.found);
}
}  // namespace
