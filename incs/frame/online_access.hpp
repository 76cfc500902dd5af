#pragma once
// The one place where the frame reaches the online platform and the
// leaderboards.

#include <cstdint>
#include <memory>
#include <string>

#include "online/leaderboard_manager.hpp"
#include "online/online_services.hpp"

class Game;

// The process entry: starts the platform, or runs offline when it cannot.
// The local platform's database lives in the save folder; a first start
// takes the developer's rows from the reference solutions in solutionsFolder.
std::unique_ptr<OnlineServices> initPlatform(const std::string& saveFolder, const std::string& solutionsFolder);
std::unique_ptr<LeaderboardManager> createLeaderboards(Game& game);
// Each update step: the platform's callback pump and the 5-second online check.
void stepLeaderboards(Game& game, int64_t stepMicroseconds);
// The platform goes first when the game ends, also after a failed start.
void shutdownPlatform(Game& game);
// The platform's game language ("english", "german", ...), empty when offline.
std::string platformGameLanguage(Game& game);
