// The leaderboards as the menus see them: the Game's LeaderboardManager, read
// through its selected level, and the achievements of its online services.
#include "menus/leaderboard_link.hpp"

#include "frame/game.hpp"
#include "online/leaderboard_manager.hpp"
#include "online/leaderboard_names.hpp"
#include "play/played_level.hpp"

bool leaderboardsExist(Game& game) { return game.leaderboards != nullptr; }

void selectLeaderboardLevel(Game& game, int level) {
  if (game.leaderboards) game.leaderboards->setSelectedLevel(level);
}

// -1 when there is no leaderboard manager.
int selectedLeaderboardLevel(Game& game) { return game.leaderboards ? game.leaderboards->selectedLevel() : -1; }

// A played level with an index of 0 or more is a catalogue level and is selected by index; any
// other is a puzzle, selected by its shared source and board prefix.
void selectLeaderboardsOf(Game& game, const PlayedLevel& played) {
  if (!game.leaderboards) return;
  if (played.levelIndex() >= 0)
    game.leaderboards->setSelectedLevel(played.levelIndex());
  else
    game.leaderboards->selectPuzzle(played.sharedSource(), played.boardPrefix());
}

bool leaderboardsSelected(Game& game) { return game.leaderboards && game.leaderboards->selected(); }

// Solved state is read from the save file, not from the boards: a catalogue level by its index
// (false past the end of the save), a puzzle through its progress entry.
bool selectedBoardsSolved(Game& game) {
  if (!leaderboardsSelected(game)) return false;
  const SaveFile& save = game.saveData();
  const LevelLeaderboard& selected = *game.leaderboards->selected();
  const int level = selected.levelIndex();
  if (level >= 0) return level < save.level_size() && save.level(level).isfinished();
  // A puzzle's boards are named "puzzle" + its identity.
  const SaveFile::Level* progress = findPuzzleProgress(save, selected.prefix().substr(6));
  return progress && progress->isfinished();
}

namespace {
// nullptr when there is no manager, when board lies outside [0, kBoardKinds), or when no level is
// selected.
const Leaderboard* selectedBoard(Game& game, int board) {
  if (!game.leaderboards || board < 0 || board >= kBoardKinds) return nullptr;
  LevelLeaderboard* selected = game.leaderboards->selected();
  return selected ? &selected->board(board) : nullptr;
}
}  // namespace

// Without a board the panel comes back default-constructed. The histogram is copied only up to the
// smaller of kHistogramBuckets and the panel's own size. At most the first five rows are copied,
// each flagged when it belongs to the local or the developer account.
PanelSnapshot panelSnapshot(Game& game, int board, bool global) {
  PanelSnapshot panel;
  const Leaderboard* b = selectedBoard(game, board);
  if (!b) return panel;
  const LeaderboardSnapshot& s = global ? b->globalSnapshot() : b->friendsSnapshot();
  for (int i = 0; i < kHistogramBuckets && i < static_cast<int>(panel.histogram.size()); ++i)
    panel.histogram[i] = s.histogram[i];
  panel.minScore = s.minScore;
  panel.maxScore = s.maxScore;
  panel.devScore = s.devRow.score;
  panel.ownScore = s.ownRow.score;
  for (std::size_t i = 0; i < s.rows.size() && i < 5; ++i) {
    const LeaderboardRow& row = s.rows[i];
    panel.topRows.push_back(
        {row.name, row.score, row.accountId == localAccountId, row.accountId == kDeveloperAccountId});
  }
  return panel;
}

int32_t lastSubmittedScore(Game& game, int board) {
  const Leaderboard* b = selectedBoard(game, board);
  // -1 when no board is selected.
  return b ? b->lastSubmitted : -1;
}

std::vector<int32_t> ownSolution(Game& game, int board) {
  if (!game.leaderboards || board < 0 || board >= kBoardKinds) return {};
  const LeaderboardRow* row = game.leaderboards->ownRowOf(board);
  // A score of -1 is treated as no solution, so the result is empty, as it is when there is no
  // row.
  if (!row || row->score == -1) return {};
  return std::vector<int32_t>(row->details.begin(), row->details.end());
}

void submitSolution(Game& game, int level, std::vector<int32_t> details) {
  // Without a manager the details are simply dropped.
  if (game.leaderboards) game.leaderboards->submitScores(level, std::move(details));
}

void submitSelectedSolution(Game& game, std::vector<int32_t> details) {
  if (game.leaderboards) game.leaderboards->submitSelected(std::move(details));
}

bool allBeatDeveloper(Game& game) { return game.leaderboards && game.leaderboards->allBeatDeveloper(); }

namespace {
// The achievements of the Game's online services; without them nothing is granted.
class ServicesAchievements : public AchievementStore {
 public:
  explicit ServicesAchievements(Game& game) : game_(game) {}
  bool statsReady() const override { return game_.services && game_.services->statsReady(); }
  void unlock(const std::string& name, bool storeNow) override {
    if (game_.services) game_.services->unlockAchievement(name, storeNow);
  }
  bool isUnlocked(const std::string& name) const override {
    return game_.services && game_.services->isAchievementUnlocked(name);
  }
  void storeStats() override {
    if (game_.services) game_.services->storeStats();
  }

 private:
  Game& game_;
};
}  // namespace

// The store keeps a reference to the Game, so it must not outlive it.
std::unique_ptr<AchievementStore> achievementStore(Game& game) { return std::make_unique<ServicesAchievements>(game); }
