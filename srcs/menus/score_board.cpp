/*
 * Runs the level's score panel, which shows three counters (monsters, tiles, moves), the replay
 * buttons for the player's three stored solutions and the cans of expected values. Counter setters
 * and hover calls all go through redrawPanel, which renders onto an off-screen canvas only when
 * the text it would show has changed. Hovering a replay button scores that stored solution against
 * a private copy of the level and shows those scores in gold until the pointer leaves. Stored
 * solutions begin with a marker word and then pack four 8-bit cells into each following word.
 */
#include "menus/score_board.hpp"

#include "frame/game.hpp"
#include "frame/monster_mouse.hpp"
#include "frame/program_state.hpp"
#include "language/level_catalogue.hpp"
#include "language/level_index.hpp"
#include "localization/translation_table.hpp"
#include "menus/custom_window.hpp"
#include "menus/leaderboard_link.hpp"
#include "play/played_level.hpp"
#include "menus/opaque_extent.hpp"
#include "menus/options_window.hpp"

namespace {
// The panel's picture is opaque inside its rounded frame: that part is drawn
// without blending.
class ScorePanelAsset : public Asset {
 public:
  // With no picture, the inset falls back to the full 364 pixel width.
  explicit ScorePanelAsset(Game& owner) : Asset(owner, "scoreBoard", {364, 348}, {1450.f, 520.f}) {
    const sf::Texture* picture = owner.texture("scoreBoard");
    inset_ = picture ? opaqueExtentOf(*picture).opaqueInset : 364;
  }
  void draw() override {
    if (sprite.getTexture()) drawWithOpaqueInside(owner.target(), sprite, inset_);
  }

 private:
  int inset_;
};
}  // namespace

// The first word is compared as unsigned, so a marker above INT32_MAX still matches.
bool hasPackedMarker(const std::vector<int32_t>& details) {
  return !details.empty() && static_cast<uint32_t>(details[0]) == kPackedSolutionMarker;
}

// Word 0 holds the marker, so cell c is in word c/4+1 at bit 8*(c%4): cell 5 is bits 8 to 15 of
// word 2. Cells past the end read as 0.
int packedCell(const std::vector<int32_t>& packed, int cell) {
  std::size_t word = static_cast<std::size_t>(cell / 4 + 1);
  if (word >= packed.size()) return 0;
  return static_cast<int>((static_cast<uint32_t>(packed[word]) >> (8 * (cell % 4))) & 0xFF);
}

// Because missing cells read as 0, a shorter solution matches a longer one whose extra cells are
// all zero.
bool packedCellsDiffer(const std::vector<int32_t>& a, const std::vector<int32_t>& b, int cells) {
  for (int i = 0; i < cells; ++i)
    if (packedCell(a, i) != packedCell(b, i)) return true;
  return false;
}

// Values under 10 get a leading zero: 7 gives "07", 12 gives "12".
std::string counterText(int32_t value) { return (value < 10 ? "0" : "") + std::to_string(value); }

// expected points into definition, so definition must outlive this board; rebuildExpected writes
// through that pointer.
ScoreBoard::ScoreBoard(Game& owner_, const PlayedLevel& level, LevelDefinition& definition, ScoreBoardLinks& links_)
    : owner(owner_),
      played(level),
      title(definition.title),
      levelId(level.shortId()),
      expected(&definition.expected),
      links(links_) {
  panel = std::make_unique<ScorePanelAsset>(owner);
  createCanvas(panelCanvas, 364, 348);
  const float ys[3] = {620.f, 710.f, 800.f};
  for (int k = 0; k < 3; ++k) {
    replayButtons[k] = std::make_unique<Button>(owner, "replay", sf::Vector2f(1400.f, ys[k]), sf::Color::White);
  }
  // scoreDefinition is built from a copy of the level, so the previews in hoverPanel never touch
  // the level being played.
  level.clone()->buildInstance(scoreDefinition);
  owner.pushToLayer(13, panel.get());
  for (auto& b : replayButtons) owner.pushToLayer(13, b.get());
  refreshReplays();
  redrawPanel();
}

ScoreBoard::~ScoreBoard() {
  owner.removeFromLayers(panel.get());
  for (auto& b : replayButtons) owner.removeFromLayers(b.get());
}

void ScoreBoard::setMonsters(int32_t n) {
  monstersCount = n;
  redrawPanel();
}
void ScoreBoard::setTiles(int32_t n) {
  tilesCount = n;
  redrawPanel();
}
void ScoreBoard::setMoves(int32_t n) {
  movesCount = n;
  redrawPanel();
}

