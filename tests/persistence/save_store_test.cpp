// The save store: first-start defaults, the backup fallback, identical files,
// and the repair of every kind of damaged or foreign save file.
#include <gtest/gtest.h>

#include <google/protobuf/util/message_differencer.h>

#include <functional>
#include <random>

#include "localization/translation_table.hpp"
#include "persistence/save_codec.hpp"
#include "persistence/save_store.hpp"
#include "support/save_invariants.hpp"
#include "support/temp_folder.hpp"

namespace {
using google::protobuf::util::MessageDifferencer;
using Map = SaveFile::Level::Slot::Map;
using Window = SaveFile::Options::Window;

class SaveStoreTest : public ::testing::Test {
 protected:
  // By default the store sees two fullscreen modes. The tests expect 2560 x 1440, the first of
  // them, wherever a window size is created or repaired.
  SaveStore store(std::vector<ScreenSize> modes = {{2560, 1440}, {1920, 1080}},
                  std::function<std::string()> language = nullptr) {
    return SaveStore({folder.path(), std::move(modes), std::move(language)});
  }
  // Raw bytes of each file, so that tests can compare the main file and the backup byte for byte.
  std::string mainBytes() const { return readBytes(folder.file(kSaveFileName)); }
  std::string backupBytes() const { return readBytes(folder.file(kBackupFileName)); }

  // A save with some progress: level 2 won with three slots of programs.
  SaveFile playedSave() {
    SaveFile file;
    // The defaults for one 1920 x 1080 mode and French make a file that is valid before any
    // progress is added.
    fillDefaults(file, {{1920, 1080}}, "french");
    SaveFile::Level* level = file.mutable_level(2);
    level->set_isunlocked(true);
    level->set_isfinished(true);
    // 5 is the best score that every damage case checks is still there after the repair.
    level->mutable_bestscores()->set_monstersnb(5);
    level->set_lastslot(1);
    // Three slots, the number the "one slot only" and "five slots" repairs bring a level back to.
    for (int s = 0; s < 3; ++s) {
      SaveFile::Level::Slot* slot = level->add_slot();
      // Odd cells hold IN and even cells hold nothing, so cell 1 is MN_SAV_IN. Several damage
      // cases check this to see that a repair kept the untouched cells.
      for (int i = 0; i < kCellsPerFloor; ++i) slot->mutable_map()->add_monster(i % 2 ? Map::MN_SAV_IN : Map::MN_SAV_NONE);
    }
    return file;
  }
  // Both files get the same bytes, so a load reads the main file and reports Main. If serializing
  // fails, this helper stops the test.
  void writeBoth(const SaveFile& file) {
    std::string bytes;
    ASSERT_TRUE(serializeSaveFile(file, bytes));
    writeBytes(folder.file(kSaveFileName), bytes);
    writeBytes(folder.file(kBackupFileName), bytes);
  }

