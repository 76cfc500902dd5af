/*
 * ClickableText is a Button with only a text label, whose hit rectangle is the label's own bounds.
 * Every setter that can change the text's extent (font, string, size, position) ends by
 * recomputing it. Colours come from labelBaseColor at the current alpha, and setWarning both marks
 * the text and disables it.
 */
#include "menus/clickable_text.hpp"

#include "frame/game.hpp"

ClickableText::ClickableText(Game& owner_, const std::string& text, sf::Vector2f pos, const std::string& font,
                             unsigned size, bool fixed, sf::Color color)
    : Button(owner_, "menu", pos, color), fixedFont(fixed), fontName(font) {
  // The inherited "menu" sprite is never drawn.
  hasLabel = true;
  showSprite = false;
  label.setCharacterSize(size);
  // The font is set before the string, so the first bounds are measured in the right font.
  refreshFont();
  label.setString(sf::String::fromUtf8(text.begin(), text.end()));
  label.setPosition(pos);
  // Sprite and label share one position, as setPosition keeps them.
  Monster::setPosition(pos);
  refreshHitRect();
}

void ClickableText::refreshFont() {
  // A fixed font is looked up by its name as given; otherwise the name passes through fontFor
  // first. A missing font leaves the label's current font.
  const sf::Font* f = owner.font(fixedFont ? fontName : fontFor(fontName));
  if (f) label.setFont(*f);
  refreshHitRect();
}

void ClickableText::setText(const std::string& utf8) {
  label.setString(sf::String::fromUtf8(utf8.begin(), utf8.end()));
  refreshHitRect();
}

void ClickableText::setCharacterSize(unsigned n) {
  label.setCharacterSize(n);
  refreshHitRect();
}

void ClickableText::setPosition(sf::Vector2f p) {
  Monster::setPosition(p);
  label.setPosition(p);
  refreshHitRect();
}

// The text's right edge ends gap pixels before p.x, at the same height.
void ClickableText::placeLeftOf(sf::Vector2f p, float gap) { setPosition(sf::Vector2f(p.x - textSize().x - gap, p.y)); }

sf::Vector2f ClickableText::textSize() const {
  sf::FloatRect b = label.getLocalBounds();
  // Right and bottom edges count from the label's origin, so glyph offsets such as the space above
  // letters are part of the size.
  return {b.left + b.width, b.top + b.height};
}

void ClickableText::refreshHitRect() {
  // A text is hit where its letters are, not on the frame of its picture.
  sf::Vector2f p = label.getPosition();
  sf::Vector2f size = textSize();
  hitRect = {static_cast<int>(p.x), static_cast<int>(p.y), static_cast<int>(size.x), static_cast<int>(size.y)};
}

void ClickableText::refreshColor() {
  sf::Color l = labelBaseColor();
  label.setFillColor(sf::Color(l.r, l.g, l.b, static_cast<sf::Uint8>(alpha)));
}

void ClickableText::setEnabled(bool b) {
  enabled = b;
  refreshColor();
}

void ClickableText::setWarning(bool b) {
  warning = b;
  // Setting a warning disables the text, and clearing it enables it again whatever setEnabled said
  // before.
  enabled = !b;
  hoverSoundPlayed = false;
  refreshColor();
}
