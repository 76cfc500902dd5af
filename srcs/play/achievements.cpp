#include "play/achievements.hpp"

#include <algorithm>

namespace {
std::vector<std::string>& granted() {
  static std::vector<std::string> names;
  return names;
}
}  // namespace

void unlockAchievement(Game&, const std::string& name) {
  if (!isAchievementUnlocked(name)) granted().push_back(name);
}

bool isAchievementUnlocked(const std::string& name) {
  return std::find(granted().begin(), granted().end(), name) != granted().end();
}

const std::vector<std::string>& unlockedAchievements() { return granted(); }
void forgetAchievements() { granted().clear(); }
