#pragma once
// The painters of the static pictures, one family per file. Each paints a
// canvas that already has the picture's size (see picture_table.cpp).

#include "draw/kit.hpp"
#include "pictures/floors.hpp"

// board.cpp, backgrounds.cpp
void paintBackground(draw::Canvas& c, const FloorLook& floor);
void paintTiles(draw::Canvas& c, const FloorLook& floor);
void paintTileShadow(draw::Canvas& c);
void paintMagX(draw::Canvas& c);
void paintMagY(draw::Canvas& c);

// select_icons.cpp: the 76 x 76 palette and shortcut icons
enum class IconKind {
  In, Out, Floor, Direction, Jump, Dup, If, Pop, Math, Nb, Swap, Comp, Mag, Cursor, Tower, Stack, Empty,
  ArrowUp, ArrowLeft, ArrowDown, ArrowRight
};
void paintSelectIcon(draw::Canvas& c, IconKind kind);
// The same creature without its badge, in the icon's 76 x 76 space (for
// bigger pictures, under a scaling transformation).
void drawCreature(cairo_t* cr, IconKind kind);

// panels.cpp: windows, trays, cans and score panels
void paintCustomWindow(draw::Canvas& c);
void paintSelectGrid(draw::Canvas& c);
void paintCan(draw::Canvas& c);
void paintCanScoreBoard(draw::Canvas& c);
void paintScoreBoard(draw::Canvas& c);
void paintVictoryScreen(draw::Canvas& c);
// The icons of the three scores: 0 monsters placed, 1 tiles visited, 2 moves.
void drawCounterIcon(cairo_t* cr, int which, double cx, double cy);

// controllers.cpp: input pictures in 50 x 50 cells
enum class PadKind { Xbox360, XboxOne, Steam, Switch, PS4 };
void paintControllerKeyboard(draw::Canvas& c);
void paintControllerPad(draw::Canvas& c, PadKind kind);

// level_menu.cpp
void paintLevelMenuPanel(draw::Canvas& c, bool dark);
void paintLevelMenuLevels(draw::Canvas& c);
void paintLevelMenuFog(draw::Canvas& c);

// main_menu.cpp
void paintMainMenuBG(draw::Canvas& c);
void paintMainMenuMonsters(draw::Canvas& c);
void paintMainMenuTitle(draw::Canvas& c);
// The game's icon at any square size (the window icon is 64 x 64).
void paintIcon(draw::Canvas& c);
