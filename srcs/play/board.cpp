/*
 * Holds a level's board for editing in several grids per floor. levelGrid is the level's own
 * board, programGrid the last committed one, workGrid the one being edited, monsterGrid the
 * sprites, and visitedGrid the visit counts. Loading a board, from a slot, the level or packed
 * words, fills programGrid and calls rebuildMonsters, which copies it to workGrid and recreates
 * every sprite. commit then copies workGrid back, writes it into the current save slot and saves
 * the game. Drags go through pickUp, which records pickOrigin and the held attribute, and
 * dropMonster, which places the monster and commits.
 */
#include "play/board.hpp"

#include "frame/game.hpp"
#include "play/board_geometry.hpp"
#include "play/free_monster.hpp"
#include "play/level_scene.hpp"
#include "play/played_level.hpp"

namespace {
// Gives the index into a saved map as column + kCellsPerFloor x floor + kColumns x row, so cell
// (2, 1) on floor 1 is 2 + kCellsPerFloor + kColumns.
int mapIndex(int column, int row, int floorIndex) { return column + kCellsPerFloor * floorIndex + kColumns * row; }

char characterOfStored(int type) {
  char c = characterOfMonsterType(type);
  // A type whose character is 0 becomes a blank cell.
  return c == 0 ? ' ' : c;
}
}  // namespace

Board::Board(Game& g, LevelScene& s, const PlayedLevel& p, const LevelDefinition& definition)
    : game(g), scene(s), played(p), isDark(p.source().dark()) {
  SaveFile::Level& e = entry();
  bool hasSlots = e.slot_size() > 0;
  // The saved last slot is used only when it names an existing slot; otherwise slot 0 is used.
  slotIndex = hasSlots && e.lastslot() >= 0 && e.lastslot() < e.slot_size() ? static_cast<uint32_t>(e.lastslot()) : 0;
  // Dark levels start on the saved floor clamped to -3..3; the others start on 0.
  floor = isDark ? std::clamp(e.startfloor(), -3, 3) : 0;
  blankFloors(false);
  for (int f = 0; f < floorsUsed(); ++f) {
    for (int r = 0; r < kRows; ++r) {
      size_t rowIndex = static_cast<size_t>(r + kRows * f);
      const std::string rowText = rowIndex < definition.rows.size() ? definition.rows[rowIndex] : std::string();
      for (int c = 0; c < kColumns; ++c) {
        char lc = c < static_cast<int>(rowText.size()) ? rowText[c] : ' ';
        // Characters with no known family or plain symbol are kept as blanks.
        levelGrid[f][r][c] = representativeSymbol(lc) == ' ' ? ' ' : lc;
        char wc = levelGrid[f][r][c];
        // With saved slots, the edited board comes from the chosen slot's map, blank where the map
        // is short; without them, it starts as the level's own board.
        if (hasSlots) {
          const auto& map = e.slot(static_cast<int>(slotIndex)).map();
          int i = mapIndex(c, r, f);
          wc = i < map.monster_size() ? characterOfStored(map.monster(i)) : ' ';
        }
        workGrid[f][r][c] = wc;
      }
    }
  }
  programGrid = workGrid;

  background = std::make_unique<Asset>(game, "background-1F", sf::Vector2i{1920, 1080}, sf::Vector2f{0.f, 0.f});
  background->setOpaque(true);
  tiles = std::make_unique<Asset>(game, "tiles-1F", sf::Vector2i{1227, 721}, sf::Vector2f{180.f, 150.f});
  dropShadow = std::make_unique<Asset>(game, "tiles-shadow", sf::Vector2i{176, 122}, sf::Vector2f{0.f, 0.f});
  setFloor(floor);
  dropShadow->setAlpha(85);
  dropShadow->hide();
  game.pushToLayer(0, background.get());
  game.pushToLayer(0, tiles.get());
  game.pushToLayer(0, dropShadow.get());
  // The first commit also creates the three save slots on a first visit and saves the game.
  commit();
}

Board::~Board() {
  game.removeFromLayers(background.get());
  game.removeFromLayers(tiles.get());
  game.removeFromLayers(dropShadow.get());
}

SaveFile::Level& Board::entry() { return played.progress(game.saveData()); }

// Only workGrid and, when asked, the sprites are blanked; levelGrid and programGrid are left as
// they are.
void Board::blankFloors(bool removeMonsters) {
  for (int f = 0; f < kFloors; ++f)
    for (int r = 0; r < kRows; ++r)
      for (int c = 0; c < kColumns; ++c) {
        if (removeMonsters) monsterGrid[f][r][c].reset();
        workGrid[f][r][c] = ' ';
      }
}

