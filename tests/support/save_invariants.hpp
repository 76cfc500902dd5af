/*
 * Checks a parsed SaveFile against the shapes and ranges the game relies on, and returns one short
 * message for each failed check, so an empty vector means every check passed. Each check goes
 * through a local lambda that only records the message, so all failures are collected instead of
 * stopping at the first. Levels are checked first, then each stored slot inside them, then the
 * options.
 */
#pragma once
// What the game relies on in a loaded save file, as a list of broken promises
// (empty when the file is safe to play with).

#include <string>
#include <vector>

#include "language/grid.hpp"
#include "language/level_index.hpp"
#include "persistence/save_defaults.hpp"
#include "persistence/save_repair.hpp"
#include "save.pb.h"

inline std::vector<std::string> saveFileProblems(const SaveFile& file) {
  std::vector<std::string> problems;
  auto expect = [&](bool ok, const std::string& what) {
    if (!ok) problems.push_back(what);
  };
  expect(file.level_size() == kLevelCount, "level count " + std::to_string(file.level_size()));
  // This stops at the smaller of the stored count and kLevelCount. A count mismatch is already
  // reported above, so extra levels are never examined.
  for (int i = 0; i < file.level_size() && i < kLevelCount; ++i) {
    const SaveFile::Level& level = file.level(i);
    std::string at = "level " + std::to_string(i) + ": ";
    expect(level.isdarkworld() == isDarkLevel(i), at + "world flag");
    expect(level.startfloor() >= -3 && level.startfloor() <= 3, at + "start floor");
    // A level holds either no slots or exactly three. lastslot must lie in 0..2 even when no slots
    // are stored.
    expect(level.slot_size() == 0 || level.slot_size() == 3, at + "slot count");
    expect(level.lastslot() >= 0 && level.lastslot() <= 2, at + "last slot");
    for (const auto& slot : level.slot()) {
      // The required map length depends on the level's world: kCells for dark levels,
      // kCellsPerFloor otherwise.
      expect(slot.map().monster_size() == (isDarkLevel(i) ? kCells : kCellsPerFloor), at + "map length");
      // The monster field holds plain ints, so values outside the MonsterType enum can still be
      // parsed and must be caught here.
      for (int m : slot.map().monster())
        expect(SaveFile::Level::Slot::Map::MonsterType_IsValid(m), at + "monster value");
      expect(slot.lastheight() >= -3 && slot.lastheight() <= 3, at + "last height");
    }
  }
  // This is guarded because a file with no levels has no level 0, and that case is already
  // reported as a count failure.
  if (file.level_size() > 0) expect(file.level(0).isunlocked(), "level 0 locked");
  const auto& o = file.options();
  // The language is quoted in the message so that an empty or odd value shows up plainly.
  expect(isSaveLanguage(o.language()), "language \"" + o.language() + "\"");
  expect(SaveFile::Options::Window::WindowStyle_IsValid(o.window().style()), "window style");
  expect(SaveFile::Options::Window::WindowDisplay_IsValid(o.window().display()), "window display");
  // In these checks, x and y are the window's width and height.
  expect(o.window().x() >= kMinWindowWidth && o.window().x() <= kMaxWindowSide, "window width");
  expect(o.window().y() >= kMinWindowHeight && o.window().y() <= kMaxWindowSide, "window height");
  expect(o.audio().musicvolume() >= 0 && o.audio().musicvolume() <= 100, "music volume");
  expect(o.audio().soundvolume() >= 0 && o.audio().soundvolume() <= 100, "sound volume");
  return problems;
}
