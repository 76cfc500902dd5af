// The catcher (In), the pitcher (Out), the crossing guard (Direction) with its
// arrow sign, and the frog on a spring (Jump).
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

namespace {

// Copies only the pose's gaze and openness into a fresh EyeStyle; every other eye setting keeps
// its default.
draw::EyeStyle lookOf(const Pose& p) {
  draw::EyeStyle e;
  e.lookX = p.lookX;
  e.lookY = p.lookY;
  e.open = p.open;
  return e;
}

// A baseball-like cap on a head whose top is at (cx, top); visor towards dir (-1 left, 1 right).
void cap(cairo_t* cr, double cx, double top, double halfWidth, double dir, Rgb color) {
  // Dome: starts at the left rim halfWidth*0.55 below top, bows up above top through two control
  // points, and ends at the mirrored right rim. With halfWidth 29 and top 56, the rim sits at y≈72
  // and the controls at y≈50.
  blob(cr, [=](cairo_t* c) {
    cairo_new_sub_path(c);
    cairo_move_to(c, cx - halfWidth, top + halfWidth * 0.55);
    cairo_curve_to(c, cx - halfWidth, top - halfWidth * 0.2, cx + halfWidth, top - halfWidth * 0.2, cx + halfWidth,
                   top + halfWidth * 0.55);
    cairo_close_path(c);
  }, color);
  // Visor: a flat ellipse whose centre is pushed 1.05 half-widths towards dir, so it sticks out
  // past the dome on that side; dir -1 puts it on the left.
  blob(cr, [=](cairo_t* c) {
    draw::ellipsePath(c, cx + dir * halfWidth * 1.05, top + halfWidth * 0.52, halfWidth * 0.6, halfWidth * 0.17);
  }, darker(color, 0.2));
  // White button just under the top of the dome, outlined at width 1.5.
  draw::circlePath(cr, cx, top + 2, 3);
  draw::fillOutlined(cr, draw::kWhite, 1.5);
}

}  // namespace

Sheet inSheet() {
  Sheet s{"in", 150, 200, 0.09, standardIdles(), 0, nullptr};
  // Only the catch action is added; the callback treats clip kIdleClips as that action and any
  // lower clip as idle.
  s.clips.push_back(action("catch", 8));
  s.draw = [](cairo_t* cr, int clip, int col) {
    // Idle clips take their pose from idlePose; the action starts from a default Pose and
    // overrides gaze and breath below.
    Pose p = clip < kIdleClips ? idlePose(clip, col) : Pose{};
    double raise = 0.15, spread = 0, squash = 0, mouth = 0;
    if (clip == kIdleClips) {
      // Each keyed list has eight keys, one per column of the 8-frame catch; at cols 2–3 both
      // raise and spread are 1, and the squash peaks at col 5.
      raise = keyed({0.3, 0.8, 1, 1, 1, 0.7, 0.35, 0.15}, col);
      spread = keyed({0.2, 0.6, 1, 1, 0.9, 0.3, 0.1, 0}, col);
      squash = keyed({0, 0, 0, 0, 0.4, 1, 0.4, 0}, col);
      mouth = keyed({0.3, 0.7, 1, 1, 0.7, 0.2, 0, 0}, col);
      p.lookX = -0.7;
      p.lookY = -0.8;
      // Breath sinks as the catch lands: squash 0 gives 0.6, squash 0.4 gives 0.36 - 0.4 = -0.04,
      // and squash 1 gives -1.
      p.breath = 0.6 * (1 - squash) - squash;
    }
    const double fx = 62, fy = 154;
    const Rgb blue = hex(0x4A90E2);
    // Drawn before the guard and breathe, so nothing they change applies to the shadow.
    contactShadow(cr, fx, fy - 1, 36, 9);
    draw::Saved keep(cr);
    breathe(cr, fx, fy, p.breath);
    foot(cr, fx - 15, fy - 4, 13, 7, darker(blue, 0.25));
    foot(cr, fx + 15, fy - 3, 13, 7, darker(blue, 0.25));
    // Back arm, opening wide to welcome the can.
    const Point backHand{108 + spread * 20, 96 - raise * 30 - spread * 10};
    // The back hand moves up and out with raise and spread. At col 2 (raise 1, spread 1) it sits
    // at (128, 56); at the idle rest (raise 0.15, spread 0) it sits at (108, 91.5). It is drawn
    // before the body, so the body covers the shoulder.
    limbCurve(cr, {82, 104}, {100 + spread * 8, 112}, backHand, 10, blue);
    hand(cr, backHand.x, backHand.y, 9, lighter(blue, 0.15));
    // The body goes on after the back arm and before the mitt arm, so one arm sits behind it and
    // the other in front.
    blob(cr, [](cairo_t* c) { draw::ellipsePath(c, 62, 106, 33, 48); }, blue);
    draw::ellipsePath(cr, 66, 122, 20, 24);
    draw::setColor(cr, withAlpha(lighter(blue, 0.55), 0.8));
    cairo_fill(cr);
    // Cap with its visor to the left (dir -1), the side the mitt reaches towards.
    cap(cr, 62, 56, 29, -1, hex(0xE5484D));
    draw::eyePair(cr, 58, 84, 25, 9, 11, lookOf(p));
    openMouth(cr, 60, 106, 8, mouth * 7);
    cheeks(cr, 60, 98, 38, 5);
    // The mitt, raised towards the tower.
    const Point mitt{18 - spread * 6, 100 - raise * 58};
    // At rest (raise 0.15) the mitt is at (18, 91.3); at col 2 of the catch (raise 1, spread 1) it
    // climbs to (12, 42). The arm's middle point also rises with raise.
    limbCurve(cr, {40, 110}, {20, 118 - raise * 20}, mitt, 10, blue);
    blob(cr, [=](cairo_t* c) {
      draw::ellipsePath(c, mitt.x, mitt.y, 17, 19);
    }, hex(0xB5773B));
    // Darker pocket, offset 2 px down-right inside the mitt.
    draw::ellipsePath(cr, mitt.x + 2, mitt.y + 2, 9, 11);
    draw::setColor(cr, hex(0x8A5526));
    cairo_fill(cr);
    // Three short diagonal strokes, stepped 2 px across and 8 px down, built as subpaths and
    // stroked together once.
    for (int i = -1; i <= 1; ++i) {
      cairo_move_to(cr, mitt.x - 12 + i * 2, mitt.y - 8 + i * 8);
      cairo_line_to(cr, mitt.x - 4 + i * 2, mitt.y - 6 + i * 8);
    }
    draw::stroke(cr, draw::kOutline, 1.5);
  };
  return s;
}

