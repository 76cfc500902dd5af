#pragma once
// The board's isometric projection: a cell (column c, row r) has its top
// corner, the anchor, at x = (c - r) x 114 + 612, y = (c + r) x 66 + 145; the
// cell's diamond reaches 114 to each side and 132 down.

#include "draw/shapes.hpp"

namespace iso {

constexpr double kHalfW = 114, kHalfH = 66;
constexpr double kOriginX = 612, kOriginY = 145;
constexpr int kColumns = 7, kRows = 4;

inline draw::Point anchor(double c, double r) {
  return {(c - r) * kHalfW + kOriginX, (c + r) * kHalfH + kOriginY};
}
// Centre of the cell's diamond.
inline draw::Point centre(double c, double r) {
  draw::Point a = anchor(c, r);
  return {a.x, a.y + kHalfH};
}

// The "tiles-*" pictures are drawn at this point of the screen.
constexpr double kTilesX = 180, kTilesY = 150;
constexpr int kTilesW = 1227, kTilesH = 721;

}  // namespace iso
