// The 76 x 76 icons of the palette, the shortcut page and the help texts: each
// kind's creature on a round badge of its own colour, told apart by its
// silhouette and prop as on the board.
#include <cmath>

#include "pictures/painters.hpp"
#include "pictures/sheet_creatures.hpp"

using namespace draw;

namespace {

// Centre of the 76 x 76 icon space; the badge, the empty socket, the arrow signs and the sheet
// creature in paintSelectIcon are all placed around it.
constexpr double kC = 38;  // icon centre

// The badge has radius 34, which leaves a 4-pixel margin inside the 76-pixel icon for the outline
// and the shadow offset 2 pixels down. Its gradient is the kind's colour lightened by 0.75 at a
// highlight up and to the left, (28, 26), and by 0.35 at the rim, so the badge is always paler
// than the creature drawn on it.
void badge(cairo_t* cr, Rgb color) {
  softShadow(cr, [](cairo_t* cr) { circlePath(cr, kC, kC + 2, 34); }, 3, withAlpha(kOutline, 0.45));
  circlePath(cr, kC, kC, 34);
  setRadial(cr, kC - 10, kC - 12, 44, lighter(color, 0.75), lighter(color, 0.35));
  cairo_fill_preserve(cr);
  stroke(cr, kOutline, 3);
}

// An elliptical body in the kind's colour with a 2.5-pixel outline, passed to the shared body
// helper.
void blob(cairo_t* cr, double cx, double cy, double rx, double ry, Rgb color) {
  body(cr, [=](cairo_t* cr) { ellipsePath(cr, cx, cy, rx, ry); }, BodyStyle{color, 2.5, 0.3, 0.35});
}

// Eye spacing and sizes scale with s, but the smile's line width stays 2.2. A smileDepth of 0
// leaves the mouth out, which Pop, Mag and Floor use because they draw their own mouth or none.
// For example, s = 0.9 puts the eyes 11.7 apart and the smile 9.9 below them.
void face(cairo_t* cr, double cx, double cy, double s = 1, double lookX = 0, double smileDepth = 4) {
  EyeStyle e;
  e.lookX = lookX;
  e.lineWidth = 2;
  eyePair(cr, cx, cy, 13 * s, 5.5 * s, 7 * s, e);
  if (smileDepth != 0) smile(cr, cx, cy + 11 * s, 10 * s, smileDepth * s, 2.2);
}

// A can 14s wide and 20s tall, centred on (x, y). The outline is traced again after the label band
// so that the band, 8s tall across the middle, does not cover the outline's edge. Line widths do
// not scale with s.
void miniCan(cairo_t* cr, double x, double y, double s, Rgb label) {
  roundedRectPath(cr, x - 7 * s, y - 10 * s, 14 * s, 20 * s, 3 * s);
  fillOutlined(cr, hex(0xC9CED8), 2);
  cairo_rectangle(cr, x - 7 * s, y - 4 * s, 14 * s, 8 * s);
  setColor(cr, label);
  cairo_fill(cr);
  roundedRectPath(cr, x - 7 * s, y - 10 * s, 14 * s, 20 * s, 3 * s);
  stroke(cr, kOutline, 2);
}

// The arrow points along +x in its own frame: the tip is at len/2, the head is 0.42 len wide on
// each side and the shaft 0.18 len. With len 40 that gives a tip at 20, a head of ±16.8 and a
// shaft of ±7.2. The save and restore undo the translation and rotation for the caller.
void arrowShape(cairo_t* cr, double cx, double cy, double angle, double len, Rgb color) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, angle);
  roundedPolygonPath(cr, {{len / 2, 0}, {0, -len * 0.42}, {0, -len * 0.18}, {-len / 2, -len * 0.18},
                          {-len / 2, len * 0.18}, {0, len * 0.18}, {0, len * 0.42}}, 2.5);
  fillOutlined(cr, color, 2.5);
  cairo_restore(cr);
}

