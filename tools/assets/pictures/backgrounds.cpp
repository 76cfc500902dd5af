// The level backgrounds, one per floor: the floor's scenery around a raised
// platform on which the tiles of the board lie.
#include <cmath>

#include "pictures/iso.hpp"
#include "pictures/painters.hpp"
#include "pictures/scatter.hpp"

using namespace draw;

namespace {

// The grid's outer corners on screen.
const Point kTop = iso::anchor(0, 0);                                        // (612, 145)
// Each grid step moves (114, 66) along a row and (-114, 66) down a column, as the listed corners
// show: kRight minus kTop is (798, 462), which is 7 steps, and kLeft minus kTop is (-456, 264),
// which is 4.
const Point kRight = {iso::anchor(7, 0).x, iso::anchor(7, 0).y};             // (1410, 607)
const Point kBottom = {iso::anchor(7, 4).x, iso::anchor(7, 4).y};            // (954, 871)
const Point kLeft = {iso::anchor(0, 4).x, iso::anchor(0, 4).y};              // (156, 409)

// The floor selector writes the floor's height here, right of the platform:
// scattered decorations keep out of it so the number stays readable.
bool underFloorLabel(double x, double y) { return x > 1250 && x < 1395 && y > 745 && y < 850; }

// The platform: the grid grown by a margin, with its tips rounded.
void platformPath(cairo_t* cr, double grow, double dy = 0) {
  // The factor 1.727 is about 114 / 66, so the side tips move out in proportion to the top and
  // bottom tips and every grown edge stays parallel to the grid's: the top-right edge rises (462 +
  // g) over (798 + 1.727 g), which keeps the ratio 462 / 798. dy shifts the whole shape down
  // without growing it.
  const double gx = grow * 1.727, gy = grow;
  roundedPolygonPath(cr,
                     {{kTop.x, kTop.y - gy + dy},
                      {kRight.x + gx, kRight.y + dy},
                      {kBottom.x, kBottom.y + gy + dy},
                      {kLeft.x - gx, kLeft.y + dy}},
                     60);
}

void cloud(cairo_t* cr, double x, double y, double s, Rgb color, double alpha) {
  // Three circles and a rounded bar in one path, filled together as a single puff; the lambda
  // rebuilds it so the same outline serves the shadow and the fill.
  auto shape = [=](cairo_t* cr) {
    circlePath(cr, x, y, 40 * s);
    circlePath(cr, x + 45 * s, y - 18 * s, 52 * s);
    circlePath(cr, x + 100 * s, y - 2 * s, 42 * s);
    roundedRectPath(cr, x - 20 * s, y - 10 * s, 150 * s, 50 * s, 25 * s);
  };
  // The shadow sits 12 s below the puff and is painted first so the puff covers its upper part;
  // alpha scales both the shadow and the fill.
  softShadow(cr, shape, 10 * s, withAlpha(darker(color, 0.25), alpha * 0.35), 0, 12 * s);
  shape(cr);
  setVertical(cr, y - 70 * s, withAlpha(kWhite, alpha), y + 40 * s, withAlpha(lighter(color, 0.7), alpha));
  cairo_fill(cr);
}

// Each tree takes 12 draws from rng for its fruit, so the number and order of trees decides every
// later random value of the floor.
void roundTree(cairo_t* cr, double x, double y, double s, Rgb leaves, Rgb fruit, Scatter& rng) {
  softShadow(cr, [=](cairo_t* cr) { ellipsePath(cr, x, y + 4, 46 * s, 12 * s); }, 8 * s, withAlpha(kOutline, 0.3));
  roundedRectPath(cr, x - 9 * s, y - 60 * s, 18 * s, 64 * s, 6 * s);
  fillOutlined(cr, hex(0x8B5E3C), 3);
  body(cr, [=](cairo_t* cr) { circlePath(cr, x, y - 95 * s, 58 * s); }, BodyStyle{leaves, 3, 0.3, 0.3});
  for (int i = 0; i < 6; ++i) {
    // A fruit is at most 42 s + 7 s = 49 s from the crown centre, inside the crown's 58 s radius,
    // so no fruit overhangs the outline.
    double a = rng.range(0, 2 * M_PI), d = rng.range(10, 42) * s;
    circlePath(cr, x + d * std::cos(a), y - 95 * s + d * std::sin(a), 7 * s);
    fillOutlined(cr, fruit, 2);
  }
}

void grassTuft(cairo_t* cr, double x, double y, double s, Rgb color) {
  // One closed outline with three blade tips, at (-18 s, -22 s), (2 s, -30 s) and (20 s, -18 s),
  // rooted between x - 10 s and x + 10 s on the baseline.
  cairo_move_to(cr, x - 10 * s, y);
  cairo_curve_to(cr, x - 10 * s, y - 10 * s, x - 14 * s, y - 18 * s, x - 18 * s, y - 22 * s);
  cairo_curve_to(cr, x - 6 * s, y - 16 * s, x - 4 * s, y - 10 * s, x - 2 * s, y - 6 * s);
  cairo_curve_to(cr, x - 2 * s, y - 16 * s, x, y - 24 * s, x + 2 * s, y - 30 * s);
  cairo_curve_to(cr, x + 6 * s, y - 20 * s, x + 6 * s, y - 12 * s, x + 5 * s, y - 6 * s);
  cairo_curve_to(cr, x + 8 * s, y - 12 * s, x + 14 * s, y - 16 * s, x + 20 * s, y - 18 * s);
  cairo_curve_to(cr, x + 14 * s, y - 10 * s, x + 12 * s, y - 4 * s, x + 10 * s, y);
  cairo_close_path(cr);
  fillOutlined(cr, color, 2.5);
}

void flower(cairo_t* cr, double x, double y, double s, Rgb petals) {
  for (int k = 0; k < 5; ++k) {
    // Five petals 72 degrees apart; the -π/2 start puts the first petal straight above the centre.
    double a = k * 2 * M_PI / 5 - M_PI / 2;
    circlePath(cr, x + 8 * s * std::cos(a), y + 8 * s * std::sin(a), 6 * s);
  }
  fillOutlined(cr, petals, 2);
  circlePath(cr, x, y, 5 * s);
  fillOutlined(cr, hex(0xFFD95A), 2);
}

void crystal(cairo_t* cr, double x, double y, double h, double tilt, Rgb color) {
  const double w = h * 0.32;
  // The crystal is built around its base point: the translation and rotation turn it by tilt
  // radians about that point, and cairo_restore undoes both before the next drawing.
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, tilt);
  // The crystal is 2 w = 0.64 h wide, with straight sides up to 0.7 h and a tip at h; the glow
  // uses the same outline widened by a 0.25 h blur.
  softShadow(cr, [=](cairo_t* cr) { roundedPolygonPath(cr, {{-w, 0}, {-w, -h * 0.7}, {0, -h}, {w, -h * 0.7}, {w, 0}}, 3); },
             h * 0.25, withAlpha(color, 0.6));
  roundedPolygonPath(cr, {{-w, 0}, {-w, -h * 0.7}, {0, -h}, {w, -h * 0.7}, {w, 0}}, 3);
  setLinear(cr, {-w, 0}, {w, 0}, {lighter(color, 0.55), color, darker(color, 0.35)});
  cairo_fill_preserve(cr);
  stroke(cr, kOutline, 3);
  // A pale ridge from tip to base splits the crystal into two facets.
  cairo_move_to(cr, 0, -h);
  cairo_line_to(cr, 0, 0);
  stroke(cr, withAlpha(kWhite, 0.5), 2);
  cairo_restore(cr);
}

