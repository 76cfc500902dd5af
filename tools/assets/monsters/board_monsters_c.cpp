// The juggler with the digit card (Nb), the cross-armed juggler (Swap), the
// living balance (Comp), the wizard (Mag) and the mole (Floor), with their
// companions.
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

Sheet nbSheet() {
  // The draw lambda gets the clip index and the column within that clip. Clips below kIdleClips
  // take their pose from idlePose. The action appended after standardIdles() is drawn when clip
  // equals kIdleClips.
  Sheet s{"nb", 200, 140, 0.09, standardIdles(), 0, nullptr};
  s.clips.push_back(action("giveTheDigit", 8));
  s.draw = [](cairo_t* cr, int clip, int col) {
    Pose p = clip < kIdleClips ? idlePose(clip, col) : Pose{};
    const Rgb pink = hex(0xF06EAA);
    Point leftHand{30, 90};
    double magic = 0, mouth = 0.2;
    // A juggling ball rises and falls from the free hand while idle.
    double ball = std::fabs(std::sin(M_PI * col / (clip == 0 ? 6.0 : 5.0)));
    if (clip == kIdleClips) {
      // This table is indexed directly by col, so it holds one hand position per column of the
      // 8-frame action. The last entry equals the resting hand {30, 90}.
      static const Point hands[8] = {{34, 88}, {52, 66}, {46, 74}, {26, 100}, {16, 116}, {22, 108}, {28, 96}, {30, 90}};
      leftHand = hands[col];
      // Each eight-entry list gives one value per action column. Magic is non-zero only in columns
      // 1 to 4, which is when the sparkles show.
      magic = keyed({0, 0.6, 1, 0.6, 0.2, 0, 0, 0}, col);
      mouth = keyed({0.2, 0.8, 0.8, 1, 1, 0.4, 0.2, 0.2}, col);
      // The eyes look right for the first three columns and then turn down-left.
      p.lookX = col >= 3 ? -0.9 : 0.6;
      p.lookY = col >= 3 ? 0.6 : 0;
      // A negative ball value hides the juggling ball during the action, because the ball is drawn
      // only when ball >= 0.
      ball = -1;
    }
    // The foot point is shared by the contact shadow and breathe. The shadow is drawn before
    // breathe, so it is not affected by it.
    const double fx = 72, fy = 110;
    contactShadow(cr, fx, fy, 38, 9);
    draw::Saved keep(cr);
    breathe(cr, fx, fy, p.breath, 0.8);
    foot(cr, 58, 109, 12, 7, darker(pink, 0.3));
    foot(cr, 88, 110, 12, 7, darker(pink, 0.3));
    blob(cr, [](cairo_t* c) { draw::ellipsePath(c, 70, 78, 37, 34); }, pink);
    // Jester's hat with two floppy points and bells.
    blob(cr, [](cairo_t* c) {
      cairo_new_sub_path(c);
      cairo_move_to(c, 40, 52);
      cairo_curve_to(c, 30, 30, 16, 26, 10, 36);
      cairo_curve_to(c, 28, 30, 40, 34, 56, 40);
      cairo_curve_to(c, 66, 20, 84, 10, 104, 18);
      cairo_curve_to(c, 92, 26, 88, 36, 100, 52);
      cairo_curve_to(c, 80, 44, 60, 44, 40, 52);
      cairo_close_path(c);
    }, hex(0x7D5BD0));
    draw::circlePath(cr, 10, 37, 6);
    draw::fillOutlined(cr, hex(0xF8D147), 2);
    draw::circlePath(cr, 104, 18, 6);
    draw::fillOutlined(cr, hex(0xF8D147), 2);
    draw::eyePair(cr, 52, 64, 19, 7, 8, eyes(p.lookX, p.lookY, p.open));
    // The mouth opening is mouth * 5. It is 1 at the idle value 0.2 and 5 at the action peak of 1.
    openMouth(cr, 50, 84, 6, mouth * 5);
    cheeks(cr, 52, 76, 30, 4);
    // The card hand under the digit card, and the free hand.
    limbCurve(cr, {96, 90}, {100, 102}, {92, 98}, 8, pink);
    hand(cr, 92, 98, 7, lighter(pink, 0.3));
    // The elbow control point sits halfway between shoulder and hand, pushed 6 left and 6 down.
    // For the resting hand {30, 90} it lands at (30, 94).
    limbCurve(cr, {42, 86}, {(42 + leftHand.x) / 2 - 6, (86 + leftHand.y) / 2 + 6}, leftHand, 8, pink);
    hand(cr, leftHand.x, leftHand.y, 8, lighter(pink, 0.3));
    if (ball >= 0) {
      // The ball's y goes from 74 when ball = 0 up to 34 when ball = 1.
      blobEllipse(cr, 28, 74 - ball * 40, 7, 7, hex(0x37C3E8));
    }
    if (magic > 0) {
      // The sparkle sizes grow with magic, reaching 9 and 6 at magic = 1.
      sparkle(cr, 118, 30, 6 + magic * 3, hex(0xFFF3A0));
      sparkle(cr, 62, 30, 4 + magic * 2, hex(0xFFF3A0));
    }
  };
  return s;
}

