#include "menus/puzzle_menu.hpp"

#include <SFML/Graphics/ConvexShape.hpp>
#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Text.hpp>
#include <algorithm>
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
#include "menus/score_panels.hpp"
#include "persistence/game_folders.hpp"
#include "play/played_level.hpp"

namespace {
const sf::Color kInk(0x2B, 0x24, 0x40);
const sf::Color kPanelFill(0xFF, 0xF6, 0xE5);
const sf::Color kPanelEdge(0xE8, 0xC9, 0x8F);
const sf::Color kAccent(0xF2, 0x9E, 0x4C);
const sf::Color kHover(0x99, 0x99, 0xFF);
const sf::Color kError(0xE5, 0x48, 0x4D);
const sf::Color kAccept(0x3C, 0xC4, 0x8A);
const sf::Color kSky(0x8F, 0xD3, 0xFF);
const sf::Color kNight(0x3E, 0x4A, 0x7A);

constexpr float kRowLeft = 70.f, kRowWidth = 1000.f, kRowTop = 120.f, kRowHeight = 96.f, kRowStep = 106.f;

sf::Text menuText(Game& game, const std::string& font, const std::string& utf8, unsigned size, sf::Color colour) {
  sf::Text t;
  if (const sf::Font* f = game.font(fontFor(font))) t.setFont(*f);
  t.setCharacterSize(size);
  t.setString(sf::String::fromUtf8(utf8.begin(), utf8.end()));
  t.setFillColor(colour);
  return t;
}

// Cuts a text to a width, ending it with "..." when it had to be cut.
void fitWidth(sf::Text& text, float width) {
  if (text.getLocalBounds().width <= width) return;
  sf::String s = text.getString();
  while (s.getSize() > 1) {
    s.erase(s.getSize() - 1);
    text.setString(s + "...");
    if (text.getLocalBounds().width <= width) return;
  }
}

sf::FloatRect rowBox(int slot) {
  return {kRowLeft, kRowTop + kRowStep * static_cast<float>(slot), kRowWidth, kRowHeight};
}

// The finished mark: a tick in the colour of success.
void drawTick(sf::RenderTarget& target, sf::Vector2f at) {
  sf::ConvexShape tick(6);
  const sf::Vector2f points[6] = {{0, 18}, {8, 10}, {16, 18}, {34, 0}, {42, 8}, {16, 34}};
  for (size_t i = 0; i < 6; ++i) tick.setPoint(i, points[i]);
  tick.setFillColor(kAccept);
  tick.setOutlineColor(kInk);
  tick.setOutlineThickness(3.f);
  tick.setPosition(at);
  target.draw(tick);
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

std::vector<std::string> puzzleFolders() { return {saveFolder() + "/puzzles", dataPath("puzzles")}; }

PuzzleMenu::PuzzleMenu(Game& owner) : owner_(owner) {
  const std::vector<std::string> folders = puzzleFolders();
  ownFolder_ = folders.front();
  // The folder the player is told to put puzzles in exists from the first visit.
  ::mkdir(ownFolder_.c_str(), 0700);
  puzzles_ = loadPuzzleFolders(folders, owner_.verifier);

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

  int start = 0;
  for (size_t i = 0; i < puzzles_.size(); ++i)
    if (puzzles_[i].puzzle && puzzles_[i].puzzle->id() == owner_.lastPuzzle) start = static_cast<int>(i);
  select(puzzles_.empty() ? -1 : start);

  owner_.pushToLayer(0, picture_.get());
  owner_.pushToLayer(0, backIcon_.get());
  owner_.pushToLayer(0, worldIcon_.get());
  owner_.pushToLayer(0, scoresIcon_.get());
  owner_.pushToLayer(1, exitText_.get());
  owner_.pushToLayer(1, previousArrow_.get());
  owner_.pushToLayer(1, nextArrow_.get());
}

PuzzleMenu::~PuzzleMenu() {
  for (Asset* a : {static_cast<Asset*>(picture_.get()), static_cast<Asset*>(backIcon_.get()),
                   static_cast<Asset*>(worldIcon_.get()), static_cast<Asset*>(scoresIcon_.get()),
                   static_cast<Asset*>(exitText_.get())})
    owner_.removeFromLayers(a);
}

int PuzzleMenu::pageCount() const {
  return std::max(1, (static_cast<int>(puzzles_.size()) + kPuzzleRowsPerPage - 1) / kPuzzleRowsPerPage);
}

int PuzzleMenu::rowAt(sf::Vector2f point) const {
  for (int slot = 0; slot < kPuzzleRowsPerPage; ++slot) {
    const int index = page_ * kPuzzleRowsPerPage + slot;
    if (index >= static_cast<int>(puzzles_.size())) break;
    if (rowBox(slot).contains(point)) return index;
  }
  return -1;
}

void PuzzleMenu::select(int index) {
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
  page = std::clamp(page, 0, pageCount() - 1);
  if (page == page_) return;
  page_ = page;
  select(std::min(page * kPuzzleRowsPerPage, static_cast<int>(puzzles_.size()) - 1));
}

bool PuzzleMenu::enter(int index) {
  if (index < 0 || index >= static_cast<int>(puzzles_.size())) return false;
  std::shared_ptr<const Puzzle> puzzle = puzzles_[static_cast<size_t>(index)].puzzle;
  if (!puzzle) return false;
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
}

void PuzzleMenu::hover(sf::Vector2f point) {
  const int row = rowAt(point);
  if (row >= 0 && row != selected_) select(row);
}

void PuzzleMenu::press(sf::Vector2f point) {
  if (exitText_->hitTest(point)) {
    owner_.goToMainMenu();  // destroys this menu
    return;
  }
  if (previousArrow_->isVisible() && previousArrow_->hitTest(point)) {
    showPage(page_ - 1);
    return;
  }
  if (nextArrow_->isVisible() && nextArrow_->hitTest(point)) {
    showPage(page_ + 1);
    return;
  }
  if (sf::FloatRect(1190.f, 970.f, 360.f, 70.f).contains(point)) {
    switchWorld();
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
  } else if (action == input_action::Up && count > 0) {
    select(selected_ <= 0 ? count - 1 : selected_ - 1);
  } else if (action == input_action::Down && count > 0) {
    select(selected_ < 0 || selected_ + 1 >= count ? 0 : selected_ + 1);
  } else if (action == input_action::Start) {
    enter(selected_);
  }
}

void PuzzleMenu::drawScorePanels() {
  if (leaderboardsExist(owner_) && selected_ >= 0 && puzzles_[static_cast<size_t>(selected_)].puzzle)
    ::drawScorePanels(owner_, false);
}

void PuzzleMenu::redraw() {
  canvas_.clear(kSky);
  if (const sf::Texture* t = owner_.texture("levelMenuLight")) {
    sf::Sprite s(*t);
    canvas_.draw(s);
  }

  sf::Text heading = menuText(owner_, "Dosis-Bold", translate("levelPW"), 60, kInk);
  heading.setPosition(kRowLeft + kRowWidth - heading.getLocalBounds().width, 9.f);
  canvas_.draw(heading);

  if (puzzles_.empty()) {
    sf::Text none = menuText(owner_, "Dosis-Bold", fillPlaceholders(translate("puzzleNone"), {{"folder", ownFolder_}}),
                             36, kInk);
    none.setPosition(kRowLeft, kRowTop);
    fitWidth(none, kRowWidth);
    canvas_.draw(none);
  }
  for (int slot = 0; slot < kPuzzleRowsPerPage; ++slot) {
    const int index = page_ * kPuzzleRowsPerPage + slot;
    if (index >= static_cast<int>(puzzles_.size())) break;
    drawRow(index, rowBox(slot));
  }
  if (pageCount() > 1) {
    sf::Text pages = menuText(owner_, "Oswald-Bold",
                              fillPlaceholders(translate("puzzlePage"), {{"page", std::to_string(page_ + 1)},
                                                                          {"pages", std::to_string(pageCount())}}),
                              30, kInk);
    pages.setPosition(kRowLeft + (kRowWidth - pages.getLocalBounds().width) / 2.f, 890.f);
    canvas_.draw(pages);
  }
  if (page_ > 0) previousArrow_->show(); else previousArrow_->hide();
  if (page_ + 1 < pageCount()) nextArrow_->show(); else nextArrow_->hide();
  drawPanel();
  canvas_.display();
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

  if (!file.puzzle) {
    sf::Text name = menuText(owner_, "Dosis-Bold", file.fileName, 38, kError);
    name.setPosition(box.left + 24.f, box.top + 4.f);
    fitWidth(name, box.width - 48.f);
    canvas_.draw(name);
    const PuzzleError& first = file.errors.front();
    std::string why = translate("puzzleBroken") + " ";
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
  badge.setFillColor(puzzle.dark() ? kNight : kAccent);
  canvas_.draw(badge);

  const SaveFile::Level* progress = findPuzzleProgress(owner_.saveData(), puzzle.id());
  const bool finished = progress && progress->isfinished();
  const float right = box.left + box.width - 24.f;
  float scoresLeft = right;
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
  if (finished) drawTick(canvas_, {right - 42.f, box.top + 12.f});

  sf::Text title = menuText(owner_, "Dosis-Bold", puzzle.title(), 38, kInk);
  title.setPosition(box.left + 40.f, box.top + 4.f);
  fitWidth(title, right - 60.f - (box.left + 40.f));
  canvas_.draw(title);
  std::string byLine = translate(puzzle.dark() ? "levelDW" : "levelLW");
  if (!puzzle.text().author.empty())
    byLine = fillPlaceholders(translate("puzzleBy"), {{"author", puzzle.text().author}}) + "  -  " + byLine;
  sf::Text by = menuText(owner_, "Oswald-Bold", byLine, 26, kInk);
  by.setPosition(box.left + 40.f, box.top + 56.f);
  fitWidth(by, scoresLeft - 24.f - (box.left + 40.f));
  canvas_.draw(by);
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
    h.setPosition(1257.f + (291.f - h.getLocalBounds().width) / 2.f, headingY[k]);
    canvas_.draw(h);
  }
  sf::Text world = menuText(owner_, "Oswald-Bold", translate("levelPW"), 30, kInk);
  world.setPosition(1270.f, 987.f);
  canvas_.draw(world);
  sf::Text scores =
      menuText(owner_, "Oswald-Bold", translate(owner_.showGlobalScores ? "globalScores" : "friendScores"), 30, kInk);
  scores.setPosition(1670.f, 987.f);
  canvas_.draw(scores);
}
