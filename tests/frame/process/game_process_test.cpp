// The real program, started in a fresh working directory under the test's X
// display and driven with real input events (xdotool): its save files and its
// exit codes.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <sstream>
#include <thread>

#include "language/grid.hpp"
#include "language/headless_runner.hpp"
#include "persistence/puzzle_files.hpp"
#include "persistence/save_defaults.hpp"
#include "persistence/save_store.hpp"
#include "game_process_support.hpp"
#ifdef ZARBOLT_SERVER_EXE
#include "support/postgres_cluster.hpp"
#include "support/server_process.hpp"
#endif

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace game_process;

namespace {
// From the victory screen back to the level menu and the main menu, then out
// of the game, which ends with 0.
void leaveTheVictoryAndTheGame(GameProcess& game) {
  clickDesign(1500, 830);  // back to the level menu
  std::this_thread::sleep_for(1s);
  xdo("key Escape");  // to the main menu
  std::this_thread::sleep_for(1s);
  xdo("key Escape");  // closes the game
  EXPECT_EQ(game.waitForExit(10s), 0);
}

// A board's rows as zarbolt-platform lists them ("ACCOUNT SCORE NAME" a line), or "" when it fails.
std::string boardEntries(const fs::path& db, const fs::path& dir, const std::string& board) {
  std::string out = (dir / "entries.txt").string();
  if (std::system((kPlatformTool + " '" + db.string() + "' entries " + board + " > '" + out + "'").c_str()) != 0)
    return std::string();
  return fileBytes(out);
}

// From the main menu, "Play" then a level's button, until the level is open:
// opening it writes the level's slots into the save. On a loaded machine the
// loading may still run at the first click, and a fresh level fades in first.
bool openLevelFromMainMenu(const fs::path& dir, int level, float x, float y) {
  for (int i = 0; i < 20; ++i) {
    clickDesign(1540, 430);  // "Play"; nothing there in the level menu
    std::this_thread::sleep_for(1s);
    clickDesign(x, y);
    SaveFile s = readSave(dir / "zorvel.sav");
    if (s.level_size() > level && s.level(level).slot_size() > 0) return true;
    std::this_thread::sleep_for(500ms);
  }
  return false;
}

// In the main menu: Options, Languages, Deutsch. The save once it holds the choice.
SaveFile chooseGermanInTheOptions(const fs::path& dir) {
  clickDesign(1560, 600);                      // "Options"
  clickDesign(360 + 50 + 60, 140 + 500 + 45);  // "Languages"
  clickDesign(360 + 300, 140 + 400 + 45);      // "Deutsch"
  SaveFile saved;
  for (int i = 0; i < 40 && saved.options().language() != "german"; ++i) {
    std::this_thread::sleep_for(100ms);
    saved = readSave(dir / "zorvel.sav");
  }
  return saved;
}

}  // namespace

TEST(GameProcess, TheLanguageChosenInTheOptionsIsSavedAndClosingExitsWithZero) {
  REQUIRE_GAME_ENVIRONMENT();
  RunDir run;
  prepareRun(run);
  GameProcess game(run.path);
  waitForMainMenu();
  ASSERT_TRUE(game.running());
  SaveFile saved = chooseGermanInTheOptions(run.path);
  EXPECT_EQ(saved.options().language(), "german");
  EXPECT_EQ(fileBytes(run.path / "zorvel.sav"), fileBytes(run.path / "zorvel.sav.bak"));
  xdo("key Escape");  // closes the options window
  std::this_thread::sleep_for(500ms);
  EXPECT_TRUE(game.running());
  xdo("key Escape");  // closes the game
  EXPECT_EQ(game.waitForExit(10s), 0);
  EXPECT_EQ(readSave(run.path / "zorvel.sav.bak").options().language(), "german");
}

TEST(GameProcess, WithoutASoundDeviceTheGameReachesTheMainMenuSilentlyAndEndsWithZero) {
  REQUIRE_GAME_ENVIRONMENT();
  RunDir run;
  prepareRun(run);
  GameProcess game(run.path, false, Sound::MachineDefault);
  waitForMainMenu();
  ASSERT_TRUE(game.running());
  // The main menu answers: a language chosen in its options is saved.
  SaveFile saved = chooseGermanInTheOptions(run.path);
  EXPECT_EQ(saved.options().language(), "german");
  EXPECT_EQ(saved.options().audio().musicvolume(), 100);  // the options stay as they were
  xdo("key Escape");  // closes the options window
  std::this_thread::sleep_for(500ms);
  xdo("key Escape");  // closes the game
  EXPECT_EQ(game.waitForExit(10s), 0);
  EXPECT_LT(fs::file_size(run.path / "game.log"), 4096u) << fileBytes(run.path / "game.log").substr(0, 2000);
}

TEST(GameProcess, AFirstStartWritesBothSaveFilesAndClosingDuringLoadingExitsWithZero) {
  REQUIRE_GAME_ENVIRONMENT();
  RunDir run;
  GameProcess game(run.path);
  xdo("search --sync --name '^Zarbolt$'");
  for (int i = 0; i < 100 && game.running(); ++i) {
    xdo("key Escape");  // the back action before the main menu closes the window
    std::this_thread::sleep_for(50ms);
  }
  EXPECT_EQ(game.waitForExit(10s), 0);
  ASSERT_TRUE(fs::exists(run.path / "zorvel.sav"));
  EXPECT_EQ(fileBytes(run.path / "zorvel.sav"), fileBytes(run.path / "zorvel.sav.bak"));
  EXPECT_EQ(readSave(run.path / "zorvel.sav").level_size(), 42);
}

// The files of a folder with their sizes and change times, the games' logs left out.
static std::map<std::string, std::pair<uintmax_t, fs::file_time_type>> folderFiles(const fs::path& dir) {
  std::map<std::string, std::pair<uintmax_t, fs::file_time_type>> files;
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    if (!entry.is_regular_file() || entry.path().extension() == ".log") continue;
    files[fs::relative(entry.path(), dir).string()] = {entry.file_size(), entry.last_write_time()};
  }
  return files;
}

// The game at its main menu saves a language chosen in its options, then
// closes with 0.
static void expectAChoiceSavedThenClose(GameProcess& game, const fs::path& dir) {
  EXPECT_EQ(chooseGermanInTheOptions(dir).options().language(), "german");
  xdo("key Escape");  // closes the options window
  std::this_thread::sleep_for(500ms);
  xdo("key Escape");  // closes the game
  EXPECT_EQ(game.waitForExit(10s), 0);
}

