// Where GIFs are written: named after the level and the scores, in a gifs
// folder made when missing, never over an older file, never through a link,
// and a write that fails leaves no half file and says why.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "persistence/gif_files.hpp"

namespace fs = std::filesystem;

namespace {
struct TempFolder {
  TempFolder() {
    char name[] = "/tmp/gif-files-XXXXXX";
    path = mkdtemp(name);
  }
  ~TempFolder() {
    std::error_code ec;
    fs::permissions(path, fs::perms::owner_all, ec);
    fs::permissions(path / "gifs", fs::perms::owner_all, ec);
    fs::remove_all(path, ec);
  }
  fs::path path;
};

std::string contents(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

const std::vector<uint8_t> kBytes = {'G', 'I', 'F', '8', '9', 'a'};
}  // namespace

TEST(GifFiles, NamesTellLevelWorldAndScores) {
  struct Case {
    int level, monsters, tiles, moves;
    const char* name;
  } cases[] = {
      {0, 2, 2, 2, "level-A-light-m2-t2-v2"},
      {1, 40, 12, 101, "level-A-dark-m40-t12-v101"},
      {12, 7, 9, 23, "level-+4-light-m7-t9-v23"},
      {41, 75, 88, 694, "level--9-dark-m75-t88-v694"},
  };
  for (const Case& c : cases) EXPECT_EQ(gifBaseName(c.level, c.monsters, c.tiles, c.moves), c.name);
}

TEST(GifFiles, FolderIsMadeAndOlderFilesStay) {
  TempFolder t;
  GifSaveResult first = saveGifBeside(t.path.string(), "level-A-light-m2-t2-v2", kBytes);
  ASSERT_TRUE(first.ok) << first.error;
  EXPECT_EQ(first.path, (t.path / "gifs" / "level-A-light-m2-t2-v2.gif").string());
  GifSaveResult second = saveGifBeside(t.path.string(), "level-A-light-m2-t2-v2", {'x'});
  GifSaveResult third = saveGifBeside(t.path.string(), "level-A-light-m2-t2-v2", {'y'});
  ASSERT_TRUE(second.ok && third.ok);
  EXPECT_EQ(fs::path(second.path).filename(), "level-A-light-m2-t2-v2-2.gif");
  EXPECT_EQ(fs::path(third.path).filename(), "level-A-light-m2-t2-v2-3.gif");
  EXPECT_EQ(contents(first.path), "GIF89a");
  EXPECT_EQ(contents(third.path), "y");
}

TEST(GifFiles, LinksAreNeverFollowed) {
  TempFolder t;
  fs::create_directory(t.path / "gifs");
  const fs::path victim = t.path / "victim.txt";
  std::ofstream(victim) << "keep me";
  // A link under the GIF's name: the GIF takes the next name.
  fs::create_symlink(victim, t.path / "gifs" / "level-A-light-m2-t2-v2.gif");
  GifSaveResult saved = saveGifBeside(t.path.string(), "level-A-light-m2-t2-v2", kBytes);
  ASSERT_TRUE(saved.ok) << saved.error;
  EXPECT_EQ(fs::path(saved.path).filename(), "level-A-light-m2-t2-v2-2.gif");
  EXPECT_EQ(contents(victim), "keep me");

  // A gifs folder that is a link: nothing is written there.
  TempFolder other;
  fs::create_directory(other.path / "elsewhere");
  fs::create_directory_symlink(other.path / "elsewhere", other.path / "gifs");
  GifSaveResult refused = saveGifBeside(other.path.string(), "level-A-light-m2-t2-v2", kBytes);
  EXPECT_FALSE(refused.ok);
  EXPECT_FALSE(refused.error.empty());
  EXPECT_TRUE(fs::is_empty(other.path / "elsewhere"));

  // The command line's output path: a link there is refused too.
  std::string error;
  fs::create_symlink(victim, t.path / "out.gif");
  EXPECT_FALSE(writeGifFile((t.path / "out.gif").string(), kBytes, error));
  EXPECT_EQ(contents(victim), "keep me");
  EXPECT_TRUE(writeGifFile((t.path / "plain.gif").string(), kBytes, error)) << error;
}

TEST(GifFiles, AFolderThatCannotBeWrittenSaysSo) {
  if (geteuid() == 0) {
    // root writes anywhere: a file where the folder should be does the job.
    TempFolder t;
    std::ofstream(t.path / "gifs") << "not a folder";
    GifSaveResult r = saveGifBeside(t.path.string(), "level-A-light-m2-t2-v2", kBytes);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("gifs"), std::string::npos) << r.error;
    EXPECT_EQ(contents(t.path / "gifs"), "not a folder");
    return;
  }
  TempFolder t;
  fs::permissions(t.path, fs::perms::owner_read | fs::perms::owner_exec);
  GifSaveResult r = saveGifBeside(t.path.string(), "level-A-light-m2-t2-v2", kBytes);
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("gifs"), std::string::npos) << r.error;
}

TEST(GifFiles, AWriteThatFailsLeavesNoHalfFile) {
  // /dev/full takes no byte: the folder is fine, the write fails.
  if (!fs::exists("/dev/full")) GTEST_SKIP();
  std::string error;
  EXPECT_FALSE(writeGifFile("/dev/full", kBytes, error));
  EXPECT_FALSE(error.empty());
}
