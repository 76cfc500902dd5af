/*
 * Runs the puzzle world's menu. It has two tabs: the player's own puzzle files, read from the save
 * folder and the data folder and shown in pages of rows, and a Shared tab listing published
 * puzzles through SharedPuzzleBrowser. Everything is painted into one full-screen canvas, which
 * MenuPicture draws without blending. Each change of selection, page, tab or sort calls redraw.
 * step polls the browser for new listings and finished downloads. Entering a puzzle, switching
 * world or exiting destroys the menu, so every path that does this returns at once.
 */
#include "menus/puzzle_menu.hpp"

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Text.hpp>
#include <algorithm>
#include <iostream>
#include <sys/stat.h>

#include "frame/asset.hpp"
#include "frame/game.hpp"
#include "frame/save_access.hpp"
#include "language/program_refusal.hpp"
#include "localization/translation_table.hpp"
#include "menus/clickable_text.hpp"
#include "menus/controller_icon.hpp"
#include "menus/custom_window.hpp"
#include "menus/input_bindings.hpp"
#include "menus/leaderboard_link.hpp"
#include "menus/level_menu_buttons.hpp"
#include "menus/puzzle_menu_style.hpp"
#include "menus/score_panels.hpp"
#include "menus/shared_puzzle_table.hpp"
#include "persistence/game_folders.hpp"
#include "persistence/shared_puzzle_file.hpp"
#include "play/played_level.hpp"

namespace {
using namespace puzzle_style;

// Rows start 120 units down and are 96 tall at a 106 step: slot 1 begins at 226, leaving 10 units
// between rows.
constexpr float kRowLeft = 70.f, kRowWidth = 1000.f, kRowTop = 120.f, kRowHeight = 96.f, kRowStep = 106.f;
constexpr float kTabTop = 22.f, kTabLeft = 330.f, kTabGap = 12.f;

sf::Text menuText(Game& game, const std::string& font, const std::string& utf8, unsigned size, sf::Color colour) {
  return puzzleMenuText(game, font, utf8, size, colour);
}
void fitWidth(sf::Text& text, float width) { fitTextWidth(text, width); }

// The screen box of a row slot on the current page.
sf::FloatRect rowBox(int slot) {
  return {kRowLeft, kRowTop + kRowStep * static_cast<float>(slot), kRowWidth, kRowHeight};
}

// The picture of a full screen, drawn without blending (it is opaque).
class MenuPicture : public Asset {
 public:
  explicit MenuPicture(Game& owner) : Asset(owner, "levelMenuLight", {1920, 1080}, {0.f, 0.f}) { setOpaque(true); }
  void draw() override {
    if (sprite.getTexture()) owner.target().draw(sprite, sf::RenderStates(sf::BlendNone));
  }
};
}  // namespace

// The first folder is the player's own, which is where ownFolder_ and downloaded copies go.
std::vector<std::string> puzzleFolders() { return {saveFolder() + "/puzzles", dataPath("puzzles")}; }

