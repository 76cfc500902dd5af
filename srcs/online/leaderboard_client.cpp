/*
 * Talks JSON over HTTP to a leaderboard server about accounts, boards and their entries,
 * summaries, friends, achievements and published puzzles. Every call goes through send, which adds
 * the bearer token and any extra headers, caps the reply at kMaxAnswerBytes and counts requests.
 * Each public method then checks ok(), parses the body with exceptions off and turns any missing
 * or mistyped field into malformed(). Summary calls go through getTagged, which sends the cached
 * tag as If-None-Match; on a 304 it keeps that tag and marks the answer unchanged, so no body is
 * parsed. Names and ids pass through boardPath or puzzlePath before they enter a path.
 */
#include "online/leaderboard_client.hpp"

#include <httplib.h>

#include <algorithm>

#include <nlohmann/json.hpp>

using nlohmann::json;

namespace {
// The largest answer read: a whole board of 10 000 rows fits well inside.
constexpr size_t kMaxAnswerBytes = 32u << 20;

// Writes out only when the key exists and converts to T. A wrong type throws, is caught and gives
// false, so out stays untouched and callers need no try blocks.
template <class T>
bool read(const json& j, const char* key, T& out) {
  auto it = j.find(key);
  if (it == j.end()) return false;
  try {
    out = it->get<T>();
    return true;
  } catch (const json::exception&) {
    return false;
  }
}

// Board names are letters and digits; anything else cannot name a board.
std::string boardPath(const std::string& name) {
  // For example, "level3" passes unchanged, while "Level 3" or an empty name becomes "-", so no
  // name can add path segments or a query.
  return name.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789") == std::string::npos && !name.empty()
             ? name
             : std::string("-");
}

// A malformed answer counts as a failure of the server.
Answer malformed() {
  // reached is true and error is set, so reason() returns this text rather than the unreachable
  // message.
  Answer a;
  a.reached = true;
  a.status = 502;
  a.error = "the server's answer is malformed";
  return a;
}
}  // namespace

// The port is always written out, even when it is the scheme's default.
std::string ServerAddress::url() const { return scheme + "://" + host + ":" + std::to_string(port); }

bool looksLikeServerUrl(const std::string& text) {
  // A text shorter than the prefix compares unequal, so it gives false.
  return text.compare(0, 7, "http://") == 0 || text.compare(0, 8, "https://") == 0;
}

bool parseServerAddress(const std::string& url, ServerAddress& address) {
  size_t sep = url.find("://");
  if (sep == std::string::npos) return false;
  address.scheme = url.substr(0, sep);
  if (address.scheme != "http" && address.scheme != "https") return false;
  std::string rest = url.substr(sep + 3);
  if (!rest.empty() && rest.back() == '/') rest.pop_back();
  if (rest.empty() || rest.find_first_of("/?#@ ") != std::string::npos) return false;
  address.port = address.scheme == "https" ? 443 : 80;
  size_t colon = rest.rfind(':');
  // When the text holds ']', its colons belong to a bracketed IPv6 host, so no port is split off.
  if (colon != std::string::npos && rest.find(']') == std::string::npos) {
    std::string port = rest.substr(colon + 1);
    // At most five digits keeps stoi in range; 0 and values above 65535 are refused on the next
    // line.
    if (port.empty() || port.size() > 5 || port.find_first_not_of("0123456789") != std::string::npos) return false;
    address.port = std::stoi(port);
    if (address.port < 1 || address.port > 65535) return false;
    rest = rest.substr(0, colon);
  }
  if (rest.empty()) return false;
  address.host = rest;
  return true;
}

std::string Answer::reason() const {
  // Checked in order: unreachable first, then the server's own error text, then the bare status,
  // such as "the server answered 404".
  if (!reached) return "the server cannot be reached";
  if (!error.empty()) return error;
  return "the server answered " + std::to_string(status);
}

LeaderboardClient::LeaderboardClient(const ServerAddress& address, ClientTimeouts timeouts)
    : http_(std::make_unique<httplib::Client>(address.url())) {
  // Milliseconds are split into seconds and microseconds; for example, connectMs 2500 gives 2 s
  // and 500000 µs.
  http_->set_connection_timeout(timeouts.connectMs / 1000, (timeouts.connectMs % 1000) * 1000);
  http_->set_read_timeout(timeouts.readMs / 1000, (timeouts.readMs % 1000) * 1000);
  // The write timeout reuses readMs.
  http_->set_write_timeout(timeouts.readMs / 1000, (timeouts.readMs % 1000) * 1000);
  http_->set_keep_alive(true);
  // A request's headers and body leave at once, not after the server's delayed acknowledgement.
  http_->set_tcp_nodelay(true);
  if (address.scheme == "https") http_->enable_server_certificate_verification(true);
}

