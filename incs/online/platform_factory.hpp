#pragma once
// Chooses the platform backend from the environment variable ZARBOLT_PLATFORM:
// an http:// or https:// URL is a leaderboard server (its token kept in the
// save folder), any other text names the local service's database file, and
// without it there is no platform.

#include <memory>
#include <string>

#include "online/platform.hpp"

constexpr const char* kPlatformVariable = "ZARBOLT_PLATFORM";

std::unique_ptr<Platform> createPlatform(const std::string& saveFolder = ".");
