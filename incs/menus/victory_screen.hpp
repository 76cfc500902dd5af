#pragma once
// The screen over a level that has just been won: it records the victory at
// once (best scores, unlocked levels, upload, achievements), shows the three
// score panels of the level and offers to keep editing or to go back to the
// level menu.

#include <SFML/Graphics/RenderTexture.hpp>
#include <memory>

#include "frame/scene_interfaces.hpp"
#include "menus/button.hpp"
#include "menus/victory_record.hpp"

class ClickableText;
class VictoryGif;
class ControllerIcon;
class VictoryLevelLinks;

class ButtonVictoryScreen : public Button {
 public:
  ButtonVictoryScreen(Game& owner, const std::string& animation, sf::Vector2f position);
  ~ButtonVictoryScreen() override;
};

class VictoryScreen : public VictoryScene {
 public:
  explicit VictoryScreen(Game& owner);
  ~VictoryScreen() override;

  void step(int64_t stepMicroseconds) override;
  void hover(sf::Vector2f point) override;
  void press(sf::Vector2f point) override { click(point); }
  void click(sf::Vector2f point);
  void dispatchAction(int action) override;
  void drawScorePanels() override;
  bool back() override;
  void redrawVictory();

  Game& owner;
  sf::RenderTexture canvas;
  std::unique_ptr<Asset> panel;
  sf::IntRect hitRect{301, 151, 1318, 778};
  std::unique_ptr<ControllerIcon> scoresIcon;
  std::unique_ptr<ButtonVictoryScreen> keepButton, nextButton;
  std::unique_ptr<ClickableText> keepText, nextText;
  RunScores scores;
  bool haveScores = false;
  bool achievementGranted = false;
  std::unique_ptr<VictoryGif> gif;  // "Save a GIF" between the two texts

 private:
  void recordVictory();
  VictoryLevelLinks* links();
};
