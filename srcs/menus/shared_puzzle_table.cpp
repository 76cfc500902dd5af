/*
 * Draws the shared-puzzles table: three sort tabs, then either a status line or a heading with one
 * row per puzzle on the page, then an optional foot line. Hit tests use the same geometry as
 * drawing: `sharedRowAt` uses `sharedRowBox`, and `sharedSortAt` uses `sortBoxes`, so clicks land
 * on what is drawn.
 */
#include "menus/shared_puzzle_table.hpp"

#include <SFML/Graphics/RectangleShape.hpp>
#include <array>

#include "localization/translation_table.hpp"
#include "menus/puzzle_menu_style.hpp"

using namespace puzzle_style;

namespace {
// Rows are 32 px high but 34 px apart, leaving a 2 px gap. Row 0 starts at y 150, where a status
// line would sit instead.
constexpr float kLeft = 70.f, kWidth = 1000.f, kHeadTop = 108.f, kTop = 150.f, kRowHeight = 32.f, kRowStep = 34.f;
// Column edges: badge, title, author, then the two counts right-aligned, then the marks.
constexpr float kTitleX = 96.f, kAuthorX = 580.f, kSolvedRight = 905.f, kPlaysRight = 1010.f, kMarkX = 1028.f;
// The sort tabs sit along the bottom, starting at x 300.
constexpr float kSortTop = 958.f, kSortLeft = 300.f, kSortGap = 36.f;
constexpr unsigned kSortSize = 30;
const sf::Color kChosenFill(0xE4, 0xE4, 0xFF);

// Any order other than Plays or Solved shows the "new" word.
const char* sortKey(PuzzleSort sort) {
  switch (sort) {
    case PuzzleSort::Plays:
      return "sharedPlays";
    case PuzzleSort::Solved:
      return "sharedSolved";
    default:
      return "sharedNew";
  }
}

// The boxes of the three orders' words, left to right.
std::array<sf::FloatRect, 3> sortBoxes(Game& game) {
  std::array<sf::FloatRect, 3> boxes{};
  float x = kSortLeft;
  for (int i = 0; i < 3; ++i) {
    sf::Text word = puzzleMenuText(game, "Oswald-Bold", translate(sortKey(kSharedSorts[i])), kSortSize, kInk);
    // A tab is the translated word's width plus 24, since the word is drawn 12 px in. A word 100
    // px wide gives a box from 300 to 424, and the next box starts at 460.
    const float width = word.getLocalBounds().width + 24.f;
    boxes[static_cast<size_t>(i)] = {x, kSortTop, width, 52.f};
    x += width + kSortGap;
  }
  return boxes;
}

void drawRightAligned(sf::RenderTarget& target, sf::Text text, float right, float top) {
  // Subtracting the bounds' left puts the glyphs' right edge, not the text origin, on `right`.
  text.setPosition(right - text.getLocalBounds().width - text.getLocalBounds().left, top);
  target.draw(text);
}
}  // namespace

sf::FloatRect sharedRowBox(int slot) {
  // Slot 2 starts at 150 + 2*34 = 218.
  return {kLeft, kTop + kRowStep * static_cast<float>(slot), kWidth, kRowHeight};
}

int sharedRowAt(sf::Vector2f point, int rowCount) {
  // Only the first `rowCount` slots, up to a page, can be hit. A point in a gap or outside gives
  // -1.
  for (int slot = 0; slot < rowCount && slot < kPublishedPuzzlesPerPage; ++slot)
    if (sharedRowBox(slot).contains(point)) return slot;
  return -1;
}

int sharedSortAt(Game& game, sf::Vector2f point) {
  // Boxes are measured again on every call, so they follow the current translation.
  const auto boxes = sortBoxes(game);
  for (int i = 0; i < 3; ++i)
    if (boxes[static_cast<size_t>(i)].contains(point)) return i;
  return -1;
}

