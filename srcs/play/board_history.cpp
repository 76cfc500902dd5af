// The board's side of undo, redo and paste: the program as a snapshot or as
// board text, and putting one back as a committed edit.
#include "frame/game.hpp"
#include "play/board.hpp"
#include "play/level_scene.hpp"

ProgramSnapshot Board::snapshot() const {
  ProgramSnapshot s;
  s.slot = slotIndex;
  s.floor = floor;
  for (int i = 0; i < kCells; ++i) {
    GridPos p = cellPosition(i);
    s.cells[static_cast<size_t>(i)] = programGrid[p.floor][p.row][p.column];
  }
  return s;
}

void Board::restore(const ProgramSnapshot& s) {
  if (s.slot < static_cast<uint32_t>(entry().slot_size())) slotIndex = s.slot;
  for (int i = 0; i < kCells; ++i) {
    GridPos p = cellPosition(i);
    programGrid[p.floor][p.row][p.column] = p.floor < floorsUsed() ? s.cells[static_cast<size_t>(i)] : ' ';
  }
  pickOrigin = {-1, -1};
  rebuildMonsters();
  if (isDark) setFloor(s.floor);
  commit();
  // The palette counts what the slot's map now holds.
  scene.paletteRecount();
}

std::vector<std::string> Board::programRows() const {
  std::vector<std::string> rows;
  for (int f = 0; f < floorsUsed(); ++f)
    for (int r = 0; r < kRows; ++r) rows.emplace_back(programGrid[f][r].begin(), programGrid[f][r].end());
  return rows;
}

void Board::loadRows(const std::vector<std::string>& rows) {
  ProgramSnapshot s = snapshot();
  s.cells.fill(' ');
  for (size_t r = 0; r < rows.size() && r < static_cast<size_t>(kRows * floorsUsed()); ++r)
    for (int c = 0; c < kColumns && c < static_cast<int>(rows[r].size()); ++c)
      s.cells[static_cast<size_t>(cellNumber(GridPos{c, static_cast<int>(r) % kRows, static_cast<int>(r) / kRows}))] =
          representativeSymbol(rows[r][static_cast<size_t>(c)]) == ' ' ? ' ' : rows[r][static_cast<size_t>(c)];
  restore(s);
}