Sheet outSheet() {
  Sheet s{"out", 150, 200, 0.09, standardIdles(), 0, nullptr};
  // throw is the only action; clip kIdleClips selects it in the callback.
  s.clips.push_back(action("throw", 8));
  s.draw = [](cairo_t* cr, int clip, int col) {
    Pose p = clip < kIdleClips ? idlePose(clip, col) : Pose{};
    // Throwing arm angle: 0 hanging, 1 wound up behind, -1 thrown forward.
    double arm = 0, lean = 0, mouth = 0;
    if (clip == kIdleClips) {
      // arm goes 0.7, then 1 (wound up), then falls to -1 at cols 3–4 (thrown) and eases back to
      // 0; lean and mouth peak with the throw.
      arm = keyed({0.7, 1, -0.3, -1, -1, -0.6, -0.2, 0}, col);
      lean = keyed({-0.4, -0.6, 0.5, 1, 0.8, 0.4, 0.1, 0}, col);
      mouth = keyed({0.2, 0.4, 1, 1, 0.6, 0.2, 0, 0}, col);
      p.lookX = 0.8;
      p.lookY = -0.2;
      p.open = 1;
    }
    const double fx = 62, fy = 149;
    const Rgb orange = hex(0xF5A623);
    contactShadow(cr, fx, fy - 1, 34, 9);
    draw::Saved keep(cr);
    breathe(cr, fx, fy, p.breath);
    foot(cr, fx - 14, fy - 3, 12, 7, darker(orange, 0.3));
    // The front foot slides forward with lean (up to 6 px). Both feet are drawn before the
    // rotation below, so they stay unrotated.
    foot(cr, fx + 18 + lean * 6, fy - 4, 14, 7, darker(orange, 0.3));
    // Rotates everything after this about the foot point (62, 149): lean 1 tilts by 0.12 rad, and
    // lean -0.6 tilts by -0.072 rad.
    cairo_translate(cr, fx, fy);
    cairo_rotate(cr, lean * 0.12);
    cairo_translate(cr, -fx, -fy);
    // Glove hand on the short arm.
    limbCurve(cr, {44, 108}, {30, 118}, {34, 132}, 9, orange);
    hand(cr, 34, 132, 8, lighter(orange, 0.2));
    blob(cr, [](cairo_t* c) {
      draw::roundedRectPath(c, 34, 44, 56, 100, 27);
    }, orange);
    draw::ellipsePath(cr, 62, 118, 18, 20);
    draw::setColor(cr, withAlpha(lighter(orange, 0.55), 0.85));
    cairo_fill(cr);
    // Headband.
    draw::roundedRectPath(cr, 34, 56, 56, 9, 4);
    draw::fillOutlined(cr, draw::kWhite, 2);
    // Headband tail: a short white limb whose free end bobs 4 px per unit of lean.
    limb(cr, {88, 60}, {100, 52 + lean * 4}, 4, draw::kWhite);
    draw::eyePair(cr, 66, 80, 22, 8, 10, lookOf(p));
    openMouth(cr, 70, 100, 7, mouth * 6);
    // The long throwing arm.
    // Hanging down-right at rest, swung back over the head, whipped forward.
    const double a = arm >= 0 ? lerp(1.05, 3.7, arm) : lerp(1.05, -0.35, -arm);
    const Point shoulder{82, 96};
    const double len = 58;
    // Hand on a 58 px radius with the vertical squeezed to 0.9; at rest (a = 1.05) that is about
    // (110.9, 141.3).
    const Point handPos{shoulder.x + std::cos(a) * len, shoulder.y + std::sin(a) * len * 0.9};
    // The elbow trails the hand by 0.5 rad on a shorter, flatter radius, so the arm bends instead
    // of staying straight.
    const Point elbow{shoulder.x + std::cos(a - 0.5) * len * 0.55, shoulder.y + std::sin(a - 0.5) * len * 0.5};
    limbCurve(cr, shoulder, elbow, handPos, 10, orange);
    hand(cr, handPos.x, handPos.y, 10, lighter(orange, 0.2));
    // Motion lines appear only on cols 3 and 4 of the throw, the two frames where arm is -1.
    if (clip == kIdleClips && (col == 3 || col == 4)) {
      for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, 112, 70 + i * 12);
        cairo_line_to(cr, 138, 64 + i * 14);
      }
      draw::stroke(cr, withAlpha(draw::kOutline, 0.5), 2.5);
    }
  };
  return s;
}