void drawSharedTable(Game& game, sf::RenderTarget& target, const SharedTableLook& look) {
  // `look.browser` must not be null.
  const SharedPuzzleBrowser& browser = *look.browser;
  // The orders, the chosen one on a filled tab; none without a platform to ask.
  const auto boxes = sortBoxes(game);
  // In the Unavailable state no tabs are drawn.
  const int offered = browser.state() == SharedPuzzleBrowser::State::Unavailable ? 0 : 3;
  for (int i = 0; i < offered; ++i) {
    const sf::FloatRect box = boxes[static_cast<size_t>(i)];
    const bool chosen = kSharedSorts[i] == browser.sort();
    sf::RectangleShape tab({box.width, box.height});
    tab.setPosition(box.left, box.top);
    tab.setFillColor(chosen ? kAccent : kPanelFill);
    tab.setOutlineColor(chosen ? kInk : kPanelEdge);
    tab.setOutlineThickness(3.f);
    target.draw(tab);
    sf::Text word = puzzleMenuText(game, "Oswald-Bold", translate(sortKey(kSharedSorts[i])), kSortSize, kInk);
    word.setPosition(box.left + 12.f, box.top + 4.f);
    target.draw(word);
  }

  // A status line replaces the heading and rows entirely.
  if (!look.statusLine.empty()) {
    sf::Text line = puzzleMenuText(game, "Dosis-Bold", look.statusLine, 36, kInk);
    line.setPosition(kLeft, kTop);
    fitTextWidth(line, kWidth);
    target.draw(line);
  } else {
    // The heading line, the column of the order chosen in the accent colour.
    const sf::Color solvedInk = browser.sort() == PuzzleSort::Solved ? kAccent : kPanelFill;
    const sf::Color playsInk = browser.sort() == PuzzleSort::Plays ? kAccent : kPanelFill;
    sf::RectangleShape head({kWidth, 36.f});
    head.setPosition(kLeft, kHeadTop);
    head.setFillColor(kInk);
    target.draw(head);
    sf::Text title = puzzleMenuText(game, "Oswald-Bold", translate("sharedTitle"), 24, kPanelFill);
    title.setPosition(kTitleX, kHeadTop + 2.f);
    target.draw(title);
    sf::Text author = puzzleMenuText(game, "Oswald-Bold", translate("sharedAuthor"), 24, kPanelFill);
    author.setPosition(kAuthorX, kHeadTop + 2.f);
    target.draw(author);
    drawRightAligned(target, puzzleMenuText(game, "Oswald-Bold", translate("sharedSolvers"), 24, solvedInk),
                     kSolvedRight, kHeadTop + 2.f);
    drawRightAligned(target, puzzleMenuText(game, "Oswald-Bold", translate("sharedPlayers"), 24, playsInk),
                     kPlaysRight, kHeadTop + 2.f);

    const auto& puzzles = browser.puzzles();
    // At most one page of rows is drawn, however long the list is.
    for (int slot = 0; slot < static_cast<int>(puzzles.size()) && slot < kPublishedPuzzlesPerPage; ++slot) {
      const PublishedPuzzle& p = puzzles[static_cast<size_t>(slot)];
      const sf::FloatRect box = sharedRowBox(slot);
      const bool chosen = slot == look.selected;
      sf::RectangleShape row({box.width, box.height});
      row.setPosition(box.left, box.top);
      // The chosen row stands out in the pointer's colour: a thin outline alone is lost on a line this low.
      row.setFillColor(chosen ? kChosenFill : kPanelFill);
      row.setOutlineColor(chosen ? kHover : kPanelEdge);
      row.setOutlineThickness(chosen ? 4.f : 2.f);
      target.draw(row);
      sf::RectangleShape badge({12.f, box.height - 8.f});
      badge.setPosition(box.left + 6.f, box.top + 4.f);
      // The badge takes the night colour for dark puzzles and the accent colour otherwise.
      badge.setFillColor(p.dark ? kNight : kAccent);
      target.draw(badge);

      sf::Text name = puzzleMenuText(game, "Dosis-Bold", p.title, 24, kInk);
      name.setPosition(kTitleX, box.top + 1.f);
      // The title may reach 16 px short of the author column; the author text stops 110 px short
      // of the solvers column.
      fitTextWidth(name, kAuthorX - kTitleX - 16.f);
      target.draw(name);
      sf::Text by = puzzleMenuText(game, "Oswald-Bold", p.author, 22, kInk);
      by.setPosition(kAuthorX, box.top + 2.f);
      fitTextWidth(by, kSolvedRight - 110.f - kAuthorX);
      target.draw(by);
      drawRightAligned(target, puzzleMenuText(game, "Oswald-Bold", std::to_string(p.solvers), 22, kInk), kSolvedRight,
                       box.top + 2.f);
      drawRightAligned(target, puzzleMenuText(game, "Oswald-Bold", std::to_string(p.plays), 22, kInk), kPlaysRight,
                       box.top + 2.f);
      // Without a marks callback no row is marked. A win tick takes precedence over the downloaded
      // mark.
      const SharedRowMarks marks = look.marks ? look.marks(p.id) : SharedRowMarks{};
      if (marks.won)
        drawFinishedTick(target, {kMarkX, box.top + 5.f}, 0.6f);
      else if (marks.downloaded)
        drawDownloadedMark(target, {kMarkX + 4.f, box.top + 4.f});
    }
    // "None" shows only when a list arrived empty, not while loading or after a failure.
    if (puzzles.empty() && browser.state() == SharedPuzzleBrowser::State::Listed) {
      sf::Text none = puzzleMenuText(game, "Dosis-Bold", translate("sharedNone"), 32, kInk);
      none.setPosition(kLeft, kTop);
      target.draw(none);
    }
  }

  if (!look.footLine.empty()) {
    // The foot line turns to the error colour when `footIsProblem` is set.
    sf::Text foot = puzzleMenuText(game, "Oswald-Bold", look.footLine, 26, look.footIsProblem ? kError : kInk);
    foot.setPosition(kLeft, 836.f);
    fitTextWidth(foot, kWidth);
    target.draw(foot);
  }
}
