// zarbolt: finds its data and the player's save folder, makes sure no other
// game uses that folder, starts the platform (or runs offline), and runs the
// game until its window closes. "zarbolt --puzzle FILE" starts straight in
// that puzzle (its author's play-test) and ends when the player leaves it.
#include <cstdio>
#include <exception>
#include <memory>

#include "frame/display_check.hpp"
#include "frame/game.hpp"
#include "frame/media_error_log.hpp"
#include "frame/online_access.hpp"
#include "frame/save_access.hpp"
#include "frame/sound_device.hpp"
#include "frame/start_folders.hpp"
#include "frame/stop_request.hpp"
#include "persistence/folder_lock.hpp"
#include "persistence/game_folders.hpp"
#include "persistence/puzzle_files.hpp"

namespace {
const char* kUsage = "usage: zarbolt [--puzzle FILE]";

// The puzzle of the command line, or null after saying why it cannot be played.
bool readStartPuzzle(const std::string& path, std::shared_ptr<const Puzzle>& puzzle) {
  HeadlessRunner runner;
  PuzzleFile file = loadPuzzleFile(path, runner);
  if (!file.puzzle) {
    std::fprintf(stderr, "zarbolt: the puzzle cannot be played:\n%s", puzzleErrorLines(path, file.errors).c_str());
    return false;
  }
  puzzle = file.puzzle;
  return true;
}
}  // namespace

int main(int argc, char** argv) {
  std::string puzzlePath;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--puzzle" && i + 1 < argc && puzzlePath.empty()) {
      puzzlePath = argv[++i];
    } else if (argument == "--help") {
      std::printf("%s\n", kUsage);
      return 0;
    } else {
      std::fprintf(stderr, "zarbolt: %s\n", kUsage);
      return 2;
    }
  }
  std::shared_ptr<const Puzzle> startPuzzle;
  if (!puzzlePath.empty() && !readStartPuzzle(puzzlePath, startPuzzle)) return 1;
  installStopRequestHandlers();
  boundMediaLibraryErrors();
  StartFolders folders;
  std::string problem;
  if (!findStartFolders(folders, problem)) {
    std::fprintf(stderr, "zarbolt: %s\n", problem.c_str());
    return 1;
  }
  // Before any file of the folder is read or written: a second game leaves it as it is.
  FolderLock lock(folders.save);
  if (lock.state() == FolderLockState::Busy) {
    std::fprintf(stderr, "zarbolt: another game is already running on the save folder %s\n", folders.save.c_str());
    return 1;
  }
  // A folder that refuses the lock file refuses the save too: the first save
  // says what is wrong there, in one line.
  setDataFolder(folders.data);
  useSaveFolder(folders.save);
  if (!displayAvailable(problem)) {
    std::fprintf(stderr, "zarbolt: %s\n", problem.c_str());
    return 1;
  }
  // Before any sound or music object exists: without a device, none is made.
  soundDeviceAvailable();
  std::unique_ptr<Game> game = std::make_unique<Game>(initPlatform(folders.save, folders.solutions));
  if (startPuzzle) {
    game->leavesAfterLevel = true;
    game->enterPuzzle(startPuzzle);
  }
  try {
    game->run();
  } catch (...) {
    game.reset();
    throw;
  }
  game.reset();
  return 0;
}
