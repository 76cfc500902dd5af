/*
 * Keeps one LevelLeaderboard per catalogue level, plus at most one for the puzzle being played,
 * and passes submissions, summary updates and board lookups on to them. The constructor starts the
 * services session, builds the level boards and hooks two callbacks on OnlineServices: coming back
 * online looks up again each board whose handle is still 0, and each persona check asks for fresh
 * summaries. selected_ points into levels_ or puzzle_, and submitSelected and ownRowOf act on it.
 * The destructor clears both callbacks, since they capture this.
 */
#include "online/leaderboard_manager.hpp"

#include "online/leaderboard_names.hpp"

#include <chrono>
#include <thread>
#include <utility>

LeaderboardManager::LeaderboardManager(OnlineServices& services, HeadlessRunner& runner)
    : services_(services),
      runner_(runner),
      summariesSlot_([this](const SummariesDownloaded& r, bool io) { onSummaries(r, io); }) {
  services_.startSession();
  // The session starts first because each LevelLeaderboard looks up its boards while it is being
  // constructed.
  for (int i = 0; i < kLevelCount; ++i) levels_[static_cast<size_t>(i)] = std::make_unique<LevelLeaderboard>(*this, i);
  // A board that could not be looked up while offline is looked up once the
  // platform is back, so a server that was down at start fills the panels later.
  services_.onBackOnline([this] {
    auto lookUp = [](LevelLeaderboard& level) {
      for (int k = 0; k < 3; ++k) {
        Leaderboard& board = level.board(k);
        if (board.boardHandle() == 0) board.findBoard(board.boardName());
      }
    };
    for (auto& level : levels_) lookUp(*level);
    if (puzzle_) lookUp(*puzzle_);
  });
  services_.onChecked([this] { refreshSummaries(); });
}

LeaderboardManager::~LeaderboardManager() {
  services_.onBackOnline(nullptr);
  services_.onChecked(nullptr);
}

void LeaderboardManager::refreshSummaries() {
  Platform& platform = services_.platform();
  // Only one summaries download runs at a time. A request made while one is pending is dropped,
  // not queued.
  if (!platform.providesSummaries() || summariesSlot_.pending()) return;
  summariesSlot_.bind(platform, platform.downloadBoardSummaries());
}

void LeaderboardManager::onSummaries(const SummariesDownloaded& result, bool ioFailure) {
  // A result with the generation already applied changes nothing, so it is skipped. A failed
  // download keeps the summaries that were applied before.
  if (ioFailure || result.generation == summariesShown_) return;
  summariesShown_ = result.generation;
  auto apply = [](LevelLeaderboard& level) {
    for (int k = 0; k < kBoardKinds; ++k) level.board(k).applySummary();
  };
  for (auto& level : levels_) apply(*level);
  if (puzzle_) apply(*puzzle_);
}

void LeaderboardManager::setSelectedLevel(int level) {
  selected_ = isValidLevel(level) ? levels_[static_cast<size_t>(level)].get() : nullptr;
}

void LeaderboardManager::selectPuzzle(std::shared_ptr<const LevelSource> source, const std::string& prefix) {
  // A puzzle board set is rebuilt only when the prefix changes, and the new source is then ignored
  // for the same prefix. Replacing it destroys the old set, along with any upload that set was
  // running.
  if (!puzzle_ || puzzle_->prefix() != prefix) puzzle_ = std::make_unique<LevelLeaderboard>(*this, std::move(source), prefix);
  selected_ = puzzle_.get();
}

void LeaderboardManager::submitSelected(std::vector<int32_t> details) {
  // Scores submitted while offline are dropped, not kept for later.
  if (!selected_ || !services_.online()) return;
  selected_->submitScores(std::move(details));
}

void LeaderboardManager::submitScores(int level, std::vector<int32_t> details) {
  if (!isValidLevel(level) || !services_.online()) return;
  levels_[static_cast<size_t>(level)]->submitScores(std::move(details));
}

void LeaderboardManager::finishUploads(double seconds) {
  auto uploading = [this] {
    for (const auto& level : levels_)
      if (level->uploading()) return true;
    return puzzle_ && puzzle_->uploading();
  };
  // Uploads run on callbacks, so this loop pumps them with step(0), which never moves the
  // online-check timer, until no board is uploading or the deadline passes. With seconds at 0 or
  // less it returns at once.
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (uploading() && std::chrono::steady_clock::now() < end) {
    services_.step(0);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

const LeaderboardRow* LeaderboardManager::ownRowOf(int kind) const {
  if (!selected_ || kind < 0 || kind > 2) return nullptr;
  return &selected_->board(kind).globalSnapshot().ownRow;
}

bool LeaderboardManager::allBeatDeveloper() const {
  for (int i = 0; i < kLevelCount; ++i)
    for (int k = 0; k < 3; ++k) {
      const LeaderboardSnapshot& s = level(i).board(k).globalSnapshot();
      // A score of -1 means no entry of our own, which fails the check. Lower is better, so a tie
      // with the developer still counts as beaten.
      if (s.ownRow.score == -1 || s.devRow.score < s.ownRow.score) return false;
    }
  return true;
}
