// Published puzzles on the leaderboard server, on a real PostgreSQL: the
// check when publishing, the list and its counts, the puzzles' boards and
// what goes when a puzzle does.
#include <algorithm>
#include <functional>
#include <pqxx/pqxx>

#include "online/puzzle_publication.hpp"
#include "puzzle_fixture.hpp"

namespace {
// The board kinds in the order uploadSolution walks them.
const char* kKinds[3] = {"monsters", "tiles", "moves"};

TEST_F(PuzzleFixture, PublishingKeepsTheSharedFormUnderTheAccountsNameOnce) {
  Player ada = registerPlayer("ada"), bob = registerPlayer("bob");
  std::string form = authorForm("mirror");
  LocalPuzzle local = readLocally(form);

  // The first publish is 201 and echoes the puzzle's id, title and world. Its author is the
  // publishing account's name in place of the file's.
  Reply first = publish(form, ada.token);
  ASSERT_EQ(first.status, 201) << first.body.dump();
  EXPECT_EQ(first.body["puzzle"], local.id);
  EXPECT_EQ(first.body["title"], "Mirror, mirror");
  EXPECT_EQ(first.body["author"], "ada");  // not the file's "Zarbolt team"
  EXPECT_EQ(first.body["world"], "dark");
  EXPECT_EQ(first.body["new"], true);

  // The same puzzle again, by anyone: the same id, nothing changed.
  for (const Player* p : {&ada, &bob}) {
    // Republishing the same form, even from another account, answers 200 with the same id, keeps
    // the first publisher as author and stores no second row.
    Reply again = publish(form, p->token);
    EXPECT_EQ(again.status, 200) << again.body.dump();
    EXPECT_EQ(again.body["puzzle"], local.id);
    EXPECT_EQ(again.body["author"], "ada");
    EXPECT_EQ(again.body["new"], false);
  }
  EXPECT_EQ(rowsOf("SELECT count(*) FROM puzzles"), 1);

  // What is fetched is the shared form: no solution, the same puzzle, the account as author.
  Reply fetched = get("/v1/puzzles/" + local.id);
  // The fetch returns the shared form: the solution is removed, the id is the same and the author
  // line is rewritten to the account name.
  ASSERT_EQ(fetched.status, 200) << fetched.body.dump();
  std::string text = fetched.body["text"];
  EXPECT_EQ(text.find("solution:"), std::string::npos) << text;
  HeadlessRunner runner;
  PuzzleLoad back = loadPuzzle(text, runner);
  ASSERT_TRUE(back.puzzle);
  EXPECT_FALSE(back.puzzle->hasSolution());
  EXPECT_EQ(back.puzzle->id(), local.id);
  EXPECT_EQ(back.puzzle->text().author, "ada");
  EXPECT_EQ(fetched.body["title"], "Mirror, mirror");

  // Its three boards are there from the start; the level boards' answers do not list them.
  for (const char* kind : kKinds) {
    // A puzzle's three boards exist, empty, straight after publishing.
    Reply b = get("/v1/boards/" + board(local.id, kind));
    EXPECT_EQ(b.status, 200) << kind;
    EXPECT_EQ(b.body["count"], 0) << kind;
  }
  // The board list and the summaries still hold 126 entries each, so a puzzle's boards are left
  // out of them.
  EXPECT_EQ(get("/v1/boards").body["boards"].size(), 126u);
  EXPECT_EQ(get("/v1/summaries").body["boards"].size(), 126u);
}

TEST_F(PuzzleFixture, RefusedPublicationsSayWhyAndStoreNothing) {
  Player ada = registerPlayer("ada");
  std::string form = authorForm("two-by-two");
  // A solution that no longer wins: its last row gone.
  std::string losing = form.substr(0, form.rfind("^    <"));
  // Comment lines are appended until the form is strictly longer than kMaxPublishedPuzzleBytes.
  std::string padded = form;
  while (padded.size() <= kMaxPublishedPuzzleBytes) padded += "; a comment to make the file too large\n";
  // The statuses separate the failures: 401 or 403 for a missing or wrong token, 400 for a bad
  // body, 422 for a form the puzzle check refuses and 413 for an oversized one.
  struct Case {
    const char* what;
    std::string token, body;
    int status;
    std::string reason;  // in the error
  } cases[] = {
      {"no token", "", json{{"text", form}}.dump(), 401, "token"},
      {"the administrator's token", adminToken, json{{"text", form}}.dump(), 403, "player's token"},
      {"no text", ada.token, json{{"puzzle", form}}.dump(), 400, "\"text\""},
      {"text of another type", ada.token, json{{"text", 5}}.dump(), 400, "\"text\""},
      {"not JSON", ada.token, "zarbolt puzzle 1", 400, "JSON"},
      {"not a puzzle", ada.token, json{{"text", "hello"}}.dump(), 422, "refused: "},
      {"a solution that loses", ada.token, json{{"text", losing}}.dump(), 422, "refused: "},
      {"no title", ada.token, json{{"text", withLine(form, "title", "")}}.dump(), 422, "refused: line"},
      {"a title too long", ada.token, json{{"text", withLine(form, "title", "title: " + std::string(60, 'x'))}}.dump(),
       422, "more than 40"},
      {"too large", ada.token, json{{"text", padded}}.dump(), 413, "more than 12288"},
  };
  for (const Case& c : cases) {
    // request sends the raw body, so the not-JSON case reaches the server as it stands.
    Reply r = request("POST", "/v1/puzzles", c.token, c.body);
    EXPECT_EQ(r.status, c.status) << c.what << ": " << r.body.dump();
    std::string error = r.body.value("error", "");
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    // For a 422, the errors array carries the check's reasons, and the error string is "refused: "
    // followed by the first of them.
    if (c.status == 422) {
      ASSERT_TRUE(r.body["errors"].is_array()) << c.what;
      ASSERT_FALSE(r.body["errors"].empty()) << c.what;
      EXPECT_EQ("refused: " + r.body["errors"][0].get<std::string>(), error) << c.what;
    }
  }
  // No refused case may leave a puzzle row or a board tied to a puzzle.
  EXPECT_EQ(rowsOf("SELECT count(*) FROM puzzles"), 0);
  EXPECT_EQ(rowsOf("SELECT count(*) FROM boards WHERE puzzle IS NOT NULL"), 0);
}

TEST_F(PuzzleFixture, AFetchedSharedFormIsRefusedForWantOfASolution) {
  Player ada = registerPlayer("ada"), bob = registerPlayer("bob");
  std::string id = published(authorForm("zigzag"), ada.token);
  std::string shared = get("/v1/puzzles/" + id).body["text"];
  Reply r = publish(shared, bob.token);
  // The shared form has no solution, so publishing it is a 422 that points to the author's form.
  EXPECT_EQ(r.status, 422) << r.body.dump();
  EXPECT_NE(r.body.value("error", "").find("author's form"), std::string::npos) << r.body.dump();
}

TEST_F(PuzzleFixture, HostileTitlesHelpAndNamesAreStoredCleaned) {
  // The account's own name went through the name cleaning at registration.
  Player eve = registerPlayer("e\u202Eve\u200B");
  std::string form = authorForm("two-by-two");
  // Each case rewrites one line of the form, and title is what both the list and the fetch must
  // show. Changing the help or author line leaves the title as it was.
  struct Case {
    const char* what;
    std::string key, line;
    std::string title;  // as listed and fetched
  } cases[] = {
      {"a text-direction override", "title", "title: Two \u202Eowt yb", "Two owt yb"},
      {"zero-width characters", "title", "title: Two\u200B by\u2060 two\uFEFF", "Two by two"},
      {"an isolate in the help", "help", "help: Add \u2067them\u2069 up.", "Two by two"},
      {"the developer as author", "author", "author: Dev", "Two by two"},
      // A tab would split the tool's line of the puzzle; a bell would ring in a terminal.
      {"control characters", "title", "title: Ring\a the\tbell\x1b[2J", "Ring the bell[2J"},
  };
  // Tracing the control case, the bell and the escape character go, the tab becomes a space and
  // the printable "[2J" stays, giving "Ring the bell[2J".
  for (const Case& c : cases) {
    Reply r = publish(withLine(form, c.key, c.line), eve.token);
    ASSERT_TRUE(r.status == 201 || r.status == 200) << c.what << ": " << r.body.dump();
    std::string id = r.body["puzzle"];
    EXPECT_EQ(r.body["title"], c.title) << c.what;
    // The account was registered with a direction override and a zero-width space, yet every
    // answer must name it "eve", and the form's own author line never wins.
    EXPECT_EQ(r.body["author"], "eve") << c.what;
    Reply fetched = get("/v1/puzzles/" + id);
    EXPECT_EQ(fetched.body["title"], c.title) << c.what;
    EXPECT_EQ(fetched.body["author"], "eve") << c.what;
    std::string text = fetched.body["text"];
    // None of the invisible characters may survive anywhere in the stored text, nor the author
    // line the form claimed.
    for (const char* hidden : {"\u202E", "\u200B", "\u2060", "\uFEFF", "\u2067", "\u2069"})
      EXPECT_EQ(text.find(hidden), std::string::npos) << c.what;
    EXPECT_EQ(text.find("author: Dev"), std::string::npos) << c.what;
    Reply listed = get("/v1/puzzles");
    for (const json& p : listed.body["puzzles"]) {
      EXPECT_EQ(p["author"], "eve");
      if (p["id"] == id) EXPECT_EQ(p["title"], c.title) << c.what;
    }
    // Each case's puzzle is withdrawn before the next. All five publishes count against the
    // account's allowance, and the limit test shows a sixth in quick succession answered 429.
    ASSERT_EQ(request("DELETE", "/v1/puzzles/" + id, eve.token).status, 200);
  }
}

TEST_F(PuzzleFixture, AnAccountPublishesAtMostFiftyAndOnlySoOften) {
  Player ada = registerPlayer("ada"), bob = registerPlayer("bob");
  std::string form = authorForm("backwards");
  {
    // Fifty of ada's already there.
    pqxx::connection c(conninfo);
    pqxx::work w(c);
    // Fifty rows are inserted directly, their ids being i in hex padded to 16 digits. So i = 0
    // gives 0000000000000000, the one withdrawn below.
    for (int i = 0; i < kMaxPuzzlesPerAccount; ++i)
      w.exec_params(
          "INSERT INTO puzzles(id, title, author, dark, account, text, bytes) "
          "VALUES(lpad(to_hex($1::int), 16, '0'), 'old', 'ada', false, $2, '', 0)",
          i, static_cast<long long>(ada.account));
    w.commit();
  }
  Reply full = publish(form, ada.token);
  EXPECT_EQ(full.status, 403) << full.body.dump();
  EXPECT_EQ(full.body.value("error", ""), "an account may have at most 50 puzzles published; withdraw one first");
  // Another account is not held by ada's; a puzzle already published is answered even at the limit.
  std::string id = published(form, bob.token);
  // The publisher's limit does not hold back another account. Republishing a puzzle that already
  // exists still answers 200 at the limit.
  Reply again = publish(form, ada.token);
  EXPECT_EQ(again.status, 200) << again.body.dump();
  EXPECT_EQ(again.body["puzzle"], id);
  // One withdrawn makes room.
  ASSERT_EQ(request("DELETE", "/v1/puzzles/0000000000000000", ada.token).status, 200);
  // With one withdrawn, a new puzzle is accepted again.
  EXPECT_EQ(publish(authorForm("zigzag"), ada.token).status, 201);

  // Five at once, then one every 10 s: bob has spent one already, then four more.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(publish(form, bob.token).status, 200) << i;
  // The second account publishes five times in quick succession, once above and four times in the
  // loop, and each passes even as a 200 republish. The sixth is 429 with a Retry-After value.
  Reply limited = publish(form, bob.token);
  EXPECT_EQ(limited.status, 429) << limited.body.dump();
  EXPECT_FALSE(limited.retryAfter.empty());
}

TEST_F(PuzzleFixture, ThePagesFollowEachOrder) {
  Player ada = registerPlayer("ada");
  // Twenty-three puzzles; ids, times and counts chosen so that every tie breaker shows.
  struct Row {
    int n, plays, solvers, age;
  };
  std::vector<Row> rows;
  // As a worked row, n = 3 gives plays 3, solvers 21 % 5 = 1 and an age of 3 hours. Rows 0 and 1
  // are both 100 hours old, so their tie falls to the id. Odd rows are dark.
  for (int n = 0; n < 23; ++n) rows.push_back(Row{n, n % 4, (n * 7) % 5, n < 2 ? 100 : n});
  {
    pqxx::connection c(conninfo);
    pqxx::work w(c);
    for (const Row& r : rows)
      w.exec_params(
          "INSERT INTO puzzles(id, title, author, dark, account, text, bytes, plays, solvers, published) "
          "VALUES(lpad(to_hex($1::int), 16, '0'), 'p' || $1, 'ada', $1 % 2 = 1, $2, '', 0, $3, $4, "
          "timestamptz '2026-01-01' - make_interval(hours => $5))",
          r.n, static_cast<long long>(ada.account), r.plays, r.solvers, r.age);
    w.commit();
  }
  auto expected = [&](const std::function<bool(const Row&, const Row&)>& before) {
    std::vector<Row> sorted = rows;
    // Sorting a copy with the same orders, newer meaning a smaller age then a smaller n, gives the
    // expected ids. The stable sort keeps any full ties in row order.
    std::stable_sort(sorted.begin(), sorted.end(), before);
    std::vector<std::string> ids;
    char id[17];
    for (const Row& r : sorted) {
      // %016x reproduces the server's ids from lpad(to_hex(n), 16, '0').
      std::snprintf(id, sizeof id, "%016x", r.n);
      ids.push_back(id);
    }
    return ids;
  };
  // Newer first (a smaller age), then the id (the row number here).
  auto newer = [](const Row& a, const Row& b) { return a.age != b.age ? a.age < b.age : a.n < b.n; };
  struct Case {
    std::string sort;
    std::vector<std::string> ids;
  } cases[] = {
      {"new", expected(newer)},
      {"plays",
       expected([&](const Row& a, const Row& b) { return a.plays != b.plays ? a.plays > b.plays : newer(a, b); })},
      {"solved", expected([&](const Row& a, const Row& b) {
         return a.solvers != b.solvers ? a.solvers > b.solvers : newer(a, b);
       })},
  };
  for (const Case& c : cases) {
    std::vector<std::string> got;
    // Pages hold 20 puzzles, so the 23 rows give pages of 20 and 3. Page 3 is empty but still
    // echoes its number and pages = 2.
    for (int page = 1; page <= 3; ++page) {
      Reply r = get("/v1/puzzles?sort=" + c.sort + "&page=" + std::to_string(page));
      ASSERT_EQ(r.status, 200) << r.body.dump();
      EXPECT_EQ(r.body["page"], page);
      EXPECT_EQ(r.body["pages"], 2);
      EXPECT_EQ(r.body["puzzles"].size(), page == 1 ? 20u : page == 2 ? 3u : 0u) << c.sort << " " << page;
      for (const json& p : r.body["puzzles"]) got.push_back(p["id"]);
    }
    EXPECT_EQ(got, c.ids) << c.sort;
  }
  // Without a sort, page 2 ends as the new order does. Ages 2 to 22 fill the first 21 places, then
  // rows 0 and 1, so the last is row 1: dark as odd, plays 1 % 4 = 1, solvers 7 % 5 = 2.
  Reply one = get("/v1/puzzles?page=2");
  ASSERT_EQ(one.body["puzzles"].size(), 3u);
  const json& last = one.body["puzzles"][2];  // the oldest two are 100 hours old: 0 before 1
  EXPECT_EQ(last["id"], "0000000000000001");
  EXPECT_EQ(last["world"], "dark");
  // published is in seconds: the insert's base time less 100 × 3600.
  EXPECT_EQ(last["published"], 1767225600 - 100 * 3600);
  EXPECT_EQ(last["plays"], 1);
  EXPECT_EQ(last["solvers"], 2);

  // An unknown or empty sort is a 400, and so is a page that is below 1, above 100000 or not a
  // number. Page 100000 itself is accepted and empty.
  for (const char* bad : {"?sort=old", "?sort=", "?page=0", "?page=100001", "?page=two", "?page=-1"}) {
    Reply r = get(std::string("/v1/puzzles") + bad);
    EXPECT_EQ(r.status, 400) << bad;
    EXPECT_TRUE(r.body.contains("error")) << bad;
  }
  EXPECT_EQ(get("/v1/puzzles?page=100000").body["puzzles"].size(), 0u);
}

TEST_F(PuzzleFixture, AFetchCountsOnePlayPerAccountAndSolversAreTheMonstersRows) {
  Player ada = registerPlayer("ada"), bob = registerPlayer("bob"), cy = registerPlayer("cy");
  std::string form = authorForm("lift-off");
  LocalPuzzle local = readLocally(form);
  std::string id = published(form, ada.token);
  struct Fetch {
    const char* who;
    std::string token;
    int plays;
  } fetches[] = {
      {"nobody", "", 0},
      {"bob", bob.token, 1},
      {"bob again", bob.token, 1},
      {"cy", cy.token, 2},
      {"the administrator", adminToken, 2},
      {"a token not valid", std::string(64, 'b'), 2},
      {"ada", ada.token, 3},
  };
  // plays counts distinct players who fetched while signed in. An anonymous fetch, a repeat, the
  // administrator and an invalid token add nothing, though the invalid token is still served. The
  // publisher's fetch counts.
  for (const Fetch& f : fetches) {
    Reply r = get("/v1/puzzles/" + id, f.token);
    ASSERT_EQ(r.status, 200) << f.who << ": " << r.body.dump();
    EXPECT_EQ(r.body["plays"], f.plays) << f.who;
  }
  // The list shows the same count.
  EXPECT_EQ(get("/v1/puzzles").body["puzzles"][0]["plays"], 3);

  // solvers counts rows on the monsters board. A repeated upload from the same account still
  // leaves one row, the second account makes it 2, and deleting that account's monsters entry
  // brings it back to 1.
  uploadSolution(id, local, bob.token);
  uploadSolution(id, local, bob.token);  // kept: still one solver
  uploadSolution(id, local, cy.token);
  EXPECT_EQ(get("/v1/puzzles").body["puzzles"][0]["solvers"], 2);
  ASSERT_EQ(
      request("DELETE", "/v1/boards/" + board(id, "monsters") + "/entries/" + std::to_string(cy.account), adminToken)
          .status,
      200);
  EXPECT_EQ(get("/v1/puzzles/" + id).body["solvers"], 1);

  // Uppercase hex, a short id, an encoded path and a 17-character id are all 404, like an unknown
  // id.
  for (const char* missing : {"0123456789abcdef", "0123456789ABCDEF", "0123", "..%2f..", "0123456789abcdef0"}) {
    Reply r = get(std::string("/v1/puzzles/") + missing);
    EXPECT_EQ(r.status, 404) << missing;
  }
  EXPECT_EQ(get("/v1/puzzles/0123456789abcdef").body["error"], "there is no puzzle 0123456789abcdef");
}

TEST_F(PuzzleFixture, UploadsOnAPuzzlesBoardsAreScoredOnThatPuzzle) {
  Player ada = registerPlayer("ada"), bob = registerPlayer("bob");
  std::string form = authorForm("two-by-two"), otherForm = authorForm("double-take");
  LocalPuzzle local = readLocally(form), other = readLocally(otherForm);
  // idle is packed as light, and the other puzzle's solution is reused across boards, so both
  // puzzles must be light.
  ASSERT_FALSE(local.dark);
  ASSERT_FALSE(other.dark);
  std::string id = published(form, ada.token), otherId = published(otherForm, ada.token);

  uploadSolution(id, local, bob.token);
  Reply rows = get("/v1/boards/" + board(id, "moves") + "/entries");
  ASSERT_EQ(rows.body["entries"].size(), 1u);
  EXPECT_EQ(rows.body["entries"][0]["account"], bob.account);
  EXPECT_EQ(rows.body["entries"][0]["score"], local.verdict.moves);
  // The around and friends requests each show the one uploader his single row.
  EXPECT_EQ(get("/v1/boards/" + board(id, "tiles") + "/entries?request=around", bob.token).body["entries"].size(), 1u);
  EXPECT_EQ(get("/v1/boards/" + board(id, "tiles") + "/entries?request=friends", bob.token).body["entries"].size(), 1u);

  std::vector<int32_t> idle = packRows({"&     ", "      ", "      ", "      "}, false);
  std::string nowhere = "0123456789abcdef";
  struct Case {
    const char* what;
    std::string board;
    std::vector<int32_t> words;
    int32_t score;
    int status;
    std::string reason;
  } cases[] = {
      {"a failing board", board(id, "moves"), idle, 1, 422, "refused: "},
      {"a false score", board(id, "moves"), local.solution, local.verdict.moves - 1, 422, "differs from the re-scored"},
      {"another puzzle's solution", board(id, "moves"), other.solution, other.verdict.moves, 422, "refused: "},
      {"a level's solution", board(id, "monsters"), referenceSolution(0).words, referenceSolution(0).verdict.monsters,
       422, "refused: "},
      {"a puzzle never published", board(nowhere, "moves"), local.solution, local.verdict.moves, 404,
       "there is no board " + board(nowhere, "moves")},
  };
  // Each upload is signed by the publisher with force-update, and each must be refused with its
  // status and reason.
  for (const Case& c : cases) {
    Reply r = upload(c.board, c.words, c.score, ada.token, "force-update");
    EXPECT_EQ(r.status, c.status) << c.what << ": " << r.body.dump();
    EXPECT_NE(r.body.value("error", "").find(c.reason), std::string::npos) << c.what << ": " << r.body.dump();
  }
  // None of the refused uploads may store a row for the publisher. The other puzzle's own solution
  // is then accepted on its own boards, so the refusal above came from the board it was sent to.
  EXPECT_EQ(rowsOf("SELECT count(*) FROM entries WHERE account = " + std::to_string(ada.account)), 0);
  // The other puzzle's own solution is good on its own boards.
  uploadSolution(otherId, other, ada.token);
}

TEST_F(PuzzleFixture, OneBoardsSummaryIsTheCallersWithATag) {
  Player ada = registerPlayer("ada"), bob = registerPlayer("bob");
  std::string form = authorForm("sunny-side");
  LocalPuzzle local = readLocally(form);
  std::string id = published(form, ada.token);
  uploadSolution(id, local, bob.token);
  std::string path = "/v1/boards/" + board(id, "tiles") + "/summary";

  // The anonymous summary has only the global part: one entry, whose min is the tiles score, that
  // uploader on top, and no own row.
  Reply anonymous = get(path);
  ASSERT_EQ(anonymous.status, 200) << anonymous.body.dump();
  EXPECT_EQ(anonymous.body["name"], board(id, "tiles"));
  EXPECT_EQ(anonymous.body["global"]["count"], 1);
  EXPECT_EQ(anonymous.body["global"]["min"], local.verdict.tiles);
  EXPECT_EQ(anonymous.body["global"]["top"][0]["account"], bob.account);
  EXPECT_FALSE(anonymous.body.contains("own"));

  // The uploader's summary adds his own row, with the packed solution as details, and a friends
  // part counting 1.
  Reply own = get(path, bob.token);
  ASSERT_TRUE(own.body.contains("own")) << own.body.dump();
  EXPECT_EQ(own.body["own"]["details"].get<std::vector<int32_t>>(), local.solution);
  EXPECT_EQ(own.body["friends"]["count"], 1);
  // A friend of bob's sees bob among the friends' rows.
  ASSERT_EQ(request("PUT", "/v1/friends", ada.token, json{{"accounts", {bob.account}}}.dump()).status, 200);
  // Once the publisher lists the uploader as a friend, her friends count is 1 from his row, and
  // she has no own row.
  EXPECT_EQ(get(path, ada.token).body["friends"]["count"], 1);
  EXPECT_FALSE(get(path, ada.token).body.contains("own"));

  // The same as the level boards' summaries say of a level board.
  Solution zero = referenceSolution(0);
  uploadAll(0, zero, bob.token);
  Reply level = get("/v1/boards/level0tiles/summary", bob.token);
  for (const json& b : get("/v1/summaries", bob.token).body["boards"])
    if (b["name"] == "level0tiles") EXPECT_EQ(b, level.body);

  // An unchanged summary is a 304 for the tag it came with.
  httplib::Client client("127.0.0.1", server->port());
  // A raw client is used to read the ETag header. Sending it back unchanged as If-None-Match must
  // answer 304.
  httplib::Result first = client.Get(path.c_str(), {{"Authorization", "Bearer " + bob.token}});
  ASSERT_TRUE(first);
  std::string tag = first->get_header_value("ETag");
  ASSERT_FALSE(tag.empty());
  httplib::Result second = client.Get(path.c_str(), {{"Authorization", "Bearer " + bob.token}, {"If-None-Match", tag}});
  ASSERT_TRUE(second);
  EXPECT_EQ(second->status, 304);
  // An unpublished puzzle's board has no summary, so the request is a 404.
  EXPECT_EQ(get("/v1/boards/" + board("0123456789abcdef", "tiles") + "/summary").status, 404);
}

TEST_F(PuzzleFixture, AWithdrawnOrRemovedPuzzleTakesItsBoardsAlong) {
  Player ada = registerPlayer("ada"), bob = registerPlayer("bob");
  std::string form = authorForm("piggy-bank");
  LocalPuzzle local = readLocally(form);
  std::string id = published(form, ada.token);
  std::string other = published(authorForm("backwards"), bob.token);
  uploadSolution(id, local, bob.token);
  ASSERT_EQ(get("/v1/puzzles/" + id, bob.token).status, 200);

  struct Attempt {
    const char* who;
    std::string token, id;
    int status;
  } attempts[] = {
      {"nobody", "", id, 401},
      {"another player", bob.token, id, 403},
      {"the publisher", ada.token, id, 200},
      {"the publisher again", ada.token, id, 404},
      {"the administrator, another's", adminToken, other, 200},
      {"a malformed id", adminToken, "nothing", 404},
  };
  // A withdrawal is 401 with no token, 403 from another player, 200 from the publisher and 404
  // once the puzzle is gone. The administrator may remove another's puzzle, and a malformed id is
  // a 404.
  for (const Attempt& a : attempts) {
    Reply r = request("DELETE", "/v1/puzzles/" + a.id, a.token);
    EXPECT_EQ(r.status, a.status) << a.who << ": " << r.body.dump();
    if (a.status == 200) EXPECT_EQ(r.body["removed"], true) << a.who;
  }
  // Both puzzles are gone, so the list is empty and each of the withdrawn puzzle's boards is a
  // 404.
  EXPECT_EQ(get("/v1/puzzles/" + id).status, 404);
  EXPECT_EQ(get("/v1/puzzles").body["puzzles"].size(), 0u);
  for (const char* kind : kKinds) EXPECT_EQ(get("/v1/boards/" + board(id, kind)).status, 404) << kind;
  // The parsed puzzle the server kept for the uploads accepts none any more.
  Reply late = upload(board(id, "moves"), local.solution, local.verdict.moves, bob.token);
  // An upload of the true solution now finds no board.
  EXPECT_EQ(late.status, 404) << late.body.dump();
  // Every table that held the puzzle's data must be empty of it. For entries, uploads, summaries
  // and score counts, only rows on boards numbered above 126 are counted, and the boards table
  // must be back to 126 rows.
  for (const char* table : {"puzzles", "puzzle_plays", "entries", "board_summaries", "board_score_counts", "uploads"}) {
    std::string sql = std::string("SELECT count(*) FROM ") + table;
    if (std::string(table) == "entries" || std::string(table) == "uploads") sql += " WHERE board > 126";
    if (std::string(table) == "board_summaries" || std::string(table) == "board_score_counts")
      sql += " WHERE board > 126";
    EXPECT_EQ(rowsOf(sql), 0) << table;
  }
  EXPECT_EQ(rowsOf("SELECT count(*) FROM boards"), 126);

  // Published again, it starts anew under its new publisher.
  Reply again = publish(form, bob.token);
  // Published again by another account, the puzzle starts over: 201, the new publisher as author,
  // and empty boards that accept uploads.
  ASSERT_EQ(again.status, 201) << again.body.dump();
  EXPECT_EQ(again.body["author"], "bob");
  EXPECT_EQ(get("/v1/boards/" + board(id, "moves")).body["count"], 0);
  uploadSolution(id, local, ada.token);
}
}  // namespace
