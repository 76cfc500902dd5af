#include "play/board_geometry.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

sf::Vector2f gridToScreen(int column, int row) {
  return {(column - row) * kTileHalfWidth + kBoardOriginX, (column + row) * kTileHalfHeight + kBoardOriginY};
}

sf::Vector2i screenToGrid(sf::Vector2f point) {
  double a = (static_cast<double>(point.x) - kBoardOriginX) / (2.0 * kTileHalfWidth);
  double b = (static_cast<double>(point.y) - kBoardOriginY) / (2.0 * kTileHalfHeight);
  double column = std::clamp(std::floor(a + b), 0.0, 6.0);
  double row = std::clamp(std::floor(b - a), 0.0, 3.0);
  return {static_cast<int>(column), static_cast<int>(row)};
}

namespace {
// Sign of the point against the line through p and q: negative above it
// (a smaller y than the line at that x), zero on it. Exact in integers.
int64_t side(sf::Vector2i p, sf::Vector2i q, sf::Vector2i point) {
  // y - line(x) scaled by (q.x - p.x), with q.x > p.x for every edge used.
  int64_t dx = q.x - p.x, dy = q.y - p.y;
  return (static_cast<int64_t>(point.y) - p.y) * dx - (static_cast<int64_t>(point.x) - p.x) * dy;
}
}  // namespace

bool isOnBoard(sf::Vector2i point) {
  const sf::Vector2i top{529, 0}, right{1450, 500}, bottom{970, 868}, left{60, 250};
  return side(top, right, point) >= 0 && side(left, top, point) >= 0 && side(left, bottom, point) < 0 &&
         side(bottom, right, point) < 0;
}
