/*
 * Runs the zarbolt-platform commands against a leaderboard server instead of a database file.
 * runRemoteCommand parses the URL and an optional leading --token FILE, reads that file's token
 * for this URL, builds one LeaderboardClient carrying the token, and dispatches by name through
 * kRemoteCommands. Every command gets the same Remote and its remaining arguments, checks their
 * count or board name, calls the client, and prints lines in the local commands' format; a refused
 * answer becomes exit 1 through failed. The publish, unpublish, puzzles and fetch commands are
 * handed on as a PuzzleServer to the puzzle functions, which make their own HTTP requests.
 */
#include "remote_commands.hpp"

#include <iostream>

#include "check_command.hpp"
#include "language/headless_runner.hpp"
#include "language/level_index.hpp"
#include "language/puzzle.hpp"
#include "language/solution_verdict.hpp"
#include "online/leaderboard_client.hpp"
#include "online/leaderboard_names.hpp"
#include "online/leaderboard_snapshot.hpp"
#include "online/token_file.hpp"
#include "platform_commands.hpp"
#include "remote_puzzle_commands.hpp"

namespace {
// Connection state shared by every command of one run, filled in by runRemoteCommand before the
// command is called.
struct Remote {
  ServerAddress address;
  std::string tokenPath;
  ServerToken token;  // account 0: the administrator's token (or none)
  // False when the token file has no entry for this URL; token then keeps its default value and
  // the client is given none.
  bool hasToken = false;
  // Made only after the token is read, so every request of the run goes out with the same token.
  std::unique_ptr<LeaderboardClient> client;
};

using RemoteArgs = std::vector<std::string>;

// The server's answer as the tool reports it: status 1 and its reason on one line.
int failed(const std::string& command, const Answer& answer) {
  std::cerr << "zarbolt-platform " << command << ": " << answer.reason() << "\n";
  return 1;
}

// The count must match exactly; usage is what follows the common "URL [--token FILE]" prefix in
// the message.
void expectCount(const RemoteArgs& args, size_t count, const char* usage) {
  if (args.size() != count) throw UsageError(std::string("usage: zarbolt-platform URL [--token FILE] ") + usage);
}

// A level's board (its index in level), or a published puzzle's (level -1).
void expectBoardName(const std::string& name, int& level) {
  BoardKind kind;
  if (isPuzzleBoardName(name)) {
    level = -1;
    return;
  }
  if (!parseLeaderboardName(name, level, kind))
    throw UsageError("\"" + name + "\" is not a board name (level0monsters .. level41moves, puzzle<ID>monsters ..)");
}

// An empty token stands for none in PuzzleServer, so a run without a token sends no Authorization
// header.
PuzzleServer puzzleServer(const Remote& r) { return PuzzleServer{r.address, r.hasToken ? r.token.token : ""}; }

void needToken(const Remote& r) {
  if (!r.hasToken) throw UsageError("no token for " + r.address.url() + " in " + r.tokenPath + " (register first)");
}

// The account exists on the server before the token is written; if the write fails, the command
// still exits 1 and names the account number in the message.
int registerCommand(Remote& r, const RemoteArgs& args) {
  expectCount(args, 1, "register NAME");
  RegisteredAccount account;
  Answer a = r.client->registerAccount(args[0], account);
  if (!a.ok()) return failed("register", a);
  std::string why;
  if (!writeServerToken(r.tokenPath, r.address.url(), ServerToken{account.account, account.token}, why)) {
    std::cerr << "zarbolt-platform register: account " << account.account << " made, but " << why << "\n";
    return 1;
  }
  std::cout << "account=" << account.account << "\n";
  return 0;
}

// The account's token replaced by a new one, written in place of the old in
// the token file. The file is tried first: a token the server has replaced
// but the file does not hold would lose the account.
int replaceTokenCommand(Remote& r, const RemoteArgs& args) {
  expectCount(args, 0, "replace-token");
  needToken(r);
  if (r.token.account == 0) throw UsageError("replace-token is for a player's token; the administrator's is in its own file");
  std::string why;
  // Writing the token already held back to its place changes nothing, so a failure here leaves
  // both the server and the file as they were.
  if (!writeServerToken(r.tokenPath, r.address.url(), r.token, why)) {
    std::cerr << "zarbolt-platform replace-token: nothing replaced: " << why << "\n";
    return 1;
  }
  RegisteredAccount account;
  // From here on, the old token is no longer valid on the server whatever happens to the file.
  Answer a = r.client->replaceToken(account);
  if (!a.ok()) return failed("replace-token", a);
  if (!writeServerToken(r.tokenPath, r.address.url(), ServerToken{account.account, account.token}, why)) {
    // The old token no longer works: this is the only copy of the new one.
    std::cerr << "zarbolt-platform replace-token: " << why << "; account " << account.account
              << "'s new token, to keep: " << account.token << "\n";
    return 1;
  }
  std::cout << "account=" << account.account << "\n";
  return 0;
}

// Both outcomes exit 0; the printed line only says whether the account had a token to revoke.
int revokeTokenCommand(Remote& r, const RemoteArgs& args) {
  expectCount(args, 1, "revoke-token ACCOUNT");
  needToken(r);
  bool revoked = false;
  Answer a = r.client->revokeToken(parseAccount(args[0]), revoked);
  if (!a.ok()) return failed("revoke-token", a);
  std::cout << (revoked ? "revoked" : "the account has no token") << "\n";
  return 0;
}

// Needs no token; prints each board as "NAME COUNT".
int boardsCommand(Remote& r, const RemoteArgs& args) {
  expectCount(args, 0, "boards");
  std::vector<RemoteBoard> boards;
  Answer a = r.client->boards(boards);
  if (!a.ok()) return failed("boards", a);
  for (const RemoteBoard& b : boards) std::cout << b.name << " " << b.count << "\n";
  return 0;
}

// The board is looked up first for its count, then its entries are fetched in ranks of 10000. For
// example, a count of 25000 asks for 1..10000, 10001..20000 and 20001..30000; a count of 0 makes
// no request and prints nothing.
int entriesCommand(Remote& r, const RemoteArgs& args) {
  expectCount(args, 1, "entries BOARD");
  int level = 0;
  expectBoardName(args[0], level);
  RemoteBoard board;
  Answer a = r.client->board(args[0], board);
  if (!a.ok()) return failed("entries", a);
  std::vector<StoredEntry> stored;
  for (int first = 1; first <= board.count; first += 10000) {
    std::vector<StoredEntry> page;
    a = r.client->entries(args[0], "global", first, first + 9999, page);
    if (!a.ok()) return failed("entries", a);
    stored.insert(stored.end(), page.begin(), page.end());
  }
  // The order and the names the game shows.
  std::vector<LeaderboardRow> rows;
  for (const StoredEntry& e : stored) {
    LeaderboardRow row;
    row.accountId = e.account;
    row.score = e.score;
    row.name = displayName(e.name);
    rows.push_back(row);
  }
  // Uses the same order the game shows, given the run's own account and the developer account.
  sortRows(rows, r.token.account, kDeveloperAccountId);
  for (const LeaderboardRow& row : rows) std::cout << row.accountId << " " << row.score << " " << row.name << "\n";
  return 0;
}

int addCommand(Remote& r, const RemoteArgs& args) {
  expectCount(args, 5, "add BOARD ACCOUNT NAME SCORE BOARD_FILE");
  needToken(r);
  int level = 0;
  expectBoardName(args[0], level);
  uint32_t account = parseAccount(args[1]);
  // The score must fit in int32_t, checked by parseInteger before the cast.
  int32_t score = static_cast<int32_t>(parseInteger(args[3], "score", INT32_MIN, INT32_MAX));
  std::vector<std::string> rows = readBoardFile(args[4]);
  std::vector<int32_t> details;
  if (level < 0) {
    // A puzzle's board: packed for the puzzle's world; the server judges the rest.
    bool dark = false;
    std::string why;
    // A puzzle board's name is "puzzle" followed by the 16-digit ID, so substr(6, 16) is that ID.
    // The lookup is made only to learn the puzzle's world.
    if (!remotePuzzleIsDark(puzzleServer(r), args[0].substr(6, 16), dark, why))
      return failed("add", Answer{true, 404, "there is no board " + args[0] + " (" + why + ")"});
    details = packRows(rows, dark);
  } else {
    // A level board's rows are checked against the level first, then packed as monster types for
    // that level's world.
    expectBoardFitsLevel(rows, level);
    details = packSolution(boardMonsterTypes(rows), isDarkLevel(level));
  }
  UploadAnswer upload;
  // A player adds as themself (under their account's name); the administrator for anyone.
  bool forOther = r.token.account == 0;
  // A player may add only for their own account; the NAME argument is used only with the
  // administrator's token.
  if (!forOther && account != r.token.account)
    throw UsageError("the token is account " + std::to_string(r.token.account) + "'s; adding for account " +
                     args[1] + " needs the administrator's token");
  // The flag is false here, whereas seed-dev passes true, so the server can keep a stored score
  // that is better or equal. A player's upload sends account 0 and an empty name, so the server
  // takes both from the token.
  Answer a = r.client->upload(args[0], score, false, details, upload, forOther ? account : 0,
                              forOther ? args[2] : std::string());
  if (!a.ok()) return failed("add", a);
  std::cout << (upload.stored ? "written" : "kept: the stored score is better or equal") << "\n";
  return 0;
}

int removeCommand(Remote& r, const RemoteArgs& args) {
  expectCount(args, 2, "remove BOARD ACCOUNT");
  needToken(r);
  int level = 0;
  // Only checks that the name is valid; level is not used afterwards.
  expectBoardName(args[0], level);
  bool removed = false;
  Answer a = r.client->removeEntry(args[0], parseAccount(args[1]), removed);
  if (!a.ok()) return failed("remove", a);
  std::cout << (removed ? "removed" : "no such entry") << "\n";
  return 0;
}

int friendsCommand(Remote& r, const RemoteArgs& args) {
  needToken(r);
  // With no arguments the command lists friends. With arguments, exactly those accounts are sent
  // as the friend list and nothing is printed on success.
  if (args.empty()) {
    std::vector<std::pair<uint32_t, std::string>> friends;
    Answer a = r.client->friends(friends);
    if (!a.ok()) return failed("friends", a);
    for (const auto& [account, name] : friends) std::cout << account << " " << displayName(name) << "\n";
    return 0;
  }
  std::vector<uint32_t> accounts;
  // Any account that fails to parse raises an error before anything is sent.
  for (const std::string& a : args) accounts.push_back(parseAccount(a));
  Answer a = r.client->setFriends(accounts);
  return a.ok() ? 0 : failed("friends", a);
}

int achievementsCommand(Remote& r, const RemoteArgs& args) {
  expectCount(args, 0, "achievements");
  needToken(r);
  std::vector<std::pair<std::string, bool>> states;
  Answer a = r.client->achievements(states);
  if (!a.ok()) return failed("achievements", a);
  // Sorting by name makes the output the same whatever order the server answers in.
  std::sort(states.begin(), states.end());
  for (const auto& [name, achieved] : states) std::cout << name << " " << (achieved ? 1 : 0) << "\n";
  return 0;
}

int resetAchievementsCommand(Remote& r, const RemoteArgs& args) {
  expectCount(args, 1, "reset-achievements ACCOUNT");
  needToken(r);
  Answer a = r.client->resetAchievements(parseAccount(args[0]));
  return a.ok() ? 0 : failed("reset-achievements", a);
}

int seedDevCommand(Remote& r, const RemoteArgs& args) {
  // Here --solutions is the only option, and it picks the folder; solutionsFolderOf decides the
  // folder when it is absent.
  CommandLine line = parseCommandLine(args, {"solutions"});
  if (!line.positional.empty())
    throw UsageError("usage: zarbolt-platform URL [--token FILE] seed-dev [--solutions DIR]");
  needToken(r);
  std::string folder = solutionsFolderOf(line);
  int status = 0;
  // status records problems found while loading. It becomes the exit status even when every upload
  // succeeds.
  std::vector<ReferenceSolution> solutions = loadReportedSolutions(folder, status, false);
  for (const ReferenceSolution& s : solutions) {
    // The order monsters, tiles, moves must match the BoardKind values indexed by k.
    const int32_t scores[3] = {s.monsters, s.tiles, s.moves};
    for (int k = 0; k < kBoardKinds; ++k) {
      UploadAnswer upload;
      // The reference solution as it stands now replaces an older one.
      Answer a = r.client->upload(leaderboardName(s.level, static_cast<BoardKind>(k)), scores[k], true, s.details,
                                  upload, kDeveloperAccountId, kDeveloperName);
      // Stops at the first refused upload; boards already uploaded keep their new entries.
      if (!a.ok()) return failed("seed-dev", a);
    }
  }
  printSeeded(solutions);
  return status;
}

int publishCommand(Remote& r, const RemoteArgs& args) { return publishRemote(puzzleServer(r), args); }
int unpublishCommand(Remote& r, const RemoteArgs& args) { return unpublishRemote(puzzleServer(r), args); }
int puzzlesCommand(Remote& r, const RemoteArgs& args) { return listRemote(puzzleServer(r), args); }
int fetchCommand(Remote& r, const RemoteArgs& args) { return fetchRemote(puzzleServer(r), args); }

// One row of the dispatch table: the command's word and the function that runs it.
struct RemoteCommand {
  const char* name;
  int (*run)(Remote&, const RemoteArgs&);
};

// Searched in order by runRemoteCommand; the first matching word wins.
const RemoteCommand kRemoteCommands[] = {
    {"register", registerCommand},
    {"replace-token", replaceTokenCommand},
    {"revoke-token", revokeTokenCommand},
    {"boards", boardsCommand},
    {"entries", entriesCommand},
    {"add", addCommand},
    {"remove", removeCommand},
    {"friends", friendsCommand},
    {"achievements", achievementsCommand},
    {"reset-achievements", resetAchievementsCommand},
    {"seed-dev", seedDevCommand},
    {"publish", publishCommand},
    {"unpublish", unpublishCommand},
    {"puzzles", puzzlesCommand},
    {"fetch", fetchCommand},
};
}  // namespace

