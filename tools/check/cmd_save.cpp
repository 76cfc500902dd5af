// zarbolt-check save DIR: loads the save files in DIR exactly as the game does
// at start (backup fallback and first-start defaults included, so it may write
// them) and prints what they hold, one key=value a line, then a line per
// puzzle with progress: "puzzle=ID finished=0|1 best=M/T/V". Like the game, it ends
// with status 1 when the save files cannot be written.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "check_command.hpp"
#include "language/level_index.hpp"
#include "online/online_services.hpp"
#include "online/local_platform_file.hpp"
#include "online/platform_factory.hpp"
#include "online/unavailable_platform.hpp"
#include "persistence/save_store.hpp"

namespace {
const char* kUsage = "save DIR";

std::string levelList(const SaveFile& file, bool (SaveFile::Level::*flag)() const) {
  std::string out;
  for (int i = 0; i < file.level_size(); ++i) {
    if (!(file.level(i).*flag)()) continue;
    if (!out.empty()) out += ',';
    out += std::to_string(i);
  }
  return out;
}

std::string joined(const std::vector<std::string>& items) {
  std::string out;
  for (const std::string& item : items) out += (out.empty() ? "" : ",") + item;
  return out;
}

bool localPlatformMissing(const std::string& folder) {
  const char* chosen = std::getenv(kPlatformVariable);
  std::error_code error;
  return (!chosen || !*chosen) && !std::filesystem::exists(folder + "/" + kLocalPlatformFileName, error);
}

int saveCommand(const std::vector<std::string>& args) {
  CommandLine line = parseCommandLine(args, {});
  expectPositionals(line, 1, kUsage);
  std::error_code error;
  if (!std::filesystem::is_directory(line.positional[0], error))
    throw UsageError(line.positional[0] + " is not a folder");
  // Without a display there is no fullscreen mode list: the fallback size applies.
  // The first-start language comes from the platform, as in the game. The
  // inspector reads a local platform database already there but makes none:
  // a new one would say "english", the language without a platform.
  OnlineServices online(localPlatformMissing(line.positional[0]) ? std::make_unique<UnavailablePlatform>()
                                                                  : createPlatform(line.positional[0], ""));
  SaveStore store({line.positional[0], {}, [&online] { return online.gameLanguage(); }});
  SaveFile file;
  SaveSource source = store.load(file);
  const SaveFile::Options::Window& window = file.options().window();
  std::cout << "source=" << saveSourceName(source) << "\n"
            << "levels=" << file.level_size() << "\n"
            << "unlocked=" << levelList(file, &SaveFile::Level::isunlocked) << "\n"
            << "finished=" << levelList(file, &SaveFile::Level::isfinished) << "\n"
            << "language=" << file.options().language() << "\n"
            << "window=" << SaveFile::Options::Window::WindowStyle_Name(window.style()) << ","
            << SaveFile::Options::Window::WindowDisplay_Name(window.display()) << "," << window.x() << ","
            << window.y() << "\n"
            << "repairs=" << joined(store.repairs()) << "\n";
  // One line per puzzle with progress, in the order the save keeps them.
  for (const SaveFile::PuzzleProgress& p : file.puzzle()) {
    const SaveFile::Level::Scores& best = p.progress().bestscores();
    std::cout << "puzzle=" << p.id() << " finished=" << (p.progress().isfinished() ? 1 : 0) << " best=" << best.monstersnb()
              << "/" << best.tilesnb() << "/" << best.movesnb() << "\n";
  }
  return 0;
}

CommandRegistrar registrar({"save", kUsage, saveCommand});
}  // namespace
