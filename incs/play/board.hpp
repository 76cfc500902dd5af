#pragma once
// The board of a level: the player's program as characters of the instruction
// alphabet on seven floors of 7 x 4 cells, one monster per occupied cell, the
// floor shown, and the save slot every edit is written to.

#include <array>
#include <memory>
#include <vector>

#include "frame/asset.hpp"
#include "language/grid.hpp"
#include "language/level_definition.hpp"
#include "play/attribute_rules.hpp"
#include "play/edit_history.hpp"
#include "play/monster_kinds.hpp"
#include "save.pb.h"

class Game;
class LevelScene;
class PlayedLevel;
struct RunMoment;

template <typename T>
using FloorGrids = std::array<std::array<std::array<T, kColumns>, kRows>, kFloors>;

class Board {
 public:
  Board(Game& game, LevelScene& scene, const PlayedLevel& played, const LevelDefinition& definition);
  ~Board();
  Board(const Board&) = delete;
  Board& operator=(const Board&) = delete;

  void rebuildMonsters();
  void commit();
  void resetToLevel();
  void selectSlot(uint32_t slot);
  void loadPackedMap(const std::vector<int32_t>& words);
  // The cells, monsters and visited tiles of a moment of the run (level_rewind.cpp).
  void showRunCells(const RunMoment& moment);

  // Undo, redo and paste (board_history.cpp). Every commit is a step of the
  // history when it changed the program or the slot.
  ProgramSnapshot snapshot() const;
  // Puts a snapshot's slot, cells and floor back, then commits.
  void restore(const ProgramSnapshot& s);
  // Board text of the program (4 or 28 rows) and loading one as an edit.
  std::vector<std::string> programRows() const;
  void loadRows(const std::vector<std::string>& rows);
  EditHistory history;

  void placeMonster(char symbol, int column, int row, int floorIndex = -1);
  void removeMonster(int column, int row, int floorIndex, bool clearCell);
  MonsterKind pickUp(int column, int row);
  void editAttribute(int column, int row, int code);
  // Places (or exchanges) the monster the pointer carries; see the scene's
  // drop. The pointer may be handed the monster that was on the target.
  void dropMonster(Monster& carried);
  struct PointerEvent {
    int button = 0;
    int x = 0, y = 0;
  };
  MonsterKind pointerAction(PointerEvent event);
  void updateDropShadow(const Monster* carried);

  void setFloor(int height);
  void refreshVisibility();

  sf::Vector2i monsterCellAt(sf::Vector2f point) const;
  InstructionMonster* monsterAt(sf::Vector2f point) const;

  int countVisited() const;
  bool containsChar(char c) const;
  bool allOnOneRowWithJump() const;

  // The floor index shown: 3 - floor in dark-world levels, else 0.
  int currentFloorIndex() const;
  char workCell(int column, int row, int floorIndex) const { return workGrid[floorIndex][row][column]; }
  InstructionMonster* monsterOn(int column, int row, int floorIndex) const {
    return monsterGrid[floorIndex][row][column].get();
  }
  void markVisited(int column, int row, int floorIndex) { visitedGrid[floorIndex][row][column] = 1; }

  // The Floor monster travelling between floors stays in monsterGrid, on its
  // own floor's cell: inTransit only points to it, so that it is drawn and
  // updated on the floor shown.
  void setInTransit(InstructionMonster* monster) { inTransit = monster; }
  void clearInTransit() { inTransit = nullptr; }

  void update(int64_t stepMicroseconds);
  void draw();

  // The level's save entry (created when the save data lacks it).
  SaveFile::Level& entry();
  int floorsUsed() const { return isDark ? kFloors : 1; }

  sf::Vector2i pickOrigin{-1, -1};
  std::array<int32_t, kAttributeSlots> heldAttributes{};
  Game& game;
  LevelScene& scene;
  std::unique_ptr<Asset> tiles, background, dropShadow;
  FloorGrids<char> workGrid{}, programGrid{}, levelGrid{}, visitedGrid{};
  FloorGrids<std::unique_ptr<InstructionMonster>> monsterGrid;
  InstructionMonster* inTransit = nullptr;
  uint32_t slotIndex = 0;
  int32_t floor = 0;
  const PlayedLevel& played;
  bool isDark = false;

 private:
  void createMonster(char c, int column, int row, int floorIndex);
  void blankFloors(bool removeMonsters);
};