PuzzleMenu::PuzzleMenu(Game& owner) : owner_(owner) {
  const std::vector<std::string> folders = puzzleFolders();
  ownFolder_ = folders.front();
  // The folder the player is told to put puzzles in exists from the first visit.
  ::mkdir(ownFolder_.c_str(), 0700);
  loadLocal();
  // The Shared view needs a platform that keeps published puzzles, reached now.
  Platform* platform = nullptr;
  // Without services, a connection or puzzle sharing on the platform, the browser gets a null
  // platform.
  if (owner_.services && owner_.services->platformAvailable() && owner_.services->online() &&
      owner_.services->platform().sharesPuzzles())
    platform = &owner_.services->platform();
  browser_ = std::make_unique<SharedPuzzleBrowser>(platform);

  createCanvas(canvas_, 1920, 1080);
  picture_ = std::make_unique<MenuPicture>(owner_);
  exitText_ = std::make_unique<ClickableText>(owner_, translate("exitBtn"), sf::Vector2f(95.f, 9.f), "Dosis-Bold", 60);
  exitText_->setColor(kInk);
  backIcon_ = std::make_unique<ControllerIcon>(owner_, input_action::Back, sf::Vector2f(25.f, 25.f));
  previousArrow_ = std::make_unique<ButtonMenuArrow>(owner_, sf::Vector2f(70.f, 870.f));
  nextArrow_ = std::make_unique<ButtonMenuArrow>(owner_, sf::Vector2f(965.f, 870.f));
  previousArrow_->playActionNow(1);
  nextArrow_->playActionNow(0);
  worldIcon_ = std::make_unique<ControllerIcon>(owner_, input_action::Switch, sf::Vector2f(1200.f, 980.f));
  scoresIcon_ = std::make_unique<ControllerIcon>(owner_, input_action::Speed, sf::Vector2f(1600.f, 980.f));
  tabIcon_ = std::make_unique<ControllerIcon>(owner_, input_action::Step, sf::Vector2f(kTabLeft - 60.f, kTabTop + 5.f));
  sortIcon_ = std::make_unique<ControllerIcon>(owner_, input_action::Help, sf::Vector2f(235.f, 960.f));
  sortIcon_->hide();

  int start = 0;
  for (size_t i = 0; i < puzzles_.size(); ++i)
    if (puzzles_[i].puzzle && puzzles_[i].puzzle->id() == owner_.lastPuzzle) start = static_cast<int>(i);
  // -1 stands for no selection when the list is empty.
  select(puzzles_.empty() ? -1 : start);

  owner_.pushToLayer(0, picture_.get());
  owner_.pushToLayer(0, backIcon_.get());
  owner_.pushToLayer(0, worldIcon_.get());
  owner_.pushToLayer(0, scoresIcon_.get());
  owner_.pushToLayer(0, tabIcon_.get());
  owner_.pushToLayer(0, sortIcon_.get());
  owner_.pushToLayer(1, exitText_.get());
  owner_.pushToLayer(1, previousArrow_.get());
  owner_.pushToLayer(1, nextArrow_.get());
}

PuzzleMenu::~PuzzleMenu() {
  for (Asset* a : {static_cast<Asset*>(picture_.get()), static_cast<Asset*>(backIcon_.get()),
                   static_cast<Asset*>(worldIcon_.get()), static_cast<Asset*>(scoresIcon_.get()),
                   static_cast<Asset*>(tabIcon_.get()), static_cast<Asset*>(sortIcon_.get()),
                   static_cast<Asset*>(exitText_.get())})
    owner_.removeFromLayers(a);
}

int PuzzleMenu::pageCount() const {
  // Rounds up, and an empty list still counts one page.
  return std::max(1, (static_cast<int>(puzzles_.size()) + kPuzzleRowsPerPage - 1) / kPuzzleRowsPerPage);
}

int PuzzleMenu::rowAt(sf::Vector2f point) const {
  for (int slot = 0; slot < kPuzzleRowsPerPage; ++slot) {
    const int index = page_ * kPuzzleRowsPerPage + slot;
    // The last page may hold fewer rows than a full page.
    if (index >= static_cast<int>(puzzles_.size())) break;
    if (rowBox(slot).contains(point)) return index;
  }
  return -1;
}

void PuzzleMenu::loadLocal() { puzzles_ = loadPuzzleFolders(puzzleFolders(), owner_.verifier); }

const PuzzleFile* PuzzleMenu::ownFileOf(const std::string& id) const {
  const std::string prefix = ownFolder_ + "/";
  for (const PuzzleFile& file : puzzles_)
    if (file.puzzle && file.puzzle->id() == id && file.path.compare(0, prefix.size(), prefix) == 0) return &file;
  return nullptr;
}

void PuzzleMenu::selectPanelsOf(const std::string& id) {
  if (!leaderboardsExist(owner_)) return;
  for (const PuzzleFile& file : puzzles_)
    if (file.puzzle && file.puzzle->id() == id) {
      selectLeaderboardsOf(owner_, *playPuzzle(file.puzzle));
      return;
    }
  // Level -1 clears the selection of the boards when no puzzle has this id.
  selectLeaderboardLevel(owner_, -1);
}

void PuzzleMenu::select(int index) {
  // Indexes past the end are pulled back to the last puzzle. A negative index keeps page_ and
  // means nothing is selected.
  if (index >= static_cast<int>(puzzles_.size())) index = static_cast<int>(puzzles_.size()) - 1;
  selected_ = index;
  if (index >= 0) page_ = index / kPuzzleRowsPerPage;
  // The panels at the right show the boards of the puzzle selected.
  if (leaderboardsExist(owner_)) {
    if (index >= 0 && puzzles_[static_cast<size_t>(index)].puzzle)
      selectLeaderboardsOf(owner_, *playPuzzle(puzzles_[static_cast<size_t>(index)].puzzle));
    else
      selectLeaderboardLevel(owner_, -1);
  }
  redraw();
}

