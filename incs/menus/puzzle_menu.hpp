#pragma once
// The Puzzles world of the level menu: the puzzles found in the player's
// "puzzles" folder and the samples installed with the game, a page of rows
// at a time, each with its title, author, world, finished mark and best
// scores (a file that cannot be played shows its first error instead), and
// at the right the boards of the puzzle under the pointer. The folders are
// read again each time the world opens.
//
// Beside that list, the Shared view lists the puzzles published on the
// platform (shared_puzzle_browser.hpp); choosing one downloads it into the
// player's folder and opens it.

#include <SFML/Graphics/RenderTexture.hpp>
#include <memory>
#include <string>
#include <vector>

#include "frame/scene_interfaces.hpp"
#include "menus/shared_puzzle_browser.hpp"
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

  // The Shared view: shown instead of the player's list, asked for its first
  // page in the order last chosen each time it is shown.
  bool showsShared() const { return shared_; }
  void showShared(bool shared);
  SharedPuzzleBrowser& browser() { return *browser_; }
  // The row selected on the page shown, -1 when none.
  int sharedSelected() const { return sharedSelected_; }
  void selectShared(int row);
  // Starts the download of a row of the page shown; it opens when it comes.
  bool enterShared(int row);
  // The tab of the player's list (false) or of the Shared view, at the top.
  sf::FloatRect tabBox(bool shared) const;
  // The line the Shared view shows instead of its table (offline, a failure,
  // a page on its way); empty when it shows the table.
  std::string sharedStatusLine() const;
  // The problem of the last download, empty when there was none.
  const std::string& downloadProblem() const { return downloadProblem_; }

 private:
  void redraw();
  void drawRow(int index, sf::FloatRect box);
  void drawPanel();
  void drawSharedPanel();
  void drawPanelFooter();
  void drawTabs();
  struct TopLine {
    unsigned headingSize, tabSize;
  };
  TopLine topLine() const;
  void switchWorld();
  void loadLocal();
  void selectPanelsOf(const std::string& id);
  void moveShared(int step);
  void nextSort();
  // A download that came: kept in the folder and opened; true when the menu is gone.
  bool takeDownload();
  const PuzzleFile* ownFileOf(const std::string& id) const;

  Game& owner_;
  std::vector<PuzzleFile> puzzles_;
  std::string ownFolder_;
  int selected_ = -1;
  int page_ = 0;
  sf::RenderTexture canvas_;
  std::unique_ptr<Asset> picture_;
  std::unique_ptr<ClickableText> exitText_;
  std::unique_ptr<ButtonMenuArrow> previousArrow_, nextArrow_;
  std::unique_ptr<ControllerIcon> backIcon_, worldIcon_, scoresIcon_, tabIcon_, sortIcon_;
  bool shared_ = false;
  std::unique_ptr<SharedPuzzleBrowser> browser_;
  int sharedSelected_ = -1;
  // Once the page asked for comes: its last row selected (Up from a page's first row).
  bool selectLastOnArrival_ = false;
  uint64_t browserDrawn_ = 0;
  std::string downloadProblem_;
};

// The Puzzles world's folders: the player's own, then the installed samples.
std::vector<std::string> puzzleFolders();
