#pragma once
// The scenes of the level part, built by the Game's scene switches.

#include <memory>

#include "frame/scene_interfaces.hpp"

class Game;
class Puzzle;

std::unique_ptr<LevelMenuScene> createLevelMenu(Game& game);
std::unique_ptr<LevelSceneBase> createLevelScene(Game& game, int level);
std::unique_ptr<LevelSceneBase> createPuzzleScene(Game& game, std::shared_ptr<const Puzzle> puzzle);
std::unique_ptr<VictoryScene> createVictoryScreen(Game& game);