// Screen angle of a grid direction: right is +column (down-right on screen),
// up is -row (up-right), left is -column, down is +row.
double gridAngle(int direction) {
  // Uses the same 114 across by 66 down step that the board tiles use in main_menu.cpp, so the
  // arrows follow the isometric grid at about 30 degrees rather than 45.
  const double a = std::atan2(66.0, 114.0);
  // Cairo's y axis points down, so a positive angle turns toward down-right. Direction 0 is right,
  // 1 is up and 2 is left; every other value falls to down.
  switch (direction) {
    case 0: return a;
    case 1: return -a;
    case 2: return M_PI + a;
    default: return M_PI - a;
  }
}

// Draws in the 76 x 76 space. Later shapes cover earlier ones, so limbs, poles and feet drawn
// before a body sit behind it. withBadge only controls the kind's coloured badge: Empty and the
// arrow kinds always draw their own socket or sign.
void paintKind(cairo_t* cr, IconKind kind, bool withBadge) {
  switch (kind) {
    case IconKind::In: {
      const Rgb c = hex(0x4A90E2);
      if (withBadge) badge(cr, c);
      blob(cr, 38, 44, 20, 21, c);
      face(cr, 36, 40, 1, 0.3);
      // The catcher's mitt, held out.
      body(cr, [](cairo_t* cr) { ellipsePath(cr, 60, 46, 10, 12); }, BodyStyle{hex(0xB5713F), 2.5, 0.3, 0.3});
      // Two dark creases across the mitt, stroked together in one pass.
      cairo_move_to(cr, 56, 40);
      cairo_line_to(cr, 63, 43);
      cairo_move_to(cr, 55, 46);
      cairo_line_to(cr, 64, 49);
      stroke(cr, darker(hex(0xB5713F), 0.5), 1.5);
      break;
    }
    case IconKind::Out: {
      const Rgb c = hex(0xF5A623);
      if (withBadge) badge(cr, c);
      blob(cr, 34, 46, 19, 20, c);
      face(cr, 32, 42, 1, -0.2);
      // The long throwing arm up high, a can in hand.
      cairo_move_to(cr, 48, 40);
      cairo_curve_to(cr, 56, 34, 58, 24, 56, 18);
      stroke(cr, kOutline, 8);
      cairo_move_to(cr, 48, 40);
      cairo_curve_to(cr, 56, 34, 58, 24, 56, 18);
      stroke(cr, c, 4);
      // Sits near the arm's end at (56, 18).
      miniCan(cr, 57, 15, 0.75, hex(0xFFF6E5));
      break;
    }
    case IconKind::Direction: {
      const Rgb c = hex(0xF8D147);
      if (withBadge) badge(cr, c);
      blob(cr, 30, 48, 17, 19, c);
      face(cr, 28, 45, 0.9, 0.4);
      // The pole runs from the ground up to the bottom of the sign, which has radius 15 around
      // (50, 26); the arrow on the sign shows grid direction 0.
      cairo_move_to(cr, 50, 62);
      cairo_line_to(cr, 50, 30);
      stroke(cr, kOutline, 4);
      circlePath(cr, 50, 26, 15);
      fillOutlined(cr, hex(0xFFFFFF), 2.5);
      arrowShape(cr, 50, 26, gridAngle(0), 20, hex(0xE5484D));
      break;
    }
    case IconKind::Jump: {
      const Rgb c = hex(0x8BD346);
      if (withBadge) badge(cr, c);
      // Spring legs under a wide frog body.
      cairo_move_to(cr, 28, 66);
      // A zigzag between x 22 and 34 (then 42 and 54), rising 3 per step: (22,62), (34,59),
      // (22,56), (34,53). The body drawn next covers the top of the springs.
      for (int k = 0; k < 4; ++k) cairo_line_to(cr, k % 2 ? 34 : 22, 62 - k * 3);
      cairo_move_to(cr, 48, 66);
      for (int k = 0; k < 4; ++k) cairo_line_to(cr, k % 2 ? 54 : 42, 62 - k * 3);
      stroke(cr, kOutline, 2.5);
      blob(cr, 38, 44, 25, 15, c);
      EyeStyle e;
      e.lineWidth = 2;
      // Two big separate eyes set on top of the flat body, whose top edge is at y 29.
      eye(cr, 28, 28, 7, 8, e);
      eye(cr, 48, 28, 7, 8, e);
      smile(cr, 38, 47, 22, 5, 2.2);
      break;
    }
    case IconKind::Dup: {
      const Rgb c = hex(0x9B6DD6);
      if (withBadge) badge(cr, c);
      // One wide base with two round heads on it; each face looks outward through its lookX sign.
      blob(cr, 38, 52, 24, 14, c);
      blob(cr, 26, 34, 12, 12, c);
      blob(cr, 50, 34, 12, 12, c);
      face(cr, 26, 33, 0.7, -0.3, 3);
      face(cr, 50, 33, 0.7, 0.3, 3);
      break;
    }
    case IconKind::If: {
      const Rgb c = hex(0x2BB3A6);
      if (withBadge) badge(cr, c);
      // Raised arm.
      cairo_move_to(cr, 50, 44);
      cairo_line_to(cr, 60, 22);
      stroke(cr, kOutline, 8);
      cairo_move_to(cr, 50, 44);
      cairo_line_to(cr, 60, 22);
      stroke(cr, c, 4);
      circlePath(cr, 60, 20, 5);
      fillOutlined(cr, kWhite, 2);
      blob(cr, 36, 48, 19, 18, c);
      face(cr, 35, 46, 0.9, 0);
      // Officer cap and whistle.
      roundedPolygonPath(cr, {{20, 34}, {24, 24}, {48, 24}, {52, 34}}, 3);
      fillOutlined(cr, hex(0x1F6F8B), 2.5);
      roundedRectPath(cr, 18, 32, 36, 5, 2.5);
      fillOutlined(cr, hex(0x2B2440), 1);
      circlePath(cr, 36, 28, 3);
      fillOutlined(cr, hex(0xF8D147), 1.5);
      break;
    }
    case IconKind::Pop: {
      const Rgb c = hex(0x3CC48A);
      if (withBadge) badge(cr, c);
      // Floppy ears, round belly, wide open mouth.
      body(cr, [](cairo_t* cr) { ellipsePath(cr, 18, 34, 7, 12); }, BodyStyle{darker(c, 0.3), 2.5, 0, 0});
      body(cr, [](cairo_t* cr) { ellipsePath(cr, 58, 34, 7, 12); }, BodyStyle{darker(c, 0.3), 2.5, 0, 0});
      blob(cr, 38, 44, 23, 22, c);
      // The smile is left out here; the open mouth and tongue below it stand in for it.
      face(cr, 38, 34, 0.9, 0, 0);
      ellipsePath(cr, 38, 52, 10, 7);
      fillOutlined(cr, hex(0x7A2E3A), 2);
      ellipsePath(cr, 38, 56, 5, 3);
      setColor(cr, hex(0xF27A8A));
      cairo_fill(cr);
      break;
    }
    case IconKind::Math: {
      const Rgb c = hex(0xC0674A);
      if (withBadge) badge(cr, c);
      // A tall, narrow body, which leaves the right half of the icon for the slate.
      blob(cr, 30, 46, 15, 24, c);
      face(cr, 29, 35, 0.8, 0.5, 3);
      // The slate.
      roundedRectPath(cr, 40, 28, 28, 30, 4);
      fillOutlined(cr, hex(0x3D4B46), 2.5);
      TextStyle t;
      t.font = "Dosis-Bold";
      t.size = 15;
      t.fill = kWhite;
      // Two rows of operator signs in white, centred on the slate's middle at x 54.
      textCentered(cr, t, "+-", 54, 37);
      textCentered(cr, t, "x/", 54, 50);
      break;
    }
    case IconKind::Nb: {
      const Rgb c = hex(0xF06EAA);
      if (withBadge) badge(cr, c);
      blob(cr, 30, 46, 18, 20, c);
      face(cr, 29, 42, 0.9, 0.5);
      // A cream card with a big number, held beside the body.
      roundedRectPath(cr, 44, 22, 22, 30, 4);
      fillOutlined(cr, hex(0xFFF6E5), 2.5);
      TextStyle t;
      t.font = "Dosis-Bold";
      t.size = 26;
      t.fill = kOutline;
      textCentered(cr, t, "7", 55, 37);
      break;
    }
    case IconKind::Swap: {
      const Rgb c = hex(0x37C3E8);
      if (withBadge) badge(cr, c);
      // Two long arms crossing over the head.
      for (int s = -1; s <= 1; s += 2) {
        cairo_move_to(cr, 38 - 10 * s, 44);
        cairo_curve_to(cr, 38 - 6 * s, 30, 38 + 10 * s, 22, 38 + 20 * s, 18);
        stroke(cr, kOutline, 7);
        cairo_move_to(cr, 38 - 10 * s, 44);
        cairo_curve_to(cr, 38 - 6 * s, 30, 38 + 10 * s, 22, 38 + 20 * s, 18);
        stroke(cr, c, 3.5);
      }
      miniCan(cr, 18, 18, 0.7, hex(0xF5A623));
      miniCan(cr, 58, 18, 0.7, hex(0x9B6DD6));
      blob(cr, 38, 52, 18, 15, c);
      face(cr, 38, 50, 0.85, 0, 3);
      break;
    }
    case IconKind::Comp: {
      const Rgb c = hex(0xD4A72C);
      if (withBadge) badge(cr, c);
      blob(cr, 38, 52, 14, 15, c);
      face(cr, 38, 50, 0.8, 0, 3);
      // The balance beam with two pans.
      cairo_move_to(cr, 38, 38);
      cairo_line_to(cr, 38, 20);
      cairo_move_to(cr, 14, 24);
      cairo_line_to(cr, 62, 20);
      stroke(cr, kOutline, 3);
      for (int s = -1; s <= 1; s += 2) {
        // The pans hang from (16, 24) and (60, 20), the two ends of the beam, so the tilt matches
        // the beam's slope.
        double x = 38 + 22 * s, y = 22 - 2 * s;
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x - 7, y + 12);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + 7, y + 12);
        stroke(cr, kOutline, 1.5);
        roundedPolygonPath(cr, {{x - 10, y + 12}, {x + 10, y + 12}, {x + 6, y + 17}, {x - 6, y + 17}}, 2);
        fillOutlined(cr, hex(0xF3D37A), 2);
      }
      // The pivot comes last so that it covers the post and beam joint.
      circlePath(cr, 38, 20, 3.5);
      fillOutlined(cr, hex(0xF3D37A), 2);
      break;
    }
    case IconKind::Mag: {
      const Rgb c = hex(0x5B4BC4);
      if (withBadge) badge(cr, c);
      // Staff with a glowing tip.
      cairo_move_to(cr, 58, 66);
      cairo_line_to(cr, 58, 22);
      stroke(cr, hex(0x8B5E3C), 4);
      softShadow(cr, [](cairo_t* cr) { circlePath(cr, 58, 18, 7); }, 4, withAlpha(hex(0x9C8CFF), 0.9));
      circlePath(cr, 58, 18, 5);
      fillOutlined(cr, hex(0xE9E4FF), 2);
      // Robe and pointed hat.
      roundedPolygonPath(cr, {{20, 66}, {28, 36}, {44, 36}, {52, 66}}, 6);
      fillOutlined(cr, c, 2.5);
      face(cr, 36, 44, 0.8, 0.3, 0);
      roundedPolygonPath(cr, {{18, 34}, {36, 6}, {54, 34}}, 4);
      fillOutlined(cr, darker(c, 0.2), 2.5);
      starPath(cr, 37, 24, 5, 2.2);
      fillOutlined(cr, hex(0xF8D147), 1.2);
      break;
    }
    case IconKind::Floor: {
      const Rgb c = hex(0x8B5E3C);
      if (withBadge) badge(cr, c);
      // A mole peeking out of a hole.
      ellipsePath(cr, 38, 58, 26, 8);
      fillOutlined(cr, hex(0x3A2A24), 2.5);
      body(cr, [](cairo_t* cr) {
        roundedPolygonPath(cr, {{20, 58}, {22, 30}, {38, 20}, {54, 30}, {56, 58}}, 12);
      }, BodyStyle{c, 2.5, 0.3, 0.3});
      face(cr, 38, 34, 0.8, 0, 0);
      ellipsePath(cr, 38, 45, 6, 4.5);
      fillOutlined(cr, hex(0xF49AB0), 2);
      for (int s = -1; s <= 1; s += 2) {
        ellipsePath(cr, 38 + 17 * s, 54, 6, 4);
        fillOutlined(cr, hex(0xF3E2C8), 2);
      }
      break;
    }
    case IconKind::Cursor: {
      const Rgb c = hex(0xE6E0FF);
      // The badge colour (warm yellow) differs from the pale body colour c.
      if (withBadge) badge(cr, hex(0xFFD166));
      // A glow around the lamp, drawn before the stem and bulb.
      softShadow(cr, [](cairo_t* cr) { circlePath(cr, 38, 16, 9); }, 5, withAlpha(hex(0xFFF3B0), 1));
      cairo_move_to(cr, 38, 28);
      cairo_line_to(cr, 38, 18);
      stroke(cr, kOutline, 2.5);
      circlePath(cr, 38, 16, 6);
      fillOutlined(cr, hex(0xFFE27A), 2);
      // The feet go before the body so only their lower parts show.
      for (int s = -1; s <= 1; s += 2) {
        roundedRectPath(cr, 38 + 8 * s - 5, 56, 10, 10, 4);
        fillOutlined(cr, darker(c, 0.3), 2);
      }
      blob(cr, 38, 44, 18, 17, c);
      face(cr, 38, 42, 0.9, 0, 3);
      break;
    }
    case IconKind::Tower: {
      if (withBadge) badge(cr, hex(0xB5713F));
      // Three crates at y 52, 36 and 20. Each is 4 narrower than the one below and 2 further
      // right, so they stay centred on x 38, with a small can on each.
      for (int k = 0; k < 3; ++k) {
        double y = 52 - k * 16;
        roundedRectPath(cr, 22 + k * 2, y, 32 - k * 4, 16, 3);
        fillOutlined(cr, k % 2 ? hex(0xC98A52) : hex(0xB5713F), 2.5);
        miniCan(cr, 38, y + 6, 0.55, hex(0xFFF6E5));
      }
      break;
    }
    case IconKind::Stack: {
      if (withBadge) badge(cr, hex(0x8C7A9E));
      // A slanted shelf with cans piling down to the right.
      cairo_move_to(cr, 12, 30);
      cairo_line_to(cr, 64, 60);
      stroke(cr, kOutline, 7);
      cairo_move_to(cr, 12, 30);
      cairo_line_to(cr, 64, 60);
      stroke(cr, hex(0xC98A52), 3.5);
      const Rgb labels[] = {hex(0x4A90E2), hex(0xF5A623), hex(0x3CC48A)};
      for (int k = 0; k < 3; ++k) miniCan(cr, 24 + k * 14, 20 + k * 8, 0.8, labels[k]);
      break;
    }
    // Drawn whether or not withBadge is set.
    case IconKind::Empty: {
      // An empty socket: nothing to take here.
      circlePath(cr, kC, kC, 32);
      setColor(cr, withAlpha(hex(0x6E6884), 0.55));
      cairo_fill_preserve(cr);
      stroke(cr, withAlpha(kOutline, 0.8), 3);
      circlePath(cr, kC, kC, 24);
      const double dash[] = {6, 6};
      // Dashes of 6 on, 6 off for the inner ring only. The next call resets the context to solid
      // lines so that later drawing is not dashed.
      cairo_set_dash(cr, dash, 2, 0);
      stroke(cr, withAlpha(hex(0xC9C3DD), 0.8), 3);
      cairo_set_dash(cr, nullptr, 0, 0);
      break;
    }
    case IconKind::ArrowUp:
    case IconKind::ArrowLeft:
    case IconKind::ArrowDown:
    case IconKind::ArrowRight: {
      // Maps the four arrow kinds onto gridAngle's direction numbers.
      const int direction = kind == IconKind::ArrowRight ? 0 : kind == IconKind::ArrowUp ? 1
                            : kind == IconKind::ArrowLeft ? 2 : 3;
      // The crossing guard's round sign with the arrow it would show.
      softShadow(cr, [](cairo_t* cr) { circlePath(cr, kC, kC + 2, 33); }, 3, withAlpha(kOutline, 0.45));
      circlePath(cr, kC, kC, 33);
      fillOutlined(cr, hex(0xF8D147), 3);
      circlePath(cr, kC, kC, 26);
      fillOutlined(cr, kWhite, 2.5);
      arrowShape(cr, kC, kC, gridAngle(direction), 40, hex(0xE5484D));
      break;
    }
  }
}

