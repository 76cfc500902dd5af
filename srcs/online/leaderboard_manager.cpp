#include "online/leaderboard_manager.hpp"

#include <chrono>
#include <thread>
#include <utility>

LeaderboardManager::LeaderboardManager(OnlineServices& services, HeadlessRunner& runner)
    : services_(services), runner_(runner) {
  services_.startSession();
  for (int i = 0; i < kLevelCount; ++i) levels_[static_cast<size_t>(i)] = std::make_unique<LevelLeaderboard>(*this, i);
  // A board that could not be looked up while offline is looked up once the
  // platform is back, so a server that was down at start fills the panels later.
  services_.onBackOnline([this] {
    for (auto& level : levels_)
      for (int k = 0; k < 3; ++k) {
        Leaderboard& board = level->board(k);
        if (board.boardHandle() == 0) board.findBoard(board.boardName());
      }
  });
}

LeaderboardManager::~LeaderboardManager() { services_.onBackOnline(nullptr); }

void LeaderboardManager::submitScores(int level, std::vector<int32_t> details) {
  if (!isValidLevel(level) || !services_.online()) return;
  levels_[static_cast<size_t>(level)]->submitScores(std::move(details));
}

void LeaderboardManager::finishUploads(double seconds) {
  auto uploading = [this] {
    for (const auto& level : levels_)
      if (level->uploading()) return true;
    return false;
  };
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (uploading() && std::chrono::steady_clock::now() < end) {
    services_.step(0);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

const LeaderboardRow* LeaderboardManager::ownRowOf(int kind) const {
  if (!isValidLevel(selectedLevel_) || kind < 0 || kind > 2) return nullptr;
  return &level(selectedLevel_).board(kind).globalSnapshot().ownRow;
}

bool LeaderboardManager::allBeatDeveloper() const {
  for (int i = 0; i < kLevelCount; ++i)
    for (int k = 0; k < 3; ++k) {
      const LeaderboardSnapshot& s = level(i).board(k).globalSnapshot();
      if (s.ownRow.score == -1 || s.devRow.score < s.ownRow.score) return false;
    }
  return true;
}
