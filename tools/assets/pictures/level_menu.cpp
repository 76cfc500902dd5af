// The level menu: the tall map of the seven floors with a socket under every
// level button, the fog over the locked rows, and the information panel on
// the right (light and dark).
#include <cmath>
#include <vector>

#include "pictures/painters.hpp"
#include "pictures/scatter.hpp"

using namespace draw;

namespace {

// Level button of pair k: a 121 x 121 box at (x, y) of the map.
Point buttonCorner(int k) {
  const double x = (k % 3) * 270 + 230;
  const double y = k <= 11 ? 900 - (k / 3) * 270 : ((k - 9) / 3) * 270 + 900;
  return {x, y};
}
Point buttonCentre(int k) {
  Point p = buttonCorner(k);
  return {p.x + 60.5, p.y + 60.5};
}

// The map's bands from the top: each row of buttons sits in the middle of the
// band of its floor (4F at the top, B3F at the bottom).
const char* const kBandFloor[7] = {"4F", "3F", "2F", "1F", "B1F", "B2F", "B3F"};
constexpr double kBandEdge[8] = {0, 285, 555, 825, 1095, 1365, 1635, 1890};

void bandBackground(cairo_t* cr, int band, double W) {
  const FloorLook& f = floorLook(kBandFloor[band]);
  const double y0 = kBandEdge[band], y1 = kBandEdge[band + 1];
  cairo_rectangle(cr, 0, y0, W, y1 - y0);
  if (f.underground) setVertical(cr, y0, darker(f.backdrop, 0.1), y1, darker(f.backdrop, 0.4));
  else setVertical(cr, y0, lighter(f.backdrop, 0.3), y1, f.backdrop);
  cairo_fill(cr);
}

void cloudPuff(cairo_t* cr, double x, double y, double s, double alpha) {
  auto shape = [=](cairo_t* cr) {
    circlePath(cr, x, y, 30 * s);
    circlePath(cr, x + 35 * s, y - 14 * s, 40 * s);
    circlePath(cr, x + 76 * s, y, 30 * s);
    roundedRectPath(cr, x - 14 * s, y - 8 * s, 110 * s, 38 * s, 19 * s);
  };
  shape(cr);
  setColor(cr, withAlpha(kWhite, alpha));
  cairo_fill(cr);
}

void tree(cairo_t* cr, double x, double y, double s, Rgb leaves, Rgb fruit) {
  roundedRectPath(cr, x - 6 * s, y - 40 * s, 12 * s, 42 * s, 4 * s);
  fillOutlined(cr, hex(0x8B5E3C), 2.5);
  body(cr, [=](cairo_t* cr) { circlePath(cr, x, y - 62 * s, 38 * s); }, BodyStyle{leaves, 2.5, 0.3, 0.3});
  for (int i = 0; i < 4; ++i) {
    circlePath(cr, x + std::cos(i * 1.7) * 20 * s, y - 62 * s + std::sin(i * 1.7) * 18 * s, 5 * s);
    fillOutlined(cr, fruit, 1.5);
  }
}

void house(cairo_t* cr, double x, double base, double w, double h, Rgb wall, Rgb roof) {
  roundedRectPath(cr, x, base - h, w, h, 6);
  fillOutlined(cr, wall, 2.5);
  roundedPolygonPath(cr, {{x - 10, base - h + 4}, {x + w / 2, base - h - w * 0.45}, {x + w + 10, base - h + 4}}, 6);
  fillOutlined(cr, roof, 2.5);
  roundedRectPath(cr, x + w * 0.35, base - h * 0.45, w * 0.3, h * 0.45, 4);
  fillOutlined(cr, darker(wall, 0.35), 2);
}

void crystalSpike(cairo_t* cr, double x, double y, double h, double tilt, Rgb c) {
  Saved keep(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, tilt);
  const double w = h * 0.3;
  roundedPolygonPath(cr, {{-w, 0}, {-w, -h * 0.7}, {0, -h}, {w, -h * 0.7}, {w, 0}}, 3);
  setLinear(cr, {-w, 0}, {w, 0}, {lighter(c, 0.5), c, darker(c, 0.3)});
  cairo_fill_preserve(cr);
  stroke(cr, kOutline, 2.5);
}

// Scenery of one band, kept to the sides and between the sockets.
void bandScenery(cairo_t* cr, int band, Scatter& rng) {
  const FloorLook& f = floorLook(kBandFloor[band]);
  const double y0 = kBandEdge[band], y1 = kBandEdge[band + 1], mid = (y0 + y1) / 2;
  switch (f.theme) {
    case FloorTheme::Sky:
      for (auto p : {Point{20, 80}, Point{1000, 40}, Point{400, 230}, Point{940, 250}, Point{60, 250}})
        cloudPuff(cr, p.x, p.y, rng.range(0.7, 1.1), 0.85);
      softShadow(cr, [](cairo_t* cr) { circlePath(cr, 1060, 150, 50); }, 25, withAlpha(hex(0xFFF3B0), 0.9));
      circlePath(cr, 1060, 150, 42);
      fillOutlined(cr, hex(0xFFE27A), 3);
      break;
    case FloorTheme::Orchard:
      cairo_move_to(cr, 0, y1);
      for (int x = 0; x <= 1166; x += 30) cairo_line_to(cr, x, mid + 60 + 25 * std::sin(x / 150.0));
      cairo_line_to(cr, 1166, y1);
      cairo_close_path(cr);
      setColor(cr, darker(f.backdrop, 0.08));
      cairo_fill(cr);
      for (double x : {95.0, 410.0, 680.0, 1000.0, 1110.0}) tree(cr, x, mid + 110, rng.range(0.8, 1.0), hex(0x6DBE4B), f.accent);
      break;
    case FloorTheme::Meadow:
      for (int i = 0; i < 60; ++i) {
        double x = rng.range(0, 1166), y = rng.range(y0 + 20, y1 - 10);
        bool nearSocket = false;
        for (int k = 3; k < 6; ++k) {
          Point c = buttonCentre(k);
          if (std::hypot(x - c.x, (y - c.y) * 1.4) < 95) nearSocket = true;
        }
        if (nearSocket) continue;
        const Rgb petals[] = {kWhite, hex(0xF06EAA), hex(0xFFD95A)};
        for (int k = 0; k < 5; ++k) {
          double a = k * 2 * M_PI / 5;
          circlePath(cr, x + 6 * std::cos(a), y + 6 * std::sin(a), 4.5);
        }
        fillOutlined(cr, petals[i % 3], 1.5);
        circlePath(cr, x, y, 3.5);
        fillOutlined(cr, hex(0xFFB347), 1.5);
      }
      break;
    case FloorTheme::Town: {
      const Rgb walls[] = {hex(0xF7E1B5), hex(0xE9B98A), hex(0xF4CFA0)};
      double x = 10;
      int i = 0;
      while (x < 1166) {
        double w = rng.range(80, 120);
        house(cr, x, y0 + 95, w, rng.range(50, 80), walls[i % 3], i % 2 ? hex(0xC0674A) : hex(0xA2553F));
        x += w + rng.range(25, 60);
        ++i;
      }
      // The square's ground line at the bottom of the band: the surface.
      cairo_rectangle(cr, 0, y1 - 24, 1166, 24);
      setColor(cr, hex(0x6DBE4B));
      cairo_fill(cr);
      cairo_move_to(cr, 0, y1 - 24);
      for (int xx = 0; xx <= 1166; xx += 22) cairo_line_to(cr, xx + 11, y1 - 24 - (xx % 44 ? 8 : 4));
      cairo_line_to(cr, 1166, y1 - 24);
      cairo_close_path(cr);
      cairo_fill(cr);
      cairo_move_to(cr, 0, y1 - 24);
      cairo_line_to(cr, 1166, y1 - 24);
      stroke(cr, kOutline, 3);
      break;
    }
    case FloorTheme::Cellar:
      for (int row = 0; row < 7; ++row)
        for (int k = -1; k < 11; ++k) {
          double bx = k * 110 + (row % 2) * 55, by = y0 + row * 40 + 4;
          roundedRectPath(cr, bx + 3, by + 3, 104, 34, 7);
          setColor(cr, withAlpha(lighter(f.backdrop, rng.range(0.0, 0.1)), 0.55));
          cairo_fill(cr);
        }
      for (double x : {130.0, 1080.0}) {
        softShadow(cr, [=](cairo_t* cr) { circlePath(cr, x, y0 + 60, 40); }, 30, withAlpha(f.accent, 0.7));
        circlePath(cr, x, y0 + 60, 13);
        fillOutlined(cr, hex(0xFFE9A8), 2.5);
      }
      break;
    case FloorTheme::Cave:
      for (int k = 0; k < 14; ++k) {
        double x = k * 88 + rng.range(-10, 10), h = rng.range(30, 80);
        roundedPolygonPath(cr, {{x - 22, y0 - 2}, {x + 22, y0 - 2}, {x + 3, y0 + h}, {x - 3, y0 + h}}, 5);
        fillOutlined(cr, lighter(f.backdrop, 0.1), 2.5);
      }
      for (auto p : {Point{90, y1 - 20}, Point{1090, y1 - 30}, Point{370, y1 - 12}, Point{640, y1 - 14}}) {
        softShadow(cr, [=](cairo_t* cr) { circlePath(cr, p.x, p.y - 30, 50); }, 30, withAlpha(f.accent, 0.35));
        crystalSpike(cr, p.x - 20, p.y, 50, -0.4, hex(0x37C3E8));
        crystalSpike(cr, p.x + 22, p.y, 44, 0.45, hex(0x7AE8F0));
        crystalSpike(cr, p.x, p.y, 72, 0, f.accent);
      }
      break;
    case FloorTheme::Magma: {
      auto river = [=](cairo_t* cr) {
        cairo_move_to(cr, -10, y1 - 70);
        cairo_curve_to(cr, 300, y1 - 110, 800, y1 - 20, 1180, y1 - 80);
        cairo_line_to(cr, 1180, y1 + 10);
        cairo_line_to(cr, -10, y1 + 10);
        cairo_close_path(cr);
      };
      softShadow(cr, river, 30, withAlpha(f.accent, 0.8));
      river(cr);
      setVertical(cr, y1 - 110, hex(0xFFD35A), y1, hex(0xFF6A1A));
      cairo_fill_preserve(cr);
      stroke(cr, kOutline, 3);
      for (int k = 0; k < 30; ++k) {
        double x = rng.range(0, 1166), y = rng.range(y0, y1 - 60);
        softShadow(cr, [=](cairo_t* cr) { circlePath(cr, x, y, 2); }, 3, withAlpha(hex(0xFFB347), 0.9));
      }
      break;
    }
  }
}

// A round stone socket under a level button, in the floor's colours.
void socket(cairo_t* cr, Point c, const FloorLook& f) {
  const Rgb stone = f.underground ? lighter(f.tile, 0.1) : darker(f.tile, 0.08);
  softShadow(cr, [=](cairo_t* cr) { ellipsePath(cr, c.x, c.y + 58, 74, 20); }, 10, withAlpha(kOutline, 0.45));
  ellipsePath(cr, c.x, c.y + 40, 72, 26);
  fillOutlined(cr, darker(stone, 0.3), 3);
  circlePath(cr, c.x, c.y, 67);
  setRadial(cr, c.x - 20, c.y - 24, 90, lighter(stone, 0.3), stone);
  cairo_fill_preserve(cr);
  stroke(cr, kOutline, 3.5);
  circlePath(cr, c.x, c.y, 56);
  setRadial(cr, c.x, c.y + 10, 60, darker(stone, 0.45), darker(stone, 0.25));
  cairo_fill_preserve(cr);
  stroke(cr, withAlpha(kOutline, 0.8), 2);
  for (int k = 0; k < 8; ++k) {
    double a = k * M_PI / 4 + M_PI / 8;
    circlePath(cr, c.x + 62 * std::cos(a), c.y + 62 * std::sin(a), 2.5);
  }
  setColor(cr, withAlpha(darker(stone, 0.4), 0.9));
  cairo_fill(cr);
}

// The trail from one level to the next, as stepping stones.
void trail(cairo_t* cr, Point a, Point b, Point bend) {
  const int steps = int(std::hypot(b.x - a.x, b.y - a.y) / 34);
  for (int i = 1; i < steps; ++i) {
    double t = double(i) / steps;
    double x = (1 - t) * (1 - t) * a.x + 2 * (1 - t) * t * bend.x + t * t * b.x;
    double y = (1 - t) * (1 - t) * a.y + 2 * (1 - t) * t * bend.y + t * t * b.y;
    bool onSocket = false;
    for (int k = 0; k < 21; ++k) {
      Point c = buttonCentre(k);
      if (std::hypot(x - c.x, y - c.y) < 84) onSocket = true;
    }
    if (onSocket) continue;
    ellipsePath(cr, x, y, 11, 7);
    fillOutlined(cr, withAlpha(hex(0xFFF6E5), 0.9), 2.2, withAlpha(kOutline, 0.8));
  }
}

}  // namespace

