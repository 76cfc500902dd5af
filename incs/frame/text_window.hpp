#pragma once
// A paged panel that types its texts like a typewriter, shows monster
// pictures in place of the "MN_" markers, with the eater beside it as the
// narrator and the picture of the confirm input below it.

#include <SFML/Graphics.hpp>
#include <memory>
#include <string>
#include <vector>

#include "frame/asset.hpp"
#include "frame/monster.hpp"

class Game;
class CustomWindow;
class ControllerIcon;

class TextWindow {
 public:
  TextWindow(Game& owner, std::vector<std::string> pages);
  ~TextWindow();

  void setPages(std::vector<std::string> pages);
  void open();
  void close();
  bool isOpen() const;
  void advance();
  void update(int64_t stepMicroseconds);
  bool contains(sf::Vector2f point) const;

  Game& owner;
  std::vector<std::string> pages;
  int pageIndex = 0;
  int typedLine = 0;
  double typedChars = 1;
  double typeSpeed = 40;
  int autoAdvanceSeconds = 0;
  bool pageComplete = false;
  bool autoTimerRunning = false;
  std::unique_ptr<Asset> picture;
  std::unique_ptr<CustomWindow> frame;
  sf::RenderTexture canvas;
  sf::Vector2i panelSize{1100, 500};
  sf::Vector2f panelPosition{200.f, 250.f};
  std::unique_ptr<Monster> narrator;
  std::unique_ptr<ControllerIcon> confirmIcon;
  sf::Clock autoTimer;

  // What the last rendering showed, for tests: per line, the characters shown
  // (-1 when not drawn) and the pictures drawn.
  std::vector<int> shownChars;
  int picturesDrawn = 0;

 private:
  void render();
};
