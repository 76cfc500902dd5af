/*
 * Serves the game's online features as a JSON API over cpp-httplib: accounts and tokens, boards
 * and their entries, score summaries, friends, achievements and published puzzles. `install` first
 * adds a per-address rate limit that every request passes before routing. It then registers each
 * route wrapped in `handle`, which turns thrown errors into statuses with a one-line reason.
 * Callers are identified by the SHA-256 digest of a bearer token, checked first against the
 * administrator's digest and then looked up in the store. When reads go to a replica, a `Reader`
 * carrying the caller's account and write count lets the answer include the caller's own writes.
 * An upload's claimed score is checked by re-running its solution through a callback the store
 * receives.
 */
#include "server/leaderboard_api.hpp"

#include <arpa/inet.h>
#include <httplib.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>

#include "language/solution_verdict.hpp"
#include "online/achievement_names.hpp"
#include "online/leaderboard_names.hpp"
#include "online/leaderboard_snapshot.hpp"
#include "online/platform.hpp"
#include "online/player_name.hpp"
#include "server/board_summaries.hpp"
#include "server/shared_rate_limiter.hpp"
#include "server/single_board_summary.hpp"
#include "server/summary_json.hpp"
#include "server/token_hash.hpp"

using nlohmann::json;

namespace {
// A request the server answers with an error status and a one-line reason
// (a 429 also with the whole seconds to wait).
struct ApiError {
  // HTTP status the error reply carries, such as 400, 401, 403, 404, 409, 413, 422 or 429.
  int status;
  std::string message;
  // Read only for a 429, where `limited` sends it as the Retry-After header.
  int retryAfter = 0;
};

// Seconds to wait as a 429 says them: whole, and at least one.
int wholeSeconds(double retryAfter) {
  // Written as a negated comparison so that NaN and infinity also land on the one-day cap.
  if (!(retryAfter < 86400)) return 86400;
  // Rounds up and never goes below one: 0 gives 1, 0.2 gives 1, and 2.1 gives 3.
  return std::max(1, static_cast<int>(std::ceil(retryAfter)));
}

// For example, ("writes", 2.3) gives status 429, the message "too many writes; try again in 3 s"
// and retryAfter 3.
ApiError tooMany(const std::string& what, double retryAfter) {
  int seconds = wholeSeconds(retryAfter);
  return ApiError{429, "too many " + what + "; try again in " + std::to_string(seconds) + " s", seconds};
}

// The authenticated caller. `tokenDigest` is kept so that a token replacement can name the exact
// token that asked.
struct Caller {
  bool admin = false;
  Account account;  // id 0 for the administrator
  std::string tokenDigest;
};

// Capture group of every board route, read back as req.matches[1]. It allows 1 to 40 lowercase
// letters or digits.
const char* kBoardPattern = "([a-z0-9]{1,40})";

// Uses the plain "application/json" type, so the HTTP layer may compress this body.
void reply(httplib::Response& res, int status, const json& body) {
  res.status = status;
  res.set_content(body.dump(), "application/json");
}

json parseBody(const httplib::Request& req) {
  // Parsing with exceptions turned off yields a discarded value on malformed text instead of
  // throwing. Arrays, strings and numbers at the top level are refused as well.
  json body = json::parse(req.body, nullptr, false);
  if (body.is_discarded() || !body.is_object()) throw ApiError{400, "the body is not a JSON object"};
  return body;
}

// An optional text field: the fallback when absent, refused when of another type.
std::string stringField(const json& body, const char* name, const std::string& fallback) {
  auto it = body.find(name);
  if (it == body.end()) return fallback;
  if (!it->is_string()) throw ApiError{400, std::string("\"") + name + "\" is not a string"};
  return it->get<std::string>();
}

// A required integer in [min, max]. A float, a string, a missing field or a value out of range
// each gives a 400.
int64_t integerField(const json& body, const char* name, int64_t min, int64_t max) {
  auto it = body.find(name);
  if (it == body.end()) throw ApiError{400, std::string("\"") + name + "\" is missing"};
  if (!it->is_number_integer()) throw ApiError{400, std::string("\"") + name + "\" is not an integer"};
  // Unsigned and signed JSON integers both read exactly through int64 within these ranges.
  if (it->is_number_unsigned() && it->get<uint64_t>() > static_cast<uint64_t>(max))
    throw ApiError{400, std::string("\"") + name + "\" is out of range"};
  int64_t v = it->get<int64_t>();
  if (v < min || v > max) throw ApiError{400, std::string("\"") + name + "\" is out of range"};
  return v;
}

std::string cleanedName(const json& value) {
  if (!value.is_string()) throw ApiError{400, "\"name\" is not a string"};
  const std::string& raw = value.get_ref<const std::string&>();
  // The size limit applies to the raw bytes, before cleaning can shrink them.
  if (raw.size() > kMaxRawNameBytes) throw ApiError{400, "the name is too long"};
  std::string name = cleanUntrustedName(raw);
  // Trims only spaces at both ends. "  Ann  " becomes "Ann", while a name that is all spaces after
  // cleaning is refused as empty.
  size_t first = name.find_first_not_of(' '), last = name.find_last_not_of(' ');
  if (first == std::string::npos) throw ApiError{400, "the name is empty"};
  return name.substr(first, last - first + 1);
}

// A name a player chooses for their own account: never the developer's.
std::string playerChosenName(const json& value) {
  std::string name = cleanedName(value);
  // The check runs on the cleaned and trimmed name, so padding or characters removed by cleaning
  // cannot get past it.
  if (isDevelopersName(name)) throw ApiError{400, std::string("the name ") + kDeveloperName + " is the developer's"};
  return name;
}

// The JSON shape of one entry in the entries listing.
json rowJson(const EntryRow& row) {
  return json{{"account", row.account}, {"name", row.name}, {"score", row.score}, {"details", row.details}};
}

// Query parameter as an integer in a range, or the fallback when absent.
int queryInteger(const httplib::Request& req, const char* name, int fallback, int min, int max) {
  if (!req.has_param(name)) return fallback;
  const std::string text = req.get_param_value(name);
  char* end = nullptr;
  errno = 0;
  // `errno` catches a value past long's range, `*end` catches trailing characters such as "12x",
  // and the empty test catches "", which strtol would otherwise read as 0.
  long v = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end || errno || v < min || v > max)
    throw ApiError{400, std::string("the parameter ") + name + " is not a number in range"};
  return static_cast<int>(v);
}

