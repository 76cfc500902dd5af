// zarbolt-check save DIR: the save inspector reports what the game would load.
#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>

#include "persistence/save_codec.hpp"
#include "persistence/save_store.hpp"
#include "support/temp_folder.hpp"
#include "support/tool_runner.hpp"

namespace {
// Splits the text at each '\n' and maps the part before the first '=' to everything after it.
// Lines without '=' are skipped, and a repeated key keeps its last value. A final line without a
// newline is still read, because find returns npos and substr then takes the rest. For example,
// "a=1\nb=x=y" gives a→"1" and b→"x=y".
std::map<std::string, std::string> keyValues(const std::string& text) {
  std::map<std::string, std::string> values;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    std::string line = text.substr(start, end - start);
    size_t eq = line.find('=');
    if (eq != std::string::npos) values[line.substr(0, eq)] = line.substr(eq + 1);
    // When no newline is left, jumping to the end stops the loop; otherwise the next line starts
    // just past the '\n'.
    start = end == std::string::npos ? text.size() : end + 1;
  }
  return values;
}

// An empty folder makes the tool report built-in defaults, and it leaves a main file and a backup
// behind.
TEST(SaveCheck, EmptyFolderGetsTheDefaults) {
  TempFolder folder;
  ToolResult r = runTool(ZARBOLT_CHECK_EXE, {"save", folder.path()});
  ASSERT_EQ(r.status, 0) << r.err;
  auto v = keyValues(r.out);
  EXPECT_EQ(v["source"], "defaults");
  EXPECT_EQ(v["levels"], "42");
  EXPECT_EQ(v["unlocked"], "0");
  // operator[] yields "" for a key that was never printed, so this passes whether the tool prints
  // "finished=" or leaves the key out.
  EXPECT_EQ(v["finished"], "");
  EXPECT_EQ(v["language"], "english");
  EXPECT_EQ(v["window"], "WINDOW_WINDOWED,DISPLAY_LETTERBOX,1280,720");
  // Both files must exist after the run and hold the same bytes.
  EXPECT_EQ(readBytes(folder.file(kSaveFileName)), readBytes(folder.file(kBackupFileName)));
}

// Only the backup is written here, so the tool has to fall back to it. The expected "0,2,3,4"
// includes level 0, which this test never sets.
TEST(SaveCheck, ReportsProgressFromTheBackupWhenTheMainFileIsGone) {
  TempFolder folder;
  SaveFile file;
  fillDefaults(file, {{1600, 900}}, "german");
  for (int i : {2, 3, 4}) file.mutable_level(i)->set_isunlocked(true);
  file.mutable_level(2)->set_isfinished(true);
  file.mutable_options()->mutable_window()->set_style(SaveFile::Options::Window::WINDOW_BORDERLESS);
  // Two puzzles with progress: one won, one opened only.
  for (const char* id : {"0123456789abcdef", "fedcba9876543210"}) {
    SaveFile::PuzzleProgress* p = file.add_puzzle();
    p->set_id(id);
    // -1 in every best score is what the tool prints back as "best=-1/-1/-1" for the puzzle that
    // was never won.
    p->mutable_progress()->mutable_bestscores()->set_monstersnb(-1);
    p->mutable_progress()->mutable_bestscores()->set_tilesnb(-1);
    p->mutable_progress()->mutable_bestscores()->set_movesnb(-1);
  }
  file.mutable_puzzle(0)->mutable_progress()->set_isfinished(true);
  file.mutable_puzzle(0)->mutable_progress()->mutable_bestscores()->set_monstersnb(7);
  file.mutable_puzzle(0)->mutable_progress()->mutable_bestscores()->set_tilesnb(12);
  file.mutable_puzzle(0)->mutable_progress()->mutable_bestscores()->set_movesnb(80);
  std::string bytes;
  // The bytes are kept so that the main file the tool writes can be compared against them.
  ASSERT_TRUE(serializeSaveFile(file, bytes));
  writeBytes(folder.file(kBackupFileName), bytes);

  ToolResult r = runTool(ZARBOLT_CHECK_EXE, {"save", folder.path()});
  ASSERT_EQ(r.status, 0) << r.err;
  auto v = keyValues(r.out);
  EXPECT_EQ(v["source"], "backup");
  EXPECT_EQ(v["unlocked"], "0,2,3,4");
  EXPECT_EQ(v["finished"], "2");
  EXPECT_EQ(v["language"], "german");
  EXPECT_EQ(v["window"], "WINDOW_BORDERLESS,DISPLAY_LETTERBOX,1600,900");
  // Both puzzle lines must appear back to back in the order they were added, each framed by
  // newlines, with best scores printed as monsters/tiles/moves.
  EXPECT_NE(r.out.find("\npuzzle=0123456789abcdef finished=1 best=7/12/80\npuzzle=fedcba9876543210 finished=0 best=-1/-1/-1\n"),
            std::string::npos)
      << r.out;
  // The tool recreates the main file from the backup byte for byte.
  EXPECT_EQ(readBytes(folder.file(kSaveFileName)), bytes);
}

