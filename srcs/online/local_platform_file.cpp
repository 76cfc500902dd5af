#include "online/local_platform_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "online/developer_rows.hpp"
#include "online/platform_database.hpp"

namespace {
std::string systemError(int error) { return std::strerror(error); }

// Pushes a file's (or a folder's) bytes to the disk.
bool syncPath(const std::string& path, int flags) {
  int fd = ::open(path.c_str(), flags | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = ::fsync(fd) == 0;
  int error = errno;
  ::close(fd);
  errno = error;
  return ok;
}

std::string folderOf(const std::string& path) {
  std::string folder = std::filesystem::path(path).parent_path().string();
  return folder.empty() ? "." : folder;
}

// One line on what the developer's rows lack; empty when every level has one.
std::string skippedNote(const std::string& folder, const ReferenceSolutions& loaded) {
  if (loaded.skipped.empty()) return std::string();
  const SkippedSolution& first = loaded.skipped.front();
  if (loaded.solutions.empty())
    return "no reference solution could be read from " + folder + " (" + first.reason +
           "): the leaderboards start without the developer's rows";
  return std::to_string(loaded.skipped.size()) + " reference solutions of " + folder + " skipped (level " +
         std::to_string(first.level) + ": " + first.reason + "): their boards start without the developer's rows";
}

// Fills the new database; false with the problem when the database fails.
bool fill(PlatformDatabase& db, const std::string& solutionsFolder, const std::string& playerName,
          LocalPlatformFile& out) {
  if (!db.writeWithoutSyncing() || !db.createSchema() || !db.setPersonName(1, playerName)) {
    out.problem = db.problem();
    return false;
  }
  std::error_code error;
  if (solutionsFolder.empty()) {
    out.note = "no reference solutions folder: the leaderboards start without the developer's rows";
    return true;
  }
  if (!std::filesystem::is_directory(solutionsFolder, error)) {
    out.note = "no reference solutions in " + solutionsFolder + " (" +
               (error ? error.message() : std::string("not a folder")) +
               "): the leaderboards start without the developer's rows";
    return true;
  }
  ReferenceSolutions loaded = loadReferenceSolutions(solutionsFolder, false);
  out.note = skippedNote(solutionsFolder, loaded);
  std::string what;
  if (!seedDeveloperRows(db, loaded.solutions, what)) {
    out.problem = what + ": " + db.problem();
    return false;
  }
  return true;
}
}  // namespace

LocalPlatformFile prepareLocalPlatformFile(const std::string& path, const std::string& solutionsFolder,
                                           const std::string& playerName) {
  LocalPlatformFile out;
  struct stat info;
  if (::lstat(path.c_str(), &info) == 0) {
    out.ready = true;
    return out;
  }
  if (errno != ENOENT) {
    out.problem = "cannot create " + path + ": " + systemError(errno);
    return out;
  }

  // A name of its own, so that two games starting at once never share one.
  std::string temporary = path + ".new-XXXXXX";
  int fd = ::mkstemp(&temporary[0]);
  if (fd < 0) {
    out.problem = "cannot create " + path + ": " + systemError(errno);
    return out;
  }
  ::close(fd);
  auto fail = [&](const std::string& problem) {
    ::unlink(temporary.c_str());
    out.problem = "cannot create " + path + ": " + problem;
    return out;
  };
  {
    // An empty file is an empty database to SQLite.
    OpenedDatabase opened = PlatformDatabase::openChecked(temporary, true, PlatformDatabase::kGameBusyWaitMilliseconds);
    if (!opened.db) return fail(opened.problem);
    if (!fill(*opened.db, solutionsFolder, playerName, out)) return fail(out.problem);
  }
  if (!syncPath(temporary, O_RDONLY)) return fail(systemError(errno));
  // Moved into place only where nothing is: a database another start made meanwhile stays.
  int error = ::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0 ? 0 : errno;
  if (error == EINVAL || error == ENOSYS || error == ENOTSUP) {
    // A file system without that rename: a link never replaces a file either.
    error = ::link(temporary.c_str(), path.c_str()) == 0 ? 0 : errno;
    if (error == 0) ::unlink(temporary.c_str());
  }
  if (error != 0 && error != EEXIST) return fail(systemError(error));
  if (error == EEXIST) {
    ::unlink(temporary.c_str());
    out.note.clear();
  }
  out.created = error == 0;
  syncPath(folderOf(path), O_RDONLY | O_DIRECTORY);
  out.ready = true;
  return out;
}
