#pragma once
// How the Shared view lays out and draws a page of published puzzles: a
// table of one line a puzzle (world badge, title, author, solvers, plays and
// the player's marks) under a heading line, the order chosen below it, and
// one line instead of the table while there is nothing to show.

#include <SFML/Graphics/RenderTarget.hpp>
#include <functional>
#include <string>

#include "menus/shared_puzzle_browser.hpp"

class Game;

// Where the three orders are offered, in PuzzleSort order.
constexpr PuzzleSort kSharedSorts[3] = {PuzzleSort::New, PuzzleSort::Plays, PuzzleSort::Solved};

sf::FloatRect sharedRowBox(int slot);
// The row of a page of rowCount rows under a point, -1 when none.
int sharedRowAt(sf::Vector2f point, int rowCount);
// The order offered under a point, -1 when none.
int sharedSortAt(Game& game, sf::Vector2f point);

struct SharedRowMarks {
  bool downloaded = false;  // in the player's puzzles folder
  bool won = false;
};

struct SharedTableLook {
  const SharedPuzzleBrowser* browser = nullptr;
  int selected = -1;
  std::function<SharedRowMarks(const std::string& id)> marks;
  // The line of the view's state when there is no table to show; empty otherwise.
  std::string statusLine;
  // Under the table: a download on its way or the last one's problem.
  std::string footLine;
  bool footIsProblem = false;
};

void drawSharedTable(Game& game, sf::RenderTarget& target, const SharedTableLook& look);
