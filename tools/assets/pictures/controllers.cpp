// The input pictures: one 50 x 50 cell per key, mouse button or pad button,
// at the cells where the game's icon table looks for them. The keyboard
// picture shows each key's own letter or name.
#include <cmath>
#include <string>

#include "pictures/painters.hpp"

using namespace draw;

namespace {

// Cell (col, row) covers x col x 50 to col x 50 + 50, and the same for y with row.
constexpr double kCell = 50;

// Labels use Dosis-Bold and default to the outline colour.
TextStyle label(double size, Rgb fill = kOutline) {
  TextStyle t;
  t.font = "Dosis-Bold";
  t.size = size;
  t.fill = fill;
  return t;
}

// A keycap filling cell (col, row); returns the centre of its top face.
Point keycap(cairo_t* cr, int col, int row) {
  const double x = col * kCell, y = row * kCell;
  // The taller shape, drawn first and 2 pixels lower, shows below the face as the key's side. The
  // face is 37 pixels high from y + 3, so its centre is at 3 + 18.5 = 21.5.
  roundedRectPath(cr, x + 3, y + 5, 44, 42, 9);
  fillOutlined(cr, hex(0xB7AECB), 2.5);
  roundedRectPath(cr, x + 3, y + 3, 44, 37, 9);
  setVertical(cr, y + 3, hex(0xFFFFFF), y + 40, hex(0xE9E4F4));
  cairo_fill_preserve(cr);
  stroke(cr, kOutline, 2.5);
  return {x + 25, y + 21.5};
}

// Before rotation the arrow points along +x, with its tip at size, a head 0.8 x size high and a
// shaft 0.32 x size high. Because y grows downwards, angle 0 points right, pi left, -pi/2 up and
// pi/2 down.
void arrowGlyph(cairo_t* cr, Point c, double angle, double size) {
  Saved keep(cr);
  cairo_translate(cr, c.x, c.y);
  cairo_rotate(cr, angle);
  roundedPolygonPath(cr, {{size, 0}, {0, -size * 0.8}, {0, -size * 0.32}, {-size, -size * 0.32},
                          {-size, size * 0.32}, {0, size * 0.32}, {0, size * 0.8}}, 1.5);
  setColor(cr, kOutline);
  cairo_fill(cr);
}

// Mouse pictures sit in row 0. Button 0 lights the left half of the top, 1 the right half, and 2
// the wheel.
void mouseCell(cairo_t* cr, int col, int button) {
  const double x = col * kCell + 25, y = 25;
  roundedRectPath(cr, x - 14, y - 20, 28, 40, 14);
  fillOutlined(cr, hex(0xF4F1FA), 2.5);
  // Highlight the pressed button: left, right or the wheel.
  Saved keep(cr);
  roundedRectPath(cr, x - 14, y - 20, 28, 40, 14);
  // The clip keeps the highlight inside the rounded outline. It lasts until the function returns,
  // so the divider and the wheel are clipped too. For button 2 no rectangle is added, so there is
  // nothing to fill.
  cairo_clip(cr);
  if (button == 0) cairo_rectangle(cr, x - 14, y - 20, 14, 17);
  if (button == 1) cairo_rectangle(cr, x, y - 20, 14, 17);
  if (button != 2) {
    setColor(cr, hex(0x9999FF));
    cairo_fill(cr);
  }
  // The horizontal line splits the buttons from the palm, and the vertical one splits left from
  // right.
  cairo_move_to(cr, x - 14, y - 3);
  cairo_line_to(cr, x + 14, y - 3);
  cairo_move_to(cr, x, y - 20);
  cairo_line_to(cr, x, y - 3);
  stroke(cr, kOutline, 2);
  roundedRectPath(cr, x - 3.5, y - 16, 7, 11, 3.5);
  fillOutlined(cr, button == 2 ? hex(0x9999FF) : hex(0xD6D0E6), 2);
}

}  // namespace