void PuzzleMenu::showPage(int page) {
  if (shared_) {
    // The browser's pages start at 1 and this page starts at 0. A page count of 0 puts no upper
    // bound on the page.
    if (page < 0 || (browser_->pages() > 0 && page >= browser_->pages())) return;
    sharedSelected_ = -1;  // the first row of the page that comes
    browser_->showPage(page + 1);
    redraw();
    return;
  }
  page = std::clamp(page, 0, pageCount() - 1);
  // Turning to the page already shown keeps the selection.
  if (page == page_) return;
  page_ = page;
  // Selects the first row of the new page.
  select(std::min(page * kPuzzleRowsPerPage, static_cast<int>(puzzles_.size()) - 1));
}

bool PuzzleMenu::enter(int index) {
  if (index < 0 || index >= static_cast<int>(puzzles_.size())) return false;
  std::shared_ptr<const Puzzle> puzzle = puzzles_[static_cast<size_t>(index)].puzzle;
  if (!puzzle) return false;
  owner_.enterPuzzle(puzzle);  // destroys this menu
  return true;
}

void PuzzleMenu::showShared(bool shared) {
  shared_ = shared;
  sharedSelected_ = -1;
  downloadProblem_.clear();
  if (shared_) {
    // Showing the current sort again starts the listing for this visit.
    browser_->showSort(browser_->sort());
    selectLeaderboardLevel(owner_, -1);
    redraw();
  } else {
    select(selected_);
  }
}

void PuzzleMenu::selectShared(int row) {
  const int count = static_cast<int>(browser_->puzzles().size());
  // A row past the end is pulled back to the last one; -1 means no row is selected.
  sharedSelected_ = row >= count ? count - 1 : row;
  if (sharedSelected_ >= 0)
    selectPanelsOf(browser_->puzzles()[static_cast<size_t>(sharedSelected_)].id);
  else if (leaderboardsExist(owner_))
    selectLeaderboardLevel(owner_, -1);
  redraw();
}

bool PuzzleMenu::enterShared(int row) {
  if (!shared_ || row < 0 || row >= static_cast<int>(browser_->puzzles().size())) return false;
  // Starts a download; the puzzle is entered later, when step picks up the result through
  // takeDownload.
  if (!browser_->fetch(browser_->puzzles()[static_cast<size_t>(row)])) return false;
  downloadProblem_.clear();
  redraw();
  return true;
}

// Up and Down walk through the rows and on to the pages before and after.
void PuzzleMenu::moveShared(int step) {
  // Does nothing while the list is loading, failed or unavailable.
  if (browser_->state() != SharedPuzzleBrowser::State::Listed) return;
  const int count = static_cast<int>(browser_->puzzles().size());
  const int row = sharedSelected_ + step;
  if (row >= 0 && row < count) {
    selectShared(row);
  } else if (row >= count && browser_->page() < browser_->pages()) {
    // Walking past the last row turns to the next page with nothing selected; step selects row 0
    // once that page is listed.
    sharedSelected_ = -1;
    browser_->showPage(browser_->page() + 1);
    redraw();
  } else if (row < 0 && sharedSelected_ >= 0 && browser_->page() > 1) {
    // Walking above the first row turns to the previous page, and step selects its last row on
    // arrival.
    selectLastOnArrival_ = true;
    browser_->showPage(browser_->page() - 1);
    redraw();
  } else if (sharedSelected_ < 0 && count > 0) {
    // With nothing selected, Down picks the first row and Up picks the last.
    selectShared(step > 0 ? 0 : count - 1);
  }
}

void PuzzleMenu::nextSort() {
  for (int i = 0; i < 3; ++i)
    if (kSharedSorts[i] == browser_->sort()) {
      sharedSelected_ = -1;
      // Cycles through the three sorts in the order of kSharedSorts; a sort outside them is left
      // unchanged.
      browser_->showSort(kSharedSorts[(i + 1) % 3]);
      break;
    }
  redraw();
}

