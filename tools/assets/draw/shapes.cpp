/*
 * Builds cairo paths for rounded rectangles, ellipses, rounded polygons, diamonds and stars, and
 * paints them in the house style. Path functions only add sub-paths; the painting functions either
 * consume the current path or call a PathFn again each time they need the shape. body fills,
 * clips, shades and highlights one shape and then outlines it. softShadow renders the shape into
 * an 8-bit alpha plane, blurs it with three box passes and masks a colour through it, working in
 * device space so transformations set before the call still apply.
 */
#include "draw/shapes.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "draw/canvas.hpp"

namespace draw {

void roundedRectPath(cairo_t* cr, double x, double y, double w, double h, double radius) {
  // The radius is clamped to half of the shorter side: with w 48, h 54, radius 18 stays 18, radius
  // 40 becomes 24, and a negative radius becomes 0.
  double r = std::max(0.0, std::min(radius, std::min(w, h) / 2));
  // The four arcs run clockwise from the top-right corner, and cairo joins them with straight
  // edges.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
  // A zero or negative radius would make the scale below singular, so nothing is added in that
  // case.
  if (rx <= 0 || ry <= 0) return;
  // The arc is drawn on a unit circle under a scale. cairo stores the path in device space, so
  // restoring the matrix keeps the ellipse and leaves later line widths unscaled.
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_close_path(cr);
  cairo_restore(cr);
}

void circlePath(cairo_t* cr, double cx, double cy, double r) { ellipsePath(cr, cx, cy, r, r); }

void roundedPolygonPath(cairo_t* cr, const std::vector<Point>& p, double radius) {
  const size_t n = p.size();
  if (n < 3) return;
  cairo_new_sub_path(cr);
  for (size_t i = 0; i < n; ++i) {
    const Point& prev = p[(i + n - 1) % n];
    const Point& cur = p[i];
    const Point& next = p[(i + 1) % n];
    double ax = prev.x - cur.x, ay = prev.y - cur.y;
    double bx = next.x - cur.x, by = next.y - cur.y;
    double la = std::hypot(ax, ay), lb = std::hypot(bx, by);
    // A corner with a zero-length edge, such as a repeated point, adds nothing and is skipped.
    if (la < 1e-9 || lb < 1e-9) continue;
    ax /= la; ay /= la; bx /= lb; by /= lb;
    double cosTheta = std::clamp(ax * bx + ay * by, -1.0, 1.0);
    // theta is the angle between the two edges at this corner. A right angle gives theta π/2.
    double theta = std::acos(cosTheta);  // inner angle
    double r = radius;
    // t is the distance from the corner to each tangent point. For a right angle, tan(π/4) is 1,
    // so t equals the radius. Corners that are almost flat or fully folded get t 0 and stay sharp.
    double t = (theta > 1e-6 && theta < M_PI - 1e-6) ? r / std::tan(theta / 2) : 0;
    double maxT = std::min(la, lb) / 2;
    // If the tangent points would pass the middle of an edge, t is capped there and the radius is
    // shrunk to the largest one that still touches both edges at that distance.
    if (t > maxT) {
      t = maxT;
      r = t * std::tan(theta / 2);
    }
    Point start{cur.x + ax * t, cur.y + ay * t};
    Point end{cur.x + bx * t, cur.y + by * t};
    // Each corner starts with a line to its first tangent point, which also draws the straight
    // edge coming from the previous corner.
    if (i == 0) cairo_move_to(cr, start.x, start.y); else cairo_line_to(cr, start.x, start.y);
    if (t <= 0 || r <= 0) {
      cairo_line_to(cr, cur.x, cur.y);
      continue;
    }
    // Centre of the arc along the bisector.
    double bisx = ax + bx, bisy = ay + by;
    double bl = std::hypot(bisx, bisy);
    bisx /= bl; bisy /= bl;
    // The centre lies on the bisector at r / sin(theta / 2). For a right angle with r 4, that is
    // about 5.66 from the corner.
    double d = r / std::sin(theta / 2);
    Point c{cur.x + bisx * d, cur.y + bisy * d};
    double a0 = std::atan2(start.y - c.y, start.x - c.x);
    double a1 = std::atan2(end.y - c.y, end.x - c.x);
    // The sign of the cross product tells which way the outline turns here, and so whether the arc
    // from the first tangent point to the second runs clockwise or counter-clockwise.
    double cross = ax * by - ay * bx;  // turning direction
    if (cross < 0) cairo_arc(cr, c.x, c.y, r, a0, a1); else cairo_arc_negative(cr, c.x, c.y, r, a0, a1);
  }
  cairo_close_path(cr);
}

void diamondPath(cairo_t* cr, double cx, double top, double hw, double hh, double radius) {
  // The corners go top, right, bottom, left, so the diamond is 2 * hw wide and 2 * hh tall.
  roundedPolygonPath(cr, {{cx, top}, {cx + hw, top + hh}, {cx, top + 2 * hh}, {cx - hw, top + hh}}, radius);
}

// The ten vertices alternate between outer and inner radius, 36° apart. With no rotation the first
// outer point is straight above the centre.
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, double rotation) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < 10; ++i) {
    double r = (i % 2 == 0) ? outer : inner;
    double a = rotation - M_PI / 2 + i * M_PI / 5;
    double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
    if (i == 0) cairo_move_to(cr, x, y); else cairo_line_to(cr, x, y);
  }
  cairo_close_path(cr);
}