Sheet nbDigitSheet() {
  Sheet s{"nbDigit", 44, 56, 0.1, {}, 0, nullptr};
  // There are ten one-frame clips and no idles, so clip index d is the card for digit d. The draw
  // lambda labels the card with std::to_string(clip).
  for (int d = 0; d <= 9; ++d) s.clips.push_back(action("digit" + std::to_string(d), 1));
  s.draw = [](cairo_t* cr, int clip, int) {
    contactShadow(cr, 23, 30, 18, 24, 0.25);
    blob(cr, [](cairo_t* c) { draw::roundedRectPath(c, 3, 3, 38, 50, 7); }, hex(0xFFF6E5), 0.12, 0.3);
    draw::roundedRectPath(cr, 7, 7, 30, 42, 4);
    draw::stroke(cr, hex(0xF06EAA), 2);
    label(cr, std::to_string(clip), 22, 29, 38, draw::kOutline);
  };
  return s;
}

Sheet swapSheet() {
  Sheet s{"swap", 220, 170, 0.08, standardIdles(), 0, nullptr};
  s.clips.push_back(action("crossHands", 8));
  s.draw = [](cairo_t* cr, int clip, int col) {
    Pose p = clip < kIdleClips ? idlePose(clip, col) : Pose{};
    const Rgb cyan = hex(0x37C3E8);
    // Hands follow the two cans: a from the left over the top, b from the
    // right underneath, so the arms cross.
    static const Point a[8] = {{48, 116}, {48, 116}, {48, 114}, {53, 86}, {101, 81}, {141, 96}, {148, 116}, {148, 116}};
    static const Point b[8] = {{148, 116}, {148, 116}, {148, 118}, {124, 146}, {86, 154}, {48, 116}, {48, 116}, {48, 116}};
    // Outside the action, the hands rest at the first entries of both tables.
    Point left = a[0], right = b[0];
    double whoosh = 0;
    if (clip == kIdleClips) {
      left = a[col];
      right = b[col];
      // The whoosh lasts for columns 2 to 5, which is the middle of the cross. It switches the
      // mouth to open and adds the swing arc.
      whoosh = col >= 2 && col <= 5 ? 1 : 0;
      p.lookX = keyed({-0.9, 0.9, 0, -0.5, 0, 0.5, 0, 0}, col);
      p.open = col == 2 ? 0.3 : 1;
    } else {
      // In the idle clips, the hands bob by twice the breath value.
      left.y += p.breath * 2;
      right.y += p.breath * 2;
    }
    const double fx = 97, fy = 126;
    contactShadow(cr, fx, fy, 40, 9);
    draw::Saved keep(cr);
    breathe(cr, fx, fy, p.breath, 0.6);
    foot(cr, 84, 125, 12, 7, darker(cyan, 0.35));
    foot(cr, 110, 126, 12, 7, darker(cyan, 0.35));
    // Antennae with balls: the juggler's silhouette.
    limbCurve(cr, {88, 50}, {80, 30}, {70, 24}, 3, darker(cyan, 0.2));
    limbCurve(cr, {106, 50}, {114, 30}, {124, 24}, 3, darker(cyan, 0.2));
    blobEllipse(cr, 70, 24, 7, 7, hex(0xF06EAA));
    blobEllipse(cr, 124, 24, 7, 7, hex(0xF8D147));
    blob(cr, [](cairo_t* c) { draw::ellipsePath(c, 97, 86, 29, 42); }, cyan);
    draw::ellipsePath(cr, 97, 100, 17, 20);
    draw::setColor(cr, withAlpha(lighter(cyan, 0.55), 0.85));
    cairo_fill(cr);
    draw::eyePair(cr, 97, 70, 22, 8, 9, eyes(p.lookX, p.lookY, p.open));
    if (whoosh > 0) {
      openMouth(cr, 97, 90, 6, 6);
    } else {
      draw::smile(cr, 97, 88, 14, 3);
    }
    // Long arms: the one holding a passes in front.
    limbCurve(cr, {120, 92}, {150, 100}, right, 7, cyan);
    hand(cr, right.x, right.y, 8, lighter(cyan, 0.3));
    limbCurve(cr, {74, 92}, {46, 100}, left, 7, cyan);
    hand(cr, left.x, left.y, 8, lighter(cyan, 0.3));
    if (whoosh > 0) {
      // With cairo's y axis pointing down, angles from 1.1pi to 1.9pi trace the upper part of a
      // circle of radius 70 around the belly. The arc therefore sweeps over the monster's head.
      cairo_arc(cr, 97, 100, 70, M_PI * 1.1, M_PI * 1.9);
      draw::stroke(cr, withAlpha(draw::kWhite, 0.7), 3);
    }
  };
  return s;
}

