/*
 * Reads a saved slot map cell by cell: at most kCells cells are seen, and any out-of-range cell or
 * stored type reads as monster_type::None.
 */
#include "persistence/slot_map_source.hpp"

#include "language/grid.hpp"

int SlotMapSource::cellCount() const { return map_.monster_size() < kCells ? map_.monster_size() : kCells; }

int SlotMapSource::monsterTypeAt(int cell) const {
  if (cell < 0 || cell >= cellCount()) return monster_type::None;
  int type = map_.monster(cell);
  return (type >= 0 && type < monster_type::Count) ? type : monster_type::None;
}