// The three calls are: no folder, one argument too many, and a path that does not exist. Each must
// exit with 2 and write something to stderr.
TEST(SaveCheck, BadArgumentsExitWithStatusTwo) {
  TempFolder folder;
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"save"}, {"save", folder.path(), "extra"}, {"save", folder.file("nothing-here")}}) {
    ToolResult r = runTool(ZARBOLT_CHECK_EXE, args);
    EXPECT_EQ(r.status, 2);
    EXPECT_FALSE(r.err.empty());
  }
}

namespace fs = std::filesystem;

// The user and group id that checkSave passes to setpriv as --reuid and --regid.
constexpr uid_t kNobody = 65534;
const char* kSetpriv = "/usr/bin/setpriv";

// Cases that need another user run the tool as "nobody" through setpriv,
// which only root can do.
bool canRunAsNobody() { return geteuid() == 0 && access(kSetpriv, X_OK) == 0; }

// As nobody, setpriv also clears supplementary groups, so the tool gets only that user's file
// permissions and none of root's.
ToolResult checkSave(const std::string& folder, bool asNobody) {
  if (!asNobody) return runTool(ZARBOLT_CHECK_EXE, {"save", folder});
  return runTool(kSetpriv, {"--reuid=65534", "--regid=65534", "--clear-groups", ZARBOLT_CHECK_EXE, "save", folder});
}

// Counts newline characters, so a last line without '\n' is not counted.
size_t lineCount(const std::string& text) { return static_cast<size_t>(std::count(text.begin(), text.end(), '\n')); }

// Drops the final character, which is the trailing newline of the tool's output, then returns what
// follows the last remaining newline. "a\nb\n" gives "b", and "" gives "".
std::string lastLine(const std::string& text) {
  std::string trimmed = text.substr(0, text.empty() ? 0 : text.size() - 1);
  size_t newline = trimmed.rfind('\n');
  return newline == std::string::npos ? trimmed : trimmed.substr(newline + 1);
}

// A small file system of its own, mounted for the test and full to the brim.
class FullDisk {
 public:
  // Mounts a 64 KiB tmpfs over the folder. If mount fails, for example without root, mounted_
  // stays false and nothing is filled.
  explicit FullDisk(const std::string& where) : where_(where) {
    mounted_ = mount("tmpfs", where.c_str(), "tmpfs", 0, "size=64k") == 0;
    if (!mounted_) return;
    FILE* filler = std::fopen((where + "/filler").c_str(), "wb");
    std::string block(4096, 'f');
    // Writing 4096-byte blocks and flushing after each makes the write fail at the first block
    // that no longer fits, which leaves the file system full.
    while (filler && std::fwrite(block.data(), 1, block.size(), filler) == block.size() && std::fflush(filler) == 0) {
    }
    if (filler) std::fclose(filler);
  }
  // Unmounting discards the tmpfs and its filler, so the original folder shows again for
  // TempFolder to remove.
  ~FullDisk() {
    if (mounted_) umount(where_.c_str());
  }
  bool mounted() const { return mounted_; }

 private:
  std::string where_;
  bool mounted_ = false;
};

// Each case makes one write fail. The tool must exit with 1, and its last stderr line must name
// the file and the system's error text.
TEST(SaveCheck, ASaveThatCannotBeWrittenStopsWithOneLineSayingWhatWhereAndWhy) {
  struct Case {
    const char* name;
    std::function<void(const std::string& folder)> prepare;
    bool asNobody;
    bool fullDisk;
    const char* file;   // the file named in the line
    const char* error;  // the system's error text
  };
  // The three directory cases block the main file, its .tmp and the backup's .tmp. In the
  // permission case the folder stays root-owned at 0755, and the failure is expected on
  // zorvel.sav.tmp, the first file written.
  const Case cases[] = {
      {"a folder named zorvel.sav", [](const std::string& f) { fs::create_directory(f + "/zorvel.sav"); }, false,
       false, "zorvel.sav", "Is a directory"},
      {"a folder named zorvel.sav.tmp", [](const std::string& f) { fs::create_directory(f + "/zorvel.sav.tmp"); },
       false, false, "zorvel.sav.tmp", "Is a directory"},
      {"a folder named zorvel.sav.bak.tmp",
       [](const std::string& f) { fs::create_directory(f + "/zorvel.sav.bak.tmp"); }, false, false,
       "zorvel.sav.bak.tmp", "Is a directory"},
      {"a folder the player cannot write", [](const std::string& f) { chmod(f.c_str(), 0755); }, true, false,
       "zorvel.sav.tmp", "Permission denied"},
      {"a full disk", nullptr, false, true, "zorvel.sav.tmp", "No space left on device"},
  };
  // SCOPED_TRACE tags any failure with the case name. Cases that cannot run are reported on stdout
  // and skipped, not failed.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.asNobody && !canRunAsNobody()) {
      std::printf("skipped \"%s\": needs root and setpriv to run as another user\n", c.name);
      continue;
    }
    TempFolder folder;
    // disk is declared after folder, so it is destroyed first and unmounts the tmpfs before
    // TempFolder deletes the directory.
    std::unique_ptr<FullDisk> disk;
    if (c.fullDisk) {
      disk = std::make_unique<FullDisk>(folder.path());
      if (!disk->mounted()) {
        std::printf("skipped \"%s\": mounting a small tmpfs needs root\n", c.name);
        continue;
      }
    }
    // The full-disk case has no prepare step; the filled tmpfs alone makes the write fail.
    if (c.prepare) c.prepare(folder.path());
    ToolResult r = checkSave(folder.path(), c.asNobody);
    EXPECT_EQ(r.status, 1);
    std::string line = lastLine(r.err);
    // Searching inside the line lets the tool put a prefix before the message.
    EXPECT_NE(line.find("cannot write the save file " + folder.file(c.file) + ": " + c.error), std::string::npos)
        << r.err;
    // At most two lines: one line may come before the error line, but no more.
    EXPECT_LE(lineCount(r.err), 2u) << r.err;
  }
}

