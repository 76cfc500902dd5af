#pragma once
// What the Game asks of the scenes that the level part of the game provides:
// the level menu, a level and the victory screen over it. The Game only
// switches them and calls them in the order of its loop.

#include <SFML/System/Vector2.hpp>
#include <cstdint>

class OptionsWindow;
class PlayedLevel;

class LevelMenuScene {
 public:
  virtual ~LevelMenuScene() = default;
  virtual void step(int64_t /*stepMicroseconds*/) {}
  virtual void hover(sf::Vector2f /*point*/) {}
  virtual void press(sf::Vector2f /*point*/) {}
  // Actions other than the back action (which goes to the main menu).
  virtual void dispatchAction(int /*action*/) {}
  virtual void drawScorePanels() {}
};

class LevelSceneBase {
 public:
  virtual ~LevelSceneBase() = default;
  virtual int level() const = 0;
  // What the scene plays; null in scenes that stand in for a level in tests.
  virtual const PlayedLevel* playedLevel() const { return nullptr; }
  // The run control's advance: the end of one step of a monster's script.
  virtual void advance() {}
  // The cursor's per-step check, then the board and the cans in flight.
  virtual void cursorCheck() {}
  virtual void boardUpdate(int64_t /*stepMicroseconds*/) {}
  virtual void boardDraw() {}
  virtual void cansStep(int64_t /*stepMicroseconds*/) {}
  // Help window, palette, trash icon, reset button and options window.
  virtual void step(int64_t /*stepMicroseconds*/) {}
  virtual void drawOverlays() {}  // the palette's counters after the last layer
  virtual OptionsWindow* optionsWindow() { return nullptr; }
  virtual bool isProgramRunning() const { return false; }
  virtual void hover(sf::Vector2f /*point*/) {}
  virtual void press(sf::Vector2f /*point*/) {}
  virtual void secondaryPress(sf::Vector2f /*point*/) {}
  virtual void release() {}
  virtual void wheel(sf::Vector2f /*point*/) {}
  virtual void drop(sf::Vector2f /*point*/) {}
  // The pointer let go of its monster: a monster picked from the board
  // shows again at full opacity on its cell.
  virtual void releasePick() {}
  // Input actions in the level; the back action included.
  virtual void dispatchAction(int /*action*/) {}
  // After the victory screen closes: main music and fresh inputs.
  virtual void victoryClosed() {}
  // A hovered level button gives the pointer its hint text here and returns
  // the action whose input icon the pointer shows, or -1.
  virtual int hoverHintAction(sf::Vector2f /*point*/) { return -1; }
  // While a carried monster is over the trash, buttons keep their colours.
  virtual bool keepsTrashHighlight() const { return false; }
  virtual void languageChanged() {}
  // The level's track plays at the music volume itself (menus at half).
  virtual void musicVolumeChanged(float /*volume*/) {}
};

class VictoryScene {
 public:
  virtual ~VictoryScene() = default;
  virtual void step(int64_t /*stepMicroseconds*/) {}
  virtual void hover(sf::Vector2f /*point*/) {}
  virtual void press(sf::Vector2f /*point*/) {}
  virtual void dispatchAction(int /*action*/) {}
  virtual void drawScorePanels() {}
  // True when the back action was used inside the screen (it then stays open).
  virtual bool back() { return false; }
};