// Gives the same colours that paintKind uses for its badges. Stack, Empty and the arrow kinds fall
// to the default, which is Stack's own badge colour.
Rgb badgeColor(IconKind kind) {
  switch (kind) {
    case IconKind::In: return hex(0x4A90E2);
    case IconKind::Out: return hex(0xF5A623);
    case IconKind::Floor: return hex(0x8B5E3C);
    case IconKind::Direction: return hex(0xF8D147);
    case IconKind::Jump: return hex(0x8BD346);
    case IconKind::Dup: return hex(0x9B6DD6);
    case IconKind::If: return hex(0x2BB3A6);
    case IconKind::Pop: return hex(0x3CC48A);
    case IconKind::Math: return hex(0xC0674A);
    case IconKind::Nb: return hex(0xF06EAA);
    case IconKind::Swap: return hex(0x37C3E8);
    case IconKind::Comp: return hex(0xD4A72C);
    case IconKind::Mag: return hex(0x5B4BC4);
    case IconKind::Cursor: return hex(0xFFD166);
    case IconKind::Tower: return hex(0xB5713F);
    default: return hex(0x8C7A9E);
  }
}

}  // namespace

void paintSelectIcon(Canvas& c, IconKind kind) {
  cairo_t* cr = c.cr();
  // The creature as the board shows it, on its badge; the drawn portrait when
  // the monster sheets are not there.
  badge(cr, badgeColor(kind));
  // The sheet creature is 60 x 60, centred one pixel below the icon centre; when it is drawn, the
  // icon is finished.
  if (drawSheetCreature(cr, kind, kC, kC + 1, 60, 60)) return;
  // Otherwise the whole canvas is cleared, including the badge just drawn, because paintKind draws
  // its own badge and Empty and the arrows need none. The save and restore put the operator back
  // afterward.
  cairo_save(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_paint(cr);
  cairo_restore(cr);
  paintKind(cr, kind, true);
}

// Callers scale and place this 76 x 76 drawing; main_menu.cpp maps its point (38, 68) to the
// creature's feet.
void drawCreature(cairo_t* cr, IconKind kind) { paintKind(cr, kind, false); }
