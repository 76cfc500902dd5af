#pragma once
// The first scene: the composed title picture, four entries, the version
// label, the options window and the credits. The first one of a run also
// loads every resource behind its progress bar.

#include <SFML/Graphics/RenderTexture.hpp>
#include <memory>

#include "frame/asset.hpp"
#include "frame/loading_screen.hpp"

class Game;
class OptionsWindow;
class TextWindow;
class ClickableText;

class MainMenu {
 public:
  explicit MainMenu(Game& owner);
  ~MainMenu();

  void click(sf::Vector2f point);
  void back();
  void secondaryPress();
  void refreshTexts();
  void step(int64_t stepMicroseconds);
  void hover(sf::Vector2f point);

  Game& owner;
  std::unique_ptr<Asset> background;
  std::unique_ptr<OptionsWindow> optionsWindow;
  std::unique_ptr<TextWindow> creditsWindow;
  std::unique_ptr<ClickableText> playEntry, optionsEntry, exitEntry, creditsEntry;
  std::unique_ptr<ClickableText> versionLabel;
  sf::RenderTexture titleCanvas;
  LoadingScreen loading;
};
