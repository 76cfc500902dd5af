#pragma once
// The headless runner's view of a slot's program as the save file stores it.

#include "language/headless_runner.hpp"
#include "save.pb.h"

class SlotMapSource : public MapSource {
 public:
  explicit SlotMapSource(const SaveFile::Level::Slot::Map& map) : map_(map) {}
  int cellCount() const override;
  // A value outside the monster types reads as an empty cell.
  int monsterTypeAt(int cell) const override;

 private:
  const SaveFile::Level::Slot::Map& map_;
};