void paintLevelMenuLevels(Canvas& c) {
  cairo_t* cr = c.cr();
  const double W = c.width();
  Scatter rng(4242);
  for (int band = 0; band < 7; ++band) bandBackground(cr, band, W);
  // The earth between the town and the cellar.
  cairo_rectangle(cr, 0, 1095, W, 14);
  setColor(cr, hex(0x7A5236));
  cairo_fill(cr);
  for (int band = 0; band < 7; ++band) bandScenery(cr, band, rng);
  // Soft seams between the bands.
  for (int band = 1; band < 7; ++band) {
    if (band == 4) continue;
    const double y = kBandEdge[band];
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y - 16, 0, y + 16);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0);
    cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 1, 1, 0.25);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
    cairo_set_source(cr, p);
    cairo_rectangle(cr, 0, y - 16, W, 32);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
  }
  // A ladder down from the town to the cellars, on the left.
  for (double y = 1000; y < 1180; y += 26) {
    roundedRectPath(cr, 72, y, 56, 8, 3);
    fillOutlined(cr, hex(0xC98A52), 2);
  }
  for (double x : {72.0, 120.0}) {
    roundedRectPath(cr, x, 990, 8, 200, 3);
    fillOutlined(cr, hex(0xA2683C), 2);
  }
  // Trails in the order levels open: along each row, then up (or down) to the
  // next row's first level.
  for (int k = 0; k < 20; ++k) {
    if (k == 11) continue;  // +9 and -1 are not neighbours on the map
    Point a = buttonCentre(k), b = buttonCentre(k + 1);
    Point bend{(a.x + b.x) / 2, (a.y + b.y) / 2};
    if (a.y != b.y) bend = {a.x - 40, (a.y + b.y) / 2};
    trail(cr, a, b, bend);
  }
  for (int k = 0; k < 21; ++k) socket(cr, buttonCentre(k), floorLook(kBandFloor[int((buttonCentre(k).y) / 270.0)]));
}