Sheet directionSheet() {
  // Only the standard idle clips are listed and no action is added, so idlePose is called for
  // every clip.
  Sheet s{"direction", 200, 210, 0.1, standardIdles(), 0, nullptr};
  s.draw = [](cairo_t* cr, int clip, int col) {
    const Pose p = idlePose(clip, col);
    const double fx = 86, fy = 164;
    const Rgb yellow = hex(0xF8D147);
    contactShadow(cr, fx, fy - 1, 42, 10);
    draw::Saved keep(cr);
    breathe(cr, fx, fy, p.breath, 0.6);
    foot(cr, 72, 162, 14, 7, darker(yellow, 0.35));
    foot(cr, 104, 163, 14, 7, darker(yellow, 0.35));
    blob(cr, [](cairo_t* c) { draw::ellipsePath(c, 98, 98, 46, 68); }, yellow);
    // High-visibility vest below the sign.
    {
      // The vest stripes are clipped to an ellipse 2 px inside the body outline, so they never
      // cross it; the guard drops the clip again at the end of the block.
      draw::Saved clip2(cr);
      draw::ellipsePath(cr, 98, 98, 44, 66);
      cairo_clip(cr);
      cairo_rectangle(cr, 40, 128, 120, 12);
      draw::setColor(cr, hex(0xF29E4C));
      cairo_fill(cr);
      cairo_rectangle(cr, 40, 142, 120, 5);
      draw::setColor(cr, withAlpha(draw::kWhite, 0.9));
      cairo_fill(cr);
    }
    // Guard's peaked cap.
    blob(cr, [](cairo_t* c) { draw::roundedRectPath(c, 70, 10, 56, 20, 9); }, hex(0x3B4A8C));
    blob(cr, [](cairo_t* c) { draw::ellipsePath(c, 96, 31, 34, 6); }, hex(0x2E3A70));
    draw::circlePath(cr, 98, 19, 4.5);
    draw::fillOutlined(cr, hex(0xF8D147), 1.5);
    draw::EyeStyle e;
    e.lookX = p.lookX;
    // Gaze shifted 0.3 further down than the idle pose gives.
    e.lookY = p.lookY + 0.3;
    e.open = p.open;
    draw::eyePair(cr, 104, 44, 24, 9, 9, e);
    // The pole of the round sign, held in both hands.
    draw::roundedRectPath(cr, 86, 118, 8, 40, 3);
    // The pole is drawn before the arms and hands, so the hands close over it.
    draw::fillOutlined(cr, hex(0xD9DDE4), 2);
    limbCurve(cr, {62, 126}, {64, 142}, {86, 142}, 9, yellow);
    limbCurve(cr, {138, 120}, {134, 150}, {96, 150}, 9, yellow);
    hand(cr, 86, 142, 8, draw::kWhite);
    hand(cr, 96, 150, 8, draw::kWhite);
  };
  return s;
}

