#pragma once
// The local platform service: everything the game asks the platform is read
// from and written to a SQLite database of ours (see PlatformDatabase). A
// missing, damaged or foreign database makes init() fail, as an absent platform
// does, and says so in one line on stderr.
//
// The connection belongs to a worker thread: every read and write runs there,
// in the order asked, and the results reach their slots in the pump like the
// server's. No commit ever holds up a frame. The getters the game calls
// between frames answer from what init, the persona checks and the downloads
// already read. shutdown() finishes the writes already asked for.

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "language/headless_runner.hpp"
#include "online/platform.hpp"
#include "online/platform_database.hpp"
#include "online/platform_state.hpp"
#include "online/task_worker.hpp"

class SqlitePlatform : public Platform {
 public:
  // busyWaitMilliseconds: how long the worker waits for another program's
  // lock before a call fails (the game does not wait: it plays offline a while).
  explicit SqlitePlatform(std::string databasePath,
                          int busyWaitMilliseconds = PlatformDatabase::kGameBusyWaitMilliseconds);
  ~SqlitePlatform() override;

  bool init() override;
  void shutdown() override;
  UserId userId() override;
  PersonaState personaState() override;
  std::string currentGameLanguage() override;
  bool requestCurrentStats() override;
  bool setAchievement(const std::string& name) override;
  bool getAchievement(const std::string& name, bool& achieved) override;
  bool storeStats() override;
  PlatformCall findLeaderboard(const std::string& name) override;
  int leaderboardEntryCount(BoardHandle board) override;
  PlatformCall downloadLeaderboardEntries(BoardHandle board, EntryRequest request, int start, int end) override;
  bool downloadedLeaderboardEntry(EntriesHandle entries, int index, DownloadedEntry& entry, int32_t* details,
                                  int maxDetails) override;
  PlatformCall uploadLeaderboardScore(BoardHandle board, UploadMethod method, int32_t score, const int32_t* details,
                                      int detailCount) override;
  bool requestUserInformation(UserId user, bool nameOnly) override;
  std::string friendPersonaName(UserId user) override;
  // The puzzles published into the database (by zarbolt-platform or the game).
  bool sharesPuzzles() override { return true; }
  PlatformCall listPublishedPuzzles(PuzzleSort sort, int page) override;
  PlatformCall fetchPublishedPuzzle(const std::string& id) override;
  PlatformCall publishPuzzle(const std::string& authorForm) override;

  // Tasks waiting for the database, and a wait until there are none (for
  // tests and timing programs; the game never waits).
  size_t backlog() { return worker_ ? worker_->backlog() : 0; }
  void waitForWorker();

 private:
  void beginPump() override { downloads_.clear(); }
  // Reads the account, persona and language into what the getters answer
  // from; a failed read (a lock) leaves the persona offline. On the worker,
  // and once in init.
  void readSettings(PlatformDatabase& db);
  // The account as stored now, or the last one read when the read fails.
  uint32_t storedAccount(PlatformDatabase& db);
  // Runs task on the worker; the pump then hands deliver's outcome to the call's slot.
  template <class Result>
  PlatformCall submitCall(std::function<void(PlatformDatabase&, Result&)> task,
                          std::function<CallOutcome(Result&)> deliver);

  std::string path_;
  int busyWaitMilliseconds_;
  // Used by the worker's tasks only, once init has opened it.
  std::unique_ptr<PlatformDatabase> db_;
  std::unique_ptr<TaskWorker> worker_;
  // The worker's own: runs a puzzle's solution before it is published; made on first use.
  std::unique_ptr<HeadlessRunner> runner_;

  // What the worker last read of the settings.
  std::atomic<uint32_t> account_{0};
  std::atomic<bool> online_{false};
  std::atomic<bool> settingsPending_{false};
  std::mutex languageLock_;
  std::string language_ = "english";

  // The game thread's own.
  std::map<BoardHandle, int> boardCounts_;
  std::map<uint32_t, std::string> names_;
  DownloadedRows downloads_;
  AchievementStates achievements_;
};
