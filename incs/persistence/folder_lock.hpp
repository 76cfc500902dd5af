#pragma once
// One game per save folder. Two games on one folder would each write their
// own copy of the save, and the last write would undo the other's progress.
// The lock is an advisory lock on an open file ("zarbolt.lock" in the
// folder), held for the game's whole life: the system drops it however the
// game ends, a SIGKILL or a crash included, so it never blocks a later start.

#include <string>

constexpr const char* kLockFileName = "zarbolt.lock";

enum class FolderLockState {
  Held,    // this process holds the folder
  Busy,    // another running game holds it
  Failed,  // the lock file could not be opened (see problem())
};

class FolderLock {
 public:
  // Tries once, without waiting. A busy folder is left exactly as it was.
  explicit FolderLock(const std::string& folder);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  FolderLockState state() const { return state_; }
  const std::string& problem() const { return problem_; }

 private:
  int fd_ = -1;
  FolderLockState state_ = FolderLockState::Failed;
  std::string problem_;
};
