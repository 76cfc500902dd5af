/*
 * Shared drawing helpers for the monster sheets. The three idle clips get their column counts from
 * idleColumns, and idlePose must get the same compact flag as standardIdles so the poses match the
 * rows that were laid out. Limbs and bodies lay a dark outline or shaded body under the colour.
 * label holds one static mutex, so threads drawing different sheets at once take turns with the
 * font.
 */
#include "monsters/style.hpp"

#include <algorithm>
#include <cmath>
#include <mutex>

namespace monsters {

namespace {
std::mutex& fontLock() {
  static std::mutex m;
  return m;
}
}  // namespace

namespace {
// Out-of-range clips clamp to 0..2; full sheets get 12, 10 and 8 columns, compact ones 8, 8 and 6.
int idleColumns(int clip, bool compact) {
  static const int full[3] = {12, 10, 8}, small[3] = {8, 8, 6};
  const int i = clip < 0 ? 0 : (clip > 2 ? 2 : clip);
  return compact ? small[i] : full[i];
}

// Key values spread evenly over a clip of n frames.
double spread(const std::vector<double>& keys, int column, int n) {
  // Maps the column onto the key index range and interpolates. For the compact look-around (n 8,
  // 10 keys), column 3 gives t 3.857, between -0.9 and -0.4, about -0.47. The min keeps the last
  // column on the final key, so keys need at least two entries.
  const double t = n > 1 ? double(column) / (n - 1) * (keys.size() - 1) : 0;
  const int i = std::min<int>(int(t), keys.size() - 2);
  return keys[i] + (keys[i + 1] - keys[i]) * (t - i);
}
}  // namespace

std::vector<sheets::Clip> standardIdles(bool compact) {
  return {sheets::idle(60, idleColumns(0, compact)), sheets::idle(30, idleColumns(1, compact)),
          sheets::idle(10, idleColumns(2, compact))};
}

Pose idlePose(int clip, int column, bool compact) {
  Pose p;
  const int n = idleColumns(clip, compact);
  switch (clip) {
    case 0:
      // One full sine period per clip, so the last frame leads smoothly back into the first.
      p.breath = std::sin(2 * M_PI * column / n);
      break;
    case 1:
      p.lookX = spread({0, -0.5, -0.9, -0.9, -0.4, 0.3, 0.9, 0.9, 0.5, 0}, column, n);
      p.lookY = -0.15 * std::fabs(p.lookX);
      p.breath = 0.5 * std::sin(2 * M_PI * column / n);
      break;
    default: {
      // The lids close for two frames in the middle of the clip.
      const int mid = n / 2 - 1;
      p.open = column == mid || column == mid + 1 ? 0 : (column == mid - 1 || column == mid + 2 ? 0.45 : 1);
      p.breath = 0.6 * std::sin(2 * M_PI * column / n);
      break;
    }
  }
  return p;
}

void breathe(cairo_t* cr, double feetX, double feetY, double breath, double amount) {
  // Scales about the feet: breath 1 at amount 1 gives 0.975 wide and 1.035 tall, with the feet
  // point fixed.
  cairo_translate(cr, feetX, feetY);
  cairo_scale(cr, 1 - 0.025 * breath * amount, 1 + 0.035 * breath * amount);
  cairo_translate(cr, -feetX, -feetY);
}

void contactShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double strength) {
  draw::softShadow(cr, [=](cairo_t* c) { draw::ellipsePath(c, cx, cy, rx, ry); }, std::max(3.0, ry * 0.8),
                   draw::withAlpha(draw::kOutline, strength));
}

void blob(cairo_t* cr, const draw::PathFn& path, Rgb color, double shade, double highlight) {
  draw::BodyStyle s;
  s.base = color;
  s.shade = shade;
  s.highlight = highlight;
  draw::body(cr, path, s);
}

void blobEllipse(cairo_t* cr, double cx, double cy, double rx, double ry, Rgb color) {
  blob(cr, [=](cairo_t* c) { draw::ellipsePath(c, cx, cy, rx, ry); }, color);
}

void limb(cairo_t* cr, Point a, Point b, double width, Rgb color) {
  limbCurve(cr, a, Point{(a.x + b.x) / 2, (a.y + b.y) / 2}, b, width, color);
}

