#include "frame/online_access.hpp"

#include "frame/game.hpp"


std::unique_ptr<LeaderboardManager> createLeaderboards(Game&) { return std::make_unique<LeaderboardManager>(); }
void stepLeaderboards(Game&, int64_t) {}
void shutdownPlatform(Game&) {}
bool initPlatform() { return false; }
std::string platformGameLanguage() { return "english"; }