void setColor(cairo_t* cr, Rgb c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

namespace {
void useAndDrop(cairo_t* cr, cairo_pattern_t* pattern) {
  // cairo_set_source takes its own reference, so the pattern can be released right away and lives
  // as long as it is the source.
  cairo_set_source(cr, pattern);
  cairo_pattern_destroy(pattern);
}
void addStop(cairo_pattern_t* p, double at, Rgb c) { cairo_pattern_add_color_stop_rgba(p, at, c.r, c.g, c.b, c.a); }
}  // namespace

void setVertical(cairo_t* cr, double y0, Rgb top, double y1, Rgb bottom) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
  addStop(p, 0, top);
  addStop(p, 1, bottom);
  useAndDrop(cr, p);
}

void setLinear(cairo_t* cr, Point from, Point to, const std::vector<Rgb>& stops) {
  cairo_pattern_t* p = cairo_pattern_create_linear(from.x, from.y, to.x, to.y);
  for (size_t i = 0; i < stops.size(); ++i)
    addStop(p, stops.size() == 1 ? 0 : double(i) / double(stops.size() - 1), stops[i]);
  useAndDrop(cr, p);
}

void setRadial(cairo_t* cr, double cx, double cy, double radius, Rgb centre, Rgb rim) {
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
  addStop(p, 0, centre);
  addStop(p, 1, rim);
  useAndDrop(cr, p);
}

// Every branch consumes the current path: the stroke clears it, or the path is cleared without a
// stroke when lineWidth is 0 or less.
void fillOutlined(cairo_t* cr, Rgb c, double lineWidth, Rgb line) {
  setColor(cr, c);
  cairo_fill_preserve(cr);
  if (lineWidth > 0) {
    cairo_set_line_width(cr, lineWidth);
    setColor(cr, line);
    cairo_stroke(cr);
  } else {
    cairo_new_path(cr);
  }
}

void stroke(cairo_t* cr, Rgb c, double lineWidth) {
  cairo_set_line_width(cr, lineWidth);
  setColor(cr, c);
  cairo_stroke(cr);
}

