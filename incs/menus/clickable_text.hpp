#pragma once
// A text-only button for the menus. Its user puts it in a layer.

#include "menus/button.hpp"

class ClickableText : public Button {
 public:
  ClickableText(Game& owner, const std::string& text, sf::Vector2f position, const std::string& fontName,
                unsigned characterSize, bool fixedFont = false, sf::Color color = sf::Color::White);

  void setText(const std::string& utf8);
  void setCharacterSize(unsigned n);
  void setColor(sf::Color c) { setLabelColor(c); }
  void setPosition(sf::Vector2f p) override;
  void setPosition(sf::Vector2i p) { setPosition(sf::Vector2f(p)); }
  void setPosition(sf::Vector2f p, float moveRight) { setPosition(sf::Vector2f(p.x + moveRight, p.y)); }
  void placeLeftOf(sf::Vector2f p, float gap);
  sf::Vector2f textSize() const;
  void setEnabled(bool b);
  void setWarning(bool b);
  // Takes the font of the current language again (unless the font is fixed).
  void refreshFont();

  bool fixedFont;
  std::string fontName;

 private:
  void refreshHitRect();
  void refreshColor();
};
