#pragma once
// Chooses the platform backend: the local service when the environment
// variable ZARBOLT_PLATFORM names its database file, else none.

#include <memory>

#include "online/platform.hpp"

constexpr const char* kPlatformVariable = "ZARBOLT_PLATFORM";

std::unique_ptr<Platform> createPlatform();
