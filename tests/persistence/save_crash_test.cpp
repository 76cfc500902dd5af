// A process killed at a random moment while it saves never leaves save files
// that load as less than its last completed save.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "language/grid.hpp"
#include "language/level_index.hpp"
#include <google/protobuf/unknown_field_set.h>

#include "persistence/save_codec.hpp"
#include "persistence/save_store.hpp"
#include "support/temp_folder.hpp"

namespace {
using Map = SaveFile::Level::Slot::Map;

// A full save (every level with three programs) whose progress counter is
// level 0's best moves. Many small fields of a newer version of the game (kept
// as unknown fields) make it big enough for kills to land in the middle of
// writing it, and a cut between two of them still parses.
SaveFile saveWithProgress(int32_t progress) {
  static const SaveFile base = [] {
    SaveFile file;
    fillDefaults(file, {}, "english");
    for (int i = 0; i < kLevelCount; ++i) {
      SaveFile::Level* level = file.mutable_level(i);
      int cells = isDarkLevel(i) ? kCells : kCellsPerFloor;
      for (int s = 0; s < 3; ++s) {
        SaveFile::Level::Slot* slot = level->add_slot();
        for (int c = 0; c < cells; ++c) slot->mutable_map()->add_monster(static_cast<Map::MonsterType>((c + s) % 32));
      }
    }
    google::protobuf::UnknownFieldSet* future = file.GetReflection()->MutableUnknownFields(&file);
    for (uint64_t i = 0; i < 60000; ++i) future->AddVarint(15, i);
    return file;
  }();
  SaveFile file = base;
  file.mutable_level(0)->mutable_bestscores()->set_movesnb(progress);
  // The end of the file changes too, so that a cut-off file cannot pass for a complete one.
  file.mutable_options()->set_showshortcuts(progress % 2 == 1);
  return file;
}

std::string bytesOf(const SaveFile& file) {
  std::string bytes;
  serializeSaveFile(file, bytes);
  return bytes;
}

// The child saves progress first, first + 1, ... and reports each completed save on the pipe.
[[noreturn]] void saveForever(const std::string& folder, int32_t first, int reportFd) {
  SaveStore store({folder, {}, nullptr});
  for (int32_t progress = first;; ++progress) {
    store.save(saveWithProgress(progress));
    if (::write(reportFd, &progress, sizeof progress) != sizeof progress) _exit(3);
  }
}

// How long one save of that size takes here, so that the kills land inside saves
// whatever the speed of the disk.
std::chrono::microseconds oneSaveDuration(const std::string& folder) {
  SaveStore store({folder, {}, nullptr});
  SaveFile file = saveWithProgress(0);
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 3; ++i) store.save(file);
  auto each = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start) / 3;
  return std::max(each, std::chrono::microseconds(50));
}

// A killed process leaves its written data in the page cache whatever the file
// system, so a memory file system tests the same thing, only faster.
std::filesystem::path quickFolderBase() {
  std::error_code error;
  return std::filesystem::is_directory("/dev/shm", error) ? std::filesystem::path("/dev/shm")
                                                          : std::filesystem::temp_directory_path();
}

TEST(SaveCrash, KilledWhileSavingNeverLosesACompletedSave) {
  TempFolder folder(quickFolderBase());
  std::chrono::microseconds saveDuration = oneSaveDuration(folder.path());
  std::mt19937 random(12345);
  int32_t lastCompleted = 0;
  for (int round = 0; round < 200; ++round) {
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(pipeFds[0]);
      saveForever(folder.path(), lastCompleted + 1, pipeFds[1]);
    }
    ::close(pipeFds[1]);
    // Let one save complete, then kill at a random moment of the next ones.
    int32_t reported = 0;
    ASSERT_EQ(::read(pipeFds[0], &reported, sizeof reported), static_cast<ssize_t>(sizeof reported));
    lastCompleted = reported;
    std::this_thread::sleep_for(std::chrono::microseconds(random() % (saveDuration.count() * 3 / 2 + 1)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saving process ended by itself, status " << status;
    while (::read(pipeFds[0], &reported, sizeof reported) == sizeof reported) lastCompleted = reported;
    ::close(pipeFds[0]);

    SaveFile loaded;
    SaveStore store({folder.path(), {}, nullptr});
    SaveSource source = store.load(loaded);
    ASSERT_NE(source, SaveSource::Defaults) << "round " << round;
    int32_t progress = loaded.level(0).bestscores().movesnb();
    // The save in flight may or may not have landed; nothing older may come back.
    ASSERT_GE(progress, lastCompleted) << "round " << round;
    ASSERT_LE(progress, lastCompleted + 1) << "round " << round;
    ASSERT_TRUE(store.repairs().empty()) << "round " << round;
    // A file cut at a field boundary still parses: the whole content must be that save's.
    ASSERT_TRUE(bytesOf(loaded) == bytesOf(saveWithProgress(progress))) << "round " << round;
    lastCompleted = progress;
  }
}
}  // namespace
