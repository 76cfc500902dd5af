#pragma once
// The buttons around a level's board: hold to reset, save slot, help, options
// menu, launch/stop, step and speed. Each shows its state as an action clip
// and asks the level for the rest through LevelControlLinks.

#include <functional>
#include <memory>
#include <vector>

#include "menus/button.hpp"
#include "save.pb.h"

class OptionsWindow;
class TextWindow;

// What the level's controls ask of the level they belong to.
class LevelControlLinks {
 public:
  virtual ~LevelControlLinks() = default;
  // The board back to the level's own grid (the hold to reset ends).
  virtual void resetToLevel() = 0;
  virtual void selectSlot(uint32_t slot) = 0;
  // The run control's start or stop.
  virtual void launch() = 0;
  virtual bool isRunning() const = 0;
  // The run control's single step (the cursor's).
  virtual void performStep() = 0;
  // A carried monster goes back where it came from (palette or cell).
  virtual void putBackCarried() = 0;
  // A carried monster is dropped where the pointer is.
  virtual void dropAtPointer() = 0;
  virtual void setFloor(int height) = 0;
};

class ButtonReset : public Button {
 public:
  ButtonReset(Game& owner, LevelControlLinks& links);
  ~ButtonReset() override;
  void update(int64_t stepMicroseconds) override;
  void startHold();
  void cancelHold();
  void trackHold(sf::Vector2f point);

  bool holding = false;
  sf::Color holdColor = sf::Color::White;

 private:
  LevelControlLinks& links;
};

class ButtonSlot : public Button {
 public:
  // entry: where the level keeps the slot last used.
  ButtonSlot(Game& owner, std::function<SaveFile::Level&()> entry, LevelControlLinks& links);
  ~ButtonSlot() override;
  void nextSlot();
  void setSlot(int n);

  int32_t slot = 0;

 private:
  std::function<SaveFile::Level&()> entry;
  LevelControlLinks& links;
};

class ButtonHelp : public Button {
 public:
  ButtonHelp(Game& owner, std::vector<std::string> pages, LevelControlLinks& links);
  ~ButtonHelp() override;
  void toggleHelp();

  std::unique_ptr<TextWindow> helpWindow;

 private:
  LevelControlLinks& links;
};

class ButtonMenu : public Button {
 public:
  ButtonMenu(Game& owner, OptionsWindow& window);
  ~ButtonMenu() override;
  void toggleOptions();
  // A click while the window is open: inside it goes to the window, outside
  // it closes the window.
  void clickWhileOpen(sf::Vector2f point);
  // Back steps the open window back a page, else leaves the level.
  void back();

  OptionsWindow& optionsWindow;
};

class ButtonLaunch : public Button {
 public:
  ButtonLaunch(Game& owner, LevelControlLinks& links);
  ~ButtonLaunch() override;
  void toggleRun();
  // The launch picture while editing, the stop picture while a run goes on.
  void showRunState();

 private:
  LevelControlLinks& links;
};

class ButtonStep : public Button {
 public:
  ButtonStep(Game& owner, ButtonLaunch& launch, LevelControlLinks& links);
  ~ButtonStep() override;
  void stepOnce();

 private:
  ButtonLaunch& launchButton;
  LevelControlLinks& links;
};

class ButtonSpeed : public Button {
 public:
  explicit ButtonSpeed(Game& owner);
  ~ButtonSpeed() override;
  void nextSpeed();
  void setSpeedLevel(int n);
  // 1 / timeScale rounded: 1, 4 or 20.
  int factor() const;

  int32_t speedLevel = 0;
};
