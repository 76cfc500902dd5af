// zarbolt-check texts: the dump of one language's table.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {
// Exit code (-1 if the tool did not exit normally), stdout split into lines without their
// newlines, and stderr whole.
struct Dump {
  int status;
  std::vector<std::string> lines;
  std::string err;
};

std::string slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Each call makes its own pid-named folder, captures output through shell redirection and removes
// the folder before returning, so nothing carries over between calls.
Dump dumpTexts(const std::string& language) {
  auto dir = std::filesystem::temp_directory_path() / ("zarbolt-texts-test-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  auto out = dir / "out.txt", err = dir / "err.txt";
  std::string cmd = std::string(ZARBOLT_CHECK_EXE) + " texts " + language + " >" + out.string() + " 2>" + err.string();
  int raw = std::system(cmd.c_str());
  Dump dump{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, {}, slurp(err)};
  std::istringstream text(slurp(out));
  for (std::string line; std::getline(text, line);) dump.lines.push_back(line);
  std::filesystem::remove_all(dir);
  return dump;
}

TEST(TextsCommand, DumpsEnglishSortedAndEscaped) {
  Dump d = dumpTexts("english");
  EXPECT_EQ(d.status, 0);
  EXPECT_EQ(d.lines.size(), 419u);
  // Lines are ordered by the key before the tab only.
  EXPECT_TRUE(std::is_sorted(d.lines.begin(), d.lines.end(),
                             [](const std::string& a, const std::string& b) {
                               return a.substr(0, a.find('\t')) < b.substr(0, b.find('\t'));
                             }));
  auto has = [&](const std::string& line) { return std::find(d.lines.begin(), d.lines.end(), line) != d.lines.end(); };
  EXPECT_TRUE(has("errorCheat\tError! Your solution isn't robust enough!\\nIt doesn't work for these cans: "));
  EXPECT_TRUE(has("levelTitle+7-Dark\tPythagorian"));
  EXPECT_TRUE(has("playBtn\tPlay"));
  for (const auto& line : d.lines) EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), 1) << line;
}

TEST(TextsCommand, UnknownLanguageIsAnError) {
  // The empty string runs the command with no language, and the last case passes two words; each
  // must fail with a single stderr line and no output.
  for (const char* args : {"klingon", "", "english french"}) {
    Dump d = dumpTexts(args);
    EXPECT_EQ(d.status, 2) << args;
    EXPECT_TRUE(d.lines.empty()) << args;
    EXPECT_EQ(std::count(d.err.begin(), d.err.end(), '\n'), 1) << args << ": " << d.err;
  }
}
}  // namespace
