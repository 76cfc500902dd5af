#pragma once
// Level numbering: 42 levels in 21 pairs, each pair a light-world level (even
// index) and a dark-world level (odd index).

#include <string>

constexpr int kLevelCount = 42;
constexpr int kPairCount = 21;

enum class World { Light, Dark };

bool isValidLevel(int levelIndex);
int pairOfLevel(int levelIndex);
World worldOfLevel(int levelIndex);
bool isDarkLevel(int levelIndex);
// "A", "B", "C", "+1".."+9", "-1".."-9".
std::string levelIdentifier(int levelIndex);
// Height of the floor a level starts on (3 for 4F .. -3 for B3F).
int startHeightOfLevel(int levelIndex);
// The floor index the cursor starts on: 0 in a light level.
int startFloorIndexOfLevel(int levelIndex);
