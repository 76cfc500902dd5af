// The board's own pictures: the floor tiles on the projection, the drop
// shadow of a carried monster and the Mag monster's two rulers.
#include <cmath>

#include "pictures/iso.hpp"
#include "pictures/painters.hpp"
#include "pictures/scatter.hpp"

using namespace draw;

namespace {

// Tiles are a little smaller than their cell so that gaps show between them;
// with rounded tips and a thin side they all fit inside the 1227 x 721
// picture (the grid itself reaches 24 pixels beyond its left edge).
constexpr double kTileScale = 0.93;
constexpr double kTileRadius = 21;
constexpr double kTileSide = 6;

void tilePath(cairo_t* cr, Point centre, double dy = 0) {
  const double hw = iso::kHalfW * kTileScale, hh = iso::kHalfH * kTileScale;
  diamondPath(cr, centre.x, centre.y - hh + dy, hw, hh, kTileRadius);
}

// A small rounded diamond inside the tile, in tile-relative units.
void innerDiamond(cairo_t* cr, Point centre, double ox, double oy, double s, double radius) {
  diamondPath(cr, centre.x + ox, centre.y + oy - iso::kHalfH * s, iso::kHalfW * s, iso::kHalfH * s, radius);
}

void tileDetail(cairo_t* cr, const FloorLook& f, Point p, Scatter& rng) {
  const Rgb dark = darker(f.tile, 0.3), light = lighter(f.tile, 0.35);
  switch (f.theme) {
    case FloorTheme::Sky:
      for (int i = 0; i < 5; ++i) {
        double x = p.x + rng.range(-60, 60), y = p.y + rng.range(-28, 28);
        starPath(cr, x, y, rng.range(3, 5.5), 1.6, rng.range(0, 1));
        setColor(cr, withAlpha(kWhite, 0.7));
        cairo_fill(cr);
      }
      break;
    case FloorTheme::Orchard:
    case FloorTheme::Meadow:
      for (int i = 0; i < 14; ++i) {
        ellipsePath(cr, p.x + rng.range(-75, 75), p.y + rng.range(-36, 36), rng.range(2, 4), rng.range(1.2, 2.2));
        setColor(cr, withAlpha(dark, 0.35));
        cairo_fill(cr);
      }
      if (f.theme == FloorTheme::Meadow && rng.chance(0.5)) {
        double x = p.x + rng.range(-50, 50), y = p.y + rng.range(-22, 22);
        for (int k = 0; k < 5; ++k) {
          double a = k * 2 * M_PI / 5;
          circlePath(cr, x + 4 * std::cos(a), y + 2.6 * std::sin(a), 2.6);
        }
        setColor(cr, withAlpha(kWhite, 0.85));
        cairo_fill(cr);
        circlePath(cr, x, y, 1.8);
        setColor(cr, f.accent);
        cairo_fill(cr);
      }
      break;
    case FloorTheme::Town:
      // Cobblestones: a 3 x 3 grid of small rounded diamonds.
      for (int a = -1; a <= 1; ++a)
        for (int b = -1; b <= 1; ++b) {
          double ox = (a - b) * 32 + rng.range(-2, 2), oy = (a + b) * 18.5 + rng.range(-1.5, 1.5);
          innerDiamond(cr, p, ox, oy, 0.25, 9);
          setColor(cr, withAlpha(rng.chance(0.5) ? light : lighter(f.tile, 0.15), 0.3));
          cairo_fill_preserve(cr);
          stroke(cr, withAlpha(dark, 0.22), 1.5);
        }
      break;
    case FloorTheme::Cellar: {
      // Flagstone seams and an occasional crack.
      cairo_move_to(cr, p.x - 52, p.y - 30);
      cairo_line_to(cr, p.x + 52, p.y + 30);
      cairo_move_to(cr, p.x + 52, p.y - 30);
      cairo_line_to(cr, p.x - 52, p.y + 30);
      stroke(cr, withAlpha(dark, 0.35), 2);
      if (rng.chance(0.4)) {
        double x = p.x + rng.range(-40, 40), y = p.y + rng.range(-15, 15);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + 10, y + 4);
        cairo_line_to(cr, x + 14, y + 12);
        cairo_move_to(cr, x + 10, y + 4);
        cairo_line_to(cr, x + 22, y + 2);
        stroke(cr, withAlpha(darker(f.tile, 0.5), 0.6), 1.5);
      }
      break;
    }
    case FloorTheme::Cave:
      // Facets catching the crystal light.
      for (int i = 0; i < 3; ++i) {
        double x = p.x + rng.range(-55, 55), y = p.y + rng.range(-25, 25), s = rng.range(7, 13);
        roundedPolygonPath(cr, {{x, y - s}, {x + s * 0.6, y}, {x, y + s * 0.7}, {x - s * 0.6, y}}, 1.5);
        setColor(cr, withAlpha(f.accent, 0.28));
        cairo_fill(cr);
      }
      break;
    case FloorTheme::Magma: {
      // Glowing cracks.
      double x = p.x + rng.range(-45, 0), y = p.y + rng.range(-20, 5);
      cairo_move_to(cr, x, y);
      for (int k = 0; k < 4; ++k) {
        x += rng.range(10, 22);
        y += rng.range(-7, 11);
        cairo_line_to(cr, x, y);
      }
      cairo_path_t* crack = cairo_copy_path(cr);
      stroke(cr, withAlpha(f.accent, 0.35), 7);
      cairo_append_path(cr, crack);
      stroke(cr, hex(0xFFC15A), 2);
      cairo_path_destroy(crack);
      break;
    }
  }
}

}  // namespace