bool PuzzleMenu::takeDownload() {
  std::optional<SharedPuzzleBrowser::Download> download = browser_->takeDownload();
  if (!download) return false;
  // The three kinds of failure leave a message for the footer line and keep the menu open.
  if (download->failed) {
    downloadProblem_ = translate("sharedFetchFailed");
    return false;
  }
  if (!download->found) {
    downloadProblem_ = translate("sharedGone");
    return false;
  }
  std::shared_ptr<const Puzzle> puzzle;
  if (const PuzzleFile* own = ownFileOf(download->id)) {
    // If the player's own folder already holds this id, that copy is played and the download is
    // not written.
    puzzle = own->puzzle;  // the player's own copy stays as it is
  } else {
    SharedPuzzleKept kept = keepSharedPuzzle(ownFolder_, download->id, download->text, owner_.verifier);
    if (!kept.puzzle) {
      downloadProblem_ = fillPlaceholders(translate("sharedBroken"), {{"reason", kept.problem}});
      return false;
    }
    // It plays even when the folder refused it; only the offline copy is missing.
    if (kept.path.empty()) std::cerr << "zarbolt: the shared puzzle is not kept: " << kept.problem << "\n";
    puzzle = kept.puzzle;
  }
  owner_.enterPuzzle(puzzle);  // destroys this menu
  return true;
}

void PuzzleMenu::switchWorld() {
  SaveFile& save = owner_.saveData();
  save.set_ispuzzleworld(false);
  save.set_isdarkworld(false);
  owner_.save();
  owner_.goToLevelMenu();  // destroys this menu
}

void PuzzleMenu::step(int64_t) {
  backIcon_->refresh();
  worldIcon_->refresh();
  scoresIcon_->refresh();
  tabIcon_->refresh();
  sortIcon_->refresh();
  // A download that was entered has destroyed the menu, so nothing more is done.
  if (takeDownload()) return;
  // browserDrawn_ records the browser's change count at the last redraw, so the menu redraws only
  // when the browser reports something new.
  if (browser_->changes() != browserDrawn_) {
    const int count = static_cast<int>(browser_->puzzles().size());
    if (browser_->state() == SharedPuzzleBrowser::State::Listed && shared_) {
      if (selectLastOnArrival_) sharedSelected_ = count - 1;
      else if (sharedSelected_ >= count || (sharedSelected_ < 0 && count > 0)) sharedSelected_ = count > 0 ? 0 : -1;
      selectLastOnArrival_ = false;
      selectShared(sharedSelected_);
    } else {
      redraw();
    }
  }
}

PuzzleMenu::TopLine PuzzleMenu::topLine() const {
  // The tabs and the world's name share the line above the list: the longest
  // translations get smaller letters rather than run into each other.
  for (unsigned headingSize : {60u, 52u, 44u})
    for (unsigned tabSize : {34u, 30u, 26u}) {
      const float headingLeft =
          kRowLeft + kRowWidth - menuText(owner_, "Dosis-Bold", translate("levelPW"), headingSize, kInk).getLocalBounds().width;
      float right = kTabLeft;
      for (bool tab : {false, true})
        right += menuText(owner_, "Dosis-Bold", translate(tab ? "puzzleShared" : "puzzleMine"), tabSize, kInk)
                     .getLocalBounds()
                     .width +
                 32.f + kTabGap;
      // The tabs must end at least 12 units before the heading, which is right-aligned to the end
      // of the rows.
      if (right + 12.f <= headingLeft) return {headingSize, tabSize};
    }
  // Still too long: the tabs keep the line, and the world's name is left to the bar below.
  return {0u, 26u};
}

sf::FloatRect PuzzleMenu::tabBox(bool shared) const {
  const unsigned size = topLine().tabSize;
  float x = kTabLeft;
  for (bool tab : {false, true}) {
    sf::Text word = menuText(owner_, "Dosis-Bold", translate(tab ? "puzzleShared" : "puzzleMine"), size, kInk);
    const sf::FloatRect box(x, kTabTop, word.getLocalBounds().width + 32.f, 60.f);
    // Boxes are laid out from kTabLeft in the order Mine then Shared, using the same widths as
    // topLine, so clicks match what drawTabs paints.
    if (tab == shared) return box;
    x += box.width + kTabGap;
  }
  return {};
}