// Light levels have a single floor, index 0.
int Board::currentFloorIndex() const { return isDark ? floorIndexOfHeight(floor) : 0; }

void Board::createMonster(char c, int column, int row, int floorIndex) {
  monsterGrid[floorIndex][row][column] = createBoardMonster(game, c, column, row, floorIndex);
}

void Board::rebuildMonsters() {
  for (int f = 0; f < kFloors; ++f)
    for (int r = 0; r < kRows; ++r)
      for (int c = 0; c < kColumns; ++c) {
        monsterGrid[f][r][c].reset();
        // Every cell is rebuilt from programGrid, blanks included, and visits are reset to zero.
        workGrid[f][r][c] = programGrid[f][r][c];
        visitedGrid[f][r][c] = 0;
        createMonster(workGrid[f][r][c], c, r, f);
      }
  // The carried sprite was among those just destroyed.
  inTransit = nullptr;
  if (isDark) refreshVisibility();
}

void Board::commit() {
  programGrid = workGrid;
  int count = 0;
  for (int f = 0; f < kFloors; ++f)
    for (int r = 0; r < kRows; ++r)
      for (int c = 0; c < kColumns; ++c)
        if (workGrid[f][r][c] != ' ') ++count;
  scene.setMonstersCount(count);

  SaveFile::Level& e = entry();
  bool created = false;
  // Slot 0 gets no map here; it is filled from workGrid below.
  if (e.slot_size() == 0) {
    // First visit: three slots; 1 and 2 keep the level's own board.
    e.set_lastslot(0);
    for (int s = 0; s < 3; ++s) {
      SaveFile::Level::Slot* slot = e.add_slot();
      slot->mutable_scores()->set_monstersnb(-1);
      slot->mutable_scores()->set_tilesnb(-1);
      slot->mutable_scores()->set_movesnb(-1);
      if (s == 0) continue;
      for (int f = 0; f < floorsUsed(); ++f)
        for (int r = 0; r < kRows; ++r)
          for (int c = 0; c < kColumns; ++c)
            slot->mutable_map()->add_monster(static_cast<SaveFile::Level::Slot::Map::MonsterType>(
                monsterTypeOfCharacter(levelGrid[f][r][c])));
    }
    created = true;
  }
  // An index past the slot list falls back to 0.
  if (slotIndex >= static_cast<uint32_t>(e.slot_size())) slotIndex = 0;
  scene.showSlot(slotIndex);
  e.set_lastslot(static_cast<int32_t>(slotIndex));

  auto* map = e.mutable_slot(static_cast<int>(slotIndex))->mutable_map();
  int cells = kCellsPerFloor * floorsUsed();
  // Ordered floor, row, column: the map index is column + 28 x floor + 7 x row.
  if (created || map->monster_size() != cells) map->clear_monster();
  for (int i = 0; i < cells; ++i) {
    GridPos p = cellPosition(i);
    auto type = static_cast<SaveFile::Level::Slot::Map::MonsterType>(
        monsterTypeOfCharacter(workGrid[p.floor][p.row][p.column]));
    if (map->monster_size() < cells)
      map->add_monster(type);
    else
      map->set_monster(i, type);
  }
  // Every commit records a history snapshot and saves the whole game.
  history.noteCommit(snapshot());
  game.save();
}

void Board::resetToLevel() {
  for (int f = 0; f < kFloors; ++f)
    for (int r = 0; r < kRows; ++r)
      for (int c = 0; c < kColumns; ++c) removeMonster(c, r, f, true);
  for (int f = 0; f < kFloors; ++f)
    for (int r = 0; r < kRows; ++r)
      for (int c = 0; c < kColumns; ++c) programGrid[f][r][c] = f < floorsUsed() ? levelGrid[f][r][c] : ' ';
  rebuildMonsters();
  // The palette counts the saved slot: it is written first.
  commit();
  scene.paletteRecount();
}

void Board::selectSlot(uint32_t slot) {
  SaveFile::Level& e = entry();
  // An index past the slot list is ignored.
  if (slot >= static_cast<uint32_t>(e.slot_size())) return;
  slotIndex = slot;
  const auto& map = e.slot(static_cast<int>(slot)).map();
  for (int f = 0; f < floorsUsed(); ++f)
    for (int r = 0; r < kRows; ++r)
      for (int c = 0; c < kColumns; ++c) {
        removeMonster(c, r, f, true);
        int i = mapIndex(c, r, f);
        programGrid[f][r][c] = i < map.monster_size() ? characterOfStored(map.monster(i)) : ' ';
      }
  rebuildMonsters();
  commit();
  scene.paletteRecount();
}

