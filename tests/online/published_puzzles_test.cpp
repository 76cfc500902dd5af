// Published puzzles in the local platform database and through the local
// service: checked before they are kept, listed in pages by three orders,
// played once per account, and removed with their boards.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include "support/double_take_puzzle.hpp"
#include "language/puzzle.hpp"
#include "online/local_publishing.hpp"
#include "platform_fixture.hpp"

namespace {
// Every service call here publishes the same double-take author form, and only the title and test
// count change, so a retitled copy keeps the first copy's id, as the service test checks.
std::string authorForm(const std::string& title, int tests = 4) { return doubleTakeAuthorForm(title, tests); }

// A publication as preparePublication makes it, without running anything.
PuzzlePublication stored(const std::string& id, const std::string& title = "T") {
  // Fills only the fields the listings read back. The author is always Ann, which the Plays case
  // expects, and sharedText is built from the id, so a fetched text can be matched to its row, for
  // example "shared form of 0000000000000007".
  PuzzlePublication p;
  p.ok = true;
  p.id = id;
  p.title = title;
  p.author = "Ann";
  p.sharedText = "shared form of " + id;
  return p;
}

// 16 hex digits ending in n.
std::string idOf(int n) {
  // Seventeen bytes hold sixteen digits and the terminator. %016x pads with zeros, so idOf(10) is
  // fifteen zeros and an a, and sorting ids as text gives the same order as sorting by n.
  char text[17];
  std::snprintf(text, sizeof text, "%016x", n);
  return text;
}

// Reduces a page to its ids in order, so a whole ordering can be compared in one EXPECT_EQ.
std::vector<std::string> idsOf(const PuzzlesListed& list) {
  std::vector<std::string> ids;
  for (const PublishedPuzzle& p : list.puzzles) ids.push_back(p.id);
  return ids;
}

class PublishedPuzzles : public PlatformFixture {
 protected:
  // A failing ASSERT_ in a void helper ends only this helper, not the calling test. Requiring
  // isNew means that publishing an id that is still live fails here.
  void publish(const std::string& id, int64_t at, uint32_t account = 1) {
    bool isNew = false;
    ASSERT_TRUE(db->publishPuzzle(stored(id), account, at, isNew));
    ASSERT_TRUE(isNew);
  }
  // A fetch with an account is what records a play; the first test relies on a second fetch by the
  // same account adding nothing.
  void play(const std::string& id, uint32_t account) {
    PuzzleFetched f;
    ASSERT_TRUE(db->fetchPublishedPuzzle(id, account, f));
    ASSERT_TRUE(f.found);
  }
  // Uses EXPECT_ because the helper returns a value. On failure the empty out is returned, and the
  // caller's checks then fail too.
  PuzzlesListed list(PuzzleSort sort, int page = 1) {
    PuzzlesListed out;
    EXPECT_TRUE(db->listPublishedPuzzles(sort, page, out));
    return out;
  }

