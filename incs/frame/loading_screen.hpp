#pragma once
// The first main menu loads every picture, font and sound behind a progress
// bar; the window keeps answering and the pointer keeps moving meanwhile.

#include <SFML/Graphics.hpp>

class Game;
class Asset;

class LoadingScreen {
 public:
  explicit LoadingScreen(Game& owner) : owner(owner) {}
  // The pictures of the title and the pointer's, then the pointer itself.
  void loadFirstPictures();
  // Fonts, sounds, monster sheets and pictures, one loading frame after each.
  void loadEverything(Asset& background);

  double loaded = 0;
  double total = 92;
  sf::RectangleShape bar;
  sf::Clock clock;

 private:
  void loadingFrame(Asset& background);
  void countTexture(Asset& background);
  Game& owner;
};
