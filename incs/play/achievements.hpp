#pragma once
// Achievements granted during play: handed to the online services when the
// game has them, and remembered for this run of the program.

#include <string>
#include <vector>

class Game;

void unlockAchievement(Game& game, const std::string& name);
bool isAchievementUnlocked(const std::string& name);
// The names granted so far, in order (several grants of one name count once).
const std::vector<std::string>& unlockedAchievements();
void forgetAchievements();
