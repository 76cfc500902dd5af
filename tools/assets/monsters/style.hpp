#pragma once
// The monsters' shared look on top of the drawing kit: idle poses (breathing,
// looking around, blinking), contact shadows, outlined limbs and labels.

#include <cairo.h>

#include <string>
#include <vector>

#include "draw/kit.hpp"
#include "monsters/sheet.hpp"

namespace monsters {

using draw::Point;
using draw::Rgb;

// Where an idle frame is: -1..1 breath (stretch up), eye openness, gaze.
struct Pose {
  double breath = 0;
  double open = 1;
  double lookX = 0, lookY = 0;
};

// The three idle clips every instruction monster starts with: breathe (60),
// look around (30) and blink (10).
// Big sheets use the compact variant, with fewer frames per idle clip.
std::vector<sheets::Clip> standardIdles(bool compact = false);
constexpr int kIdleClips = 3;
Pose idlePose(int clip, int column, bool compact = false);

// Stretches what follows upwards around the feet by the breath.
void breathe(cairo_t* cr, double feetX, double feetY, double breath, double amount = 1);

// Eyes looking towards (lookX, lookY), open 0 (shut) to 1.
draw::EyeStyle eyes(double lookX, double lookY, double open);

// A small outlined star, for magic and shine.
void sparkle(cairo_t* cr, double cx, double cy, double r, Rgb color);

// A soft contact shadow on the ground, centred on the feet.
void contactShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double strength = 0.38);

// A body part in the house style (shade, highlight, outline).
void blob(cairo_t* cr, const draw::PathFn& path, Rgb color, double shade = 0.28, double highlight = 0.35);
void blobEllipse(cairo_t* cr, double cx, double cy, double rx, double ry, Rgb color);

// An outlined limb from a to b (or through a control point), round ends.
void limb(cairo_t* cr, Point a, Point b, double width, Rgb color);
void limbCurve(cairo_t* cr, Point a, Point control, Point b, double width, Rgb color);
void hand(cairo_t* cr, double cx, double cy, double r, Rgb color);
void foot(cairo_t* cr, double cx, double cy, double rx, double ry, Rgb color);

// An open mouth: dark inside, a tongue at the bottom, outlined.
void openMouth(cairo_t* cr, double cx, double cy, double rx, double ry);
// Small rosy cheeks.
void cheeks(cairo_t* cr, double cx, double cy, double spacing, double r);

// Text in a game font centred on (cx, cy); safe to call from several threads.
void label(cairo_t* cr, const std::string& text, double cx, double cy, double size, Rgb fill,
           double outlineWidth = 0, Rgb outline = draw::kOutline, const std::string& font = "Dosis-Bold");

// A can like the game's (tin, paper label, number) for pictures that show one.
void tinCan(cairo_t* cr, double x, double y, double w, double h, const std::string& number = "",
            Rgb labelColor = draw::kPanelFill);

// Linear interpolation over key values at evenly spaced frames.
double keyed(const std::vector<double>& keys, int frame);
double lerp(double a, double b, double t);
double ease(double t);  // smooth 0..1

}  // namespace monsters
