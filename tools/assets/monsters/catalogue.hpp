#pragma once
// Every monster sheet of the game, one maker per sheet, grouped by file.

#include "monsters/sheet.hpp"

namespace monsters {

// The board's instruction monsters and their attribute companions.
sheets::Sheet inSheet();
sheets::Sheet outSheet();
sheets::Sheet directionSheet();
sheets::Sheet directionSignSheet();
sheets::Sheet jumpSheet();
sheets::Sheet dupSheet();
sheets::Sheet ifSheet();
sheets::Sheet popSheet();
sheets::Sheet mathSheet();
sheets::Sheet mathSignSheet();
sheets::Sheet nbSheet();
sheets::Sheet nbDigitSheet();
sheets::Sheet swapSheet();
sheets::Sheet compSheet();
sheets::Sheet magSheet();
sheets::Sheet magFormSheet();
sheets::Sheet floorSheet();
sheets::Sheet floorDirSheet();
sheets::Sheet floorBackgroundSheet();

// The fixed actors, the can portals and the pointer.
sheets::Sheet cursorSheet();
sheets::Sheet cursorBackSheet();
sheets::Sheet towerSheet();
sheets::Sheet stackSheet();
sheets::Sheet finalSheet();
sheets::Sheet portalSheet();
sheets::Sheet mouseSheet();

// Buttons: one state per action clip.
sheets::Sheet trashSheet();
sheets::Sheet resetSheet();
sheets::Sheet slotSheet();
sheets::Sheet launchSheet();
sheets::Sheet stepSheet();
sheets::Sheet speedSheet();
sheets::Sheet helpSheet();
// The level's undo and redo buttons, each with a greyed clip.
sheets::Sheet undoSheet();
sheets::Sheet redoSheet();
sheets::Sheet menuSheet();
sheets::Sheet replaySheet();
sheets::Sheet keepEditingSheet();
sheets::Sheet saveGifSheet();
sheets::Sheet nextLevelSheet();
sheets::Sheet levelMenuArrowSheet();
sheets::Sheet levelMenuButtonSheet();
sheets::Sheet selectGridArrowSheet();
sheets::Sheet arrowsMultiSheet();

// The highest count the palette badge can show: one number cell per cell of a floor.
constexpr int kBadgeCells = 28;
constexpr int kBadgeCell = 74;

}  // namespace monsters
