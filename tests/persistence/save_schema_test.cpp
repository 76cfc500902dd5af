// The save file's schema: round trips, missing fields, and the slot map as the
// headless runner's live map.
#include <gtest/gtest.h>

#include <google/protobuf/util/message_differencer.h>

#include "language/grid.hpp"
#include "language/headless_runner.hpp"
#include "persistence/slot_map_source.hpp"
#include "save.pb.h"

namespace {
using MonsterType = SaveFile::Level::Slot::Map;

// A level with negative values (start floor -3, best monsters -1), a 2-level-tall map, a non-zero
// window enum and two control maps must all survive serializing and parsing. The binding of key 3
// to action 0 in control 0 checks that a map entry whose value is zero still comes back as an
// entry, because MessageDifferencer compares map keys as well as values.
TEST(SaveSchema, RoundTripKeepsEverythingMapsIncluded) {
  SaveFile original;
  original.set_isabove(true);
  SaveFile::Level* level = original.add_level();
  level->set_isunlocked(true);
  level->set_startfloor(-3);
  level->mutable_bestscores()->set_monstersnb(-1);
  SaveFile::Level::Slot* slot = level->add_slot();
  slot->set_lastheight(2);
  for (int i = 0; i < kCells; ++i) slot->mutable_map()->add_monster(MonsterType::MN_SAV_FLOOR_LOW);
  SaveFile::Options* options = original.mutable_options();
  options->set_language("german");
  options->mutable_window()->set_style(SaveFile::Options::Window::WINDOW_BORDERLESS);
  (*(*options->mutable_control())[0].mutable_buttons())[3] = 0;
  (*(*options->mutable_control())[3].mutable_buttons())[104] = 7;

  SaveFile read;
  ASSERT_TRUE(read.ParseFromString(original.SerializeAsString()));
  EXPECT_TRUE(google::protobuf::util::MessageDifferencer::Equals(original, read));
  EXPECT_EQ(read.options().control().at(3).buttons().at(104), 7);
}

// A file with one bare level and no options parses with every option at its zero value. The
// asserts show the zero window style is WINDOW_FULLSCREEN, unlike the windowed style the store's
// defaults set, so an older file's missing options do not read as the first-start defaults.
TEST(SaveSchema, MissingOptionsReadAsZero) {
  SaveFile file;
  file.add_level();
  SaveFile read;
  ASSERT_TRUE(read.ParseFromString(file.SerializeAsString()));
  const SaveFile::Options& o = read.options();
  EXPECT_EQ(o.window().style(), SaveFile::Options::Window::WINDOW_FULLSCREEN);
  EXPECT_EQ(o.window().display(), SaveFile::Options::Window::DISPLAY_LETTERBOX);
  EXPECT_EQ(o.window().x(), 0);
  EXPECT_EQ(o.audio().musicvolume(), 0);
  EXPECT_TRUE(o.control().empty());
  EXPECT_TRUE(o.language().empty());
  EXPECT_EQ(read.level(0).slot_size(), 0);
}

// One floor of cells, with an IN monster on cell 1, an OUT monster on cell 2 and an unknown value
// on cell 5. The source's count is the map's own length.
TEST(SlotMapSource, RunsTheSlotProgramAndReadsStrangeValuesAsEmpty) {
  SaveFile::Level::Slot::Map map;
  // '&' then '.' on cells 1 and 2 of the top floor; everything else empty.
  for (int i = 0; i < kCellsPerFloor; ++i) map.add_monster(MonsterType::MN_SAV_NONE);
  map.set_monster(1, MonsterType::MN_SAV_IN);
  map.set_monster(2, MonsterType::MN_SAV_OUT);
  // 99 is no MonsterType value, yet the map keeps it as set; the source must turn it into None
  // rather than pass it on.
  map.set_monster(5, static_cast<SaveFile::Level::Slot::Map::MonsterType>(99));
  SlotMapSource source(map);
  EXPECT_EQ(source.cellCount(), kCellsPerFloor);
  EXPECT_EQ(source.monsterTypeAt(5), monster_type::None);
  // An index past the map's end also reads as None instead of failing.
  EXPECT_EQ(source.monsterTypeAt(100), monster_type::None);

  HeadlessRunner runner;
  std::vector<int32_t> packed = packSolution({0, 1, 2}, false);
  // The runner scores a packed three-entry program on its own, without the map, and the test
  // expects 3 moves.
  CheckResult scored = runner.scoreSolution(packed, 0, {7}, {7});
  ASSERT_FALSE(scored.failed);
  EXPECT_EQ(scored.movesNb, 3);
  // The robustness check of a level with test sets reads the live map.
  CheckResult checked = runner.checkRobustness(source, 32);
  EXPECT_TRUE(checked.failed);
  EXPECT_EQ(checked.monstersNb, 2);
}
}  // namespace