void ScoreBoard::redrawPanel() {
  // A recorded run draws the panel again before its next frame.
  if (owner.unseenStep) return;
  // While previewing, the panel shows the hovered solution's scores instead of the current ones.
  const int32_t shown[3] = {previewing ? previewScores.monstersNb : monstersCount,
                            previewing ? previewScores.tilesNb : tilesCount,
                            previewing ? previewScores.movesNb : movesCount};
  // The panel is drawn again only when what it shows changed: the pointer
  // asks for it every frame.
  std::string signature = title + '\n' + levelId + '\n' + currentLanguage + '\n' + (previewing ? "p" : "c");
  for (int32_t v : shown) signature += ' ' + std::to_string(v);
  if (signature == drawnSignature) return;
  drawnSignature = signature;
  // panelRenders counts only real redraws, not calls that the signature skipped.
  ++panelRenders;

  panelCanvas.clear(sf::Color::Transparent);
  if (const sf::Texture* t = owner.texture("scoreBoard")) {
    sf::Sprite s(*t);
    // BlendNone copies the background's alpha exactly, so the canvas keeps the picture's
    // transparent corners.
    panelCanvas.draw(s, sf::RenderStates(sf::BlendNone));
  }
  auto makeText = [&](const std::string& font, const std::string& utf8, unsigned size, sf::Color colour) {
    sf::Text t;
    if (const sf::Font* f = owner.font(font)) t.setFont(*f);
    t.setCharacterSize(size);
    t.setString(sf::String::fromUtf8(utf8.begin(), utf8.end()));
    t.setFillColor(colour);
    return t;
  };
  sf::Text id = makeText("Dosis-Bold", levelId, 40, sf::Color::White);
  id.setPosition(22.f, 0.f);
  panelCanvas.draw(id);
  // Level index 35 in Japanese gets a 30 point title; every other title gets 35.
  unsigned titleSize = played.levelIndex() == 35 && currentLanguage == "japanese" ? 30 : 35;
  sf::Text titleText = makeText(fontFor("Dosis-Bold"), title, titleSize, sf::Color::White);
  // The title is centred in a 240 pixel box that starts at x 85: a title 200 pixels wide goes to x
  // 105.
  titleText.setPosition(85.f + (240.f - titleText.getLocalBounds().width) / 2.f, 5.f);
  panelCanvas.draw(titleText);
  const float ys[3] = {90.f, 185.f, 280.f};
  const sf::Color colour = previewing ? sf::Color(255, 215, 0) : sf::Color::White;
  for (int k = 0; k < 3; ++k) {
    // Counters of 1000 or more drop to size 40 and are centred in a 100 pixel column starting at x
    // 5.
    sf::Text counter = makeText("Oswald-Bold", counterText(shown[k]), shown[k] < 1000 ? 50 : 40, colour);
    counter.setPosition(5.f + (100.f - counter.getLocalBounds().width) / 2.f, ys[k]);
    panelCanvas.draw(counter);
  }
  panelCanvas.display();
  panel->useTexture(panelCanvas.getTexture());
  panel->sprite.setTextureRect({0, 0, 364, 348});
}

void ScoreBoard::refreshTitle() {
  title = played.title();
  redrawPanel();
}

// freshExpected is used and then cleared; failedExpected is used only when there is no fresh list;
// with neither, the current list stays.
void ScoreBoard::rebuildExpected() {
  bigCan.reset();
  expectedCans.clear();
  if (!failedExpected.empty() && freshExpected.empty()) *expected = failedExpected;
  if (!freshExpected.empty()) {
    *expected = freshExpected;
    freshExpected.clear();
  }
  // Element 0 goes on the big can, so the tower starts at index 1.
  shownExpected = 1;
  for (int32_t v : *expected) expectedCans.push_back(links.makeCan(v, false));
  placeExpectedCans();
  if (!expected->empty()) {
    bigCan = links.makeCan((*expected)[0], true);
    if (bigCan) {
      bigCan->setPosition({1605.f, 610.f});
      bigCan->show();
    }
  }
}

void ScoreBoard::placeExpectedCans() {
  // Cans go in columns of nine: d 10 is column 1, row 1, at (1870, 600). Cans below shownExpected
  // are not moved.
  for (int i = shownExpected; i < static_cast<int>(expectedCans.size()); ++i) {
    if (!expectedCans[i]) continue;
    int d = i - shownExpected;
    expectedCans[i]->setPosition(
        {static_cast<float>(d / 9 * 45 + 1825), static_cast<float>(d / 9 * 20 + (d % 9) * 60 + 520)});
  }
}

void ScoreBoard::hideBigCan() {
  if (bigCan) bigCan->hide();
  actionFinished = true;
}

