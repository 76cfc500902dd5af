// The two-headed copier (Dup), the traffic officer (If), the hungry dog (Pop)
// and the professor with his slate (Math) with its chalk signs.
#include <cmath>

#include "monsters/catalogue.hpp"
#include "monsters/style.hpp"

namespace monsters {

using draw::darker;
using draw::hex;
using draw::lighter;
using draw::withAlpha;
using sheets::action;
using sheets::Sheet;

Sheet dupSheet() {
  Sheet s{"dup", 260, 140, 0.08, standardIdles(), 0, nullptr};
  // A 13-frame action; ls and rs below hold one hand position per frame.
  s.clips.push_back(action("clapACopy", 13));
  s.draw = [](cairo_t* cr, int clip, int col) {
    Pose p = clip < kIdleClips ? idlePose(clip, col) : Pose{};
    const Rgb purple = hex(0x9B6DD6);
    // Hands: where each hand is, per frame of the action.
    Point left{44, 96}, right{206, 96};
    double shake = 0, glowing = 0, mouth = 0;
    if (clip == kIdleClips) {
      // Left and right hand paths for the clap, indexed directly by col: the hands meet near x 98
      // and 106 at cols 5–10, then fly up and apart at cols 11–12.
      static const Point ls[13] = {{30, 50}, {44, 52}, {64, 52}, {80, 52}, {92, 50}, {98, 50}, {98, 48},
                                   {99, 50}, {97, 48}, {99, 50}, {98, 49}, {73, 42}, {63, 42}};
      static const Point rs[13] = {{220, 50}, {196, 52}, {166, 52}, {140, 52}, {118, 50}, {106, 50}, {106, 48},
                                   {105, 50}, {107, 48}, {105, 50}, {106, 49}, {178, 42}, {198, 42}};
      left = ls[col];
      right = rs[col];
      // Cols 6–10 shake the body 2.5 px left on even cols and right on odd ones, while the glow
      // strengthens from 0.5 at col 6 to 0.9 at col 10.
      shake = (col >= 6 && col <= 10) ? (col % 2 ? 2.5 : -2.5) : 0;
      glowing = (col >= 6 && col <= 10) ? 0.5 + 0.1 * (col - 6) : 0;
      mouth = col == 0 || col >= 11 ? 1 : 0.2;
      // Blink on col 5, the first frame where the hands meet.
      p.open = col == 5 ? 0 : 1;
      p.lookY = col >= 11 ? -0.9 : 0.2;
    }
    const double fx = 127, fy = 108;
    contactShadow(cr, fx, fy, 74, 10);
    draw::Saved keep(cr);
    breathe(cr, fx, fy, p.breath, 0.7);
    // Applied after the shadow and breathe, so the shake moves the whole figure but leaves the
    // shadow still.
    cairo_translate(cr, shake, 0);
    foot(cr, 96, 108, 15, 7, darker(purple, 0.3));
    foot(cr, 158, 108, 15, 7, darker(purple, 0.3));
    // Two necks and heads on one wide body.
    blob(cr, [](cairo_t* c) { draw::roundedRectPath(c, 62, 40, 28, 50, 12); }, purple);
    blob(cr, [](cairo_t* c) { draw::roundedRectPath(c, 162, 40, 28, 50, 12); }, purple);
    blob(cr, [](cairo_t* c) { draw::ellipsePath(c, 127, 80, 72, 33); }, purple);
    draw::ellipsePath(cr, 127, 92, 46, 17);
    draw::setColor(cr, withAlpha(lighter(purple, 0.5), 0.8));
    cairo_fill(cr);
    for (int head = 0; head < 2; ++head) {
      // Head 0 is on the left at x 76; head 1 is on the right at x 176.
      const double hx = head ? 176 : 76, hy = 50;
      blobEllipse(cr, hx, hy, 25, 22, purple);
      // One head wears a tuft, the other a little horn, so they read as two.
      if (head == 0) {
        limbCurve(cr, {hx - 4, hy - 20}, {hx - 10, hy - 34}, {hx + 6, hy - 34}, 3, darker(purple, 0.2));
      } else {
        draw::roundedPolygonPath(cr, {{hx - 6, hy - 19}, {hx + 2, hy - 36}, {hx + 7, hy - 18}}, 2);
        draw::fillOutlined(cr, hex(0xF3D9A4), 2);
      }
      // Each head's eyes sit 2 px towards the middle and look 0.4 towards the other head.
      draw::eyePair(cr, hx + (head ? -2 : 2), hy - 4, 20, 7, 8, eyes(head ? -0.4 : 0.4, p.lookY, p.open));
      openMouth(cr, hx + (head ? -2 : 2), hy + 11, 6, mouth * 5);
    }
    // Each arm's middle point sits 10 px outside the hand and 12 px below the halfway height, so
    // the arm sags; with the left hand at (30, 50), that point is (20, 79).
    limbCurve(cr, {70, 84}, {left.x - 10, (84 + left.y) / 2 + 12}, left, 9, purple);
    limbCurve(cr, {184, 84}, {right.x + 10, (84 + right.y) / 2 + 12}, right, 9, purple);
    if (glowing > 0) {
      // The glow circle at (102, 49) is centred between where the hands meet. It is drawn before
      // the hands, so they lie over it.
      draw::glow(cr, [](cairo_t* c) { draw::circlePath(c, 102, 49, 24); }, 10, withAlpha(hex(0xFFF3A0), glowing));
      sparkle(cr, 84, 30, 7, hex(0xFFF3A0));
      sparkle(cr, 122, 36, 5, hex(0xFFF3A0));
    }
    hand(cr, left.x, left.y, 9, lighter(purple, 0.25));
    hand(cr, right.x, right.y, 9, lighter(purple, 0.25));
  };
  return s;
}

Sheet ifSheet() {
  Sheet s{"if", 190, 140, 0.08, standardIdles(), 0, nullptr};
  // Clip kIdleClips is zeroGoesOn and kIdleClips + 1 is otherTurns.
  s.clips.push_back(action("zeroGoesOn", 9));
  s.clips.push_back(action("otherTurns", 9));
  s.draw = [](cairo_t* cr, int clip, int col) {
    Pose p = clip < kIdleClips ? idlePose(clip, col) : Pose{};
    const Rgb teal = hex(0x2BB3A6);
    double bend = 0, mouth = 0, point = 0, whistle = 0;
    // Both actions share the same keys; they differ only in which way the look and the signal arm
    // point.
    if (clip >= kIdleClips) {
      bend = keyed({1, 1, 0.6, 0.2, 0, 0, 0, 0, 0}, col);
      mouth = keyed({1.2, 0.6, 0.3, 0, 0, 0, 0.8, 0.8, 0.5}, col);
      point = keyed({0, 0, 0, 0, 0.3, 0.6, 1, 1, 1}, col);
      whistle = col >= 6 ? 1 : 0;
      p.lookY = col < 3 ? 0.8 : (col < 6 ? -0.8 : 0);
      // The eyes look down at cols 0–2 and up at cols 3–5. From col 6 they look sideways: right
      // for zeroGoesOn, left for otherTurns.
      p.lookX = col >= 6 ? (clip == kIdleClips ? 0.9 : -0.9) : 0;
      p.open = col == 3 ? 0.2 : 1;
    }
    const double fx = 70, fy = 106;
    contactShadow(cr, fx, fy, 36, 9);
    draw::Saved keep(cr);
    breathe(cr, fx, fy, p.breath, 0.8);
    foot(cr, 56, 104, 13, 7, darker(teal, 0.4));
    foot(cr, 86, 105, 13, 7, darker(teal, 0.4));
    cairo_translate(cr, fx, fy);
    // Tilts the body about the feet by -0.2 rad at bend 1, easing to 0 by col 4.
    cairo_rotate(cr, -0.2 * bend);
    cairo_translate(cr, -fx, -fy);
    // Arms: one rests on the belt, the other signals. The right arm signals,
    // except when the cursor is sent up-left: then the left arm takes over.
    const bool leftSignals = clip == kIdleClips + 1 && col >= 4;
    // When the left arm signals (otherTurns from col 4), the resting arm moves to the right side,
    // attached at x 96 instead of 44.
    const Point restHand = leftSignals ? Point{96, 98} : Point{44, 98};
    limbCurve(cr, {leftSignals ? 96.0 : 44.0, 78}, {leftSignals ? 108.0 : 32.0, 92}, restHand, 8, teal);
    hand(cr, restHand.x, restHand.y, 7, draw::kWhite);
    blob(cr, [](cairo_t* c) { draw::roundedRectPath(c, 38, 38, 64, 66, 28); }, teal);
    // Dark belt across the body, with a yellow buckle drawn after it.
    cairo_rectangle(cr, 40, 84, 60, 7);
    draw::fillOutlined(cr, hex(0x2B2440), 0);
    draw::roundedRectPath(cr, 64, 83, 10, 9, 2);
    draw::fillOutlined(cr, hex(0xF8D147), 1.5);
    // Officer's cap with a white band.
    blob(cr, [](cairo_t* c) { draw::roundedRectPath(c, 40, 20, 60, 20, 8); }, hex(0x20566E));
    cairo_rectangle(cr, 41, 33, 58, 5);
    draw::setColor(cr, draw::kWhite);
    cairo_fill(cr);
    blob(cr, [](cairo_t* c) { draw::ellipsePath(c, 72, 40, 34, 6); }, hex(0x173E50));
    draw::eyePair(cr, 70, 56, 22, 8, 9, eyes(p.lookX, p.lookY, p.open));
    // The open mouth shows only while mouth exceeds 0.1 and before the whistle frames (col 6 on);
    // otherwise the whistle is drawn. Idle clips keep mouth at 0, so they show the whistle without
    // sound lines.
    if (mouth > 0.1 && !whistle) {
      openMouth(cr, 70, 74, 9, mouth * 7);
    } else {
      // The whistle.
      draw::roundedRectPath(cr, 66, 70, 18, 9, 4);
      draw::fillOutlined(cr, hex(0xC9CED6), 2);
      if (whistle) {
        for (int i = 0; i < 3; ++i) {
          cairo_move_to(cr, 90 + i * 2, 66 - i * 6);
          cairo_line_to(cr, 100 + i * 4, 62 - i * 9);
        }
        draw::stroke(cr, withAlpha(draw::kOutline, 0.6), 2.5);
      }
    }
    // Signal arm: raised at rest; in an action it points where the cursor goes:
    // down-right (along the row) for a zero, up-left for anything else.
    Point handPos{118, 20};
    Point shoulder{96, 60};
    // By default the hand is raised at (118, 20); idle clips and otherTurns before col 4 use this.
    // zeroGoesOn moves the hand from (112, 26) at point 0 to (142, 96) at point 1, down-right.
    if (clip == kIdleClips) {
      handPos = Point{lerp(112, 142, point), lerp(26, 96, point)};
    } else if (leftSignals) {
      // t maps point 0.3..1 to 0..1, because point is already 0.3 at col 4, where the left arm
      // takes over. Col 5 (point 0.6) gives t ≈ 0.43 and a hand near (23.1, 55.7).
      const double t = (point - 0.3) / 0.7;
      shoulder = Point{44, 62};
      handPos = Point{lerp(30, 14, t), lerp(84, 18, t)};
    }
    // The elbow sits at the shoulder-to-hand midpoint, pushed 6 px right and 8 px down.
    limbCurve(cr, shoulder, {(shoulder.x + handPos.x) / 2 + 6, (shoulder.y + handPos.y) / 2 + 8}, handPos, 8, teal);
    hand(cr, handPos.x, handPos.y, 9, draw::kWhite);
  };
  return s;
}

Sheet popSheet() {
  Sheet s{"pop", 240, 160, 0.08, standardIdles(), 0, nullptr};
  // Clip kIdleClips is eat (8 frames) and kIdleClips + 1 is bark (12 frames).
  s.clips.push_back(action("eat", 8));
  s.clips.push_back(action("bark", 12));
  s.draw = [](cairo_t* cr, int clip, int col) {
    Pose p = clip < kIdleClips ? idlePose(clip, col) : Pose{};
    const Rgb green = hex(0x3CC48A);
    // The tail swings by sin(col * 1.3) * 0.4 in every clip, idle ones included; col 1 gives about
    // 0.39.
    double mouth = 0.2, belly = 0, headUp = 0, tail = std::sin(col * 1.3) * 0.4, chew = 0;
    bool bark = false;
    if (clip == kIdleClips) {
      // eat: a gulp at col 0 (mouth 1.3) and chewing at cols 1–3. The belly then swells to a peak
      // at col 4, and the eyes close at cols 4–6.
      mouth = keyed({1.3, 0, 0.3, 0, 0, 0, 0.1, 0.2}, col);
      chew = keyed({0, 1, 0.5, 1, 0, 0, 0, 0}, col);
      belly = keyed({0, 0, 0.2, 0.6, 1, 0.7, 0.4, 0.1}, col);
      p.open = (col >= 4 && col <= 6) ? 0 : 1;
      p.lookX = -0.8;
    } else if (clip == kIdleClips + 1) {
      // bark: the head dips while the eyes glance around at cols 0–3. The head then lifts and the
      // belly fills up to col 8, before the bark at cols 9–10.
      headUp = keyed({0, -0.3, 0, -0.3, 0.2, 0.4, 0.6, 0.8, 1, 0.6, 0.3, 0}, col);
      mouth = keyed({0, 0, 0, 0, 0.2, 0.2, 0.1, 0, 0, 1.4, 0.8, 0.2}, col);
      belly = keyed({0, 0, 0, 0, 0.3, 0.5, 0.7, 0.9, 1, 0.2, 0, 0}, col);
      bark = col == 9 || col == 10;
      // Cols 0 and 2 look right; cols 1 and 3 look left.
      p.lookX = col < 4 ? (col % 2 ? -0.9 : 0.9) : -0.3;
      p.lookY = -0.4;
    }
    const double fx = 104, fy = 122;
    contactShadow(cr, fx, fy, 62, 10);
    draw::Saved keep(cr);
    // A full belly adds 0.4 to the breathing.
    breathe(cr, fx, fy, p.breath + belly * 0.4, 0.8);
    // Tail, wagging.
    limbCurve(cr, {160, 82}, {182, 70 + tail * 20}, {190, 50 + tail * 16}, 7, green);
    foot(cr, 70, 121, 13, 7, darker(green, 0.3));
    foot(cr, 146, 121, 13, 7, darker(green, 0.3));
    blob(cr, [=](cairo_t* c) { draw::ellipsePath(c, 112, 86, 58 + belly * 6, 38 + belly * 4); }, green);
    draw::ellipsePath(cr, 110, 98, 38 + belly * 6, 24 + belly * 4);
    draw::setColor(cr, withAlpha(hex(0xE6F7C9), 0.9));
    cairo_fill(cr);
    // A third leg is drawn over the body, so it reads as a front leg.
    foot(cr, 96, 122, 12, 7, darker(green, 0.3));
    // Head, looking left where the cans come in.
    draw::Saved head(cr);
    // Head pivot: headUp 1 lifts the head 10 px to y 48 and rotates it by 0.25 rad about that
    // point; headUp -0.3 drops it 3 px.
    const double hx = 64, hy = 58 - headUp * 10;
    cairo_translate(cr, hx, hy);
    cairo_rotate(cr, headUp * 0.25);
    cairo_translate(cr, -hx, -hy);
    // Red collar with a golden tag: a dog at a glance.
    limbCurve(cr, {hx + 6, hy + 30}, {hx + 22, hy + 34}, {hx + 34, hy + 22}, 7, hex(0xE5484D));
    draw::circlePath(cr, hx + 18, hy + 40, 6);
    draw::fillOutlined(cr, hex(0xF8D147), 2);
    // Back ear, head, snout, then the front ear hanging over the cheek.
    blob(cr, [=](cairo_t* c) {
      // The ear's rotation is wrapped in its own guard inside the path callback.
      draw::Saved k(c);
      cairo_translate(c, hx + 28, hy - 10);
      cairo_rotate(c, -0.5 + headUp * 0.3);
      draw::ellipsePath(c, 0, 14, 11, 22);
    }, darker(green, 0.3));
    blobEllipse(cr, hx, hy, 38, 33, green);
    blob(cr, [=](cairo_t* c) { draw::ellipsePath(c, hx - 30, hy + 12, 22, 16); }, hex(0xDDF5D0), 0.25, 0.3);
    // Black nose at the tip of the snout, with a small white highlight.
    draw::ellipsePath(cr, hx - 47, hy + 5, 8, 6);
    draw::fillOutlined(cr, draw::kOutline, 0);
    draw::ellipsePath(cr, hx - 49, hy + 3, 3, 2);
    draw::setColor(cr, withAlpha(draw::kWhite, 0.7));
    cairo_fill(cr);
    if (mouth > 0.05) {
      // Mouth width is 15 × min(1, 0.6 + 0.4·mouth). Mouth 0.2 gives 10.2 px; mouth 1.4 hits the
      // cap at 15 px while the height keeps growing to 16.8.
      openMouth(cr, hx - 32, hy + 24, 15 * std::min(1.0, 0.6 + mouth * 0.4), 12 * mouth);
    } else {
      cairo_move_to(cr, hx - 46, hy + 20);
      // The closed mouth dips 3 px lower per unit of chew.
      cairo_curve_to(cr, hx - 38, hy + 27 + chew * 3, hx - 26, hy + 27 + chew * 3, hx - 16, hy + 20);
      draw::stroke(cr, draw::kOutline, 2.5);
    }
    draw::eyePair(cr, hx - 6, hy - 8, 24, 9, 10, eyes(p.lookX, p.lookY, p.open));
    // The front ear goes on after the eyes, so it hangs over the cheek; it tilts back as the head
    // lifts.
    blob(cr, [=](cairo_t* c) {
      draw::Saved k(c);
      cairo_translate(c, hx + 12, hy - 22);
      cairo_rotate(c, 0.35 - headUp * 0.3);
      draw::ellipsePath(c, 0, 18, 11, 23);
    }, darker(green, 0.25));
    // Cheeks show only while chewing, cols 1–3 of eat.
    if (chew > 0.2) cheeks(cr, hx - 6, hy + 12, 40, 6);
    // Three lines fan out left of the snout, 14 px apart where they start and 22 px apart where
    // they end.
    if (bark) {
      for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, hx - 56, hy + 6 + (i - 1) * 14);
        cairo_line_to(cr, hx - 72, hy + 6 + (i - 1) * 22);
      }
      draw::stroke(cr, withAlpha(draw::kOutline, 0.7), 3);
    }
  };
  return s;
}