void paintTiles(Canvas& c, const FloorLook& f) {
  cairo_t* cr = c.cr();
  cairo_translate(cr, -iso::kTilesX, -iso::kTilesY);
  Scatter rng(7 + int(f.theme) * 101);
  const Rgb side = darker(f.tile, f.underground ? 0.45 : 0.32);
  const double lineAlpha = f.underground ? 0.95 : 0.85;
  for (int r = 0; r < iso::kRows; ++r) {
    for (int col = 0; col < iso::kColumns; ++col) {
      const Point p = iso::centre(col, r);
      // The tile's side shows below its front edges.
      tilePath(cr, p, kTileSide);
      fillOutlined(cr, side, 2.5, withAlpha(kOutline, lineAlpha));
      // Top face: a gentle checker and a light from the upper left.
      const Rgb top = ((col + r) % 2 == 0) ? lighter(f.tile, 0.06) : darker(f.tile, 0.05);
      tilePath(cr, p);
      setLinear(cr, {p.x - 60, p.y - 50}, {p.x + 60, p.y + 50}, {lighter(top, 0.12), top, darker(top, 0.06)});
      cairo_fill(cr);
      {
        Saved keep(cr);
        tilePath(cr, p);
        cairo_clip(cr);
        tileDetail(cr, f, p, rng);
        // A soft rim of light on the upper edges.
        tilePath(cr, p, 3);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        tilePath(cr, p);
        setColor(cr, withAlpha(kWhite, f.underground ? 0.12 : 0.3));
        cairo_fill(cr);
      }
      tilePath(cr, p);
      stroke(cr, withAlpha(kOutline, lineAlpha), 2.5);
    }
  }
}

void paintTileShadow(Canvas& c) {
  // Centred on the cell the carried monster would land on: the game places
  // the picture at the cell's anchor + (-75, 0), so the cell centre is (75, 66).
  softShadow(c.cr(), [](cairo_t* cr) { diamondPath(cr, 75, 66 - 40, 68, 40, 16); }, 5, withAlpha(kOutline, 0.95));
}

namespace {

// A glowing measuring band over a row or column of cells: from cell centre
// `start` along `along` (one cell per unit) for `cells` cells; `across` is the
// other axis of the grid.
void ruler(Canvas& c, Point start, Point along, Point across, int cells) {
  cairo_t* cr = c.cr();
  const double s0 = -0.45, s1 = cells - 1 + 0.42, t = 0.36;
  auto at = [&](double s, double tt) {
    return Point{start.x + s * along.x + tt * across.x, start.y + s * along.y + tt * across.y};
  };
  const Rgb mag = hex(0x5B4BC4), glowColor = hex(0x9C8CFF);
  auto band = [&](cairo_t* cr) { roundedPolygonPath(cr, {at(s0, -t), at(s1, -t), at(s1, t), at(s0, t)}, 14); };
  softShadow(cr, band, 12, withAlpha(glowColor, 0.55));
  band(cr);
  setLinear(cr, at(0, -t), at(0, t), {withAlpha(lighter(mag, 0.5), 0.55), withAlpha(mag, 0.35),
                                          withAlpha(lighter(mag, 0.5), 0.55)});
  cairo_fill(cr);
  band(cr);
  stroke(cr, withAlpha(hex(0xE6E0FF), 0.95), 3);
  // Ticks along both long edges: long ones at the cell borders.
  for (int k = 0; k <= cells * 4; ++k) {
    double s = -0.5 + k * 0.25;
    if (s < s0 + 0.05 || s > s1 - 0.05) continue;
    double len = (k % 4 == 0) ? 0.12 : 0.06;
    for (int side = -1; side <= 1; side += 2) {
      Point a = at(s, side * t), b = at(s, side * (t - len));
      cairo_move_to(cr, a.x, a.y);
      cairo_line_to(cr, b.x, b.y);
    }
  }
  stroke(cr, withAlpha(hex(0xF4F0FF), 0.9), 2);
  // A glowing rune at the centre of each measured cell.
  for (int k = 0; k < cells; ++k) {
    Point p = at(k, 0);
    softShadow(cr, [&](cairo_t* cr) { circlePath(cr, p.x, p.y, 9); }, 6, withAlpha(kWhite, 0.8));
    roundedPolygonPath(cr, {{p.x, p.y - 9}, {p.x + 9, p.y}, {p.x, p.y + 9}, {p.x - 9, p.y}}, 2);
    fillOutlined(cr, hex(0xE9E4FF), 1.5, mag);
  }
}

}  // namespace

void paintMagX(Canvas& c) {
  // At a column c the picture's corner is at (177 + 114 c, 145 + 66 c): the
  // column's first cell centre is then at (435, 66), the next ones down-left.
  ruler(c, {435, 66}, {-iso::kHalfW, iso::kHalfH}, {iso::kHalfW, iso::kHalfH}, iso::kRows);
}

void paintMagY(Canvas& c) {
  // At a row r the corner is at (515 - 114 r, 140 + 66 r): the row's first
  // cell centre is then at (97, 71), the next ones down-right.
  ruler(c, {97, 71}, {iso::kHalfW, iso::kHalfH}, {-iso::kHalfW, iso::kHalfH}, iso::kColumns);
}
