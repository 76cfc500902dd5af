#pragma once
// Text in the game's own fonts (assets/fonts, copied there by copyFonts before
// any picture is drawn), through FreeType and cairo-ft. A font that is missing
// falls back to Debian's Noto Sans Bold, then to cairo's default face.

#include <cairo.h>

#include <string>

#include "draw/color.hpp"

namespace draw {

// Where the fonts are read from: OUTDIR/assets/fonts. Call once before drawing.
void setFontDirectory(const std::string& dir);

// The face of a game font by its name without extension ("Dosis-Bold").
cairo_font_face_t* font(const std::string& name);

struct TextStyle {
  std::string font = "Dosis-Bold";
  double size = 40;
  Rgb fill = kOutline;
  Rgb outline = kOutline;
  double outlineWidth = 0;  // > 0: an outline stroked under the fill
};

struct TextBox {
  double left = 0, top = 0;  // ink box relative to the pen position
  double width = 0, height = 0;
  double advance = 0;
};

TextBox measure(cairo_t* cr, const TextStyle& style, const std::string& text);

// Draws the text with its ink box centred on (cx, cy): numbers on cans, key
// letters, badges.
void textCentered(cairo_t* cr, const TextStyle& style, const std::string& text, double cx, double cy);

// Draws the text with its pen at (x, baseline); align 0 left, 0.5 centre, 1 right
// of the advance width.
void textAt(cairo_t* cr, const TextStyle& style, const std::string& text, double x, double baseline,
            double align = 0);

}  // namespace draw