TEST(GameProcess, ASecondGameOnTheSameSaveFolderSaysSoAndTheFirstPlaysOn) {
  REQUIRE_GAME_ENVIRONMENT();
  RunDir run;
  prepareRun(run);
  GameProcess first(run.path);
  waitForMainMenu();
  ASSERT_TRUE(first.running());
  const auto before = folderFiles(run.path);
  GameProcess second(run.path, false, Sound::NullDevice, "", "second.log");
  EXPECT_EQ(second.waitForExit(30s), 1);
  EXPECT_EQ(fileBytes(run.path / "second.log"),
            "zarbolt: another game is already running on the save folder " + run.path.string() + "\n");
  EXPECT_EQ(folderFiles(run.path), before) << "the second game touched a file";
  ASSERT_TRUE(first.running());
  // The first game still saves what the player changes.
  expectAChoiceSavedThenClose(first, run.path);
}

TEST(GameProcess, AGameKilledOutrightDoesNotBlockTheNextStart) {
  REQUIRE_GAME_ENVIRONMENT();
  RunDir run;
  prepareRun(run);
  {
    GameProcess killed(run.path);
    waitForMainMenu();
    ASSERT_TRUE(killed.running());
    killed.signal(SIGKILL);
    EXPECT_EQ(killed.waitForExit(10s), 128 + SIGKILL);
  }
  GameProcess next(run.path);
  waitForMainMenu();
  ASSERT_TRUE(next.running()) << fileBytes(run.path / "game.log");
  expectAChoiceSavedThenClose(next, run.path);
}

TEST(GameProcess, AMissingResourceFileEndsTheGameWithOne) {
  REQUIRE_GAME_ENVIRONMENT();
  RunDir run;
  // A copy of the assets tree made of links, without one sound.
  for (const auto& entry : fs::recursive_directory_iterator(kAssets)) {
    fs::path target = run.path / "assets" / fs::relative(entry.path(), kAssets);
    if (entry.is_directory())
      fs::create_directories(target);
    else if (entry.path().filename() != "trash.ogg")
      fs::create_symlink(entry.path(), target);
  }
  writeSave(run.path);
  GameProcess game(run.path, false, Sound::NullDevice, "ZARBOLT_DATA='" + run.path.string() + "'");
  EXPECT_EQ(game.waitForExit(30s), 1);
}

