// The fixed actors of a level (cursor, tower, stack, eater), the portal holes
// cans travel through, and the player's pointer.
#include <cmath>

#include "monsters/catalogue.hpp"
#include "monsters/style.hpp"

namespace monsters {

using draw::darker;
using draw::hex;
using draw::lighter;
using draw::withAlpha;
using sheets::action;
using sheets::idle;
using sheets::Sheet;

namespace {

// The cursor walks in eight frames; front view looks down-right, back view up-left.
void drawCursor(cairo_t* cr, int clip, int col, bool back) {
  // The walk cycle is laid out over eight columns: phase turns a full circle from col 0 to col 7.
  const Rgb body = hex(0xEDE6FF);
  const double phase = 2 * M_PI * col / 8.0;
  // bob uses |sin|, so the body lifts twice per cycle. At col 2, phase is π/2, bob is 5 and step
  // is 1.
  const double bob = std::fabs(std::sin(phase)) * 5;
  const double step = std::sin(phase);
  const double fx = 60, fy = 120;
  contactShadow(cr, fx, fy, 26, 7);
  // Only one foot is lifted at a time, by up to 6 px. At col 2 the left foot is raised and the
  // right stays down.
  foot(cr, fx - 12, fy - 3 - std::max(0.0, step) * 6, 9, 5, hex(0x7D6FB0));
  foot(cr, fx + 12, fy - 3 - std::max(0.0, -step) * 6, 9, 5, hex(0x7D6FB0));
  // The shadow and feet are drawn before this translate, so they stay on the ground while
  // everything after it bobs.
  draw::Saved keep(cr);
  cairo_translate(cr, 0, -bob);
  // lampSide mirrors the lantern, arm and tuft, so the back view carries the lantern on the other
  // side.
  const double lampSide = back ? -1 : 1;
  // The lantern on its stick, swinging as it walks.
  const Point handPos{fx + lampSide * 34, 92};
  // The lantern hangs 6 px outward from the hand and swings 3 px with the step.
  const Point lamp{handPos.x + lampSide * 6 + step * 3, 78};
  limb(cr, {fx + lampSide * 22, 96}, handPos, 6, body);
  cairo_move_to(cr, handPos.x, handPos.y);
  cairo_line_to(cr, lamp.x, lamp.y - 14);
  draw::stroke(cr, hex(0x8B5E3C), 3);
  // Only clip 1 flickers, and it runs two flicker cycles per walk cycle, dimming the glow to 50%
  // at its lowest.
  const double flicker = clip == 1 ? 0.75 + 0.25 * std::cos(phase * 2) : 1;
  draw::glow(cr, [=](cairo_t* c) { draw::circlePath(c, lamp.x, lamp.y, 12); }, 10,
             withAlpha(hex(0xFFE07A), 0.8 * flicker));
  draw::roundedRectPath(cr, lamp.x - 7, lamp.y - 9, 14, 18, 4);
  draw::fillOutlined(cr, hex(0xFFE07A), 2.5);
  // The body is drawn after the lantern, so the arm and stick appear behind it.
  blobEllipse(cr, fx, 88, 28, 28, body);
  if (back) {
    // Seen from behind: a little backpack instead of a face.
    blob(cr, [=](cairo_t* c) { draw::roundedRectPath(c, fx - 14, 80, 28, 26, 8); }, hex(0x9999FF));
    cairo_move_to(cr, fx - 10, 80);
    cairo_line_to(cr, fx - 16, 64);
    cairo_move_to(cr, fx + 10, 80);
    cairo_line_to(cr, fx + 16, 64);
    draw::stroke(cr, draw::kOutline, 2.5);
  } else {
    // Clip 1 blinks by closing the eyes at columns 3 and 4.
    const double open = clip == 1 && (col == 3 || col == 4) ? 0 : 1;
    draw::eyePair(cr, fx + 6, 82, 18, 7, 8, eyes(0.6, 0.5, open));
    draw::smile(cr, fx + 8, 98, 10, 3);
    cheeks(cr, fx + 6, 94, 30, 4);
  }
  // A tuft on top so the direction reads in both views.
  limbCurve(cr, {fx - 2, 61}, {fx - 6 - lampSide * 4, 50}, {fx + lampSide * 6, 48}, 3, hex(0x9999FF));
}

}  // namespace

Sheet cursorSheet() {
  // The draw function is left null in the initializer and attached below, so both sheets share
  // drawCursor and differ only in the back flag.
  Sheet s{"cursor", 120, 140, 0.07, {idle(70, 8), idle(30, 8)}, 0, nullptr};
  s.draw = [](cairo_t* cr, int clip, int col) { drawCursor(cr, clip, col, false); };
  return s;
}

Sheet cursorBackSheet() {
  Sheet s{"cursorBack", 120, 140, 0.07, {idle(70, 8), idle(30, 8)}, 0, nullptr};
  s.draw = [](cairo_t* cr, int clip, int col) { drawCursor(cr, clip, col, true); };
  return s;
}

Sheet towerSheet() {
  Sheet s{"tower", 180, 240, 0.09, standardIdles(), 0, nullptr};
  s.clips.push_back(action("handOut", 5));
  s.draw = [](cairo_t* cr, int clip, int col) {
    // The code treats clips below kIdleClips as idle clips and every later clip as starting from a
    // default Pose.
    Pose p = clip < kIdleClips ? idlePose(clip, col) : Pose{};
    double squash = 0, hatch = 0;
    // Clip kIdleClips, the first clip after the idle clips, is the handOut action pushed above.
    // Its squash value drives breathing, and its hatch value drives the door.
    if (clip == kIdleClips) {
      squash = keyed({0.5, 1, -0.8, -0.3, 0}, col);
      hatch = keyed({0.3, 1, 1, 0.5, 0}, col);
      p.lookX = 0.9;
      p.breath = -squash;
    }
    const Rgb wood = hex(0xC98A4B);
    contactShadow(cr, 80, 234, 70, 9);
    draw::Saved keep(cr);
    breathe(cr, 80, 236, p.breath, 0.8);
    // Each crate gets a body, an inset frame, and a diagonal brace from bottom left to top right.
    auto crate = [&](double x, double y, double w, double h) {
      blob(cr, [=](cairo_t* c) { draw::roundedRectPath(c, x, y, w, h, 7); }, wood, 0.25, 0.2);
      draw::roundedRectPath(cr, x + 7, y + 7, w - 14, h - 14, 4);
      draw::stroke(cr, darker(wood, 0.35), 2.5);
      cairo_move_to(cr, x + 9, y + h - 9);
      cairo_line_to(cr, x + w - 9, y + 9);
      draw::stroke(cr, darker(wood, 0.3), 3);
    };
    // Cans peeking out of the top crate.
    // A pennant over the tower, fluttering while it idles.
    const double flutter = std::sin(col * 1.1) * 3;
    cairo_move_to(cr, 118, 40);
    cairo_line_to(cr, 118, 2);
    draw::stroke(cr, draw::kOutline, 3);
    draw::roundedPolygonPath(cr, {{119, 3}, {146, 10 + flutter}, {119, 18}}, 2);
    draw::fillOutlined(cr, hex(0xE5484D), 2);
    static const Rgb labels[3] = {hex(0x4A90E2), hex(0xF06EAA), hex(0x3CC48A)};
    // Three cans sit 26 px apart, alternately 5 px lower. In column 2 of handOut they all jump up
    // 6 px.
    for (int i = 0; i < 3; ++i) tinCan(cr, 40 + i * 26, 12 + (i % 2) * 5 - (clip == kIdleClips && col == 2 ? 6 : 0), 22, 30, "", labels[i]);
    // The top crate is drawn after the cans, so it covers their lower part.
    crate(24, 36, 104, 64);
    crate(14, 166, 124, 68);
    // The middle crate is the face, with the hatch the cans come out of.
    blob(cr, [](cairo_t* c) { draw::roundedRectPath(c, 18, 98, 132, 70, 9); }, hex(0xE0A560), 0.25, 0.3);
    draw::eyePair(cr, 58, 126, 30, 11, 12, eyes(p.lookX, p.lookY, p.open));
    draw::smile(cr, 58, 148, 20, 4);
    // The dark rectangle is the hatch opening. The door drawn over it next covers it fully when
    // hatch is 0.
    draw::roundedRectPath(cr, 108, 108, 38, 52, 7);
    draw::setColor(cr, hex(0x3A2430));
    cairo_fill_preserve(cr);
    draw::stroke(cr, draw::kOutline, 3);
    // The hatch door swings open.
    draw::Saved door(cr);
    // The door hangs from its right edge at x 146, which is where the hatch ends, and is scaled
    // horizontally about that edge. At hatch 1 it is 20% of its width.
    cairo_translate(cr, 146, 108);
    cairo_scale(cr, 1 - hatch * 0.8, 1);
    draw::roundedRectPath(cr, -38, 0, 38, 52, 7);
    draw::fillOutlined(cr, hex(0xB5773B), 2.5);
  };
  return s;
}

Sheet stackSheet() {
  Sheet s{"stack", 300, 260, 0.08, standardIdles(true), 0, nullptr};
  s.clips.push_back(action("push", 8));
  s.clips.push_back(action("pull", 8));
  s.clips.push_back(action("callAZero", 8));
  s.draw = [](cairo_t* cr, int clip, int col) {
    Pose p = clip < kIdleClips ? idlePose(clip, col, true) : Pose{};
    const Rgb wood = hex(0xB5773B);
    // The keeper's long arm rests along the pile of cans down at its left.
    Point arm{70, 214};
    Point other{262, 150};
    double whistle = 0;
    // Clip kIdleClips is push, the next is pull, and the one after is callAZero, matching the
    // order the clips are pushed above.
    if (clip == kIdleClips) {  // push the pile down the slope
      // The tables have eight entries, one per column, so col must stay below 8.
      static const Point a[8] = {{70, 214}, {54, 204}, {40, 196}, {40, 196}, {60, 208}, {84, 222}, {100, 232}, {80, 220}};
      arm = a[col];
      p.lookX = -0.9;
      p.lookY = 0.9;
    } else if (clip == kIdleClips + 1) {  // pull the next can up
      static const Point a[8] = {{70, 214}, {90, 226}, {100, 232}, {96, 230}, {70, 214}, {44, 198}, {24, 186}, {50, 204}};
      arm = a[col];
      p.lookX = -0.9;
      p.lookY = 0.9;
    } else if (clip == kIdleClips + 2) {  // call a zero can from below
      static const Point o[8] = {{262, 150}, {276, 180}, {284, 210}, {284, 214}, {280, 200}, {284, 214}, {276, 190}, {262, 160}};
      other = o[col];
      // The whistle shows from column 3 to column 6, and replaces the smile with an open mouth and
      // three motion strokes.
      whistle = col >= 3 && col <= 6 ? 1 : 0;
      p.lookX = 0.9;
      p.lookY = 0.9;
    }
    // The contact shadow is drawn before breathe, so it does not scale with the breathing.
    contactShadow(cr, 180, 226, 70, 10);
    draw::Saved keep(cr);
    breathe(cr, 180, 228, p.breath, 0.5);
    foot(cr, 150, 224, 16, 8, darker(wood, 0.3));
    foot(cr, 210, 224, 16, 8, darker(wood, 0.3));
    // A cabinet on legs: open shelves of cans under a face board.
    blob(cr, [](cairo_t* c) { draw::roundedRectPath(c, 120, 28, 126, 194, 16); }, wood, 0.25, 0.25);
    blob(cr, [](cairo_t* c) { draw::roundedRectPath(c, 128, 36, 110, 58, 10); }, hex(0xD9A066), 0.2, 0.3);
    static const Rgb labels[3] = {hex(0x4A90E2), hex(0xF06EAA), hex(0x3CC48A)};
    for (int i = 0; i < 3; ++i) {
      const double y = 100 + i * 40;
      draw::roundedRectPath(cr, 130, y, 106, 34, 4);
      draw::setColor(cr, hex(0x6B4A2E));
      cairo_fill(cr);
      for (int k = 0; k < 4; ++k) {
        const double x = 136 + k * 25;
        blob(cr, [=](cairo_t* c) { draw::roundedRectPath(c, x, y + 6, 19, 26, 4); }, hex(0xC9CED6), 0.3, 0.4);
        cairo_rectangle(cr, x + 1.5, y + 13, 16, 11);
        // The label colour index (i + k) % 3 shifts by one on each shelf, so no two stacked cans
        // share a colour.
        draw::setColor(cr, labels[(i + k) % 3]);
        cairo_fill(cr);
      }
      draw::roundedRectPath(cr, 126, y + 32, 114, 7, 3);
      draw::fillOutlined(cr, lighter(wood, 0.15), 2.5);
    }
    draw::eyePair(cr, 183, 58, 34, 12, 13, eyes(p.lookX, p.lookY, p.open));
    if (whistle > 0) {
      openMouth(cr, 196, 82, 6, 5);
      for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, 252 + i * 6, 70 + i * 10);
        cairo_line_to(cr, 270 + i * 8, 74 + i * 12);
      }
      draw::stroke(cr, withAlpha(draw::kOutline, 0.6), 2.5);
    } else {
      draw::smile(cr, 183, 80, 22, 3);
    }
    // The arm bends through a point 10 px left of and 20 px above the midpoint between shoulder
    // and hand. For the resting hand at (70, 214), that point is (87, 152).
    limbCurve(cr, {124, 130}, {(124 + arm.x) / 2 - 10, (130 + arm.y) / 2 - 20}, arm, 9, wood);
    hand(cr, arm.x, arm.y, 10, hex(0xF3D9A4));
    // The right arm leaves the cabinet to the right and follows the callAZero hand positions.
    limbCurve(cr, {242, 120}, {264, 120}, other, 9, wood);
    hand(cr, other.x, other.y, 10, hex(0xF3D9A4));
  };
  return s;
}