void Board::loadPackedMap(const std::vector<int32_t>& words) {
  int cells = kCellsPerFloor * floorsUsed();
  for (int i = 0; i < cells; ++i) {
    // Each 32-bit word packs four 8-bit types, low byte first, starting at words[1]. Cell 5 reads
    // bits 8..15 of words[5 / 4 + 1], which is words[2]. Missing words give type 0.
    size_t word = static_cast<size_t>(i / 4 + 1);
    int type = 0;
    if (word < words.size()) type = static_cast<int>((static_cast<uint32_t>(words[word]) >> (8 * (i % 4))) & 0xffu);
    GridPos p = cellPosition(i);
    programGrid[p.floor][p.row][p.column] = characterOfStored(type);
  }
  rebuildMonsters();
  commit();
}

void Board::placeMonster(char symbol, int column, int row, int floorIndex) {
  int f = floorIndex < 0 ? currentFloorIndex() : floorIndex;
  // A negative floor means the floor on screen, and positions off the grid are ignored.
  if (f < 0 || f >= kFloors || column < 0 || column >= kColumns || row < 0 || row >= kRows) return;
  if (monsterGrid[f][row][column]) removeMonster(column, row, f, true);
  int slot = attributeSlotOf(symbol);
  // The variant follows the attribute held for the symbol's family, so a picked-up monster is
  // placed back as the same variant.
  char c = boardCharacter(symbol, slot >= 0 ? heldAttributes[slot] : 0);
  workGrid[f][row][column] = c;
  createMonster(c, column, row, f);
}

void Board::removeMonster(int column, int row, int floorIndex, bool clearCell) {
  int f = floorIndex < 0 ? currentFloorIndex() : floorIndex;
  // The carried pointer is cleared first so it never points at the destroyed sprite.
  if (inTransit == monsterGrid[f][row][column].get()) inTransit = nullptr;
  monsterGrid[f][row][column].reset();
  // With clearCell false, the cell keeps its character while its sprite is gone.
  if (clearCell) workGrid[f][row][column] = ' ';
}

MonsterKind Board::pickUp(int column, int row) {
  int f = currentFloorIndex();
  InstructionMonster* m = monsterGrid[f][row][column].get();
  if (!m) return KIND_EMPTY;
  int slot = attributeSlotOf(static_cast<char>(m->symbol));
  // Remembering the attribute lets the drop recreate the same variant.
  if (slot >= 0) heldAttributes[slot] = m->attribute();
  m->setAlpha(127);
  pickOrigin = {column, row};
  return kindOfCharacter(static_cast<char>(m->symbol));
}

void Board::editAttribute(int column, int row, int code) {
  int f = currentFloorIndex();
  // Commits even when the cell is empty.
  if (InstructionMonster* m = monsterGrid[f][row][column].get()) workGrid[f][row][column] = m->changeAttribute(code);
  commit();
}

void Board::setFloor(int height) {
  if (isDark) scene.showFloorHeight(height);
  floor = height;
  std::string name = floorName(height);
  background->changeTexture("background-" + name);
  tiles->changeTexture("tiles-" + name);
  if (isDark) refreshVisibility();
}

void Board::refreshVisibility() {
  scene.showCursorOnFloor(floor);
  int shown = currentFloorIndex();
  for (int f = 0; f < kFloors; ++f)
    for (int r = 0; r < kRows; ++r)
      for (int c = 0; c < kColumns; ++c)
        if (InstructionMonster* m = monsterGrid[f][r][c].get()) {
          if (f == shown)
            m->show();
          else
            m->hide();
        }
  // The carried monster stays shown, whatever floor it came from.
  if (inTransit) inTransit->show();
}

sf::Vector2i Board::monsterCellAt(sf::Vector2f point) const {
  int f = currentFloorIndex();
  // Searching from the last row and column back matches the draw order, which draws later rows on
  // top, so the front sprite wins where sprites overlap.
  for (int r = kRows - 1; r >= 0; --r)
    for (int c = kColumns - 1; c >= 0; --c)
      if (const InstructionMonster* m = monsterGrid[f][r][c].get())
        if (m->contains(point)) return {c, r};
  return {-1, -1};
}

InstructionMonster* Board::monsterAt(sf::Vector2f point) const {
  // Nothing is picked off the board or while the options are open.
  if (!isOnBoard(sf::Vector2i(point)) || scene.optionsOpen()) return nullptr;
  sf::Vector2i cell = monsterCellAt(point);
  if (cell.x < 0) return nullptr;
  return monsterGrid[currentFloorIndex()][cell.y][cell.x].get();
}

int Board::countVisited() const {
  int n = 0;
  for (const auto& f : visitedGrid)
    for (const auto& r : f)
      for (char v : r) n += v;
  return n;
}

