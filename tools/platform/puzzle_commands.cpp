// zarbolt-platform DB publish | unpublish | puzzles | fetch: the puzzles
// published into a local database, in the words and output a server's gives.
#include <ctime>
#include <fstream>
#include <iostream>
#include <sstream>

#include "language/headless_runner.hpp"
#include "online/local_publishing.hpp"
#include "persistence/atomic_file.hpp"
#include "platform_commands.hpp"
#include "puzzle_lines.hpp"

namespace {
// A puzzle's id: 16 lowercase hex digits.
std::string expectPuzzleId(const std::string& text) {
  // Checked before the database is asked, so a wrong length or an uppercase digit is a usage error
  // (exit 2) rather than a missing puzzle (exit 1).
  if (text.size() != 16 || text.find_first_not_of("0123456789abcdef") != std::string::npos)
    throw UsageError("\"" + text + "\" is not a puzzle id (16 hex digits, as puzzles lists them)");
  return text;
}

std::string readPuzzleFile(const std::string& path) {
  // Reads the whole file in binary mode, bytes unchanged; checking the content is left to
  // publishLocally.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw UsageError("cannot read " + path);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

uint32_t playerAccount(PlatformDatabase& db) {
  std::string value;
  // A fetch needs the player, so a missing account setting is a DatabaseError, while a stored
  // value that does not parse throws parseAccount's UsageError.
  if (!db.setting("account", value)) throw DatabaseError("the database has no player account: " + db.problem());
  return parseAccount(value);
}
}  // namespace

int publishCommand(PlatformDatabase& db, const Args& args) {
  if (args.size() != 1) throw UsageError("usage: zarbolt-platform DB publish PUZZLE_FILE");
  std::string form = readPuzzleFile(args[0]);
  HeadlessRunner runner;
  bool failed = false;
  // The current time in seconds is passed as the publishing time. failed marks a database failure,
  // whereas a refused puzzle comes back with accepted false and its reason.
  PuzzlePublished published = publishLocally(db, form, runner, static_cast<int64_t>(std::time(nullptr)), failed);
  if (failed) return databaseFailure(db, "publishing the puzzle");
  if (!published.accepted) {
    std::istringstream lines(published.reason);
    // The reason may span several lines, and each one gets its own "zarbolt-platform:" prefix on
    // stderr.
    for (std::string line; std::getline(lines, line);) std::cerr << "zarbolt-platform: " << line << "\n";
    return 1;
  }
  std::cout << "puzzle=" << published.id << "\n";
  return 0;
}

int unpublishCommand(PlatformDatabase& db, const Args& args) {
  if (args.size() != 1) throw UsageError("usage: zarbolt-platform DB unpublish ID");
  std::string id = expectPuzzleId(args[0]);
  bool removed = false;
  if (!db.unpublishPuzzle(id, removed)) return databaseFailure(db, "removing the puzzle");
  // An unknown id and a database failure both exit 1, but only the failure reports the database's
  // problem.
  if (!removed) {
    std::cerr << "zarbolt-platform: there is no puzzle " << id << "\n";
    return 1;
  }
  std::cout << "removed=1\n";
  return 0;
}

int puzzlesCommand(PlatformDatabase& db, const Args& args) {
  CommandLine line = parseCommandLine(args, {"sort", "page"});
  if (!line.positional.empty())
    throw UsageError("usage: zarbolt-platform DB puzzles [--sort new|plays|solved] [--page N]");
  PuzzleSort sort = PuzzleSort::New;
  if (line.has("sort") && !parsePuzzleSort(line.options.at("sort"), sort))
    throw UsageError("--sort is new, plays or solved, not " + line.options.at("sort"));
  // Pages start at 1, and the first page is listed when --page is absent.
  int page = line.has("page") ? static_cast<int>(parseInteger(line.options.at("page"), "the page", 1, 100000)) : 1;
  PuzzlesListed listed;
  if (!db.listPublishedPuzzles(sort, page, listed)) return databaseFailure(db, "listing the puzzles");
  for (const PublishedPuzzle& p : listed.puzzles) std::cout << puzzleLine(p) << "\n";
  return 0;
}

int fetchCommand(PlatformDatabase& db, const Args& args) {
  if (args.size() != 2) throw UsageError("usage: zarbolt-platform DB fetch ID OUT");
  std::string id = expectPuzzleId(args[0]);
  // The tool fetches as the database's player, as the game would.
  PuzzleFetched fetched;
  if (!db.fetchPublishedPuzzle(id, playerAccount(db), fetched)) return databaseFailure(db, "fetching the puzzle");
  if (!fetched.found) {
    std::cerr << "zarbolt-platform: there is no puzzle " << id << "\n";
    return 1;
  }
  std::string problem;
  // A write failure is a plain runtime_error rather than a UsageError, so main exits 1 for it, not
  // 2.
  if (!writeFileAtomically(args[1], fetched.text, problem))
    throw std::runtime_error("cannot write " + args[1] + ": " + problem);
  return 0;
}
