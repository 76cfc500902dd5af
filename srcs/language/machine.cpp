/*
 * Support for the machine: a stack pop that yields 0 on an empty stack, grid steps, and a table,
 * built once, that gives for each cell and each move the cell it leads to or kOffGrid. The
 * Machine's stack lives in a vector that growStack enlarges and setStack refills from a list of
 * cans.
 */
#include "language/machine.hpp"

int32_t popOrZero(std::vector<int32_t>& stack) {
  if (stack.empty()) return 0;
  int32_t v = stack.back();
  stack.pop_back();
  return v;
}

char magWrittenCharacter(int32_t value, bool darkWorld) {
  return characterOfValue(magWrittenValue(value, darkWorld));
}

GridPos stepFrom(const GridPos& from, Direction d) {
  return GridPos{from.column + directionDx(d), from.row + directionDy(d), from.floor};
}

bool jumpSkips(const GridPos& from, Direction d) {
  GridPos landing = stepFrom(stepFrom(from, d), d);
  return isOnGrid(landing);
}

namespace {
uint8_t cellOrOffGrid(const GridPos& pos) {
  return isOnGrid(pos) ? static_cast<uint8_t>(cellNumber(pos)) : kOffGrid;
}

MoveTable buildMoveTable() {
  MoveTable table{};
  for (int cell = 0; cell < kCells; ++cell) {
    GridPos from = cellPosition(cell);
    for (int d = 0; d < 4; ++d) {
      Direction direction = static_cast<Direction>(d);
      GridPos next = stepFrom(from, direction);
      table[kStepMove + d][cell] = cellOrOffGrid(next);
      // A jump lands two cells away when that cell is on the grid; otherwise it falls back to the
      // single step, which may itself be off the grid.
      table[kJumpMove + d][cell] = cellOrOffGrid(jumpSkips(from, direction) ? stepFrom(next, direction) : next);
    }
    table[kFloorUpMove][cell] = cellOrOffGrid(GridPos{from.column, from.row, from.floor - 1});
    table[kFloorDownMove][cell] = cellOrOffGrid(GridPos{from.column, from.row, from.floor + 1});
  }
  return table;
}
}  // namespace

const MoveTable& moveTable() {
  // Built on the first call; C++ runs this initialisation once, even with several threads.
  static const MoveTable table = buildMoveTable();
  return table;
}

Machine::StackBounds Machine::growStack(std::vector<int32_t>& storage, size_t needed) {
  // Example: with 64 slots and 70 needed the size becomes 128; needed wins only when it is larger
  // than double the current size.
  storage.resize(std::max({needed, 2 * storage.size(), size_t{64}}));
  return {storage.data(), storage.data() + storage.size()};
}

void Machine::setStack(const std::vector<int32_t>& cans) {
  // Drops the old contents, then grows the storage until it holds every can plus two spare slots
  // before the cans are pushed.
  top_ = base_;
  while (static_cast<size_t>(end_ - top_) < cans.size() + 2) makeRoom();
  for (int32_t v : cans) push(v);
}
