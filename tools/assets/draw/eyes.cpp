/*
 * Draws cartoon eyes and a smiling mouth straight onto a cairo context using the path helpers and
 * house colours. An eye is a white ellipse with a clipped pupil and catch light, or a curved lid
 * line when nearly shut; eyePair places two of them symmetrically about a centre.
 */
#include "draw/eyes.hpp"

#include <algorithm>

#include "draw/canvas.hpp"
#include "draw/shapes.hpp"

namespace draw {

void eye(cairo_t* cr, double cx, double cy, double rx, double ry, const EyeStyle& s) {
  // Any openness up to 0.08 counts as closed, so an almost-shut ellipse never turns into a sliver.
  if (s.open <= 0.08) {
    // Closed: a lid line curving down, like a content blink.
    cairo_new_path(cr);
    cairo_move_to(cr, cx - rx, cy);
    cairo_curve_to(cr, cx - rx * 0.4, cy + ry * 0.45, cx + rx * 0.4, cy + ry * 0.45, cx + rx, cy);
    stroke(cr, kOutline, s.lineWidth);
    return;
  }
  // The bottom edge stays fixed while the top drops: with ry 10 and open 0.5, oy is 5 and the
  // ellipse is centred at cy + 5, spanning cy to cy + 10.
  const double oy = ry * std::clamp(s.open, 0.0, 1.0);
  const double eyeCy = cy + (ry - oy);  // the lid comes down from the top
  cairo_save(cr);
  ellipsePath(cr, cx, eyeCy, rx, oy);
  setColor(cr, kWhite);
  cairo_fill_preserve(cr);
  // The clip keeps the pupil and catch light inside the visible white when the lid is partly down
  // or the pupil looks to the edge.
  cairo_clip_preserve(cr);
  const double pr = std::min(rx, ry) * s.pupil;
  // Pupil placement uses the full eye centre cy and radii, not the lidded ellipse, so a
  // half-closed lid hides the top of the pupil instead of moving it.
  const double px = cx + s.lookX * (rx - pr) * 0.75;
  const double py = cy + s.lookY * (ry - pr) * 0.75;
  cairo_new_path(cr);
  circlePath(cr, px, py, pr);
  setColor(cr, kOutline);
  cairo_fill(cr);
  circlePath(cr, px - pr * 0.35, py - pr * 0.4, pr * 0.33);
  setColor(cr, kWhite);
  cairo_fill(cr);
  cairo_restore(cr);
  // The outline is rebuilt after the restore so the clip does not cut away the outer half of the
  // stroke.
  ellipsePath(cr, cx, eyeCy, rx, oy);
  stroke(cr, kOutline, s.lineWidth);
}

void eyePair(cairo_t* cr, double cx, double cy, double spacing, double rx, double ry, const EyeStyle& s) {
  eye(cr, cx - spacing / 2, cy, rx, ry, s);
  eye(cr, cx + spacing / 2, cy, rx, ry, s);
}

void smile(cairo_t* cr, double cx, double cy, double w, double depth, double lineWidth) {
  cairo_new_path(cr);
  cairo_move_to(cr, cx - w / 2, cy);
  cairo_curve_to(cr, cx - w / 4, cy + depth * 1.3, cx + w / 4, cy + depth * 1.3, cx + w / 2, cy);
  stroke(cr, kOutline, lineWidth);
}

}  // namespace draw
