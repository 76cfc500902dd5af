#pragma once
// Paths and the house painting style: flat base colour, one soft shade, one
// highlight, a #2B2440 outline, and soft shadows and glows.
//
// Path functions only build the current path (they start a new sub-path);
// painting functions consume the current path or take a PathFn so that the
// same shape can be filled, shaded, clipped and outlined.

#include <cairo.h>

#include <functional>
#include <vector>

#include "draw/color.hpp"

namespace draw {

struct Point {
  double x = 0, y = 0;
};

using PathFn = std::function<void(cairo_t*)>;

// --- paths ---------------------------------------------------------------
void roundedRectPath(cairo_t* cr, double x, double y, double w, double h, double radius);
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);
void circlePath(cairo_t* cr, double cx, double cy, double r);
// A closed polygon whose corners are rounded with the given radius (clamped
// to half of the shorter neighbouring edge).
void roundedPolygonPath(cairo_t* cr, const std::vector<Point>& corners, double radius);
// The isometric diamond with its top corner at (cx, top): half sizes hw, hh.
void diamondPath(cairo_t* cr, double cx, double top, double hw, double hh, double radius = 0);
// A five-pointed star centred at (cx, cy).
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, double rotation = 0);

// --- colour sources --------------------------------------------------------
void setColor(cairo_t* cr, Rgb c);
// Vertical gradient from y0 (top colour) to y1 (bottom colour).
void setVertical(cairo_t* cr, double y0, Rgb top, double y1, Rgb bottom);
// Linear gradient along any line, with evenly spread stops.
void setLinear(cairo_t* cr, Point from, Point to, const std::vector<Rgb>& stops);
// Radial gradient from the centre colour to the rim colour.
void setRadial(cairo_t* cr, double cx, double cy, double radius, Rgb centre, Rgb rim);

// --- painting ----------------------------------------------------------------
// Fills the current path with c, strokes it with the outline and clears it.
void fillOutlined(cairo_t* cr, Rgb c, double lineWidth = 3, Rgb line = kOutline);
// Strokes the current path and clears it.
void stroke(cairo_t* cr, Rgb c, double lineWidth);

// The house style for a body: base colour, a shade on the lower right, a
// highlight on the upper left, then the outline. Highlight and shade
// strengths are 0..1.
struct BodyStyle {
  Rgb base;
  double lineWidth = 3;
  double shade = 0.28;
  double highlight = 0.35;
  Rgb line = kOutline;
};
void body(cairo_t* cr, const PathFn& path, const BodyStyle& style);

// A blurred silhouette of the shape painted under what follows: contact
// shadows under monsters and panels. blur is the blur radius in pixels.
void softShadow(cairo_t* cr, const PathFn& path, double blur, Rgb color, double dx = 0, double dy = 0);
// A blurred glow of the shape, painted additively-looking (OVER with colour).
inline void glow(cairo_t* cr, const PathFn& path, double blur, Rgb color) { softShadow(cr, path, blur, color); }

}  // namespace draw