  // A new empty folder for each test, so no test sees another test's files.
  TempFolder folder;
};

// With no files at all, the load builds defaults, records no repair, meets every invariant and
// writes both files.
TEST_F(SaveStoreTest, FirstStartCreatesTheDefaultsInBothFiles) {
  SaveFile file;
  SaveStore s = store();
  EXPECT_EQ(s.load(file), SaveSource::Defaults);
  EXPECT_TRUE(s.repairs().empty());
  EXPECT_TRUE(saveFileProblems(file).empty());

  EXPECT_TRUE(file.isabove());
  EXPECT_FALSE(file.isdarkworld());
  // Six consecutive levels share each start floor: 0 to 3, then -1 to -3. For example, index 30
  // gives -2, the value the "start floor too high" repair restores.
  const int startFloors[] = {0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 3, 3, 3,
                             3, 3, 3, -1, -1, -1, -1, -1, -1, -2, -2, -2, -2, -2, -2, -3, -3, -3, -3, -3, -3};
  for (int i = 0; i < kLevelCount; ++i) {
    const SaveFile::Level& level = file.level(i);
    EXPECT_EQ(level.startfloor(), startFloors[i]) << i;
    // Only level 0 starts unlocked and fresh, and each odd-numbered level belongs to the dark
    // world.
    EXPECT_EQ(level.isunlocked(), i == 0) << i;
    EXPECT_EQ(level.isfresh(), i == 0) << i;
    EXPECT_EQ(level.isdarkworld(), i % 2 == 1) << i;
    EXPECT_EQ(level.bestscores().monstersnb(), -1);
    EXPECT_EQ(level.bestscores().movesnb(), -1);
    EXPECT_EQ(level.slot_size(), 0);
  }
  const SaveFile::Options& o = file.options();
  EXPECT_EQ(o.language(), "english");
  EXPECT_EQ(o.window().style(), Window::WINDOW_WINDOWED);
  EXPECT_EQ(o.window().display(), Window::DISPLAY_LETTERBOX);
  EXPECT_EQ(o.window().x(), 2560);
  EXPECT_EQ(o.window().y(), 1440);
  EXPECT_EQ(o.audio().musicvolume(), 100);
  EXPECT_EQ(o.audio().soundvolume(), 100);
  EXPECT_FALSE(o.showshortcuts());

  // A non-empty main file equal to the backup shows that the defaults were written to both.
  EXPECT_FALSE(mainBytes().empty());
  EXPECT_EQ(mainBytes(), backupBytes());
}

TEST_F(SaveStoreTest, DefaultBindingsFollowEachPad) {
  SaveFile file;
  store().load(file);
  // Returns the action bound to a code for the given control kind, or -1 when the code is unbound.
  auto action = [&](int kind, int code) {
    const auto& buttons = file.options().control().at(kind).buttons();
    auto it = buttons.find(code);
    return it == buttons.end() ? -1 : it->second;
  };
  // Kind 0 holds exactly 32 bindings, including the five Control and Shift combinations checked
  // below.
  EXPECT_EQ(file.options().control().at(0).buttons().size(), 32u);
  EXPECT_EQ(action(0, 0), 0);    // left button confirms
  EXPECT_EQ(action(0, 60), 4);   // Space starts
  EXPECT_EQ(action(0, 3), 11);   // A
  EXPECT_EQ(action(0, 28), 20);  // Z
  // Kind 2 binds hat codes 104 and 105 to actions 7 and 8. Kind 1 has them the other way round.
  EXPECT_EQ(action(2, 104), 7);
  EXPECT_EQ(action(2, 105), 8);
  EXPECT_EQ(action(1, 104), 8);  // the Xbox 360 pad's hat is reversed
  EXPECT_EQ(action(1, 105), 7);
  EXPECT_EQ(action(3, 3), 2);    // PS4 face buttons
  EXPECT_EQ(action(3, 2), 3);
  EXPECT_EQ(action(3, 9), 4);
  EXPECT_EQ(action(3, 7), -1);   // 9 replaces 7, so the start icon shows button 9
  EXPECT_EQ(action(2, 7), 4);
  // Kind 5 leaves code 9 unbound.
  EXPECT_EQ(action(5, 9), -1);
  // Undo, redo, copy and paste: Control (+256) and Shift (+512) with a key.
  EXPECT_EQ(action(0, 256 + 28), 27);        // Ctrl+Z
  EXPECT_EQ(action(0, 256 + 27), 28);        // Ctrl+Y
  EXPECT_EQ(action(0, 256 + 512 + 28), 28);  // Ctrl+Shift+Z
  EXPECT_EQ(action(0, 256 + 5), 29);         // Ctrl+C
  EXPECT_EQ(action(0, 256 + 24), 30);        // Ctrl+V
  // For kinds 1 to 5, every bound action is below 27, so the edit actions 27 to 30 are bound only
  // on kind 0.
  for (int kind = 1; kind < 6; ++kind)
    for (const auto& [code, bound] : file.options().control().at(kind).buttons()) EXPECT_LT(bound, 27) << code;
}

TEST_F(SaveStoreTest, FirstStartLanguageComesFromThePlatform) {
  // Pairs of the platform's language and the one the save should get. Supported names pass
  // through, and an unknown or empty name falls back to English.
  const std::pair<std::string, std::string> cases[] = {
      {"german", "german"}, {"schinese", "schinese"}, {"brazilian", "brazilian"}, {"russian", "english"},
      {"klingon", "english"}, {"", "english"}};
  for (const auto& [platform, chosen] : cases) {
    // A new folder for each case, so each load is a first start and asks the platform.
    TempFolder fresh;
    SaveFile file;
    // An init-capture copies this case's name into the callback the store calls for the platform
    // language.
    SaveStore({fresh.path(), {}, [p = platform] { return p; }}).load(file);
    EXPECT_EQ(file.options().language(), chosen) << platform;
    // The load also sets the global currentLanguage from the translation table, not only the saved
    // option.
    EXPECT_EQ(currentLanguage, chosen) << platform;
  }
}

TEST_F(SaveStoreTest, NoFullscreenModeGivesTheFallbackSize) {
  SaveFile file;
  // With an empty mode list, the window falls back to kFallbackWindowSize.
  store({}).load(file);
  EXPECT_EQ(file.options().window().x(), kFallbackWindowSize.width);
  EXPECT_EQ(file.options().window().y(), kFallbackWindowSize.height);
}

TEST_F(SaveStoreTest, MissingOrEmptyMainFileIsRestoredFromTheBackup) {
  // Checks both a deleted main file and a zero-length one. Each must fall back to the backup.
  for (bool empty : {false, true}) {
    SaveFile played = playedSave();
    writeBoth(played);
    std::string saved = backupBytes();
    if (empty)
      writeBytes(folder.file(kSaveFileName), "");
    else
      std::remove(folder.file(kSaveFileName).c_str());

    SaveFile file;
    EXPECT_EQ(store().load(file), SaveSource::Backup);
    EXPECT_TRUE(MessageDifferencer::Equals(file, played));
    // The main file is rewritten with exactly the backup's bytes.
    EXPECT_EQ(mainBytes(), saved);
  }
}

TEST_F(SaveStoreTest, BothFilesUnreadableGiveDefaultsAndKeepTheDamagedFile) {
  // Unparseable main file and empty backup: the load falls back to defaults.
  writeBytes(folder.file(kSaveFileName), std::string("\xff\xff\xff\xff garbage", 13));
  writeBytes(folder.file(kBackupFileName), "");
  SaveFile file;
  EXPECT_EQ(store().load(file), SaveSource::Defaults);
  EXPECT_TRUE(saveFileProblems(file).empty());
  // The unreadable main file is kept, unchanged, under the damaged-file name before it is
  // overwritten.
  EXPECT_EQ(readBytes(folder.file(kDamagedFileName)), std::string("\xff\xff\xff\xff garbage", 13));
  // Both files are then rewritten with the same bytes.
  EXPECT_EQ(mainBytes(), backupBytes());
}

// Levels carry only their world and unlock flags: no start floor, score or slot. The window has a
// size and no style. The asserts require this file to load as Main with no repair and unchanged,
// so zero or missing values such as a 0 start floor or unset best scores are not set to the values
// the defaults would use.
TEST_F(SaveStoreTest, OlderFileWithMissingFieldsIsAcceptedUnchanged) {
  SaveFile older;
  for (int i = 0; i < kLevelCount; ++i) {
    SaveFile::Level* level = older.add_level();
    level->set_isdarkworld(i % 2 == 1);
    level->set_isunlocked(i < 4);
  }
  older.mutable_options()->set_language("japanese");
  older.mutable_options()->mutable_window()->set_x(1600);
  older.mutable_options()->mutable_window()->set_y(900);
  writeBoth(older);
  SaveFile file;
  SaveStore s = store();
  EXPECT_EQ(s.load(file), SaveSource::Main);
  EXPECT_TRUE(s.repairs().empty());
  EXPECT_TRUE(MessageDifferencer::Equals(file, older));
}

// Five rounds. Each round adds a binding to control kind round and finishes level round, then
// saves, and checks that the two files match and parse back to the file in memory.
TEST_F(SaveStoreTest, BothFilesHoldIdenticalBytesAfterEverySave) {
  SaveFile file;
  SaveStore s = store();
  s.load(file);
  for (int round = 0; round < 5; ++round) {
    // Bindings are a map: equal data must still give equal bytes.
    (*(*file.mutable_options()->mutable_control())[round].mutable_buttons())[100 + round] = round;
    file.mutable_level(round)->set_isfinished(true);
    s.save(file);
    EXPECT_EQ(mainBytes(), backupBytes());
    SaveFile back;
    ASSERT_TRUE(back.ParseFromString(mainBytes()));
    EXPECT_TRUE(MessageDifferencer::Equals(back, file));
  }
}

// The store's folder sits under a subfolder that does not exist. write only reports failure, while
// save and load end the process with exit status 1, which these death tests check.
TEST_F(SaveStoreTest, UnwritableFolderEndsTheProcessWithStatusOne) {
  SaveStore s({folder.file("missing/folder"), {}, nullptr});
  SaveFile file;
  fillDefaults(file, {}, "english");
  EXPECT_FALSE(s.write(file));
  EXPECT_EXIT(s.save(file), ::testing::ExitedWithCode(1), "");
  EXPECT_EXIT(SaveFile f; s.load(f), ::testing::ExitedWithCode(1), "");
}

// Each case damages a played save in one way; the load must repair exactly
// that and keep the player's progress on level 2.
struct DamageCase {
  // Case label, also used as the scoped trace.
  const char* name;
  // Changes a valid played save in one way.
  std::function<void(SaveFile&)> damage;
  // The single repair name that store.repairs() must report for this damage.
  const char* repair;
  // Checks that the damaged value took its repaired value.
  std::function<bool(const SaveFile&)> repaired;
};

// A puzzle's progress with three slots of its world's size.
SaveFile::Level* addPuzzle(SaveFile& f, const std::string& id, bool dark) {
  // Appends a puzzle entry with the given identity and world, best scores at -1, and three slots
  // of 196 cells for dark or 28 for light. The level is returned so that a case can damage it
  // further.
  SaveFile::PuzzleProgress* p = f.add_puzzle();
  p->set_id(id);
  SaveFile::Level* level = p->mutable_progress();
  level->set_isdarkworld(dark);
  level->mutable_bestscores()->set_monstersnb(-1);
  level->mutable_bestscores()->set_tilesnb(-1);
  level->mutable_bestscores()->set_movesnb(-1);
  for (int s = 0; s < 3; ++s) {
    auto* slot = level->add_slot();
    for (int i = 0; i < (dark ? 196 : 28); ++i) slot->mutable_map()->add_monster(Map::MN_SAV_NONE);
  }
  return level;
}

// Each case is written to both files and loaded through the store. The load must report Main,
// exactly one repair under the case's name, a file with no invariant problems, and level 2 still
// finished with its best score of 5.
TEST_F(SaveStoreTest, DamagedFieldsAreRepairedAndProgressIsKept) {
  // Shorthand so that case lambdas can reach a level of the save they damage.
  auto level = [](SaveFile& f, int i) { return f.mutable_level(i); };
  const DamageCase cases[] = {
      {"fewer levels", [](SaveFile& f) { f.mutable_level()->DeleteSubrange(10, 32); }, "levels",
       [](const SaveFile& f) { return f.level(41).startfloor() == -3 && !f.level(41).isunlocked(); }},
      {"more levels", [](SaveFile& f) { for (int i = 0; i < 8; ++i) f.add_level()->set_startfloor(40); }, "levels",
       [](const SaveFile& f) { return f.level_size() == 42; }},
      {"short map", [&](SaveFile& f) { level(f, 2)->mutable_slot(0)->mutable_map()->mutable_monster()->RemoveLast(); },
       "maps", [](const SaveFile& f) { return f.level(2).slot(0).map().monster(0) == Map::MN_SAV_NONE; }},
      {"dark-sized map in a light level",
       [&](SaveFile& f) { for (int i = 0; i < 168; ++i) level(f, 2)->mutable_slot(1)->mutable_map()->add_monster(Map::MN_SAV_IN); },
       "maps", [](const SaveFile& f) { return f.level(2).slot(1).map().monster_size() == 28; }},
      {"monster out of range", [&](SaveFile& f) { level(f, 2)->mutable_slot(2)->mutable_map()->set_monster(3, static_cast<Map::MonsterType>(77)); },
       "monsters", [](const SaveFile& f) { return f.level(2).slot(2).map().monster(3) == Map::MN_SAV_NONE && f.level(2).slot(2).map().monster(1) == Map::MN_SAV_IN; }},
      {"negative monster", [&](SaveFile& f) { level(f, 2)->mutable_slot(2)->mutable_map()->set_monster(5, static_cast<Map::MonsterType>(-4)); },
       "monsters", [](const SaveFile& f) { return f.level(2).slot(2).map().monster(5) == Map::MN_SAV_NONE; }},
      {"one slot only", [&](SaveFile& f) { level(f, 2)->mutable_slot()->DeleteSubrange(1, 2); }, "slots",
       [](const SaveFile& f) { return f.level(2).slot(1).scores().monstersnb() == -1 && f.level(2).slot(0).map().monster(1) == Map::MN_SAV_IN; }},
      {"five slots", [&](SaveFile& f) { *level(f, 2)->add_slot() = f.level(2).slot(0); *level(f, 2)->add_slot() = f.level(2).slot(0); },
       "slots", [](const SaveFile& f) { return f.level(2).slot_size() == 3; }},
      {"start floor too high", [&](SaveFile& f) { level(f, 30)->set_startfloor(12); }, "start-floor",
       [](const SaveFile& f) { return f.level(30).startfloor() == -2; }},
      {"last slot too high", [&](SaveFile& f) { level(f, 2)->set_lastslot(7); }, "last-slot",
       [](const SaveFile& f) { return f.level(2).lastslot() == 2; }},
      {"last slot negative", [&](SaveFile& f) { level(f, 2)->set_lastslot(-3); }, "last-slot",
       [](const SaveFile& f) { return f.level(2).lastslot() == 0; }},
      {"last height on a light level", [&](SaveFile& f) { level(f, 2)->mutable_slot(0)->set_lastheight(3); }, "last-height",
       [](const SaveFile& f) { return f.level(2).slot(0).lastheight() == 0; }},
      {"wrong world flag", [&](SaveFile& f) { level(f, 7)->set_isdarkworld(false); }, "level-flags",
       [](const SaveFile& f) { return f.level(7).isdarkworld(); }},
      {"level 0 locked", [&](SaveFile& f) { level(f, 0)->set_isunlocked(false); }, "level-flags",
       [](const SaveFile& f) { return f.level(0).isunlocked(); }},
      {"best score below -1", [&](SaveFile& f) { level(f, 2)->mutable_bestscores()->set_tilesnb(-50); }, "scores",
       [](const SaveFile& f) { return f.level(2).bestscores().tilesnb() == -1 && f.level(2).bestscores().monstersnb() == 5; }},
      {"unknown language", [](SaveFile& f) { f.mutable_options()->set_language("klingon"); }, "language",
       [](const SaveFile& f) { return f.options().language() == "english"; }},
      {"empty language", [](SaveFile& f) { f.mutable_options()->clear_language(); }, "language",
       [](const SaveFile& f) { return f.options().language() == "english"; }},
      {"window 0 x 0", [](SaveFile& f) { f.mutable_options()->mutable_window()->set_x(0); f.mutable_options()->mutable_window()->set_y(0); },
       "window", [](const SaveFile& f) { return f.options().window().x() == 2560 && f.options().window().y() == 1440; }},
      {"absurd window", [](SaveFile& f) { f.mutable_options()->mutable_window()->set_x(2000000000); }, "window",
       [](const SaveFile& f) { return f.options().window().x() == 2560; }},
      {"negative window", [](SaveFile& f) { f.mutable_options()->mutable_window()->set_y(-1080); }, "window",
       [](const SaveFile& f) { return f.options().window().y() == 1440; }},
      {"window style out of range", [](SaveFile& f) { f.mutable_options()->mutable_window()->set_style(static_cast<Window::WindowStyle>(9)); },
       "window", [](const SaveFile& f) { return f.options().window().style() == Window::WINDOW_WINDOWED; }},
      {"window display out of range", [](SaveFile& f) { f.mutable_options()->mutable_window()->set_display(static_cast<Window::WindowDisplay>(-2)); },
       "window", [](const SaveFile& f) { return f.options().window().display() == Window::DISPLAY_LETTERBOX; }},
      {"loud music", [](SaveFile& f) { f.mutable_options()->mutable_audio()->set_musicvolume(400); }, "audio",
       [](const SaveFile& f) { return f.options().audio().musicvolume() == 100 && f.options().audio().soundvolume() == 100; }},
      {"binding to no action", [](SaveFile& f) { (*(*f.mutable_options()->mutable_control())[0].mutable_buttons())[5] = 99; },
       "bindings", [](const SaveFile& f) { return f.options().control().at(0).buttons().count(5) == 0 && f.options().control().at(0).buttons().at(60) == 4; }},
      {"binding to the action after paste", [](SaveFile& f) { (*(*f.mutable_options()->mutable_control())[0].mutable_buttons())[88] = 31; },
       "bindings", [](const SaveFile& f) { return f.options().control().at(0).buttons().count(88) == 0 && f.options().control().at(0).buttons().at(256 + 24) == 30; }},
      {"a save from before undo and paste",
       [](SaveFile& f) {
         // Kind 0's bindings, where the default edit shortcuts live.
         auto* b = (*f.mutable_options()->mutable_control())[0].mutable_buttons();
         // Removes the default Ctrl+Z, Ctrl+Y, Ctrl+Shift+Z and Ctrl+C bindings.
         for (int code : {256 + 28, 256 + 27, 256 + 512 + 28, 256 + 5}) b->erase(code);
         // Then Ctrl+V, leaving none of the edit bindings.
         b->erase(256 + 24);
         (*b)[256 + 27] = 4;  // the player's own Ctrl+Y stays
       },
       "editBindings", [](const SaveFile& f) {
         const auto& b = f.options().control().at(0).buttons();
         // The repair restores the missing edit bindings, but Ctrl+Y keeps the player's action 4
         // instead of the default 28.
         return b.at(256 + 28) == 27 && b.at(256 + 27) == 4 && b.at(256 + 512 + 28) == 28 && b.at(256 + 24) == 30;
       }},
      {"puzzle without a well-formed identity", [&](SaveFile& f) { addPuzzle(f, "../../etc", false); }, "puzzles",
       [](const SaveFile& f) { return f.puzzle_size() == 0; }},
      {"the same puzzle twice",
       [&](SaveFile& f) {
         // Two entries with the same identity. The second one is marked finished.
         addPuzzle(f, "0123456789abcdef", false);
         // The predicate expects the kept entry to be unfinished, so the repair keeps the first of
         // the two.
         addPuzzle(f, "0123456789abcdef", false)->set_isfinished(true);
       },
       "puzzles", [](const SaveFile& f) { return f.puzzle_size() == 1 && !f.puzzle(0).progress().isfinished(); }},
      {"dark-sized slots in a light puzzle",
       [&](SaveFile& f) {
         // Each of this light puzzle's slots grows to 224 cells.
         SaveFile::Level* p = addPuzzle(f, "0123456789abcdef", false);
         // The predicate expects every slot to be gone. A level's oversized map in the "dark-sized
         // map" case is cut back to 28 cells instead.
         for (int s = 0; s < 3; ++s)
           for (int i = 0; i < 196; ++i) p->mutable_slot(s)->mutable_map()->add_monster(Map::MN_SAV_IN);
       },
       "puzzle-slots", [](const SaveFile& f) { return f.puzzle(0).progress().slot_size() == 0; }},
      {"puzzle best score below -1",
       [&](SaveFile& f) { addPuzzle(f, "0123456789abcdef", true)->mutable_bestscores()->set_movesnb(-9); }, "scores",
       [](const SaveFile& f) {
         // The puzzle's -9 goes back to -1 under "scores", and its three valid slots stay.
         return f.puzzle(0).progress().bestscores().movesnb() == -1 && f.puzzle(0).progress().slot_size() == 3;
       }},
  };
  for (const DamageCase& c : cases) {
    // Names the failing case in every assertion message of this iteration.
    SCOPED_TRACE(c.name);
    SaveFile damaged = playedSave();
    c.damage(damaged);
    writeBoth(damaged);
    SaveFile file;
    SaveStore s = store();
    // The damaged file must still parse and load from the main file, not from the backup.
    EXPECT_EQ(s.load(file), SaveSource::Main);
    // Exactly this one repair, so a single piece of damage triggers no other repair.
    EXPECT_EQ(s.repairs(), std::vector<std::string>{c.repair});
    EXPECT_TRUE(c.repaired(file));
    // Prints the remaining problems when the invariant check fails.
    EXPECT_TRUE(saveFileProblems(file).empty()) << ::testing::PrintToString(saveFileProblems(file));
    EXPECT_TRUE(file.level(2).isfinished());
    EXPECT_EQ(file.level(2).bestscores().monstersnb(), 5);
  }
}

// A cut, bit-flipped or random file either fails to parse (backup, then
// defaults) or parses into something the repair makes playable.
std::string damagedCopy(const std::string& bytes, int round, std::mt19937& random) {
  // Round modulo 3 picks the damage: 0 cuts the file, 1 overwrites four bytes, 2 replaces it with
  // random bytes.
  std::string damaged = bytes;
  if (round % 3 == 0) {
    // Keeps between 0 and size - 1 bytes, so the copy is always shorter, and it can be empty.
    damaged.resize(random() % bytes.size());
  } else if (round % 3 == 1) {
    // Four random positions get random values. A position can repeat, and a value can equal the
    // byte it replaces.
    for (int flips = 0; flips < 4; ++flips) damaged[random() % damaged.size()] = static_cast<char>(random());
  } else {
    // Between 1 and 400 bytes, each set by the loop below.
    damaged.assign(1 + random() % 400, '\0');
    for (char& c : damaged) c = static_cast<char>(random());
  }
  return damaged;
}

TEST_F(SaveStoreTest, TruncatedOrScrambledFilesNeverLoadAsUnplayable) {
  std::string bytes;
  ASSERT_TRUE(serializeSaveFile(playedSave(), bytes));
  std::mt19937 random(7);
  // 3000 damaged copies go straight through parsing and repair. Copies that fail to parse are
  // skipped here, because the store falls back to the backup or defaults for them.
  for (int round = 0; round < 3000; ++round) {
    SaveFile file;
    if (!parseSaveFile(damagedCopy(bytes, round, random), file)) continue;
    // Repairs with an empty mode list, like a store that sees no fullscreen mode.
    repairSaveFile(file, {});
    ASSERT_TRUE(saveFileProblems(file).empty())
        << "round " << round << ": " << ::testing::PrintToString(saveFileProblems(file));
  }
  // The whole load, a few times: each of these ends in a backup or defaults.
  for (int round = 0; round < 12; ++round) {
    // A new folder each round, so no earlier round's files take part.
    TempFolder fresh;
    // Only the main file is written, with no backup.
    writeBytes(fresh.file(kSaveFileName), damagedCopy(bytes, round, random));
    SaveFile file;
    SaveStore({fresh.path(), {}, nullptr}).load(file);
    // Whether the load parsed and repaired the damaged copy or fell back, the result must meet
    // every invariant.
    ASSERT_TRUE(saveFileProblems(file).empty()) << "load round " << round;
  }
}
}  // namespace