void backdrop(cairo_t* cr, const FloorLook& f, double W, double H) {
  // Underground floors get a darker gradient and, below, a weaker light pool so the board stands
  // out less brightly.
  if (f.underground) {
    setVertical(cr, 0, darker(f.backdrop, 0.25), H, darker(f.backdrop, 0.55));
  } else {
    setVertical(cr, 0, lighter(f.backdrop, 0.35), H, darker(f.backdrop, 0.12));
  }
  cairo_paint(cr);
  // Light pools behind the board.
  setRadial(cr, 800, 480, 900, withAlpha(lighter(f.backdrop, f.underground ? 0.18 : 0.4), 0.8),
            withAlpha(f.backdrop, 0));
  cairo_rectangle(cr, 0, 0, W, H);
  cairo_fill(cr);
}

// Every theme draws in fixed 1920 x 1080 coordinates. The shared rng carries on from here to
// edgeDecor, so adding or removing a draw in any branch changes the decorations placed later; a
// theme with no case draws no scenery.
void scenery(cairo_t* cr, const FloorLook& f, Scatter& rng) {
  switch (f.theme) {
    case FloorTheme::Sky: {
      // Sun and clouds drifting around the floating platform.
      softShadow(cr, [](cairo_t* cr) { circlePath(cr, 1620, 150, 90); }, 40, withAlpha(hex(0xFFF3B0), 0.9));
      circlePath(cr, 1620, 150, 80);
      setRadial(cr, 1595, 125, 100, hex(0xFFF6C2), hex(0xFFD84D));
      cairo_fill_preserve(cr);
      stroke(cr, kOutline, 4);
      // Each row gives a cloud's x, y and scale.
      const double spots[][3] = {{60, 120, 1.1}, {420, 60, 0.8}, {1000, 70, 0.9}, {1350, 300, 0.7},
                                 {1480, 460, 1.0}, {40, 665, 1.2}, {300, 930, 0.9}, {1250, 960, 1.3},
                                 {1650, 760, 0.8}, {820, 990, 0.8}};
      for (auto& s : spots) cloud(cr, s[0], s[1], s[2], f.backdrop, 0.92);
      break;
    }
    case FloorTheme::Orchard: {
      // Rolling hills with fruit trees along the back.
      for (int layer = 0; layer < 2; ++layer) {
        Rgb hill = layer == 0 ? lighter(f.backdrop, 0.2) : darker(f.backdrop, 0.08);
        cairo_move_to(cr, 0, 1080);
        for (int x = 0; x <= 1920; x += 40)
          cairo_line_to(cr, x, 260 + layer * 120 + 50 * std::sin(x / 230.0 + layer * 2));
        cairo_line_to(cr, 1920, 1080);
        cairo_close_path(cr);
        setColor(cr, hill);
        cairo_fill(cr);
      }
      // Kept clear of the tower (top left), the stack's shelf (down to the
      // right), the eater, the palette and the buttons (undo and redo too).
      const double trees[][3] = {{1520, 280, 0.85}, {1700, 350, 1.1}, {1860, 250, 0.8}, {80, 640, 1.1},
                                 {55, 860, 0.9},   {520, 120, 0.6},  {860, 110, 0.55}, {1620, 130, 0.6}};
      // Each row gives a tree's x, y and scale; fruit takes the floor's accent colour.
      for (auto& t : trees) roundTree(cr, t[0], t[1], t[2], hex(0x6DBE4B), f.accent, rng);
      break;
    }
    case FloorTheme::Meadow: {
      // The same two-layer hills as the orchard, 300 and 440 pixels down with a 40 pixel wave.
      for (int layer = 0; layer < 2; ++layer) {
        cairo_move_to(cr, 0, 1080);
        for (int x = 0; x <= 1920; x += 40)
          cairo_line_to(cr, x, 300 + layer * 140 + 40 * std::sin(x / 300.0 + layer * 3));
        cairo_line_to(cr, 1920, 1080);
        cairo_close_path(cr);
        setColor(cr, layer == 0 ? lighter(f.backdrop, 0.22) : darker(f.backdrop, 0.05));
        cairo_fill(cr);
      }
      for (int i = 0; i < 60; ++i) {
        // The three draws come before the label test, so a skipped tuft still consumes its draws
        // and the rest of the sequence does not move.
        double x = rng.range(0, 1920), y = rng.range(330, 1080), size = rng.range(0.8, 1.4);
        if (!underFloorLabel(x, y)) grassTuft(cr, x, y, size, darker(f.backdrop, 0.15));
      }
      // Flowers cycle through the four petal colours by index.
      const Rgb petals[] = {hex(0xFFFFFF), hex(0xF06EAA), hex(0xFFD95A), hex(0x9C8CFF)};
      for (int i = 0; i < 40; ++i) {
        double x = rng.range(0, 1920), y = rng.range(380, 1080), size = rng.range(0.8, 1.3);
        if (!underFloorLabel(x, y)) flower(cr, x, y, size, petals[i % 4]);
      }
      break;
    }
    case FloorTheme::Town: {
      // A row of friendly houses behind the square.
      double x = -30;
      int i = 0;
      const Rgb walls[] = {hex(0xF7E1B5), hex(0xE9B98A), hex(0xF4CFA0), hex(0xDDA77A)};
      while (x < 1950) {
        double w = rng.range(150, 230), h = rng.range(170, 260), base = 330;
        // The wall reaches 20 pixels below the base line at 330; the paving drawn next starts at
        // 330 and hides that overlap along the ground.
        roundedRectPath(cr, x, base - h, w, h + 20, 8);
        fillOutlined(cr, walls[i % 4], 3);
        // The roof overhangs the wall by 15 pixels on each side and peaks 80 pixels above it;
        // alternate houses get the two roof shades.
        roundedPolygonPath(cr, {{x - 15, base - h + 5}, {x + w / 2, base - h - 80}, {x + w + 15, base - h + 5}}, 8);
        fillOutlined(cr, i % 2 ? hex(0xC0674A) : hex(0xA2553F), 3);
        for (int wx = 0; wx < 2; ++wx) {
          // Two windows, at 20% and 62% of the wall's width, each 22% of it wide.
          roundedRectPath(cr, x + w * (0.2 + 0.42 * wx), base - h + 40, w * 0.22, 46, 6);
          fillOutlined(cr, hex(0x8FD3FF), 2.5);
        }
        x += w + rng.range(10, 40);
        ++i;
      }
      // The square's paving.
      cairo_rectangle(cr, 0, 330, 1920, 750);
      setVertical(cr, 330, darker(f.backdrop, 0.05), 1080, darker(f.backdrop, 0.25));
      cairo_fill(cr);
      // A stone is skipped when its top-left or bottom-right corner falls in the label area; its
      // four draws have already been taken either way.
      for (int k = 0; k < 90; ++k) {
        double px = rng.range(0, 1920), py = rng.range(360, 1080), w = rng.range(26, 44), h = rng.range(14, 22);
        if (underFloorLabel(px, py) || underFloorLabel(px + w, py + h)) continue;
        roundedRectPath(cr, px, py, w, h, 7);
        setColor(cr, withAlpha(lighter(f.backdrop, 0.25), 0.5));
        cairo_fill_preserve(cr);
        stroke(cr, withAlpha(darker(f.backdrop, 0.35), 0.45), 2);
      }
      break;
    }
    case FloorTheme::Cellar: {
      // Brick walls, barrels and warm lamps.
      for (int row = 0; row < 14; ++row)
        for (int k = -1; k < 18; ++k) {
          // Bricks are 114 x 36 inside 120 x 42 cells, which leaves 6-pixel mortar gaps; odd rows
          // shift by half a brick, and k starts at -1 so the shifted rows still reach the left
          // edge.
          double bx = k * 120 + (row % 2) * 60, by = row * 42 - 10;
          // Below y 330, bricks between x 60 and 1750 are left out, so the walls frame the top and
          // the two sides. The colour draw happens only for drawn bricks.
          if (by > 330 && bx > 60 && bx < 1750) continue;
          roundedRectPath(cr, bx + 3, by + 3, 114, 36, 8);
          setColor(cr, withAlpha(lighter(f.backdrop, rng.range(0.0, 0.12)), 1));
          cairo_fill_preserve(cr);
          stroke(cr, withAlpha(darker(f.backdrop, 0.5), 0.8), 2.5);
        }
      for (int k = 0; k < 3; ++k) {
        // Three lamps at x 300, 900 and 1500, each hanging on a cord from the top edge down to y
        // 70.
        double lx = 300 + k * 600;
        cairo_move_to(cr, lx, 0);
        cairo_line_to(cr, lx, 70);
        stroke(cr, kOutline, 3);
        softShadow(cr, [=](cairo_t* cr) { circlePath(cr, lx, 95, 60); }, 50, withAlpha(f.accent, 0.55));
        circlePath(cr, lx, 92, 20);
        fillOutlined(cr, hex(0xFFE9A8), 3);
      }
      const double barrels[][2] = {{80, 640}, {60, 830}, {1680, 330}, {1800, 380}};
      for (auto& b : barrels) {
        // Each barrel is a ground shadow, a rounded body and two hoops, 85 and 20 pixels above its
        // base.
        softShadow(cr, [=](cairo_t* cr) { ellipsePath(cr, b[0], b[1] + 8, 55, 14); }, 8, withAlpha(kOutline, 0.5));
        body(cr, [=](cairo_t* cr) { roundedRectPath(cr, b[0] - 48, b[1] - 110, 96, 118, 30); },
             BodyStyle{hex(0x9A6A44), 3, 0.3, 0.25});
        for (double yy : {b[1] - 85, b[1] - 20}) {
          cairo_move_to(cr, b[0] - 47, yy);
          cairo_line_to(cr, b[0] + 47, yy);
          stroke(cr, hex(0x5E5566), 5);
        }
      }
      break;
    }
    case FloorTheme::Cave: {
      // Stalactites and cyan crystal clusters.
      for (int k = 0; k < 24; ++k) {
        // 24 stalactites about 85 pixels apart, jittered by up to 20; they start above the top
        // edge at y -10 so no gap shows, and hang 60 to 170 pixels down.
        double x = k * 85 + rng.range(-20, 20), h = rng.range(60, 170);
        roundedPolygonPath(cr, {{x - 30, -10}, {x + 30, -10}, {x + 4, h}, {x - 4, h}}, 6);
        fillOutlined(cr, lighter(f.backdrop, 0.08), 3);
      }
      // Each row gives a cluster's base x, y and scale: a glow, a crystal leaning left, one
      // leaning right and a tall central one in the accent colour.
      const double clusters[][3] = {{80, 560, 1.2}, {50, 840, 0.9}, {1500, 330, 0.9}, {1800, 250, 1.3},
                                    {1870, 1040, 0.6}, {520, 110, 0.6}, {880, 100, 0.5}};
      for (auto& cl : clusters) {
        softShadow(cr, [=](cairo_t* cr) { circlePath(cr, cl[0], cl[1] - 40 * cl[2], 90 * cl[2]); }, 60,
                   withAlpha(f.accent, 0.3));
        crystal(cr, cl[0] - 38 * cl[2], cl[1], 90 * cl[2], -0.45, hex(0x37C3E8));
        crystal(cr, cl[0] + 40 * cl[2], cl[1], 80 * cl[2], 0.5, hex(0x7AE8F0));
        crystal(cr, cl[0], cl[1], 140 * cl[2], 0.05, f.accent);
      }
      for (int k = 0; k < 50; ++k) {
        double x = rng.range(0, 1920), y = rng.range(0, 1080);
        if (underFloorLabel(x, y)) continue;
        softShadow(cr, [=](cairo_t* cr) { circlePath(cr, x, y, 2.5); }, 4, withAlpha(f.accent, 0.8));
      }
      break;
    }
    case FloorTheme::Magma: {
      // Lava rivers glowing between dark boulders, crusts drifting on them,
      // embers in the air.
      for (int k = 0; k < 2; ++k) {
        // k = 0 is the river near the bottom (y 960), k = 1 the one along the top (y 90). The
        // lambda rebuilds the path because cairo consumes it on each fill, clip and stroke.
        auto river = [k](cairo_t* cr) {
          double y = k == 0 ? 960 : 90;
          cairo_move_to(cr, -20, y);
          cairo_curve_to(cr, 500, y + (k ? 60 : -70), 1200, y + (k ? -40 : 60), 1940, y + (k ? 50 : -30));
          cairo_line_to(cr, 1940, y + 60);
          cairo_curve_to(cr, 1200, y + (k ? 20 : 110), 500, y + (k ? 110 : -20), -20, y + 55);
          cairo_close_path(cr);
        };
        softShadow(cr, river, 40, withAlpha(f.accent, 0.85));
        river(cr);
        // The gradient runs from yellow at 880 (or 60) to orange at 1040 (or 200), roughly
        // spanning its river.
        setVertical(cr, k == 0 ? 880 : 60, hex(0xFFD35A), k == 0 ? 1040 : 200, hex(0xFF6A1A));
        cairo_fill(cr);
        {
          // The clip keeps crusts and sparks inside the river; Saved ends it when this block
          // closes, so the outline and boulders that follow are not clipped.
          Saved keep(cr);
          river(cr);
          cairo_clip(cr);
          for (int i = 0; i < 14; ++i) {
            // Crusts sit within a 50-pixel band starting at 935 or 90, about along the river's
            // middle.
            const double x = rng.range(0, 1920), y = (k == 0 ? 935 : 90) + rng.range(0, 50);
            const double w = rng.range(30, 70);
            roundedPolygonPath(cr, {{x - w, y}, {x - w * 0.4, y - 9}, {x + w * 0.5, y - 7}, {x + w, y + 2},
                                    {x + w * 0.3, y + 10}, {x - w * 0.6, y + 8}}, 5);
            fillOutlined(cr, hex(0x8A3B2A), 2, withAlpha(kOutline, 0.8));
          }
          for (int i = 0; i < 20; ++i) {
            circlePath(cr, rng.range(0, 1920), (k == 0 ? 935 : 90) + rng.range(0, 50), rng.range(2, 5));
            setColor(cr, withAlpha(hex(0xFFF1B0), 0.9));
            cairo_fill(cr);
          }
        }
        // The outline comes last so that it covers the crust edges cut off by the clip.
        river(cr);
        stroke(cr, kOutline, 3);
      }
      // Boulders around the edges, lit orange on the side facing the lava.
      const double rocks[][3] = {{70, 600, 1.2}, {45, 820, 0.8}, {1500, 300, 0.8}, {1700, 420, 1.1},
                                 {1860, 330, 0.7}, {1870, 1050, 0.6}, {520, 100, 0.5}, {860, 80, 0.45}};
      for (auto& r : rocks) {
        // s is half a boulder's width in pixels: scale 1.2 gives an 84-pixel half-width.
        const double x = r[0], y = r[1], s = r[2] * 70;
        auto rock = [=](cairo_t* cr) {
          roundedPolygonPath(cr, {{x - s, y}, {x - s * 0.75, y - s * 0.7}, {x - s * 0.1, y - s}, {x + s * 0.7, y - s * 0.75},
                                  {x + s, y - s * 0.1}, {x + s * 0.8, y}}, s * 0.25);
        };
        softShadow(cr, [=](cairo_t* cr) { ellipsePath(cr, x, y, s * 1.1, s * 0.25); }, 10, withAlpha(hex(0x120A10), 0.6));
        body(cr, rock, BodyStyle{hex(0x5A3A44), 3, 0.35, 0.12});
        // Saved lasts to the end of each iteration, so the clip to this boulder is dropped before
        // the next one is drawn.
        Saved keep(cr);
        rock(cr);
        cairo_clip(cr);
        // The glow rises from transparent at 0.3 s above the base to 55% accent at the base.
        setVertical(cr, y - s * 0.3, withAlpha(f.accent, 0), y, withAlpha(f.accent, 0.55));
        cairo_paint(cr);
      }
      for (int k = 0; k < 70; ++k) {
        double x = rng.range(0, 1920), y = rng.range(0, 1080);
        if (underFloorLabel(x, y)) continue;
        softShadow(cr, [=](cairo_t* cr) { circlePath(cr, x, y, 2); }, 3, withAlpha(hex(0xFFB347), 0.9));
      }
      break;
    }
  }
}

