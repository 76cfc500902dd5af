/*
 * Picks the game's Platform from an environment variable: the offline word gives an unavailable
 * platform, a server URL gives an HTTP platform that keeps its token in the save folder, and any
 * other non-empty value is used as a SQLite database path. With nothing set, a local database file
 * in the save folder is prepared for the login's player name, and the game plays offline when that
 * file cannot be made ready.
 */
#include "online/platform_factory.hpp"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "online/http_platform.hpp"
#include "online/leaderboard_client.hpp"
#include "online/local_platform_file.hpp"
#include "online/player_name.hpp"
#include "online/sqlite_platform.hpp"
#include "online/token_file.hpp"
#include "online/unavailable_platform.hpp"

namespace {
void say(const std::string& line) { std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, line.c_str()); }
}  // namespace

std::unique_ptr<Platform> createPlatform(const std::string& saveFolder, const std::string& solutionsFolder) {
  const char* variable = std::getenv(kPlatformVariable);
  const std::string chosen = variable ? variable : "";
  if (chosen == kOfflinePlatform) return std::make_unique<UnavailablePlatform>();
  if (looksLikeServerUrl(chosen))
    return std::make_unique<HttpPlatform>(chosen, saveFolder + "/" + kTokenFileName);
  if (!chosen.empty()) return std::make_unique<SqlitePlatform>(chosen);

  const std::string path = saveFolder + "/" + kLocalPlatformFileName;
  LocalPlatformFile file = prepareLocalPlatformFile(path, solutionsFolder, playerNameFromLogin(loginName()));
  // The note is printed whether or not the file turned out ready.
  if (!file.note.empty()) say(file.note);
  if (!file.ready) {
    say("playing offline: " + file.problem);
    return std::make_unique<UnavailablePlatform>();
  }
  return std::make_unique<SqlitePlatform>(path);
}
