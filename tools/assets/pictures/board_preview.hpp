#pragma once
#include <string>

// Writes a 1920 x 1080 review picture of a floor (not part of the game's assets).
void writeBoardPreview(const std::string& assetsDir, const std::string& floor, const std::string& path);
// The main menu's composed title with its entries, for review.
void writeTitlePreview(const std::string& assetsDir, const std::string& path);
// The level menu of a new save, scrolled by `scroll` (0 or 810), in the light
// or dark world, for review.
void writeLevelMenuPreview(const std::string& assetsDir, int scroll, bool dark, const std::string& path);
// A level screen with cans, score panel and a help window; the victory panel.
void writeLevelPreview(const std::string& assetsDir, const std::string& path);
void writeVictoryPreview(const std::string& assetsDir, const std::string& path);
// The palette and shortcut icons at twice their size.
void writeIconsPreview(const std::string& assetsDir, const std::string& path);
