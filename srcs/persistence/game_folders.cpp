/*
 * Works out where the read-only data and the player's saves live. It checks environment variables
 * first, read through an injectable lookup, then falls back to the executable's location or the
 * home folder. The chosen data folder is kept in one function-local static: setDataFolder writes
 * it, and dataFolder and dataPath read it, with "." standing for the working directory.
 * makePlayerFolder creates a save folder path with owner-only permissions.
 */
#include "persistence/game_folders.hpp"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

namespace {
std::string& currentDataFolder() {
  static std::string folder = ".";
  return folder;
}

bool holdsAssets(const fs::path& folder) {
  std::error_code error;
  return fs::is_directory(folder / "assets", error);
}

std::string nonEmpty(const EnvironmentLookup& env, const char* name) {
  const char* value = env(name);
  // An unset variable and an empty one both come back as "", so a variable set to nothing is
  // treated as absent.
  return value ? std::string(value) : std::string();
}

std::string absoluteOf(const std::string& path) {
  std::error_code error;
  fs::path normal = fs::absolute(path, error);
  // If absolute fails, the path is only normalized as given, so a relative input can come back
  // still relative.
  normal = (error ? fs::path(path) : normal).lexically_normal();
  // "/opt/zarbolt/" names the same folder as "/opt/zarbolt": said without the slash.
  if (!normal.has_filename() && normal != normal.root_path()) normal = normal.parent_path();
  return normal.string();
}

std::string homeFolder(const EnvironmentLookup& env) {
  std::string home = nonEmpty(env, "HOME");
  if (!home.empty()) return home;
  // Started without HOME (a service, su without -l): the password database knows it.
  if (const passwd* entry = getpwuid(getuid()))
    if (entry->pw_dir && *entry->pw_dir) return entry->pw_dir;
  return {};
}
}  // namespace

const char* processEnvironment(const char* name) { return std::getenv(name); }

std::string findDataFolder(const std::string& executableFolder, const EnvironmentLookup& env) {
  std::string chosen = nonEmpty(env, "ZARBOLT_DATA");
  if (!chosen.empty()) return absoluteOf(chosen);
  if (executableFolder.empty()) return {};
  const fs::path here(executableFolder);
  // Looks beside the executable first, then in share/games under its parent folder; if neither
  // holds assets the result is "", with no fallback to the working directory.
  if (holdsAssets(here)) return here.lexically_normal().string();
  const fs::path installed = here / ".." / "share" / "games" / "zarbolt";
  if (holdsAssets(installed)) return installed.lexically_normal().string();
  return {};
}

std::string findSaveFolder(const EnvironmentLookup& env) {
  std::string chosen = nonEmpty(env, "ZARBOLT_HOME");
  if (!chosen.empty()) return absoluteOf(chosen);
  // The XDG rules ignore a relative XDG_DATA_HOME.
  std::string xdg = nonEmpty(env, "XDG_DATA_HOME");
  // A relative XDG_DATA_HOME falls through to the home folder.
  if (!xdg.empty() && xdg[0] == '/') return absoluteOf(xdg + "/zarbolt");
  std::string home = homeFolder(env);
  if (home.empty()) return {};
  return absoluteOf(home + "/.local/share/zarbolt");
}

std::string executableFolder() {
  std::error_code error;
  // Relies on the Linux /proc link to the running binary; on failure "" makes findDataFolder skip
  // both location checks.
  fs::path self = fs::read_symlink("/proc/self/exe", error);
  if (error) return {};
  return self.parent_path().string();
}

bool makePlayerFolder(const std::string& path, std::string& problem) {
  // Made one level at a time so that each new folder gets the player's mode.
  fs::path folder = fs::path(path).lexically_normal();
  std::vector<fs::path> missing;
  // Walks up to the nearest existing ancestor. For /h/u/.local/share/x with only /h/u present,
  // missing holds x, share, .local, and the loop below creates them in reverse, parents first.
  for (fs::path p = folder; !p.empty(); p = p.parent_path()) {
    struct stat info;
    if (stat(p.c_str(), &info) == 0) {
      if (!S_ISDIR(info.st_mode)) {
        problem = p.string() + " is not a folder";
        return false;
      }
      break;
    }
    missing.push_back(p);
    // The root is its own parent, so stopping there keeps the loop from spinning; for a relative
    // path, parent_path eventually becomes empty instead.
    if (p == p.root_path()) break;
  }
  for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
    // EEXIST is tolerated so that a folder appearing between the stat and the mkdir still counts
    // as made.
    if (mkdir(it->c_str(), 0700) != 0 && errno != EEXIST) {
      problem = "cannot create " + it->string() + ": " + std::strerror(errno);
      return false;
    }
  }
  return true;
}

void setDataFolder(const std::string& folder) { currentDataFolder() = folder.empty() ? "." : folder; }

const std::string& dataFolder() { return currentDataFolder(); }

std::string dataPath(const std::string& relative) {
  const std::string& folder = currentDataFolder();
  // "." returns the relative path unchanged, e.g. "assets/a.png" rather than "./assets/a.png".
  if (folder == ".") return relative;
  return folder + "/" + relative;
}
