// zarbolt-check legal: its one-line verdict and its exit status on bad input.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <string>
#include <sys/wait.h>

namespace {
struct Outcome {
  int status;
  std::string out;
};

// Runs the check program's legal subcommand through the shell with standard error folded into
// standard output, so the verdict and any error line both end up in out. The status stays -1 when
// popen fails, or when the process ends other than by a normal exit, such as on a signal.
Outcome runLegal(const std::string& args) {
  std::string command = std::string(ZARBOLT_CHECK_EXE) + " legal " + args + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  Outcome o{-1, ""};
  if (!pipe) return o;
  std::array<char, 256> buffer{};
  while (fgets(buffer.data(), buffer.size(), pipe)) o.out += buffer.data();
  int raw = pclose(pipe);
  o.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return o;
}

// Writes the board under the build folder and returns its path. The ofstream is a temporary, so it
// is flushed and closed before the path is used.
std::string writeBoard(const std::string& name, const std::string& text) {
  std::string path = std::string(ZARBOLT_BINARY_DIR) + "/" + name;
  std::ofstream(path) << text;
  return path;
}

// Light boards are four rows of seven cells, each row ended by a newline; the verdict is a single
// line and the exit status is 0 whether or not the board is legal.
TEST(LegalCommand, SaysLegalOrNamesTheFirstOffence) {
  std::string good = writeBoard("legal-good.txt", "&.     \n       \n       \n       \n");
  Outcome o = runLegal("0 " + good);
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.out, "legal=1\n");

  std::string twoIns = writeBoard("legal-two-ins.txt", "&&.    \n       \n       \n       \n");
  o = runLegal("0 " + twoIns);
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.out, "legal=0 kind=In floor=4F used=2 offered=1\n");

  // 28 rows of seven blanks and a newline take 224 bytes, and row r's newline sits at byte r*8+7.
  // Byte 16*8 = 128 is the first cell of row 16.
  std::string dark(28 * 8, ' ');
  for (int r = 0; r < 28; ++r) dark[r * 8 + 7] = '\n';
  dark[16 * 8 + 0] = '+';  // level 1 offers no Math: first line of B1F
  o = runLegal("1 " + writeBoard("legal-dark.txt", dark));
  EXPECT_EQ(o.out, "legal=0 kind=Math floor=B1F used=1 offered=0\n");
}

TEST(LegalCommand, BadInputExitsWithStatusTwoAndOneLine) {
  std::string light = writeBoard("legal-light.txt", "&.     \n       \n       \n       \n");
  // A short row reads as padded with blanks; a long one is refused.
  std::string ragged = writeBoard("legal-ragged.txt", "&.      \n       \n       \n       \n");
  // Each case breaks one rule: an unknown level, a level that is not a number, a four-row board
  // for a level that wants 28, an eight-cell row, a missing file, no board and an extra argument.
  // Every one must give status 2 and exactly one line.
  for (const std::string& args : {std::string("42 ") + light, std::string("x ") + light, std::string("1 ") + light,
                                  std::string("0 ") + ragged, std::string("0 /no/such/board.txt"), std::string("0"),
                                  std::string("0 ") + light + " extra"}) {
    Outcome o = runLegal(args);
    EXPECT_EQ(o.status, 2) << args;
    EXPECT_EQ(std::count(o.out.begin(), o.out.end(), '\n'), 1) << args << ": " << o.out;
  }
}
}  // namespace