void PuzzleMenu::hover(sf::Vector2f point) {
  if (shared_) {
    const int row = sharedRowAt(point, static_cast<int>(browser_->puzzles().size()));
    // Hovering a row selects it, the same as a click on the board panels.
    if (row >= 0 && row != sharedSelected_) selectShared(row);
    return;
  }
  const int row = rowAt(point);
  if (row >= 0 && row != selected_) select(row);
}

void PuzzleMenu::press(sf::Vector2f point) {
  if (exitText_->hitTest(point)) {
    owner_.goToMainMenu();  // destroys this menu
    return;
  }
  // Clicks are matched in a fixed order: exit, tabs, page arrows, world switch, sorts, then rows.
  for (bool tab : {false, true})
    if (tabBox(tab).contains(point)) {
      if (tab != shared_) showShared(tab);
      return;
    }
  if (previousArrow_->isVisible() && previousArrow_->hitTest(point)) {
    // On the Shared tab, browser pages start at 1: page() - 2 is the previous page counted from 0,
    // and page() is the next one.
    showPage(shared_ ? browser_->page() - 2 : page_ - 1);
    return;
  }
  if (nextArrow_->isVisible() && nextArrow_->hitTest(point)) {
    showPage(shared_ ? browser_->page() : page_ + 1);
    return;
  }
  // The area around the world switch icon and its label at the bottom.
  if (sf::FloatRect(1190.f, 970.f, 360.f, 70.f).contains(point)) {
    switchWorld();
    return;
  }
  if (shared_) {
    const int sort = sharedSortAt(owner_, point);
    if (sort >= 0) {
      if (kSharedSorts[sort] != browser_->sort()) {
        sharedSelected_ = -1;
        browser_->showSort(kSharedSorts[sort]);
      }
      redraw();
      return;
    }
    // A click outside every row gives -1, which enterShared refuses.
    enterShared(sharedRowAt(point, static_cast<int>(browser_->puzzles().size())));
    return;
  }
  enter(rowAt(point));
}

void PuzzleMenu::dispatchAction(int action) {
  const int count = static_cast<int>(puzzles_.size());
  if (action == input_action::Speed) {
    owner_.showGlobalScores = !owner_.showGlobalScores;
    redraw();
  } else if (action == input_action::Switch) {
    switchWorld();
  } else if (action == input_action::Step) {
    showShared(!shared_);
  } else if (shared_) {
    if (action == input_action::Help) nextSort();
    else if (action == input_action::Up) moveShared(-1);
    else if (action == input_action::Down) moveShared(1);
    else if (action == input_action::Start) enterShared(sharedSelected_);
  } else if (action == input_action::Up && count > 0) {
    // Up from the first row, or with nothing selected, goes to the last row, and Down from the
    // last goes back to the first.
    select(selected_ <= 0 ? count - 1 : selected_ - 1);
  } else if (action == input_action::Down && count > 0) {
    select(selected_ < 0 || selected_ + 1 >= count ? 0 : selected_ + 1);
  } else if (action == input_action::Start) {
    enter(selected_);
  }
}

void PuzzleMenu::drawScorePanels() {
  if (!leaderboardsExist(owner_)) return;
  if (shared_) {
    // On the Shared tab, the boards show only for a selected puzzle whose boards could be
    // selected.
    if (sharedSelected_ >= 0 && leaderboardsSelected(owner_)) ::drawScorePanels(owner_, false);
    return;
  }
  if (selected_ >= 0 && puzzles_[static_cast<size_t>(selected_)].puzzle) ::drawScorePanels(owner_, false);
}

std::string PuzzleMenu::sharedStatusLine() const {
  switch (browser_->state()) {
    case SharedPuzzleBrowser::State::Unavailable:
      return translate("sharedOffline");
    case SharedPuzzleBrowser::State::Failed:
      return translate("sharedFailed");
    case SharedPuzzleBrowser::State::Loading:
      return translate("sharedLoading");
    default:
      return {};
  }
}

