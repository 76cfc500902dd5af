#pragma once
// The level's score panel at the right of the board: the level's id and
// title, the three counters, the big can with the value the eater expects
// next (and on demand the values after it), and three replay buttons that
// preview and load the player's best solutions stored on the leaderboards.

#include <SFML/Graphics/RenderTexture.hpp>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "language/headless_runner.hpp"
#include "language/level_definition.hpp"
#include "menus/button.hpp"

class Game;
class PlayedLevel;

// What the score panel asks of the level scene it lives in.
class ScoreBoardLinks {
 public:
  virtual ~ScoreBoardLinks() = default;
  // A hidden can showing value: the small "can" (layer 7) or the large
  // "canScoreBoard" (layer 13). Destroying it takes it out of its layer.
  virtual std::unique_ptr<Asset> makeCan(int32_t value, bool large) = 0;
  virtual void setCanValue(Asset& can, int32_t value) = 0;
  // The tower's hit test: hovering it shows the expected values too.
  virtual bool towerContains(sf::Vector2f point) const = 0;
  // The board loads a packed solution into the current slot.
  virtual void loadPackedMap(const std::vector<int32_t>& packed) = 0;
};

bool hasPackedMarker(const std::vector<int32_t>& details);
// The cell byte of a packed solution (0 past its end).
int packedCell(const std::vector<int32_t>& packed, int cell);
// Whether two packed solutions differ in at least one of the first cells.
bool packedCellsDiffer(const std::vector<int32_t>& a, const std::vector<int32_t>& b, int cells);
// The counter text: a leading 0 below 10.
std::string counterText(int32_t value);

class ScoreBoard {
 public:
  ScoreBoard(Game& owner, const PlayedLevel& played, LevelDefinition& definition, ScoreBoardLinks& links);
  ~ScoreBoard();

  void setMonsters(int32_t n);
  void setTiles(int32_t n);
  void setMoves(int32_t n);
  std::array<int32_t, 3> getScores() const { return {monstersCount, tilesCount, movesCount}; }
  void setFailedExpected(const std::vector<int32_t>& list) { failedExpected = list; }
  void setFreshExpected(const std::vector<int32_t>& list) { freshExpected = list; }
  void rebuildExpected();
  // Run steps appended by the eater after a matching can.
  void hideBigCan();
  void showNextExpected();
  // As after the eater received that many of the expected cans.
  void showReceived(int32_t received);
  void hoverPanel(sf::Vector2f point);
  bool replayClick(sf::Vector2f point);
  void refreshReplays();
  void enableReplays();
  void disableReplays();
  void refreshTitle();
  bool threeDistinctSolutions();
  void redrawPanel();

  Game& owner;
  const PlayedLevel& played;
  std::string title;
  std::string levelId;
  std::vector<int32_t>* expected;
  std::vector<int32_t> failedExpected, freshExpected;
  std::vector<std::unique_ptr<Asset>> expectedCans;
  int32_t shownExpected = 1;
  int32_t monstersCount = 0, tilesCount = 0, movesCount = 0;
  std::unique_ptr<Asset> panel;
  sf::RenderTexture panelCanvas;
  std::array<std::unique_ptr<Button>, 3> replayButtons;
  bool previewing = false;
  std::unique_ptr<Asset> bigCan;
  LevelDefinition scoreDefinition;
  CheckResult previewScores;
  int32_t previewKind = 3;
  // Scorings of stored solutions and real redraws, for tests.
  int previewScorings = 0;
  int panelRenders = 0;

 private:
  void placeExpectedCans();
  ScoreBoardLinks& links;
  HeadlessRunner runner;
  std::string drawnSignature;
};
