#pragma once
// Makes a parsed save file safe for the game while keeping everything of the
// player's that can be kept. Save files written by the game never need it;
// damaged, hand-edited or foreign files do.

#include <string>
#include <vector>

#include "persistence/save_defaults.hpp"
#include "save.pb.h"

// Window sizes outside these bounds are replaced by the default size.
constexpr int kMinWindowWidth = 320;
constexpr int kMinWindowHeight = 180;
constexpr int kMaxWindowSide = 16384;

// Repairs saveFile in place and returns one short tag per kind of repair made
// (empty when the file was sound):
// - "levels": fewer than 42 entries are padded with first-start entries, extra ones dropped;
// - "level-flags": a level's world flag disagrees with its index, or level 0 is locked;
// - "start-floor", "last-slot", "last-height": out of range, replaced or clamped;
// - "slots": a level with 1 or 2 slots gets the missing ones holding the level's
//   own board, extra slots are dropped;
// - "maps": a map whose length is not the level's 28 or 196 cells becomes the
//   level's own board; "monsters": values outside the monster types become empty cells;
// - "scores": best or slot scores below -1 become -1 (none);
// - "window", "audio", "language", "bindings": out-of-range options.
std::vector<std::string> repairSaveFile(SaveFile& saveFile, const std::vector<ScreenSize>& fullscreenModes);
