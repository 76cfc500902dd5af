#pragma once
// The framed panel behind option pages and text windows, built from the
// three 64 x 64 cells of "customWindow": corner, edge and fill.

#include <SFML/Graphics/RenderTexture.hpp>

#include "frame/asset.hpp"

class CustomWindow : public Asset {
 public:
  CustomWindow(Game& owner, sf::Vector2i size, sf::Vector2f position);
  void setSize(int w, int h);
  void setPosition(sf::Vector2f p);
  bool contains(sf::Vector2f point) const;
  sf::Vector2i size() const { return frameSize; }

  sf::RenderTexture canvas;
  sf::IntRect hitRect;

  // The cells drawn by the last rebuild, for tests: fill, edge and corner.
  int fillCells = 0, edgeCells = 0, cornerCells = 0;

 private:
  void rebuild();
};

// Creates an offscreen canvas; ends the process with code 1 when it cannot.
void createCanvas(sf::RenderTexture& canvas, unsigned width, unsigned height);
