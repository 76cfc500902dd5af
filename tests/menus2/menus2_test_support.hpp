#pragma once
// Shared by the level menu and victory tests: a Game without a window on a
// first-start save, the .anim files of the menu buttons, and a level scene
// that gives the victory screen and the score panel what they ask for.

#include <memory>
#include <vector>

#include "../frame/frame_test_support.hpp"
#include "language/level_catalogue.hpp"
#include "menus/score_board.hpp"
#include "menus/victory_links.hpp"
#include "play/played_level.hpp"
#include "persistence/save_defaults.hpp"

inline void writeMenuAnims() {
  writeAnim("levelMenuButton", "121 121 0.1\nlight 0\ndark 1\nlightFinished 2\ndarkFinished 3\n");
  writeAnim("levelMenuArrow", "130 130 0.1\ndown 0\nup 1\n");
  writeAnim("keepEditing", "90 90 0.1\nkeepEditing 0\n");
  writeAnim("nextLevel", "90 90 0.1\nnextLevel 0\n");
  writeAnim("replay", "50 60 0.1\nreplay 0\n");
}

struct MenuGame {
  TempWorkingDir dir;
  Game game{Game::Bare{}};
  MenuGame() {
    writeMenuAnims();
    loadTestFonts(game);
    fillDefaults(game.saveFile, {}, "english");
  }
  void unlock(int level, bool fresh) {
    game.saveFile.mutable_level(level)->set_isunlocked(true);
    game.saveFile.mutable_level(level)->set_isfresh(fresh);
  }
};

// A level scene with everything the victory screen and score panel need.
class LinkedLevel : public CountingLevelScene, public VictoryLevelLinks, public ScoreBoardLinks {
 public:
  LinkedLevel(Game& game, int level) : CountingLevelScene(level), game_(game) {
    LevelCatalogue::buildLevel(level, definition);
    played = playLevel(level);
    board = std::make_unique<ScoreBoard>(game, *played, definition, *this);
  }
  // VictoryLevelLinks
  ScoreBoard* scorePanel() override { return board.get(); }
  void switchMusic(bool victory) override { musicSwitches.push_back(victory); }
  bool hasSpareInOut() const override { return false; }
  int countEmptyOutputs() const override { return 0; }
  bool allOnOneRowWithJump() const override { return false; }
  bool containsChar(char) const override { return false; }
  void victoryClosed() override { ++victoriesClosed; }
  // ScoreBoardLinks
  std::unique_ptr<Asset> makeCan(int32_t value, bool large) override {
    auto can = std::make_unique<Asset>(game_, large ? "canScoreBoard" : "can",
                                       large ? sf::Vector2i(155, 227) : sf::Vector2i(36, 52), sf::Vector2f());
    can->sprite.setTextureRect(large ? sf::IntRect(0, 0, 155, 227) : sf::IntRect(0, 0, 36, 52));
    can->hide();
    canValues.push_back(value);
    return can;
  }
  void setCanValue(Asset&, int32_t value) override { canValues.push_back(value); }
  bool towerContains(sf::Vector2f) const override { return false; }
  void loadPackedMap(const std::vector<int32_t>& packed) override { loaded = packed; }

  LevelDefinition definition;
  std::unique_ptr<PlayedLevel> played;
  std::unique_ptr<ScoreBoard> board;
  std::vector<bool> musicSwitches;
  std::vector<int32_t> canValues;
  std::vector<int32_t> loaded;
  int victoriesClosed = 0;

 private:
  Game& game_;
};