// Whether If-None-Match names the tag (a list of tags, or "*").
bool tagMatches(const std::string& ifNoneMatch, const std::string& tag) {
  // Splits the header on commas, trims spaces and tabs, and drops a weak "W/" prefix before
  // comparing. Tags keep their quotes, so `W/"ab", "cd"` matches the tag `"cd"`.
  size_t at = 0;
  while (at < ifNoneMatch.size()) {
    size_t comma = ifNoneMatch.find(',', at);
    std::string one = ifNoneMatch.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
    size_t first = one.find_first_not_of(" \t"), last = one.find_last_not_of(" \t");
    one = first == std::string::npos ? "" : one.substr(first, last - first + 1);
    if (one.compare(0, 2, "W/") == 0) one = one.substr(2);
    if (one == tag || one == "*") return true;
    if (comma == std::string::npos) break;
    at = comma + 1;
  }
  return false;
}

bool acceptsGzip(const httplib::Request& req) {
  // A plain substring test on the header's value.
  return req.get_header_value("Accept-Encoding").find("gzip") != std::string::npos;
}

// JSON the handler sends as it is: compressed already, or small. The plain
// "application/json" would have the HTTP layer compress it (again).
const char* kPreparedJson = "application/json; charset=utf-8";

// Says, on the player's part, the tag of the shared part as it is now.
const char* kSharedTagHeader = "X-Shared-Summaries-Tag";

bool isAddress(const std::string& text) {
  // The buffer is sized for IPv6, which also holds the four bytes of IPv4.
  unsigned char bytes[sizeof(in6_addr)];
  return inet_pton(AF_INET, text.c_str(), bytes) == 1 || inet_pton(AF_INET6, text.c_str(), bytes) == 1;
}

// With a connection pool the allowance is kept in the database under `name`, so every server
// shares it. Without a pool it is kept in this process only.
std::unique_ptr<RateLimiter> limiter(ConnectionPool* shared, const char* name, double perSecond, double burst) {
  if (shared) return std::make_unique<SharedRateLimiter>(*shared, name, perSecond, burst);
  return std::make_unique<LocalRateLimiter>(perSecond, burst);
}

// A body that only changes when what it says does: tagged, and a 304 for a client that holds it.
// A player's own answer under its tag: a shared cache keeps none and asks
// again every time; a 304 when the client holds it (body is then not made).
void replyOwn(httplib::Response& res, const std::string& tag, bool unchanged, const std::function<std::string()>& body) {
  res.set_header("ETag", tag);
  res.set_header("Cache-Control", "private, no-cache");
  res.set_header("Vary", "Authorization");
  if (unchanged) {
    res.status = 304;
    return;
  }
  res.status = 200;
  res.set_content(body(), "application/json");
}

void replyTagged(const httplib::Request& req, httplib::Response& res, const std::string& body) {
  // The tag is the first 32 hex characters of the body's SHA-256 digest, in quotes. Here the body
  // is always built before the comparison.
  std::string tag = "\"" + sha256Hex(body).substr(0, 32) + "\"";
  bool unchanged = req.has_header("If-None-Match") && tagMatches(req.get_header_value("If-None-Match"), tag);
  replyOwn(res, tag, unchanged, [&] { return body; });
}

// The listing form of a puzzle. The fetch route adds "text" to it.
json puzzleJson(const StoredPuzzle& p) {
  return json{{"id", p.id},       {"title", p.title},     {"author", p.author},      {"world", p.dark ? "dark" : "light"},
              {"plays", p.plays}, {"solvers", p.solvers}, {"published", p.published}};
}

// Splits on newlines and drops empty lines, so "a\n\nb\n" gives ["a", "b"]. The loop ends once
// `at` passes the end by one.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  size_t at = 0;
  while (at <= text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    if (end > at) out.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return out;
}

// Each request thread gets its own runner on first use, and it lives as long as that thread.
HeadlessRunner& threadRunner() {
  // The runner is not re-entrant: one per request thread.
  thread_local HeadlessRunner runner;
  return runner;
}
}  // namespace

std::string rateLimitAddress(const std::string& peer, const std::vector<std::string>& forwardedLines,
                             const std::string& trustedProxy) {
  // X-Forwarded-For is read only when the direct peer is the configured proxy. Without a proxy
  // setting, or with no such header, the peer itself is used.
  if (trustedProxy.empty() || peer != trustedProxy || forwardedLines.empty()) return peer;
  // The proxy appends the address it saw, to the last line or as a line of
  // its own: what comes before may be anything the client wrote.
  const std::string& line = forwardedLines.back();
  // Takes the text after the last comma of the last header line. A line "A, B" yields B.
  size_t comma = line.find_last_of(',');
  std::string last = line.substr(comma == std::string::npos ? 0 : comma + 1);
  size_t first = last.find_first_not_of(" \t"), end = last.find_last_not_of(" \t");
  last = first == std::string::npos ? "" : last.substr(first, end - first + 1);
  // A final item that does not parse as IPv4 or IPv6 falls back to the peer.
  return isAddress(last) ? last : peer;
}