void body(cairo_t* cr, const PathFn& path, const BodyStyle& s) {
  cairo_new_path(cr);
  path(cr);
  double x0, y0, x1, y1;
  // The path's bounding box positions the shade offset and the highlight, so both scale with the
  // shape.
  cairo_path_extents(cr, &x0, &y0, &x1, &y1);
  double w = x1 - x0, h = y1 - y0;
  {
    // The scope restores the clip and the even-odd fill rule before the outline is stroked.
    Saved keep(cr);
    setColor(cr, s.base);
    cairo_fill_preserve(cr);
    // Every later fill is clipped to the shape, so the shade and highlight cannot spill past its
    // edge.
    cairo_clip(cr);
    if (s.shade > 0) {
      // The shade is what the shape leaves uncovered when moved up and left.
      cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
      cairo_rectangle(cr, x0 - 10, y0 - 10, w + 20, h + 20);
      cairo_save(cr);
      cairo_translate(cr, x0 + w / 2, y0 + h / 2);
      cairo_scale(cr, 1.02, 1.02);
      // The copy is grown 2% about the box centre and moved up and left by at least 3 px. For a 48
      // × 54 box the move is 4.8 px across and 6.48 px up.
      cairo_translate(cr, -(x0 + w / 2) - std::max(3.0, w * 0.10), -(y0 + h / 2) - std::max(3.0, h * 0.12));
      path(cr);
      cairo_restore(cr);
      // The shade's alpha is multiplied by the base alpha, so a translucent body gets a
      // proportionally fainter shade.
      setColor(cr, withAlpha(darker(s.base, 0.55), s.shade * s.base.a));
      cairo_fill(cr);
    }
    if (s.highlight > 0) {
      ellipsePath(cr, x0 + w * 0.32, y0 + h * 0.24, w * 0.2, h * 0.12);
      // The highlight fades radially from the given white alpha at its centre to transparent at
      // the larger of its two radii.
      setRadial(cr, x0 + w * 0.32, y0 + h * 0.24, std::max(w * 0.2, h * 0.12), withAlpha(kWhite, s.highlight),
                withAlpha(kWhite, 0));
      cairo_fill(cr);
    }
  }
  if (s.lineWidth > 0) {
    // The path is rebuilt because the fills and the clip consumed it, and the stroke happens after
    // the restore so the whole width of the line is visible.
    path(cr);
    stroke(cr, s.line, s.lineWidth);
  }
  cairo_new_path(cr);
}

namespace {

// Three box blurs approximate a gaussian; runs on one 8-bit alpha plane.
void boxBlur(std::vector<std::uint8_t>& a, int w, int h, int stride, int r) {
  // A radius below 1 leaves the plane as it is. Otherwise each pass averages a window of 2r + 1
  // pixels, for example 5 pixels at r 2.
  if (r < 1) return;
  std::vector<std::uint8_t> tmp(a.size());
  for (int pass = 0; pass < 3; ++pass) {
    for (int y = 0; y < h; ++y) {
      const std::uint8_t* src = &a[y * stride];
      std::uint8_t* dst = &tmp[y * stride];
      int sum = 0;
      // The running sum starts centred on x 0, with indices clamped so the edge pixel repeats past
      // the border.
      for (int x = -r; x <= r; ++x) sum += src[std::clamp(x, 0, w - 1)];
      for (int x = 0; x < w; ++x) {
        dst[x] = std::uint8_t(sum / (2 * r + 1));
        // Sliding the window adds the pixel entering on the right and removes the one leaving on
        // the left, so a row costs the same at any radius.
        sum += src[std::min(x + r + 1, w - 1)] - src[std::max(x - r, 0)];
      }
    }
    // The horizontal result in tmp is blurred vertically back into a, so each of the three passes
    // blurs in both directions.
    for (int x = 0; x < w; ++x) {
      int sum = 0;
      for (int y = -r; y <= r; ++y) sum += tmp[std::clamp(y, 0, h - 1) * stride + x];
      for (int y = 0; y < h; ++y) {
        a[y * stride + x] = std::uint8_t(sum / (2 * r + 1));
        sum += tmp[std::min(y + r + 1, h - 1) * stride + x] - tmp[std::max(y - r, 0) * stride + x];
      }
    }
  }
}

}  // namespace

