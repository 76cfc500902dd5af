// zarbolt-platform DB publish | unpublish | puzzles | fetch, and a published
// puzzle's boards through add and entries.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/double_take_puzzle.hpp"
#include "support/temp_folder.hpp"
#include "support/tool_runner.hpp"

namespace {
std::string authorForm(const std::string& title, int tests = 4) { return doubleTakeAuthorForm(title, tests); }

// Each test starts from a fresh database in its own temporary folder, set up with account 7 named
// Quentin, who appears as the author of every published puzzle.
class PlatformPuzzles : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(tool({"init"}).status, 0);
    ASSERT_EQ(tool({"player", "7", "Quentin"}).status, 0);
  }
  // Prepends the database path, the tool's first argument.
  ToolResult tool(std::vector<std::string> args) {
    args.insert(args.begin(), db);
    return runTool(ZARBOLT_PLATFORM_EXE, args);
  }
  // Publishes a puzzle file; its id.
  std::string publish(const std::string& title, int tests) {
    std::string file = folder.file(title + ".txt");
    writeBytes(file, authorForm(title, tests));
    ToolResult r = tool({"publish", file});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.rfind("puzzle=", 0), 0u) << r.out;
    // A good reply is "puzzle=", a 16-character id and a newline, 24 bytes in all; anything else
    // yields an empty id, which the callers' size checks then catch.
    return r.out.size() == 24 ? r.out.substr(7, 16) : std::string();
  }
  TempFolder folder;
  std::string db = folder.file("platform.db");
};

TEST_F(PlatformPuzzles, PublishedPuzzlesAreListedFetchedAndWithdrawn) {
  std::string first = publish("First", 4);
  std::string second = publish("Second", 5);
  ASSERT_EQ(first.size(), 16u);
  ASSERT_NE(first, second);
  // The id does not change with the title, and the later listing still shows the title First.
  EXPECT_EQ(publish("First again", 4), first);  // the same puzzle keeps its id

  // second is played by the database's player; first is solved by two.
  std::string shared = folder.file("shared.txt");
  writeBytes(shared, "an older file, replaced as a whole\n");
  // fetch replaces an existing file and counts as a play: Second later lists 1 play and 0 solvers.
  ASSERT_EQ(tool({"fetch", second, shared}).status, 0);
  EXPECT_EQ(tool({"add", "puzzle" + first + "monsters", "20", "ann", "9"}).out, "written\n");
  EXPECT_EQ(tool({"add", "puzzle" + first + "monsters", "21", "bo", "8"}).status, 0);
  // Entries list account, score and name, lower score first, with names shown capitalised.
  EXPECT_EQ(tool({"entries", "puzzle" + first + "monsters"}).out, "21 8 Bo\n20 9 Ann\n");

  struct Case {
    std::vector<std::string> options;
    std::string out;
  };
  // The two trailing numbers are plays and solvers: sorting by plays puts Second (1, 0) first, and
  // sorting by solved puts First (0, 2) first.
  const std::string firstLine = first + "\tFirst\tQuentin\tlight\t0\t2\n";
  const std::string secondLine = second + "\tSecond\tQuentin\tlight\t1\t0\n";
  // Both were published within the same second or two: "new" orders them by time, then id.
  const Case cases[] = {
      {{"--sort", "plays"}, secondLine + firstLine},
      {{"--sort", "solved"}, firstLine + secondLine},
      {{"--page", "2"}, ""},
  };
  // Both puzzles fit on page 1, so page 2 is empty.
  for (const Case& c : cases) {
    std::vector<std::string> args{"puzzles"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    ToolResult r = tool(args);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, c.out) << c.options[0];
  }
  EXPECT_EQ(linesOf(tool({"puzzles"}).out).size(), 2u);

  // What fetch wrote is the shared form, which the check tool takes.
  std::string text = readBytes(shared);
  EXPECT_EQ(text.find("solution:"), std::string::npos);
  EXPECT_NE(text.find("author: Quentin"), std::string::npos);
  // The check tool reads the fetched file and reports the puzzle under the same id.
  ToolResult check = runTool(ZARBOLT_CHECK_EXE, {"puzzle", shared});
  EXPECT_EQ(check.status, 0) << check.out;
  EXPECT_NE(check.out.find("id=" + second), std::string::npos) << check.out;

  // Unpublishing also drops the puzzle's score boards.
  ToolResult removed = tool({"unpublish", first});
  EXPECT_EQ(removed.status, 0) << removed.err;
  EXPECT_EQ(removed.out, "removed=1\n");
  EXPECT_EQ(tool({"puzzles"}).out, secondLine);
  EXPECT_EQ(tool({"boards"}).out.find(first), std::string::npos);
}

TEST_F(PlatformPuzzles, RefusalsAndMissingPuzzlesExitOneAndBadUsageTwo) {
  std::string unsolved = authorForm("Unsolved", 4);
  // Without a solution the puzzle is refused with status 1, nothing on stdout and a stderr line
  // prefixed with the tool's name.
  unsolved = unsolved.substr(0, unsolved.find("solution:"));  // the shared form has no solution
  writeBytes(folder.file("unsolved.txt"), unsolved);
  ToolResult refused = tool({"publish", folder.file("unsolved.txt")});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.out, "");
  EXPECT_EQ(refused.err.rfind("zarbolt-platform: ", 0), 0u) << refused.err;
  EXPECT_NE(refused.err.find("solution"), std::string::npos) << refused.err;

  // A file with several errors: every stderr line still carries the prefix.
  writeBytes(folder.file("two.txt"), "zarbolt puzzle 1\ntitle: x\nworld: grey\ntests: 99\n");
  ToolResult twoErrors = tool({"publish", folder.file("two.txt")});
  EXPECT_EQ(twoErrors.status, 1);
  for (const std::string& line : linesOf(twoErrors.err)) EXPECT_EQ(line.rfind("zarbolt-platform: ", 0), 0u) << line;

  // A well-formed id of no puzzle gives status 1, while a malformed id, a missing file or bad
  // options give status 2; every case writes one stderr line and no output.
  const std::string nobody = "0123456789abcdef";
  struct Case {
    std::vector<std::string> args;
    int status;
  };
  const Case cases[] = {
      {{"unpublish", nobody}, 1},
      {{"fetch", nobody, folder.file("out.txt")}, 1},
      {{"publish", folder.file("missing.txt")}, 2},
      {{"publish"}, 2},
      {{"unpublish", "XYZ"}, 2},
      {{"fetch", nobody}, 2},
      {{"puzzles", "--sort", "oldest"}, 2},
      {{"puzzles", "--page", "0"}, 2},
      {{"puzzles", "--page", "two"}, 2},
      {{"puzzles", "--order", "new"}, 2},
      {{"puzzles", "extra"}, 2},
  };
  for (const Case& c : cases) {
    ToolResult r = tool(c.args);
    EXPECT_EQ(r.status, c.status) << c.args[0] << " " << (c.args.size() > 1 ? c.args[1] : "");
    EXPECT_EQ(linesOf(r.err).size(), 1u) << r.err;
    EXPECT_EQ(r.out, "");
  }
  // The failed fetch of a missing puzzle leaves no output file behind.
  EXPECT_FALSE(std::filesystem::exists(folder.file("out.txt")));
}
}  // namespace