Sheet compSheet() {
  Sheet s{"comp", 160, 200, 0.07, standardIdles(), 0, nullptr};
  s.clips.push_back(action("secondIsHeavier", 18));
  s.clips.push_back(action("firstIsHeavier", 18));
  s.draw = [](cairo_t* cr, int clip, int col) {
    Pose p = clip < kIdleClips ? idlePose(clip, col) : Pose{};
    const Rgb gold = hex(0xD4A72C);
    // The idle beam rocks by at most ±0.04 radians, over a 12-column period.
    double tilt = std::sin(2 * M_PI * col / 12.0) * 0.04;
    double ding = 0, proud = 0, mouth = 0;
    if (clip >= kIdleClips) {
      // Clip 3: the second can (right) is heavier; clip 4: the first (left).
      const double d = clip == kIdleClips ? 1 : -1;
      // The 18-entry key rises to a full tilt of 0.28 radians around col 5 and settles back to 0
      // by col 15. At 0.28, rightEnd is about (114.2, 86.7).
      tilt = d * 0.28 * keyed({0, 0.1, -0.1, 0.4, 0.8, 1, 0.9, 1, 0.95, 1, 1, 0.7, 0.4, 0.2, 0.1, 0, 0, 0}, col);
      ding = col == 9 || col == 10 ? 1 : 0;
      proud = col >= 11 ? 1 : 0;
      // The mouth is wide open at the ding (col 9) and half open from col 12. Otherwise the smile
      // is used, and it widens once proud is set from col 11.
      mouth = col == 9 ? 1 : (col >= 12 ? 0.5 : 0);
      // For columns 0 to 2 the eyes glance left, right and left (the col % 2 switch). Columns 3 to
      // 8 look toward the heavier side, and later columns look centred.
      p.lookX = col < 3 ? (col % 2 ? 0.9 : -0.9) : (col < 9 ? d * 0.8 : 0);
      p.lookY = col < 9 ? 0.7 : -0.3;
      p.open = col == 11 ? 0 : 1;
    }
    const double fx = 70, fy = 154;
    contactShadow(cr, fx, fy, 42, 9);
    draw::Saved keep(cr);
    breathe(cr, fx, fy, p.breath, 0.4);
    // Stand and base.
    blob(cr, [](cairo_t* c) { draw::ellipsePath(c, 70, 150, 30, 8); }, darker(gold, 0.2));
    blob(cr, [](cairo_t* c) { draw::roundedRectPath(c, 60, 60, 20, 92, 8); }, gold);
    // Head: the balance's pivot wears the face.
    blobEllipse(cr, 70, 40, 30, 28, gold);
    draw::starPath(cr, 70, 10, 9, 4);
    draw::fillOutlined(cr, hex(0xFFF3A0), 2);
    draw::eyePair(cr, 70, 38, 22, 8, 9, eyes(p.lookX, p.lookY, p.open));
    if (mouth > 0.1) openMouth(cr, 70, 56, 6, mouth * 5);
    else draw::smile(cr, 70, 54, 14 + proud * 6, 3 + proud * 2);
    // The beam tilts on the pivot; chains run down to the two pans.
    const double bx = 70, by = 74, half = 46;
    const Point leftEnd{bx - half * std::cos(tilt), by - half * std::sin(tilt)};
    const Point rightEnd{bx + half * std::cos(tilt), by + half * std::sin(tilt)};
    // The pans stay at fixed points whatever the tilt. Only the beam ends move, so the chains
    // stretch and slant to follow them.
    const Point leftPan{43, 137}, rightPan{94, 141};
    // Each beam end gets two chain lines, running to 14 left and 14 right of its pan's rim. Both
    // are stroked together, once per pan.
    for (auto [end, pan] : {std::pair<Point, Point>{leftEnd, leftPan}, {rightEnd, rightPan}}) {
      for (double dx : {-14.0, 14.0}) {
        cairo_move_to(cr, end.x, end.y);
        cairo_line_to(cr, pan.x + dx, pan.y - 2);
      }
      draw::stroke(cr, darker(gold, 0.4), 2);
    }
    // The beam is drawn after the chains so it covers their upper ends, and the pivot disc then
    // sits on top of the beam.
    limb(cr, leftEnd, rightEnd, 8, gold);
    draw::circlePath(cr, bx, by, 6);
    draw::fillOutlined(cr, hex(0xFFF3A0), 2);
    for (const Point& pan : {leftPan, rightPan}) {
      // The path lambda captures pan by value, so each pan's bowl is built around its own centre.
      blob(cr, [=](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, pan.x - 24, pan.y - 3);
        cairo_curve_to(c, pan.x - 18, pan.y + 9, pan.x + 18, pan.y + 9, pan.x + 24, pan.y - 3);
        cairo_close_path(c);
      }, lighter(gold, 0.15), 0.3, 0.2);
    }
    if (ding > 0) {
      for (int i = 0; i < 4; ++i) {
        // Four rays are centred on straight up, at offsets of -0.75, -0.25, 0.25 and 0.75 radians.
        // They run from an ellipse of radius 36 by 34 out to 48 by 46 around the head.
        const double a = -M_PI / 2 + (i - 1.5) * 0.5;
        cairo_move_to(cr, 70 + std::cos(a) * 36, 40 + std::sin(a) * 34);
        cairo_line_to(cr, 70 + std::cos(a) * 48, 40 + std::sin(a) * 46);
      }
      draw::stroke(cr, withAlpha(draw::kOutline, 0.7), 3);
    }
  };
  return s;
}

