#pragma once
// The eater: receives the cans sent by Out monsters, compares them with the
// cans the level expects, and shows the first error of a run in its speech.

#include <SFML/Graphics/Text.hpp>
#include <memory>
#include <vector>

#include "frame/monster.hpp"
#include "menus/custom_window.hpp"
#include "play/item_can.hpp"

class LevelScene;
class ControllerIcon;

// The speech window with its text, drawn as one asset of layer 13.
class SpeechBubble : public Asset {
 public:
  explicit SpeechBubble(Game& game);
  void setText(const std::string& s);
  void draw() override;
  CustomWindow window;
  sf::Text text;
  sf::Vector2i size{0, 0};
};

class MonsterFinal : public Monster {
 public:
  MonsterFinal(LevelScene& scene, const std::vector<int32_t>& expected);
  ~MonsterFinal() override;

  void reset();
  // Appends the receiving steps for the can an Out sends (null: none).
  void receive(const ItemCan* can);
  bool setErrorText(const std::string& text);
  void becomeUnhappy();
  // Outside a run: one line in the speech bubble (a copy done, a paste
  // refused) for a few seconds, or until the next run or edit.
  void remark(const std::string& text, bool pleased);
  void clearRemark();
  bool isRemarking() const { return remarkLeft > 0; }
  void update(int64_t stepMicroseconds) override;
  // Whether an Out with no can is sending what the eater wants next.
  bool expectsZeroNext() const;

  LevelScene& scene;
  const std::vector<int32_t>& expected;
  int32_t nextExpected = 0;
  std::string errorText;
  std::unique_ptr<SpeechBubble> speech;
  std::unique_ptr<ControllerIcon> continueIcon;
  int64_t remarkLeft = 0;
};

// The error text of a failed robustness check: the failing inputs, four on
// the first line and the rest after a line break.
std::string cheatErrorText(const std::string& head, const std::vector<int32_t>& inputs, const std::string& tail);