void platform(cairo_t* cr, const FloorLook& f) {
  // The top-face colour the tiles' gaps show through; underground floors darken the tile colour
  // more.
  const Rgb ground = f.underground ? darker(f.tile, 0.55) : darker(f.tile, 0.28);
  const Rgb cliff = darker(ground, 0.4);
  const double grow = 26, depth = 80;
  // The drop shadow is the platform grown by a further 10 pixels and lowered 110, past the cliff's
  // 80-pixel depth.
  softShadow(cr, [&](cairo_t* cr) { platformPath(cr, grow + 10, depth + 30); }, 40, withAlpha(kOutline, 0.45));
  if (f.theme == FloorTheme::Cave || f.theme == FloorTheme::Magma)
    softShadow(cr, [&](cairo_t* cr) { platformPath(cr, grow + 30, 20); }, 50, withAlpha(f.accent, 0.25));
  // The cliff: the platform shape repeated downwards gives solid sides.
  for (double dy = depth; dy > 0; dy -= 4) {
    // Twenty copies, from 80 pixels down to 4, are painted bottom first so each higher one
    // overdraws the last; the mix weight dy / depth runs from 1 at the lowest copy to 0.05 at the
    // highest, shading the cliff along its height.
    platformPath(cr, grow, dy);
    setColor(cr, mix(cliff, darker(cliff, 0.3), dy / depth));
    cairo_fill(cr);
  }
  // Outlining the lowest copy traces the cliff's foot.
  platformPath(cr, grow, depth);
  stroke(cr, kOutline, 4);
  // Strata lines on the cliff.
  {
    // The clip is the union of the lowest copy and copies every 2 pixels above it, which covers
    // the cliff's sides; with the winding rule, overlapping copies add up to that union. Strata
    // are then stroked at 28 and 54 pixels down, clipped to it.
    Saved keep(cr);
    platformPath(cr, grow, depth);
    for (double dy = depth; dy > 0; dy -= 2) platformPath(cr, grow, dy);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_clip(cr);
    for (double dy = 28; dy < depth; dy += 26) {
      platformPath(cr, grow, dy);
      stroke(cr, withAlpha(darker(cliff, 0.4), 0.5), 2);
    }
  }
  // The top of the platform, seen in the gaps between tiles.
  platformPath(cr, grow);
  // The top face brightens towards the top corner and darkens towards the bottom one.
  setLinear(cr, kTop, kBottom, {lighter(ground, 0.15), ground});
  cairo_fill_preserve(cr);
  stroke(cr, kOutline, 4);
  platformPath(cr, grow - 8);
  stroke(cr, withAlpha(lighter(ground, 0.4), 0.6), 3);
}