// Layout: row 0 holds the three mouse cells in columns 0 to 2; rows 1 to 3 hold A to Z, ten to a
// row; row 4 holds 0 to 9; row 5 holds the named keys in columns 0 to 7 and left and right arrows
// in 8 and 9; row 6 holds the up and down arrows in columns 0 and 1.
void paintControllerKeyboard(Canvas& c) {
  cairo_t* cr = c.cr();
  for (int b = 0; b < 3; ++b) mouseCell(cr, b, b);
  for (int n = 0; n < 26; ++n) {
    // 'Z' is n = 25, which gives column 5 of row 3.
    Point p = keycap(cr, n % 10, n / 10 + 1);
    textCentered(cr, label(25), std::string(1, char('A' + n)), p.x, p.y);
  }
  for (int d = 0; d < 10; ++d) {
    Point p = keycap(cr, d, 4);
    textCentered(cr, label(25), std::string(1, char('0' + d)), p.x, p.y);
  }
  // The empty entry at index 6 is the Backspace slot, which the loop draws as a glyph.
  const char* named[] = {"Esc", "Ctrl", "Shift", "Alt", "Space", "Enter", "", "Tab"};
  for (int k = 0; k < 8; ++k) {
    Point p = keycap(cr, k, 5);
    if (k == 6) {  // Backspace: an arrow pointing left into a bar
      arrowGlyph(cr, {p.x + 1, p.y - 5}, M_PI, 8);
      textCentered(cr, label(11.5), "Back", p.x, p.y + 9);
      continue;
    }
    // Names longer than four letters, here Shift, Space and Enter, drop from size 15 to 13.
    textCentered(cr, label(std::string(named[k]).size() > 4 ? 13 : 15), named[k], p.x, p.y);
  }
  // keycap returns the face's centre, so each arrow is drawn in the middle of its key.
  arrowGlyph(cr, keycap(cr, 8, 5), M_PI, 11);
  arrowGlyph(cr, keycap(cr, 9, 5), 0, 11);
  arrowGlyph(cr, keycap(cr, 0, 6), -M_PI / 2, 11);
  arrowGlyph(cr, keycap(cr, 1, 6), M_PI / 2, 11);
}