Sheet mathSheet() {
  Sheet s{"math", 170, 240, 0.09, standardIdles(), 0, nullptr};
  // A 10-frame action.
  s.clips.push_back(action("combine", 10));
  s.draw = [](cairo_t* cr, int clip, int col) {
    Pose p = clip < kIdleClips ? idlePose(clip, col) : Pose{};
    const Rgb brown = hex(0xC0674A);
    double flash = 0, mouth = 0, nod = 0;
    if (clip == kIdleClips) {
      p.lookY = -1;
      // The eyes look up at the slate, left at cols 0–1 and right at cols 2–3. The flash and open
      // mouth follow at col 4, and the nods come at cols 6 and 8.
      p.lookX = keyed({-0.9, -0.9, 0.9, 0.9, 0, 0, 0, 0, 0, 0}, col);
      flash = keyed({0, 0, 0, 0, 1, 0.8, 0.5, 0.3, 0.1, 0}, col);
      mouth = keyed({0.3, 0.3, 0.3, 0.3, 1, 0.8, 0, 0, 0, 0}, col);
      nod = keyed({0, 0, 0, 0, 0, 0, 1, 0, 1, 0}, col);
    }
    const double fx = 66, fy = 184;
    contactShadow(cr, fx, fy, 36, 9);
    draw::Saved keep(cr);
    breathe(cr, fx, fy, p.breath, 0.5);
    foot(cr, 52, 182, 13, 7, darker(brown, 0.35));
    foot(cr, 82, 183, 13, 7, darker(brown, 0.35));
    // Tall body in a tweed coat.
    blob(cr, [](cairo_t* c) { draw::roundedRectPath(c, 36, 72, 62, 112, 28); }, brown);
    draw::roundedPolygonPath(cr, {{56, 130}, {67, 118}, {78, 130}, {67, 178}}, 3);
    draw::fillOutlined(cr, hex(0xFFF6E5), 2);
    draw::Saved face(cr);
    // Shifts everything down 3 px on nod frames. The guard lasts to the end of the callback, so
    // the glasses, moustache, arms, slate and hands all move with it.
    cairo_translate(cr, 0, nod * 3);
    // Round glasses and a big moustache: the professor.
    draw::EyeStyle e;
    e.lookX = p.lookX;
    e.lookY = p.lookY;
    e.open = p.open;
    draw::eyePair(cr, 67, 98, 24, 8, 9, e);
    // Round lens rims of radius 12 at x 55 and 79 over the eyes, joined by a bridge from x 61 to
    // 73.
    for (double side : {-1.0, 1.0}) {
      draw::circlePath(cr, 67 + side * 12, 98, 12);
      draw::stroke(cr, draw::kOutline, 2.5);
    }
    cairo_move_to(cr, 73, 97);
    cairo_line_to(cr, 61, 97);
    draw::stroke(cr, draw::kOutline, 2);
    openMouth(cr, 67, 122, 6, mouth * 6);
    // The moustache is drawn after the mouth, so it covers the mouth's top.
    blob(cr, [](cairo_t* c) {
      cairo_new_sub_path(c);
      cairo_move_to(c, 67, 112);
      cairo_curve_to(c, 58, 106, 46, 110, 46, 118);
      cairo_curve_to(c, 54, 116, 60, 118, 67, 115);
      cairo_curve_to(c, 74, 118, 80, 116, 88, 118);
      cairo_curve_to(c, 88, 110, 76, 106, 67, 112);
      cairo_close_path(c);
    }, hex(0xEDE3D1), 0.2, 0.2);
    // Arms raising the slate over the head.
    limbCurve(cr, {40, 90}, {26, 74}, {40, 58}, 9, brown);
    limbCurve(cr, {94, 90}, {110, 74}, {106, 58}, 9, brown);
    if (flash > 0) {
      // The glow is drawn before the slate, so only its halo shows around the frame.
      draw::glow(cr, [](cairo_t* c) { draw::roundedRectPath(c, 34, 0, 82, 64, 8); }, 12,
                 withAlpha(hex(0xFFF3A0), 0.8 * flash));
    }
    // The slate: a wooden frame around a chalkboard where the sign is written.
    blob(cr, [](cairo_t* c) { draw::roundedRectPath(c, 36, 2, 78, 60, 7); }, hex(0xB5773B), 0.2, 0.25);
    draw::roundedRectPath(cr, 43, 8, 64, 48, 4);
    draw::setColor(cr, hex(0x2F5446));
    cairo_fill(cr);
    // The hands go on after the slate, so they grip over its lower edge.
    hand(cr, 40, 58, 8, lighter(brown, 0.3));
    hand(cr, 108, 58, 8, lighter(brown, 0.3));
    // Stars on cols 4–6, where flash is above 0.4.
    if (flash > 0.4) {
      draw::starPath(cr, 24, 14, 8, 3);
      draw::fillOutlined(cr, hex(0xFFF3A0), 1.5);
      draw::starPath(cr, 128, 24, 7, 3);
      draw::fillOutlined(cr, hex(0xFFF3A0), 1.5);
    }
  };
  return s;
}