void edgeDecor(cairo_t* cr, const FloorLook& f, Scatter& rng) {
  // Small things standing on the platform rim, just outside the grid.
  auto rimPoint = [](double t, int edge) {
    // Edge 0 is the front-left rim, from kLeft to kBottom; edge 1 the front-right, from kBottom to
    // kRight. t = 0.5 on edge 0 gives (555, 640 + 14) = (555, 654), just below the rim line.
    Point a = edge == 0 ? kLeft : kBottom, b = edge == 0 ? kBottom : kRight;
    return Point{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t + 14};
  };
  for (int k = 0; k < 8; ++k) {
    // Items alternate between the two front rims, 5% to 95% of the way along.
    Point p = rimPoint(rng.range(0.05, 0.95), k % 2);
    // Only the cave takes a tilt draw, so the other themes use one draw fewer per item; all draws
    // come before the label test, and town and cellar floors draw nothing here but still consume
    // them.
    const double tilt = f.theme == FloorTheme::Cave ? rng.range(-0.4, 0.4) : 0;
    if (underFloorLabel(p.x, p.y + 8)) continue;
    switch (f.theme) {
      case FloorTheme::Orchard:
      case FloorTheme::Meadow:
      case FloorTheme::Sky:
        grassTuft(cr, p.x, p.y + 8, 0.9, f.theme == FloorTheme::Sky ? hex(0x8BD346) : darker(f.backdrop, 0.1));
        break;
      case FloorTheme::Cave:
        crystal(cr, p.x, p.y + 12, 30, tilt, f.accent);
        break;
      case FloorTheme::Magma:
        softShadow(cr, [=](cairo_t* cr) { circlePath(cr, p.x, p.y + 6, 8); }, 6, withAlpha(f.accent, 0.9));
        break;
      default:
        break;
    }
  }
}