LeaderboardClient::~LeaderboardClient() = default;

// HttpWorker's destructor calls this so that a request its worker thread is waiting on is cut
// short.
void LeaderboardClient::abort() { http_->stop(); }

void LeaderboardClient::setExtraHeader(const std::string& name, const std::string& value) {
  // set_default_headers replaces the whole default set, so only the most recent name and value are
  // sent.
  http_->set_default_headers(httplib::Headers{{name, value}});
}

// Returns a default, unreached Answer when the connection fails or the reply is too large;
// otherwise the Answer is reached and carries the status. When etag or sharedTag is given, it
// receives that header's value, which is empty if the header is absent. When ok() is false, the
// server's "error" field, if present, becomes a.error.
Answer LeaderboardClient::send(const std::string& method, const std::string& path, const std::string& body,
                               std::string& replyBody, const std::vector<std::pair<std::string, std::string>>& extra,
                               std::string* etag, std::string* sharedTag) {
  httplib::Headers headers;
  for (const auto& [name, value] : extra) headers.emplace(name, value);
  if (!token_.empty()) headers.emplace("Authorization", "Bearer " + token_);
  replyBody.clear();
  bool tooBig = false;
  auto receive = [&](const char* data, size_t size) {
    // Returning false stops the read, and tooBig records why; for example, with 32 MiB already
    // held, one more byte sets tooBig.
    if (replyBody.size() + size > kMaxAnswerBytes) return !(tooBig = true);
    replyBody.append(data, size);
    return true;
  };
  httplib::Request req;
  req.method = method;
  req.path = path;
  req.headers = headers;
  // GET carries no body or content type; every other method sends body as JSON, even when it is
  // empty.
  if (method != "GET") {
    req.body = body;
    req.set_header("Content-Type", "application/json");
  }
  // The reply streams through receive into replyBody, so the size cap applies while data arrives.
  req.content_receiver = [&](const char* data, size_t size, uint64_t, uint64_t) { return receive(data, size); };
  httplib::Result r = http_->send(req);
  Answer a;
  // requests_ and lastReached_ change on every attempt; HttpWorker compares requests() before and
  // after a task to learn whether the task used the server.
  ++requests_;
  lastReached_ = static_cast<bool>(r);
  // An oversized reply is returned as not reached, the same as a failed connection.
  if (!r || tooBig) return a;
  a.reached = true;
  a.status = r->status;
  if (etag) *etag = r->get_header_value("ETag");
  if (sharedTag) *sharedTag = r->get_header_value("X-Shared-Summaries-Tag");
  if (!a.ok()) {
    // A body that is not a JSON object leaves error empty, so reason() falls back to the status.
    json j = json::parse(replyBody, nullptr, false);
    if (!j.is_discarded() && j.is_object()) read(j, "error", a.error);
  }
  return a;
}

Answer LeaderboardClient::registerAccount(const std::string& name, RegisteredAccount& out) {
  std::string body;
  Answer a = send("POST", "/v1/accounts", json{{"name", name}}.dump(), body);
  if (!a.ok()) return a;
  json j = json::parse(body, nullptr, false);
  // All three fields must read or the whole answer is malformed; out may then hold the fields read
  // before the failure.
  if (j.is_discarded() || !read(j, "account", out.account) || !read(j, "name", out.name) ||
      !read(j, "token", out.token))
    return malformed();
  return a;
}

Answer LeaderboardClient::replaceToken(RegisteredAccount& out) {
  std::string body;
  // The request has no body; only token_, sent by send as the Authorization header, goes with it.
  Answer a = send("POST", "/v1/me/token", "", body);
  if (!a.ok()) return a;
  json j = json::parse(body, nullptr, false);
  if (j.is_discarded() || !read(j, "account", out.account) || !read(j, "name", out.name) ||
      !read(j, "token", out.token))
    return malformed();
  return a;
}

Answer LeaderboardClient::me(uint32_t& account, std::string& name) {
  std::string body;
  Answer a = send("GET", "/v1/me", "", body);
  if (!a.ok()) return a;
  json j = json::parse(body, nullptr, false);
  if (j.is_discarded() || !read(j, "account", account) || !read(j, "name", name)) return malformed();
  return a;
}

