// The undo history on its own: steps per slot, the floor of each step, the
// limit, redo dropped by a new edit, slot changes, and nothing while frozen.
#include <gtest/gtest.h>

#include "play/edit_history.hpp"

namespace {
ProgramSnapshot program(uint32_t slot, const std::string& firstCells, int floor = 0) {
  ProgramSnapshot s;
  s.slot = slot;
  s.floor = floor;
  s.cells.fill(' ');
  for (size_t i = 0; i < firstCells.size(); ++i) s.cells[i] = firstCells[i];
  return s;
}
}  // namespace

TEST(EditHistory, UndoAndRedoWalkTheSteps) {
  EditHistory h;
  h.noteCommit(program(0, ""));
  h.noteCommit(program(0, "&"));
  h.noteCommit(program(0, "&."));
  EXPECT_EQ(h.undoSteps(0), 2u);
  EXPECT_FALSE(h.canRedo(0));

  auto back = h.undo(program(0, "&."));
  ASSERT_TRUE(back);
  EXPECT_TRUE(back->sameProgram(program(0, "&")));
  h.noteCommit(*back);  // the board commits what it restored: no new step
  EXPECT_EQ(h.undoSteps(0), 1u);
  EXPECT_EQ(h.redoSteps(0), 1u);

  back = h.undo(*back);
  EXPECT_TRUE(back->sameProgram(program(0, "")));
  h.noteCommit(*back);
  EXPECT_FALSE(h.undo(*back));
  EXPECT_FALSE(h.canUndo(0));

  auto again = h.redo(*back);
  EXPECT_TRUE(again->sameProgram(program(0, "&")));
  h.noteCommit(*again);
  again = h.redo(*again);
  EXPECT_TRUE(again->sameProgram(program(0, "&.")));
  h.noteCommit(*again);
  EXPECT_FALSE(h.redo(*again));
  EXPECT_EQ(h.undoSteps(0), 2u);
}

TEST(EditHistory, ACommitThatChangesNothingIsNoStep) {
  EditHistory h;
  h.noteCommit(program(0, "&"));
  h.noteCommit(program(0, "&"));
  h.noteCommit(program(0, "&", 2));  // another floor shown, same program
  EXPECT_FALSE(h.canUndo(0));
}

TEST(EditHistory, ANewEditDropsWhatWasUndone) {
  EditHistory h;
  h.noteCommit(program(0, ""));
  h.noteCommit(program(0, "1"));
  h.noteCommit(program(0, "12"));
  auto s = h.undo(program(0, "12"));
  h.noteCommit(*s);
  ASSERT_TRUE(h.canRedo(0));
  h.noteCommit(program(0, "13"));
  EXPECT_FALSE(h.canRedo(0));
  EXPECT_EQ(h.undoSteps(0), 2u);
  EXPECT_TRUE(h.undo(program(0, "13"))->sameProgram(program(0, "1")));
}

TEST(EditHistory, UndoReturnsToTheFloorOfTheChange) {
  EditHistory h;
  h.noteCommit(program(0, "", 3));
  // The player goes to floor 1 and edits there, then goes to floor -2.
  h.noteCommit(program(0, "&", 1));
  auto s = h.undo(program(0, "&", -2));
  EXPECT_EQ(s->floor, 1);
  h.noteCommit(*s);
  // Redo shows the same floor: that of the change it makes again.
  EXPECT_EQ(h.redo(*s)->floor, 1);
}

TEST(EditHistory, KeepsTheNewestStepsUpToItsLimit) {
  EditHistory h;
  h.noteCommit(program(0, ""));
  const size_t edits = EditHistory::kStepLimit + 50;
  ASSERT_GE(EditHistory::kStepLimit, 200u);
  for (size_t i = 1; i <= edits; ++i) h.noteCommit(program(0, std::to_string(i)));
  EXPECT_EQ(h.undoSteps(0), EditHistory::kStepLimit);
  ProgramSnapshot now = program(0, std::to_string(edits));
  size_t undone = 0;
  while (auto s = h.undo(now)) {
    now = *s;
    h.noteCommit(now);
    ++undone;
  }
  EXPECT_EQ(undone, EditHistory::kStepLimit);
  EXPECT_TRUE(now.sameProgram(program(0, std::to_string(edits - EditHistory::kStepLimit))));
  EXPECT_EQ(h.redoSteps(0), EditHistory::kStepLimit);
}

TEST(EditHistory, EachSlotKeepsItsOwnStepsAndASlotChangeIsAStep) {
  EditHistory h;
  h.noteCommit(program(0, ""));
  h.noteCommit(program(0, "a"));        // an edit in slot 0
  h.noteCommit(program(1, "xy"));       // slot 1 loaded
  h.noteCommit(program(1, "xyz"));      // an edit in slot 1
  EXPECT_EQ(h.undoSteps(0), 1u);
  EXPECT_EQ(h.undoSteps(1), 2u);

  auto s = h.undo(program(1, "xyz"));
  h.noteCommit(*s);
  EXPECT_TRUE(s->sameProgram(program(1, "xy")));
  s = h.undo(*s);  // the slot change: back in slot 0 as it was
  h.noteCommit(*s);
  EXPECT_TRUE(s->sameProgram(program(0, "a")));
  EXPECT_TRUE(h.canRedo(0));  // the way forward came along
  EXPECT_TRUE(h.canUndo(0));

  s = h.redo(*s);  // into slot 1 again
  h.noteCommit(*s);
  EXPECT_TRUE(s->sameProgram(program(1, "xy")));
  s = h.redo(*s);
  h.noteCommit(*s);
  EXPECT_TRUE(s->sameProgram(program(1, "xyz")));

  // Back in slot 0 by the slot button: undo first takes back the slot
  // change, then walks slot 1's steps, and reaches slot 0's own edit.
  h.noteCommit(program(0, "a"));
  const char* expected[] = {"xyz", "xy", "a", ""};
  const uint32_t slots[] = {1, 1, 0, 0};
  ProgramSnapshot now = program(0, "a");
  for (int i = 0; i < 4; ++i) {
    s = h.undo(now);
    ASSERT_TRUE(s) << i;
    EXPECT_TRUE(s->sameProgram(program(slots[i], expected[i]))) << i;
    now = *s;
    h.noteCommit(now);
  }
  EXPECT_FALSE(h.undo(now));
}

TEST(EditHistory, NothingWhileAProgramRuns) {
  EditHistory h;
  h.noteCommit(program(0, ""));
  h.noteCommit(program(0, "&"));
  h.setFrozen(true);
  EXPECT_FALSE(h.canUndo(0));
  EXPECT_FALSE(h.undo(program(0, "&")));
  EXPECT_FALSE(h.redo(program(0, "&")));
  h.setFrozen(false);
  EXPECT_TRUE(h.undo(program(0, "&"))->sameProgram(program(0, "")));
}
