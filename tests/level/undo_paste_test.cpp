// Undo and redo of every kind of edit in a level, and programs through the
// clipboard: each step undone and redone with the floor it was made on, every
// undo saved, nothing during a run; every reference solution copied and
// pasted back unchanged; a refused paste changes nothing.
#include <gtest/gtest.h>

#include <SFML/Window/Clipboard.hpp>

#include "frame/monster_mouse.hpp"
#include "frame/resource_catalogue.hpp"
#include "menus/clickable_text.hpp"
#include "menus/controller_icon.hpp"
#include "menus/input_bindings.hpp"
#include "play/edit_buttons.hpp"
#include "language/headless_runner.hpp"
#include "language/program_text.hpp"
#include "level_test_support.hpp"
#include "play/board_geometry.hpp"
#include "play/monster_final.hpp"

namespace {
const std::string kBlank = "       ";

std::string rowsText(const Board& board) {
  std::string text;
  for (const std::string& row : board.programRows()) text += row + "|";
  return text;
}

int storedCell(Game& game, int level, int slot, int index) {
  return game.saveData().level(level).slot(slot).map().monster(index);
}

struct UndoFixture : ::testing::Test {
  void SetUp() override {
    f.game.pointer = std::make_unique<MonsterMouse>(f.game);
    storeProgram(f.game, 0, {"&+     ", kBlank, "   7   ", "      ."});
    scene = &f.enter(0);
  }
  Board& board() { return scene->board(); }
  // Undo then redo must come back exactly; returns the text before the edit.
  void expectUndoRedo(const std::string& before, const std::string& after) {
    SCOPED_TRACE(after);
    EXPECT_EQ(rowsText(board()), after);
    ASSERT_TRUE(scene->canUndo());
    scene->undoEdit();
    EXPECT_EQ(rowsText(board()), before);
    ASSERT_TRUE(scene->canRedo());
    scene->redoEdit();
    EXPECT_EQ(rowsText(board()), after);
  }
  LevelFixture f;
  LevelScene* scene = nullptr;
};
}  // namespace

TEST_F(UndoFixture, EachKindOfEditIsOneStep) {
  struct Edit {
    const char* name;
    std::function<void(LevelScene&)> apply;
  };
  const Edit edits[] = {
      {"attribute change", [](LevelScene& s) { s.board().editAttribute(1, 0, kCodeClick); }},
      {"drop of a new monster", [](LevelScene& s) {
         s.board().placeMonster('$', 4, 1);
         s.board().commit();
       }},
      {"move by pick and drop", [](LevelScene& s) {
         Board& b = s.board();
         b.pickUp(3, 2);
         b.removeMonster(3, 2, -1, true);
         b.pickOrigin = {-1, -1};
         b.placeMonster('0', 5, 2);
         b.commit();
       }},
      {"delete", [](LevelScene& s) {
         s.board().removeMonster(6, 3, -1, true);
         s.board().commit();
       }},
      {"hold to reset", [](LevelScene& s) { s.board().resetToLevel(); }},
      {"replayed solution", [](LevelScene& s) {
         s.board().loadPackedMap({static_cast<int32_t>(kPackedSolutionMarker), monster_type::In, monster_type::Out << 8});
       }},
      {"paste", [](LevelScene& s) { s.pasteText(printProgramText(0, {"   &   ", kBlank, kBlank, "   .   "})); }},
  };
  for (const Edit& e : edits) {
    SCOPED_TRACE(e.name);
    std::string before = rowsText(board());
    e.apply(*scene);
    std::string after = rowsText(board());
    ASSERT_NE(before, after);
    expectUndoRedo(before, after);
    // The save holds what the board shows after every undo and redo.
    scene->undoEdit();
    const auto& map = f.game.saveData().level(0).slot(0).map();
    for (int i = 0; i < kCellsPerFloor; ++i)
      EXPECT_EQ(characterOfMonsterType(map.monster(i)) ? characterOfMonsterType(map.monster(i)) : ' ',
                board().programRows()[static_cast<size_t>(i / 7)][static_cast<size_t>(i % 7)]);
    scene->redoEdit();
  }
  // Every step is there to walk back to the start.
  int steps = 0;
  while (scene->canUndo()) {
    scene->undoEdit();
    ++steps;
  }
  EXPECT_EQ(steps, 7);
  EXPECT_EQ(rowsText(board()), "&+     |       |   7   |      .|");
}

TEST_F(UndoFixture, ANewEditDropsTheRedoAndAnUnchangedCommitIsNoStep) {
  board().editAttribute(1, 0, kCodeClick);
  scene->undoEdit();
  ASSERT_TRUE(scene->canRedo());
  board().commit();  // nothing changed
  EXPECT_TRUE(scene->canRedo());
  board().editAttribute(3, 2, kCodeClick);
  EXPECT_FALSE(scene->canRedo());
}

