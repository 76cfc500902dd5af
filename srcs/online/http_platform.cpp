#include "online/http_platform.hpp"

#include <algorithm>
#include <chrono>
#include <utility>

#include "online/player_name.hpp"
#include "online/token_file.hpp"

namespace {
// The board list answers lookups for this long: the 126 lookups at start cost one request.
constexpr double kBoardListSeconds = 2.0;
// The server sends at most this many rows per request; a longer board comes in pages.
constexpr int kRowsPerPage = 10000;

double steadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
}  // namespace

HttpPlatform::HttpPlatform(std::string url, std::string tokenPath, ClientTimeouts timeouts)
    : url_(std::move(url)), tokenPath_(std::move(tokenPath)), timeouts_(timeouts) {}

HttpPlatform::~HttpPlatform() { worker_.reset(); }

bool HttpPlatform::init() {
  if (!parseServerAddress(url_, address_)) return false;
  url_ = address_.url();
  ServerToken stored;
  if (readServerToken(tokenPath_, url_, stored) && stored.account != 0) {
    token_ = stored.token;
    account_ = stored.account;
  }
  worker_ = std::make_unique<HttpWorker>(address_, timeouts_);
  probePending_ = true;
  worker_->submit(
      [this](LeaderboardClient* client) {
        if (client) hello(*client);
        probePending_ = false;
      },
      true);
  return true;
}

void HttpPlatform::shutdown() { worker_.reset(); }

void HttpPlatform::hello(LeaderboardClient& client) {
  // The token file may have changed under the running game: zarbolt-platform
  // replace-token writes the account's new token there, and the old one is
  // refused from then on.
  ServerToken stored;
  if (readServerToken(tokenPath_, url_, stored) && stored.account != 0 && stored.token != token_) {
    token_ = stored.token;
    account_ = stored.account;
  }
  if (!token_.empty()) {
    client.setToken(token_);
    uint32_t account = 0;
    std::string name;
    Answer a = client.me(account, name);
    if (a.ok()) {
      account_ = account;
      return;
    }
    if (!a.reached || a.status != 401) return;
    // A token replaced or revoked, or a server that no longer knows it (its
    // database was replaced): start afresh there, unless the file holds a
    // newer token after all (replaced just now).
    if (readServerToken(tokenPath_, url_, stored) && stored.account != 0 && stored.token != token_) {
      token_ = stored.token;
      account_ = stored.account;
      client.setToken(token_);
      Answer again = client.me(account, name);
      if (again.ok()) account_ = account;
      if (again.ok() || !again.reached || again.status != 401) return;
    }
    token_.clear();
    client.setToken("");
  }
  RegisteredAccount fresh;
  if (!client.registerAccount(playerNameFromLogin(loginName()), fresh).ok()) return;
  token_ = fresh.token;
  client.setToken(token_);
  account_ = fresh.account;
  std::string why;
  // Without the file the account lasts for this run only; the game plays on.
  writeServerToken(tokenPath_, url_, ServerToken{fresh.account, fresh.token}, why);
}

UserId HttpPlatform::userId() { return userIdOfAccount(account_.load()); }

PersonaState HttpPlatform::personaState() {
  if (!worker_) return PersonaState::Offline;
  // Every check also asks the server whether it is there, for the next check.
  if (!probePending_.exchange(true))
    worker_->submit(
        [this](LeaderboardClient* client) {
          if (client) hello(*client);
          probePending_ = false;
        },
        true);
  return worker_->reachable() ? PersonaState::Online : PersonaState::Offline;
}

template <class Result>
PlatformCall HttpPlatform::submitCall(std::function<void(LeaderboardClient*, Result&)> task,
                                      std::function<CallOutcome(Result&)> deliver) {
  if (!worker_) return 0;
  auto result = std::make_shared<Result>();
  HttpWorker::Done done = worker_->submit([task, result](LeaderboardClient* client) { task(client, *result); });
  return queueCallWhenReady([done] { return done->load(); }, [deliver, result] { return deliver(*result); });
}

bool HttpPlatform::requestCurrentStats() {
  if (!worker_) return false;
  struct Stats {
    Answer answer;
    std::vector<std::pair<std::string, bool>> states;
  };
  auto result = std::make_shared<Stats>();
  HttpWorker::Done done = worker_->submit([result](LeaderboardClient* client) {
    if (client) result->answer = client->achievements(result->states);
  });
  queueStatsWhenReady([done] { return done->load(); },
                      [this, result] {
                        if (!result->answer.ok()) return StatsReceived{false};
                        // What this run set and could not store yet stays set.
                        achievements_.load(result->states, true);
                        return StatsReceived{true};
                      });
  return true;
}

bool HttpPlatform::setAchievement(const std::string& name) { return achievements_.set(name); }

bool HttpPlatform::getAchievement(const std::string& name, bool& achieved) {
  return achievements_.get(name, achieved);
}