void softShadow(cairo_t* cr, const PathFn& path, double blur, Rgb color, double dx, double dy) {
  cairo_new_path(cr);
  path(cr);
  // Work in device space so that any current transformation is honoured.
  double x0, y0, x1, y1;
  // The fill extents are in user space, so both corners are converted to device pixels and swapped
  // back into order if a flip reversed them.
  cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
  cairo_user_to_device(cr, &x0, &y0);
  cairo_user_to_device(cr, &x1, &y1);
  if (x0 > x1) std::swap(x0, x1);
  if (y0 > y1) std::swap(y0, y1);
  // The path is copied in user space together with the current matrix, so it can be replayed at
  // the same device position on the mask.
  cairo_path_t* shape = cairo_copy_path(cr);
  cairo_matrix_t userMatrix;
  cairo_get_matrix(cr, &userMatrix);
  cairo_new_path(cr);

  // Blur on a smaller plane: large blurs stay fast and look the same.
  const double scale = blur > 8 ? 4.0 / blur : 1.0;
  // The margin leaves room for the blur to fade out. For blur 6, it is 14 px on each side.
  const double margin = blur * 2 + 2;
  const double ox = std::floor(x0 - margin), oy = std::floor(y0 - margin);
  // The extra pixel and the minimum of 1 keep the mask non-empty even for a zero-size shape.
  const int w = std::max(1, int(std::ceil((x1 - x0 + 2 * margin) * scale)) + 1);
  const int h = std::max(1, int(std::ceil((y1 - y0 + 2 * margin) * scale)) + 1);
  cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
  {
    cairo_t* m = cairo_create(mask);
    // The mask context maps device pixels, offset by the plane's origin and scaled down, and then
    // applies the caller's matrix, so the copied path lands where it would have on the canvas.
    cairo_scale(m, scale, scale);
    cairo_translate(m, -ox, -oy);
    cairo_transform(m, &userMatrix);
    cairo_append_path(m, shape);
    cairo_set_source_rgba(m, 0, 0, 0, 1);
    cairo_fill(m);
    cairo_destroy(m);
  }
  cairo_path_destroy(shape);
  cairo_surface_flush(mask);
  {
    int stride = cairo_image_surface_get_stride(mask);
    std::uint8_t* data = cairo_image_surface_get_data(mask);
    // The whole plane is copied, including each row's stride padding. The blurred copy is written
    // back, and mark_dirty tells cairo the pixels changed behind its back.
    std::vector<std::uint8_t> plane(data, data + size_t(stride) * h);
    // The box radius is about blur / 1.7 on the reduced plane. For blur 6 at scale 1, lround(3.53)
    // gives 4, and three passes of that widen the edge toward the requested radius.
    boxBlur(plane, w, h, stride, std::max(1, int(std::lround(blur * scale / 1.7))));
    std::memcpy(data, plane.data(), plane.size());
    cairo_surface_mark_dirty(mask);
  }
  cairo_save(cr);
  // With the identity matrix the mask is placed in device pixels, matching how the plane was laid
  // out.
  cairo_identity_matrix(cr);
  setColor(cr, color);
  cairo_pattern_t* pattern = cairo_pattern_create_for_surface(mask);
  cairo_matrix_t pm;
  cairo_matrix_init_scale(&pm, scale, scale);
  // The pattern matrix maps a device point p to scale * (p − origin − offset), which places the
  // reduced mask back at full size, shifted by dx and dy.
  cairo_matrix_translate(&pm, -(ox + dx), -(oy + dy));
  cairo_pattern_set_matrix(pattern, &pm);
  // A smoothing filter keeps the enlarged, reduced mask from showing blocky pixels.
  cairo_pattern_set_filter(pattern, CAIRO_FILTER_GOOD);
  cairo_mask(cr, pattern);
  cairo_pattern_destroy(pattern);
  cairo_restore(cr);
  cairo_surface_destroy(mask);
}

}  // namespace draw
