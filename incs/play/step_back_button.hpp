#pragma once
// The step back button beside the launch and step buttons: the step picture
// turned round, shown while a program runs. It takes the run one cell back,
// greyed out while there is none to take.

#include "menus/button.hpp"

class LevelScene;

// Left of the launch button (launch and step keep their places), in the row
// of the run's buttons: back, launch, step. It covers the palette's end.
const sf::Vector2f kStepBackButtonPosition{1002.f, 904.f};

class ButtonStepBack : public Button {
 public:
  ButtonStepBack(LevelScene& scene, sf::Vector2f position);
  ~ButtonStepBack() override;
  // Enabled exactly when the run can go back; once per update step.
  void refresh();

  LevelScene& scene;
};
