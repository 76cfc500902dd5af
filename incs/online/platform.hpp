#pragma once
// The online platform the game talks to: the player's account and persona,
// achievements, the game language, and leaderboards. Calls that take time
// return a call id that the caller binds to a handler slot; the result reaches
// the slot inside runCallbacks(), which the game calls once per update step.
// Binding a slot again drops the result it was waiting for.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "online/puzzle_publication.hpp"

using PlatformCall = uint64_t;  // 0: the call could not be made
using BoardHandle = uint64_t;   // 0: no board
using EntriesHandle = uint64_t;
using UserId = uint64_t;

// The account id is the low 32 bits of a platform user id.
inline uint32_t accountIdOf(UserId user) { return static_cast<uint32_t>(user & 0xffffffffu); }
UserId userIdOfAccount(uint32_t account);

enum class PersonaState { Offline = 0, Online = 1 };
enum class EntryRequest { Global, Friends };
enum class UploadMethod { KeepBest = 1, ForceUpdate = 2 };

// The most detail words a leaderboard entry carries.
constexpr int kMaxEntryDetails = 50;

struct StatsReceived {
  bool ok = false;
};
struct BoardFound {
  BoardHandle board = 0;
  bool found = false;
};
struct EntriesDownloaded {
  BoardHandle board = 0;
  EntriesHandle entries = 0;
  int count = 0;
};
struct ScoreUploaded {
  bool success = false;
  BoardHandle board = 0;
  int32_t score = 0;
  bool scoreChanged = false;
};
// The boards' summaries came; generation changes whenever what they say may have.
struct SummariesDownloaded {
  uint64_t generation = 0;
};
// A puzzle published on the platform, as its list shows it.
struct PublishedPuzzle {
  std::string id;  // 16 hex digits
  std::string title;
  std::string author;
  bool dark = false;
  int plays = 0;    // accounts that fetched it
  int solvers = 0;  // accounts with a row on its boards
};
// One page of the published puzzles (pages counts them all; 0 when there are none).
struct PuzzlesListed {
  std::vector<PublishedPuzzle> puzzles;
  int page = 1;
  int pages = 0;
};
// A published puzzle's shared form; found is false when there is no such puzzle.
struct PuzzleFetched {
  bool found = false;
  PublishedPuzzle puzzle;
  std::string text;
};
// The puzzle is published under id, or refused for reason (one line per error).
struct PuzzlePublished {
  bool accepted = false;
  bool isNew = false;  // false: it was published before (by anyone) under the same id
  std::string id;
  std::string reason;
};
struct DownloadedEntry {
  UserId user = 0;
  int32_t globalRank = 0;
  int32_t score = 0;
  int detailCount = 0;
};

// What a finished call hands to its slot: the result and the I/O-failure flag.
struct CallOutcome {
  std::variant<BoardFound, EntriesDownloaded, ScoreUploaded, SummariesDownloaded, PuzzlesListed, PuzzleFetched,
               PuzzlePublished>
      result;
  bool ioFailure = false;
};

class Platform;
struct BoardSummary;

class CallSlotBase {
 public:
  CallSlotBase() = default;
  CallSlotBase(const CallSlotBase&) = delete;
  CallSlotBase& operator=(const CallSlotBase&) = delete;
  virtual ~CallSlotBase();

  // Waits for call's result from now on, dropping any result it waited for before.
  void bind(Platform& platform, PlatformCall call);
  void unbind();
  bool pending() const { return call_ != 0; }

 private:
  friend class Platform;
  virtual void deliver(const CallOutcome& outcome) = 0;
  Platform* platform_ = nullptr;
  PlatformCall call_ = 0;
};

// A slot for one kind of result. A result of another kind counts as an I/O failure.
template <class Result>
class CallSlot : public CallSlotBase {
 public:
  using Handler = std::function<void(const Result&, bool ioFailure)>;
  explicit CallSlot(Handler handler) : handler_(std::move(handler)) {}
  ~CallSlot() override { unbind(); }

 private:
  void deliver(const CallOutcome& outcome) override {
    const Result* result = std::get_if<Result>(&outcome.result);
    if (result)
      handler_(*result, outcome.ioFailure);
    else
      handler_(Result{}, true);
  }
  Handler handler_;
};

