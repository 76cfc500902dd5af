#pragma once
// Shown once after the last pair of levels: the title background fades in,
// the narrator tells the ending page by page, the picture fades out and the
// level menu opens.

#include <memory>

#include "frame/asset.hpp"

class Game;
class TextWindow;

class EndingScene {
 public:
  EndingScene(Game& owner, bool dark);
  ~EndingScene();
  void update(int64_t stepMicroseconds);
  void updateTextWindow(int64_t stepMicroseconds);

  Game& owner;
  std::unique_ptr<Asset> background;
  double alpha = 0;
  bool fadingIn = true;
  bool fadingOut = false;
  bool dark;
  std::unique_ptr<TextWindow> textWindow;
};
