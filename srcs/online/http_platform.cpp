#include "online/http_platform.hpp"

#include <algorithm>
#include <chrono>
#include <utility>

#include "online/leaderboard_names.hpp"
#include "online/player_name.hpp"
#include "online/token_file.hpp"

namespace {
// The summaries answer lookups for this long: the 126 lookups at start, and
// the refresh that follows each online check's request, cost no request of their own.
constexpr double kSummariesSeconds = 2.0;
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

void HttpPlatform::hello(LeaderboardClient& client, bool firstCheck) {
  // The token file may have changed under the running game: zarbolt-platform
  // replace-token writes the account's new token there, and the old one is
  // refused from then on.
  ServerToken stored;
  bool tokenChanged = false;
  if (readServerToken(tokenPath_, url_, stored) && stored.account != 0 && stored.token != token_) {
    token_ = stored.token;
    account_ = stored.account;
    tokenChanged = true;
  }
  // The check at start follows the first request closely: summaries that
  // just came answer for the server and the token too.
  if (firstCheck && !token_.empty() && !tokenChanged && summariesAge_ != 0 &&
      steadySeconds() - summariesAge_ < kSummariesSeconds)
    return;
  if (!token_.empty()) {
    client.setToken(token_);
    // The summaries' request is the check: it needs the token, and brings the account.
    Answer a = fetchSummaries(client);
    if (a.ok() || a.status == 304) return;
    if (!a.reached || a.status != 401) return;
    // A token replaced or revoked, or a server that no longer knows it (its
    // database was replaced): start afresh there, unless the file holds a
    // newer token after all (replaced just now).
    if (readServerToken(tokenPath_, url_, stored) && stored.account != 0 && stored.token != token_) {
      token_ = stored.token;
      account_ = stored.account;
      client.setToken(token_);
      Answer again = fetchSummaries(client);
      if (again.ok() || again.status == 304 || !again.reached || again.status != 401) return;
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
  fetchSummaries(client);
}

Answer HttpPlatform::fetchSummaries(LeaderboardClient& client) {
  auto failed = [](const Answer& a) { return !a.ok() && !(a.reached && a.status == 304); };
  PlayerSummariesAnswer mine;
  Answer a = client.playerSummaries(summaries_ ? playerTag_ : std::string(), mine);
  if (failed(a)) {
    summariesAge_ = 0;
    return a;
  }
  bool changed = !summaries_;
  if (!mine.unchanged) {
    playerPart_ = std::move(mine.boards);
    playerTag_ = mine.tag;
    if (mine.account) account_ = mine.account;
    changed = true;
  }
  // The shared part only when its tag moved (or none is held yet).
  if (!summaries_ || mine.sharedTag.empty() || mine.sharedTag != sharedTag_) {
    SharedSummariesAnswer shared;
    Answer s = client.sharedSummaries(summaries_ ? sharedTag_ : std::string(), shared);
    if (failed(s)) {
      // The player's part that came is kept with the shared part held: its tag is spent.
      if (changed && summaries_) joinParts();
      summariesAge_ = 0;
      return s;
    }
    if (!shared.unchanged) {
      takeShared(std::move(shared.boards));
      sharedTag_ = shared.tag;
      changed = true;
    }
  }
  if (changed) joinParts();
  summariesAge_ = steadySeconds();
  return a;
}

void HttpPlatform::takeShared(std::vector<BoardSummary> boards) {
  // A board an upload's answer brought may be newer than the shared part,
  // which the server makes again at most once a second.
  std::map<uint64_t, const BoardSummary*> held;
  for (const BoardSummary& b : sharedPart_) held[b.id] = &b;
  for (BoardSummary& b : boards) {
    auto it = held.find(b.id);
    if (it != held.end() && it->second->version > b.version) b = *it->second;
  }
  sharedPart_ = std::move(boards);
}

void HttpPlatform::joinParts() {
  std::map<uint64_t, const BoardSummary*> mine;
  for (const BoardSummary& b : playerPart_) mine[b.id] = &b;
  auto joined = std::make_shared<std::vector<BoardSummary>>(sharedPart_);
  for (BoardSummary& b : *joined) {
    auto it = mine.find(b.id);
    if (it == mine.end()) continue;
    b.friends = it->second->friends;
    b.own = it->second->own;
  }
  summaries_ = std::move(joined);
}

HttpPlatform::SummarySet HttpPlatform::currentSummaries(LeaderboardClient* client) {
  if (client && (summariesAge_ == 0 || steadySeconds() - summariesAge_ > kSummariesSeconds)) fetchSummaries(*client);
  if (!client || summariesAge_ == 0) return nullptr;
  return summaries_;
}

bool HttpPlatform::adoptSummaries(const SummarySet& set) {
  if (!set || set == shownSummaries_) return false;
  shownSummaries_ = set;
  summaryOf_.clear();
  for (const BoardSummary& summary : *set) {
    summaryOf_[summary.id] = &summary;
    boardNames_[summary.id] = summary.name;
    boardCounts_[summary.id] = summary.global.count;
  }
  ++summariesGeneration_;
  return true;
}

PlatformCall HttpPlatform::downloadBoardSummaries() {
  struct Fetched {
    SummarySet set;
  };
  return submitCall<Fetched>([this](LeaderboardClient* client, Fetched& out) { out.set = currentSummaries(client); },
                             [this](Fetched& r) {
                               adoptSummaries(r.set);
                               return CallOutcome{SummariesDownloaded{summariesGeneration_}, !r.set};
                             });
}

const BoardSummary* HttpPlatform::boardSummary(BoardHandle board) {
  auto it = summaryOf_.find(board);
  if (it != summaryOf_.end()) return it->second;
  auto puzzle = puzzleSummaryOf_.find(board);
  return puzzle == puzzleSummaryOf_.end() ? nullptr : puzzle->second.get();
}

UserId HttpPlatform::userId() { return userIdOfAccount(account_.load()); }

PersonaState HttpPlatform::personaState() {
  if (!worker_) return PersonaState::Offline;
  // Every check also asks the server whether it is there, for the next check.
  if (!probePending_.exchange(true))
    worker_->submit(
        [this, first = !checkedOnce_](LeaderboardClient* client) {
          if (client) hello(*client, first);
          probePending_ = false;
        },
        true);
  checkedOnce_ = true;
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
    SummarySet set;
    uint64_t id = 0;
  };
  if (isPuzzleBoardName(name)) return findPuzzleBoard(name);
  // A board the server does not keep is not found.
  return submitCall<Found>(
      [this, name](LeaderboardClient* client, Found& out) {
        out.set = currentSummaries(client);
        if (!out.set) return;
        for (const BoardSummary& summary : *out.set)
          if (summary.name == name) out.id = summary.id;
      },
      [this](Found& r) {
        adoptSummaries(r.set);
        BoardFound found;
        found.found = r.id != 0 && summaryOf_.count(r.id) != 0;
        if (found.found) found.board = r.id;
        return CallOutcome{found, !r.set};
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
        if (!out.upload.stored) return;
        // The board changed: its shared part came with the answer; the
        // player's own row comes with the next lookup.
        if (out.upload.summary && summaries_) {
          std::vector<BoardSummary> boards = sharedPart_;
          for (BoardSummary& b : boards)
            if (b.id == out.upload.summary->id && b.version < out.upload.summary->version) b = *out.upload.summary;
          sharedPart_ = std::move(boards);
          joinParts();
        }
        summariesAge_ = 0;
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

PlatformCall HttpPlatform::findPuzzleBoard(const std::string& name) {
  struct Found {
    Answer answer;
    std::shared_ptr<const BoardSummary> summary;
  };
  return submitCall<Found>(
      [this, name](LeaderboardClient* client, Found& out) {
        if (!client) return;
        HeldSummary& held = puzzleBoards_[name];
        BoardSummaryAnswer got;
        out.answer = client->boardSummary(name, held.summary ? held.tag : std::string(), got);
        if (out.answer.ok() && !got.unchanged) {
          held.summary = std::make_shared<const BoardSummary>(std::move(got.board));
          held.tag = got.tag;
        }
        // A puzzle withdrawn meanwhile has no board any more.
        if (out.answer.reached && out.answer.status == 404) held = HeldSummary{};
        out.summary = held.summary;
        if (!held.summary) puzzleBoards_.erase(name);
      },
      [this, name](Found& r) {
        BoardFound found;
        bool answered = r.answer.ok() || (r.answer.reached && (r.answer.status == 304 || r.answer.status == 404));
        if (answered && r.summary) {
          found.found = true;
          found.board = r.summary->id;
          boardNames_[found.board] = name;
          boardCounts_[found.board] = r.summary->global.count;
          puzzleSummaryOf_[found.board] = r.summary;
        }
        return CallOutcome{found, !answered};
      });
}

PlatformCall HttpPlatform::listPublishedPuzzles(PuzzleSort sort, int page) {
  struct Listed {
    Answer answer;
    PuzzlesListed list;
  };
  return submitCall<Listed>(
      [sort, page](LeaderboardClient* client, Listed& out) {
        if (client) out.answer = client->listPuzzles(sort, page, out.list);
      },
      [](Listed& r) { return CallOutcome{r.list, !r.answer.ok()}; });
}

PlatformCall HttpPlatform::fetchPublishedPuzzle(const std::string& id) {
  struct Fetched {
    Answer answer;
    PuzzleFetched puzzle;
  };
  return submitCall<Fetched>(
      [id](LeaderboardClient* client, Fetched& out) {
        if (client) out.answer = client->fetchPuzzle(id, out.puzzle);
      },
      [](Fetched& r) {
        // No such puzzle is an answer (found false); anything else that failed is an I/O failure.
        bool missing = r.answer.reached && r.answer.status == 404;
        return CallOutcome{r.puzzle, !r.answer.ok() && !missing};
      });
}

PlatformCall HttpPlatform::publishPuzzle(const std::string& authorForm) {
  struct Published {
    Answer answer;
    PuzzlePublished result;
  };
  return submitCall<Published>(
      [authorForm](LeaderboardClient* client, Published& out) {
        if (client)
          out.answer = client->publishPuzzle(authorForm, out.result);
        else
          out.result.reason = out.answer.reason();
      },
      [](Published& r) {
        // A refusal is an answer with its reason; a server out of reach or failing is an I/O failure.
        return CallOutcome{r.result, !r.answer.reached || r.answer.status >= 500};
      });
}
