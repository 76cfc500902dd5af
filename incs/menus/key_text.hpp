#pragma once
// The entries of the controls and shortcuts pages: a label or a monster
// picture, with the icon of the input bound to its action.

#include <memory>

#include "menus/clickable_text.hpp"
#include "menus/controller_icon.hpp"

class KeyText : public ClickableText {
 public:
  KeyText(Game& owner, const std::string& key, int action, sf::Vector2f position, sf::Color color);
  ~KeyText() override;
  void hide() override;
  void show() override;
  // Shows the prompt where the icon was and returns the action to rebind.
  int beginRebind(ClickableText& prompt);
  // A long label shrinks, on its row's baseline, until it ends before the
  // key pictures of its binding (modifiers included). Unless forced (a new
  // font), only a new text or binding fits it again.
  void fitLabel(bool force = false);

  std::string key;
  sf::Vector2f rowPosition;
  std::unique_ptr<ControllerIcon> shortcutIcon;

 private:
  float fittedRoom = -1.f;
  sf::String fittedText;
};

class ShortcutIcon : public Asset {
 public:
  ShortcutIcon(Game& owner, const std::string& textureName, int action, sf::Vector2f position);
  ~ShortcutIcon() override;
  void hide() override;
  void show() override;
  void hover();
  void unhover();
  bool contains(sf::Vector2f point) const;
  int beginRebind(ClickableText& prompt);

  std::unique_ptr<ControllerIcon> shortcutIcon;
  bool hoverSoundPlayed = false;
  sf::IntRect hitRect;
};
