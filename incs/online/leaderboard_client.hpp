#pragma once
// The leaderboard server's interface as plain calls (one HTTP request each,
// waiting for the answer): shared by the game's HTTP backend, which makes
// them on its worker thread, and by zarbolt-platform.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "online/board_summary.hpp"
#include "online/platform_database.hpp"

namespace httplib {
class Client;
}

// A server address: http://HOST[:PORT] or https://HOST[:PORT], nothing after.
struct ServerAddress {
  std::string scheme, host;
  int port = 0;
  std::string url() const;
};
bool parseServerAddress(const std::string& url, ServerAddress& address);
bool looksLikeServerUrl(const std::string& text);

struct ClientTimeouts {
  int connectMs = 2000;
  int readMs = 5000;
};

// What came back: nothing (transport failure), an error status with the
// server's one-line reason, or success.
struct Answer {
  bool reached = false;
  int status = 0;
  std::string error;
  bool ok() const { return reached && status >= 200 && status < 300; }
  // The reason to show a person: the server's, or what went wrong on the way.
  std::string reason() const;
};

struct RegisteredAccount {
  uint32_t account = 0;
  std::string name, token;
};
struct RemoteBoard {
  std::string name;
  uint64_t id = 0;
  int count = 0;
};
// Every board's summary for the caller, or word that the one with this tag still holds.
struct SummariesAnswer {
  bool unchanged = false;  // 304: the tag sent is still current
  std::string tag;         // the ETag of what came
  uint32_t account = 0;    // the caller's account, 0 without a token
  std::vector<BoardSummary> boards;
};
// The part of every board's summary that all players share (name, id,
// version and global part), or word that the one with this tag still holds.
struct SharedSummariesAnswer {
  bool unchanged = false;
  std::string tag;
  std::vector<BoardSummary> boards;
};
// The caller's own part: on each board where they or a friend have a row,
// the friends' part and their own row; with the shared part's current tag.
struct PlayerSummariesAnswer {
  bool unchanged = false;
  std::string tag;
  std::string sharedTag;
  uint32_t account = 0;
  std::vector<BoardSummary> boards;  // id, friends and own set
};
struct UploadAnswer {
  bool stored = false;
  // The board's shared part after a stored upload (from a server that sends it).
  std::optional<BoardSummary> summary;
};
// One board's summary for the caller, or word that the one with this tag still holds.
struct BoardSummaryAnswer {
  bool unchanged = false;  // 304
  std::string tag;
  BoardSummary board;
};

class LeaderboardClient {
 public:
  LeaderboardClient(const ServerAddress& address, ClientTimeouts timeouts);
  ~LeaderboardClient();
  LeaderboardClient(const LeaderboardClient&) = delete;
  LeaderboardClient& operator=(const LeaderboardClient&) = delete;

  void setToken(std::string token) { token_ = std::move(token); }
  // A header line sent with every request (the load program's proxy address).
  void setExtraHeader(const std::string& name, const std::string& value);
  // Requests sent so far, and whether the last one reached the server.
  long requests() const { return requests_; }
  bool lastReached() const { return lastReached_; }
  // Ends a request under way from another thread (it fails as not reached).
  void abort();

  Answer registerAccount(const std::string& name, RegisteredAccount& out);
  Answer me(uint32_t& account, std::string& name);
  // A new token for this account (the one sent is refused from then on).
  Answer replaceToken(RegisteredAccount& out);
  Answer boards(std::vector<RemoteBoard>& out);
  Answer board(const std::string& name, RemoteBoard& out);
  // Every board's summary, compressed on the way; with the tag of the last
  // ones, an unchanged answer carries nothing.
  Answer summaries(const std::string& tag, SummariesAnswer& out);
  // The same in its two parts, each with the tag of the last one. read=false
  // takes the shared part's answer without reading it (the load program).
  Answer sharedSummaries(const std::string& tag, SharedSummariesAnswer& out, bool read = true);
  Answer playerSummaries(const std::string& tag, PlayerSummariesAnswer& out);
  // request: "global" (ranks first..last), "friends" or "around".
  Answer entries(const std::string& board, const std::string& request, int first, int last,
                 std::vector<StoredEntry>& out);
  // forAccount/name: the administrator writing for another account (0: self).
  Answer upload(const std::string& board, int32_t score, bool force, const std::vector<int32_t>& details,
                UploadAnswer& out, uint32_t forAccount = 0, const std::string& name = "");
  Answer removeEntry(const std::string& board, uint32_t account, bool& removed);
  Answer friends(std::vector<std::pair<uint32_t, std::string>>& out);
  Answer setFriends(const std::vector<uint32_t>& accounts);
  Answer achievements(std::vector<std::pair<std::string, bool>>& out);
  Answer storeAchievements(const std::vector<std::string>& names);
  Answer resetAchievements(uint32_t account);
  // The administrator refuses the account's token from now on.
  Answer revokeToken(uint32_t account, bool& revoked);

  // One board's summary (a puzzle's board, which the summaries leave out).
  Answer boardSummary(const std::string& board, const std::string& tag, BoardSummaryAnswer& out);
  // Published puzzles. A refused publication answers its reason in out.reason,
  // one line per error.
  Answer listPuzzles(PuzzleSort sort, int page, PuzzlesListed& out);
  // Counts a play for the token's account; 404 when there is no such puzzle.
  Answer fetchPuzzle(const std::string& id, PuzzleFetched& out);
  Answer publishPuzzle(const std::string& authorForm, PuzzlePublished& out);
  // The publishing account or the administrator.
  Answer unpublishPuzzle(const std::string& id, bool& removed);

 private:
  Answer send(const std::string& method, const std::string& path, const std::string& body, std::string& replyBody,
             const std::vector<std::pair<std::string, std::string>>& extra = {}, std::string* etag = nullptr,
             std::string* sharedTag = nullptr);
  // A GET that sends the tag held (compressed when asked): on a 304 unchanged
  // is set and newTag is the tag sent; otherwise body and newTag are what came.
  Answer getTagged(const std::string& path, const std::string& tag, bool gzip, std::string& body,
                   std::string& newTag, bool& unchanged, std::string* sharedTag = nullptr);

  std::unique_ptr<httplib::Client> http_;
  std::string token_;
  long requests_ = 0;
  bool lastReached_ = false;
};