void PuzzleMenu::drawTabs() {
  for (bool tab : {false, true}) {
    const sf::FloatRect box = tabBox(tab);
    const bool chosen = tab == shared_;
    sf::RectangleShape shape({box.width, box.height});
    shape.setPosition(box.left, box.top);
    shape.setFillColor(chosen ? kAccent : kPanelFill);
    shape.setOutlineColor(chosen ? kInk : kPanelEdge);
    shape.setOutlineThickness(4.f);
    canvas_.draw(shape);
    const unsigned size = topLine().tabSize;
    sf::Text word = menuText(owner_, "Dosis-Bold", translate(tab ? "puzzleShared" : "puzzleMine"), size, kInk);
    word.setPosition(box.left + 16.f, box.top + 30.f - static_cast<float>(size) * 0.7f);
    canvas_.draw(word);
  }
}

void PuzzleMenu::redraw() {
  // Recorded first, so step will not redraw again until the browser changes once more.
  browserDrawn_ = browser_->changes();
  canvas_.clear(kSky);
  // The canvas is cleared to the sky colour, and the menu picture is drawn over it when the
  // texture exists.
  if (const sf::Texture* t = owner_.texture("levelMenuLight")) {
    sf::Sprite s(*t);
    canvas_.draw(s);
  }

  const unsigned headingSize = topLine().headingSize;
  if (headingSize > 0) {
    sf::Text heading = menuText(owner_, "Dosis-Bold", translate("levelPW"), headingSize, kInk);
    heading.setPosition(kRowLeft + kRowWidth - heading.getLocalBounds().width,
                        9.f + (60.f - static_cast<float>(headingSize)) * 0.6f);
    canvas_.draw(heading);
  }
  drawTabs();

  int page = page_, pages = pageCount();
  if (shared_) {
    SharedTableLook look;
    look.browser = browser_.get();
    look.selected = sharedSelected_;
    look.marks = [this](const std::string& id) {
      const SaveFile::Level* progress = findPuzzleProgress(owner_.saveData(), id);
      return SharedRowMarks{ownFileOf(id) != nullptr, progress && progress->isfinished()};
    };
    const bool listed = browser_->state() == SharedPuzzleBrowser::State::Listed;
    // Rows already shown stay while the next page is on its way.
    if (!listed && !(browser_->state() == SharedPuzzleBrowser::State::Loading && !browser_->puzzles().empty()))
      look.statusLine = sharedStatusLine();
    // Only one foot line shows, in this order of precedence: the puzzle being fetched, then a
    // download problem, then loading.
    if (browser_->fetching()) {
      look.footLine = fillPlaceholders(translate("sharedFetching"), {{"title", browser_->fetchingTitle()}});
    } else if (!downloadProblem_.empty()) {
      look.footLine = downloadProblem_;
      look.footIsProblem = true;
    } else if (browser_->state() == SharedPuzzleBrowser::State::Loading && !browser_->puzzles().empty()) {
      look.footLine = translate("sharedLoading");
    }
    drawSharedTable(owner_, canvas_, look);
    page = browser_->page() - 1;
    // Pages count only once a list is in; a count of 0 hides the page label and both arrows.
    pages = browser_->state() == SharedPuzzleBrowser::State::Listed ? browser_->pages() : 0;
    if (browser_->state() != SharedPuzzleBrowser::State::Unavailable) sortIcon_->show(); else sortIcon_->hide();
  } else {
    sortIcon_->hide();
    if (puzzles_.empty()) {
      sf::Text none = menuText(owner_, "Dosis-Bold",
                               fillPlaceholders(translate("puzzleNone"), {{"folder", ownFolder_}}), 36, kInk);
      none.setPosition(kRowLeft, kRowTop);
      fitWidth(none, kRowWidth);
      canvas_.draw(none);
    }
    for (int slot = 0; slot < kPuzzleRowsPerPage; ++slot) {
      const int index = page_ * kPuzzleRowsPerPage + slot;
      if (index >= static_cast<int>(puzzles_.size())) break;
      drawRow(index, rowBox(slot));
    }
  }
  // A single page shows no page label.
  if (pages > 1) {
    sf::Text label = menuText(owner_, "Oswald-Bold",
                              fillPlaceholders(translate("puzzlePage"), {{"page", std::to_string(page + 1)},
                                                                          {"pages", std::to_string(pages)}}),
                              30, kInk);
    label.setPosition(kRowLeft + (kRowWidth - label.getLocalBounds().width) / 2.f, shared_ ? 885.f : 890.f);
    canvas_.draw(label);
  }
  if (page > 0 && pages > 0) previousArrow_->show(); else previousArrow_->hide();
  if (page + 1 < pages) nextArrow_->show(); else nextArrow_->hide();
  if (shared_) drawSharedPanel(); else drawPanel();
  canvas_.display();
  // The picture is pointed at the canvas again after each redraw so it shows the new contents.
  picture_->useTexture(canvas_.getTexture());
  picture_->sprite.setTextureRect({0, 0, 1920, 1080});
}

