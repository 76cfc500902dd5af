#include "frame/online_access.hpp"

#include "frame/game.hpp"
#include "online/platform_factory.hpp"

namespace {
// At most this long at the end of the game for the uploads under way (a slow server).
constexpr double kFinishUploadsSeconds = 3.0;
}  // namespace

std::unique_ptr<OnlineServices> initPlatform(const std::string& saveFolder, const std::string& solutionsFolder) {
  return std::make_unique<OnlineServices>(createPlatform(saveFolder, solutionsFolder));
}

std::unique_ptr<LeaderboardManager> createLeaderboards(Game& game) {
  if (!game.services) return nullptr;
  auto manager = std::make_unique<LeaderboardManager>(*game.services, game.verifier);
  game.online = game.services->online();
  return manager;
}

void stepLeaderboards(Game& game, int64_t stepMicroseconds) {
  if (!game.leaderboards || !game.services) return;
  game.leaderboards->step(static_cast<double>(stepMicroseconds) / 1e6);
  game.online = game.services->online();
  game.statsReady = game.services->statsReady();
}

void shutdownPlatform(Game& game) {
  // A victory's three uploads go one after the other: those under way end first.
  if (game.leaderboards) game.leaderboards->finishUploads(kFinishUploadsSeconds);
  // The leaderboards hold the services: they go first.
  game.leaderboards.reset();
  game.services.reset();
}

std::string platformGameLanguage(Game& game) { return game.services ? game.services->gameLanguage() : std::string(); }
