#pragma once
// The media library reports its faults on its own error stream, sf::err(). A
// driver fault can repeat the same report every frame, hundreds of megabytes a
// minute; this keeps what reaches the terminal or a log small.

#include <cstddef>
#include <streambuf>
#include <string>
#include <unordered_set>

// A stream buffer that passes each distinct line once, up to a total of
// maxBytes; past that it says once that further messages are not shown.
class BoundedLineBuffer : public std::streambuf {
 public:
  BoundedLineBuffer(std::streambuf* target, size_t maxBytes);

 protected:
  int_type overflow(int_type c) override;
  int sync() override;

 private:
  void endLine();

  std::streambuf* target_;
  size_t maxBytes_;
  size_t written_ = 0;
  bool closed_ = false;
  std::string line_;
  std::unordered_set<std::string> seen_;
};

// Routes sf::err() through a BoundedLineBuffer writing to stderr, for the
// rest of the run.
void boundMediaLibraryErrors();