void ScoreBoard::showNextExpected() {
  if (bigCan && shownExpected < static_cast<int>(expected->size())) {
    links.setCanValue(*bigCan, (*expected)[shownExpected]);
    bigCan->show();
  }
  // This counts past the end of the list too, so once every value is shown the tower is empty.
  shownExpected += 1;
  placeExpectedCans();
  actionFinished = true;
}

void ScoreBoard::showReceived(int32_t received) {
  rebuildExpected();
  // After the rebuild, received 2 puts the third value on the big can and leaves values from index
  // 3 in the tower.
  shownExpected = received + 1;
  if (bigCan && received < static_cast<int32_t>(expected->size()))
    links.setCanValue(*bigCan, (*expected)[static_cast<size_t>(received)]);
  placeExpectedCans();
}

void ScoreBoard::hoverPanel(sf::Vector2f point) {
  MonsterMouse* pointer = owner.pointer.get();
  static const char* const kCounterHints[3] = {"levelMonsters", "levelTiles", "levelMoves"};
  for (int k = 0; k < 3; ++k) {
    // Counter tooltip areas are 100 by 80 at x 1450, y 590, 690 and 790.
    sf::IntRect counter(1450, 590 + 100 * k, 100, 80);
    if (pointer && containsTruncated(counter, point)) pointer->setTooltip(translate(kCounterHints[k]), 1);
  }
  for (auto& b : replayButtons)
    if (!b->hitTest(point)) b->unhover();
  previewing = true;
  // While the options window is open, the cans and the preview are left as they are.
  if (owner.levelScene && owner.levelScene->optionsWindow() && owner.levelScene->optionsWindow()->isOpen()) return;

  // The tower appears only while the pointer is over the visible big can or the tower, and only
  // with cans not yet shown.
  const bool showCans = (bigCan && bigCan->isVisible() && bigCan->sprite.getGlobalBounds().contains(point)) ||
                        links.towerContains(point);
  for (int i = 0; i < static_cast<int>(expectedCans.size()); ++i) {
    if (!expectedCans[i]) continue;
    if (showCans && i >= shownExpected)
      expectedCans[i]->show();
    else
      expectedCans[i]->hide();
  }

  static const char* const kReplayHints[3] = {"replayMonsters", "replayTiles", "replayMoves"};
  int k = -1;
  for (int i = 0; i < 3 && k < 0; ++i)
    if (replayButtons[i]->hitTest(point)) k = i;
  // No button is hovered, so the panel goes back to the current scores.
  if (k < 0) {
    previewing = false;
    redrawPanel();
    return;
  }
  if (pointer) pointer->setTooltip(translate(kReplayHints[k]), 1);
  replayButtons[k]->hover(point);
  // The same button as last time reuses the cached preview scores instead of scoring again.
  if (previewKind == k) {
    redrawPanel();
    return;
  }
  std::vector<int32_t> stored = ownSolution(owner, k);
  previewScores = runner.scoreSolution(stored, played.source(), scoreDefinition.inputs, scoreDefinition.expected);
  ++previewScorings;
  previewKind = k;
  redrawPanel();
}

bool ScoreBoard::replayClick(sf::Vector2f point) {
  // Returns false when there are no leaderboards, no button is hit, or the hit slot has no packed
  // solution. If several buttons are hit, the highest index wins.
  if (!leaderboardsExist(owner)) return false;
  int hit = -1;
  for (int k = 0; k < 3; ++k)
    if (replayButtons[k]->hitTest(point)) hit = k;
  if (hit < 0) return false;
  std::vector<int32_t> stored = ownSolution(owner, hit);
  if (!hasPackedMarker(stored)) return false;
  links.loadPackedMap(stored);
  return true;
}

void ScoreBoard::refreshReplays() {
  // All buttons are hidden first, so without leaderboards none stay visible.
  for (auto& b : replayButtons) b->hide();
  if (!leaderboardsExist(owner)) return;
  for (int k = 0; k < 3; ++k)
    if (hasPackedMarker(ownSolution(owner, k))) replayButtons[k]->show();
}

void ScoreBoard::enableReplays() {
  for (auto& b : replayButtons) b->enable();
}

void ScoreBoard::disableReplays() {
  for (auto& b : replayButtons) b->disable();
}

bool ScoreBoard::threeDistinctSolutions() {
  if (!leaderboardsExist(owner)) return false;
  std::vector<int32_t> s[3];
  for (int k = 0; k < 3; ++k) {
    s[k] = ownSolution(owner, k);
    if (!hasPackedMarker(s[k])) return false;
  }
  // Dark sources compare 196 cells and others 28; a slot without the marker fails the check at
  // once.
  const int cells = played.source().dark() ? 196 : 28;
  return packedCellsDiffer(s[0], s[1], cells) && packedCellsDiffer(s[0], s[2], cells) &&
         packedCellsDiffer(s[1], s[2], cells);
}