Sheet directionSignSheet() {
  // No idle clips: four one-frame clips in the order right, up, left, down, which matches the
  // order of angles below.
  Sheet s{"directionSign", 80, 80, 0.1, {}, 0, nullptr};
  for (const char* n : {"right", "up", "left", "down"}) s.clips.push_back(action(n, 1));
  s.draw = [](cairo_t* cr, int clip, int) {
    // Board directions on screen: right runs down-right, up runs up-right.
    static const double angles[4] = {std::atan2(66, 114), std::atan2(-66, 114), std::atan2(-66, -114),
                                     std::atan2(66, -114)};
    contactShadow(cr, 41, 43, 34, 34, 0.25);
    blob(cr, [](cairo_t* c) { draw::circlePath(c, 40, 40, 35); }, draw::kWhite, 0.15, 0.2);
    blob(cr, [](cairo_t* c) { draw::circlePath(c, 40, 40, 28); }, hex(0x3F7FE0), 0.25, 0.35);
    draw::Saved keep(cr);
    cairo_translate(cr, 40, 40);
    // clip & 3 keeps the index in 0..3. The angles come from the vectors (±114, ±66) with screen y
    // pointing down: right is atan2(66, 114) ≈ 0.52 rad, pointing down-right, and up is its
    // negative, pointing up-right.
    cairo_rotate(cr, angles[clip & 3]);
    // Before rotation the arrow points along +x: the shaft runs from x -20 to 4, and the head's
    // tip is at x 22.
    draw::roundedPolygonPath(cr, {{-20, -6}, {4, -6}, {4, -15}, {22, 0}, {4, 15}, {4, 6}, {-20, 6}}, 2.5);
    draw::fillOutlined(cr, draw::kWhite, 2.5);
  };
  return s;
}

