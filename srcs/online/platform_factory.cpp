#include "online/platform_factory.hpp"

#include <cstdlib>

#include "online/sqlite_platform.hpp"
#include "online/unavailable_platform.hpp"

std::unique_ptr<Platform> createPlatform() {
  const char* path = std::getenv(kPlatformVariable);
  if (path && *path) return std::make_unique<SqlitePlatform>(path);
  return std::make_unique<UnavailablePlatform>();
}
