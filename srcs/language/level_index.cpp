/*
 * Maps a level index to its pair, world and names: levels come in pairs, the even index Light and
 * the odd one Dark, and the pairs are named A, B, C, then +1 to +9, then -1, -2 and on.
 */
#include "language/level_index.hpp"

#include "language/grid.hpp"

bool isValidLevel(int levelIndex) { return levelIndex >= 0 && levelIndex < kLevelCount; }
int pairOfLevel(int levelIndex) { return levelIndex / 2; }
World worldOfLevel(int levelIndex) { return levelIndex % 2 == 0 ? World::Light : World::Dark; }
bool isDarkLevel(int levelIndex) { return levelIndex % 2 != 0; }

std::string levelIdentifier(int levelIndex) {
  int pair = pairOfLevel(levelIndex);
  if (pair < 3) return std::string(1, static_cast<char>('A' + pair));
  if (pair <= 11) return "+" + std::to_string(pair - 2);
  return "-" + std::to_string(pair - 11);
}

int startHeightOfLevel(int levelIndex) {
  if (levelIndex < 24) return levelIndex / 6;
  // Index 24 gives 6 / -6 = -1, index 29 gives 11 / -6 = -1, and index 30 gives -2.
  return (levelIndex - 18) / (-6);  // truncates toward zero
}

int startFloorIndexOfLevel(int levelIndex) {
  return isDarkLevel(levelIndex) ? floorIndexOfHeight(startHeightOfLevel(levelIndex)) : 0;
}
