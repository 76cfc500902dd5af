#include "persistence/folder_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

FolderLock::FolderLock(const std::string& folder) {
  const std::string path = folder + "/" + kLockFileName;
  // Opening an existing file changes nothing in it; the file itself stays
  // after the game (an empty file), only the lock on it goes.
  fd_ = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd_ < 0) {
    problem_ = "cannot open " + path + ": " + std::strerror(errno);
    return;
  }
  int result;
  do {
    result = flock(fd_, LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  if (result == 0) {
    state_ = FolderLockState::Held;
    return;
  }
  if (errno == EWOULDBLOCK) {
    state_ = FolderLockState::Busy;
  } else {
    problem_ = "cannot lock " + path + ": " + std::strerror(errno);
  }
  close(fd_);
  fd_ = -1;
}

FolderLock::~FolderLock() {
  if (fd_ >= 0) close(fd_);
}
