#pragma once
// The widgets around a level's board: the buttons, the palette, the floor
// selector (dark-world levels), the trash, the help and the options window.
// The level scene owns them through this object; they reach the scene, its
// board and its run control through the two link interfaces.

#include <memory>

#include "menus/level_buttons.hpp"
#include "menus/select_grid.hpp"

class LevelScene;
class FloorSelector;
class ButtonTrash;
class OptionsWindow;
class ButtonStepBack;

class LevelControls : public LevelControlLinks, public SelectGridLinks {
 public:
  // Creates the reset and slot buttons: the board, built next, shows its
  // slot on the slot button.
  explicit LevelControls(LevelScene& scene);
  ~LevelControls() override;
  // The rest, once the board exists.
  void createAfterBoard();

  // Around a run: everything but launch, step and speed is disabled.
  void disableForRun();
  void enableAfterRun();

  // Once per update step: palette layout, trash icon, help typing, options.
  void step(int64_t stepMicroseconds);
  // The pointer's hover hint of the button under it; the action whose input
  // the pointer shows, or -1.
  int hoverHintAction(sf::Vector2f point);
  bool helpOpen() const;
  // The palette's titles and the help pages in the new language.
  void languageChanged();
  bool optionsOpen() const;

  // LevelControlLinks
  void resetToLevel() override;
  void selectSlot(uint32_t slot) override;
  void launch() override;
  bool isRunning() const override;
  void performStep() override;
  void putBackCarried() override;
  void dropAtPointer() override;
  void setFloor(int height) override;

  // SelectGridLinks
  int currentFloorIndex() const override;
  std::vector<std::string> slotRows() const override;
  void resetHeldAttributes() override;
  bool monsterUnderPointer() const override;

  LevelScene& scene;
  std::unique_ptr<ButtonReset> resetButton;
  std::unique_ptr<ButtonSlot> slotButton;
  std::unique_ptr<FloorSelector> floorSelector;
  std::unique_ptr<SelectGrid> palette;
  std::unique_ptr<ButtonTrash> trashButton;
  std::unique_ptr<ButtonLaunch> launchButton;
  std::unique_ptr<ButtonStep> stepButton;
  std::unique_ptr<ButtonStepBack> stepBackButton;
  std::unique_ptr<ButtonSpeed> speedButton;
  std::unique_ptr<ButtonHelp> helpButton;
  std::unique_ptr<OptionsWindow> optionsWindow;
  std::unique_ptr<ButtonMenu> menuButton;
};
