#pragma once
// Every clickable picture: a monster whose clips are its states, with an
// integer hit rectangle, an optional label and one hover behaviour (a bluish
// tint, a sound once per entry, a hint and the icon of the bound input).

#include "frame/monster.hpp"

class Button : public Monster {
 public:
  Button(Game& owner, const std::string& animation, sf::Vector2f position, sf::Color labelColor);

  void draw() override;
  virtual bool hitTest(sf::Vector2f point) const;
  void enable() { enabled = true; }
  void disable() { enabled = false; }
  virtual void setPosition(sf::Vector2f p);
  void setLabelColor(sf::Color c);
  virtual void hover(sf::Vector2f point);
  virtual void unhover();

  sf::IntRect hitRect;
  bool hasLabel = false;
  bool showSprite = true;
  bool enabled = true;
  bool warning = false;
  bool hoverSoundPlayed = false;
  sf::Text label;
  int32_t alpha = 255;
  sf::Color labelColor;

 protected:
  sf::Color baseColor() const;
  sf::Color labelBaseColor() const;
};

// Hit tests use integer rectangles and the pointer truncated to integers.
bool containsTruncated(const sf::IntRect& rect, sf::Vector2f point);
