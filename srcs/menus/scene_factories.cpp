// Until the level menu and the levels exist, "play" opens a plain map that
// goes back to the main menu on any click or the back action.
#include "frame/scene_factories.hpp"

#include "frame/asset.hpp"
#include "frame/game.hpp"

namespace {
class LevelMenuPlaceholder : public LevelMenuScene {
 public:
  explicit LevelMenuPlaceholder(Game& game)
      : game_(game), map_(game, "levelMenuLight", {1920, 1080}, {0.f, 0.f}) {
    map_.setOpaque(true);
    game_.pushToLayer(0, &map_);
  }
  ~LevelMenuPlaceholder() override { game_.removeFromLayers(&map_); }
  void press(sf::Vector2f) override { game_.goToMainMenu(); }

 private:
  Game& game_;
  Asset map_;
};
}  // namespace

std::unique_ptr<LevelMenuScene> createLevelMenu(Game& game) { return std::make_unique<LevelMenuPlaceholder>(game); }
// createLevelScene lives with the level scene (srcs/play).
std::unique_ptr<VictoryScene> createVictoryScreen(Game&) { return nullptr; }
