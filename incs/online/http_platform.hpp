#pragma once
// The platform backed by a leaderboard server of ours, chosen when
// ZARBOLT_PLATFORM is an http:// or https:// URL. Every request runs on a
// worker thread; results reach their slots in the per-step pump like every
// other backend's. A server that is down or slow never holds up a frame: the
// persona turns offline at the next check, what was downloaded before stays,
// and the persona turns online again once the server answers.
//
// The account's token lives in the token file beside the save files; the
// first start registers an account under the player's login name.

#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "online/http_worker.hpp"
#include "online/leaderboard_client.hpp"
#include "online/platform.hpp"
#include "online/platform_database.hpp"
#include "online/platform_state.hpp"

class HttpPlatform : public Platform {
 public:
  HttpPlatform(std::string url, std::string tokenPath, ClientTimeouts timeouts = {});
  ~HttpPlatform() override;

  bool init() override;
  void shutdown() override;
  UserId userId() override;
  PersonaState personaState() override;
  std::string currentGameLanguage() override { return "english"; }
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
  bool providesSummaries() override { return true; }
  PlatformCall downloadBoardSummaries() override;
  const BoardSummary* boardSummary(BoardHandle board) override;
  bool sharesPuzzles() override { return true; }
  PlatformCall listPublishedPuzzles(PuzzleSort sort, int page) override;
  PlatformCall fetchPublishedPuzzle(const std::string& id) override;
  PlatformCall publishPuzzle(const std::string& authorForm) override;

  // Tasks waiting for the server (for tests and timing programs).
  size_t backlog() { return worker_ ? worker_->backlog() : 0; }

 private:
  void beginPump() override { downloads_.clear(); }
  using SummarySet = std::shared_ptr<const std::vector<BoardSummary>>;
  // Checks the account, or registers one, and asks for the summaries; runs on the worker.
  // firstCheck: the session's first check, which fresh summaries answer.
  void hello(LeaderboardClient& client, bool firstCheck = false);
  // Asks the server for every board's summary (unchanged ones cost a 304); on the worker.
  // The player's part comes first and says whether the shared part changed.
  Answer fetchSummaries(LeaderboardClient& client);
  // On the worker: takes boards' shared parts, each unless the one held is newer.
  void takeShared(std::vector<BoardSummary> boards);
  // On the worker: the shared and the player's parts together, as lookups see them.
  void joinParts();
  // On the worker: the summaries, asked for again when older than a check.
  SummarySet currentSummaries(LeaderboardClient* client);
  // On the game thread: shows set from now on; false when it already was.
  bool adoptSummaries(const SummarySet& set);
  // A puzzle's board: the summaries leave it out, so its own summary is asked
  // for (unchanged ones cost a 304) whenever the game looks it up.
  PlatformCall findPuzzleBoard(const std::string& name);
  // Runs task on the worker; the pump then hands deliver's outcome to the call's slot.
  template <class Result>
  PlatformCall submitCall(std::function<void(LeaderboardClient*, Result&)> task,
                          std::function<CallOutcome(Result&)> deliver);

  std::string url_;
  std::string tokenPath_;
  ClientTimeouts timeouts_;
  ServerAddress address_;
  std::unique_ptr<HttpWorker> worker_;
  std::atomic<uint32_t> account_{0};
  std::atomic<bool> probePending_{false};
  bool checkedOnce_ = false;  // the game thread's

  // The worker's own: the token, and the summaries it answers lookups from.
  std::string token_;
  SummarySet summaries_;
  std::vector<BoardSummary> sharedPart_, playerPart_;
  std::string sharedTag_, playerTag_;
  double summariesAge_ = 0;  // seconds since the epoch of the steady clock; 0: stale
  struct HeldSummary {
    std::shared_ptr<const BoardSummary> summary;
    std::string tag;
  };
  std::map<std::string, HeldSummary> puzzleBoards_;  // by board name

  // The game thread's own.
  std::map<BoardHandle, std::string> boardNames_;
  std::map<BoardHandle, int> boardCounts_;
  SummarySet shownSummaries_;
  std::map<BoardHandle, const BoardSummary*> summaryOf_;
  std::map<BoardHandle, std::shared_ptr<const BoardSummary>> puzzleSummaryOf_;
  uint64_t summariesGeneration_ = 0;
  std::map<uint32_t, std::string> names_;
  DownloadedRows downloads_;
  AchievementStates achievements_;
};