void limbCurve(cairo_t* cr, Point a, Point c, Point b, double width, Rgb color) {
  auto path = [&] {
    cairo_new_path(cr);
    cairo_move_to(cr, a.x, a.y);
    // Cubic control points a third of the way from each end towards c reproduce the quadratic
    // curve with control c; limb passes the midpoint, which gives a straight line.
    cairo_curve_to(cr, (a.x + 2 * c.x) / 3, (a.y + 2 * c.y) / 3, (b.x + 2 * c.x) / 3, (b.y + 2 * c.y) / 3, b.x, b.y);
  };
  draw::Saved keep(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  path();
  draw::stroke(cr, draw::kOutline, width + 6);
  path();
  draw::stroke(cr, color, width);
  // A thin highlight along the upper side.
  cairo_translate(cr, -width * 0.18, -width * 0.18);
  path();
  draw::stroke(cr, draw::withAlpha(draw::lighter(color, 0.5), 0.45), width * 0.3);
}

void hand(cairo_t* cr, double cx, double cy, double r, Rgb color) { blobEllipse(cr, cx, cy, r, r * 0.9, color); }

void foot(cairo_t* cr, double cx, double cy, double rx, double ry, Rgb color) {
  blob(cr, [=](cairo_t* c) { draw::ellipsePath(c, cx, cy, rx, ry); }, color, 0.35, 0.2);
}

void openMouth(cairo_t* cr, double cx, double cy, double rx, double ry) {
  if (ry < 1) {
    draw::smile(cr, cx, cy, rx * 2, 3);
    return;
  }
  draw::Saved keep(cr);
  draw::ellipsePath(cr, cx, cy, rx, ry);
  draw::setColor(cr, draw::hex(0x5A1E3A));
  cairo_fill_preserve(cr);
  // The preserved mouth ellipse becomes the clip, so the tongue, centred low, shows only its top
  // inside. The clip is reset before the outline so the stroke is not cut in half.
  cairo_clip(cr);
  draw::ellipsePath(cr, cx, cy + ry * 0.85, rx * 0.7, ry * 0.55);
  draw::setColor(cr, draw::hex(0xF07C8C));
  cairo_fill(cr);
  cairo_reset_clip(cr);
  draw::ellipsePath(cr, cx, cy, rx, ry);
  draw::stroke(cr, draw::kOutline, 2.5);
}

void cheeks(cairo_t* cr, double cx, double cy, double spacing, double r) {
  for (double s : {-1.0, 1.0}) {
    draw::ellipsePath(cr, cx + s * spacing / 2, cy, r, r * 0.6);
    draw::setColor(cr, draw::withAlpha(draw::hex(0xFF7A9A), 0.45));
    cairo_fill(cr);
  }
}

void label(cairo_t* cr, const std::string& text, double cx, double cy, double size, Rgb fill, double outlineWidth,
           Rgb outline, const std::string& font) {
  // The lock is held for the whole text call, which makes font use take turns across the sheet
  // threads.
  std::lock_guard<std::mutex> hold(fontLock());
  draw::TextStyle style;
  style.font = font;
  style.size = size;
  style.fill = fill;
  style.outline = outline;
  style.outlineWidth = outlineWidth;
  draw::textCentered(cr, style, text, cx, cy);
}

void tinCan(cairo_t* cr, double x, double y, double w, double h, const std::string& number, Rgb labelColor) {
  blob(cr, [=](cairo_t* c) { draw::roundedRectPath(c, x, y, w, h, w * 0.18); }, draw::hex(0xC9CED6), 0.3, 0.5);
  draw::roundedRectPath(cr, x + 1.5, y + h * 0.25, w - 3, h * 0.5, 2);
  draw::setColor(cr, labelColor);
  cairo_fill(cr);
  if (!number.empty()) label(cr, number, x + w / 2, y + h / 2, h * 0.4, draw::kOutline);
}

double lerp(double a, double b, double t) { return a + (b - a) * t; }

double ease(double t) {
  // Smoothstep: 0.25 gives 0.15625 and 0.5 gives 0.5.
  t = std::clamp(t, 0.0, 1.0);
  return t * t * (3 - 2 * t);
}

double keyed(const std::vector<double>& keys, int frame) {
  if (keys.empty()) return 0;
  // No interpolation happens here: this returns the key at the frame clamped into range, so frame
  // 9 on four keys gives keys[3].
  frame = std::clamp(frame, 0, int(keys.size()) - 1);
  return keys[frame];
}

draw::EyeStyle eyes(double lookX, double lookY, double open) {
  draw::EyeStyle e;
  e.lookX = lookX;
  e.lookY = lookY;
  e.open = open;
  return e;
}

void sparkle(cairo_t* cr, double cx, double cy, double r, Rgb color) {
  draw::starPath(cr, cx, cy, r, r * 0.38);
  draw::fillOutlined(cr, color, 1.5);
}

}  // namespace monsters