void PuzzleMenu::drawRow(int index, sf::FloatRect box) {
  const PuzzleFile& file = puzzles_[static_cast<size_t>(index)];
  const bool chosen = index == selected_;
  sf::RectangleShape panel({box.width, box.height});
  panel.setPosition(box.left, box.top);
  panel.setFillColor(kPanelFill);
  panel.setOutlineColor(chosen ? kHover : kPanelEdge);
  panel.setOutlineThickness(chosen ? 6.f : 4.f);
  canvas_.draw(panel);

  // A file that failed to load shows its file name and the first of its errors in the error
  // colour; such a file is expected to carry at least one error.
  if (!file.puzzle) {
    sf::Text name = menuText(owner_, "Dosis-Bold", file.fileName, 38, kError);
    name.setPosition(box.left + 24.f, box.top + 4.f);
    fitWidth(name, box.width - 48.f);
    canvas_.draw(name);
    const PuzzleError& first = file.errors.front();
    std::string why = translate("puzzleBroken") + " ";
    // The line is added only when it is positive.
    if (first.line > 0) why += fillPlaceholders(translate("puzzleLine"), {{"line", std::to_string(first.line)}}) + " ";
    sf::Text error = menuText(owner_, "Oswald-Bold", why + first.message, 24, kError);
    error.setPosition(box.left + 24.f, box.top + 54.f);
    fitWidth(error, box.width - 48.f);
    canvas_.draw(error);
    return;
  }

  const Puzzle& puzzle = *file.puzzle;
  // The world's badge: day or night sky.
  sf::RectangleShape badge({14.f, box.height - 20.f});
  badge.setPosition(box.left + 10.f, box.top + 10.f);
  // Dark-world puzzles get the night colour.
  badge.setFillColor(puzzle.dark() ? kNight : kAccent);
  canvas_.draw(badge);

  const SaveFile::Level* progress = findPuzzleProgress(owner_.saveData(), puzzle.id());
  const bool finished = progress && progress->isfinished();
  const float right = box.left + box.width - 24.f;
  float scoresLeft = right;
  // Only a non-negative monster count shows the best-scores line at the right of the second line.
  if (progress && progress->bestscores().monstersnb() >= 0) {
    const auto& best = progress->bestscores();
    sf::Text scores = menuText(owner_, "Oswald-Bold",
                               fillPlaceholders(translate("puzzleBest"), {{"monsters", std::to_string(best.monstersnb())},
                                                                          {"tiles", std::to_string(best.tilesnb())},
                                                                          {"moves", std::to_string(best.movesnb())}}),
                               26, kInk);
    scoresLeft = right - scores.getLocalBounds().width;
    scores.setPosition(scoresLeft, box.top + 56.f);
    canvas_.draw(scores);
  }
  if (finished) drawFinishedTick(canvas_, {right - 42.f, box.top + 12.f});

  sf::Text title = menuText(owner_, "Dosis-Bold", puzzle.title(), 38, kInk);
  title.setPosition(box.left + 40.f, box.top + 4.f);
  // The title stops 60 units before the right end, leaving room for the finished tick.
  fitWidth(title, right - 60.f - (box.left + 40.f));
  canvas_.draw(title);
  std::string byLine = translate(puzzle.dark() ? "levelDW" : "levelLW");
  if (!puzzle.text().author.empty())
    byLine = fillPlaceholders(translate("puzzleBy"), {{"author", puzzle.text().author}}) + "  -  " + byLine;
  sf::Text by = menuText(owner_, "Oswald-Bold", byLine, 26, kInk);
  by.setPosition(box.left + 40.f, box.top + 56.f);
  // The author and world line is fitted to end 24 units before the scores, or before the right end
  // when no scores are shown.
  fitWidth(by, scoresLeft - 24.f - (box.left + 40.f));
  canvas_.draw(by);
}

