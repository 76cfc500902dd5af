#pragma once
// A bare Game (no window, no save files) in the build folder, where the
// monsters' .anim files are, with a level scene built on it.

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "frame/game.hpp"
#include "frame/program_state.hpp"
#include "language/grid.hpp"
#include "language/level_index.hpp"
#include "persistence/save_defaults.hpp"
#include "play/level_scene.hpp"

inline std::vector<std::string> readSolutionRows(int level) {
  char name[32];
  std::snprintf(name, sizeof name, "level-%02d.txt", level);
  std::vector<std::string> rows;
  std::ifstream file(std::string(ZARBOLT_SOURCE_DIR) + "/data/solutions/" + name);
  std::string line;
  while (std::getline(file, line)) rows.push_back(line);
  return rows;
}

// The level's save entry with one slot holding the board of the rows.
inline void storeProgram(Game& game, int level, const std::vector<std::string>& rows) {
  SaveFile& save = game.saveData();
  while (save.level_size() <= level) *save.add_level() = defaultLevel(save.level_size());
  SaveFile::Level* entry = save.mutable_level(level);
  entry->clear_slot();
  entry->set_lastslot(0);
  // The help has been read: it does not open over the board.
  entry->set_hasbeenopenedonce(true);
  int floors = level % 2 == 1 ? kFloors : 1;
  for (int s = 0; s < 3; ++s) {
    auto* slot = entry->add_slot();
    slot->mutable_scores()->set_monstersnb(-1);
    slot->mutable_scores()->set_tilesnb(-1);
    slot->mutable_scores()->set_movesnb(-1);
    for (int i = 0; i < kCellsPerFloor * floors; ++i) {
      GridPos p = cellPosition(i);
      size_t r = static_cast<size_t>(p.row + kRows * p.floor);
      char c = r < rows.size() && p.column < static_cast<int>(rows[r].size()) ? rows[r][p.column] : ' ';
      slot->mutable_map()->add_monster(static_cast<SaveFile::Level::Slot::Map::MonsterType>(monsterTypeOfCharacter(c)));
    }
  }
}

struct LevelFixture {
  LevelFixture() {
    timeScale = 1.f;
    instantMode = false;
    actionFinished = false;
  }
  LevelScene& enter(int level) {
    game.enterLevel(level);
    return *dynamic_cast<LevelScene*>(game.levelScene.get());
  }
  Game game{Game::Bare{}};
};
