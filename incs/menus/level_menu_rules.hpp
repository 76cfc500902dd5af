#pragma once
// The level menu's rules that need no window: where each level sits on the
// map, which way the fog stands, and the title line of the panel.

#include <SFML/System/Vector2.hpp>
#include <string>

#include "save.pb.h"

constexpr int kMenuScrollMax = 810;      // the map's lower half
constexpr int kFogRevealRow = 270;       // one row of the map
constexpr float kScrollSpeed = 650.f;    // pixels per second
constexpr float kFadeSpeed = 200.f;      // alpha per second

// The button of pair k on the unscrolled map.
sf::Vector2f levelButtonPosition(int pair);
// " A", " B", " C" for the first three pairs, the level id otherwise.
std::string menuTitleId(int pair);
// The level the menu opens on: the last level left, else the world's A.
int initialMenuLevel(int lastLevel, const SaveFile& save);

// The fog's resting heights, without a reveal in progress, for world w.
struct FogHeights {
  int top = 0;
  int bottom = 0;
  bool revealTop = false;     // a fresh row above slides the top fog up
  bool revealBottom = false;  // a fresh row below slides the bottom fog down
};
FogHeights fogHeights(const SaveFile& save, int world);

// Texture rectangles of the four fog sheets for a drift value:
// top 1, top 2, bottom 1, bottom 2 (the bottom ones upside down).
struct FogRect {
  int left, top, width, height;
};
FogRect fogSheetRect(int sheet, int drift);

// A fresh button on the half not shown does not block the menu.
bool freshBlocksInput(int pair, bool isAbove);
