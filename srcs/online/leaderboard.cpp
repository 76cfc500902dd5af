/*
 * Finds one level's board through the platform and fills its two snapshots, friends and global.
 * findBoard stores the name and, when online, binds findSlot_ to the platform's lookup. onFound
 * keeps the handle and then either reads a ready summary or binds two downloads, whose results
 * onDownloaded passes to processDownload. Each callback returns early on an I/O failure or a board
 * that was not found, so the snapshots keep their previous contents.
 */
#include "online/leaderboard.hpp"

#include "online/board_summary.hpp"
#include "online/leaderboard_manager.hpp"
#include "online/leaderboard_names.hpp"

Leaderboard::Leaderboard(LeaderboardManager& owner, int levelIndex)
    : owner_(owner),
      levelIndex_(levelIndex),
      findSlot_([this](const BoardFound& r, bool io) { onFound(r, io); }),
      friendsSnapshot_([this](const EntriesDownloaded& r, bool io) { onDownloaded(friendsSnapshot_, r, io); }),
      globalSnapshot_([this](const EntriesDownloaded& r, bool io) { onDownloaded(globalSnapshot_, r, io); }) {}

void Leaderboard::findBoard(const std::string& name) {
  // The name is stored before the online check, so it is set even when no lookup starts.
  boardName_ = name;
  if (!owner_.services().online()) return;
  Platform& platform = owner_.services().platform();
  findSlot_.bind(platform, platform.findLeaderboard(name));
}

void Leaderboard::onFound(const BoardFound& result, bool ioFailure) {
  if (ioFailure || !result.found) return;
  boardHandle_ = result.board;
  Platform& platform = owner_.services().platform();
  if (platform.providesSummaries()) return applySummary();
  int n = platform.leaderboardEntryCount(boardHandle_);
  if (n < 1) return;
  // Friends asks for rows 1 to 1, and global asks for every row from 1 to n; for example, n = 40
  // downloads global rows 1 to 40.
  friendsSnapshot_.downloadSlot.bind(platform,
                                     platform.downloadLeaderboardEntries(boardHandle_, EntryRequest::Friends, 1, 1));
  globalSnapshot_.downloadSlot.bind(platform,
                                    platform.downloadLeaderboardEntries(boardHandle_, EntryRequest::Global, 1, n));
}

void Leaderboard::onDownloaded(LeaderboardSnapshot& snapshot, const EntriesDownloaded& result, bool ioFailure) {
  if (ioFailure) return;
  processDownload(owner_.services().platform(), result, snapshot, localAccountId, kDeveloperAccountId);
}

void Leaderboard::applySummary() {
  // Nothing is read until onFound has stored a nonzero handle.
  if (boardHandle_ == 0) return;
  const BoardSummary* summary = owner_.services().platform().boardSummary(boardHandle_);
  // An empty board is not downloaded: the panels keep what they showed.
  if (!summary || summary->global.count < 1) return;
  snapshotFromSummary(summary->global, summary->own, globalSnapshot_, localAccountId, kDeveloperAccountId);
  snapshotFromSummary(summary->friends, summary->own, friendsSnapshot_, localAccountId, kDeveloperAccountId);
}