Answer LeaderboardClient::boards(std::vector<RemoteBoard>& out) {
  std::string body;
  Answer a = send("GET", "/v1/boards", "", body);
  if (!a.ok()) return a;
  json j = json::parse(body, nullptr, false);
  // out is cleared before the checks, so a malformed answer leaves the rows read before the bad
  // one. An id of 0 also counts as malformed.
  out.clear();
  if (j.is_discarded() || !j.contains("boards") || !j["boards"].is_array()) return malformed();
  for (const json& b : j["boards"]) {
    RemoteBoard board;
    if (!read(b, "name", board.name) || !read(b, "id", board.id) || !read(b, "count", board.count) || board.id == 0)
      return malformed();
    out.push_back(board);
  }
  return a;
}

Answer LeaderboardClient::board(const std::string& name, RemoteBoard& out) {
  std::string body;
  Answer a = send("GET", "/v1/boards/" + boardPath(name), "", body);
  if (!a.ok()) return a;
  json j = json::parse(body, nullptr, false);
  if (j.is_discarded() || !read(j, "name", out.name) || !read(j, "id", out.id) || !read(j, "count", out.count))
    return malformed();
  return a;
}

namespace {
bool readRow(const json& j, SummaryRow& row) {
  // details is optional; a longer list is cut to kMaxEntryDetails.
  if (!j.is_object() || !read(j, "account", row.account) || !read(j, "name", row.name) || !read(j, "score", row.score))
    return false;
  if (j.contains("details") && !read(j, "details", row.details)) return false;
  if (row.details.size() > static_cast<size_t>(kMaxEntryDetails)) row.details.resize(kMaxEntryDetails);
  return true;
}

bool readPart(const json& j, SummaryPart& part) {
  // count must not be negative, and min and max are required only when count is above 0, so an
  // empty part needs neither.
  if (!j.is_object() || !read(j, "count", part.count) || part.count < 0) return false;
  if (part.count > 0 && (!read(j, "min", part.minScore) || !read(j, "max", part.maxScore))) return false;
  std::vector<int> buckets;
  // buckets must have exactly the fixed size of part.buckets, and top may hold at most
  // kSummaryTopRows rows; one bad row fails the whole part, and developer is optional.
  if (!read(j, "buckets", buckets) || buckets.size() != part.buckets.size()) return false;
  std::copy(buckets.begin(), buckets.end(), part.buckets.begin());
  auto top = j.find("top");
  if (top == j.end() || !top->is_array() || top->size() > static_cast<size_t>(kSummaryTopRows)) return false;
  for (const json& row : *top) {
    SummaryRow r;
    if (!readRow(row, r)) return false;
    part.top.push_back(std::move(r));
  }
  if (j.contains("developer")) {
    SummaryRow r;
    if (!readRow(j["developer"], r)) return false;
    part.developer = std::move(r);
  }
  return true;
}

// A board's name, id, version (0 from a server without) and global part.
bool readSharedBoard(const json& b, BoardSummary& s) {
  // An id of 0, or a missing or unreadable global part, refuses the board; version is read only
  // when present.
  if (!b.is_object() || !read(b, "name", s.name) || !read(b, "id", s.id) || s.id == 0 || !b.contains("global") ||
      !readPart(b["global"], s.global))
    return false;
  if (b.contains("version") && !read(b, "version", s.version)) return false;
  return true;
}

bool readOwn(const json& b, BoardSummary& s) {
  // A missing own row is accepted, but one that is present and unreadable fails the board.
  if (!b.contains("own")) return true;
  SummaryRow own;
  if (!readRow(b["own"], own)) return false;
  s.own = std::move(own);
  return true;
}
}  // namespace

Answer LeaderboardClient::getTagged(const std::string& path, const std::string& tag, bool gzip, std::string& body,
                                    std::string& newTag, bool& unchanged, std::string* sharedTag) {
  std::vector<std::pair<std::string, std::string>> extra;
  // gzip only asks for a compressed reply; an empty tag sends no If-None-Match.
  if (gzip) extra.emplace_back("Accept-Encoding", "gzip");
  if (!tag.empty()) extra.emplace_back("If-None-Match", tag);
  Answer a = send("GET", path, "", body, extra, &newTag, sharedTag);
  // send has just overwritten newTag with the reply's ETag, which may be empty, so the old tag is
  // restored. unchanged is never cleared here; callers reset it through out = {}.
  if (a.reached && a.status == 304) {
    unchanged = true;
    newTag = tag;
  }
  return a;
}