  // Runs a call of the local service to its result.
  template <class Result>
  std::pair<Result, bool> call(SqlitePlatform& platform, PlatformCall id) {
    // The result starts as an io failure with an empty result, so a callback that never arrives
    // leaves io true as well as failing the delivered check.
    std::pair<Result, bool> got{Result{}, true};
    bool delivered = false;
    CallSlot<Result> slot([&](const Result& r, bool io) {
      got = {r, io};
      delivered = true;
    });
    EXPECT_NE(id, 0u);
    // The slot is bound first, then the worker is drained and the callbacks run on this thread, so
    // by the return the lambda has had its chance to fill got.
    slot.bind(platform, id);
    platform.waitForWorker();
    platform.runCallbacks();
    EXPECT_TRUE(delivered);
    return got;
  }
};

TEST_F(PublishedPuzzles, TheThreeOrdersBreakTiesByNewestThenId) {
  // a: oldest, most played; b and c: published at once, c solved by two.
  const std::string a = idOf(0xa), b = idOf(0xb), c = idOf(0xc);
  publish(a, 100);
  publish(c, 200);
  publish(b, 200);
  play(a, 1);
  play(a, 2);
  play(a, 2);  // one account plays once
  play(b, 3);
  // Both boards must exist before entries can be added to them.
  ASSERT_TRUE(db->addBoard("puzzle" + c + "monsters") && db->addBoard("puzzle" + b + "tiles"));
  // Two accounts with entries on c's monsters board give c two solvers.
  for (uint32_t account : {5u, 6u}) addEntry("puzzle" + c + "monsters", account, "p" + std::to_string(account), 9);
  addEntry("puzzle" + b + "tiles", 7, "q", 3);  // a tiles row alone solves nothing

  struct Case {
    PuzzleSort sort;
    std::vector<std::string> ids;
  };
  // Traced: New puts b and c first (both at 200, tie broken by id, b before c), then a at 100.
  // Plays gives a 2 (accounts 1 and 2), b 1 and c 0. Solved gives c 2, while b and a both have 0,
  // so the newer b comes before a.
  const Case cases[] = {
      {PuzzleSort::New, {b, c, a}},
      {PuzzleSort::Plays, {a, b, c}},
      {PuzzleSort::Solved, {c, b, a}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(puzzleSortWord(k.sort));
    PuzzlesListed got = list(k.sort);
    EXPECT_EQ(idsOf(got), k.ids);
    EXPECT_EQ(got.page, 1);
    EXPECT_EQ(got.pages, 1);
  }
  // puzzles[0] is a, with two plays and no solvers; puzzles[2] is c, with its two solvers.
  PuzzlesListed byPlays = list(PuzzleSort::Plays);
  ASSERT_EQ(byPlays.puzzles.size(), 3u);
  EXPECT_EQ(byPlays.puzzles[0].plays, 2);
  EXPECT_EQ(byPlays.puzzles[0].solvers, 0);
  EXPECT_EQ(byPlays.puzzles[2].solvers, 2);
  EXPECT_EQ(byPlays.puzzles[0].author, "Ann");
}

TEST_F(PublishedPuzzles, PagesHoldTwentyAndAPagePastTheEndIsEmpty) {
  // An empty table reports zero pages, not one.
  EXPECT_EQ(list(PuzzleSort::New).pages, 0);
  // One more puzzle than a page holds, each published at time n, so the last one published is the
  // newest.
  for (int n = 1; n <= kPublishedPuzzlesPerPage + 1; ++n) publish(idOf(n), n);
  struct Case {
    int page;
    size_t rows;
    std::string first;
  };
  // New lists the newest first. Page one starts with the last published, page two holds only
  // idOf(1), and page three is past the end yet still echoes its own number and the total of two
  // pages.
  const Case cases[] = {
      {1, kPublishedPuzzlesPerPage, idOf(kPublishedPuzzlesPerPage + 1)},
      {2, 1, idOf(1)},
      {3, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    PuzzlesListed got = list(PuzzleSort::New, c.page);
    EXPECT_EQ(got.page, c.page);
    EXPECT_EQ(got.pages, 2);
    ASSERT_EQ(got.puzzles.size(), c.rows);
    if (c.rows) {
      EXPECT_EQ(got.puzzles.front().id, c.first);
    }
  }
}

TEST_F(PublishedPuzzles, UnpublishingTakesThePlaysAndTheBoardsWithTheirEntries) {
  const std::string gone = idOf(1), kept = idOf(2);
  publish(gone, 1);
  publish(kept, 2);
  // Both puzzles get a play and all three boards with one entry each, so whatever remains shows
  // that only gone's own rows were removed.
  for (const std::string& id : {gone, kept}) {
    play(id, 4);
    for (const char* kind : {"monsters", "tiles", "moves"}) {
      ASSERT_TRUE(db->addBoard("puzzle" + id + kind));
      addEntry("puzzle" + id + kind, 4, "Dee", 5);
    }
  }
  bool removed = false;
  ASSERT_TRUE(db->unpublishPuzzle(gone, removed));
  EXPECT_TRUE(removed);
  // A second unpublish still succeeds, but it reports that nothing was removed.
  ASSERT_TRUE(db->unpublishPuzzle(gone, removed));
  EXPECT_FALSE(removed);

  PuzzleFetched f;
  ASSERT_TRUE(db->fetchPublishedPuzzle(gone, 0, f));
  EXPECT_FALSE(f.found);
  std::vector<std::pair<std::string, int>> boards;
  ASSERT_TRUE(db->boards(boards));
  // No board name may still contain gone's id.
  for (const auto& [name, count] : boards) EXPECT_EQ(name.find(gone), std::string::npos) << name;
  // kept's boards keep their entries.
  EXPECT_EQ(entriesOf("puzzle" + kept + "moves").size(), 1u);
  PuzzlesListed left = list(PuzzleSort::New);
  ASSERT_EQ(idsOf(left), std::vector<std::string>{kept});
  EXPECT_EQ(left.puzzles[0].plays, 1);

  // Published again, it starts afresh: no plays from before come back.
  publish(gone, 3);
  // Published at time 3, gone is now the newest, so it is puzzles[0].
  EXPECT_EQ(list(PuzzleSort::New).puzzles[0].plays, 0);
}

TEST_F(PublishedPuzzles, AnOlderDatabaseTakesUpThePuzzleTablesKeepingWhatItHeld) {
  // An entry written before the tables are dropped must survive the upgrade.
  addEntry("level4tiles", 9, "Old", 17);
  // The database is closed before the file is changed from outside and then reopened.
  db.reset();
  // The first version of the file: no puzzle tables, version 0.
  sqlFromOutside("DROP TABLE published_puzzles; DROP TABLE puzzle_plays; PRAGMA user_version = 0");
  // Opening a file at user_version 0 has to bring back the puzzle tables, which hasSchema then
  // confirms.
  db = PlatformDatabase::open(path, false);
  ASSERT_TRUE(db);
  EXPECT_TRUE(db->hasSchema());
  ASSERT_EQ(entriesOf("level4tiles").size(), 1u);
  EXPECT_EQ(entriesOf("level4tiles")[0].score, 17);
  publish(idOf(3), 5);
  EXPECT_EQ(list(PuzzleSort::New).puzzles.size(), 1u);
  db.reset();
  // Opened again, the step is not taken twice.
  db = PlatformDatabase::open(path, false);
  ASSERT_TRUE(db);
  // The puzzle published after the upgrade is still listed, so reopening did not create the tables
  // again empty.
  EXPECT_EQ(list(PuzzleSort::New).puzzles.size(), 1u);
}

TEST_F(PublishedPuzzles, AnOlderDatabaseLockedAtTheStartTakesTheStepAtALaterCall) {
  db.reset();
  sqlFromOutside("DROP TABLE published_puzzles; DROP TABLE puzzle_plays; PRAGMA user_version = 0");
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
  // An exclusive transaction on a second connection holds the file, so the platform cannot add the
  // tables while it starts.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  SqlitePlatform platform(path);  // the game waits for no lock
  // init still reports success while the file is locked.
  EXPECT_TRUE(platform.init());
  // The lock is released before the first call, so that call can take the upgrade step.
  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  auto [listed, io] = call<PuzzlesListed>(platform, platform.listPublishedPuzzles(PuzzleSort::New, 1));
  // No io failure and zero pages: by this call the tables exist and are empty.
  EXPECT_FALSE(io);
  EXPECT_EQ(listed.pages, 0);
  // Opened directly, the file now has the full schema, so the step was written to disk.
  db = PlatformDatabase::open(path, false);
  ASSERT_TRUE(db);
  EXPECT_TRUE(db->hasSchema());
}

TEST_F(PublishedPuzzles, TheServicePublishesUnderThePlayersNameAndRefusesWithReasons) {
  // The name set for account 1 is the one the service publishes under, as checked against the
  // listing below.
  ASSERT_TRUE(db->setPersonName(1, "Quentin"));
  SqlitePlatform platform(path);
  ASSERT_TRUE(platform.init());
  EXPECT_TRUE(platform.sharesPuzzles());

  auto [first, io] = call<PuzzlePublished>(platform, platform.publishPuzzle(authorForm("Double take")));
  EXPECT_FALSE(io);
  ASSERT_TRUE(first.accepted) << first.reason;
  EXPECT_TRUE(first.isNew);
  HeadlessRunner runner;
  EXPECT_EQ(first.id, loadPuzzle(authorForm("Double take"), runner).puzzle->id());

  // The same puzzle again, under another title: the first stays.
  auto [again, io2] = call<PuzzlePublished>(platform, platform.publishPuzzle(authorForm("Retitled")));
  EXPECT_TRUE(again.accepted);
  EXPECT_FALSE(again.isNew);
  EXPECT_EQ(again.id, first.id);

  struct Refusal {
    const char* name;
    std::string text;
    const char* reason;
  };
  std::string shared;
  {
    // This fetch yields the shared form; made by the local player, it is also the single play
    // counted in the listing below.
    auto [f, fio] = call<PuzzleFetched>(platform, platform.fetchPublishedPuzzle(first.id));
    ASSERT_TRUE(f.found);
    shared = f.text;
  }
  std::string unsolved = authorForm("Broken");
  unsolved.replace(unsolved.find(">&:.:+v\n^    .<\n"), 16, "\n");  // a solution that sends nothing
  // An empty expected reason matches any reason, because find of "" returns 0, so those cases only
  // require that some reason is given.
  const Refusal refusals[] = {
      {"no solution: the shared form", shared, "with its solution"},
      {"a solution that fails", unsolved, ""},
      {"not a puzzle", "hello\n", ""},
      {"too large", authorForm("Big") + std::string(kMaxPublishedPuzzleBytes, '#'), "bytes, more than"},
  };
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.name);
    auto [got, rio] = call<PuzzlePublished>(platform, platform.publishPuzzle(r.text));
    EXPECT_FALSE(rio);
    EXPECT_FALSE(got.accepted);
    // A refusal carries no id.
    EXPECT_TRUE(got.id.empty());
    EXPECT_FALSE(got.reason.empty());
    EXPECT_NE(got.reason.find(r.reason), std::string::npos) << got.reason;
  }

  auto [page, lio] = call<PuzzlesListed>(platform, platform.listPublishedPuzzles(PuzzleSort::New, 1));
  EXPECT_FALSE(lio);
  // Only the first publication is listed: the retitled repeat added no row, and no refusal stored
  // anything.
  ASSERT_EQ(page.puzzles.size(), 1u);
  EXPECT_EQ(page.puzzles[0].title, "Double take");
  EXPECT_EQ(page.puzzles[0].author, "Quentin");
  EXPECT_FALSE(page.puzzles[0].dark);
  EXPECT_EQ(page.puzzles[0].plays, 1);  // the fetch above, by the local player
  EXPECT_EQ(shared.find("solution:"), std::string::npos);
  EXPECT_NE(shared.find("author: Quentin"), std::string::npos);
}

TEST_F(PublishedPuzzles, FetchingCountsEachPlayerOnceAndAnUnknownIdIsNotFound) {
  const std::string id = idOf(7);
  publish(id, 1);
  SqlitePlatform platform(path);
  ASSERT_TRUE(platform.init());
  // Both fetches come from the same account, so plays stays at 1 each time.
  for (int i = 0; i < 2; ++i) {
    auto [f, io] = call<PuzzleFetched>(platform, platform.fetchPublishedPuzzle(id));
    EXPECT_FALSE(io);
    ASSERT_TRUE(f.found);
    EXPECT_EQ(f.text, "shared form of " + id);
    EXPECT_EQ(f.puzzle.plays, 1);
  }
  // Another player on the same file.
  ASSERT_TRUE(db->setSetting("account", "2"));
  // Once the settings are read again and the worker has finished, the next fetch counts as account
  // 2's and raises plays to 2.
  platform.personaState();  // has the settings read again
  platform.waitForWorker();
  auto [f, io] = call<PuzzleFetched>(platform, platform.fetchPublishedPuzzle(id));
  EXPECT_EQ(f.puzzle.plays, 2);

  auto [none, nio] = call<PuzzleFetched>(platform, platform.fetchPublishedPuzzle(idOf(8)));
  EXPECT_FALSE(nio);
  EXPECT_FALSE(none.found);
  // An id made of quote and comment characters is simply not found, and the boards table is still
  // there afterwards.
  auto [bad, bio] = call<PuzzleFetched>(platform, platform.fetchPublishedPuzzle("'; DROP TABLE boards; --"));
  EXPECT_FALSE(bad.found);
  EXPECT_TRUE(db->hasSchema());
}

TEST_F(PublishedPuzzles, AnAccountPublishesAtMostItsLimit) {
  // Fills account 1 up to kMaxPuzzlesPerAccount with distinct ids, starting at 100.
  for (int n = 0; n < kMaxPuzzlesPerAccount; ++n) publish(idOf(100 + n), n, 1);
  publish(idOf(999), 1, 2);  // another account's do not count
  HeadlessRunner runner;
  // failed starts true, so the check below shows that publishLocally clears it: being refused at
  // the limit is not a database failure.
  bool failed = true;
  PuzzlePublished over = publishLocally(*db, authorForm("One more"), runner, 1000, failed);
  EXPECT_FALSE(failed);
  EXPECT_FALSE(over.accepted);
  EXPECT_EQ(over.reason, "an account may have at most 50 puzzles published; withdraw one first");
  bool removed = false;
  // Withdrawing one of account 1's puzzles frees a place for the next.
  ASSERT_TRUE(db->unpublishPuzzle(idOf(100), removed));
  PuzzlePublished fits = publishLocally(*db, authorForm("One more"), runner, 1001, failed);
  EXPECT_TRUE(fits.accepted) << fits.reason;
}

TEST_F(PublishedPuzzles, ABrokenDatabaseAnswersTheCallsWithAnIoFailure) {
  SqlitePlatform platform(path);
  ASSERT_TRUE(platform.init());
  // Renaming the table from outside after init breaks the puzzle queries, and each call below then
  // answers with io true.
  sqlFromOutside("ALTER TABLE published_puzzles RENAME TO gone");
  EXPECT_TRUE(call<PuzzlesListed>(platform, platform.listPublishedPuzzles(PuzzleSort::Plays, 1)).second);
  EXPECT_TRUE(call<PuzzleFetched>(platform, platform.fetchPublishedPuzzle(idOf(1))).second);
  auto [published, io] = call<PuzzlePublished>(platform, platform.publishPuzzle(authorForm("X")));
  EXPECT_TRUE(io);
  EXPECT_FALSE(published.accepted);
  EXPECT_FALSE(published.reason.empty());
}
}  // namespace
