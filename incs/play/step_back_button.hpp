#pragma once
// The step back button beside the step button: the step picture turned
// round. It takes a run one cell back, greyed out while there is none to take.

#include "menus/button.hpp"

class LevelScene;

// Between the launch and the step buttons, in the row of the run's buttons.
const sf::Vector2f kStepBackButtonPosition{1136.f, 904.f};

class ButtonStepBack : public Button {
 public:
  ButtonStepBack(LevelScene& scene, sf::Vector2f position);
  ~ButtonStepBack() override;
  // Enabled exactly when the run can go back; once per update step.
  void refresh();

  LevelScene& scene;
};
