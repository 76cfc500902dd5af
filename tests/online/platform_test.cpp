// The platform layer: handler slots and the pump, both backends, achievements
// with set/store semantics and the persona check.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "online/platform_factory.hpp"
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
  EXPECT_EQ(calls, 0);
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
  platform.runCallbacks();
  EXPECT_EQ(seen, std::vector<BoardHandle>{boardOf("level1moves")});

  // A slot destroyed before the pump is simply forgotten.
  {
    CallSlot<BoardFound> gone([&](const BoardFound&, bool) { ADD_FAILURE() << "delivered to a dead slot"; });
    gone.bind(platform, platform.findLeaderboard("level2moves"));
  }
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
  platform.runCallbacks();
  EXPECT_FALSE(found);
  EXPECT_FALSE(failure);

  sqlFromOutside("ALTER TABLE boards RENAME TO boards_gone");
  slot.bind(platform, platform.findLeaderboard("level0moves"));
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

TEST_F(PlatformFixture, BackendFollowsTheEnvironment) {
  unsetenv(kPlatformVariable);
  EXPECT_FALSE(createPlatform()->init());
  setenv(kPlatformVariable, path.c_str(), 1);
  EXPECT_TRUE(createPlatform()->init());
  unsetenv(kPlatformVariable);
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
  EXPECT_TRUE(stored("specialIn"));
  services->unlockAchievement("cheater", true);
  EXPECT_TRUE(stored("cheater"));
  EXPECT_FALSE(services->isAchievementUnlocked("noSuchAchievement"));
}

TEST_F(PlatformFixture, PersonaCheckEveryFiveSeconds) {
  ASSERT_TRUE(db->setSetting("persona", "offline"));
  ASSERT_TRUE(db->setSetting("account", "4242"));
  auto services = startServices();
  services->startSession();
  EXPECT_TRUE(services->platformAvailable());
  EXPECT_FALSE(services->online());
  EXPECT_EQ(localAccountId, 4242u);

  ASSERT_TRUE(db->setSetting("persona", "online"));
  services->step(4.9);
  EXPECT_FALSE(services->online());
  services->step(0.2);  // past 5 s: back online, stats asked for
  EXPECT_TRUE(services->online());
  EXPECT_FALSE(services->statsReady());
  services->step(0.0);
  EXPECT_TRUE(services->statsReady());

  ASSERT_TRUE(db->setSetting("persona", "offline"));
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
  {
    LockFromOutside lock(path);
    lock.releaseAfter(std::chrono::milliseconds(700));
    services->step(5.1);  // the persona check meets the lock and does not wait for it
    EXPECT_FALSE(services->online());
    lock.waitForRelease();
  }
  services->step(5.1);  // the next check finds the database free again
  EXPECT_TRUE(services->online());
  services->step(0.0);
  EXPECT_TRUE(services->statsReady());
}

TEST_F(PlatformFixture, ADatabaseLockedAtStartIsThePlatformOfflineUntilTheNextCheck) {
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
  EXPECT_TRUE(services->online());
  EXPECT_EQ(localAccountId, 4242u);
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
    platform.runCallbacks();
    EXPECT_TRUE(failure);
    EXPECT_FALSE(success);
  }
  slot.bind(platform, platform.uploadLeaderboardScore(board, UploadMethod::KeepBest, 5, nullptr, 0));
  platform.runCallbacks();
  EXPECT_FALSE(failure);
  EXPECT_TRUE(success);
}

TEST_F(PlatformFixture, GameLanguageComesFromTheDatabase) {
  ASSERT_TRUE(db->setSetting("language", "german"));
  auto services = startServices();
  EXPECT_EQ(services->gameLanguage(), "german");
}
}  // namespace