// The world's name and which scores show, under either panel.
void PuzzleMenu::drawPanelFooter() {
  sf::Text world = menuText(owner_, "Oswald-Bold", translate("levelPW"), 30, kInk);
  world.setPosition(1270.f, 987.f);
  canvas_.draw(world);
  sf::Text scores =
      menuText(owner_, "Oswald-Bold", translate(owner_.showGlobalScores ? "globalScores" : "friendScores"), 30, kInk);
  scores.setPosition(1670.f, 987.f);
  canvas_.draw(scores);
}

void PuzzleMenu::drawPanel() {
  const PuzzleFile* file = selected_ >= 0 ? &puzzles_[static_cast<size_t>(selected_)] : nullptr;
  if (file) {
    const std::string name = file->puzzle ? file->puzzle->title() : file->fileName;
    sf::Text title = menuText(owner_, "Dosis-Bold", name, 50, kInk);
    title.setPosition(1200.f, 50.f);
    fitWidth(title, 680.f);
    canvas_.draw(title);
  }
  const char* headings[3] = {"levelMonsters", "levelTiles", "levelMoves"};
  const float headingY[3] = {170.f, 459.f, 748.f};
  for (int k = 0; k < 3; ++k) {
    sf::Text h = menuText(owner_, "Oswald-Bold", translate(headings[k]), 30, kInk);
    // Each heading is centred in a 291-wide column starting at x 1257, over its board.
    h.setPosition(1257.f + (291.f - h.getLocalBounds().width) / 2.f, headingY[k]);
    canvas_.draw(h);
  }
  drawPanelFooter();
}

void PuzzleMenu::drawSharedPanel() {
  const PublishedPuzzle* chosen =
      sharedSelected_ >= 0 && sharedSelected_ < static_cast<int>(browser_->puzzles().size())
          ? &browser_->puzzles()[static_cast<size_t>(sharedSelected_)]
          : nullptr;
  drawPanelFooter();
  // The footer shows even when no shared row is selected.
  if (!chosen) return;
  sf::Text title = menuText(owner_, "Dosis-Bold", chosen->title, 50, kInk);
  title.setPosition(1200.f, 50.f);
  fitWidth(title, 680.f);
  canvas_.draw(title);
  // A puzzle played here before shows its boards as the player's list does.
  if (leaderboardsSelected(owner_)) {
    const char* headings[3] = {"levelMonsters", "levelTiles", "levelMoves"};
    const float headingY[3] = {170.f, 459.f, 748.f};
    for (int k = 0; k < 3; ++k) {
      sf::Text h = menuText(owner_, "Oswald-Bold", translate(headings[k]), 30, kInk);
      h.setPosition(1257.f + (291.f - h.getLocalBounds().width) / 2.f, headingY[k]);
      canvas_.draw(h);
    }
    return;
  }
  // A card over the panels' frames: a puzzle not downloaded has no boards here yet.
  sf::RectangleShape card({700.f, 790.f});
  card.setPosition(1188.f, 150.f);
  card.setFillColor(kPanelFill);
  card.setOutlineColor(kPanelEdge);
  card.setOutlineThickness(4.f);
  canvas_.draw(card);
  const std::string lines[4] = {
      fillPlaceholders(translate("puzzleBy"), {{"author", chosen->author}}),
      translate(chosen->dark ? "levelDW" : "levelLW"),
      fillPlaceholders(translate("sharedCounts"),
                       {{"solvers", std::to_string(chosen->solvers)}, {"plays", std::to_string(chosen->plays)}}),
      translate("sharedChoose")};
  // The four lines are 60 units apart, at y 180, 240, 300 and 360.
  float y = 180.f;
  for (const std::string& line : lines) {
    sf::Text t = menuText(owner_, "Oswald-Bold", line, 32, kInk);
    t.setPosition(1236.f, y);
    fitWidth(t, 630.f);
    canvas_.draw(t);
    y += 60.f;
  }
  // The badge is 4 x 60 - 20 = 220 tall, running beside all four lines.
  sf::RectangleShape badge({14.f, 4 * 60.f - 20.f});
  badge.setPosition(1208.f, 188.f);
  badge.setFillColor(chosen->dark ? kNight : kAccent);
  canvas_.draw(badge);
}