bool HttpPlatform::storeStats() {
  if (!worker_ || !achievements_.loaded()) return false;
  std::vector<std::string> achieved = achievements_.achieved();
  worker_->submit([achieved](LeaderboardClient* client) {
    if (client) client->storeAchievements(achieved);
  });
  return true;
}

PlatformCall HttpPlatform::findLeaderboard(const std::string& name) {
  struct Found {
    bool reached = false, found = false;
    RemoteBoard board;
  };
  return submitCall<Found>(
      [this, name](LeaderboardClient* client, Found& out) {
        double now = steadySeconds();
        if (client && (boardListAge_ == 0 || now - boardListAge_ > kBoardListSeconds)) {
          std::vector<RemoteBoard> list;
          if (client->boards(list).ok()) {
            boardList_ = std::move(list);
            boardListAge_ = now;
          } else {
            boardListAge_ = 0;
          }
        }
        if (!client || boardListAge_ == 0) return;
        out.reached = true;
        for (const RemoteBoard& b : boardList_)
          if (b.name == name) {
            out.found = true;
            out.board = b;
          }
      },
      [this](Found& r) {
        BoardFound found;
        if (r.found) {
          found.found = true;
          found.board = r.board.id;
          boardNames_[r.board.id] = r.board.name;
          boardCounts_[r.board.id] = r.board.count;
        }
        return CallOutcome{found, !r.reached};
      });
}

int HttpPlatform::leaderboardEntryCount(BoardHandle board) {
  auto it = boardCounts_.find(board);
  return it == boardCounts_.end() ? 0 : it->second;
}

PlatformCall HttpPlatform::downloadLeaderboardEntries(BoardHandle board, EntryRequest request, int start, int end) {
  auto named = boardNames_.find(board);
  if (named == boardNames_.end()) return 0;
  std::string name = named->second;
  struct Rows {
    bool ok = false;
    std::vector<StoredEntry> rows;
  };
  return submitCall<Rows>(
      [name, request, start, end](LeaderboardClient* client, Rows& out) {
        if (!client) return;
        if (request == EntryRequest::Friends) {
          out.ok = client->entries(name, "friends", 0, 0, out.rows).ok();
          return;
        }
        // Ranks start..end, a page at a time.
        for (int first = std::max(start, 1); first <= end;) {
          int last = first + std::min(end - first, kRowsPerPage - 1);
          std::vector<StoredEntry> page;
          if (!client->entries(name, "global", first, last, page).ok()) return;
          bool full = static_cast<int>(page.size()) == last - first + 1;
          out.rows.insert(out.rows.end(), std::make_move_iterator(page.begin()), std::make_move_iterator(page.end()));
          if (!full || last == end) break;
          first = last + 1;
        }
        out.ok = true;
      },
      [this, board](Rows& r) {
        EntriesDownloaded result;
        result.board = board;
        if (r.ok) {
          result.count = static_cast<int>(r.rows.size());
          for (const StoredEntry& row : r.rows) names_[row.account] = row.name;
          result.entries = downloads_.add(std::move(r.rows));
        }
        return CallOutcome{result, !r.ok};
      });
}

bool HttpPlatform::downloadedLeaderboardEntry(EntriesHandle entries, int index, DownloadedEntry& entry,
                                              int32_t* details, int maxDetails) {
  return downloads_.entry(entries, index, entry, details, maxDetails);
}

PlatformCall HttpPlatform::uploadLeaderboardScore(BoardHandle board, UploadMethod method, int32_t score,
                                                  const int32_t* details, int detailCount) {
  auto named = boardNames_.find(board);
  if (named == boardNames_.end()) return 0;
  std::string name = named->second;
  std::vector<int32_t> words;
  if (details && detailCount > 0) words.assign(details, details + std::min(detailCount, kMaxEntryDetails));
  struct Uploaded {
    Answer answer;
    UploadAnswer upload;
  };
  return submitCall<Uploaded>(
      [this, name, method, score, words](LeaderboardClient* client, Uploaded& out) {
        if (!client) return;
        out.answer = client->upload(name, score, method == UploadMethod::ForceUpdate, words, out.upload);
        // The counts changed: the next lookups ask the server again.
        if (out.upload.stored) boardListAge_ = 0;
      },
      [board, score](Uploaded& r) {
        ScoreUploaded result;
        result.board = board;
        result.score = score;
        result.success = r.answer.ok();
        result.scoreChanged = result.success && r.upload.stored;
        // A refusal is an answer; only a server out of reach is an I/O failure.
        return CallOutcome{result, !r.answer.reached || r.answer.status >= 500};
      });
}

bool HttpPlatform::requestUserInformation(UserId, bool) { return false; }

std::string HttpPlatform::friendPersonaName(UserId user) {
  auto it = names_.find(accountIdOf(user));
  return it == names_.end() ? std::string() : it->second;
}
