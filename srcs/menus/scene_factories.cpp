// The scenes of the menus part: the level menu and the victory screen.
#include "frame/scene_factories.hpp"

#include "frame/game.hpp"
#include "menus/level_menu.hpp"
#include "menus/puzzle_menu.hpp"
#include "menus/victory_screen.hpp"

std::unique_ptr<LevelMenuScene> createLevelMenu(Game& game) {
  if (game.saveData().ispuzzleworld()) return std::make_unique<PuzzleMenu>(game);
  return std::make_unique<LevelMenu>(game);
}
// createLevelScene lives with the level scene (srcs/play).
std::unique_ptr<VictoryScene> createVictoryScreen(Game& game) { return std::make_unique<VictoryScreen>(game); }
