// The platform the game starts with: ZARBOLT_PLATFORM chooses it, and without
// it the local database in the save folder, made and seeded at the first
// start, reused afterwards, and never touched when it is not ours.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "online/developer_rows.hpp"
#include "online/http_platform.hpp"
#include "online/leaderboard_names.hpp"
#include "online/local_platform_file.hpp"
#include "online/platform_database.hpp"
#include "online/platform_factory.hpp"
#include "online/player_name.hpp"
#include "online/sqlite_platform.hpp"
#include "online/unavailable_platform.hpp"
#include "support/temp_folder.hpp"

namespace {
// Reference solutions in the source tree, from which the first start seeds the developer's rows.
const std::string kSolutions = std::string(ZARBOLT_SOURCE_DIR) + "/data/solutions";

// ZARBOLT_PLATFORM set (or unset, with null) for one test.
class PlatformVariable {
 public:
  // The old value is saved before anything changes; a null value unsets the variable for the
  // object's lifetime.
  explicit PlatformVariable(const char* value) {
    if (const char* old = std::getenv(kPlatformVariable)) old_ = old, hadOld_ = true;
    if (value)
      setenv(kPlatformVariable, value, 1);
    else
      unsetenv(kPlatformVariable);
  }
  // Restores the saved value, or unsets the variable if it had none, so one test's setting never
  // reaches the next.
  ~PlatformVariable() {
    if (hadOld_)
      setenv(kPlatformVariable, old_.c_str(), 1);
    else
      unsetenv(kPlatformVariable);
  }

 private:
  std::string old_;
  bool hadOld_ = false;
};

class LocalPlatform : public ::testing::Test {
 protected:
  // One start of the game's platform in the folder; what it said on stderr in said.
  bool start(const std::string& solutions = kSolutions) {
    // With the variable unset, createPlatform picks the local database in the folder, as the
    // backend test shows.
    PlatformVariable unset(nullptr);
    // Capture spans init and shutdown, so said holds everything the whole start printed.
    testing::internal::CaptureStderr();
    std::unique_ptr<Platform> platform = createPlatform(folder.path(), solutions);
    bool available = platform->init();
    platform->shutdown();
    said = testing::internal::GetCapturedStderr();
    return available;
  }
  // Opens the file the platform left in the folder, passing false where the tests that make a
  // database pass true.
  std::unique_ptr<PlatformDatabase> openDatabase() { return PlatformDatabase::open(dbPath(), false); }
  std::string dbPath() const { return folder.file(kLocalPlatformFileName); }
  // A missing or unreadable board records a failure and returns no rows.
  std::vector<StoredEntry> entriesOf(PlatformDatabase& db, const std::string& board) {
    BoardHandle handle = 0;
    bool found = false;
    std::vector<StoredEntry> rows;
    EXPECT_TRUE(db.findBoard(board, handle, found) && found && db.entries(handle, rows)) << board;
    return rows;
  }

  TempFolder folder;
  std::string said;
};

// First start: nothing on stderr, player 1 named from the login, persona online, and each of the
// 42 levels' three boards holding exactly the developer's row.
TEST_F(LocalPlatform, TheFirstStartMakesTheDatabaseWithTheDevelopersRowsAndThePlayersName) {
  ASSERT_TRUE(start());
  EXPECT_EQ(said, "");
  auto db = openDatabase();
  ASSERT_TRUE(db);
  std::string name, persona;
  ASSERT_TRUE(db->personName(1, name));
  EXPECT_EQ(name, playerNameFromLogin(loginName()));
  ASSERT_TRUE(db->setting("persona", persona));
  EXPECT_EQ(persona, "online");
  // Every board holds the developer's row, scored as seed-dev scores it.
  ReferenceSolutions reference = loadReferenceSolutions(kSolutions, false);
  ASSERT_EQ(reference.solutions.size(), 42u);
  for (const ReferenceSolution& s : reference.solutions) {
    // Ordered monsters, tiles, moves to match BoardKind values 0, 1, 2.
    const int32_t scores[kBoardKinds] = {s.monsters, s.tiles, s.moves};
    for (int k = 0; k < kBoardKinds; ++k) {
      std::string board = leaderboardName(s.level, static_cast<BoardKind>(k));
      auto rows = entriesOf(*db, board);
      ASSERT_EQ(rows.size(), 1u) << board;
      EXPECT_EQ(rows[0].account, kDeveloperAccountId);
      EXPECT_EQ(rows[0].name, kDeveloperName);
      EXPECT_EQ(rows[0].score, scores[k]) << board;
      EXPECT_EQ(rows[0].details, s.details) << board;
    }
  }
  // Nothing of the building is left beside it.
  int files = 0;
  // The comma and the void cast count entries without an unused-variable warning; a single file
  // means only the database is left.
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) ++files, (void)entry;
  EXPECT_EQ(files, 1);
}

