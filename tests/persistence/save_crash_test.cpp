// A process killed at a random moment while it saves never leaves save files
// that load as less than its last completed save.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fcntl.h>
#include <random>
#include <thread>

#include "language/grid.hpp"
#include "language/level_index.hpp"
#include "persistence/save_store.hpp"
#include "support/temp_folder.hpp"

namespace {
using Map = SaveFile::Level::Slot::Map;

// A full save (every level with three dark-sized programs) whose progress
// counter is level 0's best moves.
SaveFile saveWithProgress(int32_t progress) {
  SaveFile file;
  fillDefaults(file, {}, "english");
  for (int i = 0; i < kLevelCount; ++i) {
    SaveFile::Level* level = file.mutable_level(i);
    int cells = isDarkLevel(i) ? kCells : kCellsPerFloor;
    for (int s = 0; s < 3; ++s) {
      SaveFile::Level::Slot* slot = level->add_slot();
      for (int c = 0; c < cells; ++c) slot->mutable_map()->add_monster(static_cast<Map::MonsterType>((c + s + progress) % 32));
    }
  }
  file.mutable_level(0)->mutable_bestscores()->set_movesnb(progress);
  return file;
}

// The child saves progress first, first + 1, ... and reports each completed save on the pipe.
[[noreturn]] void saveForever(const std::string& folder, int32_t first, int reportFd) {
  SaveStore store({folder, {}, nullptr});
  for (int32_t progress = first;; ++progress) {
    store.save(saveWithProgress(progress));
    if (::write(reportFd, &progress, sizeof progress) != sizeof progress) _exit(3);
  }
}

TEST(SaveCrash, KilledWhileSavingNeverLosesACompletedSave) {
  TempFolder folder;
  std::mt19937 random(12345);
  int32_t lastCompleted = 0;
  int rounds = 0, interrupted = 0;
  for (; rounds < 300; ++rounds) {
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(pipeFds[0]);
      saveForever(folder.path(), lastCompleted + 1, pipeFds[1]);
    }
    ::close(pipeFds[1]);
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 12000));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saving process ended by itself, status " << status;

    int32_t reported = 0;
    bool reportedAny = false;
    while (::read(pipeFds[0], &reported, sizeof reported) == sizeof reported) {
      lastCompleted = reported;
      reportedAny = true;
    }
    ::close(pipeFds[0]);
    if (!reportedAny) ++interrupted;

    SaveFile loaded;
    SaveStore store({folder.path(), {}, nullptr});
    SaveSource source = store.load(loaded);
    if (lastCompleted == 0) continue;  // nothing completed yet: defaults are fine
    ASSERT_NE(source, SaveSource::Defaults) << "round " << rounds;
    int32_t progress = loaded.level(0).bestscores().movesnb();
    ASSERT_GE(progress, lastCompleted) << "round " << rounds;
    ASSERT_LE(progress, lastCompleted + 1) << "round " << rounds;
    ASSERT_TRUE(store.repairs().empty()) << "round " << rounds;
    lastCompleted = progress;
  }
  // Most rounds should have been cut in the middle of a save, not between two.
  RecordProperty("rounds", rounds);
  RecordProperty("roundsWithoutACompletedSave", interrupted);
  EXPECT_GT(lastCompleted, 0);
}
}  // namespace