int runRemoteCommand(const std::string& url, const std::vector<std::string>& all) {
  Remote r;
  if (!parseServerAddress(url, r.address)) throw UsageError("\"" + url + "\" is not a server URL (http://HOST:PORT)");
  RemoteArgs args = all;
  r.tokenPath = kTokenFileName;
  // --token is only recognised as the first argument, before the command word.
  if (args.size() >= 2 && args[0] == "--token") {
    r.tokenPath = args[1];
    args.erase(args.begin(), args.begin() + 2);
  }
  if (args.empty()) throw UsageError("usage: zarbolt-platform URL [--token FILE] COMMAND ...");
  std::string name = args[0];
  args.erase(args.begin());
  // The token file can hold tokens for several servers; only the entry for this URL is read.
  r.hasToken = readServerToken(r.tokenPath, r.address.url(), r.token);
  r.client = std::make_unique<LeaderboardClient>(r.address, ClientTimeouts{5000, 30000});
  if (r.hasToken) r.client->setToken(r.token.token);
  for (const RemoteCommand& c : kRemoteCommands)
    if (name == c.name) return c.run(r, args);
  // These commands exist only for database files, so they get a pointed message instead of
  // "unknown command".
  if (name == "init" || name == "player" || name == "persona" || name == "language")
    throw UsageError(name + " is for a database file; a server keeps its own accounts (try register)");
  throw UsageError("unknown command \"" + name + "\"");
}
