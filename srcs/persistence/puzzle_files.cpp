/*
 * Loads puzzle files, either from one path or from a list of folders, pairing each file's path and
 * name with the puzzle and errors that loadPuzzle returns. A folder scan takes the visible .txt
 * names, sorted and capped. Loading skips a folder already scanned and any puzzle whose id an
 * earlier file already had, so earlier folders win. puzzleErrorLines formats the errors as
 * "path:line: message" lines.
 */
#include "persistence/puzzle_files.hpp"

#include <dirent.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "persistence/regular_file.hpp"

PuzzleFile loadPuzzleFile(const std::string& path, HeadlessRunner& runner) {
  PuzzleFile file;
  file.path = path;
  size_t slash = path.rfind('/');
  // e.g. "a/b/p.txt" gives "p.txt"; a path with no slash is its own name.
  file.fileName = slash == std::string::npos ? path : path.substr(slash + 1);
  std::string bytes;
  FileRead read = readRegularFile(path, kMaxPuzzleFileBytes, bytes);
  if (!read) {
    file.errors.push_back({0, "cannot read the file: " + read.problem});
    return file;
  }
  PuzzleLoad load = loadPuzzle(bytes, runner);
  file.errors = std::move(load.errors);
  file.puzzle = std::move(load.puzzle);
  return file;
}

namespace {
std::vector<std::string> puzzleFileNames(const std::string& folder) {
  std::vector<std::string> names;
  DIR* dir = opendir(folder.c_str());
  if (!dir) return names;
  while (dirent* entry = readdir(dir)) {
    std::string name = entry->d_name;
    // The name must be longer than ".txt" alone and must not start with a dot, so hidden files,
    // "." and ".." are left out.
    if (name.size() > 4 && name[0] != '.' && name.compare(name.size() - 4, 4, ".txt") == 0) names.push_back(name);
  }
  closedir(dir);
  std::sort(names.begin(), names.end());
  // Sorting before the cut keeps the same first names on every run, whatever order readdir
  // returns.
  if (names.size() > kMaxListedPuzzles) names.resize(kMaxListedPuzzles);
  return names;
}
}  // namespace

std::vector<PuzzleFile> loadPuzzleFolders(const std::vector<std::string>& folders, HeadlessRunner& runner) {
  std::vector<PuzzleFile> files;
  std::set<std::string> seen, foldersSeen;
  for (const std::string& folder : folders) {
    // A folder named twice (a build tree that is its own save folder) lists once.
    std::error_code error;
    if (!foldersSeen.insert(std::filesystem::weakly_canonical(folder, error).string()).second) continue;
    for (const std::string& name : puzzleFileNames(folder)) {
      PuzzleFile file = loadPuzzleFile(folder + "/" + name, runner);
      // Files that failed to load have no puzzle and are always kept, so their errors still get
      // listed.
      if (file.puzzle && !seen.insert(file.puzzle->id()).second) continue;
      files.push_back(std::move(file));
    }
  }
  return files;
}

std::string puzzleErrorLines(const std::string& path, const std::vector<PuzzleError>& errors) {
  std::string out;
  for (const PuzzleError& e : errors)
    out += path + (e.line > 0 ? ":" + std::to_string(e.line) : std::string()) + ": " + e.message + "\n";
  return out;
}
