/*
 * Holds the three boards of one catalogue level or published puzzle, named by the prefix plus each
 * kind name, and uploads scores to them. submitScores scores the solution again on the scoring
 * instance and picks KeepBest or ForceUpdate for each board. startUpload then sends board 0, and
 * onUploaded chains to boards 1 and 2 through uploadSlot_, one call at a time. A board whose
 * stored score changed is looked up again so its snapshot can refresh. The solution words stay in
 * pendingDetails_ until the last upload is sent.
 */
#include "online/level_leaderboard.hpp"

#include "language/catalogue_level.hpp"
#include "language/headless_runner.hpp"
#include "language/level_catalogue.hpp"
#include "language/solution_verdict.hpp"
#include "online/leaderboard_manager.hpp"
#include "online/leaderboard_names.hpp"

LevelLeaderboard::LevelLeaderboard(LeaderboardManager& owner, int levelIndex)
    : LevelLeaderboard(owner, std::make_shared<CatalogueLevel>(levelIndex), "level" + std::to_string(levelIndex)) {}

LevelLeaderboard::LevelLeaderboard(LeaderboardManager& owner, std::shared_ptr<const LevelSource> source,
                                   const std::string& prefix)
    : owner_(owner),
      uploadSlot_([this](const ScoreUploaded& r, bool io) { onUploaded(r, io); }),
      levelIndex_(-1),
      source_(std::move(source)),
      prefix_(prefix) {
  // Only a catalogue source gives an index; a puzzle keeps -1.
  if (auto* level = dynamic_cast<const CatalogueLevel*>(source_.get())) levelIndex_ = level->index();
  for (int k = 0; k < kBoardKinds; ++k) {
    boards_[static_cast<size_t>(k)] = std::make_unique<Leaderboard>(owner, levelIndex_);
    boards_[static_cast<size_t>(k)]->findBoard(prefix + kBoardKindNames[k]);
  }
}

void LevelLeaderboard::submitScores(std::vector<int32_t> details) {
  // Scored on the level's scoring instance, the one every player's upload is
  // measured on (and which a leaderboard server checks the claim against).
  LevelDefinition definition;
  source_->buildScoringLevel(definition);
  HeadlessRunner& runner = owner_.runner();
  CheckResult fresh = runner.scoreSolution(details, *source_, definition.inputs, definition.expected);
  // A failed run scores 0 tiles and 0 moves: uploaded with keep-best, that
  // would stand as an unbeatable fake score.
  if (fresh.failed) return;
  // This order matches kBoardKindNames, so scores[k] belongs to board(k).
  const std::array<int32_t, 3> scores{fresh.monstersNb, fresh.tilesNb, fresh.movesNb};

  // KeepBest is the default. ForceUpdate is chosen only when the new score equals the stored one
  // and the stored solution cannot be checked, no longer passes, or does no better on the
  // tie-break.
  uploadMethods_.fill(UploadMethod::KeepBest);
  for (int k = 0; k < kBoardKinds; ++k) {
    const LeaderboardRow& own = board(k).globalSnapshot().ownRow;
    if (scores[static_cast<size_t>(k)] != own.score) continue;
    // Without the packed-solution marker, the stored details cannot be scored again, so the new
    // upload replaces them.
    if (static_cast<uint32_t>(own.details[0]) != kPackedSolutionMarker) {
      uploadMethods_[static_cast<size_t>(k)] = UploadMethod::ForceUpdate;
      continue;
    }
    std::vector<int32_t> storedDetails(own.details.begin(), own.details.end());
    CheckResult stored = runner.scoreSolution(storedDetails, *source_, definition.inputs, definition.expected);
    // A stored solution that no longer passes counts as worse than the new one.
    if (stored.failed) {
      uploadMethods_[static_cast<size_t>(k)] = UploadMethod::ForceUpdate;
      continue;
    }
    const std::array<int64_t, 3> old{stored.monstersNb, stored.tilesNb, stored.movesNb};
    const std::array<int64_t, 3> now{scores[0], scores[1], scores[2]};
    // The product of the two other scores decides a tie on this board's score.
    int a = (k + 1) % 3, b = (k + 2) % 3;
    // Example for k=0: a is tiles and b is moves. A stored 10 tiles and 20 moves gives 200, a new
    // 8 and 20 gives 160, and 200 >= 160 forces the update. An equal product also replaces the
    // stored solution.
    if (old[static_cast<size_t>(a)] * old[static_cast<size_t>(b)] >= now[static_cast<size_t>(a)] * now[static_cast<size_t>(b)])
      uploadMethods_[static_cast<size_t>(k)] = UploadMethod::ForceUpdate;
  }
  startUpload(scores[0], scores[1], scores[2], std::move(details));
}

void LevelLeaderboard::startUpload(int32_t monsters, int32_t tiles, int32_t moves, std::vector<int32_t> details) {
  uploadStage_ = 0;
  submittedScores_ = {monsters, tiles, moves};
  for (int k = 0; k < kBoardKinds; ++k) board(k).lastSubmitted = submittedScores_[static_cast<size_t>(k)];
  pendingDetails_ = std::move(details);
  // When board 0 has no handle, or the player is offline, the scores are only recorded in
  // lastSubmitted and nothing is uploaded.
  if (board(0).boardHandle() != 0 && owner_.services().online()) upload(0);
}

void LevelLeaderboard::upload(int stage) {
  Platform& platform = owner_.services().platform();
  uploadSlot_.bind(platform, platform.uploadLeaderboardScore(board(stage).boardHandle(),
                                                             uploadMethods_[static_cast<size_t>(stage)],
                                                             submittedScores_[static_cast<size_t>(stage)],
                                                             pendingDetails_.data(),
                                                             static_cast<int>(pendingDetails_.size())));
}

void LevelLeaderboard::onUploaded(const ScoreUploaded& result, bool ioFailure) {
  // Any failure stops the chain, so the later boards do not get this submission.
  if (ioFailure || !result.success) return;  // the chain stops here
  // A changed score is fetched again so the board's own row shows the new upload.
  if (result.scoreChanged) board(uploadStage_).findBoard(board(uploadStage_).boardName());
  // After stage 2 the stage wraps to 0, so no upload follows.
  uploadStage_ = (uploadStage_ + 1) % 3;
  // A board without a handle ends the chain there, and later stages are skipped too. The details
  // are released once the third upload has been sent.
  if (uploadStage_ == 1 && board(1).boardHandle() != 0) {
    upload(1);
  } else if (uploadStage_ == 2 && board(2).boardHandle() != 0) {
    upload(2);
    pendingDetails_.clear();
  }
}
