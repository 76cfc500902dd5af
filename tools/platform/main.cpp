// zarbolt-platform DB COMMAND ...: administers the local platform service's
// database (the player, friends, achievements, the 126 leaderboards and the
// published puzzles with their boards).
// zarbolt-platform URL [--token FILE] COMMAND ...: the same against a
// leaderboard server (see remote_commands.hpp).
// Exit 0 when the command ran, 1 when the database or server failed or
// refused, 2 on bad usage.
#include <exception>
#include <iostream>
#include <memory>

#include "check_command.hpp"
#include "online/leaderboard_client.hpp"
#include "platform_commands.hpp"
#include "remote_commands.hpp"

namespace {
struct Command {
  const char* name;
  const char* usage;
  int (*run)(PlatformDatabase&, const Args&);
};

const Command kCommands[] = {
    {"boards", "boards", boardsCommand},
    {"add", "add BOARD ACCOUNT NAME SCORE [BOARD_FILE]", addCommand},
    {"entries", "entries BOARD", entriesCommand},
    {"remove", "remove BOARD ACCOUNT", removeCommand},
    {"player", "player ACCOUNT NAME", playerCommand},
    {"persona", "persona online|offline", personaCommand},
    {"language", "language NAME", languageCommand},
    {"friends", "friends ACCOUNT...", friendsCommand},
    {"achievements", "achievements", achievementsCommand},
    {"reset-achievements", "reset-achievements", resetAchievementsCommand},
    {"seed-dev", "seed-dev [--solutions DIR] [--seed S]", seedDevCommand},
    {"publish", "publish PUZZLE_FILE", publishCommand},
    {"unpublish", "unpublish ID", unpublishCommand},
    {"puzzles", "puzzles [--sort new|plays|solved] [--page N]", puzzlesCommand},
    {"fetch", "fetch ID OUT", fetchCommand},
};

int usage(const std::string& problem) {
  std::cerr << "zarbolt-platform: " << problem << " (commands: init";
  for (const Command& c : kCommands) std::cerr << ", " << c.name;
  std::cerr << ")\n";
  return 2;
}

// The database the command works on, or the reason there is none. A path
// naming nothing is a bad argument; anything the database itself holds or
// meets (a lock, damage, another program's tables) is a database failure.
std::unique_ptr<PlatformDatabase> openDatabase(const std::string& path, bool create) {
  OpenedDatabase opened = PlatformDatabase::openChecked(path, create, PlatformDatabase::kToolBusyWaitMilliseconds);
  switch (opened.state) {
    case DatabaseState::Ready:
      return std::move(opened.db);
    case DatabaseState::Missing:
      throw UsageError(opened.problem + " (create it with: zarbolt-platform " + path + " init)");
    case DatabaseState::NotOurs:
      throw DatabaseError(path + " is not a platform database: " + opened.problem);
    default:
      throw DatabaseError(path + ": " + opened.problem);
  }
}

int run(const std::string& path, const std::string& name, const Args& args) {
  if (looksLikeServerUrl(path)) {
    Args all{name};
    all.insert(all.end(), args.begin(), args.end());
    return runRemoteCommand(path, all);
  }
  if (name == "init") {
    if (!args.empty()) throw UsageError("usage: zarbolt-platform DB init");
    auto db = openDatabase(path, true);
    if (!db->createSchema()) return databaseFailure(*db, "creating " + path);
    return 0;
  }
  for (const Command& c : kCommands) {
    if (name != c.name) continue;
    auto db = openDatabase(path, false);
    return c.run(*db, args);
  }
  return usage("unknown command \"" + name + "\"");
}
}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return usage("usage: zarbolt-platform DB|URL COMMAND ...");
  // Messages name the command, also after a server's --token FILE.
  std::string name = std::string(argv[2]) == "--token" && argc > 4 ? argv[4] : argv[2];
  try {
    return run(argv[1], argv[2], Args(argv + 3, argv + argc));
  } catch (const UsageError& e) {
    std::cerr << "zarbolt-platform " << name << ": " << e.what() << "\n";
    return 2;
  } catch (const std::exception& e) {
    std::cerr << "zarbolt-platform " << name << ": " << e.what() << "\n";
    return 1;
  }
}
