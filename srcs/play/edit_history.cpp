/*
 * Keeps per-slot undo and redo stacks of program snapshots plus the last committed program.
 * noteCommit, called with each commit, turns a changed committed program into an undo step and
 * clears that slot's redo. undo and redo move one snapshot across, possibly into another slot, and
 * make it the committed one. Each stack holds at most kStepLimit snapshots, dropping the oldest
 * first.
 */
#include "play/edit_history.hpp"

void EditHistory::push(std::deque<ProgramSnapshot>& steps, const ProgramSnapshot& s) {
  steps.push_back(s);
  while (steps.size() > kStepLimit) steps.pop_front();
}

void EditHistory::noteCommit(const ProgramSnapshot& now) {
  // With nothing committed yet the first call only records the baseline.
  if (committed && !frozen && !committed->sameProgram(now)) {
    ProgramSnapshot before = *committed;
    // The undo step carries the floor shown at this commit, not the one saved with the earlier
    // program.
    before.floor = now.floor;
    Steps& steps = of(now.slot);
    push(steps.undo, before);
    steps.redo.clear();
  }
  committed = now;
}

std::optional<ProgramSnapshot> EditHistory::travel(const ProgramSnapshot& now, bool backwards) {
  if (frozen) return std::nullopt;
  Steps& here = of(now.slot);
  std::deque<ProgramSnapshot>& from = backwards ? here.undo : here.redo;
  if (from.empty()) return std::nullopt;
  ProgramSnapshot target = from.back();
  from.pop_back();
  // The way back is kept with the slot the player arrives in, and shows the
  // floor of the same change.
  ProgramSnapshot wayBack = now;
  wayBack.floor = target.floor;
  Steps& there = of(target.slot);
  push(backwards ? there.redo : there.undo, wayBack);
  committed = target;
  return target;
}

std::optional<ProgramSnapshot> EditHistory::undo(const ProgramSnapshot& now) { return travel(now, true); }
std::optional<ProgramSnapshot> EditHistory::redo(const ProgramSnapshot& now) { return travel(now, false); }

// While frozen nothing can be undone or redone, though the step counts below still report the
// stacks.
bool EditHistory::canUndo(uint32_t slot) const { return !frozen && !of(slot).undo.empty(); }
bool EditHistory::canRedo(uint32_t slot) const { return !frozen && !of(slot).redo.empty(); }
size_t EditHistory::undoSteps(uint32_t slot) const { return of(slot).undo.size(); }
size_t EditHistory::redoSteps(uint32_t slot) const { return of(slot).redo.size(); }