void paintLevelMenuFog(Canvas& c) {
  cairo_t* cr = c.cr();
  const double W = c.width();
  // Opaque down to about y 1115 (the row under the fog stays hidden), then a
  // bank of billows, clear from y 1255 on. Every wave repeats every W pixels
  // and every shape is also drawn at x - W and x + W, so the sheet repeats
  // sideways without a seam.
  const Rgb light = hex(0xF6F3FB), shade = hex(0xD9D2EA);
  auto edge = [&](double x) {
    const double t = 2 * M_PI * x / W;
    return 1150 + 16 * std::sin(3 * t) + 10 * std::sin(7 * t + 1) + 6 * std::sin(13 * t + 2);
  };
  Scatter rng(99);
  struct Puff {
    double x, y, r;
  };
  std::vector<Puff> puffs;
  for (int i = 0; i < 30; ++i) {
    const double x = i * (W / 30) + rng.range(-10, 10), r = rng.range(40, 64);
    puffs.push_back({x, edge(x) - r * 0.3, r});
  }
  // The silhouette, with soft edges.
  softShadow(cr, [&](cairo_t* cr) {
    cairo_move_to(cr, -10, -10);
    cairo_line_to(cr, W + 10, -10);
    for (double x = W + 10; x >= -10; x -= 10) cairo_line_to(cr, x, edge(x));
    cairo_close_path(cr);
    for (const Puff& p : puffs)
      for (double shift : {-W, 0.0, W}) circlePath(cr, p.x + shift, p.y, p.r);
  }, 8, kWhite);
  // Colour and volume painted onto the silhouette only.
  cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
  setVertical(cr, 0, light, 1230, mix(light, shade, 0.8));
  cairo_paint(cr);
  for (int i = 0; i < 70; ++i) {
    const double x = rng.range(0, W), y = rng.range(40, 1080), r = rng.range(60, 140);
    const bool lit = rng.chance(0.5);
    for (double shift : {-W, 0.0, W})
      softShadow(cr, [&](cairo_t* cr) { circlePath(cr, x + shift, y, r); }, r * 0.6,
                 withAlpha(lit ? kWhite : shade, 0.35));
  }
  for (const Puff& p : puffs)
    for (double shift : {-W, 0.0, W}) {
      softShadow(cr, [&](cairo_t* cr) { circlePath(cr, p.x + shift, p.y + p.r * 0.45, p.r * 0.7); }, 16,
                 withAlpha(shade, 0.5));
      softShadow(cr, [&](cairo_t* cr) { circlePath(cr, p.x + shift - p.r * 0.2, p.y - p.r * 0.4, p.r * 0.8); }, 22,
                 withAlpha(kWhite, 0.45));
    }
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

void paintLevelMenuPanel(Canvas& c, bool dark) {
  cairo_t* cr = c.cr();
  const Rgb paper = dark ? kPanelDark : kPanelFill;
  const Rgb card = dark ? kPanelDarkDeep : hex(0xF5E4C3);
  const Rgb edge = dark ? darker(kPanelEdge, 0.35) : kPanelEdge;
  // The panel covers the screen right of the map (which ends at x 1166).
  auto panel = [](cairo_t* cr) { roundedRectPath(cr, 1140, -40, 840, 1160, 40); };
  softShadow(cr, panel, 18, withAlpha(kOutline, 0.6), -6, 0);
  panel(cr);
  setColor(cr, edge);
  cairo_fill(cr);
  roundedRectPath(cr, 1156, -40, 824, 1160, 32);
  setColor(cr, paper);
  cairo_fill(cr);
  panel(cr);
  stroke(cr, kOutline, 4);
  // Title strip.
  roundedRectPath(cr, 1180, 36, 715, 90, 22);
  setColor(cr, card);
  cairo_fill(cr);
  // Three score cards: heading at y 170, 459 and 748, histogram over the base
  // line 182 pixels lower, the five best rows to the right.
  for (int k = 0; k < 3; ++k) {
    const double y = 158 + 289 * k;
    roundedRectPath(cr, 1180, y, 715, 230, 22);
    setColor(cr, card);
    cairo_fill_preserve(cr);
    stroke(cr, withAlpha(edge, 0.8), 2);
    roundedRectPath(cr, 1257, y + 6, 291, 46, 14);
    setColor(cr, withAlpha(dark ? lighter(card, 0.08) : darker(card, 0.06), 1));
    cairo_fill(cr);
    drawCounterIcon(cr, k, 1220, y + 30);
    const double baseline = 352 + 291 * k;  // 352, 643, 934
    cairo_move_to(cr, 1262, baseline + 0.5);
    cairo_line_to(cr, 1545, baseline + 0.5);
    stroke(cr, withAlpha(dark ? kWhite : kOutline, 0.35), 2);
    cairo_move_to(cr, 1566, y + 40);
    cairo_line_to(cr, 1566, y + 200);
    stroke(cr, withAlpha(edge, 0.7), 2);
  }
  // Bottom strip with the world and score switches.
  roundedRectPath(cr, 1180, 972, 715, 80, 22);
  setColor(cr, card);
  cairo_fill(cr);
  for (double x : {1164.0 + 12, 1904.0}) {
    for (double y : {20.0, 1060.0}) {
      circlePath(cr, x, y, 6);
      fillOutlined(cr, kPanelAccent, 2);
    }
  }
}
