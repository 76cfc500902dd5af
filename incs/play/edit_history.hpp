#pragma once
// Undo and redo of the program edits of one level, kept while the level is
// open. Each of the three slots has its own history. A step is the state the
// board had before a committed change: the slot, the floor shown and every
// cell. Changing slot is a step of the slot entered; undoing it goes back to
// the slot left, and its redo goes along, so redo returns to where the player
// was. No graphics: the board hands snapshots in and restores what comes out.

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>

#include "language/grid.hpp"

struct ProgramSnapshot {
  uint32_t slot = 0;
  int32_t floor = 0;  // height of the floor shown
  CharGrid cells{};   // cell-number order, blanks as spaces

  // The same program in the same slot; the floor shown is not an edit.
  bool sameProgram(const ProgramSnapshot& o) const { return slot == o.slot && cells == o.cells; }
};

class EditHistory {
 public:
  static constexpr size_t kSlots = 3;
  // Steps kept per slot and direction; the oldest goes first.
  static constexpr size_t kStepLimit = 256;

  // Every commit of the board comes here. The first one sets where the
  // history starts; later ones that change the program or the slot are a
  // step, and drop the steps that were undone. The floor remembered for a
  // step is the one shown when the change was made; undo and redo of the
  // step both show that floor.
  void noteCommit(const ProgramSnapshot& now);

  // The state to restore, or nothing when there is no step or a program runs.
  // The board restores it and commits, which this history then knows.
  std::optional<ProgramSnapshot> undo(const ProgramSnapshot& now);
  std::optional<ProgramSnapshot> redo(const ProgramSnapshot& now);

  bool canUndo(uint32_t slot) const;
  bool canRedo(uint32_t slot) const;
  size_t undoSteps(uint32_t slot) const;
  size_t redoSteps(uint32_t slot) const;

  // While a program runs nothing is recorded, undone or redone.
  void setFrozen(bool value) { frozen = value; }
  bool isFrozen() const { return frozen; }

 private:
  struct Steps {
    std::deque<ProgramSnapshot> undo, redo;
  };
  static void push(std::deque<ProgramSnapshot>& steps, const ProgramSnapshot& s);
  Steps& of(uint32_t slot) { return slots[slot < kSlots ? slot : 0]; }
  const Steps& of(uint32_t slot) const { return slots[slot < kSlots ? slot : 0]; }
  std::optional<ProgramSnapshot> travel(const ProgramSnapshot& now, bool backwards);

  std::array<Steps, kSlots> slots;
  std::optional<ProgramSnapshot> committed;
  bool frozen = false;
};
