#include "frame/media_error_log.hpp"

#include <SFML/System/Err.hpp>

#include <iostream>

namespace {
// A line longer than this is cut there: a message without line ends cannot grow without bound.
constexpr size_t kMaxLineBytes = 512;
constexpr size_t kMediaErrorBytes = 2048;
const std::string kClosing = "zarbolt: further messages of the media library are not shown\n";
}  // namespace

BoundedLineBuffer::BoundedLineBuffer(std::streambuf* target, size_t maxBytes)
    : target_(target), maxBytes_(maxBytes) {}

BoundedLineBuffer::int_type BoundedLineBuffer::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  line_ += traits_type::to_char_type(c);
  if (line_.back() == '\n' || line_.size() >= kMaxLineBytes) endLine();
  return c;
}

int BoundedLineBuffer::sync() {
  // A flush in the middle of a line waits for its end; whole lines are already out.
  return target_->pubsync();
}

void BoundedLineBuffer::endLine() {
  std::string line;
  line.swap(line_);
  if (line.back() != '\n') line += '\n';
  if (closed_ || !seen_.insert(line).second) return;
  if (written_ + line.size() > maxBytes_) {
    closed_ = true;
    seen_.clear();
    target_->sputn(kClosing.data(), static_cast<std::streamsize>(kClosing.size()));
    return;
  }
  written_ += line.size();
  target_->sputn(line.data(), static_cast<std::streamsize>(line.size()));
}

void boundMediaLibraryErrors() {
  // Kept for the whole run (and past it: the library may still report while it shuts down).
  static BoundedLineBuffer* buffer = new BoundedLineBuffer(std::cerr.rdbuf(), kMediaErrorBytes);
  sf::err().rdbuf(buffer);
}