Sheet magSheet() {
  Sheet s{"mag", 210, 250, 0.08, standardIdles(), 0, nullptr};
  s.clips.push_back(action("write", 10));
  s.clips.push_back(action("read", 10));
  s.draw = [](cairo_t* cr, int clip, int col) {
    Pose p = clip < kIdleClips ? idlePose(clip, col) : Pose{};
    const Rgb indigo = hex(0x5B4BC4);
    double charge = 0, zap = 0, handUp = 0;
    if (clip >= kIdleClips) {
      // The write and read clips share the same keys. Charge ramps up over columns 0 to 7 and
      // drops to 0 when the zap fires at col 8, then the zap fades to 0.4 at col 9.
      charge = keyed({0.1, 0.25, 0.4, 0.55, 0.7, 0.8, 0.9, 1, 0, 0}, col);
      zap = col == 8 ? 1 : (col == 9 ? 0.4 : 0);
      handUp = keyed({0.2, 0.5, 0.8, 1, 1, 1, 1, 1, 0.6, 0.2}, col);
      p.lookX = 0.8;
      // The wizard looks down toward the board while writing and slightly up while reading.
      p.lookY = clip == kIdleClips ? 0.5 : -0.2;
    }
    const double fx = 66, fy = 192;
    contactShadow(cr, fx, fy, 44, 10);
    draw::Saved keep(cr);
    breathe(cr, fx, fy, p.breath, 0.5);
    // Staff in the left hand, holding the floating form rune at its top.
    draw::roundedRectPath(cr, 24, 100, 9, 92, 4);
    draw::fillOutlined(cr, hex(0x8B5E3C), 2.5);
    draw::roundedPolygonPath(cr, {{16, 98}, {28, 108}, {40, 98}, {28, 112}}, 2);
    draw::fillOutlined(cr, hex(0xB5773B), 2);
    // Robe with stars.
    blob(cr, [](cairo_t* c) {
      draw::roundedPolygonPath(c, {{44, 88}, {90, 88}, {116, 190}, {18, 190}}, 12);
    }, indigo);
    for (const Point& st : {Point{48, 150}, Point{86, 170}, Point{76, 124}}) {
      draw::starPath(cr, st.x, st.y, 6, 2.5);
      draw::setColor(cr, hex(0xFFF3A0));
      cairo_fill(cr);
    }
    // Face, beard, and the tall pointed hat.
    blobEllipse(cr, 66, 78, 23, 22, hex(0xB8AEF0));
    draw::eyePair(cr, 66, 76, 20, 7, 8, eyes(p.lookX, p.lookY, p.open));
    blob(cr, [](cairo_t* c) {
      cairo_new_sub_path(c);
      cairo_move_to(c, 48, 86);
      cairo_curve_to(c, 50, 112, 62, 128, 66, 132);
      cairo_curve_to(c, 72, 126, 84, 112, 86, 86);
      cairo_curve_to(c, 74, 94, 58, 94, 48, 86);
      cairo_close_path(c);
    }, hex(0xEDEAF7), 0.2, 0.2);
    blob(cr, [](cairo_t* c) {
      cairo_new_sub_path(c);
      cairo_move_to(c, 36, 64);
      cairo_curve_to(c, 50, 50, 56, 30, 84, 14);
      cairo_curve_to(c, 80, 32, 86, 50, 98, 64);
      cairo_close_path(c);
    }, darker(indigo, 0.15));
    blob(cr, [](cairo_t* c) { draw::ellipsePath(c, 67, 64, 36, 7); }, darker(indigo, 0.3));
    draw::starPath(cr, 70, 42, 6, 2.5);
    draw::setColor(cr, hex(0xFFF3A0));
    cairo_fill(cr);
    // Staff hand, then the free hand that holds the cans at the right.
    hand(cr, 28, 140, 8, hex(0xB8AEF0));
    // handUp blends the free hand from (140, 150) up to (150, 124). For example, handUp = 0.5
    // places it at (145, 137). In the idle clips handUp stays 0.
    const Point h{lerp(140, 150, handUp), lerp(150, 124, handUp)};
    limbCurve(cr, {96, 112}, {120, 136}, h, 9, indigo);
    hand(cr, h.x, h.y, 9, hex(0xB8AEF0));
    if (charge > 0) {
      // The orb floats 8 right of and 20 above the hand. Its glow radius goes from 10 up to 24 at
      // full charge.
      draw::glow(cr, [=](cairo_t* c) { draw::circlePath(c, h.x + 8, h.y - 20, 10 + charge * 14); }, 10,
                 withAlpha(hex(0x8FE3FF), 0.35 + 0.4 * charge));
      sparkle(cr, h.x + 30, h.y - 40 - charge * 10, 4 + charge * 4, hex(0x8FE3FF));
    }
    // Only the write clip counts as writing. The idle clips also fail this test, but their charge
    // is 0, so they draw no swirl.
    const bool writing = clip == kIdleClips;
    if (!writing && charge > 0) {
      // Reading: the cell's value swirls up into the hand.
      for (int i = 0; i < 2; ++i) {
        // Two arcs sit half a turn apart. Their start angle turns 0.9 radians per column and each
        // spans 1.8 radians, so the swirl rotates from frame to frame.
        const double a0 = col * 0.9 + i * M_PI;
        // The path is cleared before each arc, because cairo_arc would otherwise draw a line from
        // the current point to the start of the arc.
        cairo_new_path(cr);
        cairo_arc(cr, h.x + 8, h.y - 20, 14 + 10 * charge, a0, a0 + 1.8);
        draw::stroke(cr, withAlpha(hex(0x8FE3FF), 0.9), 3);
      }
    }
    if (zap > 0 && writing) {
      // Writing: a bolt strikes down into the board.
      const Point top{h.x + 8, h.y - 20};
      // The bolt path is rebuilt for each of its two strokes. The first is a wide outline-coloured
      // stroke and the second a narrower yellow one on top, with both widths scaled by zap.
      auto bolt = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, top.x, top.y);
        cairo_line_to(cr, top.x + 10, top.y + 30);
        cairo_line_to(cr, top.x - 2, top.y + 42);
        cairo_line_to(cr, top.x + 14, top.y + 70);
      };
      bolt();
      draw::stroke(cr, draw::kOutline, 8 * zap);
      bolt();
      draw::stroke(cr, hex(0xFFE07A), 4 * zap);
    }
    // The flash and its six rays, spaced 60 degrees apart, are drawn in both clips whenever zap is
    // set. Their alpha follows zap, so col 9 shows them at 0.4.
    if (zap > 0) {
      draw::glow(cr, [=](cairo_t* c) { draw::circlePath(c, h.x + 8, h.y - 20, 34); }, 14,
                 withAlpha(hex(0xFFFFFF), 0.8 * zap));
      for (int i = 0; i < 6; ++i) {
        const double a = i * M_PI / 3;
        cairo_move_to(cr, h.x + 8 + std::cos(a) * 26, h.y - 20 + std::sin(a) * 26);
        cairo_line_to(cr, h.x + 8 + std::cos(a) * 40, h.y - 20 + std::sin(a) * 40);
      }
      draw::stroke(cr, withAlpha(hex(0x5B4BC4), zap), 3);
    }
  };
  return s;
}

