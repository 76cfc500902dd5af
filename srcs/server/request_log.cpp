#include "server/request_log.hpp"

std::string loggableText(const std::string& text) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (unsigned char c : text) {
    // '%' too, so that an escape in the log is never ambiguous with one sent as it is.
    if (c > 0x20 && c < 0x7f && c != '%') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0xf];
    }
  }
  return out;
}

std::string requestLogLine(const std::string& method, const std::string& path, int status) {
  return loggableText(method) + " " + loggableText(path) + " " + std::to_string(status);
}
