#pragma once
// The Puzzles world of the level menu: the puzzles found in the player's
// "puzzles" folder and the samples installed with the game, a page of rows
// at a time, each with its title, author, world, finished mark and best
// scores (a file that cannot be played shows its first error instead), and
// at the right the boards of the puzzle under the pointer. The folders are
// read again each time the world opens.

#include <SFML/Graphics/RenderTexture.hpp>
#include <memory>
#include <string>
#include <vector>

#include "frame/scene_interfaces.hpp"
#include "persistence/puzzle_files.hpp"

class Asset;
class ButtonMenuArrow;
class ClickableText;
class ControllerIcon;
class Game;

constexpr int kPuzzleRowsPerPage = 7;

class PuzzleMenu : public LevelMenuScene {
 public:
  explicit PuzzleMenu(Game& owner);
  ~PuzzleMenu() override;

  void step(int64_t stepMicroseconds) override;
  void hover(sf::Vector2f point) override;
  void press(sf::Vector2f point) override;
  void dispatchAction(int action) override;
  void drawScorePanels() override;

  const std::vector<PuzzleFile>& puzzles() const { return puzzles_; }
  int selected() const { return selected_; }
  int page() const { return page_; }
  int pageCount() const;
  // The row under a point of the current page, -1 when none.
  int rowAt(sf::Vector2f point) const;
  // Moves the selection (and the page with it); -1 selects nothing.
  void select(int index);
  void showPage(int page);
  // Opens a puzzle that can be played; false for a broken file.
  bool enter(int index);

 private:
  void redraw();
  void drawRow(int index, sf::FloatRect box);
  void drawPanel();
  void switchWorld();

  Game& owner_;
  std::vector<PuzzleFile> puzzles_;
  std::string ownFolder_;
  int selected_ = -1;
  int page_ = 0;
  sf::RenderTexture canvas_;
  std::unique_ptr<Asset> picture_;
  std::unique_ptr<ClickableText> exitText_;
  std::unique_ptr<ButtonMenuArrow> previousArrow_, nextArrow_;
  std::unique_ptr<ControllerIcon> backIcon_, worldIcon_, scoresIcon_;
};

// The Puzzles world's folders: the player's own, then the installed samples.
std::vector<std::string> puzzleFolders();
