#pragma once
// Colours of the drawing kit: plain RGBA doubles, built from the hex codes of
// the art direction, mixed and shaded without touching cairo.

#include <cstdint>

namespace draw {

struct Rgb {
  double r = 0, g = 0, b = 0, a = 1;
};

// 0xRRGGBB, opaque.
constexpr Rgb hex(std::uint32_t rgb, double alpha = 1.0) {
  return Rgb{((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha};
}

constexpr Rgb mix(Rgb x, Rgb y, double t) {
  return Rgb{x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

constexpr Rgb withAlpha(Rgb c, double a) { return Rgb{c.r, c.g, c.b, a}; }

// Lighter towards white, darker towards the outline colour (never pure black).
constexpr Rgb lighter(Rgb c, double t) { return mix(c, Rgb{1, 1, 1, c.a}, t); }
constexpr Rgb darker(Rgb c, double t) { return mix(c, Rgb{0.169, 0.141, 0.251, c.a}, t); }

// The shared palette.
constexpr Rgb kOutline = hex(0x2B2440);
constexpr Rgb kWhite = hex(0xFFFFFF);
constexpr Rgb kPanelFill = hex(0xFFF6E5);
constexpr Rgb kPanelEdge = hex(0xE8C98F);
constexpr Rgb kPanelAccent = hex(0xF29E4C);
constexpr Rgb kAccept = hex(0x3CC48A);
constexpr Rgb kError = hex(0xE5484D);
constexpr Rgb kHover = hex(0x9999FF);
constexpr Rgb kProgress = hex(0x20FFA5);
// Dark UI panels: the game writes white text on them.
constexpr Rgb kPanelDark = hex(0x3A3156);
constexpr Rgb kPanelDarkDeep = hex(0x2E2745);

}  // namespace draw
