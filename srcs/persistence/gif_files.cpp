/*
 * Names and writes GIF recordings. gifBaseName builds a name from a level's identifier and its
 * light or dark kind plus three counts. saveGifBeside stores the bytes in a subfolder of the save
 * folder under the first free variant of that name, while writeGifFile overwrites a given path.
 * Both write every byte and fsync before reporting success.
 */
#include "persistence/gif_files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "language/level_index.hpp"
#include "persistence/file_descriptor.hpp"

namespace {
// Must run right after the failing call, before anything else can change errno.
std::string reason(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

// Every byte, then to the disk.
bool writeAndSync(int fd, const std::vector<uint8_t>& bytes) {
  return writeAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
}
}  // namespace

std::string gifBaseName(int levelIndex, int monsters, int tiles, int moves) {
  return gifBaseName("level-" + levelIdentifier(levelIndex) + (isDarkLevel(levelIndex) ? "-dark" : "-light"), monsters,
                     tiles, moves);
}

std::string gifBaseName(const std::string& stem, int monsters, int tiles, int moves) {
  // For example, stem "s" with 2 monsters, 5 tiles and 40 moves gives "s-m2-t5-v40".
  return stem + "-m" + std::to_string(monsters) + "-t" + std::to_string(tiles) + "-v" + std::to_string(moves);
}

GifSaveResult saveGifBeside(const std::string& saveFolder, const std::string& baseName,
                            const std::vector<uint8_t>& bytes) {
  GifSaveResult result;
  const std::string folder = (saveFolder.empty() ? std::string(".") : saveFolder) + "/" + kGifFolderName;
  if (::mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST) {
    result.error = reason(folder.c_str());
    return result;
  }
  // The folder is opened once without following a link, and every candidate name is then created
  // inside this same folder through openat.
  FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (dir.get() < 0) {
    result.error = reason(folder.c_str());
    return result;
  }
  for (int n = 1; n < 10000; ++n) {
    // The first try has no suffix, then "-2", "-3" and so on up to "-9999": base "b" tries b.gif,
    // then b-2.gif, then b-3.gif.
    const std::string name = baseName + (n == 1 ? "" : "-" + std::to_string(n)) + ".gif";
    // O_EXCL fails with EEXIST on any existing entry, links included, so an older recording is
    // never overwritten.
    FileDescriptor file(::openat(dir.get(), name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (file.get() < 0) {
      if (errno == EEXIST) continue;  // an older GIF (or a link) keeps its name
      result.error = reason((folder + "/" + name).c_str());
      return result;
    }
    // On failure the partial file is removed so the name stays free. On success the folder itself
    // is synced so the new entry lasts, ignoring that sync's result.
    if (!writeAndSync(file.get(), bytes) || !file.close()) {
      result.error = reason((folder + "/" + name).c_str());
      ::unlinkat(dir.get(), name.c_str(), 0);
      return result;
    }
    ::fsync(dir.get());
    result.ok = true;
    result.path = folder + "/" + name;
    return result;
  }
  result.error = folder + ": no free name for " + baseName;
  return result;
}

bool writeGifFile(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error) {
  // O_TRUNC replaces an existing file's content, and O_NOFOLLOW refuses a path whose last part is
  // a link.
  FileDescriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644));
  if (file.get() < 0) {
    error = reason(path.c_str());
    return false;
  }
  if (!writeAndSync(file.get(), bytes) || !file.close()) {
    error = reason(path.c_str());
    return false;
  }
  return true;
}
