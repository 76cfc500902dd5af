// Panels and small pictures of the interface: the window frame cells, the
// palette tray, the cans and the score panels. The game writes white text on
// every panel, so panels are a deep plum with a warm cream rim.
#include <cmath>
#include <cstring>

#include "pictures/painters.hpp"
#include "pictures/scatter.hpp"

using namespace draw;

namespace {

const Rgb kFill = kPanelDark;
const Rgb kRim = kPanelEdge;

// A framed panel: outline, cream rim, inner line, flat fill.
void framedPanel(cairo_t* cr, double x, double y, double w, double h, double radius, double rim = 10) {
  roundedRectPath(cr, x, y, w, h, radius);
  fillOutlined(cr, kRim, 3);
  roundedRectPath(cr, x + rim, y + rim, w - 2 * rim, h - 2 * rim, std::max(4.0, radius - rim));
  setColor(cr, kFill);
  cairo_fill_preserve(cr);
  stroke(cr, darker(kRim, 0.35), 2);
  // A thin light line along the rim's top edge.
  roundedRectPath(cr, x + 4, y + 4, w - 8, h - 8, std::max(2.0, radius - 4));
  stroke(cr, withAlpha(kWhite, 0.45), 1.5);
}

void rivet(cairo_t* cr, double x, double y, double r) {
  circlePath(cr, x, y, r);
  setRadial(cr, x - r * 0.3, y - r * 0.3, r * 1.2, lighter(kPanelAccent, 0.5), kPanelAccent);
  cairo_fill_preserve(cr);
  stroke(cr, kOutline, 2);
}

// A recessed area inside a panel (score counters, histogram wells).
void well(cairo_t* cr, double x, double y, double w, double h, double radius) {
  roundedRectPath(cr, x, y, w, h, radius);
  setColor(cr, kPanelDarkDeep);
  cairo_fill(cr);
  {
    Saved keep(cr);
    roundedRectPath(cr, x, y, w, h, radius);
    cairo_clip(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_rectangle(cr, x - 20, y - 20, w + 40, h + 40);
    roundedRectPath(cr, x + 2, y + 4, w, h, radius);
    setColor(cr, withAlpha(hex(0x171326), 0.55));
    cairo_fill(cr);
  }
  roundedRectPath(cr, x, y, w, h, radius);
  stroke(cr, withAlpha(lighter(kFill, 0.25), 0.9), 1.5);
}

}  // namespace

void paintCustomWindow(Canvas& c) {
  // Draw a 192 x 192 panel and keep its top-left corner, a piece of its top
  // edge and a piece of its middle: the game rebuilds any size from these.
  Canvas full(192, 192);
  cairo_t* f = full.cr();
  framedPanel(f, 2, 2, 188, 188, 26, 12);
  rivet(f, 17, 17, 5.5);
  cairo_surface_flush(full.surface());
  cairo_t* cr = c.cr();
  const int cells[3][2] = {{0, 0}, {64, 0}, {64, 64}};
  for (int i = 0; i < 3; ++i) {
    Saved keep(cr);
    cairo_rectangle(cr, i * 64, 0, 64, 64);
    cairo_clip(cr);
    cairo_set_source_surface(cr, full.surface(), i * 64 - cells[i][0], -cells[i][1]);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
  }
}

void paintSelectGrid(Canvas& c) {
  cairo_t* cr = c.cr();
  // The tray holds nine slots at x 34 + 102 i, y 20 (76 x 76 each).
  softShadow(cr, [](cairo_t* cr) { roundedRectPath(cr, 8, 8, 945, 104, 30); }, 6, withAlpha(kOutline, 0.5), 0, 3);
  framedPanel(cr, 6, 4, 949, 106, 30, 9);
  for (int i = 0; i < 9; ++i) {
    const double x = 34 + 102 * i + 38, y = 20 + 38;
    circlePath(cr, x, y, 37);
    setRadial(cr, x, y + 6, 40, kPanelDarkDeep, hex(0x221C36));
    cairo_fill_preserve(cr);
    stroke(cr, withAlpha(lighter(kFill, 0.3), 0.9), 2);
  }
  // Small studs between the slots.
  for (int i = 0; i < 8; ++i) rivet(cr, 34 + 102 * i + 76 + 13, 58, 3.5);
}

namespace {

// A tin can with a paper label across its middle for the number.
void tinCan(cairo_t* cr, double w, double h) {
  const double s = w / 36.0;  // 1 for the small can
  const double x0 = 2 * s, x1 = w - 2 * s, top = 4 * s, bottom = h - 3 * s, rx = (x1 - x0) / 2, ry = 3.2 * s;
  const double lw = 2.2 * s;
  softShadow(cr, [=](cairo_t* cr) { ellipsePath(cr, w / 2, bottom, rx, ry); }, 1.5 * s, withAlpha(kOutline, 0.35),
             0, 1 * s);
  auto shell = [=](cairo_t* cr) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, x0, top);
    cairo_line_to(cr, x0, bottom - ry);
    cairo_curve_to(cr, x0, bottom + ry * 0.35, x1, bottom + ry * 0.35, x1, bottom - ry);
    cairo_line_to(cr, x1, top);
    cairo_close_path(cr);
  };
  shell(cr);
  setLinear(cr, {x0, 0}, {x1, 0}, {hex(0x9AA3B5), hex(0xE9EDF5), hex(0xC4CBD8), hex(0x8A93A6)});
  cairo_fill(cr);
  // Ridges of the metal.
  for (double y : {top + 4.5 * s, bottom - 5 * s}) {
    cairo_move_to(cr, x0, y);
    cairo_curve_to(cr, x0, y + ry * 0.9, x1, y + ry * 0.9, x1, y);
    stroke(cr, withAlpha(hex(0x6B7386), 0.7), 1.1 * s);
  }
  // The paper label: cream, with a coloured band top and bottom.
  const double l0 = top + 8 * s, l1 = bottom - 8.5 * s;
  cairo_new_path(cr);
  cairo_move_to(cr, x0, l0);
  cairo_curve_to(cr, x0, l0 + ry * 1.3, x1, l0 + ry * 1.3, x1, l0);
  cairo_line_to(cr, x1, l1);
  cairo_curve_to(cr, x1, l1 + ry * 1.3, x0, l1 + ry * 1.3, x0, l1);
  cairo_close_path(cr);
  cairo_path_t* label = cairo_copy_path(cr);
  setLinear(cr, {x0, 0}, {x1, 0}, {hex(0xEADDC4), hex(0xFFFBF2), hex(0xFFF6E5), hex(0xE3D3B6)});
  cairo_fill(cr);
  for (double y : {l0, l1 - 2.2 * s}) {
    cairo_new_path(cr);
    cairo_move_to(cr, x0, y);
    cairo_curve_to(cr, x0, y + ry * 1.3, x1, y + ry * 1.3, x1, y);
    cairo_line_to(cr, x1, y + 2.2 * s);
    cairo_curve_to(cr, x1, y + 2.2 * s + ry * 1.3, x0, y + 2.2 * s + ry * 1.3, x0, y + 2.2 * s);
    cairo_close_path(cr);
    setColor(cr, hex(0xE5484D));
    cairo_fill(cr);
  }
  cairo_append_path(cr, label);
  stroke(cr, withAlpha(kOutline, 0.6), 1.0 * s);
  cairo_path_destroy(label);
  shell(cr);
  stroke(cr, kOutline, lw);
  // The lid.
  ellipsePath(cr, w / 2, top, rx, ry);
  setLinear(cr, {x0, 0}, {x1, 0}, {hex(0xD5DBE6), hex(0xFFFFFF), hex(0xB9C1D0)});
  cairo_fill_preserve(cr);
  stroke(cr, kOutline, lw);
  ellipsePath(cr, w / 2, top, rx * 0.62, ry * 0.5);
  stroke(cr, withAlpha(hex(0x8A93A6), 0.8), 1.0 * s);
  // A glint on the left.
  roundedRectPath(cr, x0 + 2.2 * s, top + 5 * s, 2.2 * s, bottom - top - 12 * s, 1.1 * s);
  setColor(cr, withAlpha(kWhite, 0.45));
  cairo_fill(cr);
}

}  // namespace