Sheet finalSheet() {
  Sheet s{"final", 360, 430, 0.09, standardIdles(true), 0, nullptr};
  s.clips.push_back(action("happy", 10));
  s.clips.push_back(action("unhappy", 10));
  s.draw = [](cairo_t* cr, int clip, int col) {
    Pose p = clip < kIdleClips ? idlePose(clip, col, true) : Pose{};
    const Rgb coral = hex(0xFF7B54);
    double mouth = 0, armsUp = 0, frown = 0, shake = 0, hop = 0;
    if (clip == kIdleClips) {
      mouth = keyed({1, 0.2, 1, 0.2, 1, 0.2, 0.8, 0.9, 0.9, 0.9}, col);
      armsUp = keyed({0, 0, 0, 0, 0, 0.3, 0.8, 1, 1, 1}, col);
      hop = keyed({0, 0, 0, 0, 0, 0, 0.6, 1, 0.6, 0}, col);
      p.open = col >= 6 ? 0 : 1;
    } else if (clip == kIdleClips + 1) {
      frown = keyed({0.3, 0.6, 1, 1, 1, 1, 1, 1, 1, 1}, col);
      shake = keyed({0, 0, -1, 1, -1, 1, -0.5, 0.5, 0, 0}, col);
      mouth = 0;
      p.lookY = 0.6;
      p.lookX = shake;
    }
    const double fx = 225, fy = 414;
    draw::Saved keep(cr);
    // The whole figure is moved 12 px left, and the contact shadow is drawn before the hop offset,
    // so it stays on the ground while the body jumps up to 14 px.
    cairo_translate(cr, -12, 0);
    contactShadow(cr, fx, fy, 110, 14);
    cairo_translate(cr, 0, -hop * 14);
    breathe(cr, fx, fy, p.breath, 0.5);
    foot(cr, 170, 408, 34, 14, darker(coral, 0.3));
    foot(cr, 280, 408, 34, 14, darker(coral, 0.3));
    // Arms: resting on the belly, thrown up to cheer, or crossed in a sulk.
    const Point lh = frown > 0.5 ? Point{196, 384} : Point{lerp(100, 84, armsUp), lerp(330, 170, armsUp)};
    const Point rh = frown > 0.5 ? Point{254, 386} : Point{lerp(350, 346, armsUp), lerp(330, 170, armsUp)};
    // Arms are drawn in front of the body when crossed, behind it otherwise.
    auto arms = [&] {
      limbCurve(cr, {128, 300}, {lerp(90, 70, armsUp) + frown * 20, lerp(320, 250, armsUp) + frown * 60}, lh, 18, coral);
      limbCurve(cr, {322, 300}, {lerp(352, 354, armsUp) - frown * 20, lerp(320, 250, armsUp) + frown * 60}, rh, 18, coral);
    };
    // Arms are drawn here, behind the body, only when not crossed. Crossed arms are drawn after
    // the face.
    if (frown <= 0.5) arms();
    draw::Saved head(cr);
    // The shake moves the horns, body and face up to 8 px sideways, while the feet and shadow stay
    // put.
    cairo_translate(cr, shake * 8, 0);
    // Little horns, then the big round body.
    for (double side : {-1.0, 1.0}) {
      draw::roundedPolygonPath(cr, {{fx + side * 50, 204}, {fx + side * 74, 150}, {fx + side * 86, 214}}, 6);
      draw::fillOutlined(cr, hex(0xFFF1D6), 3);
    }
    blob(cr, [](cairo_t* c) { draw::ellipsePath(c, 225, 300, 124, 116); }, coral);
    draw::ellipsePath(cr, 225, 338, 82, 64);
    draw::setColor(cr, withAlpha(hex(0xFFD3B8), 0.8));
    cairo_fill(cr);
    draw::EyeStyle e = eyes(p.lookX, p.lookY, p.open);
    e.lineWidth = 3.5;
    draw::eyePair(cr, 225, 240, 70, 24, 28, e);
    // A frown replaces the mouth with slanted brows and a downturned curve. Otherwise the mouth
    // depends on how open it is.
    if (frown > 0) {
      for (double side : {-1.0, 1.0}) {
        cairo_move_to(cr, 225 + side * 14, 206 + frown * 4);
        cairo_line_to(cr, 225 + side * 58, 198 - frown * 4);
      }
      draw::stroke(cr, draw::kOutline, 5);
      // A frowning mouth.
      cairo_move_to(cr, 175, 332);
      cairo_curve_to(cr, 200, 300, 250, 300, 275, 332);
      draw::stroke(cr, draw::kOutline, 6);
    } else if (mouth > 0.3) {
      // The huge mouth, with two teeth.
      openMouth(cr, 225, 316, 78, 46 * mouth);
      for (double side : {-1.0, 1.0}) {
        draw::roundedRectPath(cr, 225 + side * 22 - 9, 316 - 46 * mouth + 2, 18, 16, 3);
        draw::fillOutlined(cr, draw::kWhite, 2.5);
      }
    } else {
      // Mouth values up to 0.3 draw a closed smile with cheeks instead of the open mouth.
      cairo_move_to(cr, 155, 300);
      cairo_curve_to(cr, 190, 346, 260, 346, 295, 300);
      draw::stroke(cr, draw::kOutline, 6);
      cheeks(cr, 225, 296, 190, 14);
    }
    if (frown > 0.5) {
      // This restore pops the head's save, undoing the shake offset. The save right after gives
      // the head guard's destructor a matching level to restore.
      cairo_restore(cr);  // the crossed arms do not shake with the head
      cairo_save(cr);
      arms();
    }
    hand(cr, lh.x, lh.y, 20, lighter(coral, 0.2));
    hand(cr, rh.x, rh.y, 20, lighter(coral, 0.2));
    // The stars show only once the arms are raised past 0.8.
    if (armsUp > 0.8) {
      draw::starPath(cr, 60, 120, 16, 7);
      draw::fillOutlined(cr, hex(0xFFE07A), 2.5);
      draw::starPath(cr, 340, 110, 12, 5);
      draw::fillOutlined(cr, hex(0xFFE07A), 2.5);
    }
  };
  return s;
}

