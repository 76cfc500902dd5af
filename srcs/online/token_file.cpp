/*
 * Reads and writes a per-user file with one "url account token" line per server. Both directions
 * go through readSmallFile, which accepts only a regular file owned by the effective user and no
 * larger than kMaxTokenFileBytes. readServerToken returns the first line whose URL matches, or a
 * lone token on the first line as account 0. writeServerToken keeps the other URLs' lines and
 * appends the new one. It then replaces the file by writing a 0600 temporary file, syncing it, and
 * renaming it over the old one.
 */
#include "online/token_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <sstream>
#include <vector>

namespace {
// The whole file, read without following a link nor blocking on a FIFO.
bool readSmallFile(const std::string& path, std::string& bytes) {
  int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info {};
  // Refuses a file owned by another user. st_size is checked before reading, and the loop below
  // enforces the same limit on what is actually read.
  bool ok = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == geteuid() &&
            static_cast<size_t>(info.st_size) <= kMaxTokenFileBytes;
  // A token others could read is still the player's: take it back for them alone.
  if (ok && (info.st_mode & 077)) fchmod(fd, 0600);
  bytes.clear();
  char buffer[4096];
  while (ok) {
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    // A zero return is end of file and counts as success; any other error ends the read as a
    // failure.
    if (n <= 0) {
      ok = n == 0;
      break;
    }
    bytes.append(buffer, static_cast<size_t>(n));
    if (bytes.size() > kMaxTokenFileBytes) ok = false;
  }
  close(fd);
  return ok;
}

bool validToken(const std::string& token) {
  // Accepts 32 to 128 hex digits in either case: a 64-digit token passes, while one containing 'g'
  // or a space fails.
  return token.size() >= 32 && token.size() <= 128 && token.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
}
}  // namespace

bool readServerToken(const std::string& path, const std::string& url, ServerToken& out) {
  std::string bytes;
  if (!readSmallFile(path, bytes)) return false;
  std::istringstream lines(bytes);
  std::string line;
  std::vector<std::string> firstWords;
  bool firstLine = true;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::string lineUrl, account, token, extra;
    words >> lineUrl >> account >> token;
    // Only the very first line may hold a bare token, meaning a single word that is a valid token,
    // with no account after it; it is returned as account 0.
    if (firstLine && account.empty() && validToken(lineUrl)) {
      out = ServerToken{0, lineUrl};
      return true;
    }
    firstLine = false;
    // A fourth word makes the line malformed, so it is skipped like a line for another URL.
    if (lineUrl != url || !validToken(token) || words >> extra) continue;
    char* end = nullptr;
    unsigned long id = std::strtoul(account.c_str(), &end, 10);
    // *end being non-zero rejects trailing junk such as "12x". Zero and values above 32 bits are
    // refused, so account 0 can only come from the bare-token form.
    if (account.empty() || *end || id == 0 || id > 0xffffffffUL) continue;
    out = ServerToken{static_cast<uint32_t>(id), token};
    return true;
  }
  return false;
}

bool writeServerToken(const std::string& path, const std::string& url, const ServerToken& token, std::string& why) {
  std::string bytes, kept;
  if (readSmallFile(path, bytes)) {
    std::istringstream lines(bytes);
    std::string line;
    while (std::getline(lines, line)) {
      std::istringstream words(line);
      std::string lineUrl;
      words >> lineUrl;
      // Blank lines and the old line for this URL are dropped, so each URL keeps one line; an
      // unreadable or refused file is treated as empty.
      if (!lineUrl.empty() && lineUrl != url) kept += line + "\n";
    }
  }
  kept += url + " " + std::to_string(token.account) + " " + token.token + "\n";

  // A stale temporary file (or a link planted there) is removed, never followed.
  std::string temporary = path + ".tmp";
  unlink(temporary.c_str());
  int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    why = "cannot create " + temporary + ": " + std::strerror(errno);
    return false;
  }
  size_t written = 0;
  while (written < kept.size()) {
    ssize_t n = write(fd, kept.data() + written, kept.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    written += static_cast<size_t>(n);
  }
  bool ok = written == kept.size() && fsync(fd) == 0;
  // errno is saved before close can overwrite it, so the reason reported is the write or sync
  // failure.
  int error = errno;
  ok = close(fd) == 0 && ok;
  if (ok && rename(temporary.c_str(), path.c_str()) != 0) {
    ok = false;
    error = errno;
  }
  if (!ok) {
    unlink(temporary.c_str());
    why = "cannot write " + path + ": " + std::strerror(error);
  }
  return ok;
}
