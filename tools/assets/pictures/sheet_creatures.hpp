#pragma once
// The board monsters as the monster sheets draw them (first frame of their
// first clip, with their companions at their offsets), reused by the palette
// icons and the title screen so that every picture shows the same creatures.

#include <cairo.h>

#include <string>

#include "pictures/painters.hpp"

// Where the sheets are read from: OUTDIR/assets/imgs/monsters.
void setSheetDirectory(const std::string& dir);

// Draws the kind's creature scaled to fit maxW x maxH, its bounding box
// centred on (cx, cy); mirrored flips it. Returns false (drawing nothing)
// when its sheets are missing.
bool drawSheetCreature(cairo_t* cr, IconKind kind, double cx, double cy, double maxW, double maxH,
                       bool mirrored = false);
