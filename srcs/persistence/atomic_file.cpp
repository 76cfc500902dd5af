#include "persistence/atomic_file.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "persistence/file_descriptor.hpp"

namespace {
std::string folderOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Makes the rename itself durable. Some file systems refuse to sync a folder;
// the file's own content is already safe then, so that is not a failure.
void syncFolder(const std::string& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}
}  // namespace

bool writeFileAtomically(const std::string& path, const std::string& bytes, std::string& problem) {
  const std::string temporary = path + ".tmp";
  auto fail = [&problem](const std::string& name, int error) {
    problem = name + ": " + std::strerror(error);
    return false;
  };
  // A name left over by a crash, or planted there: a link must not lead the
  // write to a file elsewhere. Removing a link removes the link only.
  if (::unlink(temporary.c_str()) != 0 && errno != ENOENT) return fail(temporary, errno);
  int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return fail(temporary, errno);
  int error = 0;
  if (!writeAll(fd, bytes.data(), bytes.size()) || ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error != 0) {
    ::unlink(temporary.c_str());
    return fail(temporary, error);
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    error = errno;
    ::unlink(temporary.c_str());
    return fail(path, error);
  }
  syncFolder(folderOf(path));
  problem.clear();
  return true;
}