namespace {

struct FaceButton {
  const char* text;
  Rgb color;
};

// The gradient runs from a lighter tint, offset up and to the left, to the fill colour. No text is
// drawn when the string is empty.
void roundButton(cairo_t* cr, int col, int row, Rgb fill, const std::string& text, Rgb textColor, double size = 22) {
  const double x = col * kCell + 25, y = row * kCell + 25;
  circlePath(cr, x, y, 21);
  setRadial(cr, x - 6, y - 7, 26, lighter(fill, 0.35), fill);
  cairo_fill_preserve(cr);
  stroke(cr, kOutline, 2.5);
  if (!text.empty()) textCentered(cr, label(size, textColor), text, x, y);
}

// A trigger has a slanted top-left corner and its label is 2 pixels lower; a bumper is a wide,
// flat rounded bar. Labels longer than two characters drop from size 18 to 15.
void shoulder(cairo_t* cr, int col, int row, const std::string& text, bool trigger) {
  const double x = col * kCell, y = row * kCell;
  if (trigger) {
    roundedPolygonPath(cr, {{x + 8, y + 44}, {x + 8, y + 16}, {x + 20, y + 5}, {x + 42, y + 5}, {x + 42, y + 44}}, 8);
  } else {
    roundedRectPath(cr, x + 3, y + 12, 44, 26, 12);
  }
  setVertical(cr, y + 5, hex(0x6F6A80), y + 44, hex(0x45405A));
  cairo_fill_preserve(cr);
  stroke(cr, kOutline, 2.5);
  textCentered(cr, label(text.size() > 2 ? 15 : 18, kWhite), text, x + 25, y + (trigger ? 27 : 25));
}

// Glyph 0 draws the text; glyphs 1 to 3 draw an icon and ignore the text. Text longer than three
// characters, as in BACK, START and SHARE, uses size 11 instead of 14.
void smallButton(cairo_t* cr, int col, int row, const std::string& text, int glyph) {
  const double x = col * kCell + 25, y = row * kCell + 25;
  roundedRectPath(cr, x - 20, y - 13, 40, 26, 13);
  fillOutlined(cr, hex(0x55506A), 2.5);
  if (glyph == 1) {  // two overlapping windows (view / back)
    roundedRectPath(cr, x - 9, y - 7, 12, 9, 2);
    stroke(cr, kWhite, 2);
    roundedRectPath(cr, x - 3, y - 2, 12, 9, 2);
    // The front window is filled with the button colour, so it hides the back window's lines where
    // the two overlap.
    fillOutlined(cr, hex(0x55506A), 2, kWhite);
  } else if (glyph == 2) {  // three lines (menu / start)
    for (int k = -1; k <= 1; ++k) {
      cairo_move_to(cr, x - 8, y + k * 5);
      cairo_line_to(cr, x + 8, y + k * 5);
    }
    stroke(cr, kWhite, 2.2);
  } else if (glyph == 3) {  // a small house (home)
    roundedPolygonPath(cr, {{x - 8, y + 7}, {x - 8, y - 1}, {x, y - 8}, {x + 8, y - 1}, {x + 8, y + 7}}, 1.5);
    setColor(cr, kWhite);
    cairo_fill(cr);
  } else {
    textCentered(cr, label(text.size() > 3 ? 11 : 14, kWhite), text, x, y);
  }
}

void stick(cairo_t* cr, int col, int row, const std::string& text) {
  const double x = col * kCell + 25, y = row * kCell + 25;
  circlePath(cr, x, y, 21);
  fillOutlined(cr, hex(0x45405A), 2.5);
  circlePath(cr, x, y, 14);
  setRadial(cr, x - 4, y - 4, 18, hex(0x8A849E), hex(0x5E5873));
  cairo_fill_preserve(cr);
  stroke(cr, kOutline, 2);
  textCentered(cr, label(15, kWhite), text, x, y);
}

void guide(cairo_t* cr, int col, int row, Rgb ring, const std::string& text) {
  const double x = col * kCell + 25, y = row * kCell + 25;
  circlePath(cr, x, y, 21);
  setRadial(cr, x - 5, y - 6, 26, lighter(ring, 0.4), ring);
  cairo_fill_preserve(cr);
  stroke(cr, kOutline, 2.5);
  textCentered(cr, label(text.size() > 2 ? 14 : 20, kWhite), text, x, y);
}

// The direction pad with one arm lit: 0 right, 1 left, 2 up, 3 down.
void dpad(cairo_t* cr, int col, int row, int lit) {
  const double x = col * kCell + 25, y = row * kCell + 25;
  roundedPolygonPath(cr, {{x - 7, y - 21}, {x + 7, y - 21}, {x + 7, y - 7}, {x + 21, y - 7}, {x + 21, y + 7},
                          {x + 7, y + 7}, {x + 7, y + 21}, {x - 7, y + 21}, {x - 7, y + 7}, {x - 21, y + 7},
                          {x - 21, y - 7}, {x - 7, y - 7}}, 3);
  fillOutlined(cr, hex(0x55506A), 2.5);
  // The index gives the rotation of the lit arm, which is drawn along +x: a square from 7 to 21
  // with a white triangle whose tip is at 19.
  const double angles[] = {0, M_PI, -M_PI / 2, M_PI / 2};
  Saved keep(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, angles[lit]);
  roundedRectPath(cr, 7, -7, 14, 14, 3);
  fillOutlined(cr, hex(0x9999FF), 2);
  roundedPolygonPath(cr, {{19, 0}, {11, -5}, {11, 5}}, 1);
  setColor(cr, kWhite);
  cairo_fill(cr);
}

void trianglesAndCo(cairo_t* cr, int col, int shape) {
  // PlayStation face buttons: 0 cross, 1 circle, 2 triangle, 3 square.
  const Rgb colors[] = {hex(0x7FA7F0), hex(0xF07A7A), hex(0x4FD1A5), hex(0xE78AD0)};
  // Face buttons always sit in row 0, at column col.
  const double x = col * kCell + 25, y = 25;
  circlePath(cr, x, y, 21);
  setRadial(cr, x - 6, y - 7, 26, hex(0x6A6480), hex(0x3D3852));
  cairo_fill_preserve(cr);
  stroke(cr, kOutline, 2.5);
  setColor(cr, colors[shape]);
  // The symbol is stroked in its colour at 3.2 pixels wide.
  cairo_set_line_width(cr, 3.2);
  if (shape == 0) {
    cairo_move_to(cr, x - 8, y - 8);
    cairo_line_to(cr, x + 8, y + 8);
    cairo_move_to(cr, x + 8, y - 8);
    cairo_line_to(cr, x - 8, y + 8);
  } else if (shape == 1) {
    circlePath(cr, x, y, 9);
  } else if (shape == 2) {
    cairo_move_to(cr, x, y - 10);
    cairo_line_to(cr, x + 10, y + 7);
    cairo_line_to(cr, x - 10, y + 7);
    cairo_close_path(cr);
  } else {
    cairo_rectangle(cr, x - 8, y - 8, 16, 16);
  }
  cairo_stroke(cr);
}

}  // namespace