Sheet magFormSheet() {
  // The clip list itself holds write then read, so clip 0 is the quill and clip 1 the eye, in the
  // same order as the wizard's two actions.
  Sheet s{"magForm", 50, 56, 0.1, {action("write", 1), action("read", 1)}, 0, nullptr};
  s.draw = [](cairo_t* cr, int clip, int) {
    draw::glow(cr, [](cairo_t* c) { draw::roundedRectPath(c, 6, 6, 38, 44, 8); }, 6,
               withAlpha(hex(0x8FE3FF), 0.8));
    blob(cr, [](cairo_t* c) { draw::roundedRectPath(c, 6, 6, 38, 44, 8); }, hex(0xF3E9CF), 0.15, 0.3);
    if (clip == 0) {
      // A quill: this Mag writes a monster.
      blob(cr, [](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, 14, 44);
        cairo_curve_to(c, 18, 28, 28, 16, 38, 12);
        cairo_curve_to(c, 36, 24, 28, 36, 14, 44);
        cairo_close_path(c);
      }, hex(0x5B4BC4), 0.2, 0.3);
      cairo_move_to(cr, 14, 44);
      cairo_line_to(cr, 30, 22);
      draw::stroke(cr, hex(0xEDEAF7), 1.5);
    } else {
      // An eye: this Mag reads a cell.
      cairo_new_path(cr);
      cairo_move_to(cr, 10, 28);
      cairo_curve_to(cr, 18, 16, 32, 16, 40, 28);
      cairo_curve_to(cr, 32, 40, 18, 40, 10, 28);
      cairo_close_path(cr);
      draw::fillOutlined(cr, draw::kWhite, 2.5);
      draw::circlePath(cr, 25, 28, 6);
      draw::fillOutlined(cr, hex(0x5B4BC4), 0);
      // A small white highlight, offset up and left on the pupil, is filled after it.
      draw::circlePath(cr, 23, 26, 2);
      draw::setColor(cr, draw::kWhite);
      cairo_fill(cr);
    }
  };
  return s;
}

