// zarbolt-platform URL --token FILE publish|unpublish|puzzles|fetch, and
// add/entries on a published puzzle's boards, against a real server.
#include <unistd.h>

#include "puzzle_fixture.hpp"
#include "support/tool_runner.hpp"

namespace {
// Runs the command-line tool as a child process against the fixture's server, using
// PuzzleFixture's helpers for forms and local parsing.
class PuzzleTool : public PuzzleFixture {
 protected:
  // Every command gets the server URL and --token FILE in front, so args holds only the command
  // and its operands.
  ToolResult tool(const std::string& tokenFile, std::vector<std::string> args) {
    args.insert(args.begin(), {server->url(), "--token", tokenFile});
    return runTool(ZARBOLT_BINARY_DIR "/zarbolt-platform", args);
  }
  // A registered player's token file and account.
  std::pair<std::string, std::string> registered(const std::string& name) {
    std::string file = folder.file(name + ".token");
    ToolResult r = tool(file, {"register", name});
    EXPECT_EQ(r.status, 0) << r.err;
    // register prints account=N and a newline. substr(8, size - 9) drops the eight-character
    // prefix and the newline, so "account=42\n" gives "42".
    return {file, r.out.substr(8, r.out.size() - 9)};
  }
  // Writes the bytes to a file in the test folder and returns its path.
  std::string fileOf(const std::string& name, const std::string& bytes) {
    writeBytes(folder.file(name), bytes);
    return folder.file(name);
  }
};

TEST_F(PuzzleTool, PublishListFetchAndWithdraw) {
  auto [ada, adaAccount] = registered("ada");
  auto [bob, bobAccount] = registered("bob");
  std::string form = authorForm("zigzag");
  LocalPuzzle local = readLocally(form);
  std::string file = fileOf("zigzag.txt", form);

  ToolResult r = tool(ada, {"publish", file});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "puzzle=" + local.id + "\n");
  // Publishing the same file from a second account prints the same id.
  EXPECT_EQ(tool(bob, {"publish", file}).out, "puzzle=" + local.id + "\n");
  // substr(7, 16) skips "puzzle=" and keeps the 16-character id.
  std::string second = tool(bob, {"publish", fileOf("lift-off.txt", authorForm("lift-off"))}).out.substr(7, 16);

  // Listed newest first; the fetch writes the shared form, which reads as the same puzzle.
  ToolResult fetched = tool(bob, {"fetch", local.id, folder.file("got.txt")});
  ASSERT_EQ(fetched.status, 0) << fetched.err;
  HeadlessRunner runner;
  PuzzleLoad back = loadPuzzle(readBytes(folder.file("got.txt")), runner);
  ASSERT_TRUE(back.puzzle);
  EXPECT_EQ(back.puzzle->id(), local.id);
  EXPECT_FALSE(back.puzzle->hasSolution());
  // The listing has one tab-separated line per puzzle, newest first: id, title, author, world and
  // two counts. The older puzzle's first count is 1 after the fetch above.
  EXPECT_EQ(tool(ada, {"puzzles"}).out,
            second + "\tLift-off\tbob\tlight\t0\t0\n" + local.id + "\tZigzag\tada\tdark\t1\t0\n");
  // Sorted by plays, the fetched puzzle comes first, and its id is the first 16 characters.
  EXPECT_EQ(tool(ada, {"puzzles", "--sort", "plays"}).out.substr(0, 16), local.id);
  EXPECT_EQ(tool(ada, {"puzzles", "--page", "2"}).out, "");

