#pragma once
// A real local platform database in a temporary folder, with helpers to fill it.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>
#include <string>
#include <vector>

#include "language/grid.hpp"
#include "language/headless_runner.hpp"
#include "online/leaderboard_names.hpp"
#include "online/online_services.hpp"
#include "online/platform_database.hpp"
#include "online/sqlite_platform.hpp"
#include "support/temp_folder.hpp"

class PlatformFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    path = folder.file("platform.db");
    // The test reads and writes beside the platform's worker, as a tool does: it waits for the worker's locks.
    db = PlatformDatabase::openChecked(path, true, PlatformDatabase::kToolBusyWaitMilliseconds).db;
    ASSERT_TRUE(db && db->createSchema());
  }

  std::unique_ptr<OnlineServices> startServices() {
    return std::make_unique<OnlineServices>(std::make_unique<SqlitePlatform>(path));
  }

  // Waits until the platform's worker has done what was asked of it: its
  // results are then handed out at the next pump. (The game never waits: it
  // pumps again a frame later.)
  static void finishWork(OnlineServices& services) {
    auto* platform = dynamic_cast<SqlitePlatform*>(&services.platform());
    ASSERT_NE(platform, nullptr);
    platform->waitForWorker();
  }

  BoardHandle boardOf(const std::string& name) {
    BoardHandle board = 0;
    bool found = false;
    EXPECT_TRUE(db->findBoard(name, board, found) && found) << name;
    return board;
  }

  void addEntry(const std::string& board, uint32_t account, const std::string& name, int32_t score,
                std::vector<int32_t> details = {}) {
    StoredEntry e{account, name, score, std::move(details)};
    bool changed = false;
    ASSERT_TRUE(db->upload(boardOf(board), e, UploadMethod::ForceUpdate, changed));
    ASSERT_TRUE(db->setPersonName(account, name));
  }

  std::vector<StoredEntry> entriesOf(const std::string& board) {
    std::vector<StoredEntry> rows;
    EXPECT_TRUE(db->entries(boardOf(board), rows));
    return rows;
  }

  // Runs a statement on a second connection, as another program would.
  void sqlFromOutside(const std::string& sql) {
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    sqlite3_busy_timeout(other, PlatformDatabase::kToolBusyWaitMilliseconds);
    ASSERT_EQ(sqlite3_exec(other, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(other);
    sqlite3_close(other);
  }

  TempFolder folder;
  std::string path;
  std::unique_ptr<PlatformDatabase> db;
};

// A light board from its top row; the other rows stay empty.
inline std::vector<int32_t> packedTopRow(const std::string& row) {
  std::vector<int> types(kCells, 0);
  for (size_t c = 0; c < row.size() && c < 7; ++c) types[c] = monsterTypeOfCharacter(row[c]);
  return packSolution(types, false);
}
