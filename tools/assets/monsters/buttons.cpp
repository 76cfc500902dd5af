// Button sheets: each state of a button is one action clip of a single frame.
// Light panel buttons with dark icons; the game tints them blue when hovered.
#include <cmath>
#include <string>

#include "monsters/catalogue.hpp"
#include "monsters/style.hpp"

namespace monsters {

using draw::darker;
using draw::hex;
using draw::lighter;
using draw::withAlpha;
using sheets::action;
using sheets::Sheet;

namespace {

// A raised rounded panel: soft shadow, cream face, golden edge, outline.
void panelButton(cairo_t* cr, double x, double y, double w, double h, double r, Rgb face = draw::kPanelFill,
                 Rgb edge = draw::kPanelEdge) {
  // The shadow goes down first so every later layer covers it, and it follows the same rounded
  // rectangle as the panel.
  draw::softShadow(cr, [=](cairo_t* c) { draw::roundedRectPath(c, x, y, w, h, r); }, 4,
                   withAlpha(draw::kOutline, 0.45), 0, 3);
  // The full rectangle is filled with the edge colour and outlined 3 px wide. The face is inset 5
  // px on every side, so a 5 px rim of edge colour stays visible.
  draw::roundedRectPath(cr, x, y, w, h, r);
  draw::fillOutlined(cr, edge, 3);
  // The inset face's corner radius shrinks by the same 5 px but never below 2: r 24 gives 19, r 6
  // gives 2.
  draw::roundedRectPath(cr, x + 5, y + 5, w - 10, h - 10, std::max(2.0, r - 5));
  draw::setVertical(cr, y + 5, lighter(face, 0.5), y + h - 5, face);
  cairo_fill(cr);
  // A translucent white ellipse in the upper left, filled after the face, acts as a gloss spot.
  draw::ellipsePath(cr, x + w * 0.35, y + h * 0.22, w * 0.22, h * 0.08);
  draw::setColor(cr, withAlpha(draw::kWhite, 0.6));
  cairo_fill(cr);
}

// This is the round form of panelButton, with the same layers: shadow, outlined edge disc, a face
// disc 5 px smaller, then gloss.
void roundButton(cairo_t* cr, double cx, double cy, double r, Rgb face = draw::kPanelFill,
                 Rgb edge = draw::kPanelEdge) {
  draw::softShadow(cr, [=](cairo_t* c) { draw::circlePath(c, cx, cy, r); }, 4, withAlpha(draw::kOutline, 0.45), 0,
                   3);
  draw::circlePath(cr, cx, cy, r);
  draw::fillOutlined(cr, edge, 3);
  draw::circlePath(cr, cx, cy, r - 5);
  // The gradient spans the whole outer diameter, so the smaller face disc never shows either end
  // colour at full strength.
  draw::setVertical(cr, cy - r, lighter(face, 0.5), cy + r, face);
  cairo_fill(cr);
  draw::ellipsePath(cr, cx - r * 0.3, cy - r * 0.55, r * 0.4, r * 0.15);
  draw::setColor(cr, withAlpha(draw::kWhite, 0.6));
  cairo_fill(cr);
}

// Every button icon goes through here, so all icons share rounded corners and a 3 px outline.
void iconPath(cairo_t* cr, const std::vector<Point>& pts, double radius, Rgb fill) {
  draw::roundedPolygonPath(cr, pts, radius);
  draw::fillOutlined(cr, fill, 3);
}

// The points run from 0.45 size left of cx to 0.6 size right of it, so the shape's bulk sits left
// of cx. Size 54 at cx 62 spans x 37.7 to 94.4.
void playTriangle(cairo_t* cr, double cx, double cy, double size, Rgb fill) {
  iconPath(cr, {{cx - size * 0.45, cy - size * 0.6}, {cx + size * 0.6, cy}, {cx - size * 0.45, cy + size * 0.6}}, 5,
           fill);
}

// The ring is stroked twice on the same arc: a dark stroke 6 px wider underneath, then the colour,
// which leaves a 3 px outline on each side.
void circularArrow(cairo_t* cr, double cx, double cy, double r, double width, Rgb color) {
  cairo_new_path(cr);
  // The arc sweeps from -0.35π to 1.35π, clockwise on screen since y points down, leaving a 0.3π
  // gap at the top.
  cairo_arc(cr, cx, cy, r, -M_PI * 0.35, M_PI * 1.35);
  draw::stroke(cr, draw::kOutline, width + 6);
  cairo_arc(cr, cx, cy, r, -M_PI * 0.35, M_PI * 1.35);
  draw::stroke(cr, color, width);
  // The head sits at the arc's start angle, at the right edge of the gap, and its size scales with
  // the stroke width.
  const double a = -M_PI * 0.35;
  const Point tip{cx + std::cos(a) * r, cy + std::sin(a) * r};
  iconPath(cr, {{tip.x - width * 1.2, tip.y - width * 1.3}, {tip.x + width * 1.5, tip.y - width * 0.2},
                {tip.x - width * 0.4, tip.y + width * 1.5}},
           2, color);
}

}  // namespace

Sheet launchSheet() {
  // Two one-frame clips give a texture one 120 px column wide and two rows high: row 0 is play and
  // row 1 is stop.
  Sheet s{"launch", 120, 120, 0.1, {action("launch", 1), action("stop", 1)}, 0, nullptr};
  s.draw = [](cairo_t* cr, int clip, int) {
    panelButton(cr, 6, 6, 108, 108, 24);
    // clip is the texture row: 0 draws the play triangle, and any other row draws the stop square.
    if (clip == 0) {
      playTriangle(cr, 62, 60, 54, draw::kAccept);
    } else {
      draw::roundedRectPath(cr, 36, 34, 48, 48, 8);
      draw::fillOutlined(cr, draw::kError, 3);
    }
  };
  return s;
}

Sheet stepSheet() {
  Sheet s{"step", 120, 120, 0.1, {action("step", 1)}, 0, nullptr};
  s.draw = [](cairo_t* cr, int, int) {
    panelButton(cr, 6, 6, 108, 108, 24);
    // The triangle's tip reaches about x 79.6; the bar at x 74..86 is drawn after it and covers
    // that tip, so the two read as one icon.
    playTriangle(cr, 52, 60, 46, hex(0x4A90E2));
    draw::roundedRectPath(cr, 74, 36, 12, 48, 4);
    draw::fillOutlined(cr, hex(0x4A90E2), 3);
  };
  return s;
}

Sheet speedSheet() {
  // One clip per speed factor, from row 0 (x1) to row 2 (x20); both the chevron count and the
  // colour follow the row.
  Sheet s{"speed", 120, 120, 0.1, {action("x1", 1), action("x4", 1), action("x20", 1)}, 0, nullptr};
  s.draw = [](cairo_t* cr, int clip, int) {
    panelButton(cr, 6, 6, 108, 108, 24);
    // Function-local statics, built once on the first call.
    static const char* const labels[3] = {"x1", "x4", "x20"};
    static const Rgb colors[3] = {hex(0x3CC48A), hex(0xF29E4C), hex(0xE5484D)};
    // One, two or three chevrons above the factor.
    const int n = clip + 1;
    for (int i = 0; i < n; ++i) {
      // Chevrons sit 18 px apart and are centred on x 60: one at 60, two at 51 and 69, three at
      // 42, 60 and 78.
      const double x = 60 + (i - (n - 1) / 2.0) * 18;
      // Each chevron is a right-pointing arrowhead notched at x - 2; clip % 3 keeps the index
      // inside the three-entry tables.
      iconPath(cr, {{x - 8, 26}, {x + 6, 38}, {x - 8, 50}, {x - 2, 38}}, 1.5, colors[clip % 3]);
    }
    label(cr, labels[clip % 3], 60, 76, 40, draw::kOutline);
  };
  return s;
}

Sheet helpSheet() {
  Sheet s{"help", 120, 120, 0.1, {action("help", 1)}, 0, nullptr};
  s.draw = [](cairo_t* cr, int, int) {
    panelButton(cr, 6, 6, 108, 108, 24);
    label(cr, "?", 60, 60, 72, hex(0x5B4BC4), 3, draw::kOutline);
  };
  return s;
}

Sheet menuSheet() {
  Sheet s{"menu", 120, 120, 0.1, {action("options", 1)}, 0, nullptr};
  s.draw = [](cairo_t* cr, int, int) {
    panelButton(cr, 6, 6, 108, 108, 24);
    // A gear.
    cairo_new_path(cr);
    // Sixteen segments of π/8 each: even segments are teeth at radius 34, odd ones are gaps at
    // radius 26.
    const int teeth = 8;
    for (int i = 0; i < teeth * 2; ++i) {
      const double a0 = i * M_PI / teeth, a1 = (i + 1) * M_PI / teeth;
      const double r = i % 2 ? 26 : 34;
      // Only the first segment moves to its start point. Later arcs begin where the previous
      // radial line ended, so the outline stays one closed path.
      if (i == 0) cairo_move_to(cr, 60 + std::cos(a0) * r, 60 + std::sin(a0) * r);
      cairo_arc(cr, 60, 60, r, a0, a1);
      const double rn = i % 2 ? 34 : 26;
      // A radial line to the next segment's radius, at the shared angle, forms the flank of a
      // tooth.
      cairo_line_to(cr, 60 + std::cos(a1) * rn, 60 + std::sin(a1) * rn);
    }
    cairo_close_path(cr);
    draw::fillOutlined(cr, hex(0x8E96A3), 3);
    // A hub disc in the panel colour, drawn over the gear, reads as its axle hole.
    draw::circlePath(cr, 60, 60, 11);
    draw::fillOutlined(cr, draw::kPanelFill, 3);
  };
  return s;
}

Sheet resetSheet() {
  Sheet s{"reset", 74, 74, 0.1, {action("reset", 1)}, 0, nullptr};
  s.draw = [](cairo_t* cr, int, int) {
    roundButton(cr, 37, 36, 32);
    circularArrow(cr, 37, 37, 16, 6, draw::kPanelAccent);
  };
  return s;
}

Sheet trashSheet() {
  Sheet s{"trash", 74, 74, 0.1, {action("trash", 1)}, 0, nullptr};
  s.draw = [](cairo_t* cr, int, int) {
    roundButton(cr, 37, 36, 32);
    // A bin with its lid.
    iconPath(cr, {{23, 30}, {51, 30}, {48, 56}, {26, 56}}, 3, hex(0x8E96A3));
    // Each rib's lower end moves a tenth of its distance from x 37 further out, so 31 ends at 30.4
    // and 43 at 43.6. All three ribs are stroked together in one path.
    for (double x : {31.0, 37.0, 43.0}) {
      cairo_move_to(cr, x, 35);
      cairo_line_to(cr, x + (x - 37) * 0.1, 51);
    }
    draw::stroke(cr, draw::kOutline, 2);
    // The lid and handle come after the body so they overlap its top edge.
    draw::roundedRectPath(cr, 19, 22, 36, 7, 3);
    draw::fillOutlined(cr, hex(0xB8BEC8), 2.5);
    draw::roundedRectPath(cr, 32, 17, 10, 6, 2);
    draw::fillOutlined(cr, hex(0xB8BEC8), 2.5);
  };
  return s;
}

Sheet slotSheet() {
  // Row n - 1 shows the number n: the slot button shows slot n + 1 as its
  // action n, and the palette badge reads its count n from row n - 1 with a
  // 76 x 76 rectangle, so every cell keeps its top rows and right columns clear.
  Sheet s{"slot", kBadgeCell, kBadgeCell, 0.1, {}, 2, nullptr};
  // Clips number1 to number28, one per row, make the texture 28 × 74 = 2072 px high. With
  // extraWidth 2 it is 76 px wide, as wide as the badge's read rectangle.
  for (int n = 1; n <= kBadgeCells; ++n) s.clips.push_back(action("number" + std::to_string(n), 1));
  s.draw = [](cairo_t* cr, int clip, int) {
    const int n = clip + 1;
    const Rgb face = hex(0xF29E4C);
    draw::circlePath(cr, 37, 38, 31);
    draw::fillOutlined(cr, hex(0xFFF6E5), 3);
    draw::circlePath(cr, 37, 38, 25);
    // The gradient runs from y 13 to 63, exactly the inner disc's top and bottom (38 ± 25).
    draw::setVertical(cr, 13, lighter(face, 0.3), 63, darker(face, 0.1));
    cairo_fill(cr);
    draw::ellipsePath(cr, 30, 24, 12, 5);
    draw::setColor(cr, withAlpha(draw::kWhite, 0.5));
    cairo_fill(cr);
    // Numbers from 10 up drop from size 42 to 34 so that two digits fit inside the 50 px face.
    label(cr, std::to_string(n), 37, 39, n < 10 ? 42 : 34, draw::kWhite, 3, draw::kOutline);
  };
  return s;
}

Sheet replaySheet() {
  Sheet s{"replay", 50, 60, 0.1, {action("replay", 1)}, 0, nullptr};
  s.draw = [](cairo_t* cr, int, int) {
    panelButton(cr, 3, 6, 44, 48, 12);
    circularArrow(cr, 25, 30, 11, 4, hex(0x4A90E2));
    playTriangle(cr, 26, 30, 10, hex(0xF8D147));
  };
  return s;
}

Sheet keepEditingSheet() {
  Sheet s{"keepEditing", 90, 90, 0.1, {action("keepEditing", 1)}, 0, nullptr};
  s.draw = [](cairo_t* cr, int, int) {
    roundButton(cr, 45, 44, 40);
    // A pencil.
    draw::Saved keep(cr);
    cairo_translate(cr, 45, 45);
    // Rotating by -π/4 turns the pencil, which is laid out along +x from the eraser at -30 to the
    // tip at 28, so that its tip points up and right.
    cairo_rotate(cr, -M_PI / 4);
    draw::roundedRectPath(cr, -24, -8, 36, 16, 3);
    draw::fillOutlined(cr, hex(0xF8D147), 3);
    iconPath(cr, {{12, -8}, {28, 0}, {12, 8}}, 2, hex(0xF3D9A4));
    draw::roundedRectPath(cr, -30, -8, 8, 16, 3);
    draw::fillOutlined(cr, hex(0xF06EAA), 3);
  };
  return s;
}

Sheet nextLevelSheet() {
  Sheet s{"nextLevel", 90, 90, 0.1, {action("nextLevel", 1)}, 0, nullptr};
  s.draw = [](cairo_t* cr, int, int) {
    roundButton(cr, 45, 44, 40);
    // A block arrow: a shaft from x 24 to 46 between y 34 and 54, and a head ending in the point
    // at (68, 44).
    iconPath(cr, {{24, 34}, {46, 34}, {46, 22}, {68, 44}, {46, 66}, {46, 54}, {24, 54}}, 3, draw::kAccept);
  };
  return s;
}

Sheet saveGifSheet() {
  Sheet s{"saveGif", 90, 90, 0.1, {action("saveGif", 1)}, 0, nullptr};
  s.draw = [](cairo_t* cr, int, int) {
    roundButton(cr, 45, 44, 40);
    // A strip of film tilted a little, a picture of the sky with a play sign.
    draw::Saved keep(cr);
    cairo_translate(cr, 45, 45);
    cairo_rotate(cr, -M_PI / 16);
    draw::roundedRectPath(cr, -27, -20, 54, 40, 5);
    draw::fillOutlined(cr, hex(0x3A3156), 3);
    // Five holes per edge at x -21.5 + 10 i span -21.5 to 23.5, placed evenly on the 54 px strip.
    // The colour set for the top hole also fills the bottom one.
    for (int i = 0; i < 5; ++i) {
      const double x = -21.5 + i * 10;
      draw::roundedRectPath(cr, x, -17, 5, 4, 1);
      draw::setColor(cr, hex(0xFFF6E5));
      cairo_fill(cr);
      draw::roundedRectPath(cr, x, 13, 5, 4, 1);
      cairo_fill(cr);
    }
    // The sky picture fills the band between the two rows of holes, y -10 to 10.
    draw::roundedRectPath(cr, -20, -10, 40, 20, 3);
    draw::setVertical(cr, -10, hex(0x8FD3FF), 10, hex(0x4A90E2));
    cairo_fill(cr);
    iconPath(cr, {{-5, -7}, {8, 0}, {-5, 7}}, 2, draw::kAccept);
  };
  return s;
}

Sheet levelMenuArrowSheet() {
  Sheet s{"levelMenuArrow", 130, 130, 0.1, {action("down", 1), action("up", 1)}, 0, nullptr};
  s.draw = [](cairo_t* cr, int clip, int) {
    roundButton(cr, 65, 64, 56);
    draw::Saved keep(cr);
    cairo_translate(cr, 65, 66);
    // The arrow is drawn pointing down, with its tip at y 32; clip 1 flips it about the translated
    // origin, so it points up.
    if (clip == 1) cairo_scale(cr, 1, -1);
    iconPath(cr, {{-14, -30}, {14, -30}, {14, 0}, {30, 0}, {0, 32}, {-30, 0}, {-14, 0}}, 4, draw::kPanelAccent);
  };
  return s;
}

Sheet levelMenuButtonSheet() {
  // Light, dark, light finished, dark finished; the game writes the level's
  // name on it in white.
  Sheet s{"levelMenuButton", 121, 121, 0.1,
          {action("light", 1), action("dark", 1), action("lightFinished", 1), action("darkFinished", 1)}, 0, nullptr};
  s.draw = [](cairo_t* cr, int clip, int) {
    // Row 0 is light, 1 dark, 2 light finished and 3 dark finished: odd rows are dark, and rows 2
    // and up are finished.
    const bool dark = clip % 2 == 1;
    const bool finished = clip >= 2;
    const Rgb face = dark ? hex(0x4A3F8C) : hex(0xE98A3A);
    // A finished button gets a gold edge whatever its face. Otherwise a dark face takes a pale
    // blue edge and a light face a cream one.
    const Rgb edge = finished ? hex(0xFFD54A) : (dark ? hex(0x8FE3FF) : hex(0xFFF6E5));
    draw::softShadow(cr, [](cairo_t* c) { draw::circlePath(c, 60, 60, 52); }, 5, withAlpha(draw::kOutline, 0.5), 0,
                     4);
    draw::circlePath(cr, 60, 60, 52);
    draw::fillOutlined(cr, edge, 3);
    draw::circlePath(cr, 60, 60, 44);
    draw::setRadial(cr, 48, 44, 60, lighter(face, 0.25), darker(face, 0.2));
    // fill_preserve keeps the face circle as the path, so the thin stroke follows the same 44 px
    // radius.
    cairo_fill_preserve(cr);
    draw::stroke(cr, withAlpha(draw::kOutline, 0.6), 2);
    // A ring of studs around the socket.
    for (int i = 0; i < 12; ++i) {
      // Twelve studs 30° apart on radius 48, midway between the face (44) and the outer rim (52).
      const double a = i * M_PI / 6;
      draw::circlePath(cr, 60 + std::cos(a) * 48, 60 + std::sin(a) * 48, 1.8);
      draw::setColor(cr, withAlpha(draw::kOutline, 0.45));
      cairo_fill(cr);
    }
    if (finished) {
      // The star reaches x and y 113, still inside the 121 px frame.
      draw::starPath(cr, 96, 96, 17, 7.5);
      draw::fillOutlined(cr, hex(0xFFD54A), 3);
    }
  };
  return s;
}

Sheet selectGridArrowSheet() {
  Sheet s{"selectGridArrow", 40, 90, 0.1, {action("nextPage", 1)}, 0, nullptr};
  s.draw = [](cairo_t* cr, int, int) {
    panelButton(cr, 3, 4, 34, 82, 12);
    iconPath(cr, {{13, 28}, {29, 45}, {13, 62}}, 3, draw::kPanelAccent);
  };
  return s;
}

Sheet arrowsMultiSheet() {
  // The floor selector's up arrow; the game turns it over for the down arrow.
  Sheet s{"arrowsMulti", 113, 45, 0.1, {action("free", 1), action("atLimit", 1)}, 0, nullptr};
  s.draw = [](cairo_t* cr, int clip, int) {
    // Row 1 greys the face, edge and arrow together for the atLimit state.
    const bool limit = clip == 1;
    panelButton(cr, 4, 3, 105, 38, 14, limit ? hex(0xC9C4D4) : draw::kPanelFill,
                limit ? hex(0x9A94AA) : draw::kPanelEdge);
    iconPath(cr, {{56, 10}, {76, 32}, {36, 32}}, 3, limit ? hex(0x9A94AA) : draw::kPanelAccent);
  };
  return s;
}

}  // namespace monsters