Answer LeaderboardClient::summaries(const std::string& tag, SummariesAnswer& out) {
  std::string body;
  out = SummariesAnswer{};
  Answer a = getTagged("/v1/summaries", tag, true, body, out.tag, out.unchanged);
  // An unchanged or failed answer skips parsing, leaving out.boards empty.
  if (out.unchanged || !a.ok()) return a;
  json j = json::parse(body, nullptr, false);
  if (j.is_discarded() || !j.is_object() || !read(j, "account", out.account) || !j.contains("boards") ||
      !j["boards"].is_array())
    return malformed();
  for (const json& b : j["boards"]) {
    BoardSummary s;
    // Each board needs its shared fields, a friends part and a readable own row if one is present;
    // one bad board makes the whole answer malformed, and the boards read before it stay in out.
    if (!readSharedBoard(b, s) || !b.contains("friends") || !readPart(b["friends"], s.friends) || !readOwn(b, s))
      return malformed();
    out.boards.push_back(std::move(s));
  }
  return a;
}

Answer LeaderboardClient::sharedSummaries(const std::string& tag, SharedSummariesAnswer& out, bool readIt) {
  std::string body;
  out = SharedSummariesAnswer{};
  Answer a = getTagged("/v1/summaries/shared", tag, true, body, out.tag, out.unchanged);
  // With readIt false, the tag and unchanged are still updated, so a caller can check freshness
  // without parsing.
  if (out.unchanged || !a.ok() || !readIt) return a;
  json j = json::parse(body, nullptr, false);
  if (j.is_discarded() || !j.is_object() || !j.contains("boards") || !j["boards"].is_array()) return malformed();
  for (const json& b : j["boards"]) {
    BoardSummary s;
    if (!readSharedBoard(b, s)) return malformed();
    out.boards.push_back(std::move(s));
  }
  return a;
}

Answer LeaderboardClient::playerSummaries(const std::string& tag, PlayerSummariesAnswer& out) {
  std::string body;
  out = PlayerSummariesAnswer{};
  // The X-Shared-Summaries-Tag header goes to out.sharedTag; boards here carry only id, friends
  // and own.
  Answer a = getTagged("/v1/summaries/mine", tag, true, body, out.tag, out.unchanged, &out.sharedTag);
  if (out.unchanged || !a.ok()) return a;
  json j = json::parse(body, nullptr, false);
  if (j.is_discarded() || !j.is_object() || !read(j, "account", out.account) || !j.contains("boards") ||
      !j["boards"].is_array())
    return malformed();
  for (const json& b : j["boards"]) {
    BoardSummary s;
    if (!b.is_object() || !read(b, "id", s.id) || s.id == 0 || !b.contains("friends") ||
        !readPart(b["friends"], s.friends) || !readOwn(b, s))
      return malformed();
    out.boards.push_back(std::move(s));
  }
  return a;
}

Answer LeaderboardClient::entries(const std::string& board, const std::string& request, int first, int last,
                                  std::vector<StoredEntry>& out) {
  std::string path = "/v1/boards/" + boardPath(board) + "/entries?request=" + request;
  // start and end are sent only with the global request; for example, 1 and 50 add
  // "&start=1&end=50". Unlike readRow, details is required here.
  if (request == "global") path += "&start=" + std::to_string(first) + "&end=" + std::to_string(last);
  std::string body;
  Answer a = send("GET", path, "", body);
  if (!a.ok()) return a;
  json j = json::parse(body, nullptr, false);
  out.clear();
  if (j.is_discarded() || !j.contains("entries") || !j["entries"].is_array()) return malformed();
  for (const json& e : j["entries"]) {
    StoredEntry row;
    if (!read(e, "account", row.account) || !read(e, "name", row.name) || !read(e, "score", row.score) ||
        !read(e, "details", row.details))
      return malformed();
    if (row.details.size() > static_cast<size_t>(kMaxEntryDetails)) row.details.resize(kMaxEntryDetails);
    out.push_back(std::move(row));
  }
  return a;
}

