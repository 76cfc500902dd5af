#pragma once
// One platform leaderboard (one score of one level): found once at start,
// downloaded as the friends' rows and the whole global board.

#include <cstdint>
#include <string>

#include "online/leaderboard_snapshot.hpp"

class LeaderboardManager;

class Leaderboard {
 public:
  Leaderboard(LeaderboardManager& owner, int levelIndex);
  Leaderboard(const Leaderboard&) = delete;
  Leaderboard& operator=(const Leaderboard&) = delete;

  // Looks the board up when online; the result downloads it, or takes its
  // summary from a platform that makes them.
  void findBoard(const std::string& name);
  // Shows the platform's latest summary of the board, when it has one.
  void applySummary();

  int levelIndex() const { return levelIndex_; }
  const std::string& boardName() const { return boardName_; }
  BoardHandle boardHandle() const { return boardHandle_; }
  const LeaderboardSnapshot& friendsSnapshot() const { return friendsSnapshot_; }
  const LeaderboardSnapshot& globalSnapshot() const { return globalSnapshot_; }

  // The score of the last submission to this board.
  int32_t lastSubmitted = 0;

 private:
  void onFound(const BoardFound& result, bool ioFailure);
  void onDownloaded(LeaderboardSnapshot& snapshot, const EntriesDownloaded& result, bool ioFailure);

  LeaderboardManager& owner_;
  int levelIndex_;
  std::string boardName_;
  CallSlot<BoardFound> findSlot_;
  BoardHandle boardHandle_ = 0;
  LeaderboardSnapshot friendsSnapshot_;
  LeaderboardSnapshot globalSnapshot_;
};