  // The table pairs status 1 with refusals from the server or the puzzle check, and status 2 with
  // bad usage or an absent token file. Each expected text only has to appear somewhere in stderr.
  struct Refusal {
    const char* what;
    std::string token;
    std::vector<std::string> args;
    int status;
    std::string err;  // in stderr
  } refusals[] = {
      {"another's puzzle", bob, {"unpublish", local.id}, 1, "only the account"},
      {"no such puzzle", ada, {"fetch", "0123456789abcdef", folder.file("none.txt")}, 1, "there is no puzzle"},
      {"not an id", ada, {"fetch", "zigzag", folder.file("none.txt")}, 2, "not a puzzle id"},
      {"an unknown sort", ada, {"puzzles", "--sort", "best"}, 2, "--sort"},
      {"page zero", ada, {"puzzles", "--page", "0"}, 2, "--page"},
      {"an unknown option", ada, {"puzzles", "--order", "new"}, 2, "unknown option"},
      {"a shared form", ada, {"publish", folder.file("got.txt")}, 1, "zarbolt-platform: publish the author's form"},
      {"no token", folder.file("nobody.token"), {"publish", file}, 2, "token"},
  };
  for (const Refusal& c : refusals) {
    ToolResult t = tool(c.token, c.args);
    EXPECT_EQ(t.status, c.status) << c.what << ": " << t.err;
    EXPECT_NE(t.err.find(c.err), std::string::npos) << c.what << ": " << t.err;
  }
  // None of the failing fetches may leave its output file behind.
  EXPECT_NE(access(folder.file("none.txt").c_str(), F_OK), 0);

  // Withdrawing prints removed=1, and then both a second withdrawal and a fetch end with status 1.
  EXPECT_EQ(tool(ada, {"unpublish", local.id}).out, "removed=1\n");
  EXPECT_EQ(tool(ada, {"unpublish", local.id}).status, 1);
  EXPECT_EQ(tool(ada, {"fetch", local.id, folder.file("got.txt")}).status, 1);
  // The file fetched before is still there, whole.
  EXPECT_TRUE(loadPuzzle(readBytes(folder.file("got.txt")), runner).puzzle);
}

TEST_F(PuzzleTool, ARefusedPuzzleGivesEachReasonOnALine) {
  auto [ada, adaAccount] = registered("ada");
  // Two lines are broken at once, so at least two reasons must come back.
  std::string broken = withLine(withLine(authorForm("two-by-two"), "inputs", "inputs: lots"), "tests", "tests: -3");
  ToolResult r = tool(ada, {"publish", fileOf("broken.txt", broken)});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  std::vector<std::string> lines = linesOf(r.err);
  ASSERT_GE(lines.size(), 2u) << r.err;
  // 23 is the length of the quoted prefix, the tool's name followed by "line ", and every stderr
  // line must start with it.
  for (const std::string& line : lines) EXPECT_EQ(line.compare(0, 23, "zarbolt-platform: line "), 0) << line;
}

TEST_F(PuzzleTool, AddAndEntriesWorkOnAPuzzlesBoards) {
  auto [ada, adaAccount] = registered("ada");
  std::string form = authorForm("two-by-two");
  LocalPuzzle local = readLocally(form);
  ASSERT_EQ(tool(ada, {"publish", fileOf("p.txt", form)}).status, 0);
  std::string solution = fileOf("solution.txt", ">&&+.v\n^    <\n      \n      \n");
  std::string moves = board(local.id, "moves");

  // The true score is written, while one less is refused because the server re-scores the
  // solution. entries then prints account, score and the capitalized name.
  ToolResult added = tool(ada, {"add", moves, adaAccount, "ada", std::to_string(local.verdict.moves), solution});
  ASSERT_EQ(added.status, 0) << added.err;
  EXPECT_EQ(added.out, "written\n");
  ToolResult refused = tool(ada, {"add", moves, adaAccount, "ada", std::to_string(local.verdict.moves - 1), solution});
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.err.find("differs from the re-scored"), std::string::npos) << refused.err;
  EXPECT_EQ(tool(ada, {"entries", moves}).out, adaAccount + " " + std::to_string(local.verdict.moves) + " Ada\n");
  // A board of a puzzle that is not published.
  ToolResult nowhere = tool(ada, {"add", board("0123456789abcdef", "moves"), adaAccount, "ada", "3", solution});
  // A board of an unpublished puzzle is refused as a board that does not exist. Adding on a
  // published puzzle's board leaves its play count at 0, as the raw GET shows.
  EXPECT_EQ(nowhere.status, 1);
  EXPECT_NE(nowhere.err.find("there is no board"), std::string::npos) << nowhere.err;
  // Adding on a puzzle's board counts no play.
  EXPECT_EQ(get("/v1/puzzles/" + local.id).body["plays"], 0);
}
}  // namespace