// A removed developer row and a renamed player both survive the second start, so a later start
// neither reseeds nor renames.
TEST_F(LocalPlatform, ALaterStartUsesTheDatabaseAsItIs) {
  ASSERT_TRUE(start());
  {
    auto db = openDatabase();
    ASSERT_TRUE(db);
    BoardHandle board = 0;
    bool found = false, removed = false;
    ASSERT_TRUE(db->findBoard("level0moves", board, found) && found);
    ASSERT_TRUE(db->removeEntry(board, kDeveloperAccountId, removed) && removed);
    ASSERT_TRUE(db->setPersonName(1, "Renamed"));
  }
  ASSERT_TRUE(start());
  auto db = openDatabase();
  EXPECT_TRUE(entriesOf(*db, "level0moves").empty());
  std::string name;
  ASSERT_TRUE(db->personName(1, name));
  EXPECT_EQ(name, "Renamed");
}

// Four files that are not a usable database of ours: each start reports unavailable, leaves the
// bytes as they were and prints one line naming the path.
TEST_F(LocalPlatform, AFileThatIsNotOurDatabaseIsLeftAloneAndTheGamePlaysOffline) {
  struct Case {
    const char* name;
    std::function<void(const std::string&)> make;
  };
  const Case cases[] = {
      {"not SQLite", [](const std::string& p) { writeBytes(p, std::string(4096, 'z')); }},
      {"an empty file", [](const std::string& p) { writeBytes(p, ""); }},
      {"a damaged database",
       [](const std::string& p) {
         auto db = PlatformDatabase::open(p, true);
         ASSERT_TRUE(db && db->createSchema());
         db.reset();
         std::string bytes = readBytes(p);
         // Every seventh byte from offset 100 is overwritten, leaving the 100-byte SQLite header
         // intact so the file still opens as SQLite.
         for (size_t i = 100; i < bytes.size(); i += 7) bytes[i] = static_cast<char>(0xa5);
         writeBytes(p, bytes);
       }},
      {"another program's database",
       [](const std::string& p) {
         auto db = PlatformDatabase::open(p, true);  // an empty database: no table of ours
         ASSERT_TRUE(db);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Removed first so each case starts from nothing.
    std::filesystem::remove(dbPath());
    c.make(dbPath());
    const std::string before = readBytes(dbPath());
    EXPECT_FALSE(start());
    EXPECT_EQ(readBytes(dbPath()), before);
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("playing offline: " + dbPath()), std::string::npos) << said;
  }
}

// Without usable reference solutions the start still succeeds, warns in one line and makes every
// board empty.
TEST_F(LocalPlatform, WithoutReferenceSolutionsTheDatabaseStartsWithoutTheDevelopersRows) {
  struct Case {
    const char* name;
    std::string folder;
  };
  TempFolder empty;
  const Case cases[] = {{"a missing folder", folder.file("no-such-folder")},
                        {"an empty folder", empty.path()},
                        {"no folder given", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(dbPath());
    EXPECT_TRUE(start(c.folder));
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("without the developer's rows"), std::string::npos) << said;
    auto db = openDatabase();
    ASSERT_TRUE(db);
    std::vector<std::pair<std::string, int>> boards;
    ASSERT_TRUE(db->boards(boards));
    // 126 boards: three for each of the 42 levels.
    EXPECT_EQ(boards.size(), 126u);
    for (const auto& [board, count] : boards) EXPECT_EQ(count, 0) << board;
  }
}

TEST_F(LocalPlatform, ALeftoverOfAStartKilledWhileBuildingDoesNotBlockTheNext) {
  // A half-written file named like the build's temporary one does not stop a full build: the
  // developer's row is there afterwards.
  writeBytes(folder.file(std::string(kLocalPlatformFileName) + ".new-Ab12Cd"), "half made");
  EXPECT_TRUE(start());
  auto db = openDatabase();
  ASSERT_TRUE(db);
  EXPECT_EQ(entriesOf(*db, "level0monsters").size(), 1u);
}

// The save folder path is a regular file, so nothing can be created in it: init fails and prints
// one line.
TEST_F(LocalPlatform, ASaveFolderWhereNothingCanBeMadeGivesOfflineInOneLine) {
  PlatformVariable unset(nullptr);
  const std::string notAFolder = folder.file("a-file");
  writeBytes(notAFolder, "x");
  testing::internal::CaptureStderr();
  std::unique_ptr<Platform> platform = createPlatform(notAFolder, kSolutions);
  EXPECT_FALSE(platform->init());
  said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_NE(said.find("playing offline: cannot create"), std::string::npos) << said;
}

TEST_F(LocalPlatform, TheVariableChoosesTheBackend) {
  const std::string other = folder.file("other.db");
  // Given a schema so that, in the path case, init has a database of ours to open.
  auto made = PlatformDatabase::open(other, true);
  ASSERT_TRUE(made && made->createSchema());
  struct Case {
    const char* value;
    bool sqlite, http, unavailable;
    bool makesLocalFile;
  };
  // Unset or empty picks SQLite on the save folder's file; "offline" the unavailable platform; a
  // path SQLite on that file; an http URL the HTTP platform.
  const Case cases[] = {
      {nullptr, true, false, false, true},
      {"", true, false, false, true},
      {"offline", false, false, true, false},
      {other.c_str(), true, false, false, false},
      {"http://127.0.0.1:1", false, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value ? c.value : "unset");
    std::filesystem::remove(dbPath());
    PlatformVariable variable(c.value);
    std::unique_ptr<Platform> platform = createPlatform(folder.path(), kSolutions);
    EXPECT_EQ(dynamic_cast<SqlitePlatform*>(platform.get()) != nullptr, c.sqlite);
    EXPECT_EQ(dynamic_cast<HttpPlatform*>(platform.get()) != nullptr, c.http);
    EXPECT_EQ(dynamic_cast<UnavailablePlatform*>(platform.get()) != nullptr, c.unavailable);
    // The file is removed before each case, so exists() shows whether this case alone made it.
    EXPECT_EQ(std::filesystem::exists(dbPath()), c.makesLocalFile);
    // Only the SQLite cases are started, each needing a database that init can open.
    if (c.sqlite) {
      EXPECT_TRUE(platform->init());
      platform->shutdown();
    }
  }
}

// Login names are cleaned like shown names: a capital first letter, control bytes dropped, invalid
// bytes turned into ?, a blank name made Player, and 300 bytes cut to 128. Any form of dev, in any
// case or with invisible characters, becomes Player, while a name that only begins with it, such
// as devon, is kept.
TEST(PlayerName, TheLoginNameIsCleanedLikeEveryNameShown) {
  struct Case {
    std::string login, name;
  };
  const Case cases[] = {
      {"ada", "Ada"},
      {"Bob", "Bob"},
      {"", "Player"},
      {"   ", "Player"},
      {"\x01zoe\n", "Zoe"},
      {"\xc3\xa9mile", "\xc3\xa9mile"},
      {"\xff" "x", "?x"},
      {std::string(300, 'q'), "Q" + std::string(127, 'q')},
      {"dev", "Player"},  // the developer's name is the developer's alone
      {"DEV\u200B", "Player"},
      {"devon", "Devon"},
  };
  for (const Case& c : cases) EXPECT_EQ(playerNameFromLogin(c.login), c.name) << c.login;
}
}  // namespace
