/*
 * Brings a parsed save back into the shape the game relies on, and reports what it changed as
 * distinct tags in first-seen order. repairSaveFile first sets the level list to exactly
 * kLevelCount entries. It then walks each level: the dark flag, the unlock of level 0, the start
 * floor, the scores, and three slots with maps sized for the level. After that it checks the
 * puzzle list, then the options, and last it tries to bring the message under kMaxSaveFileBytes.
 * Broken parts are replaced with level defaults or with the level's own board rather than
 * rejected.
 */
#include "persistence/save_repair.hpp"

#include <algorithm>
#include <functional>
#include <set>

#include "language/grid.hpp"
#include "language/level_catalogue.hpp"
#include "language/level_index.hpp"
#include "persistence/default_bindings.hpp"
#include "persistence/save_codec.hpp"

namespace {
using Level = SaveFile::Level;
using Map = SaveFile::Level::Slot::Map;
using Window = SaveFile::Options::Window;

// Keeps each tag once: the set answers whether a tag was seen, and the vector keeps the order of
// first notes.
class RepairLog {
 public:
  void note(const std::string& tag) {
    if (seen_.insert(tag).second) tags_.push_back(tag);
  }
  std::vector<std::string> tags() const { return tags_; }

 private:
  std::set<std::string> seen_;
  std::vector<std::string> tags_;
};

// Dark levels save every floor; the others save a single floor.
int cellsOfLevel(int levelIndex) { return isDarkLevel(levelIndex) ? kCells : kCellsPerFloor; }

// The level's starting board as a save map, as a first entry writes it into slots 1 and 2.
Map ownBoardMap(int levelIndex) {
  LevelDefinition definition;
  LevelCatalogue::buildLevel(levelIndex, definition);
  Map map;
  int cells = cellsOfLevel(levelIndex);
  for (int cell = 0; cell < cells; ++cell) {
    GridPos pos = cellPosition(cell);
    // The definition lists floors one after another, kRows rows each; any row or column it lacks
    // reads as a blank cell.
    size_t row = static_cast<size_t>(pos.row + kRows * pos.floor);
    char c = ' ';
    if (row < definition.rows.size() && static_cast<size_t>(pos.column) < definition.rows[row].size())
      c = definition.rows[row][pos.column];
    map.add_monster(static_cast<Map::MonsterType>(monsterTypeOfCharacter(c)));
  }
  return map;
}

// Scores below -1 (none) would pass for unbeatable bests.
void repairScores(const SaveFile::Level::Scores& scores, const std::function<SaveFile::Level::Scores*()>& mutableScores,
                  RepairLog& log) {
  // The accessor is called only when something needs fixing, so a valid or absent scores message
  // is not touched. Example: -5 becomes -1, while 12 stays 12.
  if (scores.monstersnb() >= -1 && scores.tilesnb() >= -1 && scores.movesnb() >= -1) return;
  SaveFile::Level::Scores* fixed = mutableScores();
  fixed->set_monstersnb(std::max(-1, scores.monstersnb()));
  fixed->set_tilesnb(std::max(-1, scores.tilesnb()));
  fixed->set_movesnb(std::max(-1, scores.movesnb()));
  log.note("scores");
}

void repairMonsters(Map& map, RepairLog& log) {
  for (int i = 0; i < map.monster_size(); ++i) {
    // Values outside the enum are blanked cell by cell, and the map keeps its length.
    if (!Map::MonsterType_IsValid(map.monster(i))) {
      map.set_monster(i, Map::MN_SAV_NONE);
      log.note("monsters");
    }
  }
}

void repairMap(Map& map, int levelIndex, RepairLog& log) {
  // A map of the wrong length is replaced whole by the level's own board, not padded or cut.
  if (map.monster_size() != cellsOfLevel(levelIndex)) {
    map = ownBoardMap(levelIndex);
    log.note("maps");
    return;
  }
  repairMonsters(map, log);
}

// Each slot's scores, map and last height (a floor of the world), and the last slot.
void repairSlotFields(Level& level, bool dark, const std::function<void(Map&)>& repairMapOfSlot, RepairLog& log) {
  constexpr int kSlots = 3;
  // Heights are clamped to -3..3 on dark levels and to 0 on the others; for example, a stored 5 on
  // a dark level becomes 3.
  const int lowestHeight = dark ? -3 : 0, highestHeight = dark ? 3 : 0;
  for (SaveFile::Level::Slot& slot : *level.mutable_slot()) {
    repairScores(slot.scores(), [&] { return slot.mutable_scores(); }, log);
    repairMapOfSlot(*slot.mutable_map());
    int height = std::clamp(slot.lastheight(), lowestHeight, highestHeight);
    if (height != slot.lastheight()) {
      slot.set_lastheight(height);
      log.note("last-height");
    }
  }
  // The last slot is clamped to 0..2 even when the level has no slots yet.
  int lastSlot = std::clamp(level.lastslot(), 0, kSlots - 1);
  if (lastSlot != level.lastslot()) {
    level.set_lastslot(lastSlot);
    log.note("last-slot");
  }
}

void repairSlots(Level& level, int levelIndex, RepairLog& log) {
  constexpr int kSlots = 3;
  if (level.slot_size() > kSlots) {
    level.mutable_slot()->DeleteSubrange(kSlots, level.slot_size() - kSlots);
    log.note("slots");
  }
  // A level with no slots is left as it is, because the board creates all three on its first
  // commit. A level with one or two slots is topped up with fresh slots that have no best and hold
  // the level's own board.
  if (level.slot_size() > 0 && level.slot_size() < kSlots) {
    while (level.slot_size() < kSlots) {
      SaveFile::Level::Slot* slot = level.add_slot();
      slot->mutable_scores()->set_monstersnb(-1);
      slot->mutable_scores()->set_tilesnb(-1);
      slot->mutable_scores()->set_movesnb(-1);
      *slot->mutable_map() = ownBoardMap(levelIndex);
    }
    log.note("slots");
  }
  repairSlotFields(level, isDarkLevel(levelIndex), [&](Map& map) { repairMap(map, levelIndex, log); }, log);
}

void repairLevel(Level& level, int levelIndex, RepairLog& log) {
  // The dark flag always follows the level index, whatever the file says.
  if (level.isdarkworld() != isDarkLevel(levelIndex)) {
    level.set_isdarkworld(isDarkLevel(levelIndex));
    log.note("level-flags");
  }
  // Level 0 is always open: without it nothing could ever be unlocked.
  if (levelIndex == 0 && !level.isunlocked()) {
    level.set_isunlocked(true);
    log.note("level-flags");
  }
  // Any floor from -3 to 3 is kept here, also on levels that are not dark; outside that range the
  // level's default start floor is used.
  bool floorFits = level.startfloor() >= -3 && level.startfloor() <= 3;
  if (!floorFits) {
    level.set_startfloor(defaultStartFloor(levelIndex));
    log.note("start-floor");
  }
  repairScores(level.bestscores(), [&] { return level.mutable_bestscores(); }, log);
  repairSlots(level, levelIndex, log);
}

bool isPuzzleId(const std::string& id) {
  // An id must be exactly 16 lowercase hexadecimal characters.
  return id.size() == 16 && id.find_first_not_of("0123456789abcdef") == std::string::npos;
}

// A puzzle's given board is in its file, not here: slots that do not fit its
// world are dropped whole, and the board then starts again from the file.
void repairPuzzleProgress(Level& level, RepairLog& log) {
  constexpr int kSlots = 3;
  // The puzzle's own world is not known here, so the stored flag decides how many cells a map
  // needs.
  const int cells = level.isdarkworld() ? kCells : kCellsPerFloor;
  // The slots must be either absent or exactly three, each with a map of that size; anything else
  // clears them all.
  bool slotsFit = level.slot_size() == 0 || level.slot_size() == kSlots;
  for (const SaveFile::Level::Slot& slot : level.slot()) slotsFit = slotsFit && slot.map().monster_size() == cells;
  if (!slotsFit) {
    level.clear_slot();
    log.note("puzzle-slots");
  }
  const int lowest = level.isdarkworld() ? -3 : 0, highest = level.isdarkworld() ? 3 : 0;
  if (level.startfloor() < lowest || level.startfloor() > highest) {
    level.set_startfloor(0);
    log.note("start-floor");
  }
  repairScores(level.bestscores(), [&] { return level.mutable_bestscores(); }, log);
  // Map sizes were checked above, so only the monster values are repaired here.
  repairSlotFields(level, level.isdarkworld(), [&](Map& map) { repairMonsters(map, log); }, log);
}

// Entries without a well-formed identity, or repeating one, could never be
// reached again: the first of an identity is kept.
void repairPuzzles(SaveFile& saveFile, RepairLog& log) {
  std::set<std::string> seen;
  auto* puzzles = saveFile.mutable_puzzle();
  // i is not advanced after a deletion, because the next entry has moved into position i.
  for (int i = 0; i < puzzles->size();) {
    if (!isPuzzleId(puzzles->Get(i).id()) || !seen.insert(puzzles->Get(i).id()).second) {
      puzzles->DeleteSubrange(i, 1);
      log.note("puzzles");
      continue;
    }
    repairPuzzleProgress(*puzzles->Mutable(i)->mutable_progress(), log);
    ++i;
  }
}

void repairWindow(SaveFile::Options& options, const std::vector<ScreenSize>& fullscreenModes, RepairLog& log) {
  const Window& window = options.window();
  bool sizeFits = window.x() >= kMinWindowWidth && window.x() <= kMaxWindowSide && window.y() >= kMinWindowHeight &&
                  window.y() <= kMaxWindowSide;
  bool styleFits = Window::WindowStyle_IsValid(window.style());
  bool displayFits = Window::WindowDisplay_IsValid(window.display());
  // Each part is reset only if it is wrong; a bad width or height resets both sides to the default
  // window size.
  if (sizeFits && styleFits && displayFits) return;
  Window* fixed = options.mutable_window();
  if (!styleFits) fixed->set_style(Window::WINDOW_WINDOWED);
  if (!displayFits) fixed->set_display(Window::DISPLAY_LETTERBOX);
  if (!sizeFits) {
    ScreenSize size = defaultWindowSize(fullscreenModes);
    fixed->set_x(size.width);
    fixed->set_y(size.height);
  }
  log.note("window");
}

void repairOptions(SaveFile::Options& options, const std::vector<ScreenSize>& fullscreenModes, RepairLog& log) {
  repairWindow(options, fullscreenModes, log);

  const SaveFile::Options::Audio& audio = options.audio();
  // Both volumes are written back together once either one was outside 0..100.
  int music = std::clamp(audio.musicvolume(), 0, 100), sound = std::clamp(audio.soundvolume(), 0, 100);
  if (music != audio.musicvolume() || sound != audio.soundvolume()) {
    options.mutable_audio()->set_musicvolume(music);
    options.mutable_audio()->set_soundvolume(sound);
    log.note("audio");
  }

  if (!isSaveLanguage(options.language())) {
    options.set_language("english");
    log.note("language");
  }

  // A binding to an action the game does not have would do nothing; drop it.
  for (auto& [kind, button] : *options.mutable_control()) {
    (void)kind;
    auto* buttons = button.mutable_buttons();
    // erase returns the next element, so the loop advances only when nothing was erased.
    for (auto it = buttons->begin(); it != buttons->end();) {
      if (it->second < 0 || it->second > kLastInputAction) {
        it = buttons->erase(it);
        log.note("bindings");
      } else {
        ++it;
      }
    }
  }
  // A tag is noted only when addMissingEditBindings reports that it added something.
  if (addMissingEditBindings(options)) log.note("editBindings");
}
}  // namespace

