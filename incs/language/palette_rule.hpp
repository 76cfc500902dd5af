#pragma once
// How many monsters of each kind a level offers on each floor, and whether a
// board stays within that offer. The palette counts with the same rule: a kind
// in the level's unlimited mask is free on every floor; any other kind may be
// used on a floor as often as the level's own rows hold it there; a kind that
// is neither is not offered. Attributes (direction, digit, ...) are free.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "language/grid.hpp"

// Monsters per floor index (0..6) and palette slot (0..12).
using KindFloorCounts = std::array<std::array<int, kPaletteKinds>, kFloors>;

// What an offer of a limited kind can be besides a count.
constexpr int kOfferUnlimited = -1;

// Palette slot of a kind bit (In 0 .. Mag 12), or -1 for Empty and non-kinds.
int paletteSlotOfKind(MonsterKind kind);

// The kind's name as the tools print it: "In", "Out", ... "Mag"; "Empty" otherwise.
const char* kindName(MonsterKind kind);

// Counts the monsters of board text (4 or 28 rows, row i on floor i / 4);
// rows may be shorter than 7 characters, and characters outside the
// alphabet count for nothing.
KindFloorCounts countKindsPerFloor(const std::vector<std::string>& rows);

// What the level offers of a kind on a floor: kOfferUnlimited, or the number
// of its monsters on that floor of the level's rows (0 = not offered there).
int offeredCount(const KindFloorCounts& levelCounts, int32_t unlimitedKinds, MonsterKind kind, int floor);

struct PaletteViolation {
  MonsterKind kind = KIND_EMPTY;
  int floor = 0;  // floor index
  int used = 0;
  int offered = 0;
};

// The first (floor index, then palette order) kind the board uses more often
// than the level offers it on that floor; nothing when the board is legal.
std::optional<PaletteViolation> firstPaletteViolation(const std::vector<std::string>& levelRows,
                                                      int32_t unlimitedKinds,
                                                      const std::vector<std::string>& boardRows);
