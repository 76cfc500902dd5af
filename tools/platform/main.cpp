// zarbolt-platform DB COMMAND ...: administers the local platform service's
// database (the player, friends, achievements and the 126 leaderboards).
// Exit 0 when the command ran, 1 when the database failed, 2 on bad usage.
#include <exception>
#include <iostream>

#include "check_command.hpp"
#include "platform_commands.hpp"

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
};

int usage(const std::string& problem) {
  std::cerr << "zarbolt-platform: " << problem << " (commands: init";
  for (const Command& c : kCommands) std::cerr << ", " << c.name;
  std::cerr << ")\n";
  return 2;
}

int run(const std::string& path, const std::string& name, const Args& args) {
  if (name == "init") {
    if (!args.empty()) throw UsageError("usage: zarbolt-platform DB init");
    auto db = PlatformDatabase::open(path, true);
    if (!db || !db->createSchema()) return databaseFailure("creating " + path);
    return 0;
  }
  for (const Command& c : kCommands) {
    if (name != c.name) continue;
    auto db = PlatformDatabase::open(path, false);
    if (!db) throw UsageError(path + " is not a platform database (create it with: zarbolt-platform " + path + " init)");
    return c.run(*db, args);
  }
  return usage("unknown command \"" + name + "\"");
}
}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return usage("usage: zarbolt-platform DB COMMAND ...");
  std::string name = argv[2];
  try {
    return run(argv[1], name, Args(argv + 3, argv + argc));
  } catch (const UsageError& e) {
    std::cerr << "zarbolt-platform " << name << ": " << e.what() << "\n";
    return 2;
  } catch (const std::exception& e) {
    std::cerr << "zarbolt-platform " << name << ": " << e.what() << "\n";
    return 2;
  }
}