void paintCan(Canvas& c) { tinCan(c.cr(), c.width(), c.height()); }

void paintCanScoreBoard(Canvas& c) { tinCan(c.cr(), c.width(), c.height()); }

void drawCounterIcon(cairo_t* cr, int which, double cx, double cy) {
  switch (which) {
    case 0:  // monsters placed: a small friendly head
      body(cr, [=](cairo_t* cr) { ellipsePath(cr, cx, cy, 15, 14); }, BodyStyle{hex(0x4A90E2), 2.5, 0.3, 0.3});
      {
        EyeStyle e;
        e.lineWidth = 1.5;
        eyePair(cr, cx, cy - 2, 11, 4, 5, e);
      }
      break;
    case 1:  // tiles visited: a tile with a footprint dot
      diamondPath(cr, cx, cy - 12, 20, 12, 4);
      fillOutlined(cr, hex(0xF7E7B4), 2.5);
      circlePath(cr, cx, cy, 4);
      setColor(cr, hex(0x3CC48A));
      cairo_fill(cr);
      break;
    default:  // moves made: two footprints
      for (int s = -1; s <= 1; s += 2) {
        ellipsePath(cr, cx + 6 * s, cy + 4 * s, 5, 8);
        fillOutlined(cr, hex(0xF29E4C), 2);
        circlePath(cr, cx + 6 * s, cy + 4 * s - 11, 2.5);
        fillOutlined(cr, hex(0xF29E4C), 1.5);
      }
      break;
  }
}

