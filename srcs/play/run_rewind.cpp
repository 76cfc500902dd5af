/*
 * Lets the scene jump back and forth through a running program. begin() copies the board's program
 * grid, start cell, inputs and expected outputs into a RunHistory, and moveTo() seeks that history
 * and asks the scene to show the moment it finds. furthest_ keeps the latest moment the scene has
 * shown, so the reachable range only grows until forget() or the next begin().
 */
#include "play/run_rewind.hpp"

#include <algorithm>

#include "frame/program_state.hpp"
#include "play/board.hpp"
#include "play/level_scene.hpp"
#include "play/monster_cursor.hpp"
#include "play/monster_final.hpp"
#include "play/monster_tower.hpp"

RunRewind::RunRewind(LevelScene& scene) : scene_(scene) {}
RunRewind::~RunRewind() = default;

void RunRewind::begin() {
  Board& board = scene_.board();
  RunStart start;
  CharGrid cells;
  for (int i = 0; i < kCells; ++i) {
    GridPos p = cellPosition(i);
    cells[static_cast<size_t>(i)] = board.programGrid[p.floor][p.row][p.column];
  }
  start.board = compactBoardOf(cells);
  start.dark = scene_.isDark;
  // A dark run starts on the floor given by the save entry's start floor; any other run starts on
  // floor 0.
  start.startCell = cellNumber({0, 0, scene_.isDark ? floorIndexOfHeight(board.entry().startfloor()) : 0});
  start.inputs = scene_.tower().inputs;
  start.expected = scene_.final().expected;
  // The animated run stops at its patience's end.
  start.stepLimit = kMaxMoves;
  history_ = std::make_unique<RunHistory>(std::move(start));
  furthest_ = 0;
}

void RunRewind::forget() {
  history_.reset();
  furthest_ = 0;
}

int RunRewind::shownMoment() const { return scene_.cursor().moves; }

bool RunRewind::canMove() const {
  if (!history_ || !scene_.running || instantMode) return false;
  // A won run stays won: only an error's halt may be taken back.
  return !(scene_.halted && scene_.final().errorText.empty());
}

int RunRewind::lastReachable() {
  if (!history_) return 0;
  furthest_ = std::max(furthest_, shownMoment());
  // Learn whether the run ended on the way there.
  const int at = history_->position();
  history_->seek(furthest_);
  int last = furthest_;
  // If the run ended at or before the furthest moment, the moment before its end is the last one
  // reachable: with furthest 40 and end 30, moves stop at 29.
  if (history_->ended() && history_->endMoment() <= last) last = history_->endMoment() - 1;
  // The seek is undone, so asking for the range does not change the position the history stands
  // at.
  history_->seek(at);
  return std::max(0, last);
}

bool RunRewind::moveTo(int n) {
  if (!canMove()) return false;
  n = std::clamp(n, 0, lastReachable());
  history_->seek(n);
  scene_.showRunMoment(history_->moment());
  return true;
}

const std::vector<int32_t>& RunRewind::canMoments() const {
  static const std::vector<int32_t> none;
  return history_ ? history_->canMoments() : none;
}
