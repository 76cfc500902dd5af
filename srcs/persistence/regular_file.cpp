/*
 * Reads a whole file into memory under a byte limit, refusing anything that is not a regular file.
 * The outcome is reported as Read, Missing or Refused, with a readable reason for the last two. On
 * every refusal bytes is left empty, so callers never see part of a file.
 */
#include "persistence/regular_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "persistence/file_descriptor.hpp"

namespace {
const char* kindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a plain file";
}

FileRead refused(std::string problem) {
  FileRead r;
  r.status = FileRead::Refused;
  r.problem = std::move(problem);
  return r;
}

}  // namespace

FileRead readRegularFile(const std::string& path, size_t maxBytes, std::string& bytes) {
  bytes.clear();
  // Non-blocking, so that opening a FIFO without a writer returns at once.
  FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (file.get() < 0) {
    // Only a nonexistent path counts as Missing, letting callers tell absence apart from a
    // refusal.
    if (errno == ENOENT) {
      FileRead missing;
      missing.status = FileRead::Missing;
      missing.problem = std::strerror(ENOENT);
      return missing;
    }
    return refused(std::strerror(errno));
  }
  struct stat info;
  // The check runs on the open descriptor, so the file examined is the one that gets read.
  if (::fstat(file.get(), &info) != 0) return refused(std::strerror(errno));
  // A FIFO or device is refused before any read, so reading never waits on a writer or streams
  // without end.
  if (!S_ISREG(info.st_mode)) return refused(std::string("not a regular file (") + kindOf(info.st_mode) + ")");
  const std::string tooLarge = "larger than " + std::to_string(maxBytes) + " bytes";
  if (static_cast<unsigned long long>(info.st_size) > maxBytes) return refused(tooLarge);
  // The size may change while reading: the limit holds for what is read.
  char buffer[65536];
  for (;;) {
    ssize_t n = ::read(file.get(), buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      bytes.clear();
      return refused(std::strerror(errno));
    }
    if (n == 0) break;
    bytes.append(buffer, static_cast<size_t>(n));
    // With maxBytes 4096, a file that grows to 5000 bytes after the fstat is refused as soon as
    // the running total passes 4096.
    if (bytes.size() > maxBytes) {
      bytes.clear();
      return refused(tooLarge);
    }
  }
  FileRead done;
  done.status = FileRead::Read;
  return done;
}
