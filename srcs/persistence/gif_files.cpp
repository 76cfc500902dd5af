#include "persistence/gif_files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "language/level_index.hpp"

namespace {
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }
  // Closes now; false when the close reports a failed write.
  bool close() {
    int fd = fd_;
    fd_ = -1;
    return fd < 0 || ::close(fd) == 0;
  }

 private:
  int fd_;
};

std::string reason(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

bool writeAll(int fd, const std::vector<uint8_t>& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return ::fsync(fd) == 0;
}
}  // namespace

std::string gifBaseName(int levelIndex, int monsters, int tiles, int moves) {
  return "level-" + levelIdentifier(levelIndex) + (isDarkLevel(levelIndex) ? "-dark" : "-light") + "-m" +
         std::to_string(monsters) + "-t" + std::to_string(tiles) + "-v" + std::to_string(moves);
}

GifSaveResult saveGifBeside(const std::string& saveFolder, const std::string& baseName,
                            const std::vector<uint8_t>& bytes) {
  GifSaveResult result;
  const std::string folder = (saveFolder.empty() ? std::string(".") : saveFolder) + "/" + kGifFolderName;
  if (::mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST) {
    result.error = reason(folder.c_str());
    return result;
  }
  FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (dir.get() < 0) {
    result.error = reason(folder.c_str());
    return result;
  }
  for (int n = 1; n < 10000; ++n) {
    const std::string name = baseName + (n == 1 ? "" : "-" + std::to_string(n)) + ".gif";
    FileDescriptor file(::openat(dir.get(), name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (file.get() < 0) {
      if (errno == EEXIST) continue;  // an older GIF (or a link) keeps its name
      result.error = reason((folder + "/" + name).c_str());
      return result;
    }
    if (!writeAll(file.get(), bytes) || !file.close()) {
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
  FileDescriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644));
  if (file.get() < 0) {
    error = reason(path.c_str());
    return false;
  }
  if (!writeAll(file.get(), bytes) || !file.close()) {
    error = reason(path.c_str());
    return false;
  }
  return true;
}