Sheet floorSheet() {
  Sheet s{"floor", 240, 240, 0.09, standardIdles(), 0, nullptr};
  s.clips.push_back(action("digThrough", 10));
  s.draw = [](cairo_t* cr, int clip, int col) {
    Pose p = clip < kIdleClips ? idlePose(clip, col) : Pose{};
    const Rgb brown = hex(0x8B5E3C);
    Point left{38, 150}, right{132, 150};
    double dirt = 0, crouch = 0, mouth = 0;
    if (clip == kIdleClips) {
      // In both tables, col 0 raises the claws to y 104, and later columns dig low and pull
      // inward. Every left x stays below 85 and every right x above it, so the side test below
      // never flips.
      static const Point ls[10] = {{26, 104}, {40, 160}, {34, 166}, {46, 162}, {70, 148}, {72, 150}, {70, 146}, {72, 150}, {40, 166}, {38, 150}};
      static const Point rs[10] = {{144, 104}, {130, 160}, {136, 166}, {124, 162}, {100, 148}, {98, 150}, {100, 146}, {98, 150}, {130, 166}, {132, 150}};
      left = ls[col];
      right = rs[col];
      dirt = keyed({0, 1, 0.8, 0.5, 0.2, 0, 0, 0, 0.8, 0.2}, col);
      crouch = keyed({0, 0.4, 0.5, 0.3, 0.2, 0.4, 0.6, 0.4, 0.8, 0}, col);
      mouth = keyed({0.8, 0.3, 0.3, 0.3, 0, 0, 0, 0, 0.6, 0.2}, col);
      p.open = col == 8 ? 0 : 1;
      p.lookY = col == 0 ? -0.5 : 0.6;
    }
    const double fx = 85, fy = 186;
    contactShadow(cr, fx, fy, 50, 11);
    draw::Saved keep(cr);
    // Crouch is subtracted from the breath value passed to breathe, which lowers the body in the
    // digging columns.
    breathe(cr, fx, fy, p.breath - crouch, 0.7);
    foot(cr, 62, 184, 16, 8, darker(brown, 0.3));
    foot(cr, 108, 185, 16, 8, darker(brown, 0.3));
    blob(cr, [](cairo_t* c) {
      cairo_new_sub_path(c);
      cairo_move_to(c, 85, 72);
      cairo_curve_to(c, 128, 72, 142, 130, 138, 160);
      cairo_curve_to(c, 134, 184, 36, 184, 32, 160);
      cairo_curve_to(c, 28, 130, 42, 72, 85, 72);
      cairo_close_path(c);
    }, brown);
    draw::ellipsePath(cr, 85, 148, 32, 28);
    draw::setColor(cr, withAlpha(hex(0xD9B48F), 0.85));
    cairo_fill(cr);
    // Miner's helmet with its lamp.
    blob(cr, [](cairo_t* c) {
      cairo_new_sub_path(c);
      // In cairo's y-down space, angles from pi to 2pi are the upper half circle, which forms the
      // dome of the helmet.
      cairo_arc(c, 85, 90, 34, M_PI, 2 * M_PI);
      cairo_close_path(c);
    }, hex(0xF8D147));
    blob(cr, [](cairo_t* c) { draw::ellipsePath(c, 85, 90, 42, 6); }, hex(0xE0B21F));
    draw::glow(cr, [](cairo_t* c) { draw::circlePath(c, 85, 68, 10); }, 8, withAlpha(hex(0xFFF3A0), 0.9));
    draw::circlePath(cr, 85, 70, 8);
    draw::fillOutlined(cr, hex(0xFFFBE0), 2.5);
    // The stick of the up/down badge that stands over the helmet.
    limb(cr, {112, 66}, {146, 40}, 4, hex(0xB5773B));
    draw::eyePair(cr, 85, 108, 26, 9, 10, eyes(p.lookX, p.lookY, p.open));
    // Pink snout.
    blobEllipse(cr, 85, 128, 12, 9, hex(0xF49AB5));
    openMouth(cr, 85, 142, 8, mouth * 6);
    // Digging claws.
    for (const Point& c : {left, right}) {
      // side is -1 for the left claw and +1 for the right. It puts each shoulder 40 out from the
      // centre line and bends the elbow outward.
      const double side = c.x < 85 ? -1 : 1;
      limbCurve(cr, {85 + side * 40, 130}, {c.x + side * 8, (130 + c.y) / 2}, c, 11, brown);
      blobEllipse(cr, c.x, c.y, 13, 11, hex(0xF2D8C2));
      // Three claw strokes spread slightly: their tops are 7 apart and their tips 8 apart.
      for (int i = -1; i <= 1; ++i) {
        cairo_move_to(cr, c.x + i * 7, c.y + 8);
        cairo_line_to(cr, c.x + i * 8, c.y + 16);
      }
      draw::stroke(cr, draw::kOutline, 3);
    }
    if (dirt > 0) {
      for (int i = 0; i < 6; ++i) {
        // The six clods lie on angles from 1.15pi to 1.85pi, which is the upper half around the
        // hole at (85, 190). They are stretched 1.3 times wide and 0.7 times tall.
        const double a = M_PI * (1.15 + 0.14 * i);
        // The radius grows with dirt, and odd clods sit 10 further out. For example, i = 1 with
        // dirt = 1 gives r = 90.
        const double r = 60 + 20 * dirt + (i % 2) * 10;
        blobEllipse(cr, 85 + std::cos(a) * r * 1.3, 190 + std::sin(a) * r * 0.7, 5, 4, hex(0x6B4A2E));
      }
    }
  };
  return s;
}

