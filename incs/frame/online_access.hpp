#pragma once
// The one place where the frame reaches the online platform and the
// leaderboards.

#include <cstdint>
#include <memory>
#include <string>

class Game;
// Offline until the platform layer is part of the build.
class LeaderboardManager {};

std::unique_ptr<LeaderboardManager> createLeaderboards(Game& game);
// Each update step: the platform's callback pump and the 5-second online check.
void stepLeaderboards(Game& game, int64_t stepMicroseconds);
void shutdownPlatform(Game& game);
// The process entry: whether the platform could be started.
bool initPlatform();
// The platform's game language ("english", "german", ...).
std::string platformGameLanguage();
