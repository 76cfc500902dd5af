// The leaderboards as the menus see them. Until the platform layer is part of
// the build the Game's LeaderboardManager holds nothing: the selected level is
// kept here, every snapshot is the empty one of a board never downloaded, and
// the platform never reports its stats as ready.
#include "menus/leaderboard_link.hpp"

#include <unordered_map>

#include "frame/game.hpp"
#include "frame/online_access.hpp"

namespace {
std::unordered_map<const LeaderboardManager*, int>& selectedLevels() {
  static std::unordered_map<const LeaderboardManager*, int> levels;
  return levels;
}

class OfflineAchievements : public AchievementStore {
 public:
  bool statsReady() const override { return false; }
  void unlock(const std::string&, bool) override {}
  bool isUnlocked(const std::string&) const override { return false; }
  void storeStats() override {}
};
}  // namespace

bool leaderboardsExist(Game& game) { return game.leaderboards != nullptr; }

void selectLeaderboardLevel(Game& game, int level) {
  if (game.leaderboards) selectedLevels()[game.leaderboards.get()] = level;
}

int selectedLeaderboardLevel(Game& game) {
  if (!game.leaderboards) return -1;
  auto it = selectedLevels().find(game.leaderboards.get());
  return it == selectedLevels().end() ? -1 : it->second;
}

PanelSnapshot panelSnapshot(Game&, int, bool) { return PanelSnapshot{}; }
int32_t lastSubmittedScore(Game&, int) { return -1; }
std::vector<int32_t> ownSolution(Game&, int) { return {}; }
void submitSolution(Game&, int, std::vector<int32_t>) {}
bool allBeatDeveloper(Game&) { return false; }

AchievementStore& achievementStore(Game&) {
  static OfflineAchievements offline;
  return offline;
}