Answer LeaderboardClient::upload(const std::string& board, int32_t score, bool force,
                                 const std::vector<int32_t>& details, UploadAnswer& out, uint32_t forAccount,
                                 const std::string& name) {
  // force picks force-update over keep-best.
  json request{{"score", score}, {"method", force ? "force-update" : "keep-best"}, {"details", details}};
  // account and name are sent only when nonzero or non-empty.
  if (forAccount) request["account"] = forAccount;
  if (!name.empty()) request["name"] = name;
  std::string body;
  Answer a = send("POST", "/v1/boards/" + boardPath(board) + "/entries", request.dump(), body);
  if (!a.ok()) return a;
  json j = json::parse(body, nullptr, false);
  if (j.is_discarded() || !read(j, "stored", out.stored)) return malformed();
  // A reached reply clears any earlier summary before the optional one is read.
  out.summary.reset();
  if (j.contains("summary")) {
    BoardSummary s;
    // A summary that does not read only costs the victory screen a request.
    if (readSharedBoard(j["summary"], s)) out.summary = std::move(s);
  }
  return a;
}

Answer LeaderboardClient::removeEntry(const std::string& board, uint32_t account, bool& removed) {
  std::string body;
  Answer a = send("DELETE", "/v1/boards/" + boardPath(board) + "/entries/" + std::to_string(account),
                  "", body);
  if (!a.ok()) return a;
  json j = json::parse(body, nullptr, false);
  if (j.is_discarded() || !read(j, "removed", removed)) return malformed();
  return a;
}

Answer LeaderboardClient::friends(std::vector<std::pair<uint32_t, std::string>>& out) {
  std::string body;
  Answer a = send("GET", "/v1/friends", "", body);
  if (!a.ok()) return a;
  json j = json::parse(body, nullptr, false);
  out.clear();
  if (j.is_discarded() || !j.contains("friends") || !j["friends"].is_array()) return malformed();
  for (const json& f : j["friends"]) {
    std::pair<uint32_t, std::string> one;
    if (!read(f, "account", one.first) || !read(f, "name", one.second)) return malformed();
    out.push_back(one);
  }
  return a;
}

// Only the status is returned; the reply body is not read.
Answer LeaderboardClient::setFriends(const std::vector<uint32_t>& accounts) {
  std::string body;
  return send("PUT", "/v1/friends", json{{"accounts", accounts}}.dump(), body);
}

Answer LeaderboardClient::achievements(std::vector<std::pair<std::string, bool>>& out) {
  std::string body;
  Answer a = send("GET", "/v1/achievements", "", body);
  if (!a.ok()) return a;
  json j = json::parse(body, nullptr, false);
  out.clear();
  if (j.is_discarded() || !j.contains("achievements") || !j["achievements"].is_array()) return malformed();
  for (const json& e : j["achievements"]) {
    std::pair<std::string, bool> one;
    if (!read(e, "name", one.first) || !read(e, "achieved", one.second)) return malformed();
    out.push_back(one);
  }
  return a;
}

// Only the status matters here, as with resetAchievements below.
Answer LeaderboardClient::storeAchievements(const std::vector<std::string>& names) {
  std::string body;
  return send("POST", "/v1/achievements", json{{"achieved", names}}.dump(), body);
}

Answer LeaderboardClient::resetAchievements(uint32_t account) {
  std::string body;
  return send("POST", "/v1/admin/reset-achievements", json{{"account", account}}.dump(), body);
}

Answer LeaderboardClient::revokeToken(uint32_t account, bool& revoked) {
  std::string body;
  Answer a = send("POST", "/v1/admin/revoke-token", json{{"account", account}}.dump(), body);
  if (!a.ok()) return a;
  json j = json::parse(body, nullptr, false);
  if (j.is_discarded() || !read(j, "revoked", revoked)) return malformed();
  return a;
}

namespace {
// A puzzle's id is 16 hex digits; anything else cannot name one.
std::string puzzlePath(const std::string& id) {
  // Only lowercase hex is accepted, so an id with uppercase digits becomes "-".
  return id.size() == 16 && id.find_first_not_of("0123456789abcdef") == std::string::npos ? id : std::string("-");
}

bool readPuzzle(const json& j, PublishedPuzzle& p) {
  std::string world;
  if (!j.is_object() || !read(j, "id", p.id) || !read(j, "title", p.title) || !read(j, "author", p.author) ||
      !read(j, "world", world) || !read(j, "plays", p.plays) || !read(j, "solvers", p.solvers))
    return false;
  // world must be exactly "light" or "dark"; any other value fails the puzzle.
  if (world != "light" && world != "dark") return false;
  p.dark = world == "dark";
  return true;
}
}  // namespace

