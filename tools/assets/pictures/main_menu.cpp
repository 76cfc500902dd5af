// The title screen: an evening sky over the floating board, the game's
// creatures gathered on it, the title, and the window icon.
#include <cmath>

#include "pictures/painters.hpp"
#include "pictures/sheet_creatures.hpp"
#include "pictures/scatter.hpp"

using namespace draw;

namespace {

// A creature of the palette, drawn at scale s with its feet near (x, y).
void creature(cairo_t* cr, IconKind kind, double x, double y, double s, bool mirrored = false) {
  softShadow(cr, [=](cairo_t* cr) { ellipsePath(cr, x, y, 26 * s, 7 * s); }, 4 * s, withAlpha(kOutline, 0.45));
  // As the board shows them when their sheets are there, standing on (x, y).
  const double size = 62 * s;
  if (drawSheetCreature(cr, kind, x, y - size / 2 + 4 * s, size, size, mirrored)) return;
  Saved keep(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, mirrored ? -s : s, s);
  cairo_translate(cr, -38, -68);
  drawCreature(cr, kind);
}

void isoTile(cairo_t* cr, double cx, double top, double hw, double hh, Rgb color) {
  diamondPath(cr, cx, top + 8, hw, hh, hw * 0.18);
  fillOutlined(cr, darker(color, 0.35), 3);
  diamondPath(cr, cx, top, hw, hh, hw * 0.18);
  setLinear(cr, {cx - hw, top}, {cx + hw, top + 2 * hh}, {lighter(color, 0.15), color});
  cairo_fill_preserve(cr);
  stroke(cr, kOutline, 3);
}

}  // namespace

void paintMainMenuBG(Canvas& c) {
  cairo_t* cr = c.cr();
  const double W = c.width(), H = c.height();
  // Evening sky: deep blue above, warm glow at the horizon.
  setLinear(cr, {0, 0}, {0, H}, {hex(0x2E2A5C), hex(0x5A4C8C), hex(0xC77BA0), hex(0xF6B77C)});
  cairo_paint(cr);
  Scatter rng(2024);
  for (int i = 0; i < 120; ++i) {
    const double x = rng.range(0, W), y = rng.range(0, H * 0.5), r = rng.range(0.8, 2.4);
    circlePath(cr, x, y, r);
    setColor(cr, withAlpha(kWhite, rng.range(0.4, 0.95)));
    cairo_fill(cr);
  }
  for (int i = 0; i < 6; ++i) {
    const double x = rng.range(0, W), y = rng.range(30, 400);
    starPath(cr, x, y, 7, 2.5, 0);
    setColor(cr, withAlpha(hex(0xFFF3B0), 0.9));
    cairo_fill(cr);
  }
  // A big soft moon.
  softShadow(cr, [](cairo_t* cr) { circlePath(cr, 1500, 170, 90); }, 50, withAlpha(hex(0xFFF3D0), 0.6));
  circlePath(cr, 1500, 170, 80);
  setRadial(cr, 1475, 145, 100, hex(0xFFFBEA), hex(0xF3E2B0));
  cairo_fill_preserve(cr);
  stroke(cr, kOutline, 4);
  // Far hills.
  for (int layer = 0; layer < 3; ++layer) {
    const Rgb hill = mix(hex(0x6B5A9E), hex(0x2E2745), layer / 2.0);
    cairo_move_to(cr, 0, H);
    for (double x = 0; x <= W; x += 30)
      cairo_line_to(cr, x, 620 + layer * 110 + 45 * std::sin(x / (260.0 - layer * 40) + layer * 1.7));
    cairo_line_to(cr, W, H);
    cairo_close_path(cr);
    setColor(cr, hill);
    cairo_fill(cr);
  }
  // Floating floors in the distance, like the game's boards.
  const Rgb tiles[] = {hex(0xF7E7B4), hex(0xE9D8A6), hex(0xD9C7A0)};
  const double islands[][3] = {{180, 300, 0.35}, {1150, 420, 0.28}};
  for (int k = 0; k < 2; ++k) {
    const double x = islands[k][0], y = islands[k][1], s = islands[k][2];
    for (int r = 0; r < 3; ++r)
      for (int col = 0; col < 3; ++col)
        isoTile(cr, x + (col - r) * 114 * s, y + (col + r) * 66 * s, 110 * s, 63 * s, tiles[k]);
  }
  // A soft dusk shade behind the menu entries on the right (no hard panel:
  // the ending shows this picture alone).
  softShadow(cr, [](cairo_t* cr) { roundedRectPath(cr, 1440, 330, 560, 680, 60); }, 70,
             withAlpha(hex(0x231D38), 0.75));
  // And the ground under the version label.
  setVertical(cr, 880, withAlpha(kOutline, 0), H, withAlpha(kOutline, 0.6));
  cairo_rectangle(cr, 0, 880, W, H - 880);
  cairo_fill(cr);
}