Sheet portalSheet() {
  Sheet s{"portal", 96, 30, 0.05, {idle(100, 6), action("open", 6), action("close", 6)}, 0, nullptr};
  s.draw = [](cairo_t* cr, int clip, int col) {
    double size = 1;
    // The open clip grows the hole from 15% to full size over columns 0 to 5, and the close clip
    // shrinks it back to 15%, so the radii never reach zero.
    if (clip == 1) size = 0.15 + 0.85 * ease(col / 5.0);
    if (clip == 2) size = 1 - 0.85 * ease(col / 5.0);
    // Each column turns the arcs by 60°, and the close clip is offset by one radian.
    const double spin = col * M_PI / 3 + (clip == 2 ? 1 : 0);
    const double cx = 48, cy = 14, rx = 42 * size, ry = 12 * size;
    draw::glow(cr, [=](cairo_t* c) { draw::ellipsePath(c, cx, cy, rx, ry); }, 4, withAlpha(hex(0x8FE3FF), 0.9));
    draw::Saved keep(cr);
    draw::ellipsePath(cr, cx, cy, rx, ry);
    // The gradient radius is kept at 1 or more so a tiny hole still gets a valid radial pattern.
    draw::setRadial(cr, cx, cy, std::max(rx, 1.0), hex(0x140F24), hex(0x5B4BC4));
    cairo_fill_preserve(cr);
    cairo_clip(cr);
    // Swirling arcs inside the hole.
    for (int i = 0; i < 3; ++i) {
      cairo_save(cr);
      cairo_translate(cr, cx, cy);
      // The arcs are drawn on circles squashed to the hole's proportions. The path outlives the
      // restore, so the stroke width stays unscaled.
      cairo_scale(cr, 1, ry / std::max(rx, 1.0));
      cairo_arc(cr, 0, 0, rx * (0.3 + 0.22 * i), spin + i * 2.1, spin + i * 2.1 + 2.2);
      cairo_restore(cr);
      draw::stroke(cr, withAlpha(hex(0x9999FF), 0.7), 2);
    }
    // Removing the clip lets the rim stroke show its full width around the hole.
    cairo_reset_clip(cr);
    draw::ellipsePath(cr, cx, cy, rx, ry);
    draw::stroke(cr, hex(0x8FE3FF), 3);
  };
  return s;
}