Answer LeaderboardClient::boardSummary(const std::string& board, const std::string& tag, BoardSummaryAnswer& out) {
  std::string body;
  out = BoardSummaryAnswer{};
  // gzip is not requested here. Unlike readSharedBoard, version is not read, and friends is
  // required.
  Answer a = getTagged("/v1/boards/" + boardPath(board) + "/summary", tag, false, body, out.tag, out.unchanged);
  if (out.unchanged || !a.ok()) return a;
  json b = json::parse(body, nullptr, false);
  BoardSummary& s = out.board;
  if (b.is_discarded() || !b.is_object() || !read(b, "name", s.name) || !read(b, "id", s.id) || s.id == 0 ||
      !b.contains("global") || !readPart(b["global"], s.global) || !b.contains("friends") ||
      !readPart(b["friends"], s.friends))
    return malformed();
  if (b.contains("own")) {
    SummaryRow own;
    if (!readRow(b["own"], own)) return malformed();
    s.own = std::move(own);
  }
  return a;
}

Answer LeaderboardClient::listPuzzles(PuzzleSort sort, int page, PuzzlesListed& out) {
  std::string body;
  out = PuzzlesListed{};
  Answer a = send("GET", std::string("/v1/puzzles?sort=") + puzzleSortWord(sort) + "&page=" + std::to_string(page), "",
                  body);
  if (!a.ok()) return a;
  json j = json::parse(body, nullptr, false);
  // Each listed puzzle must read fully; one bad entry makes the page malformed, and the puzzles
  // before it stay in out.
  if (j.is_discarded() || !j.is_object() || !read(j, "page", out.page) || !read(j, "pages", out.pages) ||
      !j.contains("puzzles") || !j["puzzles"].is_array())
    return malformed();
  for (const json& p : j["puzzles"]) {
    PublishedPuzzle puzzle;
    if (!readPuzzle(p, puzzle)) return malformed();
    out.puzzles.push_back(std::move(puzzle));
  }
  return a;
}

Answer LeaderboardClient::fetchPuzzle(const std::string& id, PuzzleFetched& out) {
  std::string body;
  out = PuzzleFetched{};
  Answer a = send("GET", "/v1/puzzles/" + puzzlePath(id), "", body);
  if (!a.ok()) return a;
  json j = json::parse(body, nullptr, false);
  if (j.is_discarded() || !readPuzzle(j, out.puzzle) || !read(j, "text", out.text)) return malformed();
  // found is set only after every field reads, so out alone tells success apart.
  out.found = true;
  return a;
}

Answer LeaderboardClient::publishPuzzle(const std::string& authorForm, PuzzlePublished& out) {
  std::string body;
  out = PuzzlePublished{};
  Answer a = send("POST", "/v1/puzzles", json{{"text", authorForm}}.dump(), body);
  if (!a.ok()) {
    // A refused puzzle comes with every error, one a line; other refusals with their one line.
    json j = json::parse(body, nullptr, false);
    std::vector<std::string> errors;
    // An errors list such as ["a", "b"] becomes the reason "a\nb"; an empty or missing list falls
    // back to reason().
    if (a.reached && !j.is_discarded() && j.is_object() && read(j, "errors", errors) && !errors.empty()) {
      for (const std::string& e : errors) out.reason += (out.reason.empty() ? "" : "\n") + e;
    } else {
      out.reason = a.reason();
    }
    return a;
  }
  json j = json::parse(body, nullptr, false);
  if (j.is_discarded() || !read(j, "puzzle", out.id) || !read(j, "new", out.isNew)) {
    // out is reset so that no partly read id or isNew remains; only the malformed reason is kept.
    out = PuzzlePublished{};
    Answer bad = malformed();
    out.reason = bad.reason();
    return bad;
  }
  out.accepted = true;
  return a;
}

Answer LeaderboardClient::unpublishPuzzle(const std::string& id, bool& removed) {
  std::string body;
  // removed starts false, so any failure reports nothing removed.
  removed = false;
  Answer a = send("DELETE", "/v1/puzzles/" + puzzlePath(id), "", body);
  if (!a.ok()) return a;
  json j = json::parse(body, nullptr, false);
  if (j.is_discarded() || !read(j, "removed", removed)) return malformed();
  return a;
}