TEST_F(UndoFixture, NothingIsUndoneWhileAProgramRuns) {
  board().editAttribute(1, 0, kCodeClick);
  std::string edited = rowsText(board());
  scene->launch();
  EXPECT_FALSE(scene->canUndo());
  scene->undoEdit();
  EXPECT_EQ(rowsText(board()), edited);
  EXPECT_FALSE(scene->pasteText(printProgramText(0, {kBlank, kBlank, kBlank, kBlank})));
  scene->stop();
  EXPECT_TRUE(scene->canUndo());
  scene->undoEdit();
  EXPECT_EQ(rowsText(board()), "&+     |       |   7   |      .|");
}

TEST_F(UndoFixture, UndoLetsGoOfTheCarriedMonsterFirst) {
  board().editAttribute(1, 0, kCodeClick);
  scene->carryNew(KIND_IN);
  ASSERT_TRUE(f.game.pointer->carried);
  scene->undoEdit();
  EXPECT_FALSE(f.game.pointer->carried);
  EXPECT_EQ(board().workCell(1, 0, 0), '+');
}

TEST_F(UndoFixture, SlotsKeepTheirOwnStepsAndSlotChangesAreSteps) {
  board().editAttribute(1, 0, kCodeClick);  // slot 0: + becomes -
  board().selectSlot(1);
  board().editAttribute(1, 0, kCodeClick);  // slot 1 holds the same program: + becomes -
  EXPECT_EQ(board().slotIndex, 1u);
  scene->undoEdit();  // slot 1's edit
  EXPECT_EQ(board().workCell(1, 0, 0), '+');
  EXPECT_EQ(board().slotIndex, 1u);
  scene->undoEdit();  // the slot change
  EXPECT_EQ(board().slotIndex, 0u);
  EXPECT_EQ(f.game.saveData().level(0).lastslot(), 0);
  EXPECT_EQ(board().workCell(1, 0, 0), '-');
  scene->redoEdit();  // back into slot 1
  EXPECT_EQ(board().slotIndex, 1u);
  EXPECT_EQ(f.game.saveData().level(0).lastslot(), 1);
}

TEST(UndoDark, UndoShowsTheFloorOfTheChange) {
  LevelFixture f;
  std::vector<std::string> rows(28, kBlank);
  storeProgram(f.game, 1, rows);
  f.game.saveData().mutable_level(1)->set_startfloor(0);
  LevelScene& scene = f.enter(1);
  Board& board = scene.board();
  board.setFloor(2);  // floor index 1
  board.placeMonster('h', 3, 1);
  board.commit();
  board.setFloor(-3);
  scene.undoEdit();
  EXPECT_EQ(board.floor, 2);
  EXPECT_EQ(board.background->textureName, "background-3F");
  EXPECT_EQ(board.workCell(3, 1, 1), ' ');
  scene.redoEdit();
  EXPECT_EQ(board.workCell(3, 1, 1), 'h');
  EXPECT_EQ(board.floor, 2);
}

// Copy, then paste into another slot: every reference solution comes back
// cell for cell, and the copied text is the solution file with its level line.
TEST(ProgramTextRoundTrip, EveryReferenceSolutionCopiesAndPastesBack) {
  for (int level = 0; level < kLevelCount; ++level) {
    SCOPED_TRACE(level);
    LevelFixture f;
    std::vector<std::string> rows = readSolutionRows(level);
    ASSERT_EQ(rows.size(), isDarkLevel(level) ? 28u : 4u);
    storeProgram(f.game, level, rows);
    LevelScene& scene = f.enter(level);
    std::string copied = printProgramText(level, scene.board().programRows());
    std::string file;
    for (const std::string& r : rows) file += r + "\n";
    EXPECT_EQ(copied, "zarbolt level " + std::to_string(level) + "\n" + file);

    scene.board().selectSlot(2);
    scene.board().resetToLevel();
    ASSERT_TRUE(scene.pasteText(copied));
    EXPECT_EQ(scene.board().programRows(), rows);
    const auto& map = f.game.saveData().level(level).slot(2).map();
    for (int i = 0; i < map.monster_size(); ++i) EXPECT_EQ(map.monster(i), storedCell(f.game, level, 0, i)) << i;
    // A board file without its level line pastes too.
    scene.board().resetToLevel();
    ASSERT_TRUE(scene.pasteText(file));
    EXPECT_EQ(scene.board().programRows(), rows);
    f.game.levelScene.reset();
  }
}