// Both files and the folder belong to nobody, but the files have mode 0. Nobody cannot read them,
// yet may rename them, so the tool must move them aside under the damaged name and its ".1"
// variant with their contents intact.
TEST(SaveCheck, SaveFilesThePlayerCannotReadAreKeptAside) {
  if (!canRunAsNobody()) GTEST_SKIP() << "needs root and setpriv to run as another user";
  TempFolder base;
  // 0755 lets nobody pass through the root-owned base folder.
  chmod(base.path().c_str(), 0755);
  const std::string folder = base.file("saves");
  fs::create_directory(folder);
  writeBytes(folder + "/" + kSaveFileName, "the player's main file");
  writeBytes(folder + "/" + kBackupFileName, "the player's backup");
  for (const std::string& p : {folder, folder + "/" + kSaveFileName, folder + "/" + kBackupFileName})
    ASSERT_EQ(chown(p.c_str(), kNobody, kNobody), 0);
  chmod((folder + "/" + kSaveFileName).c_str(), 0);
  chmod((folder + "/" + kBackupFileName).c_str(), 0);

  ToolResult r = checkSave(folder, true);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(keyValues(r.out)["source"], "defaults");
  EXPECT_EQ(readBytes(folder + "/" + kDamagedFileName), "the player's main file");
  EXPECT_EQ(readBytes(folder + "/" + kDamagedFileName + ".1"), "the player's backup");
}

TEST(SaveCheck, AnUnreadableSaveThatCannotBeMovedAsideStopsTheStart) {
  if (!canRunAsNobody()) GTEST_SKIP() << "needs root and setpriv to run as another user";
  // A shared folder with the sticky bit: the player may add files, but not
  // rename another user's file, which the player cannot read either.
  TempFolder base;
  chmod(base.path().c_str(), 0755);
  const std::string folder = base.file("shared");
  fs::create_directory(folder);
  // 01777 is world-writable with the sticky bit, and the file stays root's with mode 0600.
  chmod(folder.c_str(), 01777);
  writeBytes(folder + "/" + kSaveFileName, "someone's progress");
  chmod((folder + "/" + kSaveFileName).c_str(), 0600);

  ToolResult r = checkSave(folder, true);
  EXPECT_EQ(r.status, 1);
  // Exactly one stderr line, with no lines before the error.
  EXPECT_EQ(lineCount(r.err), 1u) << r.err;
  EXPECT_NE(r.err.find("cannot keep the unreadable save file " + folder + "/" + kSaveFileName), std::string::npos)
      << r.err;
  // The other user's file must be left untouched.
  EXPECT_EQ(readBytes(folder + "/" + kSaveFileName), "someone's progress");
}

// Opening a FIFO for reading blocks while no writer exists, so this test finishing at all shows
// the tool never opened it.
TEST(SaveCheck, AFifoNamedLikeTheSaveIsNotReadAndDoesNotBlock) {
  TempFolder folder;
  ASSERT_EQ(mkfifo(folder.file(kSaveFileName).c_str(), 0600), 0);
  ToolResult r = checkSave(folder.path(), false);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(keyValues(r.out)["source"], "defaults");
  EXPECT_EQ(lineCount(r.err), 1u) << r.err;
  EXPECT_NE(r.err.find(folder.file(kSaveFileName) + " is not a regular file"), std::string::npos) << r.err;
  // Reading a remaining FIFO would block here, so equal bytes show that the path now holds a
  // written save, just like the backup.
  EXPECT_EQ(readBytes(folder.file(kSaveFileName)), readBytes(folder.file(kBackupFileName)));
}
}  // namespace