void paintControllerPad(Canvas& c, PadKind kind) {
  cairo_t* cr = c.cr();
  // Row 0: buttons 0..10 (and 11, 12 on the PS4 pad); row 1: the two
  // triggers, then the pad's right, left, up and down.
  switch (kind) {
    case PadKind::Xbox360:
    case PadKind::XboxOne:
    case PadKind::Steam: {
      // Steam face buttons are dark grey with coloured letters. On the Xbox pads the button takes
      // the colour and the letter is white, except on Y, which gets an outline-coloured letter.
      const bool steam = kind == PadKind::Steam;
      const FaceButton face[] = {{"A", hex(0x3CC48A)}, {"B", hex(0xE5484D)}, {"X", hex(0x4A90E2)}, {"Y", hex(0xF8D147)}};
      for (int k = 0; k < 4; ++k) {
        if (steam) roundButton(cr, k, 0, hex(0x55506A), face[k].text, face[k].color);
        else roundButton(cr, k, 0, face[k].color, face[k].text, k == 3 ? kOutline : kWhite);
      }
      shoulder(cr, 4, 0, "LB", false);
      shoulder(cr, 5, 0, "RB", false);
      // The three pads differ only in columns 6 to 8 of row 0.
      if (kind == PadKind::Xbox360) {
        smallButton(cr, 6, 0, "BACK", 0);
        smallButton(cr, 7, 0, "START", 0);
        guide(cr, 8, 0, hex(0x3CC48A), "X");
      } else if (kind == PadKind::XboxOne) {
        smallButton(cr, 6, 0, "", 1);
        smallButton(cr, 7, 0, "", 2);
        guide(cr, 8, 0, hex(0x7A7590), "X");
      } else {
        smallButton(cr, 6, 0, "<", 0);
        smallButton(cr, 7, 0, ">", 0);
        guide(cr, 8, 0, hex(0x4A90E2), "S");
      }
      stick(cr, 9, 0, "L");
      stick(cr, 10, 0, "R");
      shoulder(cr, 0, 1, "LT", true);
      shoulder(cr, 1, 1, "RT", true);
      break;
    }
    case PadKind::Switch: {
      // Named by position: bottom B, right A, left Y, top X.
      const char* face[] = {"B", "A", "Y", "X"};
      for (int k = 0; k < 4; ++k) roundButton(cr, k, 0, hex(0x45405A), face[k], kWhite);
      shoulder(cr, 4, 0, "L", false);
      shoulder(cr, 5, 0, "R", false);
      smallButton(cr, 6, 0, "-", 0);
      smallButton(cr, 7, 0, "+", 0);
      smallButton(cr, 8, 0, "", 3);
      stick(cr, 9, 0, "L");
      stick(cr, 10, 0, "R");
      shoulder(cr, 0, 1, "ZL", true);
      shoulder(cr, 1, 1, "ZR", true);
      break;
    }
    // This pad uses row 0 up to column 12. L2 and R2 are drawn both as triggers in columns 6 and 7
    // of row 0 and in columns 0 and 1 of row 1.
    case PadKind::PS4: {
      for (int k = 0; k < 4; ++k) trianglesAndCo(cr, k, k);
      shoulder(cr, 4, 0, "L1", false);
      shoulder(cr, 5, 0, "R1", false);
      shoulder(cr, 6, 0, "L2", true);
      shoulder(cr, 7, 0, "R2", true);
      smallButton(cr, 8, 0, "SHARE", 0);
      smallButton(cr, 9, 0, "", 2);
      guide(cr, 10, 0, hex(0x4A90E2), "PS");
      stick(cr, 11, 0, "L3");
      stick(cr, 12, 0, "R3");
      shoulder(cr, 0, 1, "L2", true);
      shoulder(cr, 1, 1, "R2", true);
      break;
    }
  }
  // Every pad kind gets four direction pads, in columns 2 to 5 of row 1, lit right, left, up and
  // down in that order.
  for (int k = 0; k < 4; ++k) dpad(cr, 2 + k, 1, k);
}