TEST(GameProcess, ASaveFolderThatCannotBeWrittenEndsTheGameWithOne) {
  REQUIRE_GAME_ENVIRONMENT();
  RunDir run;
  bool root = geteuid() == 0;
  // Root writes anywhere: the game then runs as "nobody" in a root-owned folder.
  fs::permissions(run.path, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  GameProcess game(run.path, root);
  EXPECT_EQ(game.waitForExit(30s), 1);
  EXPECT_FALSE(fs::exists(run.path / "zorvel.sav"));
  // One line says what could not be written, where and why.
  std::string log = fileBytes(run.path / "game.log");
  const std::string line = "zarbolt: cannot write the save file " + (run.path / "zorvel.sav.tmp").string() +
                           ": Permission denied\n";
  EXPECT_NE(log.find(line), std::string::npos) << log;
}

// Level A won with the pointer and the launch key in the real game, online
// with a local platform database: the save keeps the slot's and the best
// scores, and the solution reaches the level's three boards.
TEST(GameProcess, AVictoryWonWithRealInputKeepsItsScoresAndUploadsThem) {
  REQUIRE_GAME_ENVIRONMENT();
  if (!fs::exists(kPlatformTool)) GTEST_SKIP() << "needs zarbolt-platform";
  RunDir run;
  prepareRun(run);
  const fs::path db = run.path / "platform.db";
  ASSERT_EQ(std::system((kPlatformTool + " '" + db.string() + "' init > /dev/null").c_str()), 0);
  setenv("ZARBOLT_PLATFORM", db.c_str(), 1);
  GameProcess game(run.path);
  unsetenv("ZARBOLT_PLATFORM");
  waitForMainMenu();
  ASSERT_TRUE(game.running());
  ASSERT_TRUE(openLevelFromMainMenu(run.path, 0, 290, 960));  // level A
  std::this_thread::sleep_for(1s);
  xdo("key Control_L");  // the help opens at the first visit: its key closes it
  std::this_thread::sleep_for(500ms);
  // Level A's own In at (5, 1) to (0, 0) and its Out at (2, 3) to (1, 0): the
  // pointer carries a monster above its feet, which choose the cell.
  clickDesign(1088, 541);
  clickDesign(526, 84);
  clickDesign(518, 475);
  clickDesign(760, 128);
  xdo("key space");  // launch
  SaveFile saved;
  for (int i = 0; i < 150 && !(saved.level_size() > 0 && saved.level(0).isfinished()); ++i) {
    std::this_thread::sleep_for(100ms);
    saved = readSave(run.path / "zorvel.sav");
  }
  ASSERT_TRUE(saved.level_size() > 0 && saved.level(0).isfinished());
  const SaveFile::Level& a = saved.level(0);
  ASSERT_GE(a.slot_size(), 1);
  const auto& slot = a.slot(a.lastslot()).scores();
  EXPECT_EQ(slot.monstersnb(), 2);
  EXPECT_EQ(slot.tilesnb(), 2);
  EXPECT_EQ(slot.movesnb(), 2);
  EXPECT_EQ(a.bestscores().monstersnb(), 2);
  EXPECT_EQ(a.bestscores().tilesnb(), 2);
  EXPECT_EQ(a.bestscores().movesnb(), 2);
  EXPECT_TRUE(saved.level(1).isunlocked());
  EXPECT_TRUE(saved.level(2).isunlocked());
  std::this_thread::sleep_for(2s);  // the three uploads, one after the other
  leaveTheVictoryAndTheGame(game);
  for (const char* board : {"level0monsters", "level0tiles", "level0moves"}) {
    std::string rows = boardEntries(db, run.path, board);
    EXPECT_NE(rows.find(" 2 "), std::string::npos) << board << ": " << rows;
  }
}

TEST(GameProcess, SignalsToEndTheGameEndItLikeClosingItsWindow) {
  REQUIRE_GAME_ENVIRONMENT();
  struct Case {
    const char* name;
    int number;
  };
  const Case cases[] = {{"SIGTERM", SIGTERM}, {"SIGINT", SIGINT}, {"SIGHUP", SIGHUP}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunDir run;
    prepareRun(run);
    GameProcess game(run.path);
    xdo("search --sync --name '^Zarbolt$'");
    std::this_thread::sleep_for(3s);
    ASSERT_TRUE(game.running());
    game.signal(c.number);
    EXPECT_EQ(game.waitForExit(10s), 0);
    EXPECT_EQ(fileBytes(run.path / "zorvel.sav"), fileBytes(run.path / "zorvel.sav.bak"));
    EXPECT_EQ(readSave(run.path / "zorvel.sav").level_size(), 42);
  }
}

TEST(GameProcess, WithoutADisplayTheGameSaysSoAndEndsWithOne) {
  REQUIRE_GAME_ENVIRONMENT();
  struct Case {
    const char* name;
    const char* environment;
  };
  const Case cases[] = {{"no DISPLAY", "-u DISPLAY"}, {"a display nobody serves", "DISPLAY=:97"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunDir run;
    prepareRun(run);
    GameProcess game(run.path, false, Sound::NullDevice, c.environment);
    EXPECT_EQ(game.waitForExit(20s), 1);
    std::string log = fileBytes(run.path / "game.log");
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    EXPECT_NE(log.find("zarbolt: "), std::string::npos) << log;
    EXPECT_NE(log.find("display"), std::string::npos) << log;
    // Nothing of the player's was touched.
    EXPECT_EQ(readSave(run.path / "zorvel.sav").options().window().x(), 1280);
  }
}

TEST(GameProcess, ASavedWindowLargerThanTheScreenOpensAtTheScreenSize) {
  REQUIRE_GAME_ENVIRONMENT();
  RunDir run;
  prepareRun(run, "english", [](SaveFile& save) {
    save.mutable_options()->mutable_window()->set_x(16384);
    save.mutable_options()->mutable_window()->set_y(16384);
  });
  GameProcess game(run.path);
  xdo("search --sync --name '^Zarbolt$'");
  std::this_thread::sleep_for(2s);
  // The window's size is saved at every start.
  SaveFile saved = readSave(run.path / "zorvel.sav");
  EXPECT_GT(saved.options().window().x(), 0);
  EXPECT_LE(saved.options().window().x(), 1920);
  EXPECT_LE(saved.options().window().y(), 1080);
  game.signal(SIGTERM);
  game.waitForExit(10s);
}

namespace {
// Where the pointer goes so that a carried monster's feet stand in a cell:
// the carried monster hangs below the pointer by its kind's offset.
struct FootOffset {
  float x, y;
};
constexpr FootOffset kInFoot{1.5f, 142.f}, kOutFoot{-8.5f, 142.f};

void dropInCell(int column, int row, FootOffset foot) {
  float x = 612.f + static_cast<float>(column - row) * 114.f;
  float y = 145.f + static_cast<float>(column + row) * 66.f + 66.f;
  clickDesign(x - foot.x, y - foot.y);
}
// A board monster stands around its cell's anchor point.
void clickMonster(int column, int row, int button = 1) {
  clickDesign(612.f + static_cast<float>(column - row) * 114.f + 20.f, 145.f + static_cast<float>(column + row) * 66.f,
              button);
}

int lightCell(const SaveFile& save, int level, int column, int row) {
  const SaveFile::Level& e = save.level(level);
  return e.slot(e.lastslot()).map().monster(column + 7 * row);
}
}  // namespace

// Editing with real input from a first-start save: level A's help paged to
// its end and won with the mouse alone; in level B a monster thrown into the
// trash comes back to the palette, is taken again and placed, an attribute
// changed with the right button, two monsters exchanged, the run buttons
// pressed; then back out of the level and the menus. With no platform
// chosen, the first start made platform.db in the folder: level A's victory
// is on its boards beside the developer's row.
TEST(GameProcess, ALevelIsEditedAndWonWithTheMouse) {
  REQUIRE_GAME_ENVIRONMENT();
  RunDir run;
  prepareRun(run);
  GameProcess game(run.path);
  waitForMainMenu();
  ASSERT_TRUE(openLevelFromMainMenu(run.path, 0, 290, 960));
  std::this_thread::sleep_for(1s);
  // The help opens by itself the first time; clicks page it to its end.
  SaveFile saved = readSave(run.path / "zorvel.sav");
  ASSERT_GT(saved.level_size(), 2);
  for (int i = 0; i < 40 && !saved.level(0).hasbeenopenedonce(); ++i) {
    clickDesign(900, 150);
    saved = readSave(run.path / "zorvel.sav");
    ASSERT_GT(saved.level_size(), 2);
  }
  ASSERT_TRUE(saved.level(0).hasbeenopenedonce());

  // Level A with the mouse alone: In and Out onto the cursor's path, launch.
  clickMonster(5, 1);
  dropInCell(0, 0, kInFoot);
  clickMonster(2, 3);
  dropInCell(1, 0, kOutFoot);
  clickDesign(1196, 964);  // the launch button
  for (int i = 0; i < 150 && !saved.level(0).isfinished(); ++i) {
    std::this_thread::sleep_for(100ms);
    saved = readSave(run.path / "zorvel.sav");
  }
  ASSERT_TRUE(saved.level(0).isfinished());
  std::this_thread::sleep_for(1s);
  clickDesign(1500, 830);  // back to the level menu

  // Level B: its own board " v  &. ".
  std::this_thread::sleep_for(2s);
  ASSERT_TRUE(openLevelFromMainMenu(run.path, 2, 560, 960));
  std::this_thread::sleep_for(1s);
  xdo("key Control_L");  // closes the help of the first visit
  std::this_thread::sleep_for(500ms);
  clickMonster(4, 0);             // the In
  clickDesign(290 - 1.5f, 840 - 142);  // its feet over the trash
  saved = readSave(run.path / "zorvel.sav");
  EXPECT_EQ(lightCell(saved, 2, 4, 0), 0);
  clickDesign(217, 948);  // the palette's first icon: the In is back
  dropInCell(0, 0, kInFoot);
  clickMonster(1, 0, 3);  // the right button turns the 'v'
  clickMonster(5, 0);     // the Out onto the In: they exchange
  dropInCell(0, 0, kOutFoot);
  saved = readSave(run.path / "zorvel.sav");
  EXPECT_EQ(lightCell(saved, 2, 0, 0), 2);  // Out
  EXPECT_EQ(lightCell(saved, 2, 5, 0), 1);  // In
  EXPECT_EQ(lightCell(saved, 2, 1, 0), 3);  // '>'
  EXPECT_EQ(lightCell(saved, 2, 4, 0), 0);
  const std::string program = saved.level(2).slot(saved.level(2).lastslot()).map().SerializeAsString();
  clickDesign(1330, 964);  // step: starts a run
  clickDesign(1460, 964);  // speed x4
  clickDesign(1196, 964);  // launch: runs on
  std::this_thread::sleep_for(1s);
  clickDesign(1196, 964);  // stop
  clickDesign(1460, 964);  // x20
  clickDesign(1460, 964);  // x1
  ASSERT_TRUE(game.running());
  saved = readSave(run.path / "zorvel.sav");
  EXPECT_EQ(saved.level(2).slot(saved.level(2).lastslot()).map().SerializeAsString(), program);
  // Back, page by page, out of the level and the menus: the game ends with 0.
  for (int i = 0; i < 8 && game.running(); ++i) {
    xdo("key Escape");
    std::this_thread::sleep_for(1500ms);
  }
  EXPECT_EQ(game.waitForExit(10s), 0);
  if (!fs::exists(kPlatformTool)) return;
  for (const char* board : {"level0monsters", "level0tiles", "level0moves"}) {
    std::string rows = boardEntries(run.path / "platform.db", run.path, board);
    EXPECT_EQ(rows.rfind("1 2 ", 0), 0u) << board << ": " << rows;  // the player first on a tie
    EXPECT_NE(rows.find(" Dev\n"), std::string::npos) << board << ": " << rows;
  }
}

namespace {
constexpr FootOffset kFloorFoot{-9.6f, 162.6f};
// Design points of the level's widgets and of the options window's entries.
constexpr float kLaunchX = 1196, kLaunchY = 964, kMenuX = 1720, kMenuY = 964;
constexpr float kFloorArrowX = 1320, kFloorUpY = 727, kFloorDownY = 858;
constexpr float kFirstIconX = 217, kFirstIconY = 948, kExitLevelX = 530, kExitLevelY = 858;

// A cell of a dark level's current slot, floor index 0 (4F) to 6 (B3F); -1
// while the slot is not saved yet.
int darkCell(const SaveFile& save, int level, int floor, int column, int row) {
  if (save.level_size() <= level) return -1;
  const SaveFile::Level& e = save.level(level);
  if (e.slot_size() <= e.lastslot()) return -1;
  const auto& map = e.slot(e.lastslot()).map();
  int i = column + 7 * row + 28 * floor;
  return i < map.monster_size() ? map.monster(i) : -1;
}
}  // namespace

// Dark A edited on three floors with the mouse, the floor selector's arrows
// and the Up and Down keys, each monster read back on its floor from the
// save; the level left through the options window's "Exit Level" (the level
// menu answers: its world switch is saved), entered again with the program
// kept, and won with the launch button.
TEST(GameProcess, ADarkLevelIsEditedOnEveryFloorLeftThroughItsOptionsAndWon) {
  REQUIRE_GAME_ENVIRONMENT();
  using Map = SaveFile::Level::Slot::Map;
  constexpr int kDarkA = 1, k2F = 2, k1F = 3, kB1F = 4;
  RunDir run;
  // Level A won: its dark twin and level B are open, the level menu shows the dark world.
  prepareRun(run, "english", [](SaveFile& save) {
    save.mutable_level(0)->set_isfinished(true);
    save.mutable_level(0)->set_isfresh(false);
    save.mutable_level(1)->set_isunlocked(true);
    save.mutable_level(1)->set_hasbeenopenedonce(true);
    save.mutable_level(2)->set_isunlocked(true);
    save.set_isdarkworld(true);
  });
  GameProcess game(run.path);
  waitForMainMenu();
  ASSERT_TRUE(openLevelFromMainMenu(run.path, kDarkA, 290, 960));
  std::this_thread::sleep_for(1s);
  auto cellIs = [&](int floor, int column, int row, int type) {
    return waitForSave(run.path, [&](const SaveFile& s) { return darkCell(s, kDarkA, floor, column, row) == type; });
  };
  // Its own monsters: the In on 2F at (1, 2), the ladder on 1F (the start
  // floor) at (4, 1), the Out on B1F at (5, 3).
  clickDesign(kFloorArrowX, kFloorUpY);  // 2F
  clickMonster(1, 2);
  dropInCell(0, 0, kInFoot);
  EXPECT_EQ(darkCell(cellIs(k2F, 0, 0, Map::MN_SAV_IN), kDarkA, k2F, 0, 0), Map::MN_SAV_IN);
  clickDesign(kFirstIconX, kFirstIconY);  // a ladder from the palette, turned down
  dropInCell(1, 0, kFloorFoot);
  clickMonster(1, 0, 3);
  EXPECT_EQ(darkCell(cellIs(k2F, 1, 0, Map::MN_SAV_FLOOR_LOW), kDarkA, k2F, 1, 0), Map::MN_SAV_FLOOR_LOW);

  xdo("key Down");  // 1F
  std::this_thread::sleep_for(300ms);
  clickMonster(4, 1);
  dropInCell(0, 0, kFloorFoot);
  EXPECT_EQ(darkCell(cellIs(k1F, 0, 0, Map::MN_SAV_FLOOR), kDarkA, k1F, 0, 0), Map::MN_SAV_FLOOR);
  clickDesign(kFirstIconX, kFirstIconY);
  dropInCell(1, 0, kFloorFoot);
  clickMonster(1, 0, 3);
  EXPECT_EQ(darkCell(cellIs(k1F, 1, 0, Map::MN_SAV_FLOOR_LOW), kDarkA, k1F, 1, 0), Map::MN_SAV_FLOOR_LOW);

  clickDesign(kFloorArrowX, kFloorDownY);  // B1F
  clickMonster(5, 3);
  dropInCell(1, 0, kOutFoot);
  SaveFile saved = cellIs(kB1F, 1, 0, Map::MN_SAV_OUT);
  EXPECT_EQ(darkCell(saved, kDarkA, kB1F, 1, 0), Map::MN_SAV_OUT);
  EXPECT_EQ(darkCell(saved, kDarkA, kB1F, 5, 3), Map::MN_SAV_NONE);
  EXPECT_EQ(darkCell(saved, kDarkA, k2F, 1, 2), Map::MN_SAV_NONE);
  EXPECT_EQ(darkCell(saved, kDarkA, k1F, 4, 1), Map::MN_SAV_NONE);

  // Up again to 1F: the right button turns that floor's ladder up and down.
  xdo("key Up");
  std::this_thread::sleep_for(300ms);
  clickMonster(1, 0, 3);
  EXPECT_EQ(darkCell(cellIs(k1F, 1, 0, Map::MN_SAV_FLOOR), kDarkA, k1F, 1, 0), Map::MN_SAV_FLOOR);
  clickMonster(1, 0, 3);
  EXPECT_EQ(darkCell(cellIs(k1F, 1, 0, Map::MN_SAV_FLOOR_LOW), kDarkA, k1F, 1, 0), Map::MN_SAV_FLOOR_LOW);

  // Out through the options window; in the level menu the right button
  // switches the world shown, which is saved: the puzzles, light, dark again.
  clickDesign(kMenuX, kMenuY);
  clickDesign(kExitLevelX, kExitLevelY);
  std::this_thread::sleep_for(1s);
  clickDesign(900, 500, 3);
  EXPECT_TRUE(waitForSave(run.path, [](const SaveFile& s) { return s.ispuzzleworld(); }).ispuzzleworld());
  clickDesign(900, 500, 3);
  SaveFile light = waitForSave(run.path, [](const SaveFile& s) { return !s.ispuzzleworld(); });
  EXPECT_FALSE(light.ispuzzleworld());
  EXPECT_FALSE(light.isdarkworld());
  clickDesign(900, 500, 3);
  ASSERT_TRUE(waitForSave(run.path, [](const SaveFile& s) { return s.isdarkworld(); }).isdarkworld());

  // In again: the program was kept, and the launch button wins with it.
  clickDesign(290, 960);
  std::this_thread::sleep_for(2s);
  clickDesign(kLaunchX, kLaunchY);
  saved = waitForSave(
      run.path, [](const SaveFile& s) { return s.level_size() > kDarkA && s.level(kDarkA).isfinished(); }, 90s);
  ASSERT_TRUE(saved.level(kDarkA).isfinished());
  EXPECT_EQ(saved.level(kDarkA).bestscores().monstersnb(), 5);
  EXPECT_EQ(saved.level(kDarkA).bestscores().tilesnb(), 5);
  EXPECT_EQ(saved.level(kDarkA).bestscores().movesnb(), 5);
  std::this_thread::sleep_for(1s);
  leaveTheVictoryAndTheGame(game);
}

namespace {
// What the system clipboard holds, read by xclip from the game that owns it.
std::string clipboardText() {
  std::string text;
  if (FILE* pipe = popen("timeout 5 xclip -o -selection clipboard 2>/dev/null", "r")) {
    char buffer[512];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
    pclose(pipe);
  }
  return text;
}

}  // namespace

// Editing level A with the pointer, then undo and redo with their keys, copy
// to the system clipboard, paste a program from it, a refused paste, the
// paste undone, and a paste into the second slot: each step read back from
// the save file.
TEST(GameProcess, EditsAreUndoneRedoneCopiedAndPastedWithTheKeys) {
  REQUIRE_GAME_ENVIRONMENT();
  if (std::system("command -v xclip > /dev/null") != 0) GTEST_SKIP() << "needs xclip";
  RunDir run;
  prepareRun(run);
  GameProcess game(run.path);
  waitForMainMenu();
  ASSERT_TRUE(game.running());
  ASSERT_TRUE(openLevelFromMainMenu(run.path, 0, 290, 960));  // level A
  std::this_thread::sleep_for(1s);
  xdo("key Control_L");  // the help opens at the first visit: its key, alone, closes it
  std::this_thread::sleep_for(500ms);

  using Map = SaveFile::Level::Slot::Map;
  // Cells of a slot (the current one by default), as saved: index column + 7 x row.
  auto savedCells = [&](int slot = -1) {
    SaveFile s = readSave(run.path / "zorvel.sav");
    std::vector<int> cells;
    if (s.level_size() > 0) {
      const SaveFile::Level& a = s.level(0);
      int shown = slot < 0 ? static_cast<int>(a.lastslot()) : slot;
      if (a.slot_size() > shown)
        for (int v : a.slot(shown).map().monster()) cells.push_back(v);
    }
    cells.resize(28, -1);
    return cells;
  };
  auto waitFor = [&](int cell, int type) {
    for (int i = 0; i < 50 && savedCells()[static_cast<size_t>(cell)] != type; ++i) std::this_thread::sleep_for(100ms);
    return savedCells()[static_cast<size_t>(cell)];
  };

  // The level's own In at (5, 1) goes to (0, 0).
  clickDesign(1088, 541);
  clickDesign(526, 84);
  ASSERT_EQ(waitFor(0, Map::MN_SAV_IN), Map::MN_SAV_IN);
  EXPECT_EQ(savedCells()[12], Map::MN_SAV_NONE);

  xdo("key ctrl+z");
  EXPECT_EQ(waitFor(12, Map::MN_SAV_IN), Map::MN_SAV_IN);
  EXPECT_EQ(savedCells()[0], Map::MN_SAV_NONE);
  xdo("key ctrl+y");
  EXPECT_EQ(waitFor(0, Map::MN_SAV_IN), Map::MN_SAV_IN);
  EXPECT_EQ(savedCells()[12], Map::MN_SAV_NONE);

  xdo("key ctrl+c");
  std::this_thread::sleep_for(500ms);
  EXPECT_EQ(clipboardText(), "zarbolt level 0\n&      \n       \n       \n  .    \n");

  // A program with the In at (3, 0) and the Out at (3, 3).
  offerClipboard(run.path, "zarbolt level 0\n   &   \n       \n       \n   .   \n");
  xdo("key ctrl+v");
  EXPECT_EQ(waitFor(3, Map::MN_SAV_IN), Map::MN_SAV_IN);
  EXPECT_EQ(savedCells()[24], Map::MN_SAV_OUT);
  EXPECT_EQ(savedCells()[0], Map::MN_SAV_NONE);

  // Not a program: nothing changes.
  offerClipboard(run.path, "Shopping list: cans, more cans\n");
  xdo("key ctrl+v");
  std::this_thread::sleep_for(1s);
  EXPECT_EQ(savedCells()[3], Map::MN_SAV_IN);

  // The paste was one step.
  xdo("key ctrl+z");
  EXPECT_EQ(waitFor(0, Map::MN_SAV_IN), Map::MN_SAV_IN);
  EXPECT_EQ(savedCells()[3], Map::MN_SAV_NONE);
  EXPECT_EQ(savedCells()[23], Map::MN_SAV_OUT);

  // The slot button shows the second slot; a program whose trailing blanks
  // and last rows a chat cut goes there: the In at (6, 0), the Out at (5, 2).
  clickDesign(192, 840);
  for (int i = 0; i < 50 && readSave(run.path / "zorvel.sav").level(0).lastslot() != 1; ++i)
    std::this_thread::sleep_for(100ms);
  ASSERT_EQ(readSave(run.path / "zorvel.sav").level(0).lastslot(), 1u);
  offerClipboard(run.path, "zarbolt level 0\n      &\n\n     .\n");
  xdo("key ctrl+v");
  EXPECT_EQ(waitFor(6, Map::MN_SAV_IN), Map::MN_SAV_IN);
  const std::vector<int> second = savedCells(1), first = savedCells(0);
  for (int cell = 0; cell < 28; ++cell) {
    SCOPED_TRACE(cell);
    EXPECT_EQ(second[static_cast<size_t>(cell)],
              cell == 6 ? Map::MN_SAV_IN : cell == 19 ? Map::MN_SAV_OUT : Map::MN_SAV_NONE);
    EXPECT_EQ(first[static_cast<size_t>(cell)],
              cell == 0 ? Map::MN_SAV_IN : cell == 23 ? Map::MN_SAV_OUT : Map::MN_SAV_NONE);
  }

  xdo("key Escape");  // to the level menu
  std::this_thread::sleep_for(1s);
  xdo("key Escape");  // to the main menu
  std::this_thread::sleep_for(1s);
  xdo("key Escape");  // closes the game
  EXPECT_EQ(game.waitForExit(10s), 0);
}

namespace {
// A rectangle of the screen (design coordinates of the 1280 x 720 window at
// (0, 0)) saved as a picture.
void grabDesign(const fs::path& file, int x, int y, int width, int height) {
  std::ostringstream command;
  command << "import -window root -crop " << width * 2 / 3 << "x" << height * 2 / 3 << "+" << x * 2 / 3 << "+"
          << y * 2 / 3 << " +repage '" << file.string() << "' 2>/dev/null";
  std::system(command.str().c_str());
}

// The pixels two pictures differ by (ImageMagick's count, with some fuzz),
// or -1 without ImageMagick.
long differingPixels(const fs::path& a, const fs::path& b) {
  std::string command = "compare -metric AE -fuzz 10% '" + a.string() + "' '" + b.string() + "' null: 2>&1";
  long value = -1;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    double v = -1;
    if (std::fscanf(pipe, "%lf", &v) == 1) value = static_cast<long>(v);
    pclose(pipe);
  }
  return value;
}

void keys(const std::string& key, int times) {
  for (int i = 0; i < times; ++i) {
    xdo("key " + key);
    std::this_thread::sleep_for(400ms);
  }
}

// The score panel's three counters, and the board with the cursor shrunk to
// a twentieth (the monsters' breathing vanishes, a cursor a cell away does
// not), saved as pictures NAME-counters.png and NAME-board.png in dir; with
// ZARBOLT_TEST_SCREENSHOTS set, the whole screen too, into that folder.
void grabRun(const fs::path& dir, const std::string& name) {
  // A loaded machine may still be taking the last keys: the counters are
  // taken once two grabs half a second apart agree.
  const fs::path counters = dir / (name + "-counters.png"), before = dir / (name + "-counters-before.png");
  grabDesign(before, 1450, 590, 100, 280);
  for (int i = 0; i < 20; ++i) {
    std::this_thread::sleep_for(500ms);
    grabDesign(counters, 1450, 590, 100, 280);
    if (differingPixels(before, counters) == 0) break;
    fs::copy_file(counters, before, fs::copy_options::overwrite_existing);
  }
  const fs::path board = dir / (name + "-board.png");
  grabDesign(board, 60, 100, 1400, 780);
  std::system(("convert '" + board.string() + "' -scale 5% '" + board.string() + "'").c_str());
  if (const char* shots = std::getenv("ZARBOLT_TEST_SCREENSHOTS"))
    std::system(("import -window root '" + (fs::path(shots) / (name + ".png")).string() + "' 2>/dev/null").c_str());
}

// How far NAME-board.png is from the reference board at best over a few
// grabs: the monsters breathe and the marks pulse, so one grab may catch a
// frame a pixel or two off what the same moment shows later.
long boardDifference(const fs::path& dir, const std::string& name, const fs::path& reference) {
  const fs::path board = dir / (name + "-board.png");
  long best = differingPixels(board, reference);
  for (int i = 0; i < 6 && best > 0; ++i) {
    std::this_thread::sleep_for(300ms);
    grabDesign(board, 60, 100, 1400, 780);
    std::system(("convert '" + board.string() + "' -scale 5% '" + board.string() + "'").c_str());
    long now = differingPixels(board, reference);
    if (now >= 0 && (best < 0 || now < best)) best = now;
  }
  return best;
}
}  // namespace

// Level +3 (dark) with its reference solution pasted: nine steps forward and
// three back show the counters and the cursor of six steps; a breakpoint set
// with Control and the right button pauses a run at x20 on its cell.
TEST(GameProcess, ARunIsSteppedBackAndPausesOnABreakpointSetWithThePointer) {
  REQUIRE_GAME_ENVIRONMENT();
  if (std::system("command -v xclip > /dev/null") != 0) GTEST_SKIP() << "needs xclip";
  if (std::system("command -v compare > /dev/null") != 0) GTEST_SKIP() << "needs ImageMagick";
  constexpr int kLevel = 11;  // +3, dark: it starts on 2F
  RunDir run;
  prepareRun(run, "english", [](SaveFile& save) {
    for (int i = 0; i <= kLevel; ++i) {
      save.mutable_level(i)->set_isunlocked(true);
      save.mutable_level(i)->set_isfresh(false);
      if (i < kLevel) save.mutable_level(i)->set_isfinished(true);
    }
    save.mutable_level(kLevel)->set_hasbeenopenedonce(true);
    save.set_isdarkworld(true);
  });
  std::ifstream solution(std::string(ZARBOLT_SOURCE_DIR) + "/data/solutions/level-11.txt");
  std::string program = "zarbolt level 11\n" + std::string(std::istreambuf_iterator<char>(solution), {});
  GameProcess game(run.path);
  waitForMainMenu();
  ASSERT_TRUE(openLevelFromMainMenu(run.path, kLevel, 830, 690));
  std::this_thread::sleep_for(1s);
  offerClipboard(run.path, program);
  xdo("key ctrl+v");
  // The slot holds the whole solution once the paste is saved.
  std::istringstream lines(program);
  std::string line;
  std::getline(lines, line);  // "zarbolt level 11"
  std::vector<int> wanted;
  for (int r = 0; r < 28 && std::getline(lines, line); ++r)
    for (int c = 0; c < 7; ++c) wanted.push_back(monsterTypeOfCharacter(c < static_cast<int>(line.size()) ? line[c] : ' '));
  auto slotCells = [&](const SaveFile& s) {
    std::vector<int> cells(28 * 7, -1);
    for (int floor = 0; floor < 7; ++floor)
      for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 7; ++c) cells[static_cast<size_t>(floor * 28 + r * 7 + c)] = darkCell(s, kLevel, floor, c, r);
    return cells;
  };
  SaveFile pasted = waitForSave(run.path, [&](const SaveFile& s) { return slotCells(s) == wanted; });
  ASSERT_EQ(slotCells(pasted), wanted);

  keys("Tab", 9);
  grabRun(run.path, "nine");
  keys("shift+Tab", 3);
  grabRun(run.path, "nine-three-back");
  keys("space", 1);  // resumes the paused run
  keys("space", 1);  // stops it
  keys("Tab", 6);
  grabRun(run.path, "six");
  const fs::path& d = run.path;
  EXPECT_EQ(differingPixels(d / "nine-three-back-counters.png", d / "six-counters.png"), 0);
  EXPECT_GT(differingPixels(d / "nine-counters.png", d / "six-counters.png"), 0);
  // The board shows the cursor where six steps leave it, not three cells on.
  // The game still shows six steps: its board may be grabbed again.
  const long sameMoment = boardDifference(d, "six", d / "nine-three-back-board.png");
  const long threeCellsOn = differingPixels(d / "nine-board.png", d / "six-board.png");
  EXPECT_GE(sameMoment, 0);
  EXPECT_LE(sameMoment, 2);
  EXPECT_GE(threeCellsOn, 8);
  keys("space", 2);  // resumes, then stops

  // A breakpoint on the Out of 3F, one floor up, with Control and the right button.
  keys("Up", 1);
  const float outX = (2 - 2) * 114.f + 612.f, outY = (2 + 2) * 66.f + 145.f + 66.f;
  std::ostringstream move;
  move << "mousemove " << static_cast<int>(outX * 2 / 3) << " " << static_cast<int>(outY * 2 / 3);
  xdo(move.str());
  std::this_thread::sleep_for(300ms);
  xdo("keydown ctrl");
  xdo("click 3");
  xdo("keyup ctrl");
  const int outCell = 2 + 7 * 2 + 28 * 1;
  SaveFile marked = waitForSave(run.path, [&](const SaveFile& s) {
    return s.level_size() > kLevel && s.level(kLevel).slot(s.level(kLevel).lastslot()).breakpoints_size() == 1;
  });
  const auto& slot = marked.level(kLevel).slot(marked.level(kLevel).lastslot());
  ASSERT_EQ(slot.breakpoints_size(), 1);
  EXPECT_EQ(slot.breakpoints(0), outCell);
  xdo("mousemove 800 700");  // the pointer away from the board
  // What fifteen steps show: the cursor has just entered the marked cell, the
  // first time it comes there.
  keys("Tab", 15);
  grabRun(run.path, "fifteen");
  keys("space", 2);
  // At x20 the run pauses when the cursor first enters the cell: after 15 cells.
  keys("BackSpace", 2);
  keys("space", 1);
  for (int i = 0; i < 30; ++i) {
    std::this_thread::sleep_for(500ms);
    grabDesign(d / "paused-on-breakpoint-counters.png", 1450, 590, 100, 280);
    if (differingPixels(d / "paused-on-breakpoint-counters.png", d / "fifteen-counters.png") == 0) break;
  }
  grabRun(run.path, "paused-on-breakpoint");
  EXPECT_EQ(differingPixels(d / "paused-on-breakpoint-counters.png", d / "fifteen-counters.png"), 0);
  EXPECT_LE(boardDifference(d, "paused-on-breakpoint", d / "fifteen-board.png"), 2);

  xdo("key Escape");  // to the level menu
  std::this_thread::sleep_for(1s);
  xdo("key Escape");  // to the main menu
  std::this_thread::sleep_for(1s);
  xdo("key Escape");  // closes the game
  EXPECT_EQ(game.waitForExit(10s), 0);
}