TEST_F(UndoFixture, ARefusedPasteChangesNothingAndTheEaterSaysWhy) {
  std::string before = rowsText(board());
  EXPECT_FALSE(scene->pasteText(printProgramText(2, {kBlank, kBlank, kBlank, kBlank})));
  EXPECT_EQ(rowsText(board()), before);
  EXPECT_FALSE(scene->canUndo());
  EXPECT_TRUE(scene->final().isRemarking());
  EXPECT_TRUE(scene->final().speech->isVisible());
  EXPECT_EQ(scene->final().speech->text.getString().toAnsiString(), "That program is for level B, LIGHT WORLD!");
  // The remark goes after a few seconds.
  for (int i = 0; i < 300; ++i) scene->final().update(16667);
  EXPECT_FALSE(scene->final().isRemarking());
  EXPECT_FALSE(scene->final().speech->isVisible());
}

TEST_F(UndoFixture, CopyAndPasteGoThroughTheSystemClipboard) {
  sf::Clipboard::setString("zarbolt level 0\r\n  &    \r\n       \r\n       \r\n    .  \r\n");
  scene->pasteProgram();
  EXPECT_EQ(rowsText(board()), "  &    |       |       |    .  |");
  board().editAttribute(1, 0, kCodeClick);  // nothing there: no change
  scene->copyProgram();
  EXPECT_EQ(sf::Clipboard::getString().toAnsiString(), "zarbolt level 0\n  &    \n       \n       \n    .  \n");
  EXPECT_TRUE(scene->final().isRemarking());  // "Program copied!"
  sf::Clipboard::setString("not a program at all");
  scene->pasteProgram();
  EXPECT_EQ(rowsText(board()), "  &    |       |       |    .  |");
  EXPECT_EQ(scene->final().speech->text.getString().toAnsiString(), "That is not a program!");
  scene->undoEdit();  // the paste was one step
  EXPECT_EQ(rowsText(board()), "&+     |       |   7   |      .|");
}

// The undo and redo buttons show their greyed picture while they cannot act;
// the hint of each stands clear of every other button and inside the view.
TEST_F(UndoFixture, TheEditButtonsGreyOutAndTheirHintsCoverNoOtherButton) {
  // The tooltip needs a font for its size; Noto is wider than the game's own.
  for (const std::string& name : kFontNames)
    f.game.catalogue().loadFont(name, "/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf");
  ButtonEdit *undo = nullptr, *redo = nullptr;
  std::vector<Button*> others;
  for (Asset* a : f.game.layer(1)) {
    if (auto* e = dynamic_cast<ButtonEdit*>(a))
      (e->action == input_action::Undo ? undo : redo) = e;
    else if (auto* b = dynamic_cast<Button*>(a))
      others.push_back(b);
  }
  ASSERT_TRUE(undo && redo);
  auto shows = [](const ButtonEdit& b) { return b.enabled ? "active" : "greyed"; };
  auto clip = [](const ButtonEdit& b) { return b.requestedAction == 1 ? "greyed" : "active"; };
  auto expectStates = [&](bool canUndo, bool canRedo) {
    scene->step(16667);
    EXPECT_EQ(undo->enabled, canUndo);
    EXPECT_EQ(redo->enabled, canRedo);
    EXPECT_STREQ(clip(*undo), shows(*undo));
    EXPECT_STREQ(clip(*redo), shows(*redo));
  };
  expectStates(false, false);
  ASSERT_TRUE(scene->pasteText(printProgramText(0, {"   &   ", kBlank, kBlank, "   .   "})));
  ASSERT_TRUE(scene->pasteText(printProgramText(0, {"&      ", kBlank, kBlank, "      ."})));
  expectStates(true, false);
  scene->undoEdit();
  expectStates(true, true);

  MonsterMouse& pointer = *f.game.pointer;
  for (ButtonEdit* button : {undo, redo}) {
    SCOPED_TRACE(button->hintKey);
    others.push_back(button == undo ? redo : undo);
    sf::Vector2f centre(button->hitRect.left + button->hitRect.width / 2.f,
                        button->hitRect.top + button->hitRect.height / 2.f);
    pointer.placeAt(centre);
    button->hover(centre);
    ASSERT_TRUE(pointer.hintIcon->isVisible());
    sf::FloatRect icon = pointer.hintIcon->getSprite().getGlobalBounds();
    // The modifiers' smaller keys stand left of the key, 30 pixels apart.
    float modifiersWidth = 30.f * static_cast<float>(pointer.hintIcon->modifierCells().size());
    icon.left -= modifiersWidth;
    icon.width += modifiersWidth;
    sf::FloatRect text = pointer.tooltip->label.getGlobalBounds();
    ASSERT_GT(text.width, 0.f);
    for (const sf::FloatRect& hint : {icon, text}) {
      EXPECT_GE(hint.left, 0.f);
      EXPECT_GE(hint.top, 0.f);
      for (Button* other : others) {
        if (!other->isVisible()) continue;
        EXPECT_FALSE(hint.intersects(sf::FloatRect(other->hitRect))) << other->hitRect.left;
      }
    }
    EXPECT_FALSE(icon.intersects(sf::FloatRect(button->hitRect)));
    others.pop_back();
  }
}