// Builds four separately named allowances: per address, per registration, per write and per
// publication. `puzzles_` works on the store's connection pool.
LeaderboardApi::LeaderboardApi(BoardStore& store, ServerOptions options, ConnectionPool* sharedLimits)
    : store_(store),
      options_(std::move(options)),
      perAddress_(limiter(sharedLimits, "address", options_.limits.addressPerSecond, options_.limits.addressBurst)),
      registrations_(
          limiter(sharedLimits, "register", options_.limits.registerPerSecond, options_.limits.registerBurst)),
      writes_(limiter(sharedLimits, "write", options_.limits.writePerSecond, options_.limits.writeBurst)),
      publications_(limiter(sharedLimits, "publish", options_.limits.publishPerSecond, options_.limits.publishBurst)),
      puzzles_(store.pool()),
      shared_(store_, options_.sharedSummarySeconds) {}

void LeaderboardApi::install(httplib::Server& server) {
  // Collects every X-Forwarded-For header line in order, because the proxy may add its own line.
  auto clientAddress = [this](const httplib::Request& req) {
    std::vector<std::string> lines;
    auto range = req.headers.equal_range("X-Forwarded-For");
    for (auto it = range.first; it != range.second; ++it) lines.push_back(it->second);
    return rateLimitAddress(req.remote_addr, lines, options_.trustedProxy);
  };

  auto limited = [](httplib::Response& res, const ApiError& e) {
    // Every 429, whether raised in the pre-routing stage or inside a route, goes out with the
    // whole-second wait from `tooMany`.
    res.set_header("Retry-After", std::to_string(e.retryAfter));
    reply(res, 429, json{{"error", e.message}});
  };

  // Runs before routing for every request, including unknown paths. `Unhandled` lets routing go
  // on; `Handled` ends the request with the 429.
  server.set_pre_routing_handler([this, clientAddress, limited](const httplib::Request& req, httplib::Response& res) {
    double retryAfter = 0;
    // The shared part of the summaries is answered from memory: the database need not count it.
    bool fromMemory = req.path == "/v1/summaries/shared";
    if (fromMemory ? perAddress_->allowHere(clientAddress(req), retryAfter)
                   : perAddress_->allow(clientAddress(req), retryAfter))
      return httplib::Server::HandlerResponse::Unhandled;
    limited(res, tooMany("requests", retryAfter));
    return httplib::Server::HandlerResponse::Handled;
  });

  // Who is calling: the administrator, an account, or nobody (null).
  auto caller = [this](const httplib::Request& req) -> std::optional<Caller> {
    // A missing header means an anonymous caller. A header that is present but malformed is a 401,
    // not anonymous.
    if (!req.has_header("Authorization")) return std::nullopt;
    const std::string header = req.get_header_value("Authorization");
    const std::string prefix = "Bearer ";
    if (header.compare(0, prefix.size(), prefix) != 0) throw ApiError{401, "the token is not valid"};
    std::string token = header.substr(prefix.size());
    // A token must be 32 to 128 hex characters. Only its digest is compared or looked up.
    if (token.size() < 32 || token.size() > 128 ||
        token.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
      throw ApiError{401, "the token is not valid"};
    std::string digest = sha256Hex(token);
    // An empty configured administrator digest means no token is ever the administrator's.
    if (!options_.adminTokenDigest.empty() && sameDigest(digest, options_.adminTokenDigest)) return Caller{true, {}, digest};
    std::optional<Account> account = store_.accountOfToken(digest);
    // A token that is no longer current gets its own message, which tells the client to use the
    // new one.
    if (!account && store_.tokenRevoked(digest))
      throw ApiError{401, "the token was replaced or revoked; use the account's new token"};
    if (!account) throw ApiError{401, "the token is not valid"};
    return Caller{false, *account, digest};
  };
  // The guards build on one another. `needCaller` gives a 401 without a token, and `needPlayer`
  // gives a 403 for the administrator. `needAccount` returns the player's account, and `needAdmin`
  // gives a 403 for anyone else.
  auto needCaller = [caller](const httplib::Request& req) {
    std::optional<Caller> c = caller(req);
    if (!c) throw ApiError{401, "this needs a token (Authorization: Bearer TOKEN)"};
    return *c;
  };
  auto needPlayer = [needCaller](const httplib::Request& req) {
    Caller c = needCaller(req);
    if (c.admin) throw ApiError{403, "this needs a player's token"};
    return c;
  };
  auto needAccount = [needPlayer](const httplib::Request& req) { return needPlayer(req).account; };
  auto needAdmin = [needCaller](const httplib::Request& req) {
    if (!needCaller(req).admin) throw ApiError{403, "this needs the administrator's token"};
  };
  // Each player's writes spend from one allowance keyed "account:ID", shared by every writing
  // route that calls it.
  auto spendWrite = [this](uint32_t account) {
    double retryAfter = 0;
    if (!writes_->allow("account:" + std::to_string(account), retryAfter)) throw tooMany("writes", retryAfter);
  };
  // Whose board read it is, so that a replica's answer holds the caller's own
  // writes: a player's token counts them, the administrator reads the primary.
  // A read needs no token: one that is not valid makes it an anonymous read.
  auto readerOf = [this, caller](const httplib::Request& req) -> Reader {
    // Without a replica every read goes to the primary, so no reader is needed.
    if (!store_.readsFromReplica()) return {};
    try {
      std::optional<Caller> c = caller(req);
      if (!c) return {};
      if (c->admin) return Reader{0, 0, true};
      return Reader{c->account.id, c->account.writes, false};
    } catch (const ApiError&) {
      return {};
    }
  };
  // With the default reader, `store_.board` gets an empty `Reader`. A board that is not found
  // becomes a 404.
  auto boardNamed = [this](const std::string& name, const Reader& reader = {}) {
    std::optional<BoardInfo> board = store_.board(name, reader);
    if (!board) throw ApiError{404, "there is no board " + name};
    return *board;
  };

  // Runs a handler and turns every failure into a status with a one-line reason.
  auto handle = [limited](auto body) {
    return [body, limited](const httplib::Request& req, httplib::Response& res) {
      try {
        body(req, res);
      } catch (const ApiError& e) {
        if (e.status == 429) return limited(res, e);
        reply(res, e.status, json{{"error", e.message}});
      } catch (const NoSuchAccount& e) {
        reply(res, 404, json{{"error", e.what()}});
      } catch (const DatabaseUnavailable& e) {
        reply(res, 503, json{{"error", e.what()}});
      } catch (const pqxx::sql_error& e) {
        // Connection-class failures and an administrator's shutdown are outages, not faults of the request.
        std::string state = e.sqlstate();
        // In PostgreSQL SQLSTATE codes, class 08 means connection exceptions and 57P covers
        // operator intervention such as a shutdown. Both answer 503; any other SQL error answers
        // 500.
        bool outage = state.compare(0, 2, "08") == 0 || state.compare(0, 3, "57P") == 0;
        reply(res, outage ? 503 : 500,
              json{{"error", outage ? "the database is unavailable; nothing was stored" : "the database failed"}});
      } catch (const pqxx::broken_connection&) {
        reply(res, 503, json{{"error", "the database is unavailable; nothing was stored"}});
      } catch (const std::exception&) {
        // Any other failure answers a generic 500 without its message.
        reply(res, 500, json{{"error", "the server failed"}});
      }
    };
  };

  server.Get("/v1/health", handle([this](const httplib::Request&, httplib::Response& res) {
               // Lists the boards on the primary, so a 200 shows the database answered. A failure
               // becomes 503 or 500 through `handle`.
               store_.boards(Reader{0, 0, true});
               reply(res, 200, json{{"ok", true}});
             }));

  server.Post("/v1/accounts", handle([this, clientAddress](const httplib::Request& req, httplib::Response& res) {
                double retryAfter = 0;
                // New accounts are limited per client address, and this check runs before the body
                // is read.
                if (!registrations_->allow(clientAddress(req), retryAfter)) throw tooMany("new accounts", retryAfter);
                json body = parseBody(req);
                if (!body.contains("name")) throw ApiError{400, "\"name\" is missing"};
                std::string name = playerChosenName(body["name"]);
                // The plain token is returned only in this answer; the store is given only its
                // digest.
                std::string token = newToken();
                Account account = store_.registerAccount(name, sha256Hex(token));
                reply(res, 201, json{{"account", account.id}, {"name", account.name}, {"token", token}});
              }));

  server.Get("/v1/me", handle([needAccount](const httplib::Request& req, httplib::Response& res) {
               Account a = needAccount(req);
               reply(res, 200, json{{"account", a.id}, {"name", a.name}});
             }));

  server.Put("/v1/me", handle([this, needAccount, spendWrite](const httplib::Request& req, httplib::Response& res) {
               Account a = needAccount(req);
               // Spent before the body is parsed, so even a malformed request uses up an
               // allowance.
               spendWrite(a.id);
               json body = parseBody(req);
               if (!body.contains("name")) throw ApiError{400, "\"name\" is missing"};
               std::string name = playerChosenName(body["name"]);
               store_.rename(a.id, name);
               reply(res, 200, json{{"account", a.id}, {"name", name}});
             }));

  // A new token for the caller's account; the one that asked is refused from then on.
  server.Post("/v1/me/token", handle([this, needPlayer, spendWrite](const httplib::Request& req, httplib::Response& res) {
                Caller c = needPlayer(req);
                const Account& a = c.account;
                spendWrite(a.id);
                std::string token = newToken();
                // The store is given the asking token's digest. False means another token took its
                // place first, which gives a 409.
                if (!store_.replaceToken(a.id, c.tokenDigest, sha256Hex(token)))
                  throw ApiError{409, "the token was replaced meanwhile; use the account's new token"};
                reply(res, 200, json{{"account", a.id}, {"name", a.name}, {"token", token}});
              }));

  server.Get("/v1/boards", handle([this, readerOf](const httplib::Request& req, httplib::Response& res) {
               json boards = json::array();
               for (const BoardInfo& b : store_.boards(readerOf(req))) boards.push_back(json{{"name", b.name}, {"id", b.id}, {"count", b.count}});
               reply(res, 200, json{{"boards", boards}});
             }));

  // What the score panels need of every board comes in two parts. The part
  // every player shares is made at most once per interval and kept whole and
  // compressed: a check costs a compare of tags, a change a copy.
  server.Get("/v1/summaries/shared", handle([this](const httplib::Request& req, httplib::Response& res) {
               // Holding the shared pointer keeps this answer alive while it is sent, even if a
               // newer one replaces it.
               std::shared_ptr<const SharedSummaryAnswer> shared = shared_.current();
               res.set_header("ETag", shared->tag);
               res.set_header("Cache-Control", "public, no-cache");
               // The body differs by Accept-Encoding, so caches must key on it.
               res.set_header("Vary", "Accept-Encoding");
               if (req.has_header("If-None-Match") && tagMatches(req.get_header_value("If-None-Match"), shared->tag)) {
                 res.status = 304;
                 return;
               }
               res.status = 200;
               // The prepared compressed or plain bytes go out as they are. `kPreparedJson` keeps
               // the HTTP layer from compressing them a second time.
               if (acceptsGzip(req)) {
                 res.set_header("Content-Encoding", "gzip");
                 res.set_content(shared->gzip, kPreparedJson);
               } else {
                 res.set_content(shared->json, kPreparedJson);
               }
             }));

  // The player's own part: their rows and their friends' on each board. Its
  // tag comes from the write counts of the player and the friends (one query
  // by primary keys), so an unchanged part is a 304 without being read. The
  // shared part's tag comes along, so a check whose shared part is also
  // unchanged costs this one request.
  server.Get("/v1/summaries/mine", handle([this, needPlayer](const httplib::Request& req, httplib::Response& res) {
               Caller c = needPlayer(req);
               std::shared_ptr<const SharedSummaryAnswer> shared = shared_.current();
               // Only when reads use a replica does the reader name the player and their write
               // count.
               Reader reader = store_.readsFromReplica() ? Reader{c.account.id, c.account.writes, false} : Reader{};
               const std::string ifNoneMatch = req.get_header_value("If-None-Match");
               std::string tag;
               std::vector<BoardSummary> boards;
               // The store computes the player's tag and tests it with this predicate. It returns
               // false when the client already holds that tag, and that becomes a 304.
               bool read = store_.playerSummaries(
                   c.account.id, [&](const std::string& t) { return !ifNoneMatch.empty() && tagMatches(ifNoneMatch, t); },
                   tag, boards, reader);
               // Sent on a 200 and on a 304, so a client can tell whether it must also fetch the
               // shared part.
               res.set_header(kSharedTagHeader, shared->tag);
               replyOwn(res, tag, !read, [&] { return playerSummariesJson(c.account.id, boards); });
             }));

  // Both parts in one answer, as a game from before the split asks for them.
  // Its tag is made of theirs, so a 304 reads neither.
  server.Get("/v1/summaries", handle([this, caller](const httplib::Request& req, httplib::Response& res) {
               std::optional<Caller> c = caller(req);
               // An anonymous caller or the administrator gets account 0, reads no player rows and
               // has an empty player tag.
               uint32_t account = c && !c->admin ? c->account.id : 0;
               Reader reader;
               if (account && store_.readsFromReplica()) reader = Reader{account, c->account.writes, false};
               std::shared_ptr<const SharedSummaryAnswer> shared = shared_.current();
               const std::string ifNoneMatch = req.get_header_value("If-None-Match");
               // The joined tag hashes the shared tag followed by the player tag, so a change in
               // either part changes it.
               auto joinedTag = [&](const std::string& playerTag) {
                 return "\"" + sha256Hex(shared->tag + playerTag).substr(0, 32) + "\"";
               };
               std::string tag, playerTag;
               std::vector<BoardSummary> player;
               bool read = true;
               if (account)
                 read = store_.playerSummaries(
                     account,
                     [&](const std::string& t) { return !ifNoneMatch.empty() && tagMatches(ifNoneMatch, joinedTag(t)); },
                     playerTag, player, reader);
               else
                 read = ifNoneMatch.empty() || !tagMatches(ifNoneMatch, joinedTag(""));
               tag = joinedTag(playerTag);
               // The joined body is built only when the answer is a 200.
               replyOwn(res, tag, !read, [&] { return summariesJson(account, joinSummaries(shared->boards, player)); });
             }));

  server.Get(std::string("/v1/boards/") + kBoardPattern,
             handle([boardNamed, readerOf](const httplib::Request& req, httplib::Response& res) {
               // A board's name, id and entry count, read through the caller's reader.
               BoardInfo b = boardNamed(req.matches[1], readerOf(req));
               reply(res, 200, json{{"name", b.name}, {"id", b.id}, {"count", b.count}});
             }));

  server.Get(std::string("/v1/boards/") + kBoardPattern + "/entries",
             handle([this, boardNamed, needAccount, readerOf](const httplib::Request& req, httplib::Response& res) {
               // Without the "request" parameter the listing is global.
               std::string request = req.has_param("request") ? req.get_param_value("request") : "global";
               // Friends and around need the caller's account; global takes any reader.
               std::optional<Account> own;
               if (request == "friends" || request == "around") own = needAccount(req);
               // For friends or around on a replica, the reader is built from the account already
               // loaded. Otherwise the reader comes from the token as for any read.
               Reader reader = own && store_.readsFromReplica() ? Reader{own->id, own->writes, false} : readerOf(req);
               BoardInfo b = boardNamed(req.matches[1], reader);
               std::vector<EntryRow> rows;
               if (request == "global") {
                 // The upper bound on "start" keeps start + kMaxRowsPerRequest - 1 from
                 // overflowing int.
                 int first = queryInteger(req, "start", 1, 1, std::numeric_limits<int>::max() - kMaxRowsPerRequest);
                 // By default "end" asks for one full page from start. An "end" below start gives
                 // an empty list rather than an error.
                 int last = queryInteger(req, "end", first + kMaxRowsPerRequest - 1, 0, std::numeric_limits<int>::max());
                 // Caps the span at kMaxRowsPerRequest rows whatever "end" asks for.
                 last = std::min(last, first + kMaxRowsPerRequest - 1);
                 if (last >= first) rows = store_.entries(b.id, EntryScope::Global, 0, first, last, 0, reader);
               } else if (request == "friends") {
                 rows = store_.entries(b.id, EntryScope::Friends, own->id, 0, 0, 0, reader);
               } else if (request == "around") {
                 // Rows around the caller's own entry. The default range is 10, and the maximum is
                 // kMaxAroundRange.
                 int range = queryInteger(req, "range", 10, 0, kMaxAroundRange);
                 rows = store_.entries(b.id, EntryScope::Around, own->id, 0, 0, range, reader);
               } else {
                 throw ApiError{400, "request is global, friends or around"};
               }
               json entries = json::array();
               for (const EntryRow& row : rows) entries.push_back(rowJson(row));
               reply(res, 200, json{{"board", b.name}, {"count", b.count}, {"entries", entries}});
             }));

  server.Post(std::string("/v1/boards/") + kBoardPattern + "/entries",
              handle([this, boardNamed, needCaller, spendWrite](const httplib::Request& req, httplib::Response& res) {
                // A player may write only for their own account. The administrator has account id
                // 0, so it must name the account in the body.
                Caller c = needCaller(req);
                json body = parseBody(req);
                uint32_t account = c.account.id;
                if (body.contains("account")) {
                  uint32_t wanted = static_cast<uint32_t>(integerField(body, "account", 1, UINT32_MAX));
                  if (wanted != account && !c.admin) throw ApiError{403, "only the administrator writes for another account"};
                  account = wanted;
                }
                if (c.admin && account == 0) throw ApiError{400, "the administrator names the account"};
                std::optional<std::string> name;
                if (body.contains("name")) {
                  // Only the administrator may set a name here. It uses `cleanedName`, without the
                  // developer's-name check players get.
                  if (!c.admin) throw ApiError{403, "a player renames through /v1/me"};
                  name = cleanedName(body["name"]);
                }
                // Spent after the permission checks and before the score and details are read.
                if (!c.admin) spendWrite(account);
                int32_t score = static_cast<int32_t>(integerField(body, "score", INT32_MIN, INT32_MAX));
                std::string method = stringField(body, "method", "keep-best");
                if (method != "keep-best" && method != "force-update")
                  throw ApiError{400, "method is keep-best or force-update"};
                auto details = body.find("details");
                if (details == body.end() || !details->is_array()) throw ApiError{400, "\"details\" is not a list"};
                if (details->size() > static_cast<size_t>(kMaxEntryDetails)) throw ApiError{400, "\"details\" is too long"};
                std::vector<int32_t> words;
                for (const json& w : *details) {
                  if (!w.is_number_integer()) throw ApiError{400, "\"details\" holds something other than integers"};
                  // Words travel as signed or unsigned 32-bit numbers; both mean the same bits.
                  int64_t v = w.is_number_unsigned() && w.get<uint64_t>() > UINT32_MAX ? INT64_MAX : w.get<int64_t>();
                  if (v < INT32_MIN || v > UINT32_MAX) throw ApiError{400, "\"details\" holds a number beyond 32 bits"};
                  // Stores the bits, so 4294967295 and -1 both become the word -1.
                  words.push_back(static_cast<int32_t>(static_cast<uint32_t>(v)));
                }
                // Found on the primary, which the upload writes to: a puzzle's
                // board published a moment ago may not be on a standby yet.
                BoardInfo b = boardNamed(req.matches[1], Reader{0, 0, true});
                // A puzzle's board is scored on the puzzle, parsed once and kept.
                std::shared_ptr<const Puzzle> puzzle;
                if (!b.puzzle.empty()) {
                  // The loader lambda fetches the puzzle's stored text. A null result, for example
                  // for a puzzle that is gone, answers 404 as if there were no board.
                  puzzle = parsedPuzzles_.get(
                      b.puzzle, [&] { return puzzles_.sharedText(b.puzzle); }, threadRunner());
                  if (!puzzle) throw ApiError{404, "there is no board " + b.name};
                }

                SolutionVerdict verdict;
                // `verify` is handed to `store_.upload` as a callback and writes `verdict` by
                // reference. A refused solution or a score that differs throws a 422.
                auto verify = [&] {
                  verdict = puzzle ? verifySolution(threadRunner(), *puzzle, words)
                                   : verifySolution(threadRunner(), b.level, words);
                  if (!verdict.accepted) throw ApiError{422, "refused: " + verdict.reason};
                  // The array's order fixes the meaning of `b.kind`: 0 monsters, 1 tiles, 2 moves.
                  // The claimed score must equal the re-scored value for the board's kind.
                  const int32_t rescored[3] = {verdict.monsters, verdict.tiles, verdict.moves};
                  static const char* kNames[3] = {"monsters", "tiles", "moves"};
                  if (rescored[b.kind] != score)
                    throw ApiError{422, std::string("refused: the claimed ") + kNames[b.kind] + " score " +
                                            std::to_string(score) + " differs from the re-scored " +
                                            std::to_string(rescored[b.kind])};
                };
                bool stored = false;
                try {
                  // "force-update" passes true; "keep-best" passes false. The answer's "stored"
                  // comes from this call.
                  stored = store_.upload(b.id, account, score, method == "force-update", words, verify, name);
                } catch (const NoSuchAccount& e) {
                  // Caught here rather than in `handle` so the 404 can add that a new account
                  // needs a "name".
                  throw ApiError{404, std::string(e.what()) + " (a new one needs a \"name\")"};
                } catch (const BoardGone&) {
                  throw ApiError{404, "there is no board " + b.name};
                }
                json answer{{"stored", stored}, {"score", score}, {"monsters", verdict.monsters},
                            {"tiles", verdict.tiles}, {"moves", verdict.moves}};
                // The board as the victory screen shows it, without waiting for the shared part.
                if (stored)
                  if (std::optional<BoardSummary> summary = store_.boardSharedSummary(b.id))
                    answer["summary"] = sharedBoardJson(*summary);
                reply(res, 200, answer);
              }));

  server.Delete(std::string("/v1/boards/") + kBoardPattern + "/entries/([0-9]{1,10})",
                handle([this, boardNamed, needAdmin](const httplib::Request& req, httplib::Response& res) {
                  needAdmin(req);
                  // Found with the default reader.
                  BoardInfo b = boardNamed(req.matches[1]);
                  long long account = std::stoll(req.matches[2]);
                  // Up to ten digits fit in long long but may exceed uint32, for example
                  // 9999999999.
                  if (account > UINT32_MAX) throw ApiError{400, "the account is out of range"};
                  bool removed = store_.removeEntry(b.id, static_cast<uint32_t>(account));
                  reply(res, 200, json{{"removed", removed}});
                }));

  server.Get("/v1/friends", handle([this, needAccount](const httplib::Request& req, httplib::Response& res) {
               json friends = json::array();
               // Lists the id and name of each friend the store returns for the caller's account.
               for (const Account& a : store_.friends(needAccount(req).id))
                 friends.push_back(json{{"account", a.id}, {"name", a.name}});
               reply(res, 200, json{{"friends", friends}});
             }));

  server.Put("/v1/friends", handle([this, needAccount, spendWrite](const httplib::Request& req, httplib::Response& res) {
               Account a = needAccount(req);
               spendWrite(a.id);
               json body = parseBody(req);
               auto list = body.find("accounts");
               if (list == body.end() || !list->is_array()) throw ApiError{400, "\"accounts\" is not a list"};
               if (list->size() > kMaxFriends) throw ApiError{400, "too many friends"};
               std::vector<uint32_t> friends;
               for (const json& f : *list) {
                 // Each id must be an integer from 1 to UINT32_MAX. Floats, strings, zero and
                 // negative numbers are refused.
                 if (!f.is_number_integer() || f.get<int64_t>() < 1 || f.get<int64_t>() > UINT32_MAX ||
                     (f.is_number_unsigned() && f.get<uint64_t>() > UINT32_MAX))
                   throw ApiError{400, "\"accounts\" holds something other than account ids"};
                 friends.push_back(static_cast<uint32_t>(f.get<int64_t>()));
               }
               store_.setFriends(a.id, friends);
               // The count is of the list as sent, duplicates included.
               reply(res, 200, json{{"friends", friends.size()}});
             }));

  server.Get("/v1/achievements", handle([this, needAccount](const httplib::Request& req, httplib::Response& res) {
               std::set<std::string> achieved = store_.achievements(needAccount(req).id);
               json list = json::array();
               // Every known achievement is listed in the order of `achievementNames`, each with
               // whether this account has it.
               for (const std::string& name : achievementNames())
                 list.push_back(json{{"name", name}, {"achieved", achieved.count(name) != 0}});
               reply(res, 200, json{{"achievements", list}});
             }));

  server.Post("/v1/achievements",
              handle([this, needAccount, spendWrite](const httplib::Request& req, httplib::Response& res) {
                Account a = needAccount(req);
                spendWrite(a.id);
                json body = parseBody(req);
                auto list = body.find("achieved");
                if (list == body.end() || !list->is_array()) throw ApiError{400, "\"achieved\" is not a list"};
                const std::vector<std::string>& known = achievementNames();
                std::vector<std::string> names;
                for (const json& n : *list) {
                  // Each name must be a string among the known achievements. One unknown name
                  // refuses the whole list.
                  if (!n.is_string() || std::find(known.begin(), known.end(), n.get<std::string>()) == known.end())
                    throw ApiError{400, "\"achieved\" holds an unknown achievement"};
                  names.push_back(n.get<std::string>());
                }
                store_.storeAchievements(a.id, names);
                reply(res, 200, json{{"stored", names.size()}});
              }));

  server.Post("/v1/admin/reset-achievements",
              handle([this, needAdmin](const httplib::Request& req, httplib::Response& res) {
                needAdmin(req);
                json body = parseBody(req);
                // Takes the account from the body, which must be an id from 1 to UINT32_MAX.
                store_.resetAchievements(static_cast<uint32_t>(integerField(body, "account", 1, UINT32_MAX)));
                reply(res, 200, json{{"reset", true}});
              }));

  // The account's token is refused from now on; the account and its rows stay.
  server.Post("/v1/admin/revoke-token", handle([this, needAdmin](const httplib::Request& req, httplib::Response& res) {
                needAdmin(req);
                json body = parseBody(req);
                bool revoked = store_.revokeToken(static_cast<uint32_t>(integerField(body, "account", 1, UINT32_MAX)));
                reply(res, 200, json{{"revoked", revoked}});
              }));

  // One board's summary, as /v1/summaries gives each level board: for a
  // puzzle's board, which that answer does not list.
  server.Get(std::string("/v1/boards/") + kBoardPattern + "/summary",
             handle([this, caller, boardNamed](const httplib::Request& req, httplib::Response& res) {
               std::optional<Caller> c = caller(req);
               uint32_t account = c && !c->admin ? c->account.id : 0;
               Reader reader;
               // An anonymous call on a replica uses the default reader.
               if (c && store_.readsFromReplica())
                 reader = c->admin ? Reader{0, 0, true} : Reader{account, c->account.writes, false};
               BoardInfo b = boardNamed(req.matches[1], reader);
               // The body is built on every call, and its hash is the ETag that may turn the
               // answer into a 304.
               replyTagged(req, res, boardSummaryJson(account, store_.summary(b, account, reader)));
             }));

  // Publishing: the author's form is checked by running its solution, and
  // only its shared form is kept, under the account's name.
  server.Post("/v1/puzzles", handle([this, needPlayer, spendWrite](const httplib::Request& req, httplib::Response& res) {
                Caller c = needPlayer(req);
                json body = parseBody(req);
                auto text = body.find("text");
                if (text == body.end() || !text->is_string()) throw ApiError{400, "\"text\" is not a string"};
                const std::string& form = text->get_ref<const std::string&>();
                // An oversize form spends neither the write nor the publication allowance. It
                // still goes through `preparePublication`, and a refusal answers 413.
                bool tooLarge = form.size() > kMaxPublishedPuzzleBytes;
                if (!tooLarge) {
                  spendWrite(c.account.id);
                  double retryAfter = 0;
                  if (!publications_->allow("account:" + std::to_string(c.account.id), retryAfter))
                    throw tooMany("publications", retryAfter);
                }
                PuzzlePublication publication = preparePublication(form, c.account.name, threadRunner());
                if (!publication.ok) {
                  if (tooLarge) throw ApiError{413, publication.reason};
                  // The preparation's reason may hold several lines. The first becomes "error",
                  // and all of them are listed in "errors".
                  std::vector<std::string> errors = lines(publication.reason);
                  if (errors.empty()) errors.push_back("the puzzle cannot be read");
                  reply(res, 422, json{{"error", "refused: " + errors.front()}, {"errors", errors}});
                  return;
                }
                // The store applies the per-account puzzle limit. `isNew` picks 201 over 200.
                PuzzleStored stored = puzzles_.publish(c.account.id, publication, kMaxPuzzlesPerAccount);
                if (stored.overLimit)
                  throw ApiError{403, "an account may have at most " + std::to_string(kMaxPuzzlesPerAccount) +
                                          " puzzles published; withdraw one first"};
                const StoredPuzzle& p = stored.puzzle;
                reply(res, stored.isNew ? 201 : 200,
                      json{{"puzzle", p.id}, {"title", p.title}, {"author", p.author},
                           {"world", p.dark ? "dark" : "light"}, {"new", stored.isNew}});
              }));

  server.Get("/v1/puzzles", handle([this](const httplib::Request& req, httplib::Response& res) {
               PuzzleSort sort = PuzzleSort::New;
               // Sort defaults to new; any other value must parse as a known sort.
               if (req.has_param("sort") && !parsePuzzleSort(req.get_param_value("sort"), sort))
                 throw ApiError{400, "sort is new, plays or solved"};
               int page = queryInteger(req, "page", 1, 1, 100000);
               PuzzlePage found = puzzles_.list(sort, page, kPublishedPuzzlesPerPage);
               json list = json::array();
               for (const StoredPuzzle& p : found.puzzles) list.push_back(puzzleJson(p));
               // Rounds up: with 10 per page, 21 puzzles give 3 pages, and none gives 0.
               int pages = (found.total + kPublishedPuzzlesPerPage - 1) / kPublishedPuzzlesPerPage;
               reply(res, 200, json{{"puzzles", list}, {"page", page}, {"pages", pages}});
             }));

  // A fetch with a player's token counts as a play of that account, once.
  server.Get("/v1/puzzles/([^/]{1,64})", handle([this, caller](const httplib::Request& req, httplib::Response& res) {
               std::string id = req.matches[1];
               // Checked before the store is asked, so an ill-formed id answers 404 at once.
               if (!isPuzzleId(id)) throw ApiError{404, "there is no puzzle " + id};
               uint32_t player = 0;
               try {
                 std::optional<Caller> c = caller(req);
                 if (c && !c->admin) player = c->account.id;
               } catch (const ApiError&) {
                 // A token that is no longer good still reads, as nobody's.
               }
               // Player 0, for anonymous or the administrator, counts no play for any account.
               std::optional<StoredPuzzle> p = puzzles_.fetch(id, player);
               if (!p) throw ApiError{404, "there is no puzzle " + id};
               json body = puzzleJson(*p);
               body["text"] = p->text;
               reply(res, 200, body);
             }));

  server.Delete("/v1/puzzles/([^/]{1,64})",
                handle([this, needCaller, spendWrite](const httplib::Request& req, httplib::Response& res) {
                  // The administrator's account id is 0. `puzzles_.remove` receives the admin flag
                  // as well.
                  Caller c = needCaller(req);
                  std::string id = req.matches[1];
                  if (!isPuzzleId(id)) throw ApiError{404, "there is no puzzle " + id};
                  // Only a player's removal spends from the write allowance.
                  if (!c.admin) spendWrite(c.account.id);
                  switch (puzzles_.remove(id, c.account.id, c.admin)) {
                    case PuzzleRemoval::NotThere:
                      throw ApiError{404, "there is no puzzle " + id};
                    case PuzzleRemoval::NotTheirs:
                      throw ApiError{403, "only the account that published a puzzle, or the administrator, removes it"};
                    case PuzzleRemoval::Removed:
                      break;
                  }
                  // Drops the cached parse, so a later upload on this puzzle's board does not
                  // score against the removed puzzle.
                  parsedPuzzles_.forget(id);
                  reply(res, 200, json{{"removed", true}});
                }));
}
