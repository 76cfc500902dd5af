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

  void setSelectedLevel(int level);
  int selectedLevel() const { return selected_ ? selected_->levelIndex() : -1; }
  // The boards of a puzzle become the selected ones (made at the first call for it).
  void selectPuzzle(std::shared_ptr<const LevelSource> source, const std::string& prefix);
  // The boards the panels draw, null when none are selected.
  LevelLeaderboard* selected() const { return selected_; }
  // Uploads a won level's packed solution (8 or 50 words); only when online.
  void submitScores(int level, std::vector<int32_t> details);
  // To the selected boards, a level's or a puzzle's.
  void submitSelected(std::vector<int32_t> details);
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
  // At each online check: the boards' summaries, for platforms that make them.
  void refreshSummaries();
  void onSummaries(const SummariesDownloaded& result, bool ioFailure);

  OnlineServices& services_;
  HeadlessRunner& runner_;
  CallSlot<SummariesDownloaded> summariesSlot_;
  uint64_t summariesShown_ = 0;
  LevelLeaderboard* selected_ = nullptr;
  std::array<std::unique_ptr<LevelLeaderboard>, kLevelCount> levels_;
  // The boards of the last puzzle selected.
  std::unique_ptr<LevelLeaderboard> puzzle_;
};
