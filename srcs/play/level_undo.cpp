// Undo and redo in a level: the board puts back what the history hands out
// and commits it, so every undo and redo is saved like any edit.
#include "frame/game.hpp"
#include "frame/monster_mouse.hpp"
#include "play/level_scene.hpp"
#include "play/monster_final.hpp"

namespace {
// A monster in the pointer's hand is let go first: a picked one stays on its
// cell and a new one goes back to the palette, so nothing is lost.
void dropWhatIsCarried(LevelScene& scene) {
  if (scene.game.pointer) scene.game.pointer->letGo();
  scene.releasePick();
}
}  // namespace

bool LevelScene::canUndo() const { return !running && board_->history.canUndo(board_->slotIndex); }
bool LevelScene::canRedo() const { return !running && board_->history.canRedo(board_->slotIndex); }

void LevelScene::undoEdit() {
  if (!canUndo()) return;
  dropWhatIsCarried(*this);
  final_->clearRemark();
  if (auto before = board_->history.undo(board_->snapshot())) board_->restore(*before);
}

void LevelScene::redoEdit() {
  if (!canRedo()) return;
  dropWhatIsCarried(*this);
  final_->clearRemark();
  if (auto after = board_->history.redo(board_->snapshot())) board_->restore(*after);
}
