#pragma once
// Text compressed as an HTTP answer's gzip coding, once, so that every answer
// that sends it only copies it.

#include <string>

std::string gzipText(const std::string& text);
