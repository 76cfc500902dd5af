
#include "online/leaderboard_names.hpp"

#include <algorithm>

#include "language/level_index.hpp"

namespace {
const char* kKindNames[kBoardKinds] = {"monsters", "tiles", "moves"};
}

std::string leaderboardName(int levelIndex, BoardKind kind) {
  return "level" + std::to_string(levelIndex) + kKindNames[static_cast<int>(kind)];
}

std::vector<std::string> allLeaderboardNames() {
  std::vector<std::string> names;
  for (int level = 0; level < kLevelCount; ++level)
    for (int k = 0; k < kBoardKinds; ++k) names.push_back(leaderboardName(level, static_cast<BoardKind>(k)));
  std::sort(names.begin(), names.end());
  return names;
}

bool parseLeaderboardName(const std::string& name, int& levelIndex, BoardKind& kind) {
  for (int level = 0; level < kLevelCount; ++level)
    for (int k = 0; k < kBoardKinds; ++k)
      if (name == leaderboardName(level, static_cast<BoardKind>(k))) {
        levelIndex = level;
        kind = static_cast<BoardKind>(k);
        return true;
      }
  return false;
}
