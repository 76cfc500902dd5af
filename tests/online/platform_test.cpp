// The platform layer: handler slots and the pump, the local backend and its
// worker thread, achievements with set/store semantics and the persona check.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

#include "online/unavailable_platform.hpp"
#include "platform_fixture.hpp"

namespace {
TEST_F(PlatformFixture, ResultsArriveOnlyInsideThePump) {
  SqlitePlatform platform(path);
  ASSERT_TRUE(platform.init());
  int calls = 0;
  BoardFound got;
  CallSlot<BoardFound> slot([&](const BoardFound& r, bool io) {
    ++calls;
    got = r;
    EXPECT_FALSE(io);
  });
  slot.bind(platform, platform.findLeaderboard("level3tiles"));
  EXPECT_TRUE(slot.pending());
  platform.waitForWorker();
  EXPECT_EQ(calls, 0);  // done on the worker, handed out by the pump only
  platform.runCallbacks();
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(got.found);
  EXPECT_EQ(got.board, boardOf("level3tiles"));
  EXPECT_FALSE(slot.pending());
  platform.runCallbacks();
  EXPECT_EQ(calls, 1);
}

TEST_F(PlatformFixture, ANewBindingDropsThePendingResult) {
  SqlitePlatform platform(path);
  ASSERT_TRUE(platform.init());
  std::vector<BoardHandle> seen;
  CallSlot<BoardFound> slot([&](const BoardFound& r, bool) { seen.push_back(r.board); });
  slot.bind(platform, platform.findLeaderboard("level0moves"));
  slot.bind(platform, platform.findLeaderboard("level1moves"));
  platform.waitForWorker();
  platform.runCallbacks();
  EXPECT_EQ(seen, std::vector<BoardHandle>{boardOf("level1moves")});

  // A slot destroyed before the pump is simply forgotten.
  {
    CallSlot<BoardFound> gone([&](const BoardFound&, bool) { ADD_FAILURE() << "delivered to a dead slot"; });
    gone.bind(platform, platform.findLeaderboard("level2moves"));
  }
  platform.waitForWorker();
  platform.runCallbacks();
}

TEST_F(PlatformFixture, UnknownBoardIsNotFoundAndABrokenDatabaseReportsAnIoFailure) {
  SqlitePlatform platform(path);
  ASSERT_TRUE(platform.init());
  bool found = true, failure = true;
  CallSlot<BoardFound> slot([&](const BoardFound& r, bool io) {
    found = r.found;
    failure = io;
  });
  slot.bind(platform, platform.findLeaderboard("level42moves"));
  platform.waitForWorker();
  platform.runCallbacks();
  EXPECT_FALSE(found);
  EXPECT_FALSE(failure);

  sqlFromOutside("ALTER TABLE boards RENAME TO boards_gone");
  slot.bind(platform, platform.findLeaderboard("level0moves"));
  platform.waitForWorker();
  platform.runCallbacks();
  EXPECT_TRUE(failure);
}

TEST_F(PlatformFixture, MissingOrForeignDatabaseMeansUnavailable) {
  EXPECT_FALSE(SqlitePlatform(folder.file("missing.db")).init());
  writeBytes(folder.file("not-a-database.db"), "hello, this is not SQLite at all, just some text.");
  EXPECT_FALSE(SqlitePlatform(folder.file("not-a-database.db")).init());
  sqlFromOutside("DROP TABLE friends");
  EXPECT_FALSE(SqlitePlatform(path).init());
}


TEST_F(PlatformFixture, UnavailablePlatformKeepsTheGameOffline) {
  OnlineServices services(std::make_unique<UnavailablePlatform>());
  services.startSession();
  EXPECT_FALSE(services.platformAvailable());
  EXPECT_FALSE(services.online());
  services.step(10.0);
  services.unlockAchievement("specialIn", true);
  EXPECT_FALSE(services.isAchievementUnlocked("specialIn"));
  EXPECT_EQ(services.gameLanguage(), "");
}

TEST_F(PlatformFixture, AchievementsAreSetThenStored) {
  auto services = startServices();
  services->unlockAchievement("specialIn", true);  // stats not there yet: ignored
  services->startSession();
  EXPECT_TRUE(services->online());
  EXPECT_FALSE(services->statsReady());
  finishWork(*services);
  services->step(0);
  ASSERT_TRUE(services->statsReady());

  services->unlockAchievement("specialIn", false);
  EXPECT_TRUE(services->isAchievementUnlocked("specialIn"));
  auto stored = [&](const std::string& name) {
    std::vector<std::pair<std::string, bool>> states;
    EXPECT_TRUE(db->achievements(states));
    for (const auto& [n, achieved] : states)
      if (n == name) return achieved;
    return false;
  };
  EXPECT_FALSE(stored("specialIn"));
  services->storeStats();
  finishWork(*services);
  EXPECT_TRUE(stored("specialIn"));
  services->unlockAchievement("cheater", true);
  finishWork(*services);
  EXPECT_TRUE(stored("cheater"));
  EXPECT_FALSE(services->isAchievementUnlocked("noSuchAchievement"));
}

// Each check answers from what the worker read last and has it read again:
// a change of persona shows at the check after the one that read it.
TEST_F(PlatformFixture, PersonaCheckEveryFiveSeconds) {
  ASSERT_TRUE(db->setSetting("persona", "offline"));
  ASSERT_TRUE(db->setSetting("account", "4242"));
  auto services = startServices();
  services->startSession();
  EXPECT_TRUE(services->platformAvailable());
  EXPECT_FALSE(services->online());
  EXPECT_EQ(localAccountId, 4242u);
  finishWork(*services);

  ASSERT_TRUE(db->setSetting("persona", "online"));
  services->step(4.9);
  services->step(0.2);  // past 5 s: the check reads the database again
  EXPECT_FALSE(services->online());
  finishWork(*services);
  services->step(4.9);
  EXPECT_FALSE(services->online());
  services->step(0.2);  // back online, stats asked for
  EXPECT_TRUE(services->online());
  EXPECT_FALSE(services->statsReady());
  finishWork(*services);
  services->step(0.0);
  EXPECT_TRUE(services->statsReady());

  ASSERT_TRUE(db->setSetting("persona", "offline"));
  for (int i = 0; i < 310; ++i) services->step(1.0 / 60);
  finishWork(*services);
  for (int i = 0; i < 310; ++i) services->step(1.0 / 60);
  EXPECT_FALSE(services->online());
}

// Another program holding the database's exclusive lock, released on another
// thread after a while: a call that waited for the lock would then succeed.
class LockFromOutside {
 public:
  explicit LockFromOutside(const std::string& path) {
    EXPECT_EQ(sqlite3_open(path.c_str(), &other_), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(other_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  }
  void releaseAfter(std::chrono::milliseconds delay) {
    releaser_ = std::thread([this, delay] {
      std::this_thread::sleep_for(delay);
      release();
    });
  }
  void waitForRelease() {
    if (releaser_.joinable()) releaser_.join();
  }
  ~LockFromOutside() {
    waitForRelease();
    release();
  }

 private:
  void release() {
    if (!other_) return;
    sqlite3_exec(other_, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other_);
    other_ = nullptr;
  }
  sqlite3* other_ = nullptr;
  std::thread releaser_;
};

TEST_F(PlatformFixture, ALockedDatabaseMakesOneCheckOfflineWithoutWaitingForTheLock) {
  ASSERT_TRUE(db->setSetting("account", "4242"));
  auto services = startServices();
  services->startSession();
  ASSERT_TRUE(services->online());
  finishWork(*services);
  {
    LockFromOutside lock(path);
    lock.releaseAfter(std::chrono::milliseconds(700));
    services->step(5.1);  // the check has the settings read again: the read meets the lock
    finishWork(*services);
    services->step(5.1);  // and did not wait for it
    EXPECT_FALSE(services->online());
    lock.waitForRelease();
  }
  services->step(5.1);  // the database is free again
  finishWork(*services);
  services->step(5.1);
  EXPECT_TRUE(services->online());
  finishWork(*services);
  services->step(0.0);
  EXPECT_TRUE(services->statsReady());
}

TEST_F(PlatformFixture, ADatabaseLockedAtStartIsThePlatformOfflineUntilAFreeRead) {
  ASSERT_TRUE(db->setSetting("account", "4242"));
  localAccountId = 0;
  auto lock = std::make_unique<LockFromOutside>(path);
  lock->releaseAfter(std::chrono::milliseconds(700));
  auto services = startServices();
  services->startSession();
  EXPECT_TRUE(services->platformAvailable());
  EXPECT_FALSE(services->online());
  lock.reset();
  services->step(5.1);
  finishWork(*services);
  services->step(5.1);
  EXPECT_TRUE(services->online());
  EXPECT_EQ(localAccountId, 4242u);
  finishWork(*services);
  services->step(0.0);
  EXPECT_TRUE(services->statsReady());
}

TEST_F(PlatformFixture, UploadsOnALockedDatabaseFailAtOnceAndSucceedOnceItIsFree) {
  SqlitePlatform platform(path);
  ASSERT_TRUE(platform.init());
  const BoardHandle board = boardOf("level0moves");
  bool success = false, failure = false;
  CallSlot<ScoreUploaded> slot([&](const ScoreUploaded& r, bool io) {
    success = r.success;
    failure = io;
  });
  {
    LockFromOutside lock(path);
    lock.releaseAfter(std::chrono::milliseconds(700));
    slot.bind(platform, platform.uploadLeaderboardScore(board, UploadMethod::KeepBest, 5, nullptr, 0));
    platform.waitForWorker();
    platform.runCallbacks();
    EXPECT_TRUE(failure);
    EXPECT_FALSE(success);
  }
  slot.bind(platform, platform.uploadLeaderboardScore(board, UploadMethod::KeepBest, 5, nullptr, 0));
  platform.waitForWorker();
  platform.runCallbacks();
  EXPECT_FALSE(failure);
  EXPECT_TRUE(success);
}

// While the worker waits for another program's lock, what the game asks
// between frames is answered from what was read before, and the pump hands
// out nothing yet; the upload goes through once the lock is gone. A getter
// that read the database on the game's thread would meet the lock (and
// answer offline or nothing); one that waited for the worker would hold the
// test until the worker gave up on the lock, and the upload would fail.
TEST_F(PlatformFixture, TheGettersAndThePumpDoNotWaitForABusyWorker) {
  ASSERT_TRUE(db->setSetting("account", "4242"));
  ASSERT_TRUE(db->setSetting("language", "german"));
  addEntry("level0moves", 77, "zed", 9);
  const BoardHandle board = boardOf("level0moves");
  SqlitePlatform platform(path, 20000);  // this worker waits up to 20 s for a lock
  ASSERT_TRUE(platform.init());
  platform.requestCurrentStats();
  CallSlot<BoardFound> find([](const BoardFound&, bool) {});
  find.bind(platform, platform.findLeaderboard("level0moves"));
  int rows = 0;
  CallSlot<EntriesDownloaded> download([&](const EntriesDownloaded& r, bool) { rows = r.count; });
  download.bind(platform, platform.downloadLeaderboardEntries(board, EntryRequest::Global, 1, 10));
  platform.waitForWorker();
  platform.runCallbacks();
  ASSERT_EQ(rows, 1);

  bool uploaded = false;
  CallSlot<ScoreUploaded> upload([&](const ScoreUploaded& r, bool io) { uploaded = r.success && !io; });
  {
    LockFromOutside lock(path);
    upload.bind(platform, platform.uploadLeaderboardScore(board, UploadMethod::KeepBest, 5, nullptr, 0));
    EXPECT_EQ(platform.backlog(), 1u);
    EXPECT_EQ(accountIdOf(platform.userId()), 4242u);
    EXPECT_EQ(platform.personaState(), PersonaState::Online);
    EXPECT_EQ(platform.currentGameLanguage(), "german");
    EXPECT_EQ(platform.leaderboardEntryCount(board), 1);
    EXPECT_EQ(platform.friendPersonaName(userIdOfAccount(77)), "zed");
    bool achieved = true;
    EXPECT_TRUE(platform.getAchievement("specialIn", achieved));
    EXPECT_FALSE(achieved);
    EXPECT_TRUE(platform.setAchievement("specialIn"));
    EXPECT_TRUE(platform.storeStats());
    platform.runCallbacks();
    EXPECT_TRUE(upload.pending());
    EXPECT_GE(platform.backlog(), 1u);
  }
  platform.waitForWorker();
  platform.runCallbacks();
  EXPECT_TRUE(uploaded);
  ASSERT_EQ(entriesOf("level0moves").size(), 2u);
  EXPECT_EQ(entriesOf("level0moves")[0].score, 5);
}

// Quitting right after a victory: what was asked of the worker is written
// before shutdown returns.
TEST_F(PlatformFixture, ShutdownFinishesTheWritesAlreadyAsked) {
  const char* boards[] = {"level0monsters", "level0tiles", "level0moves"};
  std::vector<BoardHandle> handles;
  for (const char* board : boards) handles.push_back(boardOf(board));
  SqlitePlatform platform(path);
  ASSERT_TRUE(platform.init());
  platform.requestCurrentStats();
  platform.waitForWorker();
  platform.runCallbacks();
  ASSERT_TRUE(platform.setAchievement("cheater"));
  ASSERT_TRUE(platform.storeStats());
  const std::vector<int32_t> details = packedTopRow("&.");
  for (BoardHandle board : handles)
    ASSERT_NE(platform.uploadLeaderboardScore(board, UploadMethod::KeepBest, 2, details.data(),
                                              static_cast<int>(details.size())),
              0u);
  platform.shutdown();
  for (const char* board : boards) {
    auto rows = entriesOf(board);
    ASSERT_EQ(rows.size(), 1u) << board;
    EXPECT_EQ(rows[0].score, 2);
    EXPECT_EQ(rows[0].details, details);
  }
  std::vector<std::pair<std::string, bool>> states;
  ASSERT_TRUE(db->achievements(states));
  EXPECT_NE(std::find(states.begin(), states.end(), std::make_pair(std::string("cheater"), true)), states.end());
}

TEST_F(PlatformFixture, GameLanguageComesFromTheDatabase) {
  ASSERT_TRUE(db->setSetting("language", "german"));
  auto services = startServices();
  EXPECT_EQ(services->gameLanguage(), "german");
}
}  // namespace
