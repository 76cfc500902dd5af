#pragma once
// Reading a whole file that the player or a tool names: only a regular file,
// and only up to a size that fits what it should hold. A FIFO, a device or a
// folder is refused at once instead of blocking or reading without end.

#include <cstddef>
#include <string>

struct FileRead {
  enum Status { Read, Missing, Refused };
  Status status = Refused;
  // Why it was refused, in words: "not a regular file (a FIFO)",
  // "larger than 4096 bytes" or the system's error text.
  std::string problem;
  explicit operator bool() const { return status == Read; }
};

FileRead readRegularFile(const std::string& path, size_t maxBytes, std::string& bytes);