Sheet jumpSheet() {
  Sheet s{"jump", 180, 160, 0.08, standardIdles(), 0, nullptr};
  // A 12-frame action; each keyed list below has twelve keys.
  s.clips.push_back(action("swallowAndSpit", 12));
  s.draw = [](cairo_t* cr, int clip, int col) {
    Pose p = clip < kIdleClips ? idlePose(clip, col) : Pose{};
    double mouth = 0, squash = 0, puff = 0, stretch = 0;
    if (clip == kIdleClips) {
      // mouth passes 1 to swallow at cols 1–2 and reopens at col 11 to spit; puff and squash build
      // through the middle frames.
      mouth = keyed({0.2, 1, 1.2, 0.4, 0, 0, 0, 0, 0, 0, 0, 1.1}, col);
      puff = keyed({0, 0, 0, 0.5, 1, 1, 1, 1, 1, 1, 1, 0}, col);
      squash = keyed({0, 0, 0, 0, 0, 0.2, 0.4, 0.6, 0.8, 1, 1, 0}, col);
      // Only the last frame stretches the spring.
      stretch = col == 11 ? 1 : 0;
      p.open = (col == 4 || col == 10) ? 0 : 1;
      p.lookY = col == 11 ? -1 : 0;
      // Overrides the rule above for cols 1–2, so the eyes look down while swallowing.
      if (col >= 1 && col <= 2) p.lookY = 0.5;
    } else {
      // Idle clips get a light squash from breath: breath 1 gives 0, and breath -1 gives 0.12.
      squash = 0.12 * (1 - p.breath) / 2;
    }
    const double fx = 75, fy = 126;
    const Rgb lime = hex(0x8BD346);
    contactShadow(cr, fx, fy + 4, 34, 8);
    // The spring: shorter when squashed, long when it throws the cursor.
    const double springTop = 108 + squash * 12 - stretch * 16;
    // springTop is 108 at rest, 120 at full squash and 92 at full stretch; the body is placed
    // relative to it.
    const double baseY = 130;
    // Clears any leftover path so the zigzag starts fresh.
    cairo_new_path(cr);
    const int turns = 4;
    cairo_move_to(cr, fx, baseY);
    // Eight segments alternate between fx+16 and fx-16 while climbing evenly from baseY to
    // springTop; with springTop 108, each step rises 22/8 = 2.75 px.
    for (int i = 1; i <= turns * 2; ++i) {
      const double y = baseY - (baseY - springTop) * i / (turns * 2.0);
      cairo_line_to(cr, fx + (i % 2 ? 16 : -16), y);
    }
    draw::stroke(cr, draw::kOutline, 7);
    // The same zigzag is traced again and stroked thinner and lighter over the 7 px dark pass,
    // giving an outlined coil.
    cairo_move_to(cr, fx, baseY);
    for (int i = 1; i <= turns * 2; ++i) {
      const double y = baseY - (baseY - springTop) * i / (turns * 2.0);
      cairo_line_to(cr, fx + (i % 2 ? 16 : -16), y);
    }
    draw::stroke(cr, hex(0xC9CED6), 3.5);
    blob(cr, [=](cairo_t* c) { draw::ellipsePath(c, fx, baseY + 1, 22, 6); }, hex(0x8E96A3));
    draw::Saved keep(cr);
    // The body's centre sits 22 px above the spring top, so the body rides the spring as it
    // squashes or stretches.
    const double cy = springTop - 22;
    // Scales about the spring top (fx, springTop). squash 1 gives x 1.12 and y 0.84; stretch 1
    // gives x 0.88 and y 1.2. The body flattens or lengthens without leaving the spring.
    cairo_translate(cr, fx, cy + 22);
    cairo_scale(cr, 1 + 0.12 * squash - 0.12 * stretch, 1 - 0.16 * squash + 0.2 * stretch);
    cairo_translate(cr, -fx, -(cy + 22));
    // Legs folded on the sides, then the round body and its big eye bumps.
    foot(cr, fx - 42, cy + 16, 16, 9, darker(lime, 0.15));
    foot(cr, fx + 42, cy + 16, 16, 9, darker(lime, 0.15));
    blob(cr, [=](cairo_t* c) { draw::ellipsePath(c, fx, cy, 48 + puff * 5, 30 + puff * 3); }, lime);
    draw::ellipsePath(cr, fx, cy + 10, 30 + puff * 4, 15 + puff * 3);
    draw::setColor(cr, withAlpha(hex(0xF3F8C8), 0.9));
    cairo_fill(cr);
    for (double side : {-1.0, 1.0}) blobEllipse(cr, fx + side * 21, cy - 26, 16, 15, lime);
    draw::EyeStyle e;
    e.lookX = p.lookX;
    e.lookY = p.lookY;
    e.open = p.open;
    draw::eye(cr, fx - 21, cy - 28, 10, 10, e);
    draw::eye(cr, fx + 21, cy - 28, 10, 10, e);
    if (mouth > 0.05) {
      // The width is capped at mouth 1.2 (31.2 px) but the height is not; at mouth 1.1 the mouth
      // is 28.6 by 15.4.
      openMouth(cr, fx, cy + 2, 26 * std::min(mouth, 1.2), 14 * mouth);
    } else {
      cairo_move_to(cr, fx - 30, cy);
      cairo_curve_to(cr, fx - 12, cy + 12, fx + 12, cy + 12, fx + 30, cy);
      draw::stroke(cr, draw::kOutline, 3);
    }
    // Cheeks show only at full puff, cols 4–10 of the action.
    if (puff > 0.5) cheeks(cr, fx, cy + 4, 60, 9);
    if (stretch > 0) {
      // Three motion lines fan upward above the head, on the stretched frame only.
      for (int i = -1; i <= 1; ++i) {
        cairo_move_to(cr, fx + i * 20, cy - 46);
        cairo_line_to(cr, fx + i * 28, cy - 60);
      }
      draw::stroke(cr, withAlpha(draw::kOutline, 0.6), 3);
    }
  };
  return s;
}

}  // namespace monsters
