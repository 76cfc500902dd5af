// The Puzzles world of the level menu on a real Game: the files of the
// puzzles folder listed in name order (a broken one with its error, never
// entered), pages of seven, the selection moved with the keys across pages,
// the last puzzle played selected again, and a puzzle entered.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "menus/input_bindings.hpp"
#include "menus/puzzle_menu.hpp"
#include "menus2_test_support.hpp"

namespace {
namespace fs = std::filesystem;

struct PuzzleMenuTest : ::testing::Test, MenuGame {
  std::vector<std::string> entered;
  PuzzleMenuTest() {
    // The working folder is both the save folder and the data folder here.
    fs::create_directories("puzzles");
    std::ofstream("puzzles/00-broken.txt") << "zarbolt puzzle 1\ntitle: Half done\nworld: purple\n";
    for (const auto& sample : fs::directory_iterator(std::string(ZARBOLT_SOURCE_DIR) + "/data/puzzles"))
      if (sample.path().extension() == ".txt") fs::copy_file(sample.path(), fs::path("puzzles") / sample.path().filename());
    game.saveFile.set_ispuzzleworld(true);
    game.makePuzzleScene = [this](Game&, std::shared_ptr<const Puzzle> puzzle) {
      entered.push_back(puzzle->id());
      return std::make_unique<CountingLevelScene>(-1);
    };
  }
  PuzzleMenu& open() {
    game.goToLevelMenu();
    return dynamic_cast<PuzzleMenu&>(*game.levelMenu);
  }
};

TEST_F(PuzzleMenuTest, ListsTheFilesWithTheBrokenOneThatCannotBeEntered) {
  PuzzleMenu& menu = open();
  ASSERT_EQ(menu.puzzles().size(), 11u);
  const PuzzleFile& broken = menu.puzzles().front();
  EXPECT_EQ(broken.fileName, "00-broken.txt");
  EXPECT_FALSE(broken.puzzle);
  ASSERT_FALSE(broken.errors.empty());
  EXPECT_GT(broken.errors.front().line, 0);
  for (size_t i = 1; i < menu.puzzles().size(); ++i) EXPECT_TRUE(menu.puzzles()[i].puzzle) << i;
  EXPECT_EQ(menu.pageCount(), 2);
  EXPECT_EQ(menu.selected(), 0);

  EXPECT_FALSE(menu.enter(0));
  menu.dispatchAction(input_action::Start);
  EXPECT_TRUE(entered.empty());
  EXPECT_EQ(game.levelMenu.get(), &menu);
}

TEST_F(PuzzleMenuTest, TheKeysMoveTheSelectionAcrossPagesAndStartEntersIt) {
  PuzzleMenu& menu = open();
  menu.dispatchAction(input_action::Up);  // from the first row round to the last
  EXPECT_EQ(menu.selected(), 10);
  EXPECT_EQ(menu.page(), 1);
  menu.dispatchAction(input_action::Down);
  EXPECT_EQ(menu.selected(), 0);
  EXPECT_EQ(menu.page(), 0);
  menu.showPage(1);
  EXPECT_EQ(menu.selected(), 7);
  menu.showPage(5);  // no such page: the last
  EXPECT_EQ(menu.page(), 1);

  const std::string id = menu.puzzles()[7].puzzle->id();
  menu.dispatchAction(input_action::Start);  // replaces the menu with the puzzle
  EXPECT_EQ(entered, std::vector<std::string>{id});
  EXPECT_EQ(game.levelMenu, nullptr);
}

TEST_F(PuzzleMenuTest, TheLastPuzzlePlayedIsSelectedAgainAndTheSwitchGoesBackToTheLevels) {
  PuzzleMenu& first = open();
  game.lastPuzzle = first.puzzles()[9].puzzle->id();
  PuzzleMenu& again = open();
  EXPECT_EQ(again.selected(), 9);
  EXPECT_EQ(again.page(), 1);
  again.dispatchAction(input_action::Switch);
  EXPECT_FALSE(game.saveFile.ispuzzleworld());
  EXPECT_EQ(dynamic_cast<PuzzleMenu*>(game.levelMenu.get()), nullptr);
}
}  // namespace
