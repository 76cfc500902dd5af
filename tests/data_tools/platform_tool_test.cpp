// zarbolt-platform DB COMMAND: the database tool, and the save inspector
// taking its first-start language from the platform it names.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <sstream>

#include "support/temp_folder.hpp"
#include "support/tool_runner.hpp"

namespace {
// Each test gets an initialised database in its own temporary folder; tool puts the database path
// before the command.
class PlatformTool : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(tool({"init"}).status, 0); }
  ToolResult tool(std::vector<std::string> args) {
    args.insert(args.begin(), db);
    return runTool(ZARBOLT_PLATFORM_EXE, args);
  }
  // Writes a four-row board file whose first row is given and whose other rows are blank.
  void writeBoard(const std::string& name, const std::string& topRow) {
    writeBytes(folder.file(name), topRow + "\n       \n       \n       \n");
  }
  TempFolder folder;
  std::string db = folder.file("platform.db");
};

TEST_F(PlatformTool, InitCreatesThe126BoardsListedByName) {
  ToolResult r = tool({"boards"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<std::string> lines = linesOf(r.out);
  // 126 boards are 42 levels times monsters, moves and tiles; sorted as strings, level10 comes
  // right after level0 and level9tiles ends the list.
  ASSERT_EQ(lines.size(), 126u);
  EXPECT_EQ(lines.front(), "level0monsters 0");
  EXPECT_EQ(lines[1], "level0moves 0");
  EXPECT_EQ(lines[3], "level10monsters 0");
  EXPECT_EQ(lines.back(), "level9tiles 0");
  EXPECT_TRUE(std::is_sorted(lines.begin(), lines.end()));
  EXPECT_EQ(tool({"init"}).status, 0);  // a second init keeps everything
}

TEST_F(PlatformTool, AddKeepsTheBestAndEntriesFollowTheGameOrder) {
  writeBoard("quick.txt", "&.     ");
  EXPECT_EQ(tool({"add", "level0tiles", "50", "mia", "9"}).status, 0);
  // A worse (higher) score for an account already on the board is not stored.
  EXPECT_EQ(tool({"add", "level0tiles", "50", "mia", "12"}).out, "kept: the stored score is better or equal\n");
  EXPECT_EQ(tool({"add", "level0tiles", "51", "al", "9", folder.file("quick.txt")}).status, 0);
  EXPECT_EQ(tool({"add", "level0tiles", "1", "me", "9"}).status, 0);
  EXPECT_EQ(tool({"add", "level0tiles", "52", "bo", "3"}).status, 0);
  ToolResult r = tool({"entries", "level0tiles"});
  ASSERT_EQ(r.status, 0) << r.err;
  // Lowest score comes first; among the three tied at 9 the order is account 1, 51, 50, and
  // account 1 is listed as Player although it was added as me.
  EXPECT_EQ(r.out, "52 3 Bo\n1 9 Player\n51 9 Al\n50 9 Mia\n");

  EXPECT_EQ(tool({"remove", "level0tiles", "51"}).out, "removed\n");
  EXPECT_EQ(linesOf(tool({"entries", "level0tiles"}).out).size(), 3u);
  // The first 31 characters are the first two lines, 17 and 14 bytes long.
  EXPECT_EQ(tool({"boards"}).out.substr(0, 31), "level0monsters 0\nlevel0moves 0\n");
}

TEST_F(PlatformTool, PlayerPersonaLanguageFriendsAndAchievements) {
  EXPECT_EQ(tool({"player", "777", "Kim"}).status, 0);
  EXPECT_EQ(tool({"persona", "offline"}).status, 0);
  EXPECT_EQ(tool({"language", "german"}).status, 0);
  EXPECT_EQ(tool({"friends", "5", "6"}).status, 0);
  EXPECT_EQ(tool({"friends"}).status, 0);
  ToolResult a = tool({"achievements"});
  ASSERT_EQ(a.status, 0);
  // The achievement listing has 35 lines, with cheater among them at 0.
  EXPECT_EQ(linesOf(a.out).size(), 35u);
  EXPECT_NE(a.out.find("cheater 0\n"), std::string::npos);
  EXPECT_EQ(tool({"reset-achievements"}).status, 0);

  // A first start of the game takes its language from the platform.
  TempFolder saves;
  // ZARBOLT_PLATFORM points the save inspector at this database; the saves folder is empty, so
  // this is a first start and it takes the language set above.
  ToolResult save = runTool(ZARBOLT_CHECK_EXE, {"save", saves.path()}, {{"ZARBOLT_PLATFORM", db}});
  ASSERT_EQ(save.status, 0) << save.err;
  EXPECT_NE(save.out.find("language=german\n"), std::string::npos) << save.out;
}

TEST_F(PlatformTool, SeedDevScoresTheReferenceSolutionsAndSkipsMissingOnes) {
  TempFolder solutions;
  // Files are named by two-digit level; this board scores 2 on all three level-0 boards.
  writeBytes(solutions.file("level-00.txt"), "&.     \n       \n       \n       \n");
  writeBytes(solutions.file("level-02.txt"), "       \n       \n       \n       \n");  // fails
  ToolResult r = tool({"seed-dev", "--solutions", solutions.path(), "--seed", "3"});
  // A missing or failing solution makes the exit status 1, while the levels that pass are still
  // scored.
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("level 0: monsters=2 tiles=2 moves=2"), std::string::npos) << r.out;
  EXPECT_NE(r.err.find("level 1: no reference solution"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("level 2: " + solutions.file("level-02.txt") + " fails on a fresh instance"),
            std::string::npos) << r.err;
  for (const char* board : {"level0monsters", "level0tiles", "level0moves"}) {
    std::vector<std::string> lines = linesOf(tool({"entries", board}).out);
    ASSERT_EQ(lines.size(), 1u) << board;
    EXPECT_NE(lines[0].find(" 2 Dev"), std::string::npos) << lines[0];
  }
  // A failing solution adds no entry to its boards.
  EXPECT_TRUE(tool({"entries", "level2moves"}).out.empty());
}

TEST_F(PlatformTool, BadArgumentsExitWithStatusTwoAndOneLine) {
  writeBoard("light.txt", "&.     ");
  // Each case has a wrong argument count, an unknown level, a bad number, a board file the level
  // cannot take or a missing file; each must exit 2 with one stderr line.
  const std::vector<std::vector<std::string>> cases = {
      {"frob"},
      {"boards", "extra"},
      {"add", "level0tiles", "5", "x"},
      {"add", "level42tiles", "5", "x", "3"},
      {"add", "level0tiles", "-5", "x", "3"},
      {"add", "level0tiles", "5", "x", "three"},
      {"add", "level1tiles", "5", "x", "3", folder.file("light.txt")},
      {"add", "level0tiles", "5", "x", "3", folder.file("missing.txt")},
      {"entries"},
      {"remove", "level0tiles"},
      {"persona", "away"},
      {"friends", "me"},
      {"seed-dev", "extra"},
  };
  for (const auto& args : cases) {
    ToolResult r = tool(args);
    EXPECT_EQ(r.status, 2) << args[0];
    EXPECT_EQ(linesOf(r.err).size(), 1u) << args[0] << ": " << r.err;
  }
  // A database file that does not exist is a usage error rather than a database failure, and so is
  // a missing command.
  ToolResult missing = runTool(ZARBOLT_PLATFORM_EXE, {folder.file("none.db"), "boards"});
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(linesOf(missing.err).size(), 1u);
  EXPECT_EQ(runTool(ZARBOLT_PLATFORM_EXE, {db}).status, 2);
}

// Runs raw SQL on a database file; the ASSERT returns from this void helper if the open fails.
void runSql(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// Names of all tables in name order, read straight from sqlite_master.
std::vector<std::string> tableNames(const std::string& path) {
  std::vector<std::string> names;
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name", -1, &s, nullptr);
  while (sqlite3_step(s) == SQLITE_ROW) names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
  sqlite3_finalize(s);
  sqlite3_close(db);
  return names;
}

TEST_F(PlatformTool, ADatabaseThatFailsIsNamedForWhatItIsWithStatusOne) {
  struct Case {
    const char* what;
    std::function<void(const std::string& db)> prepare;
    std::vector<std::string> args;
    const char* said;
  };
  // Each case spoils the database in one way and expects status 1, one stderr line and a message
  // naming the damage.
  const std::vector<Case> cases = {
      {"damaged", [](const std::string& db) { writeBytes(db, std::string(4096, 'x')); }, {"boards"}, "damaged"},
      {"another program's", [](const std::string& db) { runSql(db, "CREATE TABLE photos(id INTEGER)"); },
       {"entries", "level0tiles"}, "not a platform database"},
      {"a bad stored account",
       [](const std::string& db) { runSql(db, "UPDATE settings SET value = 'abc' WHERE key = 'account'"); },
       {"entries", "level0tiles"}, "account"},
      {"boards gone", [](const std::string& db) { runSql(db, "DELETE FROM boards"); }, {"entries", "level0tiles"},
       "no board level0tiles"},
  };
  for (const Case& c : cases) {
    TempFolder own;
    std::string path = own.file("platform.db");
    // Only the foreign-database case skips init, so its file holds just the photos table.
    if (std::string(c.what) != "another program's") ASSERT_EQ(runTool(ZARBOLT_PLATFORM_EXE, {path, "init"}).status, 0);
    c.prepare(path);
    std::vector<std::string> args = c.args;
    args.insert(args.begin(), path);
    ToolResult r = runTool(ZARBOLT_PLATFORM_EXE, args);
    EXPECT_EQ(r.status, 1) << c.what << ": " << r.err;
    EXPECT_EQ(linesOf(r.err).size(), 1u) << c.what << ": " << r.err;
    EXPECT_NE(r.err.find(c.said), std::string::npos) << c.what << ": " << r.err;
  }
}

// Another connection holds an exclusive transaction while the tool runs, so the tool cannot read;
// it must report busy with status 1.
TEST_F(PlatformTool, ALockedDatabaseIsReportedBusy) {
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(db.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  ToolResult r = tool({"boards"});
  // The lock is released before the checks so the final boards call can succeed.
  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_EQ(linesOf(r.err).size(), 1u) << r.err;
  EXPECT_NE(r.err.find("busy"), std::string::npos) << r.err;
  EXPECT_EQ(tool({"boards"}).status, 0);
}

TEST_F(PlatformTool, InitRefusesADatabaseOfAnotherProgram) {
  std::string foreign = folder.file("photos.db");
  runSql(foreign, "CREATE TABLE photos(id INTEGER)");
  ToolResult r = runTool(ZARBOLT_PLATFORM_EXE, {foreign, "init"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(linesOf(r.err).size(), 1u) << r.err;
  EXPECT_NE(r.err.find("photos"), std::string::npos) << r.err;
  // The refused init leaves the foreign file with only its own table.
  EXPECT_EQ(tableNames(foreign), std::vector<std::string>{"photos"});
  // An empty SQLite file is fine to set up.
  std::string empty = folder.file("empty.db");
  // Setting user_version writes an SQLite file that has no tables.
  runSql(empty, "PRAGMA user_version = 1");
  EXPECT_EQ(runTool(ZARBOLT_PLATFORM_EXE, {empty, "init"}).status, 0);
}
}  // namespace
