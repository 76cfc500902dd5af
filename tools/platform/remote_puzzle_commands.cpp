/*
 * Talks to a leaderboard server's /v1/puzzles endpoints directly over HTTP with JSON bodies,
 * opening one httplib client per request. send wraps each request into a Reply, which records
 * whether the server was reached, its status and its parsed body. Reply::error picks the message
 * that failed reports. Each command checks its arguments and token, sends one request, and checks
 * the reply's status and shape before printing, so output matches the same commands run on a
 * database file.
 */
#include "remote_puzzle_commands.hpp"

#include <httplib.h>

#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "check_command.hpp"
#include "online/puzzle_publication.hpp"
#include "persistence/atomic_file.hpp"
#include "puzzle_lines.hpp"

using nlohmann::json;

namespace {
// The status and body are meaningful only when reached is true.
struct Reply {
  bool reached = false;
  int status = 0;
  json body;  // null when the answer is no JSON
  // Gives the first cause that applies: no connection, then the server's own "error" string, then
  // the bare status, such as "the server answered 500".
  std::string error() const {
    if (!reached) return "the server cannot be reached";
    if (body.is_object() && body.contains("error") && body["error"].is_string()) return body["error"];
    return "the server answered " + std::to_string(status);
  }
};

Reply send(const PuzzleServer& server, const std::string& method, const std::string& path, const std::string& body,
           bool withToken = true) {
  // Any method other than POST or DELETE is sent as GET. withToken false leaves out the
  // Authorization header even when a token is held.
  httplib::Client http(server.address.url());
  http.set_connection_timeout(5, 0);
  http.set_read_timeout(30, 0);
  httplib::Headers headers;
  if (withToken && !server.token.empty()) headers.emplace("Authorization", "Bearer " + server.token);
  httplib::Result r = method == "POST"     ? http.Post(path, headers, body, "application/json")
                      : method == "DELETE" ? http.Delete(path, headers)
                                           : http.Get(path, headers);
  Reply reply;
  if (!r) return reply;
  reply.reached = true;
  reply.status = r->status;
  // Parsing without exceptions marks a non-JSON body as discarded; setting it to null makes every
  // is_object check fail, so an HTML error page reports only its status.
  reply.body = json::parse(r->body, nullptr, false);
  if (reply.body.is_discarded()) reply.body = nullptr;
  return reply;
}

int failed(const char* command, const std::string& why) {
  std::cerr << "zarbolt-platform " << command << ": " << why << "\n";
  return 1;
}

// Exactly 16 lowercase hex digits; uppercase digits are refused.
void expectId(const std::string& id) {
  if (id.size() != 16 || id.find_first_not_of("0123456789abcdef") != std::string::npos)
    throw UsageError("\"" + id + "\" is not a puzzle id (16 hex digits)");
}

void needToken(const PuzzleServer& server, const char* command) {
  if (server.token.empty()) throw UsageError(std::string(command) + " needs a token (register first)");
}

// value() gives the default for a missing key but throws json::exception for a key of the wrong
// type, which listRemote catches.
PublishedPuzzle publishedOf(const json& j) {
  PublishedPuzzle p;
  p.id = j.value("id", "");
  p.title = j.value("title", "");
  p.author = j.value("author", "");
  p.dark = j.value("world", "") == "dark";
  p.plays = j.value("plays", 0);
  p.solvers = j.value("solvers", 0);
  return p;
}
}  // namespace

