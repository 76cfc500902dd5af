#include "online/platform_factory.hpp"

#include <cstdlib>

#include "online/http_platform.hpp"
#include "online/leaderboard_client.hpp"
#include "online/sqlite_platform.hpp"
#include "online/token_file.hpp"
#include "online/unavailable_platform.hpp"

std::unique_ptr<Platform> createPlatform(const std::string& saveFolder) {
  const char* path = std::getenv(kPlatformVariable);
  if (path && looksLikeServerUrl(path)) return std::make_unique<HttpPlatform>(path, saveFolder + "/" + kTokenFileName);
  if (path && *path) return std::make_unique<SqlitePlatform>(path);
  return std::make_unique<UnavailablePlatform>();
}