// The author's play-test: "zarbolt --puzzle FILE" opens straight in the
// puzzle, its help read to the end with clicks, its program pasted with
// Ctrl+V and launched with the space bar, won; the save keeps the puzzle
// finished with the headless runner's scores, its local boards hold the
// player's row, and leaving the puzzle leaves the game. A second start opens
// the puzzle without its help.
TEST(GameProcess, APuzzleStartedFromTheCommandLineIsPastedWonAndKept) {
  REQUIRE_GAME_ENVIRONMENT();
  if (std::system("command -v xclip > /dev/null") != 0) GTEST_SKIP() << "needs xclip";
  RunDir run;
  prepareRun(run);
  fs::copy_file(std::string(ZARBOLT_BINARY_DIR) + "/puzzles/double-take.txt", run.path / "double-take.txt");
  HeadlessRunner runner;
  PuzzleFile file = loadPuzzleFile((run.path / "double-take.txt").string(), runner);
  ASSERT_TRUE(file.puzzle);
  const std::string id = file.puzzle->id();
  const std::vector<std::string> rows = {">&:.:+v", "^    .<", "       ", "       "};
  LevelDefinition scoring;
  file.puzzle->buildScoringLevel(scoring);
  const CheckResult expected =
      runner.scoreSolution(packRows(rows, false), *file.puzzle, scoring.inputs, scoring.expected);
  ASSERT_FALSE(expected.failed);

  const std::string arguments = "--puzzle '" + (run.path / "double-take.txt").string() + "'";
  {
    GameProcess game(run.path, false, Sound::NullDevice, "", "game.log", arguments);
    xdo("search --sync --name '^Zarbolt$'");
    // Opening the puzzle writes its entry into the save.
    const SaveFile::PuzzleProgress* kept = nullptr;
    SaveFile save;
    for (int i = 0; i < 240 && !kept; ++i) {
      std::this_thread::sleep_for(500ms);
      save = readSave(run.path / "zorvel.sav");
      kept = puzzleIn(save, id);
    }
    ASSERT_NE(kept, nullptr) << fileBytes(run.path / "game.log");
    std::this_thread::sleep_for(1s);
    // The help opens at the first visit: read to its end, click after click.
    for (int i = 0; i < 20; ++i) {
      clickDesign(960, 300);
      save = readSave(run.path / "zorvel.sav");
      kept = puzzleIn(save, id);
      if (kept && kept->progress().hasbeenopenedonce()) break;
    }
    ASSERT_TRUE(kept && kept->progress().hasbeenopenedonce());

    offerClipboard(run.path, "zarbolt puzzle " + id + "\n>&:.:+v\n^    .<\n");
    xdo("key ctrl+v");
    for (int i = 0; i < 50; ++i) {
      save = readSave(run.path / "zorvel.sav");
      kept = puzzleIn(save, id);
      if (kept && kept->progress().slot_size() > 0 &&
          kept->progress().slot(kept->progress().lastslot()).map().monster(1) == SaveFile::Level::Slot::Map::MN_SAV_IN)
        break;
      std::this_thread::sleep_for(100ms);
    }
    xdo("key space");  // launch
    std::this_thread::sleep_for(300ms);
    xdo("key BackSpace");  // speed x4
    std::this_thread::sleep_for(300ms);
    xdo("key BackSpace");  // speed x20
    for (int i = 0; i < 1200; ++i) {
      save = readSave(run.path / "zorvel.sav");
      kept = puzzleIn(save, id);
      if (kept && kept->progress().isfinished()) break;
      std::this_thread::sleep_for(100ms);
    }
    ASSERT_TRUE(kept && kept->progress().isfinished());
    EXPECT_EQ(kept->progress().bestscores().monstersnb(), expected.monstersNb);
    EXPECT_EQ(kept->progress().bestscores().tilesnb(), expected.tilesNb);
    EXPECT_EQ(kept->progress().bestscores().movesnb(), expected.movesNb);
    // No level of the game was touched.
    for (int i = 1; i < save.level_size(); ++i) EXPECT_FALSE(save.level(i).isunlocked()) << i;

    // The local boards of the puzzle hold the player's row.
    std::string entries;
    for (int i = 0; i < 50 && entries.empty(); ++i) {
      std::this_thread::sleep_for(200ms);
      entries = boardEntries(run.path / "platform.db", run.path, "puzzle" + id + "monsters");
    }
    EXPECT_NE(entries.find(" " + std::to_string(expected.monstersNb) + " "), std::string::npos) << entries;

    std::this_thread::sleep_for(1s);
    clickDesign(1500, 830);  // the victory's way on: out of the puzzle, and out of the game
    EXPECT_EQ(game.waitForExit(10s), 0);
  }
  {
    GameProcess again(run.path, false, Sound::NullDevice, "", "game2.log", arguments);
    xdo("search --sync --name '^Zarbolt$'");
    std::this_thread::sleep_for(8s);
    // Where the help's dark window would stand, the light tiles of the board.
    const double mean = screenGrey(480, 400, 300, 60, "mean");
    if (mean >= 0) {
      EXPECT_GT(mean, 0.45);
    }
    xdo("key Escape");  // the options window
    std::this_thread::sleep_for(1s);
    again.signal(SIGTERM);
    EXPECT_EQ(again.waitForExit(10s), 0);
  }
}