int publishRemote(const PuzzleServer& server, const std::vector<std::string>& args) {
  if (args.size() != 1) throw UsageError("usage: zarbolt-platform URL [--token FILE] publish PUZZLE_FILE");
  needToken(server, "publish");
  // The file is read as raw bytes. The replace error handler in dump substitutes invalid UTF-8
  // instead of throwing.
  std::ifstream in(args[0], std::ios::binary);
  if (!in) throw UsageError("cannot read " + args[0]);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  Reply r = send(server, "POST", "/v1/puzzles",
                 json{{"text", bytes.str()}}.dump(-1, ' ', false, json::error_handler_t::replace));
  // A 422 answer that carries an "errors" array is the server's refusal, not a failed request.
  if (r.reached && r.status == 422 && r.body.is_object() && r.body.contains("errors") && r.body["errors"].is_array()) {
    // Each of the check's reasons on a line of its own, as a local refusal gives them.
    for (const json& line : r.body["errors"])
      if (line.is_string()) std::cerr << "zarbolt-platform: " << line.get<std::string>() << "\n";
    return 1;
  }
  // Both 200 and 201 count as success, as long as the body names the new puzzle.
  if (!r.reached || (r.status != 200 && r.status != 201) || !r.body.is_object() || !r.body.contains("puzzle"))
    return failed("publish", r.error());
  std::cout << "puzzle=" << r.body["puzzle"].get<std::string>() << "\n";
  return 0;
}

int unpublishRemote(const PuzzleServer& server, const std::vector<std::string>& args) {
  if (args.size() != 1) throw UsageError("usage: zarbolt-platform URL [--token FILE] unpublish ID");
  // The ID is checked before the token, so a malformed ID is reported even without a token.
  expectId(args[0]);
  needToken(server, "unpublish");
  Reply r = send(server, "DELETE", "/v1/puzzles/" + args[0], "");
  if (!r.reached || r.status != 200) return failed("unpublish", r.error());
  std::cout << "removed=1\n";
  return 0;
}

int listRemote(const PuzzleServer& server, const std::vector<std::string>& args) {
  CommandLine line = parseCommandLine(args, {"sort", "page"});
  if (!line.positional.empty())
    throw UsageError("usage: zarbolt-platform URL [--token FILE] puzzles [--sort new|plays|solved] [--page N]");
  PuzzleSort sort = PuzzleSort::New;
  // With no --sort option the list is sorted by newest; --page defaults to 1 and must lie in
  // 1..100000.
  if (line.options.count("sort") && !parsePuzzleSort(line.options["sort"], sort))
    throw UsageError("--sort is new, plays or solved");
  int page = 1;
  if (line.options.count("page")) page = static_cast<int>(parseInteger(line.options["page"], "--page", 1, 100000));
  Reply r = send(server, "GET",
                 std::string("/v1/puzzles?sort=") + puzzleSortWord(sort) + "&page=" + std::to_string(page), "");
  if (!r.reached || r.status != 200 || !r.body.is_object() || !r.body.contains("puzzles") ||
      !r.body["puzzles"].is_array())
    return failed("puzzles", r.error());
  try {
    for (const json& p : r.body["puzzles"]) std::cout << puzzleLine(publishedOf(p)) << "\n";
  } catch (const json::exception&) {
    return failed("puzzles", "the server's answer is malformed");
  }
  return 0;
}

int fetchRemote(const PuzzleServer& server, const std::vector<std::string>& args) {
  if (args.size() != 2) throw UsageError("usage: zarbolt-platform URL [--token FILE] fetch ID OUT");
  expectId(args[0]);
  // No token is required; one is still sent if held.
  Reply r = send(server, "GET", "/v1/puzzles/" + args[0], "");
  if (!r.reached || r.status != 200 || !r.body.is_object() || !r.body.contains("text") || !r.body["text"].is_string())
    return failed("fetch", r.error());
  std::string problem;
  // The file is replaced as a whole or left as it was.
  if (!writeFileAtomically(args[1], r.body["text"].get<std::string>(), problem)) return failed("fetch", problem);
  return 0;
}

bool remotePuzzleIsDark(const PuzzleServer& server, const std::string& id, bool& dark, std::string& why) {
  Reply r = send(server, "GET", "/v1/puzzles/" + id, "", false);
  if (!r.reached || r.status != 200 || !r.body.is_object()) {
    why = r.error();
    return false;
  }
  // A reply with no "world" key counts as light.
  dark = r.body.value("world", "") == "dark";
  return true;
}
