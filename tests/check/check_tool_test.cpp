// zarbolt-check from the outside: its output formats and its refusals.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {
// What one run of the tool left behind: the exit code (-1 when it did not exit normally, as when
// killed by a signal) and everything it wrote to stdout and stderr.
struct Outcome {
  int status;
  std::string out;
  std::string err;
};

// One folder per test process, named after its pid and created on the first call; the static keeps
// every later call on that folder, so the output files and the boards sit side by side and later
// runs overwrite earlier ones.
std::filesystem::path tempDir() {
  static std::filesystem::path dir = [] {
    auto d = std::filesystem::temp_directory_path() / ("zarbolt-check-test-" + std::to_string(getpid()));
    std::filesystem::create_directories(d);
    return d;
  }();
  return dir;
}

// Reads the whole file as bytes; a file that cannot be opened gives an empty string, not a
// failure.
std::string slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs the tool through the shell with both streams redirected into files, so args is split on
// spaces and each call overwrites the previous call's output.
Outcome check(const std::string& args) {
  auto out = tempDir() / "out.txt", err = tempDir() / "err.txt";
  std::string cmd = std::string(ZARBOLT_CHECK_EXE) + " " + args + " >" + out.string() + " 2>" + err.string();
  int raw = std::system(cmd.c_str());
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurp(out), slurp(err)};
}

// Writes a board file into the shared folder and returns its path, ready to paste into args.
std::string board(const std::string& name, const std::string& text) {
  auto p = tempDir() / name;
  std::ofstream(p, std::ios::binary) << text;
  return p.string();
}

// A row of seven blanks; four of them make an empty 4-row board.
const std::string kBlankRow = "       \n";
}  // namespace

TEST(CheckTool, LevelPrintsTheInstance) {
  Outcome o = check("level 0 --seed 7");
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.out.rfind("level 0\nunlimited 8192\nrow \"       \"\nrow \"     & \"\nrow \"       \"\nrow \"  .    \"\ninputs ", 0),
            0u)
      << o.out;
  EXPECT_EQ(check("level 0 --seed 7").out, o.out);  // the seed fixes the cans

  // Level 21 prints 28 rows where level 0 prints 4, the two board heights the refusal test names.
  Outcome dark = check("level 21 --seed 1");
  EXPECT_NE(dark.out.find("inputs 28\nexpected 14,7,22,11,34,17\n"), std::string::npos);
  size_t rows = 0;
  for (size_t at = dark.out.find("row \""); at != std::string::npos; at = dark.out.find("row \"", at + 1)) ++rows;
  EXPECT_EQ(rows, 28u);
}

TEST(CheckTool, RunAndRobust) {
  std::string echo = board("echo.txt", " &.    \n" + kBlankRow + kBlankRow + kBlankRow);
  EXPECT_EQ(check("run 0 " + echo + " --inputs 5 --expected 5").out, "failed=0 monsters=2 tiles=3 moves=3\n");
  // A wrong expected value gives failed=1, with tiles and moves reported as 0 while the monster
  // count stays 2.
  EXPECT_EQ(check("run 0 " + echo + " --inputs 5 --expected 6").out, "failed=1 monsters=2 tiles=0 moves=0\n");
  // Without --inputs and --expected the seed draws the cans; this board scores the same as with
  // explicit ones.
  EXPECT_EQ(check("run 0 " + echo + " --seed 3").out, "failed=0 monsters=2 tiles=3 moves=3\n");
  // Inputs are a comma list and may be negative.
  EXPECT_EQ(check("run 0 " + echo + " --inputs -4,2 --expected -4").out, "failed=0 monsters=2 tiles=3 moves=3\n");
  EXPECT_EQ(check("robust 0 " + echo).out, "failed=0\n");
  // A robust failure prints the cans it failed on, here for level 32.
  EXPECT_EQ(check("robust 32 " + echo).out, "failed=1 inputs=55,85 expected=85\n");
  // The text the game copies: its level line is skipped.
  EXPECT_EQ(check("run 0 " + board("copied.txt", "zarbolt level 0\n &.    \n" + kBlankRow + kBlankRow + kBlankRow) +
                  " --inputs 5 --expected 5")
                .out,
            "failed=0 monsters=2 tiles=3 moves=3\n");
  // Rows whose trailing blanks a chat cut: padded; with the level named, the
  // blank rows cut off at the end too.
  EXPECT_EQ(check("run 0 " + board("cut.txt", " &.\n \n\n \n") + " --inputs 5 --expected 5").out,
            "failed=0 monsters=2 tiles=3 moves=3\n");
  EXPECT_EQ(check("run 0 " + board("named-cut.txt", "zarbolt level 0\n &.\n") + " --inputs 5 --expected 5").out,
            "failed=0 monsters=2 tiles=3 moves=3\n");
  // Level 1 is refused by run as a dark level, yet legal accepts its header with no rows at all.
  EXPECT_EQ(check("legal 1 " + board("dark-cut.txt", "zarbolt level 1\n")).status, 0);
  // No final newline, and Windows line ends, are fine.
  EXPECT_EQ(check("robust 0 " + board("crlf.txt", " &.    \r\n       \r\n       \r\n       ")).status, 0);
}

