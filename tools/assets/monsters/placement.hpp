#pragma once
// Where the game puts each board monster on its cell: the placement offset
// from the cell's anchor (its diamond's top corner), the clickable hit box
// and the companion, as the level scene uses them. The review picture and the
// tests use this table.

#include <string>
#include <vector>

namespace monsters {

struct Placement {
  const char* sheet;
  double offsetX, offsetY;                // from the cell anchor to the frame's top-left
  double hitLeft, hitTop, hitW, hitH;     // relative to the frame's top-left
  const char* companion = nullptr;        // drawn over the monster
  double companionX = 0, companionY = 0;  // from the cell anchor
  const char* decoration = nullptr;       // drawn behind the monster
  double decorationX = 0, decorationY = 0;
};

inline const std::vector<Placement>& boardPlacements() {
  static const std::vector<Placement> table = {
      {"in", -40, -70, 30, 0, 65, 165},
      {"out", -42, -65, 30, 0, 65, 165},
      {"floor", -85, -100, 5, 0, 160, 190, "floorDir", 41, -100, "floorBackground", -35, -72},
      {"direction", -80, -80, 17, 0, 135, 170, "directionSign", -30, -30},
      {"jump", -50, -40, 25, 20, 100, 115},
      {"dup", -116, -20, 45, 14, 165, 105},
      {"if", -60, -20, 8, 25, 125, 90},
      {"pop", -70, -35, 30, 15, 145, 115},
      {"math", -52, -100, 30, 0, 70, 190, "mathSign", -7, -100},
      {"nb", -65, -25, 40, 0, 80, 120, "nbDigit", 2, 12},
      {"swap", -85, -70, 50, 35, 95, 95},
      {"comp", -60, -70, 30, 5, 80, 155},
      {"mag", -60, -105, 0, 20, 130, 200, "magForm", -57, -60},
      {"cursor", -60, -50, 0, 0, 0, 0},
  };
  return table;
}

// The cell anchor: the top corner of the cell's diamond on screen.
inline double anchorX(int column, int row) { return (column - row) * 114.0 + 612; }
inline double anchorY(int column, int row) { return (column + row) * 66.0 + 145; }

}  // namespace monsters
