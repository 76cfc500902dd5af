#pragma once
// The scene in which the player picks a level: the tall map of the current
// world with one button per level, the fog over the locked rows, the arrows
// between its upper and lower half, and the information panel of the level
// under the pointer with its score panels.

#include <SFML/Graphics/RenderTexture.hpp>
#include <array>
#include <memory>

#include "frame/scene_interfaces.hpp"
#include "menus/level_menu_buttons.hpp"
#include "menus/level_menu_fog.hpp"

class ClickableText;
class ControllerIcon;

class LevelMenu : public LevelMenuScene {
 public:
  explicit LevelMenu(Game& owner);
  ~LevelMenu() override;

  void selectLevel(int level);
  void refreshWorld();
  void layoutMenu();
  void toggleHalf();
  void switchWorld();

  // The scene's part of the loop and of the pointer.
  void step(int64_t stepMicroseconds) override;
  void hover(sf::Vector2f point) override;
  void press(sf::Vector2f point) override { click(point); }
  void click(sf::Vector2f point);
  void dispatchAction(int action) override;
  void drawScorePanels() override;

  int world() const;
  std::array<std::unique_ptr<ButtonMenuLevel>, 21>& currentButtons();

  Game& owner;
  sf::RenderTexture panelCanvas;
  std::unique_ptr<Asset> levelMap;
  std::unique_ptr<Asset> panelBackdrop;
  std::unique_ptr<LevelMenuFog> menuFog;
  std::unique_ptr<ClickableText> exitText;
  std::unique_ptr<ButtonMenuArrow> upArrow, downArrow;
  std::unique_ptr<ControllerIcon> backIcon, worldIcon, scoresIcon;
  std::array<std::unique_ptr<ButtonMenuLevel>, 21> lightButtons, darkButtons;
  int32_t selectedLevel = -1;
  int32_t scrollOffset = 0;
  bool scrollingUp = false;
  bool scrollingDown = false;
  // Redraws of the information panel, for tests.
  int panelRedraws = 0;

 private:
  bool levelUnlocked(int level) const;
  void arrowsShowHalf();
};
