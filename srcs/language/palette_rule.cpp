/*
 * Applies the palette rule: on each floor a board may hold as many monsters of a kind as the
 * level's own board holds there, unless the kind's bit is set in the unlimited mask.
 * countKindsPerFloor tallies a board per floor and slot, offeredCount turns the level's tally into
 * an allowance, and firstPaletteViolation compares a player's tally with that allowance.
 */
#include "language/palette_rule.hpp"

int paletteSlotOfKind(MonsterKind kind) {
  for (int slot = 0; slot < kPaletteKinds; ++slot)
    if (paletteKind(slot) == kind) return slot;
  // -1 for a kind outside the palette; callers skip such cells or show them as Empty.
  return -1;
}

const char* kindName(MonsterKind kind) {
  static const char* const names[kPaletteKinds] = {"In",  "Out", "Floor", "Direction", "Jump", "Dup", "If",
                                                   "Pop", "Math", "Nb",   "Swap",      "Comp", "Mag"};
  int slot = paletteSlotOfKind(kind);
  return slot < 0 ? "Empty" : names[slot];
}

KindFloorCounts countKindsPerFloor(const std::vector<std::string>& rows) {
  KindFloorCounts counts{};
  for (size_t r = 0; r < rows.size() && r < static_cast<size_t>(kRows * kFloors); ++r) {
    int floor = static_cast<int>(r / kRows);
    for (size_t c = 0; c < rows[r].size() && c < static_cast<size_t>(kColumns); ++c) {
      int slot = paletteSlotOfKind(kindOfCharacter(rows[r][c]));
      if (slot >= 0) ++counts[floor][slot];
    }
  }
  return counts;
}

int offeredCount(const KindFloorCounts& levelCounts, int32_t unlimitedKinds, MonsterKind kind, int floor) {
  int slot = paletteSlotOfKind(kind);
  if (slot < 0 || floor < 0 || floor >= kFloors) return 0;
  if (unlimitedKinds & kind) return kOfferUnlimited;
  return levelCounts[floor][slot];
}

std::optional<PaletteViolation> firstPaletteViolation(const std::vector<std::string>& levelRows,
                                                      int32_t unlimitedKinds,
                                                      const std::vector<std::string>& boardRows) {
  KindFloorCounts offered = countKindsPerFloor(levelRows);
  KindFloorCounts used = countKindsPerFloor(boardRows);
  for (int floor = 0; floor < kFloors; ++floor) {
    for (int slot = 0; slot < kPaletteKinds; ++slot) {
      MonsterKind kind = paletteKind(slot);
      int offer = offeredCount(offered, unlimitedKinds, kind, floor);
      // The scan goes floor by floor, then slot by slot: if the level offers 2 Dup on floor 0 and
      // the board uses 3, the result is {Dup, 0, 3, 2}.
      if (offer == kOfferUnlimited || used[floor][slot] <= offer) continue;
      return PaletteViolation{kind, floor, used[floor][slot], offer};
    }
  }
  return std::nullopt;
}