TEST(CheckTool, BadInputIsRefusedWithOneLine) {
  std::string good = board("good.txt", kBlankRow + kBlankRow + kBlankRow + kBlankRow);
  struct Case {
    std::string args;
    std::string message;  // a part of the one line on stderr
  };
  // The header42 case is refused as an unreadable first line rather than as a level out of range,
  // and the prose case as not a board at all.
  const Case cases[] = {
      {"", "usage"},
      {"frobnicate", "unknown command"},
      {"level", "usage"},
      {"level 42", "outside 0..41"},
      {"level -1", "outside 0..41"},
      {"level x", "not a number"},
      {"level 3 --seed", "needs a value"},
      {"level 3 --bogus 1", "unknown option"},
      {"run 0 /nonexistent/board.txt", "cannot read"},
      {"run 0 " + board("three.txt", kBlankRow + kBlankRow + kBlankRow), "4 or 28 lines"},
      {"run 0 " + board("long.txt", "        \n" + kBlankRow + kBlankRow + kBlankRow), "line 1 has 8 characters"},
      {"run 0 " + board("bad.txt", kBlankRow + "   x   \n" + kBlankRow + kBlankRow), "line 2, column 4"},
      {"run 1 " + good, "dark level"},
      {"run 2 " + board("level0.txt", "zarbolt level 0\n" + kBlankRow + kBlankRow + kBlankRow + kBlankRow),
       "a program for level 0, not level 2"},
      {"run 0 " + board("header42.txt", "zarbolt level 42\n" + kBlankRow + kBlankRow + kBlankRow + kBlankRow),
       "line 1 is not"},
      {"legal 0 " + board("prose.txt", "Dear diary,\ntoday I wrote a board.\n"), "not a board"},
      {"run 0 " + board("header-long.txt", "zarbolt level 0\n        \n" + kBlankRow + kBlankRow + kBlankRow),
       "line 2 has 8 characters"},
      {"run 0 " + good + " --inputs 1,2", "go together"},
      {"run 0 " + good + " --inputs 1,,2 --expected 1", "item 2"},
      {"run 0 " + good + " --inputs 1, --expected 1", "comma"},
      {"run 0 " + good + " --inputs 99999999999 --expected 1", "outside"},
      {"robust 0", "usage"},
  };
  // Every refusal exits 2, leaves stdout empty and puts its message on stderr; SCOPED_TRACE tags
  // each failure with the args that caused it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    Outcome o = check(c.args);
    EXPECT_EQ(o.status, 2);
    EXPECT_NE(o.err.find(c.message), std::string::npos) << o.err;
    EXPECT_TRUE(o.out.empty());
  }
}

TEST(CheckTool, ABoardFileIsARegularFileOfAFewHundredBytes) {
  const std::string fifo = (tempDir() / "board.fifo").string();
  // A FIFO left by an earlier run with the same pid would make mkfifo fail, so it is removed
  // first.
  std::remove(fifo.c_str());
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::string rows;
  // 2000 rows of 8 bytes make 16000 bytes, well past the 4096-byte limit.
  for (int i = 0; i < 2000; ++i) rows += kBlankRow;
  struct Case {
    std::string path;
    std::string message;
  };
  const Case cases[] = {
      {"/dev/zero", "not a regular file (a device)"},
      {fifo, "not a regular file (a FIFO)"},
      {tempDir().string(), "not a regular file (a folder)"},
      {board("huge.txt", rows), "larger than 4096 bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    Outcome o = check("run 0 " + c.path + " --inputs 1 --expected 1");
    EXPECT_EQ(o.status, 2);
    // The message names the path and the kind of file, and stderr must hold exactly one line.
    EXPECT_NE(o.err.find("cannot read board file " + c.path + ": " + c.message), std::string::npos) << o.err;
    EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << o.err;
  }
  std::remove(fifo.c_str());
}