void vignette(cairo_t* cr, const FloorLook& f, double W, double H) {
  // The shading starts at radius 0.45 H and reaches full strength at 0.75 W around (0.42 W, 0.45
  // H); for 1920 x 1080 that is a clear circle of radius 486 around (806, 486), darkening out to
  // 1440.
  cairo_pattern_t* p = cairo_pattern_create_radial(W * 0.42, H * 0.45, H * 0.45, W * 0.42, H * 0.45, W * 0.75);
  cairo_pattern_add_color_stop_rgba(p, 0, kOutline.r, kOutline.g, kOutline.b, 0);
  cairo_pattern_add_color_stop_rgba(p, 1, kOutline.r, kOutline.g, kOutline.b, f.underground ? 0.6 : 0.3);
  cairo_set_source(cr, p);
  cairo_paint(cr);
  cairo_pattern_destroy(p);
  // A calm band behind the palette and the buttons along the bottom.
  setVertical(cr, 860, withAlpha(kOutline, 0), 1080, withAlpha(kOutline, f.underground ? 0.45 : 0.3));
  cairo_rectangle(cr, 0, 860, W, 220);
  cairo_fill(cr);
}

}  // namespace

void paintBackground(Canvas& c, const FloorLook& f) {
  cairo_t* cr = c.cr();
  // The seed depends only on the theme, so a floor's background comes out the same on every run.
  Scatter rng(1000 + int(f.theme) * 37);
  backdrop(cr, f, c.width(), c.height());
  scenery(cr, f, rng);
  // The vignette goes on before the platform, so it darkens the scenery but leaves the platform
  // undimmed.
  vignette(cr, f, c.width(), c.height());
  platform(cr, f);
  if (f.theme == FloorTheme::Sky) {
    // The sky floor floats on a bank of clouds hugging the foot of its cliff,
    // clear of the floor selector's number.
    const double puffs[][3] = {{170, 590, 0.75}, {350, 710, 0.95}, {580, 840, 1.05}, {820, 960, 0.95},
                               {1060, 950, 0.85}, {1250, 905, 0.9}, {1460, 750, 0.75}};
    // These clouds come after the platform so they cover the foot of its cliff; each is shifted 60
    // times its scale to the left.
    for (auto& p : puffs) cloud(cr, p[0] - 60 * p[2], p[1], p[2], f.backdrop, 0.97);
  }
  // Rim decorations go last, on top of the platform and clouds, and take their values from where
  // scenery left the rng.
  edgeDecor(cr, f, rng);
}