void paintMainMenuMonsters(Canvas& c) {
  cairo_t* cr = c.cr();
  // The board they stand on: a 5 x 3 patch of tiles.
  const double ox = 640, oy = 222, s = 0.9;
  softShadow(cr, [=](cairo_t* cr) { diamondPath(cr, ox - 40, oy + 10, 600, 350, 80); }, 30, withAlpha(kOutline, 0.5));
  for (int r = 0; r < 4; ++r)
    for (int col = 0; col < 5; ++col) {
      const Rgb t = (col + r) % 2 ? hex(0xF7E7B4) : hex(0xEAD9A2);
      isoTile(cr, ox + (col - r) * 114 * s - 114 * s, oy + (col + r) * 66 * s - 40, 108 * s, 62 * s, t);
    }
  // The cast, back to front.
  struct Cast {
    IconKind kind;
    double x, y, s;
    bool mirrored;
  };
  const Cast cast[] = {
      {IconKind::Mag, 470, 250, 2.6, false},   {IconKind::Comp, 690, 270, 2.4, false},
      {IconKind::Dup, 880, 330, 2.5, true},    {IconKind::Math, 300, 330, 2.6, false},
      {IconKind::Floor, 1040, 420, 2.4, true}, {IconKind::Swap, 560, 390, 2.5, false},
      {IconKind::In, 180, 440, 2.7, false},    {IconKind::Nb, 780, 470, 2.6, false},
      {IconKind::Jump, 400, 520, 2.6, false},  {IconKind::Pop, 620, 580, 2.9, false},
      {IconKind::Out, 940, 600, 2.7, true},    {IconKind::Direction, 230, 620, 2.6, false},
      {IconKind::If, 830, 660, 2.5, true},
  };
  for (const Cast& m : cast) creature(cr, m.kind, m.x, m.y, m.s, m.mirrored);
  // The little lamp-carrying cursor leads the way.
  creature(cr, IconKind::Cursor, 1090, 640, 2.2, true);
}

void paintMainMenuTitle(Canvas& c) {
  cairo_t* cr = c.cr();
  const std::string title = "ZARBOLT";
  TextStyle t;
  t.font = "Dosis-Bold";
  t.size = 230;
  // Shadow, thick outline, warm gradient fill and a shine.
  cairo_save(cr);
  cairo_set_font_face(cr, font(t.font));
  cairo_set_font_size(cr, t.size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, title.c_str(), &e);
  const double x = (c.width() - e.width) / 2 - e.x_bearing, y = 150 - e.height / 2 - e.y_bearing;
  cairo_move_to(cr, x, y);
  cairo_text_path(cr, title.c_str());
  cairo_path_t* path = cairo_copy_path(cr);
  cairo_new_path(cr);
  softShadow(cr, [&](cairo_t* cr) { cairo_append_path(cr, path); }, 12, withAlpha(kOutline, 0.7), 0, 12);
  cairo_append_path(cr, path);
  stroke(cr, kOutline, 22);
  cairo_append_path(cr, path);
  stroke(cr, hex(0xF29E4C), 12);
  cairo_append_path(cr, path);
  stroke(cr, kOutline, 4);
  cairo_append_path(cr, path);
  setLinear(cr, {0, y + e.y_bearing}, {0, y + e.y_bearing + e.height}, {hex(0xFFF3B0), hex(0xFFD166), hex(0xF5A623)});
  cairo_fill(cr);
  {
    Saved keep(cr);
    cairo_append_path(cr, path);
    cairo_clip(cr);
    cairo_rectangle(cr, 0, y + e.y_bearing, c.width(), e.height * 0.38);
    setColor(cr, withAlpha(kWhite, 0.35));
    cairo_fill(cr);
  }
  cairo_path_destroy(path);
  cairo_restore(cr);
  // Sparkles around the title.
  const double sparkles[][3] = {{120, 50, 16}, {1270, 60, 20}, {1330, 230, 12}, {60, 230, 11}};
  for (auto& s : sparkles) {
    starPath(cr, s[0], s[1], s[2], s[2] * 0.4, 0.1);
    fillOutlined(cr, hex(0xFFF3B0), 3);
  }
}

void paintIcon(Canvas& c) {
  cairo_t* cr = c.cr();
  // Drawn in a 64 x 64 space, so every size of the desktop icon is the same drawing.
  Saved scaled(cr);
  cairo_scale(cr, c.width() / 64.0, c.height() / 64.0);
  roundedRectPath(cr, 2, 2, 60, 60, 16);
  setLinear(cr, {0, 0}, {0, 64}, {hex(0x5A4C8C), hex(0x2E2A5C)});
  cairo_fill_preserve(cr);
  stroke(cr, kOutline, 3);
  diamondPath(cr, 32, 38, 24, 13, 5);
  fillOutlined(cr, hex(0xF7E7B4), 2.5);
  Saved keep(cr);
  cairo_translate(cr, 32, 52);
  cairo_scale(cr, 0.62, 0.62);
  cairo_translate(cr, -38, -68);
  drawCreature(cr, IconKind::Cursor);
}
