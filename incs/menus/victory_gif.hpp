#pragma once
// "Save a GIF" on the victory screen: a button and its label in the middle of
// the panel's bottom bar. Pressed, it records the winning run again off screen
// (the level under the screen is left alone) a slice at a time between the
// game's frames, shows a progress bar, can be cancelled with the back action,
// and writes the GIF into the "gifs" folder beside the save files. The rest of
// the screen stays usable meanwhile; leaving the screen drops the recording.

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Clock.hpp>
#include <memory>
#include <string>

#include "play/run_gif.hpp"

class Game;
class Asset;
class ClickableText;
class ButtonVictoryScreen;

class VictoryGif {
 public:
  // left and right: the free part of the bottom bar, between the two texts.
  VictoryGif(Game& owner, float left, float right);
  ~VictoryGif();

  void step();
  void hover(sf::Vector2f point);
  // True when the press was on the button or its label.
  bool click(sf::Vector2f point);
  // True when the back action cancelled a recording.
  bool back();
  bool recording() const { return maker_ != nullptr; }
  double progress() const;
  const std::string& message() const { return message_; }

 private:
  void start();
  void finish();
  void showMessage(const std::string& first, const std::string& second);
  void layOut();
  void showButton(bool shown);

  Game& owner_;
  float left_, right_;
  std::unique_ptr<ButtonVictoryScreen> button_;
  std::unique_ptr<ClickableText> label_;
  std::unique_ptr<Asset> status_;  // the progress bar or the last message
  std::unique_ptr<RunGifMaker> maker_;
  std::string baseName_;
  std::string fileStem_;
  bool buttonShown_ = true;
  std::string message_;
  sf::Clock sliceClock_;
  sf::Clock messageClock_;
};