namespace monsters {
namespace {
constexpr Rgb kEditBlue = hex(0x4A90E2);

// Undo: a broad head pointing left at the upper left, its shaft running
// right and bending down into a hook at the lower right, like a path taken
// back. Redo is the same arrow mirrored, so the two differ by the side their
// head points to, even at 64 pixels.
void turnArrow(cairo_t* cr, bool mirrored, Rgb color, Rgb line) {
  cairo_save(cr);
  if (mirrored) {
    // Mirroring maps x to 76 - x, and 76 is the history frame width, so the redo arrow stays
    // inside the same frame.
    cairo_translate(cr, 76, 0);
    cairo_scale(cr, -1, 1);
  }
  constexpr double kWidth = 7, kShaftY = 31, kBendX = 43, kBendR = 13;
  auto shaft = [&] {
    cairo_new_path(cr);
    cairo_move_to(cr, 27, kShaftY);
    cairo_line_to(cr, kBendX, kShaftY);
    // The arc runs clockwise from the top of the bend circle at (43, 31) to 0.62π, ending near
    // (38.2, 56.1), below and slightly left of the bend centre.
    cairo_arc(cr, kBendX, kShaftY + kBendR, kBendR, -M_PI / 2, M_PI * 0.62);
  };
  shaft();
  // Layering order: first the dark outline of the shaft, then the head filled and outlined, then
  // the coloured shaft on top. This keeps the head's outline from cutting across the shaft where
  // the two join.
  draw::stroke(cr, line, kWidth + 6);
  draw::roundedPolygonPath(cr, {{12, kShaftY}, {30, kShaftY - 14}, {30, kShaftY + 14}}, 3);
  draw::fillOutlined(cr, color, 3, line);
  shaft();
  draw::stroke(cr, color, kWidth);
  cairo_restore(cr);
}

// The undo and redo buttons also have a greyed clip, drawn pale and flat, for
// when there is nothing to take back or do again.
sheets::Sheet historySheet(const std::string& name, bool redo) {
  Sheet s{name, 76, 76, 0.1, {action(name, 1), action("disabled", 1)}, 0, nullptr};
  // redo is captured by value, since the lambda lives on in the returned Sheet.
  s.draw = [redo](cairo_t* cr, int clip, int) {
    if (clip == 0) {
      roundButton(cr, 38, 37, 33);
      turnArrow(cr, redo, kEditBlue, draw::kOutline);
    } else {
      roundButton(cr, 38, 37, 33, hex(0xE6E3EC), hex(0xC2BDCC));
      turnArrow(cr, redo, hex(0xB4AEC0), hex(0x8C869A));
    }
  };
  return s;
}
}  // namespace

// Undo uses the unmirrored arrow; redo uses the mirrored one.
Sheet undoSheet() { return historySheet("undo", false); }

Sheet redoSheet() { return historySheet("redo", true); }

}  // namespace monsters
