/*
 * Pure rules for the level menu, reading only the save file: where each pair's button sits, how a
 * pair's title is written, which level is selected first, how far the top and bottom fog reach,
 * which texture rectangle each fog sheet shows, and when fresh buttons block input. Pairs 0 to 11
 * form the upper half of the map and pairs 12 and up the lower half.
 */
#include "menus/level_menu_rules.hpp"

#include "language/level_index.hpp"

sf::Vector2f levelButtonPosition(int k) {
  float x = static_cast<float>((k % 3) * 270 + 230);
  // x is 230, 500 or 770 by column. Pairs 0 to 11 climb from y = 900 to 90 (k = 11 gives 900 - 3 *
  // 270 = 90); pairs 12 and up continue downwards from 1170 (k = 12 gives 270 + 900; k = 20 gives
  // 3 * 270 + 900 = 1710).
  float y = k <= 11 ? static_cast<float>(900 - (k / 3) * 270) : static_cast<float>(((k - 9) / 3) * 270 + 900);
  return {x, y};
}

std::string menuTitleId(int pair) {
  // Uses the pair's even, light level; pairs 0 to 2 get a leading space.
  std::string id = levelIdentifier(pair * 2);
  return pair < 3 ? " " + id : id;
}

int initialMenuLevel(int lastLevel, const SaveFile& save) {
  // -1 means the Game remembers no level.
  if (lastLevel != -1) return lastLevel;
  return save.isdarkworld() ? 1 : 0;
}

namespace {
const SaveFile::Level& entry(const SaveFile& save, int index) {
  static const SaveFile::Level none;
  // Indices outside the save read a shared default entry, so callers need no range checks.
  return index >= 0 && index < save.level_size() ? save.level(index) : none;
}
}  // namespace

FogHeights fogHeights(const SaveFile& save, int w) {
  // n counts light-world level indices; adding w moves each check to the same pair in the shown
  // world.
  auto unlocked = [&](int n) { return entry(save, w + n).isunlocked(); };
  auto fresh = [&](int n) { return entry(save, w + n).isfresh(); };
  FogHeights f;
  // The bottom fog moves further down as later pairs unlock: level 24 gives 1170, 30 gives 1440
  // and 36 gives 1710, the rows of pairs 12, 15 and 18.
  if (unlocked(36))
    f.bottom = 1710;
  else if (unlocked(30))
    f.bottom = 1440;
  else if (!unlocked(24) || (save.isabove() && fresh(24)))
    f.bottom = 900;
  else
    f.bottom = 1170;
  // A bottom reveal happens only while the lower half is on screen and one of those levels is
  // still fresh.
  f.revealBottom = !save.isabove() && (fresh(36) || fresh(30) || fresh(24));

  if (unlocked(18))
    f.top = -1170;
  else if (unlocked(12))
    f.top = -900;
  else if (unlocked(6))
    f.top = -630;
  else if (unlocked(0))
    f.top = -360;
  else
    f.top = -90;
  // A top reveal happens only while the upper half is on screen and one of those levels is still
  // fresh.
  f.revealTop = save.isabove() && (fresh(18) || fresh(12) || fresh(6) || fresh(0));
  return f;
}

FogRect fogSheetRect(int sheet, int drift) {
  // Sheets 1 and 3 scroll at twice the drift with a 100-pixel offset, so the two layers move
  // against each other; sheets 2 and 3 use a negative height to show the sheet upside down from
  // row 1383.
  switch (sheet) {
    case 0:
      return {drift, 0, 1500, 1383};
    case 1:
      return {2 * drift + 100, 0, 1500, 1383};
    case 2:
      return {drift, 1383, 1500, -1383};
    default:
      return {2 * drift + 100, 1383, 1500, -1383};
  }
}

// Pairs 0 to 11 block input while the upper half is shown, and pairs 12 and up while the lower
// half is shown.
bool freshBlocksInput(int pair, bool isAbove) { return (pair < 12 && isAbove) || (pair > 11 && !isAbove); }