std::vector<std::string> repairSaveFile(SaveFile& saveFile, const std::vector<ScreenSize>& fullscreenModes) {
  RepairLog log;
  // Levels past kLevelCount are cut and missing ones are appended as defaultLevel(i), so every
  // index below kLevelCount exists before the loop below.
  if (saveFile.level_size() > kLevelCount) {
    saveFile.mutable_level()->DeleteSubrange(kLevelCount, saveFile.level_size() - kLevelCount);
    log.note("levels");
  }
  if (saveFile.level_size() < kLevelCount) {
    for (int i = saveFile.level_size(); i < kLevelCount; ++i) *saveFile.add_level() = defaultLevel(i);
    log.note("levels");
  }
  for (int i = 0; i < kLevelCount; ++i) repairLevel(*saveFile.mutable_level(i), i, log);
  repairPuzzles(saveFile, log);
  // Absent options read as a 0 x 0 window and no language, so they always get repaired.
  repairOptions(*saveFile.mutable_options(), fullscreenModes, log);
  // What the game writes must load again: a file carrying more than the
  // game's own data (fields of no version of it, bindings without end) sheds
  // that, and keeps the progress.
  if (saveFile.ByteSizeLong() > kMaxSaveFileBytes) {
    saveFile.DiscardUnknownFields();
    log.note("unknown fields");
  }
  // The size is measured again after dropping unknown fields; if it is still over the cap, every
  // control binding is replaced by the defaults.
  if (saveFile.ByteSizeLong() > kMaxSaveFileBytes) {
    saveFile.mutable_options()->clear_control();
    addDefaultBindings(*saveFile.mutable_options());
    log.note("bindings");
  }
  return log.tags();
}