Sheet mouseSheet() {
  Sheet s{"mouse", 80, 100, 0.1, {action("open", 1), action("pressed", 1)}, 0, nullptr};
  // Both clips have one frame, so the column is ignored and only pressed changes the drawing.
  s.draw = [](cairo_t* cr, int clip, int) {
    // A white glove; the tip of the index finger is the hot spot (19, 4).
    // Drawn pointing straight up, then turned so the finger points up-left.
    const bool pressed = clip == 1;
    const Rgb glove = draw::kWhite;
    const double reach = pressed ? 34 : 40;  // a pressed finger bends, the hand comes closer
    // The transform puts the origin at the hot spot and turns the drawing 0.5 rad
    // counter-clockwise about it, so the finger tip stays exactly at (19, 4).
    auto hand = [&](cairo_t* c) {
      cairo_translate(c, 19, 4);
      cairo_rotate(c, -0.5);
    };
    // The shadow's path function applies the hand transform inside its own save, so the path ends
    // up placed like the glove. The shadow is then shifted 4 px right and 5 px down.
    draw::softShadow(cr, [&](cairo_t* c) {
      draw::Saved k(c);
      hand(c);
      draw::roundedRectPath(c, -12, reach - 10, 46, 44, 16);
    }, 5, withAlpha(draw::kOutline, 0.35), 4, 5);
    draw::Saved keep(cr);
    hand(cr);
    // The cuff is drawn first, so the finger and palm drawn after it overlap it.
    blob(cr, [&](cairo_t* c) { draw::roundedRectPath(c, -12, reach + 28, 40, 14, 6); }, hex(0x9999FF), 0.25, 0.3);
    blob(cr, [&](cairo_t* c) { draw::roundedRectPath(c, -8, 0, 17, reach + 8, 8.5); }, glove, 0.2, 0.3);
    blob(cr, [&](cairo_t* c) { draw::roundedRectPath(c, -12, reach - 12, 44, 44, 16); }, glove, 0.22, 0.3);
    // Curled fingers and the thumb.
    for (int i = 0; i < 3; ++i) {
      // Three curled fingers are stacked 11 px apart along the palm's right side.
      blob(cr, [&](cairo_t* c) { draw::ellipsePath(c, 26, reach - 4 + i * 11, 9, 6); }, glove, 0.2, 0.2);
    }
    blob(cr, [&](cairo_t* c) {
      // A pressed hand tucks the thumb 4 px closer to the palm.
      draw::ellipsePath(c, pressed ? -12 : -16, reach + 10, 8, 11);
    }, glove, 0.2, 0.2);
    // Glove seams on the back of the hand.
    for (int i = 0; i < 2; ++i) {
      // Two seams run 14 px down the back of the hand, 9 px apart, and both are stroked together
      // below.
      cairo_move_to(cr, 4 + i * 9, reach + 6);
      cairo_line_to(cr, 4 + i * 9, reach + 20);
    }
    draw::stroke(cr, withAlpha(draw::kOutline, 0.5), 1.5);
  };
  return s;
}

}  // namespace monsters
