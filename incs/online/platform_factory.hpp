#pragma once
// Chooses the platform backend from the environment variable ZARBOLT_PLATFORM:
// - unset or empty: the local service in the save folder's platform.db, made
//   at the first start (see local_platform_file.hpp) with the developer's rows
//   from the reference solutions in solutionsFolder;
// - "offline": no platform, the game plays offline;
// - an http:// or https:// URL: a leaderboard server (its token kept in the
//   save folder);
// - any other text: the local service's database file it names.
// What goes wrong is said in one line on stderr; the game then plays offline.

#include <memory>
#include <string>

#include "online/platform.hpp"

constexpr const char* kPlatformVariable = "ZARBOLT_PLATFORM";
constexpr const char* kOfflinePlatform = "offline";

std::unique_ptr<Platform> createPlatform(const std::string& saveFolder, const std::string& solutionsFolder);