bool Board::containsChar(char ch) const {
  for (const auto& f : workGrid)
    for (const auto& r : f)
      for (char v : r)
        if (v == ch) return true;
  return false;
}

bool Board::allOnOneRowWithJump() const {
  int floorSeen = -1, rowSeen = -1;
  bool jump = false;
  for (int f = 0; f < kFloors; ++f)
    for (int r = 0; r < kRows; ++r)
      for (int c = 0; c < kColumns; ++c) {
        char v = workGrid[f][r][c];
        if (v == ' ') continue;
        if (floorSeen < 0) {
          floorSeen = f;
          rowSeen = r;
        } else if (f != floorSeen || r != rowSeen) {
          return false;
        }
        if (v == '#') jump = true;
      }
  // An empty board gives false, as does any single row without a '#'.
  return jump;
}

void Board::update(int64_t step) {
  int f = currentFloorIndex();
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kColumns; ++c)
      // A monster's update may run the queue, which may rebuild this cell.
      if (InstructionMonster* m = monsterGrid[f][r][c].get()) m->update(step);
  // The steps above may have ended the trip: read it again.
  if (inTransit && inTransit->floorIndex != f) inTransit->update(step);
}

void Board::draw() {
  int f = currentFloorIndex();
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kColumns; ++c)
      if (InstructionMonster* m = monsterGrid[f][r][c].get())
        if (!m->isHidden()) m->draw();
  if (inTransit && inTransit->floorIndex != f && !inTransit->isHidden()) inTransit->draw();
}

MonsterKind Board::pointerAction(PointerEvent event) {
  sf::Vector2i at = monsterCellAt({static_cast<float>(event.x), static_cast<float>(event.y)});
  if (at.x < 0) return KIND_EMPTY;
  if (event.button == 0) return pickUp(at.x, at.y);
  // Button 0 picks up and button 1 cycles the attribute as a click; other buttons do nothing.
  if (event.button == 1) editAttribute(at.x, at.y, kCodeClick);
  return KIND_EMPTY;
}

void Board::dropMonster(Monster& carried) {
  sf::Vector2i target = screenToGrid(footPoint(carried));
  int f = currentFloorIndex();
  char symbol = static_cast<char>(carried.symbol);
  InstructionMonster* there = monsterGrid[f][target.y][target.x].get();
  // There are three cases: from the palette onto a monster, a move from pickOrigin, or from the
  // palette onto an empty cell.
  if (there && pickOrigin == sf::Vector2i(-1, -1)) {
    // From the palette onto a monster: the two exchange places, the old one
    // going to the pointer with its own attribute.
    auto swapped = heldAttributes;
    char thereSymbol = static_cast<char>(there->symbol);
    int slot = attributeSlotOf(thereSymbol);
    if (slot >= 0) swapped[slot] = there->attribute();
    // The carried monster is placed with the held attributes before they are swapped for the old
    // monster's.
    placeMonster(symbol, target.x, target.y, f);
    heldAttributes = swapped;
    scene.carryNew(kindOfCharacter(thereSymbol));
  } else if (pickOrigin != sf::Vector2i(-1, -1)) {
    sf::Vector2i origin = pickOrigin;
    // When dropped back where it was picked, the old sprite is replaced by placeMonster below.
    if (origin != target) {
      // The origin is emptied first, so the swap below moves an empty cell to the target and
      // placeMonster finds nothing to replace.
      removeMonster(origin.x, origin.y, f, true);
      if (there) {
        // The target's monster moves to the origin cell.
        sf::Vector2i d = origin - target;
        // Moves the sprite by the isometric offset between the two cells: with d = (1, 0), it
        // shifts by (kTileHalfWidth, kTileHalfHeight).
        there->shiftBy({(d.x - d.y) * kTileHalfWidth, (d.x + d.y) * kTileHalfHeight});
        there->cell = origin;
        std::swap(workGrid[f][origin.y][origin.x], workGrid[f][target.y][target.x]);
        std::swap(monsterGrid[f][origin.y][origin.x], monsterGrid[f][target.y][target.x]);
      }
    }
    pickOrigin = {-1, -1};
    placeMonster(symbol, target.x, target.y, f);
  } else {
    placeMonster(symbol, target.x, target.y, f);
  }
  commit();
}

void Board::updateDropShadow(const Monster* carried) {
  if (!carried) {
    dropShadow->hide();
    return;
  }
  // The shadow sits on the cell under the carried monster's foot point.
  sf::Vector2i cellAt = screenToGrid(footPoint(*carried));
  sf::Vector2f p = gridToScreen(cellAt.x, cellAt.y);
  dropShadow->setPosition({p.x - 75.f, p.y});
  dropShadow->show();
}
