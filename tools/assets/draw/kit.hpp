#pragma once
// The asset generator's drawing kit (cairo). Include "draw/kit.hpp".
//
//   draw::Canvas c(76, 76);                 // transparent ARGB32 picture
//   cairo_t* cr = c.cr();
//   draw::softShadow(cr, [](cairo_t* cr) { draw::ellipsePath(cr, 38, 66, 26, 7); },
//                    6, draw::withAlpha(draw::kOutline, 0.4));   // contact shadow
//   draw::body(cr, [](cairo_t* cr) { draw::roundedRectPath(cr, 14, 10, 48, 54, 18); },
//              {draw::hex(0x4A90E2)});       // base + shade + highlight + outline
//   draw::EyeStyle look; look.lookX = 0.3;
//   draw::eyePair(cr, 38, 30, 18, 7, 9, look);
//   draw::textCentered(cr, {"Dosis-Bold", 24, draw::kOutline}, "42", 38, 50);
//   draw::savePicture(ctx, c, "imgs/selectIn");  // writes the PNG, lists it
//
// Paths (shapes.hpp) only build the current path; painting helpers take a
// PathFn so one shape can be filled, shaded and outlined. Outlines are 3 px
// of kOutline (#2B2440) unless said otherwise. PNGs are deterministic.
// Fonts come from OUTDIR/assets/fonts; main() calls setFontDirectory after
// copyFonts. Separate canvases may be drawn on separate threads.

#include "draw/canvas.hpp"
#include "draw/color.hpp"
#include "draw/eyes.hpp"
#include "draw/shapes.hpp"
#include "draw/text.hpp"
