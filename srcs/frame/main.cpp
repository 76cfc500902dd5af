// zarbolt: finds its data and the player's save folder, makes sure no other
// game uses that folder, starts the platform (or runs offline), and runs the
// game until its window closes.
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

int main() {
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
  try {
    game->run();
  } catch (...) {
    game.reset();
    throw;
  }
  game.reset();
  return 0;
}