class Platform {
 public:
  Platform() = default;
  Platform(const Platform&) = delete;
  Platform& operator=(const Platform&) = delete;
  virtual ~Platform();

  // True when the platform is there; false leaves the game offline for the run.
  virtual bool init() = 0;
  virtual void shutdown() = 0;
  // Runs what was asked since the last pump and hands out the results.
  void runCallbacks();
  // The user-stats notification: one call per answer to requestCurrentStats.
  void onStatsReceived(std::function<void(const StatsReceived&)> handler) { statsHandler_ = std::move(handler); }

  virtual UserId userId() = 0;
  virtual PersonaState personaState() = 0;
  virtual std::string currentGameLanguage() = 0;

  virtual bool requestCurrentStats() = 0;
  virtual bool setAchievement(const std::string& name) = 0;
  virtual bool getAchievement(const std::string& name, bool& achieved) = 0;
  virtual bool storeStats() = 0;

  virtual PlatformCall findLeaderboard(const std::string& name) = 0;
  virtual int leaderboardEntryCount(BoardHandle board) = 0;
  // start and end are 1-based ranks, both included; the friends request ignores them.
  virtual PlatformCall downloadLeaderboardEntries(BoardHandle board, EntryRequest request, int start, int end) = 0;
  // Valid while the download's result is being handled.
  virtual bool downloadedLeaderboardEntry(EntriesHandle entries, int index, DownloadedEntry& entry, int32_t* details,
                                          int maxDetails) = 0;
  virtual PlatformCall uploadLeaderboardScore(BoardHandle board, UploadMethod method, int32_t score,
                                              const int32_t* details, int detailCount) = 0;
  // A backend that keeps every board's summary where the rows are (a server)
  // fills the panels from it, downloading no whole board; the others do not.
  virtual bool providesSummaries() { return false; }
  // Asks for every board's summary again: one call, and little to carry when nothing changed.
  virtual PlatformCall downloadBoardSummaries() { return 0; }
  // The latest summary of a board found; null when there is none. Valid until the next pump.
  virtual const BoardSummary* boardSummary(BoardHandle) { return nullptr; }
  // Published puzzles: a backend that keeps them (the local database, a
  // server) says so and answers the three calls; the others return 0.
  virtual bool sharesPuzzles() { return false; }
  // page is 1-based; kPublishedPuzzlesPerPage rows a page.
  virtual PlatformCall listPublishedPuzzles(PuzzleSort, int /*page*/) { return 0; }
  // Counts a play for the player.
  virtual PlatformCall fetchPublishedPuzzle(const std::string& /*id*/) { return 0; }
  // authorForm: the puzzle file with its solution (puzzle_publication.hpp).
  virtual PlatformCall publishPuzzle(const std::string& /*authorForm*/) { return 0; }
  // True when the name still has to arrive; our names are always at hand.
  virtual bool requestUserInformation(UserId user, bool nameOnly) = 0;
  virtual std::string friendPersonaName(UserId user) = 0;

 protected:
  // Queues work for the next pump; its outcome goes to the slot bound to the returned call.
  PlatformCall queueCall(std::function<CallOutcome()> work);
  // Queues a stats answer for the next pump.
  void queueStatsReceived(std::function<StatsReceived()> work);
  // The same for work done elsewhere (another thread): the pumps hand the
  // outcome out once ready() says it is there, keeping the order of the calls.
  PlatformCall queueCallWhenReady(std::function<bool()> ready, std::function<CallOutcome()> work);
  void queueStatsWhenReady(std::function<bool()> ready, std::function<StatsReceived()> work);
  // Called at the start of every pump, before any result is handed out.
  virtual void beginPump() {}

 private:
  friend class CallSlotBase;
  struct Pending {
    PlatformCall call = 0;  // 0 for a stats answer
    std::function<CallOutcome()> work;
    std::function<StatsReceived()> stats;
    std::function<bool()> ready;  // null: ready at the next pump
  };
  void attach(PlatformCall call, CallSlotBase* slot) { slots_[call] = slot; }
  void detach(PlatformCall call) { slots_.erase(call); }

  std::deque<Pending> pending_;
  std::map<PlatformCall, CallSlotBase*> slots_;
  std::function<void(const StatsReceived&)> statsHandler_;
  PlatformCall nextCall_ = 1;
};
