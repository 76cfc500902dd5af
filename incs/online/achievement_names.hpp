#pragma once
// Every achievement the game can grant, by API name.

#include <string>
#include <vector>

const std::vector<std::string>& achievementNames();
