/*
 * The closing scene: the menu background fades in on layer 0, then the text window types the
 * shared final pages followed by the dark or light ones. When the window has closed, the
 * background fades out and the game closes the ending.
 */
#include "frame/ending_scene.hpp"

#include <algorithm>

#include "frame/game.hpp"
#include "frame/text_window.hpp"
#include "localization/translation_table.hpp"

EndingScene::EndingScene(Game& owner_, bool isDark) : owner(owner_), dark(isDark) {
  background = std::make_unique<Asset>(owner, "mainMenuBG", sf::Vector2i(1920, 1080), sf::Vector2f(0.f, 0.f));
  background->setOpaque(true);
  owner.pushToLayer(0, background.get());
  // Starts invisible, and update raises it.
  background->setAlpha(0);
  textWindow = std::make_unique<TextWindow>(owner, std::vector<std::string>{});
  std::vector<std::string> pages = readSequence("final-");
  std::vector<std::string> tail = readSequence(dark ? "final-dark-" : "final-light-");
  pages.insert(pages.end(), tail.begin(), tail.end());
  textWindow->setPages(pages);
}

// The background must leave the game's layers before its unique_ptr frees it.
EndingScene::~EndingScene() { owner.removeFromLayers(background.get()); }

void EndingScene::update(int64_t step) {
  // step is in microseconds, and alpha moves 150 per second, so each fade takes 1.7 seconds.
  double s = static_cast<double>(step) / 1e6;
  if (fadingIn) {
    alpha = std::min(255.0, alpha + s * 150.0);
    background->setAlpha(static_cast<int>(alpha));
    if (alpha >= 255) {
      fadingIn = false;
      textWindow->open();
      textWindow->typeSpeed = 15;
      textWindow->autoAdvanceSeconds = 3;
    }
  } else if (fadingOut) {
    alpha = std::max(0.0, alpha - s * 150.0);
    background->setAlpha(static_cast<int>(alpha));
    if (alpha <= 0) {
      owner.closeEnding();  // destroys this scene: nothing may follow
      return;
    }
  } else if (!textWindow->isOpen()) {
    // The fade out starts only after the text window has closed.
    fadingOut = true;
  }
}

void EndingScene::updateTextWindow(int64_t step) { textWindow->update(step); }