#ifdef ZARBOLT_SERVER_EXE

// A first start against a leaderboard server with the developer's rows on
// every board, up to the level menu: a few requests (the account, the two
// parts of the boards' summaries, the achievements, and a check every 5
// seconds), not the boards one by one.
TEST(GameProcess, StartingAgainstAServerAndOpeningTheLevelMenuTakesAFewRequests) {
  REQUIRE_GAME_ENVIRONMENT();
  if (!fs::exists(kPlatformTool)) GTEST_SKIP() << "needs zarbolt-platform";
  PostgresCluster cluster;
  ASSERT_TRUE(cluster.ok()) << cluster.reason();
  ASSERT_TRUE(cluster.createDatabase("boards"));
  RunDir run;
  prepareRun(run);
  const fs::path adminToken = run.path / "admin.token";
  {
    std::ofstream out(adminToken);
    out << std::string(64, 'a') << "\n";
  }
  fs::permissions(adminToken, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace);
  const fs::path log = run.path / "server.log";
  ServerProcess server(ZARBOLT_SERVER_EXE, cluster.conninfo("boards"), 0, {"--admin-token-file", adminToken.string()},
                       log.string());
  ASSERT_FALSE(server.url().empty()) << fileBytes(log);
  ASSERT_EQ(std::system((kPlatformTool + " " + server.url() + " --token '" + adminToken.string() +
                         "' seed-dev > /dev/null 2>&1")
                            .c_str()),
            0);
  const size_t seeded = logLines(log).size();

  const auto started = std::chrono::steady_clock::now();
  GameProcess game(run.path, false, Sound::NullDevice, "ZARBOLT_PLATFORM=" + server.url());
  waitForMainMenu();
  clickDesign(1540, 430);  // "Play": the level menu with its panels
  std::this_thread::sleep_for(1s);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::vector<std::string> lines = logLines(log);
  std::vector<std::string> start(lines.begin() + static_cast<std::ptrdiff_t>(seeded), lines.end());
  std::string all;
  size_t checks = 0;
  for (const std::string& line : start) {
    all += line + "\n";
    if (line == "GET /v1/summaries/mine 304") ++checks;
  }
  // The start itself: the account, the player's part of the summaries, the
  // part every player shares, and the achievements. Each online check since
  // (every 5 s, however long a loaded machine takes to load) costs one
  // request that carries nothing new, the shared part's tag included.
  EXPECT_LE(start.size() - checks, 4u) << "in " << seconds << " s:\n" << all;
  EXPECT_LE(static_cast<double>(checks), seconds / 5 + 1) << "in " << seconds << " s:\n" << all;
  EXPECT_NE(all.find("GET /v1/summaries/shared 200"), std::string::npos) << all;
  EXPECT_NE(all.find("GET /v1/summaries/mine 200"), std::string::npos) << all;
  EXPECT_EQ(all.find("/entries"), std::string::npos) << all;
  std::printf("%zu requests in %.1f s to the level menu, %zu of them checks\n%s", start.size(), seconds, checks, all.c_str());

  xdo("key Escape");  // to the main menu
  std::this_thread::sleep_for(1s);
  xdo("key Escape");  // closes the game
  EXPECT_EQ(game.waitForExit(10s), 0);
}
#endif