Sheet mathSignSheet() {
  // No idle clips: one frame each for plus, minus, times and divide, indexed by clip & 3 below.
  Sheet s{"mathSign", 64, 56, 0.1, {}, 0, nullptr};
  for (const char* n : {"plus", "minus", "times", "divide"}) s.clips.push_back(action(n, 1));
  s.draw = [](cairo_t* cr, int clip, int) {
    // Chalk on the professor's slate: white strokes with a soft dust edge.
    const double cx = 30, cy = 32;
    // Every sign is stroked twice: first a wide, faint white pass, then the solid chalk line on
    // top. path is replayed before each pass.
    auto chalk = [&](const std::function<void()>& path) {
      path();
      draw::stroke(cr, withAlpha(draw::kWhite, 0.35), 13);
      path();
      draw::stroke(cr, hex(0xF7F4EA), 8);
    };
    switch (clip & 3) {
      case 0:
        chalk([&] {
          cairo_move_to(cr, cx - 15, cy);
          cairo_line_to(cr, cx + 15, cy);
          cairo_move_to(cr, cx, cy - 15);
          cairo_line_to(cr, cx, cy + 15);
        });
        break;
      case 1:
        chalk([&] {
          cairo_move_to(cr, cx - 15, cy);
          cairo_line_to(cr, cx + 15, cy);
        });
        break;
      case 2:
        // Times: two diagonals spanning ±12 on each axis.
        chalk([&] {
          cairo_move_to(cr, cx - 12, cy - 12);
          cairo_line_to(cr, cx + 12, cy + 12);
          cairo_move_to(cr, cx + 12, cy - 12);
          cairo_line_to(cr, cx - 12, cy + 12);
        });
        break;
      // Divide: the minus bar plus two filled dots 12 px above and below the centre.
      default:
        chalk([&] {
          cairo_move_to(cr, cx - 15, cy);
          cairo_line_to(cr, cx + 15, cy);
        });
        for (double dy : {-12.0, 12.0}) {
          draw::circlePath(cr, cx, cy + dy, 4.5);
          draw::setColor(cr, hex(0xF7F4EA));
          cairo_fill(cr);
        }
        break;
    }
  };
  return s;
}

}  // namespace monsters
