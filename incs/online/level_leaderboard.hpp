#pragma once
// A level's three boards and the upload of a winning solution to them, one
// board after the other (monsters, tiles, moves).

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "language/level_source.hpp"
#include "online/leaderboard.hpp"

class LeaderboardManager;

class LevelLeaderboard {
 public:
  LevelLeaderboard(LeaderboardManager& owner, int levelIndex);
  // The boards prefix + "monsters", "tiles", "moves" of any level source (a puzzle's).
  LevelLeaderboard(LeaderboardManager& owner, std::shared_ptr<const LevelSource> source, const std::string& prefix);
  LevelLeaderboard(const LevelLeaderboard&) = delete;
  LevelLeaderboard& operator=(const LevelLeaderboard&) = delete;

  // Re-scores the packed solution on a fresh instance of the level and uploads
  // it to the three boards. A solution that fails its re-score is not uploaded.
  void submitScores(std::vector<int32_t> details);
  void startUpload(int32_t monsters, int32_t tiles, int32_t moves, std::vector<int32_t> details);

  Leaderboard& board(int kind) { return *boards_[static_cast<size_t>(kind)]; }
  const Leaderboard& board(int kind) const { return *boards_[static_cast<size_t>(kind)]; }
  int levelIndex() const { return levelIndex_; }  // -1 for a puzzle's
  const std::string& prefix() const { return prefix_; }
  const std::array<int32_t, 3>& submittedScores() const { return submittedScores_; }
  const std::array<UploadMethod, 3>& uploadMethods() const { return uploadMethods_; }
  int uploadStage() const { return uploadStage_; }
  // An upload of the chain is under way (its result not handed out yet).
  bool uploading() const { return uploadSlot_.pending(); }
  const std::vector<int32_t>& pendingDetails() const { return pendingDetails_; }

 private:
  void onUploaded(const ScoreUploaded& result, bool ioFailure);
  void upload(int stage);

  LeaderboardManager& owner_;
  CallSlot<ScoreUploaded> uploadSlot_;
  std::array<std::unique_ptr<Leaderboard>, 3> boards_;
  int levelIndex_;
  std::shared_ptr<const LevelSource> source_;
  std::string prefix_;
  std::array<int32_t, 3> submittedScores_{};
  std::array<UploadMethod, 3> uploadMethods_{UploadMethod::KeepBest, UploadMethod::KeepBest, UploadMethod::KeepBest};
  std::vector<int32_t> pendingDetails_;
  int uploadStage_ = 0;
};