void paintScoreBoard(Canvas& c) {
  cairo_t* cr = c.cr();
  softShadow(cr, [](cairo_t* cr) { roundedRectPath(cr, 6, 8, 352, 334, 26); }, 6, withAlpha(kOutline, 0.5), 0, 3);
  framedPanel(cr, 4, 4, 356, 336, 26, 9);
  // Header: the level's id badge on the left, the title strip on the right.
  roundedRectPath(cr, 12, 11, 66, 52, 14);
  setVertical(cr, 11, lighter(kPanelAccent, 0.15), 63, darker(kPanelAccent, 0.15));
  cairo_fill_preserve(cr);
  stroke(cr, kOutline, 2.5);
  well(cr, 84, 12, 266, 50, 14);
  // Three counters (monsters, tiles, moves) with their icons.
  for (int k = 0; k < 3; ++k) {
    const double y = 78 + k * 95;
    well(cr, 12, y, 92, 68, 14);
    drawCounterIcon(cr, k, 126, y + 34);
  }
  // A lit stage for the big can of the next expected value.
  well(cr, 150, 74, 200, 256, 20);
  {
    Saved keep(cr);
    roundedRectPath(cr, 150, 74, 200, 256, 20);
    cairo_clip(cr);
    setRadial(cr, 250, 150, 190, withAlpha(hex(0xFFE9A8), 0.35), withAlpha(hex(0xFFE9A8), 0));
    cairo_paint(cr);
  }
  ellipsePath(cr, 232, 314, 70, 10);
  setColor(cr, withAlpha(hex(0x171326), 0.6));
  cairo_fill(cr);
}

void paintVictoryScreen(Canvas& c) {
  cairo_t* cr = c.cr();
  const double W = c.width(), H = c.height();
  softShadow(cr, [=](cairo_t* cr) { roundedRectPath(cr, 8, 12, W - 16, H - 16, 40); }, 10, withAlpha(kOutline, 0.55),
             0, 4);
  framedPanel(cr, 4, 4, W - 8, H - 8, 40, 14);
  // A warm banner behind the victory message.
  {
    Saved keep(cr);
    roundedRectPath(cr, 18, 18, W - 36, H - 36, 28);
    cairo_clip(cr);
    setRadial(cr, W / 2, 40, 600, withAlpha(hex(0xFFD166), 0.45), withAlpha(hex(0xFFD166), 0));
    cairo_paint(cr);
    // Rays.
    for (int k = 0; k < 16; ++k) {
      double a = M_PI * (k + 0.5) / 16;
      cairo_move_to(cr, W / 2, -60);
      cairo_line_to(cr, W / 2 + 1400 * std::cos(a - 0.035), -60 + 1400 * std::sin(a - 0.035));
      cairo_line_to(cr, W / 2 + 1400 * std::cos(a + 0.035), -60 + 1400 * std::sin(a + 0.035));
      cairo_close_path(cr);
    }
    setVertical(cr, 0, withAlpha(hex(0xFFE9A8), 0.16), 400, withAlpha(hex(0xFFE9A8), 0));
    cairo_fill(cr);
    // Confetti.
    Scatter rng(77);
    const Rgb colors[] = {hex(0xE5484D), hex(0x3CC48A), hex(0x4A90E2), hex(0xF8D147), hex(0xF06EAA), hex(0x9B6DD6)};
    for (int k = 0; k < 70; ++k) {
      double x = rng.range(30, W - 30), y = rng.range(24, 150);
      if (x > 260 && x < W - 260 && y > 20 && y < 120) continue;  // keep the message clear
      Saved piece(cr);
      cairo_translate(cr, x, y);
      cairo_rotate(cr, rng.range(0, M_PI));
      roundedRectPath(cr, -6, -3, 12, 6, 2);
      fillOutlined(cr, colors[k % 6], 1.5);
    }
  }
  for (int s = 0; s < 2; ++s) {
    const double x = s ? W - 150 : 150;
    starPath(cr, x, 64, 30, 13, s ? 0.2 : -0.2);
    fillOutlined(cr, hex(0xF8D147), 3);
  }
  // Three score columns: heading at y 170, histogram down to y 388, rows below.
  for (int k = 0; k < 3; ++k) {
    const double x = 80 + 405 * k;
    well(cr, x - 6, 150, 334, 480, 22);
    roundedRectPath(cr, x + 6, 160, 310, 50, 14);
    setColor(cr, withAlpha(lighter(kFill, 0.12), 1));
    cairo_fill(cr);
    // The histogram's base line.
    cairo_move_to(cr, x + 4, 388.5);
    cairo_line_to(cr, x + 318, 388.5);
    stroke(cr, withAlpha(kWhite, 0.35), 2);
  }
  // The switch tab (global or friends) on the right.
  roundedRectPath(cr, 1226, 230, 66, 400, 18);
  setColor(cr, withAlpha(lighter(kFill, 0.1), 1));
  cairo_fill(cr);
  // The bar of the two choices along the bottom.
  roundedRectPath(cr, 30, 640, W - 60, 110, 30);
  setColor(cr, kPanelDarkDeep);
  cairo_fill_preserve(cr);
  stroke(cr, withAlpha(lighter(kFill, 0.3), 0.9), 2);
  for (double x : {30.0 + 20, W - 50}) rivet(cr, x, 695, 6);
}
