#pragma once
// The 126 leaderboards of the game, per level, with the selected level whose
// rows the score panels and the replays read.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "language/level_index.hpp"
#include "online/level_leaderboard.hpp"
#include "online/online_services.hpp"

class HeadlessRunner;

class LeaderboardManager {
 public:
  // Starts the platform session, then looks up every board.
  LeaderboardManager(OnlineServices& services, HeadlessRunner& runner);
  ~LeaderboardManager();
  LeaderboardManager(const LeaderboardManager&) = delete;
  LeaderboardManager& operator=(const LeaderboardManager&) = delete;

  // Once per update step: the platform pump and the online check.
  void step(double seconds) { services_.step(seconds); }

  void setSelectedLevel(int level) { selectedLevel_ = level; }
  int selectedLevel() const { return selectedLevel_; }
  // Uploads a won level's packed solution (8 or 50 words); only when online.
  void submitScores(int level, std::vector<int32_t> details);
  // At the end of the game: pumps until every level's upload chain (one
  // board after the other) is done, for at most the time given, so that a
  // victory just before quitting reaches all three boards.
  void finishUploads(double seconds);
  // The player's row in the global snapshot of board kind (0 monsters, 1 tiles,
  // 2 moves) of the selected level; null when no level is selected.
  const LeaderboardRow* ownRowOf(int kind) const;
  // Whether the player has a row on all 126 boards, each no worse than the developer's.
  bool allBeatDeveloper() const;

  LevelLeaderboard& level(int levelIndex) { return *levels_[static_cast<size_t>(levelIndex)]; }
  const LevelLeaderboard& level(int levelIndex) const { return *levels_[static_cast<size_t>(levelIndex)]; }
  OnlineServices& services() { return services_; }
  HeadlessRunner& runner() { return runner_; }

 private:
  OnlineServices& services_;
  HeadlessRunner& runner_;
  int selectedLevel_ = -1;
  std::array<std::unique_ptr<LevelLeaderboard>, kLevelCount> levels_;
};
