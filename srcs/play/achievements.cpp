/*
 * Keeps a process-wide list of granted achievement names without duplicates. Each unlock is
 * forwarded to the game's services when there are any, also for names already granted.
 * forgetAchievements empties only the local list.
 */
#include "play/achievements.hpp"

#include <algorithm>

#include "frame/game.hpp"

namespace {
std::vector<std::string>& granted() {
  static std::vector<std::string> names;
  return names;
}
}  // namespace

void unlockAchievement(Game& game, const std::string& name) {
  if (!isAchievementUnlocked(name)) granted().push_back(name);
  if (game.services) game.services->unlockAchievement(name, true);
}

bool isAchievementUnlocked(const std::string& name) {
  return std::find(granted().begin(), granted().end(), name) != granted().end();
}

const std::vector<std::string>& unlockedAchievements() { return granted(); }
void forgetAchievements() { granted().clear(); }
