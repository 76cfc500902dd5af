#pragma once
// Eyes carry the personality: large white eyes with dark pupils, a catch
// light, and lids for blinks.

#include <cairo.h>

namespace draw {

struct EyeStyle {
  double lookX = 0, lookY = 0;  // -1..1: where the pupil looks
  double open = 1;              // 1 open, 0 closed (a curved lid line)
  double pupil = 0.5;           // pupil radius relative to the eye
  double lineWidth = 2.5;
};

// One eye: an ellipse of radii rx, ry centred at (cx, cy).
void eye(cairo_t* cr, double cx, double cy, double rx, double ry, const EyeStyle& style = {});
// Two eyes side by side, spacing = distance between their centres.
void eyePair(cairo_t* cr, double cx, double cy, double spacing, double rx, double ry, const EyeStyle& style = {});
// A smiling mouth: an arc from (cx - w/2, cy) to (cx + w/2, cy) sagging by depth.
void smile(cairo_t* cr, double cx, double cy, double w, double depth, double lineWidth = 3);

}  // namespace draw