Sheet floorDirSheet() {
  Sheet s{"floorDir", 56, 60, 0.1, {action("up", 1), action("down", 1)}, 0, nullptr};
  s.draw = [](cairo_t* cr, int clip, int) {
    const bool up = clip == 0;
    // Clip 0 is up, on a blue disc, and clip 1 is down, on a purple disc.
    blob(cr, [](cairo_t* c) { draw::circlePath(c, 27, 30, 25); }, up ? hex(0x4FB6F0) : hex(0x7A5CB8), 0.25, 0.35);
    draw::Saved keep(cr);
    cairo_translate(cr, 27, 30);
    cairo_scale(cr, 1.25, 1.25);
    // The arrow polygon points up, with its tip at (0, -15). For down it is mirrored vertically
    // around the disc centre. After the 1.25 scale, the tip sits 18.75 from the centre.
    if (!up) cairo_scale(cr, 1, -1);
    draw::roundedPolygonPath(cr, {{0, -15}, {13, 0}, {5, 0}, {5, 13}, {-5, 13}, {-5, 0}, {-13, 0}}, 2);
    draw::fillOutlined(cr, draw::kWhite, 2.5);
  };
  return s;
}

Sheet floorBackgroundSheet() {
  Sheet s{"floorBackground", 70, 180, -1, {}, 0, nullptr};
  s.draw = [](cairo_t* cr, int, int) {
    // A ladder standing in the dug hole: the way between floors.
    draw::glow(cr, [](cairo_t* c) { draw::roundedRectPath(c, 12, 2, 46, 140, 20); }, 8,
               withAlpha(hex(0xFFF3A0), 0.45));
    draw::ellipsePath(cr, 35, 140, 33, 13);
    draw::setColor(cr, hex(0x6B4A2E));
    cairo_fill(cr);
    draw::ellipsePath(cr, 35, 141, 26, 9);
    draw::setColor(cr, hex(0x2B2440));
    cairo_fill(cr);
    // The rails are drawn after the hole so they stand in front of it, running down to y 146, into
    // the dark ellipse centred at y 141.
    for (double x : {20.0, 50.0}) {
      draw::roundedRectPath(cr, x - 3, 4, 6, 142, 3);
      draw::fillOutlined(cr, hex(0xB5773B), 2);
    }
    for (int i = 0; i < 6; ++i) {
      // Six rungs are spaced 22 apart, from y 14 to y 124, between the two rails at x 20 and x 50.
      draw::roundedRectPath(cr, 20, 14 + i * 22, 30, 5, 2);
      draw::fillOutlined(cr, hex(0xC98A4B), 1.5);
    }
  };
  return s;
}

}  // namespace monsters
