// zarbolt-check with puzzles: checking a file, sharing it, and running
// boards on it where a level number goes.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "puzzle_fixture.hpp"
#include "support/tool_runner.hpp"

using namespace puzzle_fixture;

namespace {
// The directory is made once per process, with the pid in its name, by the static initializer on
// the first call; it is never removed.
std::filesystem::path tempDir() {
  static std::filesystem::path dir = [] {
    auto d = std::filesystem::temp_directory_path() / ("zarbolt-puzzle-test-" + std::to_string(getpid()));
    std::filesystem::create_directories(d);
    return d;
  }();
  return dir;
}

// Writing in binary mode keeps the bytes as given, with no line-end translation; the return value
// is the file's path.
std::string file(const std::string& name, const std::string& text) {
  auto p = tempDir() / name;
  std::ofstream(p, std::ios::binary) << text;
  return p.string();
}

// zarbolt-check with the words of args (paths here hold no blanks).
ToolResult check(const std::string& args) {
  // Words are split on whitespace, so an argument with a blank in it would be split in two.
  std::vector<std::string> words;
  std::istringstream in(args);
  for (std::string word; in >> word;) words.push_back(word);
  return runTool(ZARBOLT_CHECK_EXE, words);
}

const std::string kSamples = std::string(ZARBOLT_SOURCE_DIR) + "/data/puzzles/";

// The author's file reports its solution figures, and the shared file reports "solution=-".
// --share must write a file byte-identical to the stored shared sample.
TEST(PuzzleTool, ChecksBothFormsAndWritesTheSharedOne) {
  ToolResult author = check("puzzle " + kSamples + "src/two-by-two.txt");
  EXPECT_EQ(author.status, 0) << author.err;
  EXPECT_EQ(author.out, "ok id=2c24b4772df4f46f world=light instances=33 solution=8/12/29\n");
  ToolResult shared = check("puzzle " + kSamples + "two-by-two.txt");
  EXPECT_EQ(shared.out, "ok id=2c24b4772df4f46f world=light instances=33 solution=-\n");

  const std::string out = (tempDir() / "shared.txt").string();
  ToolResult share = check("puzzle " + kSamples + "src/zigzag.txt --share " + out);
  EXPECT_EQ(share.status, 0) << share.err;
  EXPECT_EQ(share.out.rfind("ok id=b753593daf1d5dca world=dark instances=33 solution=", 0), 0u) << share.out;
  EXPECT_EQ(readBytes(out), readBytes(kSamples + "zigzag.txt"));
}

// Each error is printed as "path:line: message" in line order, with status 1. A missing file gives
// status 2. A broken puzzle used by run gives its errors on stderr, with status 2.
TEST(PuzzleTool, PrintsEveryErrorWithItsLine) {
  std::string path = file("broken.txt", withLine(withLine(kTriple, 6, "inputs: 3 x 1..300"), 4, "world: grey"));
  ToolResult o = check("puzzle " + path);
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.out, path + ":4: the world is light or dark, not \"grey\"\n" + path +
                       ":6: the high end 300 is outside -99..99\n");
  EXPECT_EQ(check("puzzle " + (tempDir() / "missing.txt").string()).status, 2);
  // A puzzle with errors where a level goes: the errors, and nothing run.
  ToolResult run = check("run " + path + " " + file("b.txt", "&.\n \n \n \n"));
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find(path + ":4: the world is light or dark"), std::string::npos) << run.err;
}

// Board files hold four rows. Seeds up to 33 are accepted and 34 is refused; --inputs and
// --expected give an instance of one's own. A dark puzzle refuses a 4-line board, a level's
// program is refused, and gif refuses a dark puzzle.
TEST(PuzzleTool, RunAndRobustTakeAPuzzleWhereTheyTakeALevel) {
  const std::string puzzle = file("triple.txt", kTriple);
  const std::string good = file("good.txt", ">&::..v\n^    .<\n \n \n");
  const std::string twice = file("twice.txt", ">&:..v\n^   .<\n \n \n");
  EXPECT_EQ(check("run " + puzzle + " " + good).out, "failed=0 monsters=10 tiles=14 moves=37\n");
  EXPECT_EQ(check("run " + puzzle + " " + good + " --seed 33").out.rfind("failed=0 ", 0), 0u);
  EXPECT_EQ(check("run " + puzzle + " " + twice).out, "failed=1 monsters=9 tiles=0 moves=0\n");
  EXPECT_EQ(check("run " + puzzle + " " + twice + " --inputs 4 --expected 4,4").out.rfind("failed=0 ", 0), 0u);
  EXPECT_EQ(check("run " + puzzle + " " + good + " --seed 34").status, 2);  // 32 random instances
  EXPECT_EQ(check("robust " + puzzle + " " + good).out, "failed=0\n");
  ToolResult robust = check("robust " + puzzle + " " + twice);
  EXPECT_EQ(robust.out.rfind("failed=1 inputs=", 0), 0u) << robust.out;
  ToolResult dark = check("run " + kSamples + "zigzag.txt " + good);
  EXPECT_EQ(dark.status, 2);
  EXPECT_NE(dark.err.find("dark world: its board has 28 lines, not 4"), std::string::npos) << dark.err;
  ToolResult copied = check("run " + puzzle + " " + file("copied.txt", "zarbolt level 0\n>&::..v\n^    .<\n \n \n"));
  EXPECT_EQ(copied.status, 2);
  EXPECT_NE(copied.err.find("is a program for level 0, not for a puzzle"), std::string::npos) << copied.err;
  ToolResult wrongWorld = check("gif " + kSamples + "zigzag.txt " + good + " " + (tempDir() / "x.gif").string());
  EXPECT_EQ(wrongWorld.status, 2);
  EXPECT_NE(wrongWorld.err.find("dark world"), std::string::npos) << wrongWorld.err;
}
}  // namespace
